// The program inputs' block: the ribbon settings packed into one word.
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ControllerConversions.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParameterFields.h"

namespace UC {
namespace ParametersHelpers {
namespace {

using namespace ParameterFields;

constexpr int32_t kRibbonWord = 2;

constexpr ParameterRow kRibbonFields[] = {
    BitField(5, kRibbonWord, 0, 3, &StoredValueDisplay, 8),    // ribbon mode
    BitField(6, kRibbonWord, 3, 8, &StoredValueDisplay, 9),    // ribbon velocity
    BitField(7, kRibbonWord, 11, 8, &StoredValueDisplay, 9),   // ribbon basenote
    BitField(8, kRibbonWord, 25, 7, &StoredValueDisplay, 6),   // ribbon range
    BitField(9, kRibbonWord, 23, 2, &StoredValueDisplay, 9),   // ribbon quantized
    BitField(10, kRibbonWord, 19, 2, &StoredValueDisplay, 8),  // ribbon zero position
    BitField(11, kRibbonWord, 21, 2, &StoredValueDisplay, 8),  // ribbon return to zero
};

}  // namespace

void ProgInputsModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock, const ModuleToDspConversionTable&)
{
    WriteParameterRows(kRibbonFields, inRecord, ioBlock);
}

void ProgInputsParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                              ModuleDspBlock ioBlock)
{
    ConvertParameterRow(kRibbonFields, inValue, inParameterIndex, ioResult, ioBlock);
}

}  // namespace ParametersHelpers
}  // namespace UC
