// The rotary speaker's block (kind 76): mix, crossover, rotor speeds and accelerations in Hz, speed switch.
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParameterFields.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParameterWordRules.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/TimeEffectConversions.h"

namespace UC {
namespace ParametersHelpers {
namespace {

// Maps stored parameters 7 to 16 onto words 2 to 11 of the module's block through one table of
// rows, which serves both the whole-block and the single-parameter path. Most rows pass a unit
// value through a curve, and the frequency and speed curves are exponential: a base times a power
// of two, with the exponent setting the top of the range.
constexpr SoftSingle kHalf = SingleOf(0.5f);
constexpr SoftSingle kCrossoverBase = SingleOf(50.0f);                       // 50 to 10000 Hz
constexpr SoftSingle kCrossoverExponent = SoftSingle::FromBits(0x40F49A78);  // 7.643856
constexpr SoftSingle kSpeedBase = SingleOf(0.1f);
constexpr SoftSingle kSlowExponent = SoftSingle::FromBits(0x40C42316);  // 6.129283: up to 7 Hz
constexpr SoftSingle kFastExponent = SoftSingle::FromBits(0x40D49A78);  // 6.643856: up to 10 Hz

// The mix curve takes the stored integer instead of a unit value, so it needs its own adapter to
// hand the table raw float bits.
uint32_t MixWord(int16_t inStored)
{
    return WurvelMix(inStored).Bits();
}

// Each row starts with the parameter, then its word; the two orders differ, so parameter 9 goes to
// word 2 and parameter 7 to word 10.
constexpr ParameterRow kRules[] = {
    {9, 2, &MixWord, &WordDisplay, 13, RulePath::kBoth},
    {7, 10, &UnitCurveWord<&WurvelDryWet>, &WordDisplay, 11, RulePath::kBoth},
    {8, 3, &UnitCurveWord<&WurvelCrossover>, &WordDisplay, 15, RulePath::kBoth},
    {13, 4, &UnitCurveWord<&WurvelSlowSpeed>, &WordDisplay, kUnitHz, RulePath::kBoth},
    {11, 6, &UnitCurveWord<&WurvelSlowSpeed>, &WordDisplay, kUnitHz, RulePath::kBoth},
    {14, 5, &UnitCurveWord<&WurvelFastSpeed>, &WordDisplay, kUnitHz, RulePath::kBoth},
    {12, 7, &UnitCurveWord<&WurvelFastSpeed>, &WordDisplay, kUnitHz, RulePath::kBoth},
    {15, 8, &UnitCurveWord<&WurvelAcceleration>, &WordDisplay, 13, RulePath::kBoth},
    {16, 9, &UnitCurveWord<&WurvelAcceleration>, &WordDisplay, 13, RulePath::kBoth},
    {10, 11, &IntegerWord, &StoredValueDisplay, 14, RulePath::kBoth},
};

}  // namespace

SoftSingle WurvelMix(int16_t inStored)
{
    // A quarter of the stored value, so the mix runs from 0.5 to 0.75.
    return kHalf + ScaleParameterValue(static_cast<int16_t>(inStored >> 2));
}

// Equal steps of the unit value multiply the frequency equally: 0 gives 50 Hz, 0.5 about 707 Hz
// and 1 about 10000 Hz.
SoftSingle WurvelCrossover(SoftSingle inUnit)
{
    return kCrossoverBase * FastExp2(kCrossoverExponent, inUnit);
}

SoftSingle WurvelDryWet(SoftSingle inUnit)
{
    return inUnit;
}

SoftSingle WurvelFastSpeed(SoftSingle inUnit)
{
    return kSpeedBase * FastExp2(kFastExponent, inUnit);
}

SoftSingle WurvelSlowSpeed(SoftSingle inUnit)
{
    return kSpeedBase * FastExp2(kSlowExponent, inUnit);
}

// Shares the slow speed curve, so a change to that curve's base or exponent also changes both
// acceleration words.
SoftSingle WurvelAcceleration(SoftSingle inUnit)
{
    return WurvelSlowSpeed(inUnit);
}

void WurvelModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock, const ModuleToDspConversionTable&)
{
    WriteParameterRows(kRules, inRecord, ioBlock);
}

void WurvelParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                          ModuleDspBlock ioBlock)
{
    // The result is not needed, as there is no second table to try.
    ConvertParameterRow(kRules, inValue, inParameterIndex, ioResult, ioBlock);
}

}  // namespace ParametersHelpers
}  // namespace UC
