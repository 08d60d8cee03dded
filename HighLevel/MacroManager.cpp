// The macro manager: fake parameter store, macro names and the macro pages' edits of a program.
#include "HighLevel/MacroManager.h"

#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/Template/TemplateManager.h"
#include "HighLevel/UIParameter/GlobalUIParameterManager.h"
#include "HighLevel/UIParameter/MacroUIParameter.h"
#include "HighLevel/UIParameter/ParameterValue.h"
#include "HighLevel/UIParameter/UIParameterAddress.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "LowLevel/ReportAssert.h"
#include "SharedSources/MacroStructDefs.h"

namespace UC {
namespace {

// One row per macro module, 94 to 97: its names, its fake parameters and their place in the store.
struct MacroRow
{
    const char* mName;
    const char* mShortName;
    int32_t mCount;
    // Index of the macro's first word in the store. The store runs LFO, envelope, filter,
    // oscillator, which is not the order of the rows.
    int32_t mFirstValue;
    const char* mIndexAssertion;
};
// RowOf indexes this table by module id minus MODULE_ID_OSC_MACRO, so the rows must stay in id
// order.
constexpr MacroRow kMacros[kTemplateGroupCount] = {
    {"Osc Macro", "Osc Macro", MACRO_OSC_NB_PARAMS, 9, "inFakeParamId < MACRO_OSC_NB_PARAMS"},
    {"Filter Macro", "Flt Macro", MACRO_FILTER_NB_PARAMS, 7, "inFakeParamId < MACRO_FILTER_NB_PARAMS"},
    {"Lfo Macro", "Lfo Macro", MACRO_LFO_NB_PARAMS, 0, "inFakeParamId < MACRO_LFO_NB_PARAMS"},
    {"Env Macro", "Env Macro", MACRO_ENV_NB_PARAMS, 1, "inFakeParamId < MACRO_ENV_NB_PARAMS"},
};
// The two checks tie the offsets to the counts: the envelope's 1 + 6 = 7 is where the filter
// starts, and the oscillator's 9 + 2 = 11 is the size of the store. A changed count stops the
// build until the offsets follow.
static_assert(kMacros[3].mFirstValue + MACRO_ENV_NB_PARAMS == kMacros[1].mFirstValue, "envelope, then filter");
static_assert(kMacros[0].mFirstValue + MACRO_OSC_NB_PARAMS == kMacroValueCount, "the oscillator words end the store");

constexpr uint8_t kAbsolute = 0;
constexpr uint8_t kRelative = 1;

struct MacroStore
{
    MacroStore()
    {
        // Every macro value starts at the centre, not at zero.
        for (int16_t& value : mValues)
            value = CENTER_PARAMETER_VALUE;
    }
    int16_t mValues[kMacroValueCount];
    // What an index past a macro's count reads and writes, away from the table.
    int16_t mScratch = CENTER_PARAMETER_VALUE;
};

MacroStore& Store()
{
    static MacroStore sStore;
    return sStore;
}

const MacroRow* RowOf(int32_t inMacroModuleId)
{
    if (!UC_ASSERT_TEXT(inMacroModuleId >= MODULE_ID_OSC_MACRO && inMacroModuleId <= MODULE_ID_ENV_MACRO, "0"))
        return nullptr;
    // Module 95, for example, gives row 1, the filter macro.
    return &kMacros[inMacroModuleId - MODULE_ID_OSC_MACRO];
}

bool CheckSlotAndGroup(int32_t inSlot, TemplateGroup inGroup)
{
    // The && stops at the first failure, so a bad slot is reported without the group being tested
    // as well.
    return UC_ASSERT((inSlot >= 0) && (inSlot < TOTAL_SLICE_NUMBER)) &&
           UC_ASSERT_TEXT(inGroup >= 0 && inGroup < kTemplateGroupCount, "0");
}

// The slot's macro record for a change.
uint8_t* MacroChunk(int32_t inSlot)
{
    // Slot indexes here count from 0, while the preset manager wants a target number, hence the
    // added SYSEX_TARGET_PROGRAM1.
    CProgramPreset* program = CPresetManager::GetProgram(inSlot + SYSEX_TARGET_PROGRAM1);
    return program != nullptr ? reinterpret_cast<uint8_t*>(program->EditMacroRecord()) : nullptr;
}

}  // namespace

int16_t* GetMacroParameterValue(int32_t inMacroModuleId, int32_t inFakeParamId)
{
    const MacroRow* row = RowOf(inMacroModuleId);
    if (row == nullptr)
        return nullptr;
    // A bad index still yields a usable pointer, so a write through it cannot reach a neighbouring
    // macro's words. Only a bad module id gives null, which callers have to test for.
    if (!UC_ASSERT_TEXT(inFakeParamId >= 0 && inFakeParamId < row->mCount, row->mIndexAssertion))
        return &Store().mScratch;
    return &Store().mValues[row->mFirstValue + inFakeParamId];
}

bool MacroParameterAttribute1(int32_t)
{
    return true;
}

bool MacroParameterAttribute2(int32_t, int32_t)
{
    return true;
}

const char* GetMacroName(int32_t inMacroModuleId)
{
    const MacroRow* row = RowOf(inMacroModuleId);
    return row != nullptr ? row->mName : nullptr;
}

const char* GetMacroShortName(int32_t inMacroModuleId)
{
    const MacroRow* row = RowOf(inMacroModuleId);
    return row != nullptr ? row->mShortName : nullptr;
}

MacroUIParameter* FindSlotMacro(int32_t inSlot, TemplateGroup inGroup, int32_t inFakeParamId)
{
    MacroProgramUIParameterManager* macros = UIParameterManager::GetInstance()->GetMacroManager(inSlot);
    if (macros == nullptr)
        return nullptr;
    // The group number is the distance from the oscillator macro's id, so group 2 is module 96.
    // The cast gives null both when nothing is found and when the parameter is of another class.
    return dynamic_cast<MacroUIParameter*>(macros->FindMacroParameter(MODULE_ID_OSC_MACRO + inGroup, inFakeParamId));
}

UIParameter* FindMacroTarget(Template& inTemplate, int32_t inSlot, TemplateGroup inGroup, int32_t inCandidate,
                             int32_t inFakeParamId)
{
    const int32_t target = inSlot + SYSEX_TARGET_PROGRAM1;
    CProgramPreset* program = CPresetManager::GetProgram(target);
    const int32_t module = inTemplate.GetMacroTargetModuleId(inGroup, inCandidate);
    const int32_t parameter = inTemplate.GetMacroParamId(inGroup, inCandidate, inFakeParamId);
    // A negative module or parameter id means the template has no target here. This test must come
    // before the next one, which calls GetModuleType on the program.
    if (program == nullptr || module < 0 || parameter < 0)
        return nullptr;
    if (!inTemplate.IsParameterAllowed(target, module, parameter, program->GetModuleType(module)))
        return nullptr;
    return UIParameterManager::GetInstance()->GetUIParameter(target, module, parameter);
}

void ToggleMacroTarget(int32_t inSlot, TemplateGroup inGroup, int32_t inCandidate, bool inSelected)
{
    if (!CheckSlotAndGroup(inSlot, inGroup) || !UC_ASSERT(inCandidate >= 0 && inCandidate < MAX_MODULES_FOR_GROUP))
        return;
    uint8_t* chunk = MacroChunk(inSlot);
    Template* slotTemplate = TemplateManager::GetInstance().GetSlotTemplate(inSlot + SYSEX_TARGET_PROGRAM1);
    // Both lookups come before the first write, so a slot that lacks either one keeps its mask and
    // its live targets.
    if (chunk == nullptr || slotTemplate == nullptr)
        return;
    const uint16_t bit = static_cast<uint16_t>(1u << inCandidate);
    const uint16_t mask = MacroStructDefs::ReadTargetMask(chunk, inGroup);
    // Only the candidate's own bit changes: with candidate 3 the bit is 8, so mask 5 becomes 13
    // when selected and 5 again when deselected. The bit is stored even if some parameters are
    // skipped below.
    MacroStructDefs::WriteTargetMask(chunk, inGroup, inSelected ? mask | bit : mask & ~bit);
    const int32_t count = slotTemplate->GetMacroParamCount(inGroup);
    for (int32_t p = 0; p < count; ++p) {
        MacroUIParameter* macro = FindSlotMacro(inSlot, inGroup, p);
        UIParameter* target = FindMacroTarget(*slotTemplate, inSlot, inGroup, inCandidate, p);
        // One fake parameter without a live macro or an allowed target does not stop the others
        // from being connected.
        if (macro == nullptr || target == nullptr)
            continue;
        if (inSelected)
            macro->AddTarget(target);
        else
            macro->RemoveTarget(target);
    }
}

void StepMacroControlType(int32_t inSlot, TemplateGroup inGroup, int32_t inStep)
{
    if (!CheckSlotAndGroup(inSlot, inGroup))
        return;
    uint8_t* chunk = MacroChunk(inSlot);
    Template* slotTemplate = TemplateManager::GetInstance().GetSlotTemplate(inSlot + SYSEX_TARGET_PROGRAM1);
    if (chunk == nullptr || slotTemplate == nullptr)
        return;
    const int32_t sum = MacroStructDefs::GetControlType(chunk, inGroup) + inStep;
    // Any step size is held to the two types: from 0 a step of 3 gives 1, from 1 a step of -1
    // gives 0, and from 0 a step of -1 stays at 0.
    const uint8_t type = sum > 0 ? kRelative : kAbsolute;
    MacroStructDefs::SetControlType(chunk, inGroup, type);
    const int32_t count = slotTemplate->GetMacroParamCount(inGroup);
    for (int32_t p = 0; p < count; ++p) {
        // The type is already in the program's record at this point; this brings the live macro
        // parameters into line with it, passing over those the slot does not have.
        if (MacroUIParameter* macro = FindSlotMacro(inSlot, inGroup, p))
            macro->SetMode(type);
    }
}

}  // namespace UC
