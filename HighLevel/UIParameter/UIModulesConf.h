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
    // "Macro Osc", "Macro Filt", "Macro Lfo", "Macro Env" for the kinds 86..89; others report and give null.
    const char* GetModuleKindName(ModuleKind inKind) const;
    // The long and short names of the fake modules; other ids report and give null.
    const char* GetModuleName(int32_t inModuleId) const;
    const char* GetModuleShortName(int32_t inModuleId) const;
    // The names of the Dravik fake module's and the sequence selection's parameters; the macros'
    // names follow the slot's template and give null until it names them.
    const char* GetParameterName(int32_t inSlot, int32_t inModuleId, int32_t inParameter) const;
    // The storage word of a fake parameter: the macro manager's shared word for the macros, the Dravik
    // fake module's six words; null (reported) for the sequence selection and other ids.
    int16_t* GetParameterPtr(int32_t inTarget, int32_t inModuleId, int32_t inParameter);

private:
    UIModulesConf() = default;

    int16_t mDravikValues[6] = {};
};

}  // namespace UC
