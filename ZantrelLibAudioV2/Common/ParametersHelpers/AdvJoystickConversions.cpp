// The advanced joystick's block: the active output set and three points centred on zero.
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ControllerConversions.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ConversionCurves.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParameterFields.h"

namespace UC {
namespace ParametersHelpers {
namespace {

using namespace ParameterFields;

constexpr int32_t kUnitJoystick = 14;

// u - 0.5, the subtraction to nearest.
uint32_t CentredWord(int16_t inValue)
{
    return SoftSingle::Float32SubNearest(ScaleParameterValue(inValue), kHalf).Bits();
}

constexpr ParameterRow kJoystickWords[] = {
    {7, 2, &IntegerWord, nullptr, kUnitJoystick},   // active output set
    {8, 3, &CentredWord, nullptr, kUnitJoystick},   // coord X1
    {9, 4, &CentredWord, nullptr, kUnitJoystick},   // coord Y1
    {10, 5, &CentredWord, nullptr, kUnitJoystick},  // coord X2
    {11, 6, &CentredWord, nullptr, kUnitJoystick},  // coord Y2
    {12, 7, &CentredWord, nullptr, kUnitJoystick},  // coord X3
    {13, 8, &CentredWord, nullptr, kUnitJoystick},  // coord Y3
};

}  // namespace

void AdvJoystickModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock,
                            const ModuleToDspConversionTable&)
{
    WriteParameterRows(kJoystickWords, inRecord, ioBlock);
}

void AdvJoystickParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                               ModuleDspBlock ioBlock)
{
    ConvertParameterRow(kJoystickWords, inValue, inParameterIndex, ioResult, ioBlock);
}

}  // namespace ParametersHelpers
}  // namespace UC
