// The hardware-controller manager's potentiometer and joystick bindings.
#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/Controllers/HardControllerManager.h"
#include "HighLevel/PageManager.h"
#include "HighLevel/Template/Template.h"
#include "HighLevel/Template/TemplateManager.h"
#include "HighLevel/UIParameter/JoystickAxisUIParameter.h"
#include "HighLevel/UIParameter/MacroUIParameter.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "LowLevel/ReportAssert.h"
#include "SharedSources/MacroStructDefs.h"
#include "HighLevel/UIParameter/UIParameterAddress.h"

namespace UC {

namespace {

constexpr int kJoystickModule = 66;
constexpr int kJoystickModeWord = 7;
constexpr int kJoystickModeCount = 3;
constexpr int16_t kFullRangeMin = 4608;
constexpr int16_t kFullRangeMax = 12288;
constexpr int kKnobModeIndex = 2;

// Pots 14 to 17 by mode, and pots 18 to 20, of the current slot where the target says so.
constexpr HardControllerManager::ParameterBinding kProgramModePots[] = {
    {14, HardControllerManager::kSlotTarget, 59, 7}, {15, HardControllerManager::kSlotTarget, 59, 11},
    {16, HardControllerManager::kSlotTarget, 59, 15}, {17, HardControllerManager::kSlotTarget, 59, 19},
};
constexpr HardControllerManager::ParameterBinding kMultiModePots[] = {
    {14, 0, 82, 8}, {15, 0, 82, 17}, {16, 0, 82, 26}, {17, 0, 82, 35},
};
constexpr HardControllerManager::ParameterBinding kReturnPots[] = {
    {18, HardControllerManager::kSlotTarget, 59, 25}, {19, HardControllerManager::kSlotTarget, 59, 26},
    {20, HardControllerManager::kSlotTarget, 59, 27},
};

// The surface sections: selector, first pot, section encoder (none for ENV), macro module.
struct SurfaceSection
{
    uint8_t mSelector;
    uint8_t mFirstPot;
    int16_t mEncoder;
    uint8_t mMacroModule;
};
// Rows are in section order, and the selectors must run without gaps because SelectSectionModule
// subtracts the first one to get the section. Pots count up from mFirstPot, which leaves two for
// sections 0 and 1 and one for section 2 before the next section begins.
constexpr SurfaceSection kSections[kTemplateGroupCount] = {
    {65, 3, 94, 94}, {66, 5, 95, 95}, {67, 7, 96, 96}, {68, 8, -1, 97},
};
// The macro record keeps a module index in one byte, so 255 stands for none there; the methods
// below turn it into -1 where they need a signed index.
constexpr uint8_t kNoModuleIndex = 255;
constexpr int kFirstMacroPage = 28;

Template* SlotTemplate(int inSlot)
{
    return TemplateManager::GetInstance().GetSlotTemplate(inSlot);
}

const uint8_t* MacroChunk(int inSlot)
{
    const CProgramPreset* program = CPresetManager::GetProgram(inSlot);
    return program ? reinterpret_cast<const uint8_t*>(program->GetMacroRecord()) : nullptr;
}

// The slot's macro record for a change.
uint8_t* EditedMacroChunk(int inSlot)
{
    CProgramPreset* program = CPresetManager::GetProgram(inSlot);
    return program ? reinterpret_cast<uint8_t*>(program->EditMacroRecord()) : nullptr;
}

bool IsProgramSlot(int inSlot)
{
    return UC_ASSERT_TEXT((inSlot >= SYSEX_TARGET_PROGRAM1) && (inSlot <= SYSEX_TARGET_PROGRAM4),
                          "(inTarget >= SYSEX_TARGET_PROGRAM1) && (inTarget <= SYSEX_TARGET_PROGRAM4)");
}

int16_t* JoystickRecord(int inSlot)
{
    CProgramPreset* program = CPresetManager::GetProgram(inSlot);
    return program ? program->GetModule(kJoystickModule) : nullptr;
}

// A joystick axis parameter just bound to a stick axis sends its pair from the program's values.
void TakeAxesFromRecord(UIParameter* inParameter)
{
    if (auto* axis = dynamic_cast<JoystickAxisUIParameter*>(inParameter))
        axis->TakeAxesFromRecord();
}

}  // namespace

JoystickController* HardControllerManager::Joystick(int inControlId) const
{
    // The cast is unchecked, so the id must belong to a joystick axis; the callers here pass 21
    // and 22. A missing controller stays null.
    return static_cast<JoystickController*>(GetHardController(inControlId));
}

// Sets up the section pots from the macro record, then the return pots and the joystick axes.
// Without a program the section part is skipped and the rest is still bound.
void HardControllerManager::BindSlotPotentiometers(int inSlot)
{
    if (!IsProgramSlot(inSlot))
        return;
    if (const uint8_t* chunk = MacroChunk(inSlot)) {
        for (int section = 0; section < kTemplateGroupCount; ++section) {
            const uint8_t index = MacroStructDefs::GetModuleIndex(chunk, section);
            BindSectionControllers(section, MacroStructDefs::GetMacroAssigned(chunk, section) != 0,
                                   index == kNoModuleIndex ? -1 : index);
        }
    }
    for (const ParameterBinding& binding : kReturnPots)
        Bind(binding, inSlot);
    BindJoystickAxes(inSlot);
}

// Gives a section's pots and encoder to its macro module or to the chosen module of its group. An
// index outside the group's list leaves the bindings as they are. A missing module or a refused
// parameter unbinds the control, so that it can't go on driving the parameter it had before.
void HardControllerManager::BindSectionControllers(int inSection, bool inUseMacro, int inModuleIndex)
{
    const int slot = CPresetManager::GetCurrentSlot();
    Template* slotTemplate = SlotTemplate(slot);
    if (!slotTemplate || inSection < 0 || inSection >= kTemplateGroupCount)
        return;
    const SurfaceSection& section = kSections[inSection];
    const int count = slotTemplate->GetMacroParamCount(inSection);
    if (inUseMacro) {
        MacroProgramUIParameterManager* macros = UIParameterManager::GetInstance()->GetMacroManager(slot - 1);
        for (int i = 0; i < count; ++i) {
            // The macro is recomputed before the pot is bound to it. A null manager or another
            // parameter type skips that step, and the binding is still made.
            if (auto* macro = macros ? dynamic_cast<MacroUIParameter*>(macros->FindMacroParameter(section.mMacroModule, i)) : nullptr)
                macro->RecomputeMacro();
            BindControllerToParameter(section.mFirstPot + i, slot, section.mMacroModule, i);
        }
        // The encoder drives a module's main parameter, and a macro has none here, so an earlier
        // binding is removed.
        if (section.mEncoder >= 0)
            UnbindController(section.mEncoder);
        return;
    }
    // An index beyond the group's list (255 in the record) is none.
    if (inModuleIndex < 0 || inModuleIndex >= slotTemplate->GetGroupModuleCount(inSection))
        return;
    const int module = slotTemplate->GetGroupModuleId(inSection, inModuleIndex);
    const CProgramPreset* program = CPresetManager::GetProgram(slot);
    const bool present = program && program->IsModulePresent(module);
    for (int i = 0; i < count; ++i) {
        const int index = slotTemplate->GetMacroParamId(inSection, inModuleIndex, i);
        if (present && slotTemplate->IsInputAllowed(slot, module, index, 0))
            BindControllerToParameter(section.mFirstPot + i, slot, module, index);
        else
            UnbindController(section.mFirstPot + i);
    }
    if (section.mEncoder < 0)
        return;
    const int main = slotTemplate->GetGroupMainParam(inSection, inModuleIndex);
    if (present && main != -1 && slotTemplate->IsInputAllowed(slot, module, main, 0))
        BindControllerToParameter(section.mEncoder, slot, module, main);
    else
        UnbindController(section.mEncoder);
}

// Steps through a section's modules, with the macro as the last stop after them. Going forward
// past the last module selects the macro if the template allows it; going back from the macro
// returns to a module. The result is written to the record and bound.
void HardControllerManager::SelectSectionModule(int inSelector, int inDirection, bool inShow)
{
    const int section = inSelector - kSections[0].mSelector;
    const int slot = CPresetManager::GetCurrentSlot();
    uint8_t* chunk = EditedMacroChunk(slot);
    Template* slotTemplate = SlotTemplate(slot);
    if (section < 0 || section >= kTemplateGroupCount || !chunk || !slotTemplate)
        return;
    bool macro = MacroStructDefs::GetMacroAssigned(chunk, section) != 0;
    const uint8_t stored = MacroStructDefs::GetModuleIndex(chunk, section);
    int index = stored == kNoModuleIndex ? -1 : stored;
    if (!macro) {
        const int next = inDirection >= 0 ? slotTemplate->GetNextGroupModule(section, index, slot)
                                          : slotTemplate->GetPreviousGroupModule(section, index, slot);
        if (next != -1)
            index = next;
        else if (inDirection >= 0 && slotTemplate->IsMacroModuleSelectable(section))
            macro = true;
    } else if (inDirection < 0 && index != -1) {
        // The macro keeps the index of the module it was reached from. The search starts one past
        // it so that this module is itself a candidate: with index 2 it starts at 3 and can give 2
        // again.
        const int previous = slotTemplate->GetPreviousGroupModule(section, index + 1, slot);
        if (previous != -1) {
            index = previous;
            macro = false;
        }
    }
    // Compared before the two writes below, because the old macro flag is read from the same
    // record.
    const bool changed = macro != (MacroStructDefs::GetMacroAssigned(chunk, section) != 0) ||
                         index != (stored == kNoModuleIndex ? -1 : stored);
    MacroStructDefs::SetMacroAssigned(chunk, section, macro ? 1 : 0);
    MacroStructDefs::SetModuleIndex(chunk, section, index == -1 ? kNoModuleIndex : static_cast<uint8_t>(index));
    BindSectionControllers(section, macro, index);
    if (changed && inShow) {
        char text[kMacroTargetNameSize];
        slotTemplate->GetMacroTargetName(section, macro, index, text, sizeof text);
        PageManager::GetInstance()->ShowMacroSelect(text, true);
    }
}

// Maps a module's kind in the current slot to its surface section. Several kinds can share one,
// such as 3, 67 and 72; -1 means the module has no section.
int HardControllerManager::GetModuleSection(int inModuleId)
{
    switch (CPresetManager::GetModuleKind(CPresetManager::GetCurrentSlot(), inModuleId, true)) {
    case 3: case 67: case 72: return kTemplateGroupOsc;
    case 4: return kTemplateGroupFilter;
    case 8: case 42: return kTemplateGroupLfo;
    case 6: return kTemplateGroupEnv;
    default: return -1;
    }
}

// Puts a module on its section's pots by finding its index in the group, and turns the section's
// macro off. If the module has no section or is not found in the group, nothing changes.
void HardControllerManager::SelectAddedModule(int inModuleId)
{
    const int section = GetModuleSection(inModuleId);
    const int slot = CPresetManager::GetCurrentSlot();
    Template* slotTemplate = SlotTemplate(slot);
    uint8_t* chunk = EditedMacroChunk(slot);
    if (section < 0 || !slotTemplate || !chunk)
        return;
    for (int index = 0; index != -1; index = slotTemplate->GetNextGroupModule(section, index, slot)) {
        if (slotTemplate->GetGroupModuleId(section, index) != inModuleId)
            continue;
        MacroStructDefs::SetModuleIndex(chunk, section, static_cast<uint8_t>(index));
        MacroStructDefs::SetMacroAssigned(chunk, section, 0);
        BindSectionControllers(section, false, index);
        return;
    }
}

// If the section's pots stand on this module, another module of the group takes over and the
// method ends there. In the other cases, such as a section in macro mode, the sweep at the end
// unbinds the controllers that still point at the module.
void HardControllerManager::ReleaseRemovedModule(int inModuleId)
{
    const int section = GetModuleSection(inModuleId);
    const int slot = CPresetManager::GetCurrentSlot();
    Template* slotTemplate = SlotTemplate(slot);
    uint8_t* chunk = EditedMacroChunk(slot);
    if (section >= 0 && slotTemplate && chunk && MacroStructDefs::GetMacroAssigned(chunk, section) == 0) {
        const uint8_t current = MacroStructDefs::GetModuleIndex(chunk, section);
        // The count test comes before the id lookup, since the stored index can be 255 for none.
        if (current < slotTemplate->GetGroupModuleCount(section) &&
            slotTemplate->GetGroupModuleId(section, current) == inModuleId) {
            for (int index = 0; index != -1; index = slotTemplate->GetNextGroupModule(section, index, slot)) {
                if (slotTemplate->GetGroupModuleId(section, index) == inModuleId)
                    continue;
                MacroStructDefs::SetModuleIndex(chunk, section, static_cast<uint8_t>(index));
                BindSectionControllers(section, false, index);
                return;
            }
        }
    }
    // The sweep covers the whole panel, because controllers outside the section may be bound to
    // the module too.
    for (int id = 0; id < kHardControllerCount; ++id) {
        HardController* controller = GetHardController(id);
        UIParameter* parameter = controller ? controller->GetParameter() : nullptr;
        if (parameter && parameter->GetModuleId() == inModuleId)
            UnbindController(id);
    }
}

// In macro mode this opens the section's macro page, 28 to 31 for sections 0 to 3; otherwise it
// acts as the module button of the selected module. The macro popup is closed first, so it goes
// away even when there is nothing to open.
void HardControllerManager::OnSectionButton(int inSection)
{
    const int slot = CPresetManager::GetCurrentSlot();
    Template* slotTemplate = SlotTemplate(slot);
    const uint8_t* chunk = MacroChunk(slot);
    const CProgramPreset* program = CPresetManager::GetProgram(slot);
    PageManager::GetInstance()->HideMacroSelect();
    if (!slotTemplate || !chunk || !program || inSection < 0 || inSection >= kTemplateGroupCount)
        return;
    if (MacroStructDefs::GetMacroAssigned(chunk, inSection) != 0) {
        PageManager::GetInstance()->SetPage(kFirstMacroPage + inSection);
        return;
    }
    const uint8_t index = MacroStructDefs::GetModuleIndex(chunk, inSection);
    if (index >= slotTemplate->GetGroupModuleCount(inSection))
        return;
    const int module = slotTemplate->GetGroupModuleId(inSection, index);
    slotTemplate->OnModuleButton(module, program->GetModuleType(module));
}

void HardControllerManager::BindModePotentiometers()
{
    const int slot = CPresetManager::GetCurrentSlot();
    // The two tables must have the same length. The conditional then yields an array, which the
    // range loop can walk; with different lengths both would decay to pointers and the loop would
    // not compile.
    for (const ParameterBinding& binding : CPresetManager::IsMultiMode() ? kMultiModePots : kProgramModePots)
        Bind(binding, slot);
}

// Each mode has its own pair of words in the joystick module, from word 8 on: mode 1 puts control
// 22 on word 10 and control 21 on word 11. A missing record or a mode outside 0 to 2 counts as
// mode 0.
void HardControllerManager::BindJoystickAxes(int inSlot)
{
    const int16_t* record = JoystickRecord(inSlot);
    int mode = record ? record[kJoystickModeWord] : 0;
    mode = (mode >= 0 && mode < kJoystickModeCount) ? mode : 0;
    BindControllerToParameter(22, inSlot, kJoystickModule, 8 + 2 * mode);
    BindControllerToParameter(21, inSlot, kJoystickModule, 9 + 2 * mode);
    if (JoystickController* axis = Joystick(22)) {
        // These raw readings become the two ends of the axis. Setting them here also replaces the
        // range that BindJoystickAxesToParameters may have left.
        axis->SetRawRange(2432, 13568);
        TakeAxesFromRecord(axis->GetParameter());
    }
    if (JoystickController* axis = Joystick(21)) {
        axis->SetRawRange(2304, 12544);
        TakeAxesFromRecord(axis->GetParameter());
    }
}

// Puts the stick on two given parameters in place of the joystick module's. With inFullRange the
// raw range narrows to 4608 to 12288, so both ends are reached with less travel; without it the
// range stays as it was. BindJoystickAxes restores the usual binding and ranges.
void HardControllerManager::BindJoystickAxesToParameters(UIParameter* inParameter22, UIParameter* inParameter21,
                                                         bool inFullRange)
{
    for (int id : {22, 21}) {
        JoystickController* axis = Joystick(id);
        if (!axis)
            continue;
        SetControllerParameter(axis, id == 22 ? inParameter22 : inParameter21);
        TakeAxesFromRecord(axis->GetParameter());
        if (inFullRange)
            axis->SetRawRange(kFullRangeMin, kFullRangeMax);
    }
}

// Steps through modes 0, 1 and 2 and back to 0; a stored value outside them also goes to 0. The
// record is written before the axes are bound, because BindJoystickAxes reads the mode from it.
void HardControllerManager::NextJoystickMode()
{
    const int slot = CPresetManager::GetCurrentSlot();
    int16_t* record = JoystickRecord(slot);
    if (record)
        record[kJoystickModeWord] = static_cast<int16_t>(record[kJoystickModeWord] >= 0 &&
                                                                 record[kJoystickModeWord] < kJoystickModeCount - 1
                                                             ? record[kJoystickModeWord] + 1
                                                             : 0);
    BindJoystickAxes(slot);
}

// Does nothing unless the knob mode is 0, which is pick-up. Then each pot compares its last
// position with its parameter's value, and where they differ it has no effect until it meets that
// value.
void HardControllerManager::ResetPotardPickup()
{
    if (CGlobalSettings::GetSystemParameter(0, kKnobModeIndex) != 0)
        return;
    for (int id = kPotControlIdMin; id < kPotControlIdMax; ++id)
        if (HardController* controller = GetHardController(id))
            static_cast<PotardController*>(controller)->ArmPickup();
}

}  // namespace UC
