// Conversions of the time-based effects: 24 Chorus, 28 Delay, 29 Reverb, 40 AnalogDualPhaser, 76 Wurvel.
#pragma once

#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParametersHelpers.h"

namespace UC {
namespace ParametersHelpers {

void ChorusModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock,
                       const ModuleToDspConversionTable& inTable);
void ChorusParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                          ModuleDspBlock ioBlock);
void DelayModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock,
                      const ModuleToDspConversionTable& inTable);
void DelayParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                         ModuleDspBlock ioBlock);
void ReverbModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock,
                       const ModuleToDspConversionTable& inTable);
void ReverbParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                          ModuleDspBlock ioBlock);
void AnalogDualPhaserModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock,
                                 const ModuleToDspConversionTable& inTable);
void AnalogDualPhaserParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                                    ModuleDspBlock ioBlock);
void WurvelModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock,
                       const ModuleToDspConversionTable& inTable);
void WurvelParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                          ModuleDspBlock ioBlock);

// Delay: a channel's time in samples (word 2 or 3) and tempo division (word 4 or 5), converted in place
// from the unit values they hold.
void DelayTimesChannel1(ModuleDspBlock ioBlock);
void DelayTimesChannel2(ModuleDspBlock ioBlock);
SoftSingle DelayFilterResonance(SoftSingle inUnit);
// Channel 1's time in samples, feedback and cross feedback into channel 2's words.
void DelayLockCopy(ModuleDspBlock ioBlock);

// Reverb curves of a unit value: damping and damping low in Hz, predelay in ms.
SoftSingle ReverbDamping(SoftSingle inUnit);
SoftSingle ReverbDampingLow(SoftSingle inUnit);
SoftSingle ReverbPredelay(SoftSingle inUnit);

// Rotary speaker: the mix word of a stored mix value, and the curves of unit values (Hz).
SoftSingle WurvelMix(int16_t inStored);
SoftSingle WurvelCrossover(SoftSingle inUnit);
SoftSingle WurvelDryWet(SoftSingle inUnit);
SoftSingle WurvelFastSpeed(SoftSingle inUnit);
SoftSingle WurvelSlowSpeed(SoftSingle inUnit);
SoftSingle WurvelAcceleration(SoftSingle inUnit);

inline constexpr ConversionRow kTimeEffectConversions[] = {
    {KIND_CHORUS, &ChorusModuleToDsp, &ChorusParameterToDsp},
    {KIND_DELAY, &DelayModuleToDsp, &DelayParameterToDsp},
    {KIND_REVERB, &ReverbModuleToDsp, &ReverbParameterToDsp},
    {KIND_ANALOGDUALPHASER, &AnalogDualPhaserModuleToDsp, &AnalogDualPhaserParameterToDsp},
    {KIND_WURVEL, &WurvelModuleToDsp, &WurvelParameterToDsp},
};

}  // namespace ParametersHelpers
}  // namespace UC
