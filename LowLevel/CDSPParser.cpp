// The DSP-link parser.
#include "LowLevel/CDSPParser.h"

#include <cstdio>
#include <cstring>

namespace UC {

void CDSPParser::Reset()
{
    mPayloadLength = 0;
    mIndex = 0;
    mSkip = 0;
}

int CDSPParser::FramingError(uint8_t inByte)
{
    std::printf("DSPParser returned CDSPParser_ERROR status, inByte=%02x, mCurrentIndex=%02x\n", inByte, mIndex);
    return kFramingError;
}

// The header's last byte, a long message's payload, and a long message whose length was 0.
int CDSPParser::ParseRest(uint8_t inByte, int* outLength, uint8_t* outMessage)
{
    if (mPayloadLength == 0) {
        if (mIndex == 0 && inByte == kDspIdleByte)
            return kNeedMore;
        if (mIndex > 3) {
            // A long message whose length was 0.
            const int result = FramingError(inByte);
            Reset();
            return result;
        }
        mBuffer[mIndex++] = inByte;
        if (mIndex < kDspMessageHeaderSize)
            return kNeedMore;
        if ((mBuffer[0] & kDspLongMessageFlag) == 0) {
            std::memcpy(outMessage, mBuffer, kDspMessageHeaderSize);
            *outLength = kDspMessageHeaderSize;
            Reset();
            return kMessage;
        }
        mPayloadLength = mBuffer[2];
        if (mPayloadLength > kDspMessageMaxPayload) {
            // More than the message record holds: drop the frame whole and resynchronise on the next.
            const int result = FramingError(inByte);
            const int length = mPayloadLength;
            Reset();
            mSkip = length + (kDspMessageHeaderSize + length) % 4;
            return result;
        }
        return kNeedMore;
    }
    mBuffer[mIndex++] = inByte;
    if (mIndex < kDspMessageHeaderSize + mPayloadLength)
        return kNeedMore;
    const int length = mPayloadLength;
    std::memcpy(outMessage, mBuffer, static_cast<size_t>(kDspMessageHeaderSize + length));
    *outLength = length;
    Reset();
    // The filler count is (4 + L) mod 4 itself, as the DSPs send it.
    mSkip = (kDspMessageHeaderSize + length) % 4;
    return kMessage;
}

}  // namespace UC
