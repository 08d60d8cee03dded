// The two global kernel modules: the output levels, and tempo, tuning, transpose, sample rate and the switches.
#include "ZantrelLibAudioV2/Common/ParametersHelpers/AmplifierMixerConversions.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ConversionCurves.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParameterFields.h"

namespace UC {
namespace ParametersHelpers {
namespace {

using namespace ParameterFields;

constexpr int32_t kUnitLevel = 4;
constexpr int32_t kUnitBpm = 2;
constexpr int32_t kUnitTranspose = 6;
constexpr int32_t kUnitTune = 1;
constexpr int32_t kUnitRate = 15;
constexpr int32_t kUnitMode = 8;
constexpr int32_t kUnitSwitch = 9;

constexpr SoftSingle kTuneSpan = SoftSingle::FromBits(0x42200000);    // 40 Hz
constexpr SoftSingle kTuneLowest = SoftSingle::FromBits(0x43D20000);  // 420 Hz
constexpr SoftSingle kSampleRates[] = {
    SoftSingle::FromBits(0x472C4400),  // 44100 Hz
    SoftSingle::FromBits(0x473B8000),  // 48000 Hz
    SoftSingle::FromBits(0x47BB8000),  // 96000 Hz, for every other value
};

uint32_t TempoNearestWord(int16_t inValue)
{
    return SoftSingle::FromIntNearest(inValue).Bits();
}

// 420 to 460 Hz, 440 at the centre: both steps round to nearest.
uint32_t TuneWord(int16_t inValue)
{
    return SoftSingle::Float32AddNearest(SoftSingle::Float32MulNearest(kTuneSpan, ScaleParameterValue(inValue)),
                                         kTuneLowest)
        .Bits();
}

uint32_t SampleRateWord(int16_t inValue)
{
    return kSampleRates[(inValue == 0 || inValue == 1) ? inValue : 2].Bits();
}

// The time curve serves as the level curve of the outputs.
constexpr ParameterRow kLevelWords[] = {
    {4, 2, &UnitCurveWord<InterpolateCurveTime>, &WordDisplay, kUnitLevel},  // audio in
    {5, 3, &UnitCurveWord<InterpolateCurveTime>, &WordDisplay, kUnitLevel},  // master
    {6, 4, &UnitCurveWord<InterpolateCurveTime>, &WordDisplay, kUnitLevel},  // headphone
};

// The tempo is converted toward zero with the whole block and to nearest alone (the same for stored values).
constexpr ParameterRow kSettingsWords[] = {
    {4, 2, &StoredFloatWord, &WordDisplay, kUnitBpm, RulePath::kWholeModule},    // tempo
    {4, 2, &TempoNearestWord, &WordDisplay, kUnitBpm, RulePath::kOneParameter},  // tempo
    {6, 3, &TuneWord, &WordDisplay, kUnitTune},                 // tune
    {7, 4, &SampleRateWord, &WordDisplay, kUnitRate},           // rate
    {5, 5, &IntegerWord, &StoredValueDisplay, kUnitTranspose},  // transpose
    {8, 6, &IntegerWord, &StoredValueDisplay, kUnitMode},       // sync
    {9, 7, &IntegerWord, &StoredValueDisplay, kUnitMode},       // seq pattern change mode
    {11, 8, &IntegerWord, &StoredValueDisplay, kUnitSwitch},    // local_on
    {10, 9, &IntegerWord, &StoredValueDisplay, kUnitSwitch},    // duophonic
};

}  // namespace

void GlobalKernelLevelsModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock,
                                   const ModuleToDspConversionTable&)
{
    WriteParameterRows(kLevelWords, inRecord, ioBlock);
}

void GlobalKernelLevelsParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                                      ModuleDspBlock ioBlock)
{
    ConvertParameterRow(kLevelWords, inValue, inParameterIndex, ioResult, ioBlock);
}

void GlobalKernelSettingsModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock,
                                     const ModuleToDspConversionTable&)
{
    WriteParameterRows(kSettingsWords, inRecord, ioBlock);
}

void GlobalKernelSettingsParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                                        ModuleDspBlock ioBlock)
{
    ConvertParameterRow(kSettingsWords, inValue, inParameterIndex, ioResult, ioBlock);
}

}  // namespace ParametersHelpers
}  // namespace UC
