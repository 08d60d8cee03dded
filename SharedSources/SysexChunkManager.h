// The chunked binary transfer: a file travels as numbered BINARY_CHUNK messages of at most 93
// data bytes. The manager holds the transfer's file, token and counters; the splitter sends a file.
#pragma once

#include <cstdint>
#include <cstdio>

#include "SharedSources/SysexMessage.h"

namespace UC {

// Raw payload of one chunk: token, 32-bit little-endian chunk id, data.
constexpr int kBinaryChunkMaxData = kSysexMaxRawPacked - kBinaryChunkHeaderSize;
constexpr int kBinaryChunkIdOffset = 1;

// Results of the merger.
enum SysexChunkResult
{
    MERGER_OK = 0,
    MERGER_ERROR_BAD_TOKEN = -1,
    MERGER_ERROR_BAD_CHUNK_ID_TOO_HIGH = -2,
    MERGER_ERROR_CANT_OPEN = -3,
    MERGER_ERROR_NOT_OPEN = -4,
    MERGER_ERROR_BAD_CHUNK_ID_TOO_LOW = -6,
};

class SysexChunkManager
{
public:
    SysexChunkManager() = default;
    virtual ~SysexChunkManager() { Close(); }
    SysexChunkManager(const SysexChunkManager&) = delete;
    SysexChunkManager& operator=(const SysexChunkManager&) = delete;

    // Closes the file, frees the read buffer and clears the pointers.
    void Close();
    uint8_t GetToken() const { return mToken; }
    uint32_t GetRemaining() const { return mRemaining; }
    int32_t GetLastChunkId() const { return mChunkId; }

protected:
    uint8_t mOpen = 0;
    FILE* mFile = nullptr;
    int32_t mChunkId = -1;
    const uint8_t* mStartDataPtr = nullptr;
    uint8_t* mCurrentDataPtr = nullptr;
    uint32_t mSize = 0;
    uint32_t mRemaining = 0;
    uint8_t mSubAddress = 1;
    uint8_t mToken = 0;
    uint32_t mPacketCount = 0;
};

class SysexChunkSplitter : public SysexChunkManager
{
public:
    // Takes the file (closed with the transfer). False when it cannot be measured or the read
    // buffer cannot be had: the transfer is then closed and sends nothing.
    bool StartFile(FILE* inFile, uint8_t inSubAddress, uint8_t inToken);
    bool ProcessFile(FILE* inFile);
    uint32_t GetChunkCount() const;
    // The next chunk message, or an empty one (length 0) once everything went out, which closes the file.
    void GetNextChunkMessage(SysexMessage& outMessage);

    virtual void SetChunkToken(uint8_t inToken) = 0;
    virtual void SetChunkId(uint32_t inId) = 0;
    virtual uint8_t GetChunkToken() const = 0;
    virtual uint32_t GetChunkId() const = 0;
    virtual int GetChunkHeaderSize() const = 0;
    virtual int BuildChunkMessage(SysexMessage& outMessage, const uint8_t* inData, int inCount, uint8_t inSubAddress) = 0;
};

// The splitter of this processor's kind: the 5-byte header {token, chunk id}.
class SysexChunkSplitterUc : public SysexChunkSplitter
{
public:
    SysexChunkSplitterUc() { SetChunkId(UINT32_MAX); }

    void SetChunkToken(uint8_t inToken) override { mChunkHeader[0] = inToken; }
    void SetChunkId(uint32_t inId) override;
    uint8_t GetChunkToken() const override { return mChunkHeader[0]; }
    uint32_t GetChunkId() const override;
    int GetChunkHeaderSize() const override { return kBinaryChunkHeaderSize; }
    int BuildChunkMessage(SysexMessage& outMessage, const uint8_t* inData, int inCount, uint8_t inSubAddress) override;

private:
    uint8_t mChunkHeader[kBinaryChunkHeaderSize] = {};
};

}  // namespace UC
