// The chunk manager and the splitter.
#include "SharedSources/SysexChunkManager.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "SharedSources/ByteOrder.h"

namespace UC {

// Feeds an open file out as numbered chunk messages, one for each call. StartFile takes ownership
// of the file and hands it to ProcessFile, which measures it, allocates one reusable read buffer
// and sets the id to 0. GetNextChunkMessage then reads up to one chunk of data, frames it and
// moves the id and mRemaining on, until a call finds nothing left and closes. Close may run
// repeatedly, since it nulls what it releases.
void SysexChunkManager::Close()
{
    if (mFile)
        std::fclose(mFile);
    mFile = nullptr;
    std::free(mCurrentDataPtr);
    mCurrentDataPtr = nullptr;
    mStartDataPtr = nullptr;
}

bool SysexChunkSplitter::StartFile(FILE* inFile, uint8_t inSubAddress, uint8_t inToken)
{
    // A transfer still running is closed first: ProcessFile overwrites both pointers, so its file
    // and buffer would otherwise leak.
    if (!(mCurrentDataPtr == nullptr && mFile == nullptr)) {
        std::printf("ASSERT: mCurrentDataPtr == NULL && mFile == NULL\n");
        Close();
    }
    mSubAddress = inSubAddress;
    mToken = inToken;
    return ProcessFile(inFile);
}

bool SysexChunkSplitter::ProcessFile(FILE* inFile)
{
    // Stored before the checks, so that Close on a failure path also closes the caller's file.
    mFile = inFile;
    mSize = mRemaining = 0;
    long size = -1;
    // Only a regular file has a size to send: a directory opens too, and measures as a huge one.
    struct stat status;
    if (fstat(fileno(mFile), &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= INT32_MAX &&
        std::fseek(mFile, 0, SEEK_END) == 0)
        size = std::ftell(mFile);
    if (size < 0 || std::fseek(mFile, 0, SEEK_SET) != 0) {
        std::printf("SysexChunkSplitter::ProcessFile 'FSEEK FAILURE'\n");
        Close();
        return false;
    }
    mCurrentDataPtr = static_cast<uint8_t*>(std::malloc(kSysexMaxRawPacked));
    if (!mCurrentDataPtr) {
        std::printf("SysexChunkSplitter::ProcessFile 'OUT OF MEMORY'\n");
        Close();
        return false;
    }
    mSize = mRemaining = static_cast<uint32_t>(size);
    SetChunkId(0);
    return true;
}

uint32_t SysexChunkSplitter::GetChunkCount() const
{
    const uint32_t perChunk = static_cast<uint32_t>(kSysexMaxRawPacked - GetChunkHeaderSize());
    // Rounds up: 200 bytes at 93 a chunk give (200 + 92) / 93 = 3 chunks of 93, 93 and 14; an
    // empty file gives 0.
    return (mSize + perChunk - 1) / perChunk;
}

void SysexChunkSplitter::GetNextChunkMessage(SysexMessage& outMessage)
{
    outMessage.length = 0;
    if (mRemaining == 0 || !mFile || !mCurrentDataPtr) {
        Close();
        return;
    }
    const uint32_t room = static_cast<uint32_t>(kSysexMaxRawPacked - GetChunkHeaderSize());
    const int count = static_cast<int>(mRemaining < room ? mRemaining : room);
    const size_t read = std::fread(mCurrentDataPtr, 1, static_cast<size_t>(count), mFile);
    // On a short read the chunk keeps its planned size, with zeros in place of the missing bytes.
    if (read < static_cast<size_t>(count)) {
        std::printf("SysexChunk::SendData'OUT OF MEMORY'\n");
        std::memset(mCurrentDataPtr + read, 0, static_cast<size_t>(count) - read);
    }
    SetChunkToken(mToken);
    BuildChunkMessage(outMessage, mCurrentDataPtr, count, mSubAddress);
    SetChunkId(GetChunkId() + 1);
    mRemaining -= static_cast<uint32_t>(count);
}

void SysexChunkSplitterUc::SetChunkId(uint32_t inId)
{
    SetLE32(mChunkHeader + kBinaryChunkIdOffset, inId);
}

uint32_t SysexChunkSplitterUc::GetChunkId() const
{
    return GetLE32(mChunkHeader + kBinaryChunkIdOffset);
}

int SysexChunkSplitterUc::BuildChunkMessage(SysexMessage& outMessage, const uint8_t* inData, int inCount,
                                            uint8_t inSubAddress)
{
    uint8_t header[kBinaryChunkHeaderSize];
    std::memcpy(header, mChunkHeader, sizeof(header));
    return BuildBinaryChunkSysex(outMessage, header, inData, inCount, inSubAddress);
}

}  // namespace UC
