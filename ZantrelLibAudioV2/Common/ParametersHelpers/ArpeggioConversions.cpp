// The arpeggiator's block: run, mode, octave and the tempo division.
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ControllerConversions.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ConversionCurves.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParameterFields.h"

namespace UC {
namespace ParametersHelpers {
namespace {

using namespace ParameterFields;

uint32_t TempoDivWord(int16_t inValue)
{
    return ClampedEntry(TempoDivTable, inValue).Bits();
}

// Hold (8) and repeat (11) reach no word.
constexpr ParameterRow kArpeggioWords[] = {
    {7, 3, &IntegerWord, &StoredValueDisplay, 9},    // run 1
    {9, 5, &IntegerWord, &StoredValueDisplay, 8},    // mode
    {10, 6, &IntegerWord, &StoredValueDisplay, 7},   // octave
    {12, 8, &TempoDivWord, &StoredValueDisplay, 3},  // tempo div
};

}  // namespace

void ArpeggioModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock, const ModuleToDspConversionTable&)
{
    WriteParameterRows(kArpeggioWords, inRecord, ioBlock);
}

void ArpeggioParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                            ModuleDspBlock ioBlock)
{
    ConvertParameterRow(kArpeggioWords, inValue, inParameterIndex, ioResult, ioBlock);
}

}  // namespace ParametersHelpers
}  // namespace UC
