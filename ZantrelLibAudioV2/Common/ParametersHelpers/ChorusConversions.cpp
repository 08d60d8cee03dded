// The chorus's block (kind 24): rate in Hz and as a tempo code, depth, shape, spread, delay in samples.
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParameterFields.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParameterWordRules.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/TimeEffectConversions.h"

namespace UC {
namespace ParametersHelpers {
namespace {

// Converts the chorus's stored parameters to DSP words, for a whole record or for one edit. kRules
// ties each ordinary parameter to its word, its curve and its display, while the rate is handled
// apart because it fills words 4 and 5 together. Both paths share kRules and WriteRate. An edit
// also fills a result, and a rate edit first looks at the sync switch in word 18 of the block.
constexpr SoftSingle kRateTable[] = {
    SingleOf(0.01f), SingleOf(0.03f), SingleOf(0.1f), SingleOf(0.4f), SingleOf(0.7f),
    SingleOf(1.0f),  SingleOf(1.8f),  SingleOf(2.9f), SingleOf(5.0f),
};
// Nine points, so each covers a step of 1/8: a stored 4064 scales to just under 0.25, lands just
// under point 2 and gives about 0.001.
constexpr SoftSingle kSpreadTable[] = {
    SingleOf(0.0001f), SingleOf(0.0005f), SingleOf(0.001f), SingleOf(0.01f), SingleOf(0.02f),
    SingleOf(0.05f),   SingleOf(0.1f),    SingleOf(0.4f),   SingleOf(1.0f),
};
constexpr SoftSingle kDelayTable[] = {
    SingleOf(300.0f),  SingleOf(350.0f),  SingleOf(400.0f),  SingleOf(500.0f),  SingleOf(600.0f),
    SingleOf(800.0f),  SingleOf(1000.0f), SingleOf(1500.0f), SingleOf(2000.0f), SingleOf(2500.0f),
    SingleOf(3000.0f), SingleOf(3500.0f), SingleOf(4000.0f), SingleOf(5000.0f),
};
constexpr SoftSingle kDepthScale = SingleOf(0.75f);
constexpr SoftSingle kHalf = SingleOf(0.5f);
constexpr SoftSingle kDelayOffset = SingleOf(80.0f);  // samples

constexpr int32_t kRateParameter = 9;
constexpr int32_t kRateWord = 4;  // word 5 holds the tempo code
constexpr int32_t kSyncWord = 18;

// A stored 8128 gives about 0.375, and full scale stays just below 0.75.
SoftSingle Depth(SoftSingle inUnit)
{
    return kDepthScale * inUnit;
}

SoftSingle Spread(SoftSingle inUnit)
{
    return InterpolateTable(inUnit, kSpreadTable);
}

// The table value is halved before the offset is added, so the range is 0.5 * 300 + 80 = 230
// samples at 0 up to nearly 0.5 * 5000 + 80 = 2580 at full scale.
SoftSingle DelaySamples(SoftSingle inUnit)
{
    return kHalf * InterpolateTable(inUnit, kDelayTable) + kDelayOffset;
}

// Works from the converted word and ignores the stored value, so the display includes the curve
// and the offset: 230 samples show as about 5.2 ms. The product is rounded to nearest, unlike
// operator*, which rounds toward zero.
SoftSingle DelayMsDisplay(int16_t, uint32_t inWord)
{
    return SoftSingle::Float32MulNearest(SoftSingle::FromBits(inWord), AudioConstant(kAudioMsPerSampleWord));
}

constexpr ParameterRow kRules[] = {
    {10, 6, &UnitCurveWord<&Depth>, &WordDisplay, 4, RulePath::kBoth},
    {11, 7, &IntegerWord, &StoredValueDisplay, 8, RulePath::kBoth},
    {14, 8, &UnitWord, &WordDisplay, 4, RulePath::kBoth},
    {12, 10, &UnitCurveWord<&Spread>, &WordDisplay, 4, RulePath::kBoth},
    {7, 15, &UnitWord, &WordDisplay, 11, RulePath::kBoth},
    {13, 17, &UnitCurveWord<&DelaySamples>, &DelayMsDisplay, kUnitMs, RulePath::kBoth},
    {15, kSyncWord, &IntegerWord, &StoredValueDisplay, 9, RulePath::kBoth},
};

void WriteRate(ModuleDspBlock ioBlock, int16_t inStored)
{
    WriteRateAndTempoCode(ioBlock, kRateWord, ScaleParameterValue(inStored), kRateTable, TempoLadder::kPhaserChorus);
}

}  // namespace

void ChorusModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock, const ModuleToDspConversionTable&)
{
    WriteParameterRows(kRules, inRecord, ioBlock);
    WriteRate(ioBlock, inRecord.Word(kRateParameter));
}

void ChorusParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                          ModuleDspBlock ioBlock)
{
    // The rate has no row in kRules, so it must be kept away from ConvertParameterRow.
    if (inParameterIndex != kRateParameter) {
        ConvertParameterRow(kRules, inValue, inParameterIndex, ioResult, ioBlock);
        return;
    }
    WriteRate(ioBlock, inValue);
    // Reported after the write, so that the block already holds the new pair of words 4 and 5.
    ReportRateAndTempoCode(ioResult, ioBlock, kRateWord, ioBlock.Word(kSyncWord) != 0);
}

}  // namespace ParametersHelpers
}  // namespace UC
