// The system-exclusive frame: packing, checksum and builders.
#include "SharedSources/SysexMessage.h"

#include <atomic>
#include <cstring>

#include "SharedSources/CommandCode.h"

namespace UC {

namespace {

// Frames payloads for the host link as F0, header, payload, F7. The fixed-purpose builders pick
// command, size and packing and end in BuildSysex, which clears the message, writes the header and
// either copies the payload or packs it into 7-bit bytes with a checksum. UnpackSysexData reverses
// the packing. BuildSysex sets the length last, so a failed build leaves it at 0, and the sequence
// counter is the only state shared between calls.
constexpr int kGroupRaw = 7;
constexpr int kGroupPacked = 8;
constexpr int kHeaderSize = 9;
constexpr int kShortFormSize = 10;

std::atomic<uint32_t> gSysexSequence{0};

uint8_t RawSum(const uint8_t* inRaw, int inCount)
{
    unsigned sum = 0;
    for (int i = 0; i < inCount; ++i)
        sum += inRaw[i];
    return static_cast<uint8_t>(sum);
}

void WriteHeader(uint8_t* outBytes, uint8_t inTarget, uint8_t inSubAddress, int inCount, uint8_t inCommand)
{
    outBytes[0] = kSysexStartByte;
    std::memcpy(outBytes + 1, kSysexManufacturerId, sizeof(kSysexManufacturerId));
    outBytes[kSysexOffsetTarget] = inTarget;
    outBytes[kSysexOffsetSubAddress] = inSubAddress;
    outBytes[kSysexOffsetSequence] = static_cast<uint8_t>(TakeSysexSequence() & 0x7F);
    // The raw count, not the packed size: the reader derives the packed size from it.
    outBytes[kSysexOffsetPayloadLength] = static_cast<uint8_t>(inCount);
    outBytes[kSysexOffsetCommand] = inCommand;
}

// A payload put together from pieces: the builders with a record in front of the data.
int BuildJoined(SysexMessage& outMessage, uint8_t inCommand, const uint8_t* inHead, int inHeadCount,
                const uint8_t* inData, int inDataCount, uint8_t inSubAddress)
{
    uint8_t payload[kSysexBufferSize];
    // The limit of 117 keeps the joined bytes inside the buffer. A total of 99 to 117 passes here
    // and is refused by PackSysexData, since it packs to at least 120 bytes and the room is 117.
    if (inDataCount < 0 || inHeadCount + inDataCount > kSysexMaxRawUnpacked) {
        ClearSysexMessage(outMessage);
        return -1;
    }
    std::memcpy(payload, inHead, static_cast<size_t>(inHeadCount));
    if (inDataCount > 0)
        std::memcpy(payload + inHeadCount, inData, static_cast<size_t>(inDataCount));
    return BuildSysex(outMessage, inCommand, payload, inHeadCount + inDataCount, kSysexTarget, inSubAddress, true);
}

}  // namespace

int PackedSysexSize(int inRawCount)
{
    // Whole groups only: 71 raw bytes make (71 + 6) / 7 = 11 groups, so 88 bytes; 98 make 112.
    return kGroupPacked * ((inRawCount + kGroupRaw - 1) / kGroupRaw);
}

int PackSysexData(const uint8_t* inRaw, int inCount, uint8_t* outPacked, int* ioRoom, uint8_t* outChecksum)
{
    const int packedSize = PackedSysexSize(inCount);
    if (inCount < 0 || *ioRoom < packedSize)
        return -1;
    for (int group = 0; group * kGroupRaw < inCount; ++group) {
        uint8_t* out = outPacked + group * kGroupPacked;
        // Bit i of the eighth byte keeps the bit that the shift drops from byte i. A first byte
        // 0x81 becomes 0x40 and sets bit 0.
        uint8_t lowBits = 0;
        for (int i = 0; i < kGroupRaw; ++i) {
            const int index = group * kGroupRaw + i;
            const uint8_t raw = index < inCount ? inRaw[index] : 0;
            out[i] = static_cast<uint8_t>(raw >> 1);
            lowBits = static_cast<uint8_t>(lowBits | ((raw & 1) << i));
        }
        out[kGroupRaw] = lowBits;
    }
    *ioRoom = packedSize;
    *outChecksum = static_cast<uint8_t>(RawSum(inRaw, inCount) & 0x7F);
    return 0;
}

int UnpackSysexData(const uint8_t* inPacked, int inCount, int inPackedLength, uint8_t* outRaw, uint8_t inChecksum)
{
    if (inCount < 0 || inPackedLength != PackedSysexSize(inCount))
        return -1;
    for (int i = 0; i < inCount; ++i) {
        const uint8_t* group = inPacked + (i / kGroupRaw) * kGroupPacked;
        const int bit = i % kGroupRaw;
        // Puts the dropped bit back: 0x40 with bit 0 set gives 0x80 + 1 = 0x81.
        outRaw[i] = static_cast<uint8_t>((group[bit] << 1) | ((group[kGroupRaw] >> bit) & 1));
    }
    // outRaw is already filled when the checksum fails, so a caller must drop it on -3.
    return (RawSum(outRaw, inCount) & 0x7F) == inChecksum ? 0 : -3;
}

uint32_t TakeSysexSequence()
{
    // The atomic add gives concurrent builders different numbers; relaxed order suffices because
    // no other data is published through the counter.
    return gSysexSequence.fetch_add(1, std::memory_order_relaxed);
}

int BuildSysex(SysexMessage& outMessage, uint8_t inCommand, const uint8_t* inPayload, int inCount, uint8_t inTarget,
               uint8_t inSubAddress, bool inPacked)
{
    ClearSysexMessage(outMessage);
    if (inCount < 0 || (!inPacked && inCount > kSysexMaxRawUnpacked)) {
        // Taken like every builder, so that the sequence moves on as it would have.
        TakeSysexSequence();
        return -1;
    }
    uint8_t* bytes = outMessage.bytes;
    WriteHeader(bytes, inTarget, inSubAddress, inCount, inCommand);
    if (!inPacked) {
        // Unpacked bytes go out as they are, so they must be below 0x80: a set top bit marks a
        // status byte in MIDI.
        if (inCount > 0)
            std::memcpy(bytes + kHeaderSize, inPayload, static_cast<size_t>(inCount));
        bytes[kHeaderSize + inCount] = kSysexEndByte;
        outMessage.length = static_cast<uint32_t>(kHeaderSize + inCount + 1);
        return 0;
    }
    int room = kSysexPackedRoom;
    const int result = PackSysexData(inPayload, inCount, bytes + kSysexOffsetPackedPayload, &room,
                                     &bytes[kSysexOffsetChecksum]);
    if (result != 0)
        return result;
    // room now holds the packed size. For 71 raw bytes it is 88: F7 lands at 10 + 88 = 98 and the
    // length is 99.
    bytes[kSysexOffsetPackedPayload + room] = kSysexEndByte;
    outMessage.length = static_cast<uint32_t>(kHeaderSize + room + 2);
    return 0;
}

int BuildSysexMessage(SysexMessage& outMessage, uint8_t inCommand, const uint8_t* inPayload, int inCount,
                      uint8_t inSubAddress, bool inPacked)
{
    return BuildSysex(outMessage, inCommand, inPayload, inCount, kSysexTarget, inSubAddress, inPacked);
}

int BuildFileTransferSysex(SysexMessage& outMessage, const uint8_t* inRecord, uint8_t inSubAddress)
{
    return BuildSysexMessage(outMessage, CommandCode_FILE_TRANSFERT, inRecord, kFileTransferRecordSize, inSubAddress, true);
}

int BuildBinaryChunkSysex(SysexMessage& outMessage, const uint8_t* inChunkHeader, const uint8_t* inData, int inCount,
                          uint8_t inSubAddress)
{
    return BuildJoined(outMessage, CommandCode_BINARY_CHUNK, inChunkHeader, kBinaryChunkHeaderSize, inData, inCount, inSubAddress);
}

int BuildMidiRoutingSysexForUsb(SysexMessage& outMessage, const uint8_t* inSevenBytes, uint8_t inSubAddress)
{
    return BuildSysexMessage(outMessage, CommandCode_MIDI_ROUTING, inSevenBytes, kMidiRoutingRecordSize, inSubAddress, false);
}

int BuildHardwareTestSysex(SysexMessage& outMessage, const uint8_t* inRecord, uint8_t inSubAddress)
{
    return BuildSysexMessage(outMessage, CommandCode_HARDWARE_TEST, inRecord, kHardwareTestRecordSize, inSubAddress, true);
}

int AppendShortSysex(SysexMessage& ioMessage, uint8_t inCommand, uint8_t inTarget, uint8_t inSubAddress)
{
    // With 118 bytes in use the short form ends exactly at 128; beyond that the message stays
    // unchanged and no sequence number is taken.
    if (ioMessage.length > static_cast<uint32_t>(kSysexBufferSize - kShortFormSize))
        return -1;
    uint8_t* bytes = ioMessage.bytes + ioMessage.length;
    WriteHeader(bytes, inTarget, inSubAddress, 0, inCommand);
    bytes[kHeaderSize] = kSysexEndByte;
    ioMessage.length += kShortFormSize;
    return 0;
}

void ClearSysexMessage(SysexMessage& outMessage)
{
    outMessage.length = 0;
}

bool CheckSysexHeader(const SysexMessage& inMessage)
{
    // The length is tested first, so that the comparisons read received bytes only. F7, payload
    // size and checksum are not looked at here.
    return inMessage.length >= static_cast<uint32_t>(kHeaderSize) && inMessage.length <= kSysexBufferSize &&
           inMessage.bytes[0] == kSysexStartByte &&
           std::memcmp(inMessage.bytes + 1, kSysexManufacturerId, sizeof(kSysexManufacturerId)) == 0 &&
           inMessage.bytes[kSysexOffsetTarget] == kSysexTarget;
}

}  // namespace UC
