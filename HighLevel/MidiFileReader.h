// The Standard MIDI file reader: parses an "MThd" header and "MTrk" track chunks from an open
// stream and hands every event, in file order, to its listener. Fatal format errors throw
// ChunkException; the callbacks made before the throw stay made.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "HighLevel/MidiFileReaderListener.h"

namespace UC {

class ChunkException
{
public:
    static constexpr int kMessageSize = 256;

    explicit ChunkException(const char* inMessage);
    const char* GetMessage() const { return mMessage; }

private:
    char mMessage[kMessageSize];
};

class MidiFileReader
{
public:
    // The stream (opened "rb") and the listener are borrowed; the listener hears OnHeader(0, 0, 0).
    MidiFileReader(FILE* inStream, MidiFileReaderListener* inListener);
    virtual ~MidiFileReader();
    MidiFileReader(const MidiFileReader&) = delete;
    MidiFileReader& operator=(const MidiFileReader&) = delete;

    // The header, then track chunks up to the end of the stream.
    int Read();

protected:
    // The message buffer's storage; null when the allocation fails.
    virtual uint8_t* AllocateBlock(size_t inBytes);

private:
    static constexpr uint32_t kBufferStep = 128;

    int32_t ReadByte();
    bool ReadChunkId(const char* inId);
    uint32_t Read32();
    uint16_t Read16();
    uint32_t ReadVariableLength();
    void ReadHeader();
    bool ReadTrack();
    void ReadEvent(int32_t& ioRunningStatus);
    void ReportChannelMessage(int32_t inStatus, int32_t inData1, int32_t inData2);
    // Reads inLength bytes into the buffer after inFirst (when >= 0); false when they could not be kept.
    bool CollectBytes(uint32_t inLength, int32_t inFirst);
    bool AppendByte(uint8_t inByte);
    void ReportMeta(int32_t inType);
    uint8_t MetaByte(uint32_t inIndex) const;
    const uint8_t* Data() const;
    float Time() const;

    FILE* mStream;
    MidiFileReaderListener* mListener;
    int32_t mChunkCount = 0;
    uint32_t mCurrentTime = 0;
    uint16_t mSmpte = 0;
    uint16_t mTicksPerQuarter = 0;
    uint8_t* mBuffer = nullptr;
    uint32_t mBufferCapacity = 0;
    uint32_t mBufferLength = 0;
    // The bytes of the stream, where it can tell: no length read from the file reaches beyond them.
    long mStreamSize = -1;
};

}  // namespace UC
