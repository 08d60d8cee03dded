// The five-input mixer's block: the gains as unit values, shown in dB, and the synth type.
#include "ZantrelLibAudioV2/Common/ParametersHelpers/AmplifierMixerConversions.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParameterFields.h"

namespace UC {
namespace ParametersHelpers {
namespace {

using namespace ParameterFields;

constexpr int32_t kUnitDb = 0;
constexpr int32_t kUnitSynthType = 8;

constexpr ParameterRow kGainWords[] = {
    {7, 3, &UnitWord, &LevelDbDisplay, kUnitDb},   // gain ch1
    {8, 4, &UnitWord, &LevelDbDisplay, kUnitDb},   // gain ch2
    {9, 5, &UnitWord, &LevelDbDisplay, kUnitDb},   // gain ch3
    {10, 6, &UnitWord, &LevelDbDisplay, kUnitDb},  // gain ch4
    {11, 7, &UnitWord, &LevelDbDisplay, kUnitDb},  // gain ch5
    // Written by the one-parameter conversion only.
    {3, 2, &IntegerWord, &StoredNearestDisplay, kUnitSynthType, RulePath::kOneParameter},  // synth type
};

}  // namespace

void MiniMixerModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock, const ModuleToDspConversionTable&)
{
    WriteParameterRows(kGainWords, inRecord, ioBlock);
}

void MiniMixerParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                             ModuleDspBlock ioBlock)
{
    ConvertParameterRow(kGainWords, inValue, inParameterIndex, ioResult, ioBlock);
}

}  // namespace ParametersHelpers
}  // namespace UC
