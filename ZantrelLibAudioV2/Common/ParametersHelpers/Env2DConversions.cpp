// The two-dimensional envelope's block, alone (kind 66) and inside the joystick mixer (kind 16).
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ConversionCurves.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/EnvelopeConversions.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParameterFields.h"

namespace UC {
namespace ParametersHelpers {
namespace {

// Converts the two-dimensional envelope, with one core shared by two module kinds. The core writes
// the loop fields, the time scale, and the repeat, point and time rows. The standalone envelope
// adds fixed stick and envelope bits, whereas the joystick mixer takes those bits from its own
// parameters. All the bit fields share control word 2, so each step has to write its own bits and
// leave the others alone.
constexpr int32_t kControlWord = 2;
constexpr int32_t kTimeScaleWord = 3;
constexpr int32_t kLoopModeParameter = 7;
constexpr int32_t kTimeScaleParameter = 9;
constexpr int32_t kUnitEnv2D = 14;

// Curve(0.5), the eighth point of the time curve: the time scale is 1 there.
constexpr SoftSingle kMiddleTimeCurve = SoftSingle::FromBits(0x3D6FBAB3);
constexpr SoftSingle kLeastTimeScale = SoftSingle::FromBits(0x3A83126F);  // 0.001
constexpr SoftSingle kMostTimeScale = SoftSingle::FromBits(0x41A00000);   // 20.0

// These two fields cover bits 13..15, the same three that the standalone envelope sets to a
// constant.
constexpr ParameterRow kJoystickBits[] = {
    BitField(25, kControlWord, 13, 2, nullptr, kUnitEnv2D),  // stick on
    BitField(26, kControlWord, 15, 1, nullptr, kUnitEnv2D),  // env2d on
};
// Env2D alone: stick off, envelope on.
constexpr int32_t kStandaloneFirstBit = 13;
constexpr int32_t kStandaloneBitCount = 3;
// Binary 100 placed at bit 13 clears bits 13 and 14 and sets bit 15.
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

// Also the final state for mode 0 and for a mode that kLoopFields does not list.
constexpr LoopFields kLoopReset = {0, 0, 3, 0, 0};
// Mode 5, for example, puts 1 in A, 3 in B, 0 in C and 2 in D, which makes 0x200C1 in the control
// word's loop bits.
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

// Writes bits 0..12 and 16..19, leaving the stick and envelope bits (13..15) and the repeat bits
// (20..27) untouched.
void SetLoopFields(ModuleDspBlock ioBlock, const LoopFields& inFields)
{
    ioBlock.SetBits(kControlWord, 0, 6, inFields.mA);
    ioBlock.SetBits(kControlWord, 6, 2, inFields.mB);
    ioBlock.SetBits(kControlWord, 8, 5, inFields.mC);
    ioBlock.SetBits(kControlWord, 16, 4, inFields.mD);
}

SoftSingle TimeScale(int16_t inValue)
{
    // Dividing by the curve's middle value makes a unit value of 0.5 give a scale of 1.
    return InterpolateCurveTime(ScaleParameterValue(inValue)) / kMiddleTimeCurve;
}

uint32_t LimitedTimeScaleWord(int16_t inValue)
{
    const SoftSingle scale = TimeScale(inValue);
    // Comparing the bit patterns as signed integers orders floats correctly against a positive
    // limit, and a negative scale, having its sign bit set, falls below the least one.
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

// The repeat bits, the five points (X then Y) and the five times, in both conversions; only a one-parameter
// change limits the time scale.
constexpr ParameterRow kEnv2DRows[] = {
    BitField(8, kControlWord, 20, 8, nullptr, kUnitEnv2D),     // repeat
    WordRun(10, 10, 4, &PointWord, &WordDisplay, kUnitEnv2D),  // point1 X .. point5 Y
    WordRun(20, 5, 14, &TimeWord, &WordDisplay, 5),            // time 1 .. time 5
    {kTimeScaleParameter, kTimeScaleWord, &LimitedTimeScaleWord, &WordDisplay, kUnitEnv2D, RulePath::kOneParameter},
};

}  // namespace

void Env2DLoopBits(ModuleDspBlock ioBlock, int32_t inLoopMode)
{
    // The reset clears what an earlier mode left behind, so an unlisted mode does not keep the old
    // loop.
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
    // The scale is written without limits here; the limiting row in kEnv2DRows is for
    // one-parameter changes and does not replace it.
    ioBlock.SetSingle(kTimeScaleWord, TimeScale(inRecord.Word(kTimeScaleParameter)));
    WriteParameterRows(kEnv2DRows, inRecord, ioBlock);
}

// Returns whether the parameter belonged to the core, so that the joystick mixer knows when to try
// its own rows.
bool Env2DCoreParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                             ModuleDspBlock ioBlock)
{
    if (inParameterIndex == kLoopModeParameter) {
        Env2DLoopBits(ioBlock, inValue);
        ioResult.ReportWord(ioBlock, kControlWord);
        // The loop mode sets the unit but no display value, since its result is spread over
        // several bit fields.
        ioResult.mUnit = kUnitEnv2D;
        return true;
    }
    return ConvertParameterRow(kEnv2DRows, inValue, inParameterIndex, ioResult, ioBlock) != nullptr;
}

void Env2DModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock, const ModuleToDspConversionTable&)
{
    // The core does not write bits 13..15, so this setting survives the call below.
    ioBlock.SetBits(kControlWord, kStandaloneFirstBit, kStandaloneBitCount, kStandaloneValue);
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
    WriteParameterRows(kJoystickBits, inRecord, ioBlock);
}

void JoyMixerParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                            ModuleDspBlock ioBlock)
{
    // The joystick rows are tried when the core did not recognise the parameter, which here means
    // 25 or 26.
    if (!Env2DCoreParameterToDsp(inValue, inParameterIndex, ioResult, ioBlock))
        ConvertParameterRow(kJoystickBits, inValue, inParameterIndex, ioResult, ioBlock);
}

}  // namespace ParametersHelpers
}  // namespace UC
