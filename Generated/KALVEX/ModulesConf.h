// Accessors of the generated module tables: kinds, module ids, ports, connection lists, parameter names.
#pragma once

#include <cstdint>

#include "Generated/KALVEX/ModuleKind.h"

namespace UC {

class ModulesConf
{
public:
    // Names of a kind; null outside 0..85. The trace tag is null where the kind has none.
    static const char* GetModuleKindName(ModuleKind inKind);
    static const char* GetModuleKindShortName(ModuleKind inKind);
    static const char* GetModuleKindTraceTag(ModuleKind inKind);

    // The module-id table (ids 0..93); names null and kind, level, instance -1 outside it.
    static const char* GetModuleName(int32_t inModuleId);
    static const char* GetModuleShortName(int32_t inModuleId);
    static ModuleKind GetModuleKind(int32_t inModuleId);
    static int32_t GetModuleLevel(int32_t inModuleId);
    static int32_t GetModuleInstance(int32_t inModuleId);

    // Port names; null for kinds without such ports and for ports beyond the kind's.
    static const char* GetInputName(ModuleKind inKind, int32_t inPort);
    static const char* GetOutputName(ModuleKind inKind, int32_t inPort);

    // Name of record word inWord (3 and up) of the kind; null where no name is recorded.
    static const char* GetParameterName(ModuleKind inKind, int32_t inWord);

    // The parameter flag of record word inWord (3..202) of the kind: non-zero when it is offered for assignment.
    static uint8_t GetParameterFlag(ModuleKind inKind, int32_t inWord);
    // The input signal type (0..6) of an input port of the kind; -1 where the port is in no list.
    static int32_t GetInputType(ModuleKind inKind, int32_t inPort);

    // Bytes of the kind's DSP parameter block; 0 where the kind has none.
    static int32_t GetModuleBlockSize(ModuleKind inKind);

    // The id of instance inInstance of a kind at a level, or -1.
    static int32_t GetModuleId(int32_t inLevel, ModuleKind inKind, int32_t inInstance);

    // Reports each of kind, level and synth type out of range; true when all are in range.
    static bool CheckConnectionArguments(ModuleKind inModuleKind, int32_t inModuleLevel, int32_t inSynthType);

    // 1 when one of the output (input) lists of the kind, level and synth type holds the port, else 0.
    static int32_t CanConnectOutput(ModuleKind inModuleKind, int32_t inModuleLevel, int32_t inSynthType,
                                    int32_t inPort);
    static int32_t CanConnectInput(ModuleKind inModuleKind, int32_t inModuleLevel, int32_t inSynthType, int32_t inPort);
};

}  // namespace UC
