// The panel-link parser: 0xA5-framed control words, and the decoding of a word's id, value and kind.
#pragma once

#include <cstdint>

namespace UC {

constexpr uint8_t kControlWordStart = 0xA5;

enum ControlKind
{
    kControlKindSwitch = 0,
    kControlKindEncoder = 1,
    kControlKindAnalog = 2,
};

struct DecodedControlWord
{
    int kind;
    int value;
    int id;
};

int GetControlId(uint32_t inWord);
// Below 25 the 12-bit value; 64 to 127 the turn nibble (unsigned); other ids bits 8 to 11.
int GetControlValue(uint32_t inWord);
int GetControlKind(uint32_t inWord);
// Decoded by bits 22 and 23 only, as the control-to-MIDI map reads it.
DecodedControlWord DecodeControlWord(uint32_t inWord);
// Bits 8 to 11 as a signed turn delta, -8 to +7.
int GetSignedDelta(uint32_t inWord);

class UIHWParser
{
public:
    enum Result
    {
        kOutsideFrame = -1,
        kNeedMore = 0,
        kControlWord = 1,
    };

    void Reset();
    // Inline: it runs for every byte of the panel link.
    int Parse(uint8_t inByte, uint32_t* outWord)
    {
        if (mState != kInFrame) {
            if (inByte != kControlWordStart)
                return kOutsideFrame;
            mFrame[0] = inByte;
            mState = kInFrame;
            mRemaining = 3;
            return kNeedMore;
        }
        mFrame[4 - mRemaining] = inByte;
        if (--mRemaining > 0)
            return kNeedMore;
        mState = 0;
        *outWord = static_cast<uint32_t>(mFrame[0]) << 24 | static_cast<uint32_t>(mFrame[1]) << 16 |
                   static_cast<uint32_t>(mFrame[2]) << 8 | mFrame[3];
        return kControlWord;
    }
    // A whole control word at the start of inBytes (inCount of them), taken at once: the bytes it used
    // (4), the word in outWord and the parser left as Parse leaves it after them; 0 when a frame is
    // open or inBytes does not start with a whole one (the bytes then go through Parse).
    int TakeControlWord(const uint8_t* inBytes, int inCount, uint32_t* outWord)
    {
        if (mState == kInFrame || inCount < 4 || inBytes[0] != kControlWordStart)
            return 0;
        for (int i = 0; i < 4; ++i)
            mFrame[i] = inBytes[i];
        mRemaining = 0;
        *outWord = static_cast<uint32_t>(inBytes[0]) << 24 | static_cast<uint32_t>(inBytes[1]) << 16 |
                   static_cast<uint32_t>(inBytes[2]) << 8 | inBytes[3];
        return 4;
    }

private:
    static constexpr int kInFrame = 3;

    uint8_t mFrame[4] = {};
    int mState = 0;      // 0 idle, 3 in a frame
    int mRemaining = 0;  // bytes still expected
};

}  // namespace UC
