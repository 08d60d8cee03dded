// Conversions of the amplifier, mixers and global settings: 7 Vca, 9 MiniMixer, 48 FXMixer, 55 GlobalKernelLevels, 64
// GlobalKernelSettings.
#pragma once

#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParametersHelpers.h"

namespace UC {
namespace ParametersHelpers {

// The amplifier's parameter without a name: its value goes to word 7 and is reported under this index.
constexpr int32_t kVcaUnnamedParameter = 224;

// The whole-record half of a pair. It returns nothing and takes ioBlock by value, so the converted
// words reach the caller through the block acting as a view of storage held elsewhere; a block
// type that owned its words would lose them on return.
void VcaModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock, const ModuleToDspConversionTable& inTable);
// The one-parameter half: inParameterIndex says which parameter the stored 16-bit inValue belongs
// to, and ioResult carries the report back to the caller beside the words put in the block.
void VcaParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                       ModuleDspBlock ioBlock);
// The parameter list has to match VcaModuleToDsp exactly, because both addresses are stored in the
// same member of ConversionRow.
void MiniMixerModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock,
                          const ModuleToDspConversionTable& inTable);
void MiniMixerParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                             ModuleDspBlock ioBlock);
void FXMixerModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock,
                        const ModuleToDspConversionTable& inTable);
void FXMixerParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                           ModuleDspBlock ioBlock);
void GlobalKernelLevelsModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock,
                                   const ModuleToDspConversionTable& inTable);
void GlobalKernelLevelsParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                                      ModuleDspBlock ioBlock);
void GlobalKernelSettingsModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock,
                                     const ModuleToDspConversionTable& inTable);
// Every one-parameter converter here has the same type, so the compiler can't notice an address
// placed in another kind's row of kAmplifierMixerConversions; a row's kind and its two functions
// have to be matched by hand.
void GlobalKernelSettingsParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                                        ModuleDspBlock ioBlock);

// This family's rows of the conversion tables.
inline constexpr ConversionRow kAmplifierMixerConversions[] = {
    {KIND_VCA, &VcaModuleToDsp, &VcaParameterToDsp},
    {KIND_MINIMIXER, &MiniMixerModuleToDsp, &MiniMixerParameterToDsp},
    {KIND_FXMIXER, &FXMixerModuleToDsp, &FXMixerParameterToDsp},
    {KIND_GLOBALKERNELLEVELS, &GlobalKernelLevelsModuleToDsp, &GlobalKernelLevelsParameterToDsp},
    {KIND_GLOBALKERNELSETTINGS, &GlobalKernelSettingsModuleToDsp, &GlobalKernelSettingsParameterToDsp},
};

}  // namespace ParametersHelpers
}  // namespace UC
