// The system-exclusive frame of the host protocol: the 132-byte message buffer, the 9-byte request
// header, 7-bit packing with its checksum, and the builders.
#pragma once

#include <cstdint>

namespace UC {

constexpr int kSysexBufferSize = 128;
constexpr uint8_t kSysexStartByte = 0xF0;
constexpr uint8_t kSysexEndByte = 0xF7;
constexpr uint8_t kSysexManufacturerId[3] = {0x00, 0x3A, 0x7E};
constexpr uint8_t kSysexTarget = 1;
// Packed payload room: 128 minus the header, the checksum and F7.
constexpr int kSysexPackedRoom = 117;
constexpr int kSysexMaxRawPacked = 98;
constexpr int kSysexMaxRawUnpacked = 117;

struct SysexMessage
{
    uint32_t length;  // bytes in use, F0 and F7 included
    uint8_t bytes[kSysexBufferSize];

    uint32_t Size() const { return length; }
};
static_assert(sizeof(SysexMessage) == 132, "SysexMessage is passed by value in a 132-byte buffer");

// Bytes 0 to 8 of every message, as the reader checks them.
struct ReqSysexHeader
{
    uint8_t start;
    uint8_t manufacturerId[3];
    uint8_t target;
    uint8_t subAddress;
    uint8_t sequence;
    uint8_t payloadLength;
    uint8_t command;
};
static_assert(sizeof(ReqSysexHeader) == 9, "the request header is 9 bytes");

// Field offsets in a message.
enum SysexOffset
{
    kSysexOffsetTarget = 4,
    kSysexOffsetSubAddress = 5,
    kSysexOffsetSequence = 6,
    kSysexOffsetPayloadLength = 7,
    kSysexOffsetCommand = 8,
    kSysexOffsetChecksum = 9,
    kSysexOffsetPackedPayload = 10,
};

// 8 × ceil(n / 7): the packed size of n raw bytes.
int PackedSysexSize(int inRawCount);
// -1 (nothing written) when ioRoom is below the packed size; else ioRoom := packed size, 0.
int PackSysexData(const uint8_t* inRaw, int inCount, uint8_t* outPacked, int* ioRoom, uint8_t* outChecksum);
// -1 when inPackedLength is not the packed size of inCount; -3 on a checksum mismatch; else 0.
int UnpackSysexData(const uint8_t* inPacked, int inCount, int inPackedLength, uint8_t* outRaw, uint8_t inChecksum);

// The process-wide sequence counter: taken, then incremented, by every builder.
uint32_t TakeSysexSequence();

int BuildSysex(SysexMessage& outMessage, uint8_t inCommand, const uint8_t* inPayload, int inCount, uint8_t inTarget,
               uint8_t inSubAddress, bool inPacked);
int BuildSysexMessage(SysexMessage& outMessage, uint8_t inCommand, const uint8_t* inPayload, int inCount,
                      uint8_t inSubAddress, bool inPacked);
// The 71-byte file-transfer record, packed.
int BuildFileTransferSysex(SysexMessage& outMessage, const uint8_t* inRecord, uint8_t inSubAddress);
// The 5-byte chunk header then inCount data bytes, packed.
int BuildBinaryChunkSysex(SysexMessage& outMessage, const uint8_t* inChunkHeader, const uint8_t* inData, int inCount,
                          uint8_t inSubAddress);
// 7 bytes unpacked (17-byte message).
int BuildMidiRoutingSysexForUsb(SysexMessage& outMessage, const uint8_t* inSevenBytes, uint8_t inSubAddress);
// The 16-byte test record, packed.
int BuildHardwareTestSysex(SysexMessage& outMessage, const uint8_t* inRecord, uint8_t inSubAddress);
// The 10-byte short form behind what the message holds; -1 when it does not fit.
int AppendShortSysex(SysexMessage& ioMessage, uint8_t inCommand, uint8_t inTarget, uint8_t inSubAddress);
void ClearSysexMessage(SysexMessage& outMessage);

bool CheckSysexHeader(const SysexMessage& inMessage);

constexpr int kFileTransferRecordSize = 71;
constexpr int kBinaryChunkHeaderSize = 5;
constexpr int kMidiRoutingRecordSize = 7;
constexpr int kHardwareTestRecordSize = 16;

}  // namespace UC
