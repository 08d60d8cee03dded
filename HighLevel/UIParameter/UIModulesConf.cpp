// Identity of the fake modules.
#include "HighLevel/UIParameter/UIModulesConf.h"

#include <iterator>

#include "Generated/KALVEX/ModulesConf.h"
#include "HighLevel/MacroManager.h"
#include "HighLevel/Template/Template.h"
#include "HighLevel/Template/TemplateManager.h"
#include "HighLevel/UIParameter/UIParameterAddress.h"
#include "LowLevel/ReportAssert.h"

namespace UC {
namespace {

// Answers questions about kind, name, level and value storage for modules that exist just for the
// user interface: the four macros, the Dravik module and the sequence selection. Nearly every
// method first sorts the module id with IsMacro, sends macros to the macro manager's functions or
// the slot's template, and handles the other two ids from small tables. Kinds and ids are
// converted by offset, so the macro ids, the kinds 86..89 and the tables must keep the same order.
// Unknown ids reach an assert and then a neutral result such as 0, false or null.
constexpr ModuleKind kFirstMacroKind = 86;
constexpr ModuleKind kLastMacroKind = 89;

bool IsMacro(int32_t inModuleId)
{
    return inModuleId >= MODULE_ID_OSC_MACRO && inModuleId <= MODULE_ID_ENV_MACRO;
}

struct FakeModuleNames
{
    const char* mLongName;
    const char* mShortName;
};
// The macros' names are the macro manager's.
constexpr FakeModuleNames kFakeModuleNames[] = {
    {"Dravik", "Dravik"},
    {"Sequence", "Sequence"},
};
// Indexed by kind - 86, so kind 88 reads "Macro Lfo".
constexpr const char* kMacroKindNames[] = {"Macro Osc", "Macro Filt", "Macro Lfo", "Macro Env"};
constexpr const char* kSequenceParameterNames[] = {"Pattern", "Bank"};

const FakeModuleNames* NamesOf(int32_t inModuleId)
{
    // Only the ids from the Dravik module to the sequence selection have a row, so callers deal
    // with macros first. The table needs one row per id in that span, in id order.
    if (inModuleId < MODULE_ID_DRAVIK_FAKE || inModuleId > MODULE_ID_SEQUENCE_SELECTION) {
        UC_ASSERT(0);
        return nullptr;
    }
    return &kFakeModuleNames[inModuleId - MODULE_ID_DRAVIK_FAKE];
}

// A macro's parameter is named after the parameter that the slot's template drives with it.
struct MacroNameRow
{
    // A pointer to the Template method that tells which parameter a macro parameter drives, so one
    // lookup serves the four macros.
    int32_t (Template::*mDrivenParameter)(int32_t inModuleIndex, int32_t inParamIndex);
    ModuleKind mKind;
};
// The row is picked by module id - MODULE_ID_OSC_MACRO. The assert below checks the number of rows
// but not their order.
constexpr MacroNameRow kMacroNameRows[] = {
    {&Template::GetOscMacroParamId, KIND_OSCILLATOR},
    {&Template::GetFilterMacroParamId, KIND_FILTER},
    {&Template::GetLfoMacroParamId, KIND_LFO},
    {&Template::GetEnvMacroParamId, KIND_ENVELOPE},
};
static_assert(std::size(kMacroNameRows) == MODULE_ID_ENV_MACRO - MODULE_ID_OSC_MACRO + 1, "one row a macro");

const char* MacroParameterName(int32_t inSlot, int32_t inModuleId, int32_t inParameter)
{
    // Slots count from 0 here, while the template manager is asked with 1 added.
    Template* slotTemplate = TemplateManager::GetInstance().GetSlotTemplate(inSlot + 1);
    if (slotTemplate == nullptr) {
        return nullptr;
    }
    const MacroNameRow& row = kMacroNameRows[inModuleId - MODULE_ID_OSC_MACRO];
    const int32_t driven = (slotTemplate->*row.mDrivenParameter)(0, inParameter);
    // A negative id means there is no driven parameter to take a name from, so callers must expect
    // null, as they must for a slot without a template.
    return driven >= 0 ? ModulesConf::GetParameterName(row.mKind, driven) : nullptr;
}

}  // namespace

UIModulesConf& UIModulesConf::GetInstance()
{
    // Built on the first call; C++ makes this initialisation happen once even when threads race
    // for it.
    static UIModulesConf sInstance;
    return sInstance;
}

ModuleKind UIModulesConf::GetModuleKind(int32_t inModuleId) const
{
    if (IsMacro(inModuleId)) {
        // The third macro id, for example, gives 86 + 2 = 88. GetModuleId does the reverse.
        return kFirstMacroKind + (inModuleId - MODULE_ID_OSC_MACRO);
    }
    if (inModuleId == MODULE_ID_SEQUENCE_SELECTION) {
        // The sequence selection has no kind and gets -1 without an assert. GetModuleId doesn't
        // turn -1 back into an id.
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
        return MacroParameterAttribute1(inModuleId);
    }
    // Both known non-macro modules answer false; another id asserts as well.
    UC_ASSERT_TEXT(inModuleId == MODULE_ID_DRAVIK_FAKE || inModuleId == MODULE_ID_SEQUENCE_SELECTION, "0");
    return false;
}

bool UIModulesConf::IsParameterAssignable(int32_t inModuleId) const
{
    if (IsMacro(inModuleId)) {
        return MacroParameterAttribute2(inModuleId);
    }
    // Only macros have a separate assignable attribute. For the other modules the two questions
    // share one answer.
    return IsParameterEnabled(inModuleId);
}

}  // namespace UC

