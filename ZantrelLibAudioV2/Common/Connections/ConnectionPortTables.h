// What the connection list needs of the generated port tables: the signal type of an output port,
// the numbers of ports of a kind, the first input counter of a module id and the pool of a kind.
#pragma once

#include <cstdint>

#include "Generated/KALVEX/ModuleKind.h"

namespace UC {

constexpr int32_t kTotalModuleInputs = 267;  // every input of module ids 0..93
constexpr int32_t kModulePoolCount = 5;

// The output list (signal type 0..5) that holds the port in any list of the kind; 0 when none does.
int32_t GetOutputSignalType(ModuleKind inKind, int32_t inPort);
// The ports a kind has; 0 outside 0..85.
int32_t GetModuleInputCount(ModuleKind inKind);
int32_t GetModuleOutputCount(ModuleKind inKind);
// The index of input 0 of a module id among all module inputs; -1 outside 0..93.
int32_t GetModuleInputBase(int32_t inModuleId);
// The DSP pool a kind's modules count in.
int32_t GetModulePool(ModuleKind inKind);

}  // namespace UC
