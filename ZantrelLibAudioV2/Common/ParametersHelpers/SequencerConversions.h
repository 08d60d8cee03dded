// Conversions of the sequencer: 41 Sequencer, 68 Sequence.
#pragma once

#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParametersHelpers.h"

namespace UC {
namespace ParametersHelpers {

// The step sequencer's settings; the program reader also calls the whole-module conversion directly.
void SequencerModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock,
                          const ModuleToDspConversionTable& inTable = ModuleToDspTable);
void SequencerParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                             ModuleDspBlock ioBlock);
// A pattern's three slices; the step sequencer calls the whole-module conversion when it applies a pattern.
void SqceModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock,
                     const ModuleToDspConversionTable& inTable = ModuleToDspTable);
void SqceParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                        ModuleDspBlock ioBlock);

// This family's rows of the conversion tables.
inline constexpr ConversionRow kSequencerConversions[] = {
    {KIND_SEQUENCER, &SequencerModuleToDsp, &SequencerParameterToDsp},
    {KIND_SEQUENCE, &SqceModuleToDsp, &SqceParameterToDsp},
};

}  // namespace ParametersHelpers
}  // namespace UC
