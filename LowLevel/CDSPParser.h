// The DSP-link parser: 4-byte short messages and long messages with a payload and filler bytes.
#pragma once

#include <cstdint>
#include <cstring>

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
    // Inline: idle bytes, filler and short messages, which most bytes of the DSP link are.
    int Parse(uint8_t inByte, int* outLength, uint8_t* outMessage)
    {
        if (mSkip > 0) {
            --mSkip;
            return kNeedMore;
        }
        if (mPayloadLength == 0 && mIndex == kDspMessageHeaderSize - 1 && (mBuffer[0] & kDspLongMessageFlag) == 0) {
            // The last byte of a short message.
            mBuffer[mIndex] = inByte;
            for (int i = 0; i < kDspMessageHeaderSize; ++i)
                outMessage[i] = mBuffer[i];
            *outLength = kDspMessageHeaderSize;
            mIndex = 0;
            return kMessage;
        }
        if (mPayloadLength != 0 || mIndex >= kDspMessageHeaderSize - 1)
            return ParseRest(inByte, outLength, outMessage);
        if (mIndex == 0 && inByte == kDspIdleByte)
            return kNeedMore;
        mBuffer[mIndex++] = inByte;
        return kNeedMore;
    }
    // A whole short message at the start of inBytes (inCount of them), taken at once: the bytes it
    // used (4), the message in outMessage and the parser left as Parse leaves it after them; 0 when
    // no message is open and inBytes does not start with one (the bytes then go through Parse).
    int TakeShortMessage(const uint8_t* inBytes, int inCount, uint8_t* outMessage)
    {
        if (inCount < kDspMessageHeaderSize || mSkip != 0 || mIndex != 0 || mPayloadLength != 0 ||
            inBytes[0] == kDspIdleByte || (inBytes[0] & kDspLongMessageFlag) != 0)
            return 0;
        std::memcpy(mBuffer, inBytes, kDspMessageHeaderSize);
        std::memcpy(outMessage, inBytes, kDspMessageHeaderSize);
        return kDspMessageHeaderSize;
    }

private:
    int ParseRest(uint8_t inByte, int* outLength, uint8_t* outMessage);
    int FramingError(uint8_t inByte);

    uint8_t mBuffer[256] = {};
    uint8_t mPayloadLength = 0;
    uint8_t mIndex = 0;
    int mSkip = 0;  // filler (or a refused frame) still to skip
};

}  // namespace UC
