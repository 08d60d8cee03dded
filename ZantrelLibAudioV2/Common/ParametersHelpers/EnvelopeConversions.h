// Conversions of the envelopes: 6 Envelope, 66 Env2D, 16 JoyMixer.
#pragma once

#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParametersHelpers.h"

namespace UC {
namespace ParametersHelpers {

// 10 x u limited to 1.0 .. 10.0 by pattern compares.
SoftSingle EnvelopeSlope(SoftSingle inUnit);

void EnvelopeModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock,
                         const ModuleToDspConversionTable& inTable);
void EnvelopeParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                            ModuleDspBlock ioBlock);

// The loop fields of the 2-D control word (word 2) for a loop mode, from their reset values.
void Env2DLoopBits(ModuleDspBlock ioBlock, int32_t inLoopMode);
// What the two 2-D kinds share: loop, repeat, time scale, the five points and times.
void Env2DCoreModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock);
// False when the parameter is none of the shared ones.
bool Env2DCoreParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                             ModuleDspBlock ioBlock);

void Env2DModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock,
                      const ModuleToDspConversionTable& inTable);
void Env2DParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                         ModuleDspBlock ioBlock);
void JoyMixerModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock,
                         const ModuleToDspConversionTable& inTable);
void JoyMixerParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                            ModuleDspBlock ioBlock);

inline constexpr ConversionRow kEnvelopeConversions[] = {
    {KIND_ENVELOPE, &EnvelopeModuleToDsp, &EnvelopeParameterToDsp},
    {KIND_ENV2D, &Env2DModuleToDsp, &Env2DParameterToDsp},
    {KIND_JOYMIXER, &JoyMixerModuleToDsp, &JoyMixerParameterToDsp},
};

}  // namespace ParametersHelpers
}  // namespace UC
