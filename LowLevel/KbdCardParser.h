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

    void Reset();
    // kMessage: a key message gives outWord = b0 << 24 | b1 << 16 | b2 << 8 and outIsKey true; any
    // other message its body in outBody (room for 15 bytes). outLength is the body length.
    int Parse(uint8_t inByte, int* outLength, uint32_t* outWord, uint8_t* outBody, bool* outIsKey);

private:
    uint8_t mBody[kKbdCardMaxBody] = {};
    int mExpected = 0;  // 0: no message open
    int mIndex = 0;
    bool mIsKey = false;
};

}  // namespace UC
