// Conversions of the distortion, equaliser and modulation effects: 23 BitCrusher, 32 Distortion, 34 ParamEQ, 11
// RingModFx, 13 RingMod, 14 VarShift.
#pragma once

#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParametersHelpers.h"

namespace UC {
namespace ParametersHelpers {

void BitCrusherModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock,
                           const ModuleToDspConversionTable& inTable);
void BitCrusherParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                              ModuleDspBlock ioBlock);
void DistortionModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock,
                           const ModuleToDspConversionTable& inTable);
void DistortionParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                              ModuleDspBlock ioBlock);
void ParamEQModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock,
                        const ModuleToDspConversionTable& inTable);
void ParamEQParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                           ModuleDspBlock ioBlock);
void RingModFxModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock,
                          const ModuleToDspConversionTable& inTable);
void RingModFxParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                             ModuleDspBlock ioBlock);
void RingModModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock,
                        const ModuleToDspConversionTable& inTable);
void RingModParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                           ModuleDspBlock ioBlock);
void VarShiftModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock,
                         const ModuleToDspConversionTable& inTable);
void VarShiftParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                            ModuleDspBlock ioBlock);

// Distortion curves of a unit value, and word 12 from the function in word 5.
SoftSingle DistortionFeedbackCurve(SoftSingle inUnit);
SoftSingle DistortionFeedbackFracCurve(SoftSingle inUnit);
SoftSingle DistortionDcOffsetCurve(SoftSingle inUnit);
void DistortionNormFactor(ModuleDspBlock ioBlock);

// Equaliser curves of a unit value: cutoffs in Hz, bandwidth, gain in dB (-20 to +10) and linear.
SoftSingle EqLowShelfCutoff(SoftSingle inUnit);
SoftSingle EqPeakCutoff(SoftSingle inUnit);
SoftSingle EqHighShelfCutoff(SoftSingle inUnit);
SoftSingle EqBandwidth(SoftSingle inUnit);
SoftSingle EqGainDb(SoftSingle inUnit);
SoftSingle EqGainLinear(SoftSingle inUnit);

// Ring modulator curves of a unit value: rates and amounts in Hz, attack and release in ms.
SoftSingle RingModRate(SoftSingle inUnit);
SoftSingle RingModFxRate(SoftSingle inUnit);
SoftSingle RingModFxAttack(SoftSingle inUnit);
SoftSingle RingModFxRelease(SoftSingle inUnit);
SoftSingle RingModFxAmount(SoftSingle inUnit);

// The frequency shifter's shift in Hz for the range word and the unit value of the frequency.
SoftSingle ShifterFrequency(int32_t inRange, SoftSingle inFrequency);

inline constexpr ConversionRow kDistortionEqModConversions[] = {
    {KIND_BITCRUSHER, &BitCrusherModuleToDsp, &BitCrusherParameterToDsp},
    {KIND_DISTORTION, &DistortionModuleToDsp, &DistortionParameterToDsp},
    {KIND_PARAMEQ, &ParamEQModuleToDsp, &ParamEQParameterToDsp},
    {KIND_RINGMODFX, &RingModFxModuleToDsp, &RingModFxParameterToDsp},
    {KIND_RINGMOD, &RingModModuleToDsp, &RingModParameterToDsp},
    {KIND_VARSHIFT, &VarShiftModuleToDsp, &VarShiftParameterToDsp},
};

}  // namespace ParametersHelpers
}  // namespace UC
