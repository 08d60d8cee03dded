// The keyboard-card-link parser.
#include "LowLevel/KbdCardParser.h"

#include <cstring>

namespace UC {

namespace {

constexpr uint8_t kKeyMessageNibble = 0x2;

}  // namespace

void KbdCardParser::Reset()
{
    std::memset(mBody, 0, sizeof(mBody));
    mExpected = 0;
    mIndex = 0;
    mIsKey = false;
}

int KbdCardParser::Parse(uint8_t inByte, int* outLength, uint32_t* outWord, uint8_t* outBody, bool* outIsKey)
{
    if (mExpected == 0) {
        // A header with an empty body opens nothing.
        Reset();
        mIsKey = (inByte >> 4) == kKeyMessageNibble;
        mExpected = inByte & 0x0F;
        return kNeedMore;
    }
    mBody[mIndex++] = inByte;
    if (mIndex < mExpected)
        return kNeedMore;
    *outLength = mExpected;
    *outIsKey = mIsKey;
    if (mIsKey)
        *outWord = static_cast<uint32_t>(mBody[0]) << 24 | static_cast<uint32_t>(mBody[1]) << 16 |
                   static_cast<uint32_t>(mBody[2]) << 8;
    else
        std::memcpy(outBody, mBody, static_cast<size_t>(mExpected));
    Reset();
    return kMessage;
}

}  // namespace UC
