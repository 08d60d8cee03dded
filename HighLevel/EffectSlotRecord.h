// The ten effect kinds of an effect slot and the slot's 80-byte module record (modules 60 to 62):
// the kind table in menu order, the single-instance table, and the record rewritten with a kind's
// header and defaults.
#pragma once

#include <cstdint>

#include "Generated/KALVEX/ModuleKind.h"

namespace UC {

constexpr int32_t kFxKindCount = 10;
constexpr int32_t kFxFirstModuleId = 60;
constexpr int32_t kFxBypassWord = 7;
constexpr int32_t kFxDryWetWord = 17;
// The FX mixer module and the word of slot 0's dry/wet (slot s: + s), and its fx mode word.
constexpr int32_t kFxMixerModuleId = 59;
constexpr int32_t kFxMixerDryWetWord = 25;

// The effect kinds in menu order; entry 0 stands for no effect.
extern const ModuleKind kFxKindList[kFxKindCount];
// A non-zero entry names a kind that may stand in only one slot of a program at a time.
extern const uint8_t kSingleInstanceFx[kFxKindCount];

// The menu index of a kind, -1 for a kind that is none of the ten.
int32_t FindFxMenuIndex(int32_t inKind);

class CProgramPreset;

// The kind and bypass word of an effect slot, read under the lock that the bypass buttons write
// under on the IO thread; kind -1 and bypass 0 without a program.
struct FxSlotState
{
    int32_t mKind;
    int16_t mBypass;
    // On: not bypassed and not the empty kind.
    bool IsOn() const { return mBypass == 0 && mKind != KIND_BYPASS; }
};
FxSlotState ReadFxSlotState(const CProgramPreset* inProgram, int32_t inSlot);

class EffectSlotRecord
{
public:
    static constexpr int32_t kBytes = 80;
    static constexpr int32_t kWords = kBytes / 2;
    static constexpr int32_t kInnerFirstWord = 10;

    uint8_t GetByte(int32_t inIndex) const { return IsByte(inIndex) ? mBytes[inIndex] : 0; }
    void SetByte(int32_t inIndex, uint8_t inValue);
    uint16_t GetWord(int32_t inWord) const;
    void SetWord(int32_t inWord, uint16_t inValue);

    // The record as the program holds it: 40 words, byte 2n the low byte of word n.
    static EffectSlotRecord FromWords(const int16_t* inWords);
    void ToWords(int16_t* outWords) const;

    // The header and defaults of menu index inMenuIndex for slot inSlot (0..2); the bytes behind the
    // kind's inner record keep what they held. False for an index outside the table.
    bool Rewrite(int32_t inSlot, int32_t inMenuIndex);

    // The inner record's size in words of a kind of the table, 0 for any other kind.
    static int32_t GetInnerSize(int32_t inKind);

private:
    static bool IsByte(int32_t inIndex) { return inIndex >= 0 && inIndex < kBytes; }

    uint8_t mBytes[kBytes] = {};
};
static_assert(sizeof(EffectSlotRecord) == EffectSlotRecord::kBytes, "an effect slot record is 80 bytes");

}  // namespace UC