namespace UC {

const char* UIModulesConf::GetModuleKindName(ModuleKind inKind) const
{
    if (inKind >= kFirstMacroKind && inKind <= kLastMacroKind) {
        return kMacroKindNames[inKind - kFirstMacroKind];
    }
    UC_ASSERT(0);
    return nullptr;
}

const char* UIModulesConf::GetModuleName(int32_t inModuleId) const
{
    if (IsMacro(inModuleId)) {
        return GetMacroName(inModuleId);
    }
    const FakeModuleNames* names = NamesOf(inModuleId);
    // NamesOf returns null for an unknown id, so the row is checked before it is read.
    return names != nullptr ? names->mLongName : nullptr;
}

const char* UIModulesConf::GetModuleShortName(int32_t inModuleId) const
{
    if (IsMacro(inModuleId)) {
        return GetMacroShortName(inModuleId);
    }
    const FakeModuleNames* names = NamesOf(inModuleId);
    return names != nullptr ? names->mShortName : nullptr;
}

const char* UIModulesConf::GetParameterName(int32_t inSlot, int32_t inModuleId, int32_t inParameter) const
{
    if (IsMacro(inModuleId)) {
        return MacroParameterName(inSlot, inModuleId, inParameter);
    }
    if (inModuleId == MODULE_ID_DRAVIK_FAKE) {
        UC_ASSERT_TEXT(inParameter >= 0 && inParameter < DRAVIK_FAKE_NB_PARAMETERS,
                       "inParameterId < DRAVIK_FAKE_NB_PARAMETERS");
        // The Dravik parameters share this one name, so it can't tell them apart.
        return "Mod. Amount";
    }
    if (inModuleId == MODULE_ID_SEQUENCE_SELECTION && inParameter >= 0 && inParameter < 2) {
        return kSequenceParameterNames[inParameter];
    }
    UC_ASSERT(0);
    return nullptr;
}

// The target is ignored, so a parameter has one value here for all targets. The pointer leads to
// the live storage, and writing through it changes the value.
int16_t* UIModulesConf::GetParameterPtr(int32_t inTarget, int32_t inModuleId, int32_t inParameter)
{
    (void)inTarget;
    if (IsMacro(inModuleId)) {
        return GetMacroParameterValue(inModuleId, inParameter);
    }
    if (inModuleId == MODULE_ID_DRAVIK_FAKE) {
        // The assert's result is used as the range check, so a bad index returns null instead of
        // reaching past mDravikValues.
        if (!UC_ASSERT_TEXT(inParameter >= 0 && inParameter < DRAVIK_FAKE_NB_PARAMETERS,
                            "inParameterId < DRAVIK_FAKE_NB_PARAMETERS")) {
            return nullptr;
        }
        return &mDravikValues[inParameter];
    }
    // The sequence selection ends up here too, since this class holds no value for it.
    UC_ASSERT(0);
    return nullptr;
}

}  // namespace UC
