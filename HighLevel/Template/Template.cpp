// Template interface: the defaults of every operation and the default group tables.
#include "HighLevel/Template/Template.h"

#include <cstdio>
#include <cstring>

#include "Generated/KALVEX/ModulesConf.h"
#include "HighLevel/Action/ActionSetConnectionAmount.h"
#include "HighLevel/Action/ActionSetParameter.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/UIParameter/UIParameterAddress.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "LowLevel/CDialog.h"
#include "LowLevel/ReportAssert.h"
#include "LowLevel/WidgetImages.h"

namespace UC {
namespace {

// Supplies the behaviour a program slot gets where its template overrides nothing, together with
// the tables of modules and macro parameters behind the four surface groups. Group queries index
// kGroups by group and module position, and the walks to the next or previous module also ask the
// slot's program which modules are present. Configuration and release bracket the life of a slot's
// parameters: ReleaseUIParameters marks the slot unconfigured and lets the template undo its work,
// then ConfigureUIParameters hangs it on again and marks the slot complete. That state is static,
// so all templates share it.
constexpr int32_t kNone = -1;
constexpr int32_t kEnvelopeKind = 6;
constexpr int16_t kZR46Type = 2;
constexpr Point kRackDialogPosition{0, 18};
constexpr int32_t kSlotCount = 4;

// Per slot 1..4: configured since its last release. A slot never released counts as configured.
bool sSlotConfigured[kSlotCount] = {true, true, true, true};
// Unsigned and wrapping, so a reader should compare it for inequality with a remembered count, not
// for order.
uint32_t sSlotConfigurations[kSlotCount] = {};

bool IsSlotTarget(int32_t inTarget)
{
    return inTarget >= 1 && inTarget <= kSlotCount;
}

// One row per group: its modules, count, the macro parameters of each index, the main parameter of
// each index, and the macro parameter count. Entries at or beyond the count hold -1.
struct GroupRow
{
    // Signed bytes, because -1 marks an unused entry; module ids and parameter numbers must stay
    // at or below 127.
    int8_t mModules[MAX_MODULES_FOR_GROUP];
    int32_t mCount;
    int8_t mMacroParams[MAX_MODULES_FOR_GROUP][MACRO_ENV_NB_PARAMS];
    int8_t mMainParam[MAX_MODULES_FOR_GROUP];
    int32_t mMacroParamCount;
};

// Each macro list is padded to six entries, the width of the largest group (envelopes), so that
// all rows share one array shape.
#define OSC_MACRO {10, 9, -1, -1, -1, -1}
#define FILTER_MACRO {7, 8, -1, -1, -1, -1}
#define ENV_MACRO {8, 9, 11, 10, 14, 13}
#define NO_MACRO {-1, -1, -1, -1, -1, -1}
#define ONE_MACRO(p) {p, -1, -1, -1, -1, -1}

// Rows follow the numbering of TemplateGroup, which indexes them directly. Module 56 stands twice
// in the LFO row: index 2 gives macro parameter 10 and main parameter 7, index 3 gives 11 and 8. A
// module id alone therefore doesn't identify an entry, and callers have to keep the index.
constexpr GroupRow kGroups[kTemplateGroupCount] = {
    {{1, 2, 3, 4, 5, 6, 7, 8, 9, 38, 39, 40, 41, 42, 43},
     15,
     {OSC_MACRO, OSC_MACRO, OSC_MACRO, OSC_MACRO, OSC_MACRO, OSC_MACRO, OSC_MACRO, OSC_MACRO, OSC_MACRO, OSC_MACRO,
      OSC_MACRO, OSC_MACRO, OSC_MACRO, OSC_MACRO, OSC_MACRO},
     {12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12},
     MACRO_OSC_NB_PARAMS},
    {{10, 11, 12, 13, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
     4,
     {FILTER_MACRO, FILTER_MACRO, FILTER_MACRO, FILTER_MACRO, NO_MACRO, NO_MACRO, NO_MACRO, NO_MACRO, NO_MACRO,
      NO_MACRO, NO_MACRO, NO_MACRO, NO_MACRO, NO_MACRO, NO_MACRO},
     {11, 11, 11, 11, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
     MACRO_FILTER_NB_PARAMS},
    {{53, 54, 56, 56, 26, 27, 28, 29, -1, -1, -1, -1, -1, -1, -1},
     8,
     {ONE_MACRO(8), ONE_MACRO(8), ONE_MACRO(10), ONE_MACRO(11), ONE_MACRO(8), ONE_MACRO(8), ONE_MACRO(8),
      ONE_MACRO(8), NO_MACRO, NO_MACRO, NO_MACRO, NO_MACRO, NO_MACRO, NO_MACRO, NO_MACRO},
     {9, 9, 7, 8, 9, 9, 9, 9, -1, -1, -1, -1, -1, -1, -1},
     MACRO_LFO_NB_PARAMS},
    {{14, 15, 16, 17, 18, 19, 20, 21, -1, -1, -1, -1, -1, -1, -1},
     8,
     {ENV_MACRO, ENV_MACRO, ENV_MACRO, ENV_MACRO, ENV_MACRO, ENV_MACRO, ENV_MACRO, ENV_MACRO, NO_MACRO, NO_MACRO,
      NO_MACRO, NO_MACRO, NO_MACRO, NO_MACRO, NO_MACRO},
     {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
     MACRO_ENV_NB_PARAMS},
};

#undef OSC_MACRO
#undef FILTER_MACRO
#undef ENV_MACRO
#undef NO_MACRO
#undef ONE_MACRO

// Indexed by group like kGroups, so both arrays must keep the same order.
constexpr const char* kMacroParamAssertions[kTemplateGroupCount] = {
    "inParamNmr < MACRO_OSC_NB_PARAMS",
    "inParamNmr < MACRO_FILTER_NB_PARAMS",
    "inParamNmr < MACRO_LFO_NB_PARAMS",
    "inParamNmr < MACRO_ENV_NB_PARAMS",
};

// TemplateGroup is a plain int32_t, so the type itself keeps no value out and the range has to be
// tested.
bool IsGroup(TemplateGroup inGroup)
{
    return inGroup >= 0 && inGroup < kTemplateGroupCount;
}

// A group outside 0..3 reports "0".
bool CheckGroup(TemplateGroup inGroup)
{
    return UC_ASSERT_TEXT(IsGroup(inGroup), "0");
}

bool CheckModuleIndex(int32_t inModuleIndex)
{
    // Only an index that is too high is reported; a negative one fails silently.
    return UC_ASSERT_TEXT(inModuleIndex < MAX_MODULES_FOR_GROUP, "inModuleNumber < MAX_MODULES_FOR_GROUP") &&
           inModuleIndex >= 0;
}

// The flat macro table of a group as the name operations read it (module index * count + parameter).
int32_t FlatMacroParam(TemplateGroup inGroup, int32_t inModuleIndex, int32_t inParamIndex)
{
    const int32_t count = kGroups[inGroup].mMacroParamCount;
    const int32_t flat = inModuleIndex * count + inParamIndex;
    // Only the flat position is bounded, not the parameter against the group's count, so a
    // parameter that is too high runs on into the next module. For oscillators (count 2), module 0
    // and parameter 2 give flat 2, which is module 1, parameter 0, value 10. GetMacroParamId
    // refuses the same pair.
    if (inModuleIndex < 0 || inParamIndex < 0 || flat >= MAX_MODULES_FOR_GROUP * count) {
        return kNone;
    }
    return kGroups[inGroup].mMacroParams[flat / count][flat % count];
}

const char* OscGroupName(ModuleKind inKind)
{
    switch (inKind) {
    case 67:
        return "WT Osc";
    case 72:
        return "ToneWheel";
    default:
        return "Oscillator";
    }
}

const char* LfoGroupName(int32_t inModuleId)
{
    // The kind is tested before the level, so a module of kind 42 keeps its own name whatever its
    // level.
    if (ModulesConf::GetModuleKind(inModuleId) == 42) {
        return "Vortan";
    }
    return ModulesConf::GetModuleLevel(inModuleId) == 1 ? "Mono Lfo" : "Poly Lfo";
}

// A macro name depends on the group alone; the module id is looked up only for the other names.
// The default branch also takes group numbers outside 0..3.
const char* GroupName(TemplateGroup inGroup, bool inIsMacro, int32_t inModuleId)
{
    switch (inGroup) {
    case kTemplateGroupOsc:
        return inIsMacro ? "Oscillator" : OscGroupName(ModulesConf::GetModuleKind(inModuleId));
    case kTemplateGroupFilter:
        return "Filter";
    case kTemplateGroupLfo:
        return inIsMacro ? "Lfo" : LfoGroupName(inModuleId);
    default:
        return "Envelope";
    }
}

}  // namespace

bool IsZR46EnvelopeInputRefused(int32_t inTarget, int32_t inModuleId, int32_t inParameterIndex, int16_t inModuleType)
{
    // The kind comes from the slot's program, while the type is the caller's value; both must
    // match before an index is refused. Index 12, for example, always passes.
    return CPresetManager::GetModuleKind(inTarget, inModuleId, true) == kEnvelopeKind && inModuleType == kZR46Type &&
           (inParameterIndex == 11 || inParameterIndex == 13 || inParameterIndex == 14);
}

Template::Template() : mName{}, mRackDialogPlaced(false) {}

void Template::SetName(const char* inName, CDialog* inRackDialog)
{
    // A null name becomes an empty one, since strlen and the %s below need a real string.
    const char* name = inName != nullptr ? inName : "";
    UC_ASSERT_TEXT(std::strlen(name) < MAX_NAME_LENGTH, "strlen(inName) < MAX_NAME_LENGTH");
    std::snprintf(mName, sizeof mName, "%s", name);
    // The flag is set only once a dialog was really there, so a call with null leaves the placing
    // to a later call.
    if (!mRackDialogPlaced && inRackDialog != nullptr) {
        inRackDialog->SetPosition(kRackDialogPosition);
        inRackDialog->Initialize();
        mRackDialogPlaced = true;
    }
}

UIParameter* Template::SetConnectionAmountRange(int32_t inTarget, int32_t inSrcModule, int32_t inSrcOutput,
                                                int32_t inDstModule, int32_t inDstInput, int16_t inMin, int16_t inMax)
{
    UIParameter* parameter = UIParameterManager::GetInstance()->GetConnectionUIParameter(
        inTarget, inSrcModule, inSrcOutput, 0, inDstModule, inDstInput, CONNECTION_KEY_AMOUNT);
    if (parameter == nullptr) {
        return nullptr;
    }
    // Another kind of main action keeps its range, yet the parameter is still returned; a non-null
    // result doesn't prove that the range was set.
    if (auto* action = dynamic_cast<ActionSetConnectionAmount*>(parameter->GetMainKernelAction())) {
        action->SetAmountRange(inMin, inMax);
    }
    return parameter;
}

CDialog* Template::GetRackDialog()
{
    return nullptr;
}

void Template::ConfigureUIParameters(int32_t inTarget)
{
    // The hook runs before the flag is set, so after a release IsSlotConfigured still answers
    // false while the template is adding its parameters.
    OnConfigureUIParameters(inTarget);
    if (IsSlotTarget(inTarget)) {
        sSlotConfigured[inTarget - 1] = true;
        ++sSlotConfigurations[inTarget - 1];
    }
}

void Template::ReleaseUIParameters(CProgramPreset& ioProgram)
{
    const int32_t target = ioProgram.GetSlot();
    // Cleared before the hook, so that the slot already counts as unconfigured while its
    // parameters are being taken apart.
    if (IsSlotTarget(target))
        sSlotConfigured[target - 1] = false;
    OnProgramLoaded(ioProgram);
}

bool Template::IsSlotConfigured(int32_t inTarget)
{
    // Targets outside 1..4 have no release state and count as configured.
    return !IsSlotTarget(inTarget) || sSlotConfigured[inTarget - 1];
}

uint32_t Template::GetSlotConfigurationCount(int32_t inTarget)
{
    return IsSlotTarget(inTarget) ? sSlotConfigurations[inTarget - 1] : 0;
}

void Template::OnConfigureUIParameters(int32_t) {}

void Template::OnProgramLoaded(CProgramPreset&) {}

bool Template::HasPatchPage()
{
    return false;
}

bool Template::IsModuleAllowed(int32_t)
{
    return true;
}

bool Template::IsModuleSelectable(int32_t inModuleId)
{
    // Goes through the virtual call, so a template that overrides only IsModuleAllowed restricts
    // selection as well.
    return IsModuleAllowed(inModuleId);
}

bool Template::IsInputAllowed(int32_t, int32_t, int32_t, int16_t)
{
    return true;
}

bool Template::IsConnectionAllowed(int32_t, int32_t, int32_t, int32_t)
{
    return true;
}

bool Template::IsConnectionListed(int32_t, int32_t, int32_t, int32_t)
{
    return true;
}

bool Template::IsFxAllowed(int32_t)
{
    return true;
}

bool Template::IsFxRoutingEditable()
{
    return true;
}

const char* Template::GetModuleName(int32_t)
{
    return nullptr;
}

const char* Template::GetModuleShortName(int32_t)
{
    return nullptr;
}

const char* Template::GetParameterName(int32_t, int32_t)
{
    return nullptr;
}

void Template::StampSynthType(CProgramPreset& ioProgram, SynthType inType)
{
    ioProgram.GetProgramInfo().SetSynthType(inType);
}

void Template::WriteModuleWords(CProgramPreset& ioProgram, int32_t inModuleId, const int16_t* inWords,
                                int32_t inCount)
{
    for (int32_t word = 0; word < inCount; ++word) {
        ioProgram.SetModuleWord(inModuleId, word, inWords[word]);
    }
}

UIParameter* Template::Parameter(int32_t inTarget, int32_t inModuleId, int32_t inParameterIndex)
{
    return UIParameterManager::GetInstance()->GetUIParameter(inTarget, inModuleId, inParameterIndex);
}

void Template::LinkMainAction(UIParameter* inLender, UIParameter* inHolder)
{
    if (inLender != nullptr && inHolder != nullptr) {
        // The true marks the action as borrowed: the holder triggers it, but it still belongs to
        // the lender.
        inHolder->AddKernelAction(inLender->GetMainKernelAction(), true);
    }
}

void Template::RestoreCatalogueAction(int32_t inTarget, int32_t inModuleId, int32_t inParameterIndex)
{
    UIParameter* parameter = Parameter(inTarget, inModuleId, inParameterIndex);
    if (parameter == nullptr) {
        return;
    }
    // The old actions go first, so the new one starts alone and no link a template added survives.
    parameter->DeleteKernelActions();
    auto* action = new ActionSetParameter();
    action->Init(inTarget, inModuleId, inParameterIndex);
    parameter->SetMainKernelAction(action);
}

bool Template::IsUsableGroupModule(int32_t inModuleId, int32_t inSlot)
{
    const CProgramPreset* program = CPresetManager::GetProgram(inSlot);
    // The null test must come first, because the last condition reads the program.
    return program != nullptr && IsModuleAllowed(inModuleId) && program->GetModuleType(inModuleId) != -1;
}

int32_t Template::GetNextGroupModule(TemplateGroup inGroup, int32_t inIndex, int32_t inSlot)
{
    if (!IsGroup(inGroup)) {
        return kNone;
    }
    const int32_t count = kGroups[inGroup].mCount;
    // The search starts after inIndex, so -1 begins at the first module, and it doesn't wrap: from
    // oscillator index 14 the answer is -1. Ids come from the virtual GetGroupModuleId, but the
    // bound is the default table's count, which also limits a template with its own list.
    for (int32_t index = inIndex + 1; index < count; ++index) {
        const int32_t id = GetGroupModuleId(inGroup, index);
        // An id of -1 ends the search instead of being skipped, so a template's own list must have
        // no gaps.
        if (id == kNone) {
            return kNone;
        }
        if (IsUsableGroupModule(id, inSlot)) {
            return index;
        }
    }
    return kNone;
}

int32_t Template::GetPreviousGroupModule(TemplateGroup inGroup, int32_t inIndex, int32_t inSlot)
{
    if (!IsGroup(inGroup) || inIndex < 0) {
        return kNone;
    }
    // Index 0 tests itself again, so the first module stays selected if it is usable; from index 3
    // the order is 2, 1, 0.
    for (int32_t index = inIndex == 0 ? 0 : inIndex - 1; index >= 0; --index) {
        const int32_t id = GetGroupModuleId(inGroup, index);
        if (id == kNone) {
            return kNone;
        }
        if (IsUsableGroupModule(id, inSlot)) {
            return index;
        }
    }
    return kNone;
}

int32_t Template::GetGroupModuleId(TemplateGroup inGroup, int32_t inIndex)
{
    // Tested against the group's own count, not the array size, so the padding is never handed out
    // as a module.
    if (!IsGroup(inGroup) || inIndex < 0 || inIndex >= kGroups[inGroup].mCount) {
        return kNone;
    }
    return kGroups[inGroup].mModules[inIndex];
}

int32_t Template::GetGroupModuleCount(TemplateGroup inGroup)
{
    return IsGroup(inGroup) ? kGroups[inGroup].mCount : 0;
}

MacroModuleId Template::GetMacroModuleId(TemplateGroup inGroup)
{
    // The LFO group gives 94 + 2 = 96. An invalid group gives 0 here, not -1.
    return CheckGroup(inGroup) ? MODULE_ID_OSC_MACRO + inGroup : 0;
}

int32_t Template::GetMacroTargetModuleId(TemplateGroup inGroup, int32_t inIndex)
{
    // The qualified name bypasses any override, so the target comes from the default table even in
    // a template that lists other modules.
    return Template::GetGroupModuleId(inGroup, inIndex);
}

int32_t Template::GetMacroParamCount(TemplateGroup inGroup)
{
    return CheckGroup(inGroup) ? kGroups[inGroup].mMacroParamCount : 0;
}

int32_t Template::GetMacroParamId(TemplateGroup inGroup, int32_t inModuleIndex, int32_t inParamIndex)
{
    if (!CheckGroup(inGroup)) {
        return 0;
    }
    // Both checks run before the return, so two bad indexes produce two reports. An invalid group
    // has already returned 0, while a bad index returns -1.
    const bool moduleOk = CheckModuleIndex(inModuleIndex);
    const bool paramOk = UC_ASSERT_TEXT(inParamIndex < kGroups[inGroup].mMacroParamCount,
                                        kMacroParamAssertions[inGroup]) &&
                         inParamIndex >= 0;
    if (!moduleOk || !paramOk) {
        return kNone;
    }
    return kGroups[inGroup].mMacroParams[inModuleIndex][inParamIndex];
}

int32_t Template::GetGroupMainParam(TemplateGroup inGroup, int32_t inModuleIndex)
{
    if (!CheckGroup(inGroup)) {
        return 0;
    }
    // The index is checked against 15, not the group's count; positions past the count read the -1
    // padding. Envelopes have no main parameter, so each of their entries is -1.
    return CheckModuleIndex(inModuleIndex) ? kGroups[inGroup].mMainParam[inModuleIndex] : kNone;
}

int32_t Template::GetOscMacroParamId(int32_t inModuleIndex, int32_t inParamIndex)
{
    return FlatMacroParam(kTemplateGroupOsc, inModuleIndex, inParamIndex);
}

int32_t Template::GetFilterMacroParamId(int32_t inModuleIndex, int32_t inParamIndex)
{
    return FlatMacroParam(kTemplateGroupFilter, inModuleIndex, inParamIndex);
}

int32_t Template::GetLfoMacroParamId(int32_t inModuleIndex, int32_t inParamIndex)
{
    return FlatMacroParam(kTemplateGroupLfo, inModuleIndex, inParamIndex);
}

int32_t Template::GetEnvMacroParamId(int32_t inModuleIndex, int32_t inParamIndex)
{
    return FlatMacroParam(kTemplateGroupEnv, inModuleIndex, inParamIndex);
}

bool Template::IsMacroModuleSelectable(TemplateGroup)
{
    return true;
}

void Template::GetMacroTargetName(TemplateGroup inGroup, bool inIsMacro, int32_t inModuleIndex, char* outText,
                                  int32_t inMaxTextSize)
{
    // A buffer of 1 to 63 characters is reported but still filled, with the text cut to fit. Only
    // a size of zero or less stops here, which also keeps a negative value out of the cast to
    // size_t below.
    if (!UC_ASSERT_TEXT(inMaxTextSize >= kMacroTargetNameSize, "inMaxTextSize >= 64") && inMaxTextSize <= 0) {
        return;
    }
    if (outText == nullptr) {
        return;
    }
    const size_t size = static_cast<size_t>(inMaxTextSize);
    const int32_t moduleId = GetGroupModuleId(inGroup, inModuleIndex);
    const char* name = GroupName(inGroup, inIsMacro, moduleId);
    const int slot = CPresetManager::GetCurrentSlot();
    if (inIsMacro) {
        std::snprintf(outText, size, "MACRO %s", name);
    } else if (inGroup == kTemplateGroupLfo && ModulesConf::GetModuleKind(moduleId) == 42) {
        // Kind 42 gets a letter instead of an instance number: X at index 2, Y at any other index.
        std::snprintf(outText, size, inModuleIndex == 2 ? "Prog %i - %s X" : "Prog %i - %s Y", slot, name);
    } else {
        // Instances count from 0 but are shown from 1, so instance 0 in slot 2 reads "Prog 2 -
        // Filter 1" for a filter.
        std::snprintf(outText, size, "Prog %i - %s %i", slot, name,
                      static_cast<int>(ModulesConf::GetModuleInstance(moduleId) + 1));
    }
}

const WidgetImage* Template::GetPicture()
{
    return &GetWidgetImage(kImageTemplateKalvex);
}

bool Template::GetParameterValueNames(int32_t, int32_t, uint16_t&, uint16_t&, const int16_t*&, int16_t&)
{
    // The output arguments stay untouched, so the caller may read them only after true.
    return false;
}

void Template::OnConnectionParametersRebuilt(int32_t) {}

}  // namespace UC
