// The connection lists of the module kinds: which ports may be connected, by kind, level and synth type.
#pragma once

#include <cstdint>

#include "Generated/KALVEX/ModuleKind.h"

namespace UC {

// One entry of a connection list, 4 bytes as generated.
struct ModulePortEntry
{
    int8_t mPort;
    uint8_t mFlag;        // 1 on stereo ports and the sequencer's trigger input: never offered
    uint8_t mModulation;  // modulation kind of a modulation input: 1 AM, 2 FM, 3 PWM, 4 RM, 5 pan, 7 env time
    uint8_t mReserved;
};
static_assert(sizeof(ModulePortEntry) == 4, "a connection list entry is 4 bytes");

// A count and that many entries; a list with no entries stands for no list.
struct ModulePortList
{
    uint8_t mCount;
    const ModulePortEntry* mEntries;
};

// The output list (0..5) or input list (0..6) of a kind at a level under a synth type; empty when none.
ModulePortList GetModuleOutputList(ModuleKind inKind, int32_t inLevel, int32_t inSynthType, int32_t inList);
ModulePortList GetModuleInputList(ModuleKind inKind, int32_t inLevel, int32_t inSynthType, int32_t inList);

// The input list an input port of a kind belongs to in any of its lists (its input signal type); -1 when none.
int32_t GetModuleInputType(ModuleKind inKind, int32_t inPort);

}  // namespace UC
