// The two-dimensional envelope's block, alone (kind 66) and inside the joystick mixer (kind 16).
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ConversionCurves.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/EnvelopeConversions.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParameterFields.h"

namespace UC {
namespace ParametersHelpers {
namespace {

constexpr int32_t kControlWord = 2;
constexpr int32_t kTimeScaleWord = 3;
constexpr int32_t kLoopModeParameter = 7;
constexpr int32_t kTimeScaleParameter = 9;
constexpr int32_t kUnitEnv2D = 14;

// Curve(0.5), the eighth point of the time curve: the time scale is 1 there.
constexpr SoftSingle kMiddleTimeCurve = SoftSingle::FromBits(0x3D6FBAB3);
constexpr SoftSingle kLeastTimeScale = SoftSingle::FromBits(0x3A83126F);  // 0.001
constexpr SoftSingle kMostTimeScale = SoftSingle::FromBits(0x41A00000);   // 20.0

// A field of the control word set from a parameter's value (AND the field's mask).
struct ControlBitsRow
{
    int32_t mParameter;
    int32_t mFirstBit;
    int32_t mBitCount;
};

constexpr ControlBitsRow kRepeatBits[] = {
    {8, 20, 8},  // repeat
};
constexpr ControlBitsRow kJoystickBits[] = {
    {25, 13, 2},  // stick on
    {26, 15, 1},  // env2d on
};
constexpr ControlBitsRow kStandaloneBits = {0, 13, 3};  // Env2D: stick off, envelope on
constexpr uint32_t kStandaloneValue = 0x4;

// The loop fields A (bits 0..5), B (6..7), C (8..12) and D (16..19) by loop mode.
struct LoopFields
{
    int32_t mMode;
    uint32_t mA;
    uint32_t mB;
    uint32_t mC;
    uint32_t mD;
};

constexpr LoopFields kLoopReset = {0, 0, 3, 0, 0};
constexpr LoopFields kLoopFields[] = {
    {1, 0, 3, 0, 1},
    {2, 1, 3, 0, 1},
    {3, 2, 3, 0, 1},
    {4, 0, 3, 0, 2},
    {5, 1, 3, 0, 2},
    {6, 2, 3, 0, 2},
    {7, 0, 0, 1, 3},
    {8, 0, 0, 1, 4},
};

void SetLoopFields(ModuleDspBlock ioBlock, const LoopFields& inFields)
{
    ioBlock.SetBits(kControlWord, 0, 6, inFields.mA);
    ioBlock.SetBits(kControlWord, 6, 2, inFields.mB);
    ioBlock.SetBits(kControlWord, 8, 5, inFields.mC);
    ioBlock.SetBits(kControlWord, 16, 4, inFields.mD);
}

void SetControlBits(const ControlBitsRow& inRow, int32_t inValue, ModuleDspBlock ioBlock)
{
    ioBlock.SetBits(kControlWord, inRow.mFirstBit, inRow.mBitCount, static_cast<uint32_t>(inValue));
}

template <size_t N>
void WriteControlBits(const ControlBitsRow (&inRows)[N], const ConversionRecord& inRecord, ModuleDspBlock ioBlock)
{
    for (const ControlBitsRow& row : inRows)
        SetControlBits(row, inRecord.Word(row.mParameter), ioBlock);
}

template <size_t N>
bool ConvertControlBits(const ControlBitsRow (&inRows)[N], int16_t inValue, int32_t inParameterIndex,
                        ParameterToDspResult& ioResult, ModuleDspBlock ioBlock)
{
    for (const ControlBitsRow& row : inRows) {
        if (row.mParameter != inParameterIndex)
            continue;
        SetControlBits(row, inValue, ioBlock);
        ioResult.ReportWord(ioBlock, kControlWord);
        ioResult.mUnit = kUnitEnv2D;
        return true;
    }
    return false;
}

SoftSingle TimeScale(int16_t inValue)
{
    return InterpolateCurveTime(ScaleParameterValue(inValue)) / kMiddleTimeCurve;
}

uint32_t LimitedTimeScaleWord(int16_t inValue)
{
    const SoftSingle scale = TimeScale(inValue);
    if (scale.SignedBits() < kLeastTimeScale.SignedBits())
        return kLeastTimeScale.Bits();
    if (scale.SignedBits() > kMostTimeScale.SignedBits())
        return kMostTimeScale.Bits();
    return scale.Bits();
}

uint32_t PointWord(int16_t inValue)
{
    return CentredUnit(inValue).Bits();
}

uint32_t TimeWord(int16_t inValue)
{
    return TimeCurve(ScaleParameterValue(inValue)).Bits();
}

// The five points (X then Y) and the five times, in both conversions.
constexpr ParameterRow kEnv2DWords[] = {
    WordRun(10, 10, 4, &PointWord, &WordDisplay, kUnitEnv2D),  // point1 X .. point5 Y
    WordRun(20, 5, 14, &TimeWord, &WordDisplay, 5),            // time 1 .. time 5
};
// Only a one-parameter change limits the time scale.
constexpr ParameterRow kEnv2DChangeWords[] = {
    {kTimeScaleParameter, kTimeScaleWord, &LimitedTimeScaleWord, &WordDisplay, kUnitEnv2D},
};

}  // namespace

void Env2DLoopBits(ModuleDspBlock ioBlock, int32_t inLoopMode)
{
    SetLoopFields(ioBlock, kLoopReset);
    for (const LoopFields& fields : kLoopFields) {
        if (fields.mMode == inLoopMode) {
            SetLoopFields(ioBlock, fields);
            return;
        }
    }
}

void Env2DCoreModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock)
{
    Env2DLoopBits(ioBlock, inRecord.Word(kLoopModeParameter));
    WriteControlBits(kRepeatBits, inRecord, ioBlock);
    ioBlock.SetSingle(kTimeScaleWord, TimeScale(inRecord.Word(kTimeScaleParameter)));
    WriteParameterRows(kEnv2DWords, inRecord, ioBlock);
}

bool Env2DCoreParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                             ModuleDspBlock ioBlock)
{
    if (inParameterIndex == kLoopModeParameter) {
        Env2DLoopBits(ioBlock, inValue);
        ioResult.ReportWord(ioBlock, kControlWord);
        ioResult.mUnit = kUnitEnv2D;
        return true;
    }
    return ConvertParameterRow(kEnv2DWords, inValue, inParameterIndex, ioResult, ioBlock) ||
           ConvertParameterRow(kEnv2DChangeWords, inValue, inParameterIndex, ioResult, ioBlock) ||
           ConvertControlBits(kRepeatBits, inValue, inParameterIndex, ioResult, ioBlock);
}

void Env2DModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock, const ModuleToDspConversionTable&)
{
    SetControlBits(kStandaloneBits, kStandaloneValue, ioBlock);
    Env2DCoreModuleToDsp(inRecord, ioBlock);
}

void Env2DParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                         ModuleDspBlock ioBlock)
{
    Env2DCoreParameterToDsp(inValue, inParameterIndex, ioResult, ioBlock);
}

void JoyMixerModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock, const ModuleToDspConversionTable&)
{
    Env2DCoreModuleToDsp(inRecord, ioBlock);
    WriteControlBits(kJoystickBits, inRecord, ioBlock);
}

void JoyMixerParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                            ModuleDspBlock ioBlock)
{
    if (!Env2DCoreParameterToDsp(inValue, inParameterIndex, ioResult, ioBlock))
        ConvertControlBits(kJoystickBits, inValue, inParameterIndex, ioResult, ioBlock);
}

}  // namespace ParametersHelpers
}  // namespace UC
