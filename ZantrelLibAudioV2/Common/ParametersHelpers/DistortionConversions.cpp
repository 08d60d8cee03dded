// The distortion's block (kind 32): feedback curves, drive, function, levels and the function's norm factor.
#include "ZantrelLibAudioV2/Common/ParametersHelpers/DistortionEqModConversions.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParameterFields.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParameterWordRules.h"

namespace UC {
namespace ParametersHelpers {
namespace {

// Converts the distortion's stored parameters into block words, through kRules for all but the
// norm factor. That one depends on two parameters: WriteNormFactor stores the scaled value of
// parameter 17 in word 12, then DistortionNormFactor replaces it if the function in word 5 has a
// forced value. The function word must therefore be in place before the norm factor is written, in
// both the whole-record and the one-parameter conversion.
constexpr SoftSingle kFeedbackCurve[] = {
    SingleOf(0.0f),  SingleOf(0.003f), SingleOf(0.01f), SingleOf(0.05f), SingleOf(0.1f), SingleOf(0.2f),
    SingleOf(0.25f), SingleOf(0.5f),   SingleOf(0.8f),  SingleOf(0.9f),  SingleOf(1.0f),
};
// Matches kFeedbackCurve up to the last point, which is 5.0 instead of 1.0, so the value climbs
// steeply at the top of the range.
constexpr SoftSingle kFeedbackFracCurve[] = {
    SingleOf(0.0f),  SingleOf(0.003f), SingleOf(0.01f), SingleOf(0.05f), SingleOf(0.1f), SingleOf(0.2f),
    SingleOf(0.25f), SingleOf(0.5f),   SingleOf(0.8f),  SingleOf(0.9f),  SingleOf(5.0f),
};
// Starts at 0.001 where the feedback curves start at 0.
constexpr SoftSingle kDcOffsetCurve[] = {
    SingleOf(0.001f), SingleOf(0.003f), SingleOf(0.01f), SingleOf(0.05f), SingleOf(0.1f), SingleOf(0.2f),
    SingleOf(0.25f),  SingleOf(0.5f),   SingleOf(0.8f),  SingleOf(0.9f),  SingleOf(1.0f),
};

// The norm factor that each function forces; functions beyond the table keep word 12 as it is.
constexpr SoftSingle kNormFactors[] = {
    SingleOf(0.3f),                    // 0
    SoftSingle::FromBits(0x358637BD),  // 1: 1e-06
    SingleOf(1.0f),                    // 2
    SingleOf(1.0f),                    // 3
    SingleOf(1.0f),                    // 4
    SingleOf(1.0f),                    // 5
};
constexpr int32_t kNormFactorCount = static_cast<int32_t>(sizeof kNormFactors / sizeof kNormFactors[0]);

constexpr int32_t kFunctionWord = 5;
constexpr int32_t kNormFactorWord = 12;
constexpr int32_t kNormFactorParameter = 17;

// Parameter 17 has no row here because its word also depends on the function.
constexpr ParameterRow kRules[] = {
    {9, 2, &UnitCurveWord<&DistortionFeedbackCurve>, &WordDisplay, 4, RulePath::kBoth},
    {10, 3, &UnitWord, &WordDisplay, 4, RulePath::kBoth},
    {11, kFunctionWord, &IntegerWord, &StoredValueDisplay, 8, RulePath::kBoth},
    {12, 6, &UnitWord, &WordDisplay, 4, RulePath::kBoth},
    {13, 7, &UnitCurveWord<&DistortionFeedbackFracCurve>, &WordDisplay, 4, RulePath::kBoth},
    {14, 8, &IntegerWord, &StoredValueDisplay, 8, RulePath::kBoth},
    {15, 9, &IntegerWord, &StoredValueDisplay, 9, RulePath::kBoth},
    {7, 10, &UnitWord, &WordDisplay, 11, RulePath::kBoth},
    {16, 11, &UnitCurveWord<&DistortionDcOffsetCurve>, &WordDisplay, 4, RulePath::kBoth},
};

void WriteNormFactor(ModuleDspBlock ioBlock, int16_t inStored)
{
    // The stored value goes in first so that it survives for functions beyond the table. With
    // function 2, word 12 ends as 1.0 whatever was stored; with function 6 it keeps the scaled
    // value.
    ioBlock.SetSingle(kNormFactorWord, ScaleParameterValue(inStored));
    DistortionNormFactor(ioBlock);
}

}  // namespace

SoftSingle DistortionFeedbackCurve(SoftSingle inUnit)
{
    return InterpolateTable(inUnit, kFeedbackCurve);
}

SoftSingle DistortionFeedbackFracCurve(SoftSingle inUnit)
{
    return InterpolateTable(inUnit, kFeedbackFracCurve);
}

SoftSingle DistortionDcOffsetCurve(SoftSingle inUnit)
{
    return InterpolateTable(inUnit, kDcOffsetCurve);
}

void DistortionNormFactor(ModuleDspBlock ioBlock)
{
    // Read as signed, a word with its top bit set becomes negative and fails the range test, so it
    // cannot index past the table.
    const int32_t function = static_cast<int32_t>(ioBlock.Word(kFunctionWord));
    if (function >= 0 && function < kNormFactorCount)
        ioBlock.SetSingle(kNormFactorWord, kNormFactors[function]);
}

void DistortionModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock, const ModuleToDspConversionTable&)
{
    // The rows must come first, because they write the function word that the norm factor step
    // reads.
    WriteParameterRows(kRules, inRecord, ioBlock);
    WriteNormFactor(ioBlock, inRecord.Word(kNormFactorParameter));
}

void DistortionParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                              ModuleDspBlock ioBlock)
{
    // A change of the function alone leaves the norm factor as it was.
    if (inParameterIndex != kNormFactorParameter) {
        ConvertParameterRow(kRules, inValue, inParameterIndex, ioResult, ioBlock);
        return;
    }
    WriteNormFactor(ioBlock, inValue);
    ioResult.ReportWord(ioBlock, kNormFactorWord);
    // The display is read back from the word, so it shows the forced factor where there is one:
    // 0.3 for function 0, whatever value came in.
    ioResult.SetDisplay(ioBlock.Single(kNormFactorWord), 4);
}

}  // namespace ParametersHelpers
}  // namespace UC
