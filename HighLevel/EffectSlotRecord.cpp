// The effect kinds and the effect slot record.
#include "HighLevel/EffectSlotRecord.h"

#include <mutex>

#include "Generated/KALVEX/ModulesConf.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/Controllers/HardControllerManager.h"
#include "LowLevel/ReportAssert.h"
#include "HighLevel/UIParameter/ParameterValue.h"
#include "SharedSources/ByteOrder.h"
#include "ZantrelLibAudioV2/Common/ChunkUtils/PresetChunkHeader.h"

namespace UC {

// Turns a menu choice into a complete 40-word effect slot record and converts that record to and
// from the program's words. Rewrite maps the menu index to a kind through this table, gets the
// kind's size and preset words from FindDefaults, then lays down the outer header, the inner
// header and the values. GetWord and SetWord check the index, so a bad word number cannot reach
// past the 80 bytes. ReadFxSlotState stands apart: it reads a program's slot under a shared lock.
const ModuleKind kFxKindList[kFxKindCount] = {
    KIND_BYPASS,           KIND_BITCRUSHER, KIND_CHORUS,  KIND_DELAY,  KIND_DISTORTION,
    KIND_ANALOGDUALPHASER, KIND_WURVEL,     KIND_PARAMEQ, KIND_REVERB, KIND_RINGMODFX,
};

// Indexed like kFxKindList, so the two must be reordered together: the non-zero entries 2, 3, 6
// and 8 fall on chorus, delay, Wurvel and reverb.
const uint8_t kSingleInstanceFx[kFxKindCount] = {0, 0, 24, 28, 0, 0, 76, 0, 29, 0};

namespace {

constexpr int32_t kHeaderWords = 3;
constexpr int32_t kInnerLevel = 3;
constexpr int32_t kInnerVersion = 1;
constexpr uint16_t kNoValue = 0xFFFF;

// Words mFirst to mLast of the inner record take mValue; the words not listed are 0.
struct WordRun
{
    // Both ends are inclusive and count from the start of the whole slot record, not of the inner
    // one: {18, 20, 8128} sets words 18, 19 and 20.
    uint8_t mFirst;
    uint8_t mLast;
    uint16_t mValue;
};

struct FxKindDefaults
{
    ModuleKind mKind;
    // In words, the three header words included. The inner record starts at word 10, so the bit
    // crusher's 12 covers words 10 to 21, and the dual phaser's 30 covers 10 to 39, the record's
    // very end; no size may exceed 30.
    uint8_t mInnerSize;
    const WordRun* mRuns;
    uint8_t mRunCount;
};

constexpr WordRun kBitCrusher[] = {{18, 18, 16256}, {19, 19, 7}, {20, 20, 2}};
constexpr WordRun kChorus[] = {{18, 20, 8128}, {22, 22, 16256}, {23, 23, 8128}};
constexpr WordRun kDelay[] = {{18, 18, 16256}, {19, 22, 8192}, {26, 26, 8192}, {28, 28, 1}};
constexpr WordRun kReverb[] = {{18, 18, 16256}, {19, 20, 12000}, {21, 22, 14000}};
constexpr WordRun kDistortion[] = {{20, 20, 8128}, {21, 21, 2}};
constexpr WordRun kParamEq[] = {{18, 18, 16256}, {19, 28, 8128}};
constexpr WordRun kDualPhaser[] = {{18, 18, 16256}, {22, 22, 8128}, {24, 24, 8128},
                                   {27, 27, 8128},  {29, 29, 8128}, {37, 37, 16256}};
constexpr WordRun kWurvel[] = {{18, 18, 8128}, {19, 19, 8528}, {21, 26, 8128}};
constexpr WordRun kRingMod[] = {{18, 18, 8128}};

#define RUNS(name) name, static_cast<uint8_t>(sizeof(name) / sizeof(name[0]))
// Rows are found by kind and need not follow the menu order. Each kind of kFxKindList needs a row,
// because Rewrite uses the lookup's result without a null test; the assertion below compares the
// number of rows, not their kinds.
constexpr FxKindDefaults kFxDefaults[] = {
    {KIND_BYPASS, 7, nullptr, 0},
    {KIND_BITCRUSHER, 12, RUNS(kBitCrusher)},
    {KIND_CHORUS, 16, RUNS(kChorus)},
    {KIND_DELAY, 21, RUNS(kDelay)},
    {KIND_REVERB, 16, RUNS(kReverb)},
    {KIND_DISTORTION, 18, RUNS(kDistortion)},
    {KIND_PARAMEQ, 24, RUNS(kParamEq)},
    {KIND_ANALOGDUALPHASER, 30, RUNS(kDualPhaser)},
    {KIND_WURVEL, 17, RUNS(kWurvel)},
    {KIND_RINGMODFX, 12, RUNS(kRingMod)},
};
#undef RUNS
static_assert(sizeof(kFxDefaults) / sizeof(kFxDefaults[0]) == kFxKindCount, "one row of defaults per kind");

const FxKindDefaults* FindDefaults(int32_t inKind)
{
    for (const FxKindDefaults& row : kFxDefaults)
        if (row.mKind == inKind)
            return &row;
    return nullptr;
}

}  // namespace

int32_t FindFxMenuIndex(int32_t inKind)
{
    for (int32_t i = 0; i < kFxKindCount; ++i)
        if (kFxKindList[i] == inKind)
            return i;
    return -1;
}

FxSlotState ReadFxSlotState(const CProgramPreset* inProgram, int32_t inSlot)
{
    if (inProgram == nullptr)
        return FxSlotState{-1, 0};
    // The result is built before the guard is released, so kind and bypass belong to the same
    // moment with respect to writers that hold this lock.
    std::lock_guard<std::mutex> lock(HardControllerManager::EffectRecordLock());
    return FxSlotState{inProgram->GetEffectKind(inSlot), inProgram->GetEffectBypass(inSlot)};
}

void EffectSlotRecord::SetByte(int32_t inIndex, uint8_t inValue)
{
    if (UC_ASSERT_TEXT(IsByte(inIndex), "inIndex < 80"))
        mBytes[inIndex] = inValue;
}

uint16_t EffectSlotRecord::GetWord(int32_t inWord) const
{
    return (inWord >= 0 && inWord < kWords) ? GetLE16(mBytes + 2 * inWord) : 0;
}

// An index out of range is reported and the write dropped, whereas GetWord answers 0 without a
// report.
void EffectSlotRecord::SetWord(int32_t inWord, uint16_t inValue)
{
    if (UC_ASSERT_TEXT(inWord >= 0 && inWord < kWords, "inWord < 40"))
        SetLE16(mBytes + 2 * inWord, inValue);
}

EffectSlotRecord EffectSlotRecord::FromWords(const int16_t* inWords)
{
    EffectSlotRecord record;
    for (int32_t w = 0; w < kWords; ++w)
        record.SetWord(w, static_cast<uint16_t>(inWords[w]));
    return record;
}

void EffectSlotRecord::ToWords(int16_t* outWords) const
{
    for (int32_t w = 0; w < kWords; ++w)
        outWords[w] = static_cast<int16_t>(GetWord(w));
}

int32_t EffectSlotRecord::GetInnerSize(int32_t inKind)
{
    const FxKindDefaults* defaults = FindDefaults(inKind);
    return defaults != nullptr ? defaults->mInnerSize : 0;
}

bool EffectSlotRecord::Rewrite(int32_t inSlot, int32_t inMenuIndex)
{
    // Both indexes are checked before the first table access or write, so a refusal leaves the
    // record as it was.
    if (!UC_ASSERT_TEXT(inMenuIndex >= 0 && inMenuIndex < kFxKindCount, "inItem < 10") ||
        !UC_ASSERT_TEXT(inSlot >= 0 && inSlot < 3, "inEffectSlot < 3"))
        return false;
    const ModuleKind kind = kFxKindList[inMenuIndex];
    const FxKindDefaults* defaults = FindDefaults(kind);
    PresetChunkHeader header{static_cast<uint8_t>(ModulesConf::GetModuleLevel(kFxFirstModuleId)),
                             GetChunkCurrentVersion(KIND_EFFECT), static_cast<uint8_t>(inSlot),
                             static_cast<uint8_t>(KIND_EFFECT), {}};
    header.SetSize(kWords);
    const uint8_t headerBytes[6] = {header.mLevel, header.mVersion, header.mInstance, header.mKind,
                                    header.mSize[0], header.mSize[1]};
    for (int32_t i = 0; i < 6; ++i)
        mBytes[i] = headerBytes[i];
    SetWord(3, 1);
    for (int32_t w = 4; w <= 6; ++w)
        SetWord(w, 0);
    SetWord(kFxBypassWord, kind == KIND_BYPASS ? 1 : 0);
    SetWord(8, kNoValue);
    SetWord(9, 0);
    // The inner record: the effect kind's own chunk, its header included.
    const int32_t innerEnd = kInnerFirstWord + defaults->mInnerSize;
    // Clears the previous kind's values first, since the runs list only words that are not 0. For
    // chorus, size 16, this clears words 13 to 25.
    for (int32_t w = kInnerFirstWord + kHeaderWords; w < innerEnd; ++w)
        SetWord(w, 0);
    mBytes[20] = kInnerLevel;
    mBytes[21] = kInnerVersion;
    mBytes[22] = static_cast<uint8_t>(inSlot);
    mBytes[23] = static_cast<uint8_t>(kind);
    SetWord(12, defaults->mInnerSize);
    SetWord(13, kNoValue);
    SetWord(kFxDryWetWord, MAX_PARAMETER_VALUE);
    // The runs come after the clearing, which would otherwise wipe them. They start at word 18 or
    // later, so the dry/wet value in word 17 stays.
    for (uint8_t r = 0; r < defaults->mRunCount; ++r)
        for (int32_t w = defaults->mRuns[r].mFirst; w <= defaults->mRuns[r].mLast; ++w)
            SetWord(w, defaults->mRuns[r].mValue);
    return true;
}

}  // namespace UC
