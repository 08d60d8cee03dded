// The Standard MIDI file reader.
#include "HighLevel/MidiFileReader.h"

#include <cstdlib>
#include <cstring>

namespace UC {

namespace {

// Walks a Standard MIDI file byte by byte and turns it into listener calls. Read takes the header,
// then track after track; each track is a loop of ReadEvent until the chunk's byte count is used
// up. ReadByte is the common path for chunk contents: it lowers that count and throws at the end
// of the file. Meta and sysex data are first gathered in one reused buffer, so pointers given to
// the listener go stale with the next such event. Ticks add up per track and Time converts them to
// quarter notes.
constexpr const char* kPrematureEof = "premature EOF";
constexpr const char* kWrongChunk = "Wrong Chunk";
constexpr const char* kBadByte = "bad byte error";

enum MetaType : int32_t
{
    kMetaSequenceNumber = 0x00,
    kMetaFirstText = 0x01,
    kMetaLastText = 0x0F,
    kMetaEndOfTrack = 0x2F,
    kMetaTempo = 0x51,
    kMetaSmpteOffset = 0x54,
    kMetaTimeSignature = 0x58,
    kMetaKeySignature = 0x59,
    kMetaSequencerSpecific = 0x7F,
};

constexpr int32_t kMetaEvent = 0xFF;
constexpr int32_t kSysexEvent = 0xF0;
constexpr int32_t kEscapeEvent = 0xF7;

// Data bytes of a channel message by its status's high nibble; 0 marks no channel message.
constexpr int32_t kChannelDataBytes[16] = {0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 2, 2, 1, 1, 2, 0};

// Measures by seeking to the end and back, so the read position is unchanged on success. A stream
// that cannot seek gives -1, which turns off the length check in CollectBytes.
long StreamSize(FILE* inStream)
{
    const long here = std::ftell(inStream);
    if (here < 0 || std::fseek(inStream, 0, SEEK_END) != 0)
        return -1;
    const long size = std::ftell(inStream);
    return std::fseek(inStream, here, SEEK_SET) == 0 ? size : -1;
}

}  // namespace

ChunkException::ChunkException(const char* inMessage)
{
    std::strncpy(mMessage, inMessage, kMessageSize - 1);
    // strncpy writes no terminator when the message fills the space, so the last byte is set by
    // hand.
    mMessage[kMessageSize - 1] = '\0';
}

MidiFileReader::MidiFileReader(FILE* inStream, MidiFileReaderListener* inListener)
    : mStream(inStream), mListener(inListener)
{
    // The listener is called from within the constructor, so it must be non-null and ready by
    // then.
    mListener->OnHeader(0, 0, 0);
}

MidiFileReader::~MidiFileReader()
{
    std::free(mBuffer);
}

// An override must return memory that std::free accepts, since AppendByte and the destructor
// release it that way.
uint8_t* MidiFileReader::AllocateBlock(size_t inBytes)
{
    return static_cast<uint8_t*>(std::malloc(inBytes));
}

int MidiFileReader::Read()
{
    mStreamSize = StreamSize(mStream);
    ReadHeader();
    // The chunks present decide how many tracks are read; the track count in the header is only
    // passed on.
    while (ReadTrack()) {
    }
    return 0;
}

int32_t MidiFileReader::ReadByte()
{
    const int c = std::fgetc(mStream);
    if (c == EOF)
        throw ChunkException(kPrematureEof);
    // Counted down only while the chunk has bytes left: a length of 2^31 or more is a negative
    // count that would otherwise run past the type's end.
    if (mChunkCount > 0)
        --mChunkCount;
    return c;
}

// Reads with fgetc and not ReadByte, because the end of the file is the normal end here and must
// not throw. EOF becomes 0xFF, which matches no letter of an id, so the comparison fails and feof
// tells the end from a foreign chunk. A partial id at the end also counts as the end.
bool MidiFileReader::ReadChunkId(const char* inId)
{
    uint8_t id[4];
    for (uint8_t& byte : id)
        byte = static_cast<uint8_t>(std::fgetc(mStream));
    for (int i = 0; i < 4; ++i) {
        if (id[i] == static_cast<uint8_t>(inId[i]))
            continue;
        if (std::feof(mStream))
            return false;
        throw ChunkException(kWrongChunk);
    }
    return true;
}

uint32_t MidiFileReader::Read32()
{
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<uint32_t>(ReadByte());
    return value;
}

uint16_t MidiFileReader::Read16()
{
    const uint32_t high = static_cast<uint32_t>(ReadByte());
    return static_cast<uint16_t>((high << 8) | static_cast<uint32_t>(ReadByte()));
}

uint32_t MidiFileReader::ReadVariableLength()
{
    uint32_t value = 0;
    int32_t c = 0;
    do {
        c = ReadByte();
        // Each byte adds seven bits, and a set top bit announces another byte: 81 48 gives (1 <<
        // 7) | 0x48 = 200.
        value = (value << 7) | static_cast<uint32_t>(c & 0x7F);
    } while (c & 0x80);
    return value;
}

void MidiFileReader::ReadHeader()
{
    if (!ReadChunkId("MThd"))
        return;
    mChunkCount = static_cast<int32_t>(Read32());
    const uint16_t format = Read16();
    const uint16_t tracks = Read16();
    const uint16_t division = Read16();
    mSmpte = division & 0x8000;
    // With SMPTE division the ticks per quarter stay 0 and Time returns 0.0.
    if (mSmpte == 0)
        mTicksPerQuarter = division & 0x7FFF;
    mListener->OnHeader(format, tracks, division);
    // Skips what a longer header holds beyond its three fields: of a length of 8, two bytes are
    // left.
    while (mChunkCount > 0)
        ReadByte();
}

bool MidiFileReader::ReadTrack()
{
    if (!ReadChunkId("MTrk"))
        return false;
    mChunkCount = static_cast<int32_t>(Read32());
    mCurrentTime = 0;
    mListener->OnTrackStart();
    // Local to the track, so a running status does not carry over into the next one.
    int32_t runningStatus = 0;
    // The byte count ends the track, not the end-of-track meta event, which is merely reported.
    while (mChunkCount > 0)
        ReadEvent(runningStatus);
    mListener->OnTrackEnd();
    return true;
}

void MidiFileReader::ReadEvent(int32_t& ioRunningStatus)
{
    mCurrentTime += ReadVariableLength();
    const int32_t c = ReadByte();
    // Meta and sysex bytes are stored too. A data byte that follows them finds 0 in the table and
    // ends in the throw below, as does one with no status before it.
    if (c & 0x80)
        ioRunningStatus = c;
    else if (ioRunningStatus == 0)
        mListener->OnError("unexpected running status");
    const int32_t dataBytes = kChannelDataBytes[(ioRunningStatus >> 4) & 0x0F];
    if (dataBytes != 0) {
        // Under running status the byte already read is the first data byte: after 90 3C 40, the
        // bytes 00 3C 00 are a delta time of 0 and another note-on for note 60, with velocity 0.
        const int32_t data1 = (c & 0x80) ? ReadByte() : c;
        const int32_t data2 = dataBytes == 2 ? ReadByte() : 0;
        ReportChannelMessage(ioRunningStatus, data1, data2);
        return;
    }
    if (c == kMetaEvent) {
        const int32_t type = ReadByte();
        if (CollectBytes(ReadVariableLength(), -1))
            ReportMeta(type);
    } else if (c == kSysexEvent) {
        const uint32_t length = ReadVariableLength();
        // The F0 byte is stored ahead of the data, hence the extra one in the length.
        if (CollectBytes(length, kSysexEvent))
            mListener->OnSysex(length + 1, Data());
    } else if (c == kEscapeEvent) {
        const uint32_t length = ReadVariableLength();
        if (CollectBytes(length, -1))
            mListener->OnArbitraryBytes(length, Data());
    } else {
        throw ChunkException(kBadByte);
    }
}

void MidiFileReader::ReportChannelMessage(int32_t inStatus, int32_t inData1, int32_t inData2)
{
    const float time = Time();
    const int32_t channel = inStatus & 0x0F;
    switch (inStatus & 0xF0) {
    case 0x80: mListener->OnNoteOff(time, channel, inData1, inData2); break;
    case 0x90: mListener->OnNoteOn(time, channel, inData1, inData2); break;
    case 0xA0: mListener->OnPolyPressure(time, channel, inData1, static_cast<float>(inData2 / 127.0)); break;
    case 0xB0: mListener->OnControlChange(time, channel, inData1, inData2); break;
    case 0xC0: mListener->OnProgramChange(time, channel, inData1); break;
    case 0xD0: mListener->OnChannelPressure(time, channel, static_cast<float>(inData1 / 127.0)); break;
    default:
        // The two 7-bit halves form 0 to 16383 with the centre at 8192: data 0 and 64 give 0.0,
        // data 127 and 127 give 8191 / 8192. Only 0xE0 gets here, as the table lets no other
        // status through.
        mListener->OnPitchBend(time, channel, static_cast<float>((((inData2 << 7) | inData1) - 8192) / 8192.0));
        break;
    }
}

bool MidiFileReader::CollectBytes(uint32_t inLength, int32_t inFirst)
{
    // A length beyond the rest of the file would end in a premature EOF anyway: it ends before
    // the buffer grows past the file.
    const long position = std::ftell(mStream);
    if (mStreamSize >= 0 && position >= 0 && inLength > static_cast<unsigned long>(mStreamSize - position))
        throw ChunkException(kPrematureEof);
    mBufferLength = 0;
    bool kept = inFirst < 0 || AppendByte(static_cast<uint8_t>(inFirst));
    for (uint32_t i = 0; i < inLength; ++i) {
        const uint8_t byte = static_cast<uint8_t>(ReadByte());
        // After a failed allocation the remaining bytes are still read, so the stream stays in
        // step with the events; the error is reported once and the event dropped.
        kept = kept && AppendByte(byte);
    }
    return kept;
}

bool MidiFileReader::AppendByte(uint8_t inByte)
{
    if (mBufferLength == mBufferCapacity) {
        uint8_t* block = AllocateBlock(mBufferCapacity + kBufferStep);
        if (block == nullptr) {
            mListener->OnError("malloc error!");
            return false;
        }
        if (mBufferLength != 0)
            std::memcpy(block, mBuffer, mBufferLength);
        // The old block is freed only after the new one exists and holds its bytes, so a failed
        // allocation leaves the buffer intact.
        std::free(mBuffer);
        mBuffer = block;
        mBufferCapacity += kBufferStep;
    }
    mBuffer[mBufferLength++] = inByte;
    return true;
}

// A meta event shorter than its fields reads as if filled up with zeros.
uint8_t MidiFileReader::MetaByte(uint32_t inIndex) const
{
    return inIndex < mBufferLength ? mBuffer[inIndex] : 0;
}

const uint8_t* MidiFileReader::Data() const
{
    // Before the first allocation, an event without data still gets a valid pointer, together with
    // length 0.
    static const uint8_t kNoData = 0;
    return mBuffer != nullptr ? mBuffer : &kNoData;
}

void MidiFileReader::ReportMeta(int32_t inType)
{
    const uint32_t length = mBufferLength;
    if (inType >= kMetaFirstText && inType <= kMetaLastText) {
        mListener->OnTextEvent(inType, length, Data());
        return;
    }
    switch (inType) {
    case kMetaSequenceNumber:
        mListener->OnSequenceNumber(static_cast<uint16_t>((MetaByte(0) << 8) | MetaByte(1)));
        break;
    case kMetaEndOfTrack: mListener->OnEndOfTrack(); break;
    case kMetaTempo:
        // Three bytes, highest first: 07 A1 20 gives 500000 microseconds per quarter note.
        mListener->OnTempo(Time(), (static_cast<uint32_t>(MetaByte(0)) << 16) | (static_cast<uint32_t>(MetaByte(1)) << 8) |
                                       MetaByte(2));
        break;
    case kMetaSmpteOffset:
        mListener->OnSmpteOffset(MetaByte(0), MetaByte(1), MetaByte(2), MetaByte(3), MetaByte(4));
        break;
    case kMetaTimeSignature: mListener->OnTimeSignature(MetaByte(0), MetaByte(1), MetaByte(2), MetaByte(3)); break;
    // The first byte is passed on raw, so three flats, stored as FD, arrive as 253.
    case kMetaKeySignature: mListener->OnKeySignature(MetaByte(0), MetaByte(1)); break;
    case kMetaSequencerSpecific: mListener->OnSequencerSpecific(length, Data()); break;
    default: mListener->OnMetaEvent(inType, length, Data()); break;
    }
}

float MidiFileReader::Time() const
{
    // Without ticks per quarter note (SMPTE time or a division of 0) every event is at 0.0.
    if (mSmpte != 0 || mTicksPerQuarter == 0)
        return 0.0f;
    // With 480 ticks per quarter, tick 720 is at 1.5.
    return static_cast<float>(mCurrentTime) / static_cast<float>(mTicksPerQuarter);
}

}  // namespace UC
