// The keyboard-card-link parser: one header byte (high nibble 0x2 marks a key message, low nibble the
// body length) and a body of up to 15 bytes.
#pragma once

#include <cstdint>

namespace UC {

constexpr int kKbdCardMaxBody = 15;

class KbdCardParser
{
public:
    enum Result
    {
        kNeedMore = 0,
        kMessage = 1,
    };

    void Reset()
    {
        for (uint8_t& byte : mBody)
            byte = 0;
        mExpected = 0;
        mIndex = 0;
        mIsKey = false;
    }
    // kMessage: a key message gives outWord = b0 << 24 | b1 << 16 | b2 << 8 and outIsKey true; any
    // other message its body in outBody (room for 15 bytes). outLength is the body length.
    // Inline: it runs for every byte of the keyboard-card link.
    int Parse(uint8_t inByte, int* outLength, uint32_t* outWord, uint8_t* outBody, bool* outIsKey)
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
            CopyBody(outBody);
        // The next byte is a header, which resets the rest.
        mExpected = 0;
        mIndex = 0;
        return kMessage;
    }
    // A whole key message at the start of inBytes (inCount of them), taken at once: the bytes it
    // used, its word in outWord and the parser left as Parse leaves it (the body kept apart is read
    // only by a later message, which clears it first); 0 when no message is open and inBytes does not
    // start with a key message of at least 3 body bytes (the bytes then go through Parse).
    int TakeKeyMessage(const uint8_t* inBytes, int inCount, uint32_t* outWord)
    {
        const int length = inBytes[0] & 0x0F;
        if (mExpected != 0 || (inBytes[0] >> 4) != kKeyMessageNibble || length < 3 || inCount <= length)
            return 0;
        mIsKey = true;
        mIndex = 0;
        *outWord = static_cast<uint32_t>(inBytes[1]) << 24 | static_cast<uint32_t>(inBytes[2]) << 16 |
                   static_cast<uint32_t>(inBytes[3]) << 8;
        return length + 1;
    }

private:
    static constexpr uint8_t kKeyMessageNibble = 0x2;

    void CopyBody(uint8_t* outBody) const;

    uint8_t mBody[kKbdCardMaxBody] = {};
    int mExpected = 0;  // 0: no message open
    int mIndex = 0;
    bool mIsKey = false;
};

}  // namespace UC
