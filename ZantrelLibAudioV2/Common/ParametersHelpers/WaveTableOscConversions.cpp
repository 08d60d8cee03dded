// The wavetable oscillator's block (kind 67): tuning, quality and table number.
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ConversionCurves.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/OscillatorConversions.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParameterWords.h"

namespace UC {
namespace ParametersHelpers {
namespace {

constexpr ToneTuningWords kTuning = {3, 4, 5, 6, 24};

constexpr int32_t kModuleTypeParameter = 3;
constexpr int32_t kModuleTypeWord = 2;
constexpr int32_t kUnitRange = 14;
constexpr int32_t kUnitFineTune = 4;

constexpr ParameterWordRow kWaveTableWords[] = {
    {11, 2, 7, &IntWord, DisplayOf::kUnsignedValueNearest, 8},  // quality, table num
};

}  // namespace

void WaveTableOscModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock,
                             const ModuleToDspConversionTable&)
{
    ioBlock.SetWord(kModuleTypeWord, IntWord(inRecord.Word(kModuleTypeParameter)));
    ioBlock.SetSingle(kTuning.mRange, ToneRangeSemitones(inRecord.Word(kToneRangeParameter)));
    WriteToneTuning(inRecord, kTuning, ioBlock);
    WriteParameterWords(kWaveTableWords, inRecord, ioBlock);
}

void WaveTableOscParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                                ModuleDspBlock ioBlock)
{
    if (ConvertParameterWord(kWaveTableWords, inValue, inParameterIndex, ioResult, ioBlock))
        return;
    switch (inParameterIndex) {
    case kToneRangeParameter:
        ioBlock.SetSingle(kTuning.mRange, ToneRangeSemitones(inValue));
        ReportToneTuningWord(kTuning.mRange, kTuning, ioResult, ioBlock);
        ioResult.SetDisplay(ioBlock.Single(kTuning.mRange), kUnitRange);
        break;
    case kToneFineParameter:
        ConvertToneFineTune(inValue, kTuning, kUnitFineTune, ioResult, ioBlock);
        break;
    case kToneCoarseParameter:
        ConvertToneCoarseTune(inValue, kTuning, ioResult, ioBlock);
        break;
    default:
        break;
    }
}

}  // namespace ParametersHelpers
}  // namespace UC
