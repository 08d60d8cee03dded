// The display names of module kinds, modules, parameters and ports: fixed names over the generated
// ones, names built from formats, and the connection texts. The formatted names live in two static
// buffers (one for kind parameter names, one for parameter names), valid until the next call that
// formats into the same buffer. UI thread.
#pragma once

#include <cstdint>

#include "Generated/KALVEX/ModuleKind.h"

namespace UC {

class PresetDisplayNames
{
public:
    static const char* GetModuleKindName(ModuleKind inKind);
    static const char* GetModuleKindShortName(ModuleKind inKind);
    static const char* GetModuleName(int32_t inTarget, int32_t inModuleId);
    static const char* GetModuleShortName(int32_t inTarget, int32_t inModuleId);
    static const char* GetKindParameterName(ModuleKind inKind, int32_t inParameter);
    static const char* GetParameterName(int32_t inTarget, int32_t inModuleId, int32_t inParameter);
    static const char* GetInputName(ModuleKind inKind, int32_t inInput);
    static const char* GetOutputName(ModuleKind inKind, int32_t inOutput);
};

}  // namespace UC
