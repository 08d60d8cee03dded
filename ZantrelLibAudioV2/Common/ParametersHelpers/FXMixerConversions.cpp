// The program's effect mixer: four output slices with their sends to the three effects, the modes, the dry/wet
// mixes and the output level.
#include "ZantrelLibAudioV2/Common/ParametersHelpers/AmplifierMixerConversions.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParameterFields.h"

namespace UC {
namespace ParametersHelpers {
namespace {

using namespace ParameterFields;

constexpr int32_t kProcessOrderParameter = 4;
constexpr int32_t kProcessOrderByte = 4;  // descriptor byte 4, bits 1..7
constexpr int32_t kUnitDb = 0;
constexpr int32_t kUnitMode = 8;
constexpr int32_t kUnitPercent = 11;

constexpr ParameterRow kMixerWords[] = {
    {7, 2, &UnitWord, &LevelDbDisplay, kUnitDb},             // SLICE1 LEVEL
    {8, 3, &UnitWord, &WordDisplay, kUnitPercent},           // SLICE1 FX1
    {9, 4, &UnitWord, &WordDisplay, kUnitPercent},           // SLICE1 FX2
    {10, 5, &UnitWord, &WordDisplay, kUnitPercent},          // SLICE1 FX3
    {11, 6, &UnitWord, &LevelDbDisplay, kUnitDb},            // SLICE2 LEVEL
    {12, 7, &UnitWord, &WordDisplay, kUnitPercent},          // SLICE2 FX1
    {13, 8, &UnitWord, &WordDisplay, kUnitPercent},          // SLICE2 FX2
    {14, 9, &UnitWord, &WordDisplay, kUnitPercent},          // SLICE2 FX3
    {15, 10, &UnitWord, &LevelDbDisplay, kUnitDb},           // SLICE3 LEVEL
    {16, 11, &UnitWord, &WordDisplay, kUnitPercent},         // SLICE3 FX1
    {17, 12, &UnitWord, &WordDisplay, kUnitPercent},         // SLICE3 FX2
    {18, 13, &UnitWord, &WordDisplay, kUnitPercent},         // SLICE3 FX3
    {19, 14, &UnitWord, &LevelDbDisplay, kUnitDb},           // SLICE4 LEVEL
    {20, 15, &UnitWord, &WordDisplay, kUnitPercent},         // SLICE4 FX1
    {21, 16, &UnitWord, &WordDisplay, kUnitPercent},         // SLICE4 FX2
    {22, 17, &UnitWord, &WordDisplay, kUnitPercent},         // SLICE4 FX3
    {23, 18, &IntegerWord, &StoredValueDisplay, kUnitMode},  // fx mode
    {24, 19, &IntegerWord, &StoredValueDisplay, kUnitMode},  // send mode
    {25, 20, &UnitWord, &WordDisplay, kUnitPercent},         // FX1 DRY WET
    {26, 21, &UnitWord, &WordDisplay, kUnitPercent},         // FX2 DRY WET
    {27, 22, &UnitWord, &WordDisplay, kUnitPercent},         // FX3 DRY WET
    {28, 23, &UnitWord, &LevelDbDisplay, kUnitDb},           // OUTPUT LEVEL
};

}  // namespace

void FXMixerModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock, const ModuleToDspConversionTable&)
{
    // The process order reaches the DSP only with the whole block.
    const uint8_t order = static_cast<uint8_t>(inRecord.Word(kProcessOrderParameter) & 0x7F);
    ioBlock.SetByte(kProcessOrderByte, static_cast<uint8_t>((ioBlock.Byte(kProcessOrderByte) & 1) | order << 1));
    WriteParameterRows(kMixerWords, inRecord, ioBlock);
}

void FXMixerParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                           ModuleDspBlock ioBlock)
{
    ConvertParameterRow(kMixerWords, inValue, inParameterIndex, ioResult, ioBlock);
}

}  // namespace ParametersHelpers
}  // namespace UC
