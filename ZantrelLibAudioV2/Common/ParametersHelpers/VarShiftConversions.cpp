// The frequency shifter's block (kind 14): range, frequency, the shift in Hz that follows, and mixture.
#include "ZantrelLibAudioV2/Common/ParametersHelpers/DistortionEqModConversions.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParameterFields.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParameterWordRules.h"

namespace UC {
namespace ParametersHelpers {
namespace {

// Converts range, frequency and mixture through a table of rows, then derives the shift word from
// the stored range and frequency. Both paths end in WriteShift, which reads the block, so the rows
// must run before it. A change of range or frequency also reports the shift, while a change of
// mixture stops after its own row.
constexpr int32_t kExponentialRange = 0;
// The linear ranges 1 to 4: Hz per unit around the centre of the frequency.
constexpr SoftSingle kLinearSpans[] = {SingleOf(10.0f), SingleOf(100.0f), SingleOf(1000.0f), SingleOf(10000.0f)};
// Taken from the table, so the range check in ShifterFrequency follows when a span is added or
// removed.
constexpr int32_t kLinearRangeCount = static_cast<int32_t>(sizeof kLinearSpans / sizeof kLinearSpans[0]);
constexpr SoftSingle kOne = SingleOf(1.0f);
constexpr SoftSingle kTen = SingleOf(10.0f);
constexpr SoftSingle kHalf = SingleOf(0.5f);

constexpr int32_t kRangeWord = 2;
constexpr int32_t kFrequencyWord = 3;
constexpr int32_t kShiftWord = 4;
constexpr int32_t kRangeParameter = 9;
constexpr int32_t kFrequencyParameter = 10;
constexpr int32_t kRangeShownInHz = 1;
constexpr int32_t kUnitOtherRanges = 15;

// The frequency row has no display of its own, because the parameter shows the resulting shift,
// set after WriteShift.
constexpr ParameterRow kRules[] = {
    {kRangeParameter, kRangeWord, &IntegerWord, &StoredValueDisplay, 8, RulePath::kBoth},
    {kFrequencyParameter, kFrequencyWord, &UnitWord, nullptr, kUnitUntouched, RulePath::kBoth},
    {11, 5, &UnitWord, &WordDisplay, 4, RulePath::kBoth},
};

void WriteShift(ModuleDspBlock ioBlock)
{
    // The cast restores the sign of the stored range, so a negative one reaches the zero case of
    // ShifterFrequency.
    ioBlock.SetSingle(kShiftWord,
                      ShifterFrequency(static_cast<int32_t>(ioBlock.Word(kRangeWord)), ioBlock.Single(kFrequencyWord)));
}

}  // namespace

SoftSingle ShifterFrequency(int32_t inRange, SoftSingle inFrequency)
{
    // The exponent is ten times the unit value, so it runs from 0 to 10 and the centre gives 5.
    if (inRange == kExponentialRange)
        return FastExp2(kOne, kTen * inFrequency);
    // Range 2 with a frequency of 0.75 gives 0.25 x 100 = 25 Hz; 0.5 gives no shift, and lower
    // values shift downwards.
    if (inRange >= 1 && inRange <= kLinearRangeCount)
        return (inFrequency - kHalf) * kLinearSpans[inRange - 1];
    // A range outside 0 to 4 gives a shift of zero.
    return SoftSingle();
}

void VarShiftModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock, const ModuleToDspConversionTable&)
{
    WriteParameterRows(kRules, inRecord, ioBlock);
    WriteShift(ioBlock);
}

void VarShiftParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                            ModuleDspBlock ioBlock)
{
    if (!ConvertParameterRow(kRules, inValue, inParameterIndex, ioResult, ioBlock))
        return;
    if (inParameterIndex != kRangeParameter && inParameterIndex != kFrequencyParameter)
        return;
    WriteShift(ioBlock);
    ioResult.ReportWord(ioBlock, kShiftWord);
    if (inParameterIndex == kFrequencyParameter) {
        // A frequency change does not carry the range, so it is read from the block; range 1 is
        // shown in Hz and the others use the second unit.
        const bool inHz = static_cast<int32_t>(ioBlock.Word(kRangeWord)) == kRangeShownInHz;
        ioResult.SetDisplay(ioBlock.Single(kShiftWord), inHz ? kUnitHz : kUnitOtherRanges);
    }
}

}  // namespace ParametersHelpers
}  // namespace UC
