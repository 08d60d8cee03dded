// Row types of the generated module tables and the tables behind ModulesConf.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Generated/KALVEX/ModuleKind.h"

namespace UC {

struct ModuleKindRow
{
    const char* mLongName;
    const char* mShortName;
    const char* mTraceTag;  // null where the kind has none
    int32_t mBlockBytes;    // 0 where the kind has no DSP block of its own
};

struct ModuleIdRow
{
    ModuleKind mKind;
    int32_t mLevel;
    int32_t mInstance;
    const char* mLongName;
    const char* mShortName;
};

// Port names of a kind, numbered from 0 in this order.
struct ModulePortNames
{
    const char* const* mInputs;
    int32_t mInputCount;
    const char* const* mOutputs;
    int32_t mOutputCount;
};

extern const ModulePortNames kModulePortNames[MAX_MODULE_KIND];

// The generated name of word inWord (3 and up) of a kind's record; null when none is known.
const char* FindModuleParameterName(ModuleKind inKind, int32_t inWord);

}  // namespace UC
