// The CV modulator's block (kind 73): gain, dc offset and am offset as unit values.
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ModulationGeneratorConversions.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParameterFields.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParameterWordRules.h"

namespace UC {
namespace ParametersHelpers {
namespace {

constexpr SoftSingle kHalf = SingleOf(0.5f);
constexpr SoftSingle kTwo = SingleOf(2.0f);

// The offsets are shown from -1 to just below 1.
SoftSingle OffsetDisplay(int16_t, uint32_t inWord)
{
    return kTwo * (SoftSingle::FromBits(inWord) - kHalf);
}

constexpr ParameterRow kRules[] = {
    {7, 2, &UnitWord, &WordDisplay, 4, RulePath::kBoth},
    {8, 3, &UnitWord, &OffsetDisplay, 13, RulePath::kBoth},
    {9, 4, &UnitWord, &OffsetDisplay, 13, RulePath::kBoth},
};

}  // namespace

void CVModulatorModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock, const ModuleToDspConversionTable&)
{
    WriteParameterRows(kRules, inRecord, ioBlock);
}

void CVModulatorParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                               ModuleDspBlock ioBlock)
{
    ConvertParameterRow(kRules, inValue, inParameterIndex, ioResult, ioBlock);
}

}  // namespace ParametersHelpers
}  // namespace UC
