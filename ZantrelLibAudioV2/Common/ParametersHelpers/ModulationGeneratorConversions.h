// Conversions of the modulation generators: 8 Lfo, 42 Vortan, 73 CVModulator.
#pragma once

#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParametersHelpers.h"

namespace UC {
namespace ParametersHelpers {

void LfoModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock,
                    const ModuleToDspConversionTable& inTable);
void LfoParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                       ModuleDspBlock ioBlock);
void VortanModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock,
                       const ModuleToDspConversionTable& inTable);
void VortanParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                          ModuleDspBlock ioBlock);
void CVModulatorModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock,
                            const ModuleToDspConversionTable& inTable);
void CVModulatorParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                               ModuleDspBlock ioBlock);

// LFO: words 3 (Hz, with the factor of type 2) and 4 (tempo division) from the unit values they hold.
void LfoRate(ModuleDspBlock ioBlock);
// LFO curves of a unit value.
SoftSingle LfoWidth(SoftSingle inUnit);
SoftSingle LfoDelay(SoftSingle inUnit);   // ms
SoftSingle LfoFadeIn(SoftSingle inUnit);  // ms
// LFO word 12: the period in samples of the rate in word 3.
void LfoPeriod(ModuleDspBlock ioBlock);

// Vortan: the phase in radians of a unit value, and the delay word of the whole-module conversion.
SoftSingle VortanPhase(SoftSingle inUnit);
SoftSingle VortanDelay(int16_t inStored);

inline constexpr ConversionRow kModulationGeneratorConversions[] = {
    {KIND_LFO, &LfoModuleToDsp, &LfoParameterToDsp},
    {KIND_VORTAN, &VortanModuleToDsp, &VortanParameterToDsp},
    {KIND_CVMODULATOR, &CVModulatorModuleToDsp, &CVModulatorParameterToDsp},
};

}  // namespace ParametersHelpers
}  // namespace UC
