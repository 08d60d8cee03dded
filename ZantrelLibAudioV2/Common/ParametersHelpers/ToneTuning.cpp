// The tuning shared by the three tone sources: range, fine and coarse ratios and their frequency factor.
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ConversionCurves.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/OscillatorConversions.h"

namespace UC {
namespace ParametersHelpers {
namespace {

constexpr int32_t kMiddleValue = 8128;
constexpr int32_t kFullValue = 16256;
constexpr int32_t kUnitCoarseTune = 6;
constexpr SoftSingle kHalf = SoftSingle::FromBits(0x3F000000);
constexpr SoftSingle kTwo = SoftSingle::FromBits(0x40000000);
constexpr SoftSingle kTwelve = SoftSingle::FromBits(0x41400000);
constexpr SoftSingle kFactorScale = SoftSingle::FromBits(0x3F1837B5);  // 0.5946

SoftSingle CoarseTuneRatio(int16_t inValue, int32_t inCoarseSteps)
{
    return NoteToFrequencyRatio(SoftSingle::FromInt(CoarseTuneSemitones(inValue, inCoarseSteps)));
}

}  // namespace

int32_t CoarseTuneSemitones(int16_t inValue, int32_t inCoarseSteps)
{
    return (inCoarseSteps * inValue - inCoarseSteps * kMiddleValue) / kFullValue;
}

SoftSingle ToneRangeSemitones(int32_t inRange)
{
    return kTwelve * SoftSingle::FromInt(inRange);
}

SoftSingle OscillatorFineTune(SoftSingle inUnit)
{
    return NoteToFrequencyRatio((inUnit - kHalf) * kTwo);
}

SoftSingle ToneFrequencyFactor(const ModuleDspBlock& inBlock, const ToneTuningWords& inWords)
{
    const SoftSingle rangeRatio = NoteToFrequencyRatio(inBlock.Single(inWords.mRange));
    const SoftSingle coarseAndRange = inBlock.Single(inWords.mCoarse) * rangeRatio;
    return kFactorScale * (coarseAndRange * inBlock.Single(inWords.mFine));
}

void WriteToneTuning(const ConversionRecord& inRecord, const ToneTuningWords& inWords, ModuleDspBlock ioBlock)
{
    ioBlock.SetSingle(inWords.mFine, OscillatorFineTune(ScaleParameterValue(inRecord.Word(kToneFineParameter))));
    ioBlock.SetSingle(inWords.mCoarse, CoarseTuneRatio(inRecord.Word(kToneCoarseParameter), inWords.mCoarseSteps));
    ioBlock.SetSingle(inWords.mFactor, ToneFrequencyFactor(ioBlock, inWords));
}

void ReportToneTuningWord(int32_t inWord, const ToneTuningWords& inWords, ParameterToDspResult& ioResult,
                          ModuleDspBlock ioBlock)
{
    ioBlock.SetSingle(inWords.mFactor, ToneFrequencyFactor(ioBlock, inWords));
    ioResult.ReportWord(ioBlock, inWord);
    ioResult.ReportWord(ioBlock, inWords.mFactor);
}

void ConvertToneFineTune(int16_t inValue, const ToneTuningWords& inWords, int32_t inUnit,
                         ParameterToDspResult& ioResult, ModuleDspBlock ioBlock)
{
    ioBlock.SetSingle(inWords.mFine, OscillatorFineTune(ScaleParameterValue(inValue)));
    ReportToneTuningWord(inWords.mFine, inWords, ioResult, ioBlock);
    ioResult.SetDisplay(ioBlock.Single(inWords.mFine), inUnit);
}

void ConvertToneCoarseTune(int16_t inValue, const ToneTuningWords& inWords, ParameterToDspResult& ioResult,
                           ModuleDspBlock ioBlock)
{
    ioBlock.SetSingle(inWords.mCoarse, CoarseTuneRatio(inValue, inWords.mCoarseSteps));
    ReportToneTuningWord(inWords.mCoarse, inWords, ioResult, ioBlock);
    ioResult.SetDisplay(SoftSingle::FromInt(CoarseTuneSemitones(inValue, inWords.mCoarseSteps)), kUnitCoarseTune);
}

}  // namespace ParametersHelpers
}  // namespace UC
