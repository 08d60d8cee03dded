// A pattern's block: three slices of 32 steps with their accent, glide and gate masks and envelope settings.
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ConversionCurves.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParameterFields.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/SequencerConversions.h"

namespace UC {
namespace ParametersHelpers {
namespace {

using namespace ParameterFields;

constexpr int32_t kSliceCount = 3;
constexpr int32_t kFirstSliceParameter = 8;
constexpr int32_t kSliceParameterStride = 45;
constexpr int32_t kFirstSliceWord = 3;
constexpr int32_t kSliceWordStride = 42;
constexpr int32_t kStepCount = 32;
constexpr int32_t kFirstStep = 13;      // of a slice's parameters
constexpr int32_t kFirstStepWord = 10;  // of a slice's words

constexpr int32_t kUnitSequence = 14;
constexpr int32_t kUnitPercent = 11;
constexpr int32_t kUnitTime = 5;
constexpr int32_t kUnitLevel = 4;

constexpr SoftSingle kShortest = SoftSingle::FromBits(0x3A83126F);       // 0.001
constexpr SoftSingle kShortestGate = SoftSingle::FromBits(0x3C23D70A);   // 0.01
constexpr SoftSingle kShortestAttack = SoftSingle::FromBits(0x40967800);  // 4.7021484375 ms
constexpr int32_t kFullGateFrom = 0x3F800001;                             // 1.0000001

// The limit where the value's pattern is below it, so also for negative values.
SoftSingle AtLeast(SoftSingle inValue, SoftSingle inLimit)
{
    return inValue.SignedBits() < inLimit.SignedBits() ? inLimit : inValue;
}

uint32_t GlideWord(int16_t inValue)
{
    return AtLeast(ScaleParameterValue(inValue), kShortest).Bits();
}

uint32_t AccentAttackWord(int16_t inValue)
{
    return AtLeast(TimeCurve(ScaleParameterValue(inValue)), kShortestAttack).Bits();
}

uint32_t AccentDecayWord(int16_t inValue)
{
    return AtLeast(TimeCurve(ScaleParameterValue(inValue)), kShortest).Bits();
}

uint32_t GateLengthWord(int16_t inValue)
{
    const SoftSingle gate = AtLeast(ScaleParameterValue(inValue), kShortestGate);
    return (gate.SignedBits() >= kFullGateFrom ? kOne : gate).Bits();
}

// In the order the whole block writes them: the settings, the masks (each holds steps 1..16 in its low half and
// steps 17..32 in its high half), then the gate length.
constexpr ParameterRow kSliceRows[] = {
    {0, 2, &StoredFloatWord, nullptr, kUnitSequence},    // q range
    {1, 0, &IntegerWord, nullptr, kUnitSequence},        // seq active
    {2, 3, &GlideWord, &WordDisplay, kUnitPercent},      // glide time
    {3, 4, &AccentAttackWord, &WordDisplay, kUnitTime},  // accent attack
    {4, 5, &UnitWord, &WordDisplay, kUnitLevel},         // accent level
    {5, 6, &AccentDecayWord, &WordDisplay, kUnitTime},   // accent decay
    BitField(6, 7, 0, 16, nullptr, kUnitSequence),    // accent 1 16
    BitField(7, 7, 16, 16, nullptr, kUnitSequence),   // accent 17 32
    BitField(8, 8, 0, 16, nullptr, kUnitSequence),    // glide 1 16
    BitField(9, 8, 16, 16, nullptr, kUnitSequence),   // glide 17 32
    BitField(10, 9, 0, 16, nullptr, kUnitSequence),   // gate 1 16
    BitField(11, 9, 16, 16, nullptr, kUnitSequence),  // gate 17 32
    {12, 1, &GateLengthWord, &WordDisplay, kUnitPercent},  // gate length
};

GroupBase SliceBase(int32_t inSlice)
{
    return {kFirstSliceParameter + kSliceParameterStride * inSlice, kFirstSliceWord + kSliceWordStride * inSlice};
}

// 2u - 1: toward zero with the whole block, as (u + u) - 1 to nearest for a step changed alone.
SoftSingle StepOfPattern(int16_t inValue)
{
    return kTwo * ScaleParameterValue(inValue) - kOne;
}

SoftSingle StepAlone(int16_t inValue)
{
    const SoftSingle unit = ScaleParameterValue(inValue);
    return SoftSingle::Float32SubNearest(SoftSingle::Float32AddNearest(unit, unit), kOne);
}

void WriteSlice(const ConversionRecord& inRecord, ModuleDspBlock ioBlock, GroupBase inBase)
{
    WriteParameterRows(kSliceRows, inRecord, ioBlock, inBase);
    for (int32_t step = 0; step < kStepCount; ++step)
        ioBlock.SetSingle(inBase.mWord + kFirstStepWord + step,
                          StepOfPattern(inRecord.Word(inBase.mParameter + kFirstStep + step)));
}

}  // namespace

void SqceModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock, const ModuleToDspConversionTable&)
{
    ioBlock.SetWord(2, 0);
    for (int32_t slice = 0; slice < kSliceCount; ++slice)
        WriteSlice(inRecord, ioBlock, SliceBase(slice));
}

void SqceParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                        ModuleDspBlock ioBlock)
{
    int32_t slice = 0;
    int32_t offset = 0;
    if (!SplitGroups(inParameterIndex, kFirstSliceParameter, kSliceParameterStride, kSliceCount, slice, offset))
        return;
    const GroupBase base = SliceBase(slice);
    if (offset >= kFirstStep) {
        const int32_t word = base.mWord + kFirstStepWord + offset - kFirstStep;
        ioBlock.SetSingle(word, StepAlone(inValue));
        ioResult.ReportWord(ioBlock, word);
    } else {
        ConvertParameterRow(kSliceRows, inValue, inParameterIndex, ioResult, ioBlock, base);
    }
}

}  // namespace ParametersHelpers
}  // namespace UC
