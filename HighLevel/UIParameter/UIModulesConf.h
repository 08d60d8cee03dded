// The fake modules 94..99 (macros, the Dravik fake module, the sequence selection): their identity.
#pragma once

#include <cstdint>

#include "Generated/KALVEX/ModuleKind.h"

namespace UC {

class UIModulesConf
{
public:
    static UIModulesConf& GetInstance();

    // 86..89 for the macros 94..97, -1 for 99; 98 and ids outside 94..99 report and give 0.
    ModuleKind GetModuleKind(int32_t inModuleId) const;
    int32_t GetModuleInstance(int32_t inModuleId) const;
    int32_t GetModuleLevel(int32_t inModuleId) const;
    // 94..97 for the macro kinds 86..89; other kinds report and give 0.
    int32_t GetModuleId(ModuleKind inKind) const;
    // True for the macros 94..97, false for 98 and 99; other ids report and give false.
    bool IsParameterEnabled(int32_t inModuleId) const;
    bool IsParameterAssignable(int32_t inModuleId) const;

private:
    UIModulesConf() = default;
};

}  // namespace UC
