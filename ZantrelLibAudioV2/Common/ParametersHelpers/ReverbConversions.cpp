// The reverb's block (kind 29): feedbacks, dampings in Hz, predelay in ms and the stereo word.
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParameterFields.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParameterWordRules.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/TimeEffectConversions.h"

namespace UC {
namespace ParametersHelpers {
namespace {

// Stored 16-bit parameters become reverb block words through one row table that serves two entry
// points. Loading a module walks the rows marked for the whole module and then sets the stereo
// word by hand, while a single edit converts one row and also fills the result with a display
// value. The curve functions sit between the unit value and the written word.
constexpr SoftSingle kDampingLowTable[] = {SingleOf(60.0f), SingleOf(500.0f), SingleOf(2000.0f), SingleOf(6000.0f)};
constexpr SoftSingle kPredelayTable[] = {
    SingleOf(1.0f),   SingleOf(25.0f),  SingleOf(50.0f),  SingleOf(75.0f),
    SingleOf(100.0f), SingleOf(125.0f), SingleOf(150.0f), SingleOf(200.0f),
};
constexpr SoftSingle kDampingBase = SingleOf(110.0f);                      // Hz
constexpr SoftSingle kDampingExponent = SoftSingle::FromBits(0x3D143D3B);  // 0.036191206
constexpr SoftSingle kDampingSpan = SingleOf(80.0f);
constexpr SoftSingle kFeedbackScale = SoftSingle::FromBits(0x3F733333);  // 0.95

constexpr int32_t kStereoWord = 10;
constexpr uint32_t kWholeModuleStereo = 1;

// A single feedback change is sent 0.95 times its unit value, the whole module its unit value.
SoftSingle ScaledFeedback(SoftSingle inUnit)
{
    return SoftSingle::Float32MulNearest(kFeedbackScale, inUnit);
}

// Parameters 9 and 10 need a row for each path because their two conversions differ. The
// whole-module rows name no display function, as that path has no result to fill. A unit value of
// 0.5 is written as 0.5 on load but as 0.475 when changed alone.
constexpr ParameterRow kRules[] = {
    {9, 2, &UnitWord, nullptr, kUnitUntouched, RulePath::kWholeModule},
    {9, 2, &UnitCurveWord<&ScaledFeedback>, &WordDisplay, 4, RulePath::kOneParameter},
    {10, 3, &UnitWord, nullptr, kUnitUntouched, RulePath::kWholeModule},
    {10, 3, &UnitCurveWord<&ScaledFeedback>, &WordDisplay, 4, RulePath::kOneParameter},
    {11, 4, &UnitCurveWord<&ReverbDamping>, &WordDisplay, 15, RulePath::kBoth},
    {12, 5, &UnitCurveWord<&ReverbDamping>, &WordDisplay, 15, RulePath::kBoth},
    {13, 6, &UnitCurveWord<&ReverbDampingLow>, &WordDisplay, kUnitHz, RulePath::kBoth},
    {14, 7, &UnitCurveWord<&ReverbPredelay>, &WordDisplay, kUnitMs, RulePath::kBoth},
    {7, 8, &UnitWord, &WordDisplay, 11, RulePath::kBoth},
    {15, kStereoWord, &IntegerWord, &UnsignedWordDisplay, 9, RulePath::kOneParameter},
};

}  // namespace

SoftSingle ReverbDamping(SoftSingle inUnit)
{
    return kDampingBase * FastExp2(kDampingExponent, kDampingSpan * inUnit);
}

SoftSingle ReverbDampingLow(SoftSingle inUnit)
{
    // The gaps between the points widen (440, 1500, 4000 Hz), so equal parameter steps don't give
    // equal steps in Hz.
    return InterpolateTable(inUnit, kDampingLowTable);
}

SoftSingle ReverbPredelay(SoftSingle inUnit)
{
    return InterpolateTable(inUnit, kPredelayTable);
}

void ReverbModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock, const ModuleToDspConversionTable&)
{
    WriteParameterRows(kRules, inRecord, ioBlock);
    // A loaded program always starts in stereo, whatever its stereo parameter holds.
    ioBlock.SetWord(kStereoWord, kWholeModuleStereo);
}

void ReverbParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                          ModuleDspBlock ioBlock)
{
    ConvertParameterRow(kRules, inValue, inParameterIndex, ioResult, ioBlock);
}

}  // namespace ParametersHelpers
}  // namespace UC
