// Identity of the fake modules.
#include "HighLevel/UIParameter/UIModulesConf.h"

#include "LowLevel/ReportAssert.h"
#include "HighLevel/UIParameter/UIParameterAddress.h"

namespace UC {
namespace {

constexpr ModuleKind kFirstMacroKind = 86;
constexpr ModuleKind kLastMacroKind = 89;

bool IsMacro(int32_t inModuleId)
{
    return inModuleId >= MODULE_ID_OSC_MACRO && inModuleId <= MODULE_ID_ENV_MACRO;
}

}  // namespace

UIModulesConf& UIModulesConf::GetInstance()
{
    static UIModulesConf sInstance;
    return sInstance;
}

ModuleKind UIModulesConf::GetModuleKind(int32_t inModuleId) const
{
    if (IsMacro(inModuleId)) {
        return kFirstMacroKind + (inModuleId - MODULE_ID_OSC_MACRO);
    }
    if (inModuleId == MODULE_ID_SEQUENCE_SELECTION) {
        return -1;
    }
    UC_ASSERT(0);
    return 0;
}

int32_t UIModulesConf::GetModuleInstance(int32_t) const
{
    return 0;
}

int32_t UIModulesConf::GetModuleLevel(int32_t) const
{
    return LEVEL_PROGRAM;
}

int32_t UIModulesConf::GetModuleId(ModuleKind inKind) const
{
    if (inKind >= kFirstMacroKind && inKind <= kLastMacroKind) {
        return MODULE_ID_OSC_MACRO + (inKind - kFirstMacroKind);
    }
    UC_ASSERT(0);
    return 0;
}

bool UIModulesConf::IsParameterEnabled(int32_t inModuleId) const
{
    if (IsMacro(inModuleId)) {
        return true;
    }
    UC_ASSERT_TEXT(inModuleId == MODULE_ID_DRAVIK_FAKE || inModuleId == MODULE_ID_SEQUENCE_SELECTION, "0");
    return false;
}

bool UIModulesConf::IsParameterAssignable(int32_t inModuleId) const
{
    return IsParameterEnabled(inModuleId);
}

}  // namespace UC
