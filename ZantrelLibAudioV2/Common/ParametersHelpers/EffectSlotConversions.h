// Conversions of the effect slot (kind 49): the slot's own words and the effect placed in it.
#pragma once

#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParametersHelpers.h"

namespace UC {
namespace ParametersHelpers {

// The effect's chunk starts at record word 10; its block words 2 and up start at slot block word 7.
constexpr int32_t kEffectChunkWord = 10;
constexpr int32_t kEffectBlockWord = 5;
constexpr int32_t kEffectParameterShift = 10;

void EffectModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock,
                       const ModuleToDspConversionTable& inTable);
void EffectParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                          ModuleDspBlock ioBlock);

// The kind of an effect placed in a slot converts only when it has a table entry, is not the slot's own,
// and its block fits the slot's tail inTail (a kind without a block of its own lives in the tail).
bool ConvertsInEffectSlot(int32_t inKind, const ModuleDspBlock& inTail);

inline constexpr ConversionRow kEffectSlotConversions[] = {
    {KIND_EFFECT, &EffectModuleToDsp, &EffectParameterToDsp},
};

}  // namespace ParametersHelpers
}  // namespace UC
