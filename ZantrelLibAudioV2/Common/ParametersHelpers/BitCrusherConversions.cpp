// The bit crusher's words (kind 23), which live inside an effect slot's block: depth, downsampling, levels.
#include "ZantrelLibAudioV2/Common/ParametersHelpers/DistortionEqModConversions.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParameterFields.h"

namespace UC {
namespace ParametersHelpers {
namespace {

// A stored depth of 0 crushes to one bit.
uint32_t BitDepthWord(int16_t inStored)
{
    return static_cast<uint32_t>(static_cast<int32_t>(inStored) + 1);
}

constexpr ParameterRow kRules[] = {
    {9, 2, &BitDepthWord, &IntegerWordDisplay, 8, RulePath::kBoth},
    {10, 3, &IntegerWord, &StoredValueDisplay, 8, RulePath::kBoth},
    {7, 4, &UnitWord, &WordDisplay, 11, RulePath::kBoth},
    {11, 5, &IntegerWord, &StoredValueDisplay, 11, RulePath::kBoth},
    {8, 7, &UnitWord, &WordDisplay, 11, RulePath::kBoth},
};

}  // namespace

void BitCrusherModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock, const ModuleToDspConversionTable&)
{
    WriteParameterRows(kRules, inRecord, ioBlock);
}

void BitCrusherParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                              ModuleDspBlock ioBlock)
{
    ConvertParameterRow(kRules, inValue, inParameterIndex, ioResult, ioBlock);
}

}  // namespace ParametersHelpers
}  // namespace UC
