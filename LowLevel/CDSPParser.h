// The DSP-link parser: 4-byte short messages and long messages with a payload and filler bytes.
#pragma once

#include <cstdint>

namespace UC {

constexpr int kDspMessageHeaderSize = 4;
constexpr int kDspMessageMaxPayload = 124;
constexpr int kDspMessageRecordSize = kDspMessageHeaderSize + kDspMessageMaxPayload;
constexpr uint8_t kDspIdleByte = 0x7F;
constexpr uint8_t kDspLongMessageFlag = 0x80;

class CDSPParser
{
public:
    enum Result
    {
        kFramingError = -1,
        kNeedMore = 0,
        kMessage = 1,
    };

    void Reset();
    // kMessage: the header and payload in outMessage (room for kDspMessageRecordSize bytes);
    // outLength is 4 for a short message and the payload length L for a long one.
    int Parse(uint8_t inByte, int* outLength, uint8_t* outMessage);

private:
    int FramingError(uint8_t inByte);

    uint8_t mBuffer[256] = {};
    uint8_t mPayloadLength = 0;
    uint8_t mIndex = 0;
    int mSkip = 0;  // filler (or a refused frame) still to skip
};

}  // namespace UC
