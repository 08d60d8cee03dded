// The panel-link parser and the control-word decoders.
#include "LowLevel/UIHWParser.h"

namespace UC {

namespace {

// Splits a control word by fixed bit positions: the id is bits 16 to 23 and the kind is read from
// the id's own top two bits, so ids from 128 are switches, 64 to 127 encoders and lower ones
// analog.
int Nibble(uint32_t inWord)
{
    return static_cast<int>((inWord >> 8) & 0x0F);
}

}  // namespace

int GetControlId(uint32_t inWord)
{
    return static_cast<int>((inWord >> 16) & 0xFF);
}

int GetControlValue(uint32_t inWord)
{
    return GetControlId(inWord) < 25 ? static_cast<int>(inWord & 0x0FFF) : Nibble(inWord);
}

int GetControlKind(uint32_t inWord)
{
    if (inWord & (1u << 23))
        return kControlKindSwitch;
    if (inWord & (1u << 22))
        return kControlKindEncoder;
    return kControlKindAnalog;
}

int GetSignedDelta(uint32_t inWord)
{
    const int nibble = Nibble(inWord);
    // Four-bit two's complement: 0xF gives 15 - 16 = -1, 0x8 gives -8, 0x7 stays 7.
    return nibble >= 8 ? nibble - 16 : nibble;
}

DecodedControlWord DecodeControlWord(uint32_t inWord)
{
    const int id = GetControlId(inWord);
    const int kind = GetControlKind(inWord);
    // Eight bits here, against twelve in GetControlValue: 0xA5050ABC gives 10 here and 2748 there.
    if (kind == kControlKindAnalog)
        return {kind, static_cast<int>((inWord >> 8) & 0xFF), id};
    if (kind == kControlKindEncoder)
        return {kind, GetSignedDelta(inWord), id};
    return {kind, Nibble(inWord), id};
}

void UIHWParser::Reset()
{
    mState = 0;
    mRemaining = 0;
}

}  // namespace UC
