// The common part of the four macro pages.
#include "HighLevel/CMacroDialogBaseClass.h"

#include <cstdio>

#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/MacroManager.h"
#include "HighLevel/Template/TemplateManager.h"
#include "HighLevel/UIParameter/UIParameterAddress.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "LowLevel/CKnob1.h"
#include "LowLevel/CLabelController.h"
#include "LowLevel/CMacroPopup.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/SkinColours.h"
#include "SharedSources/MacroStructDefs.h"

namespace UC {
namespace {

// Lets the user pick which modules a macro group drives and whether its control is absolute or
// relative. The group given at construction selects the candidates, the macro parameters and the
// part of the record that is read. Update shows the control type and rebuilds the target list from
// the record, the slot's template and its program. Choices in the list come back through
// OnMenuEvent and turn, while the type field is being edited, through HandleEvent; both pass the
// change on to the macro functions. Derived pages add their knobs with BuildMacroPanel and bind
// them with BindMacroKnobs.
constexpr Colour kBlack = 0x0000;
constexpr Colour kWhite = 0x7FFF;
constexpr int16_t kPageWidth = 320;
constexpr int16_t kPageHeight = 186;
constexpr uint32_t kAlignLeft = 0x20;
constexpr uint32_t kAlignCentre = 0x40;
constexpr int32_t kMargin = 3;
constexpr int8_t kListEntry = 0;
constexpr int8_t kControlTypeEntry = 1;
constexpr uint32_t kListPlanFlags = 8;
constexpr int32_t kFirstCandidateLine = 1;
constexpr int32_t kVortanKind = 42;
constexpr int32_t kVortanXCandidate = 2;
constexpr int16_t kKnobRadius = 9;
constexpr int16_t kKnobPitch = 32;

// Indexed by group without a range check, so the order must match TemplateGroup and the group must
// be valid.
constexpr const char* kEmptyLines[kTemplateGroupCount] = {"No Osc", "No Filter", "No Lfo", "No Env"};

// The name of a candidate by group, kind and level; a kind the group does not name gives "".
const char* CandidateName(TemplateGroup inGroup, int32_t inKind, int32_t inLevel)
{
    switch (inGroup) {
    case kTemplateGroupOsc:
        return inKind == 3 ? "Osc" : inKind == 67 ? "WT Osc" : inKind == 72 ? "ToneWheel" : "";
    case kTemplateGroupFilter:
        return "Filter";
    case kTemplateGroupLfo:
        // Kind 8 is split by level: level 0 is "Poly Lfo" and other levels "Mono Lfo". Every other
        // kind in this group reads "Vortan".
        return inKind != 8 ? "Vortan" : inLevel == 0 ? "Poly Lfo" : "Mono Lfo";
    default:
        return "Envelope";
    }
}

uint8_t* CurrentMacroChunk()
{
    // A missing record stays null through the cast, so callers test the result before reading it.
    return reinterpret_cast<uint8_t*>(CPresetManager::GetCurrentMacroRecord());
}

}  // namespace

CMacroDialogBaseClass::CMacroDialogBaseClass(TemplateGroup inGroup) : mGroup(inGroup)
{
    mBounds = Rect{0, 0, kPageWidth, kPageHeight};
    InitNavigation(2, 1);
    mCaption = new CLabel("CONTROL TYPE", 50, 15, kBlack, kBlack, 1, kAlignLeft, kMargin);
    AddGraphicAt(235, 20, mCaption);
    mControlType = new CLabelController("Absolute", 60, 15, kBlack, kWhite, 1, 0xC2, kMargin);
    AddGraphicAt(233, 35, mControlType);
    mTargetList = new CMacroPopup(0, 10, kBlack, kWhite, gHomeColorSoft, 1, 16, 120);
    AddGraphicAt(85, 35, mTargetList);
    // The rows let focus move between the two entries; the remaining positions name the entry
    // itself, so focus stays put there.
    SetNavigation(kListEntry, mTargetList, NavigationRow{kListEntry, kControlTypeEntry, kListEntry, kListEntry});
    SetNavigation(kControlTypeEntry, mControlType,
                  NavigationRow{kListEntry, kControlTypeEntry, kControlTypeEntry, kControlTypeEntry});
    mTargetList->SetListener(this);
}

bool CMacroDialogBaseClass::IsCandidateShown(Template& inTemplate, const CProgramPreset& inProgram, int32_t inModuleId)
{
    // A module must be in the program and also be selectable in the template. The live page uses
    // the same test, so both pages agree on which targets count.
    return inProgram.IsModulePresent(inModuleId) && inTemplate.IsModuleSelectable(inModuleId);
}

const char* CMacroDialogBaseClass::GetEmptyLine(TemplateGroup inGroup)
{
    return kEmptyLines[inGroup];
}

void CMacroDialogBaseClass::BuildMacroPanel(const char* inTitle, int16_t inPanelHeight, const char* const* inCaptions,
                                            int32_t inCount, CRectangle*& outPanel, CLabel** outCaptions,
                                            CKnob1** outKnobs)
{
    mTitle = new CLabel(inTitle, 100, 15, kBlack, kBlack, 2, kAlignLeft, kMargin);
    AddGraphicAt(10, 5, mTitle);
    outPanel = new CRectangle(Rect{0, 0, 60, inPanelHeight}, kBlack, gLiveColor, 0x80);
    AddGraphicAt(10, 20, outPanel);
    // Both output arrays need room for inCount pointers. Rows are 32 pixels apart, so knob 2 is
    // placed at y 25 + 64 = 89 and its caption at 107.
    for (int32_t k = 0; k < inCount; ++k) {
        const int16_t row = static_cast<int16_t>(kKnobPitch * k);
        outKnobs[k] = new CKnob1(kKnobRadius, kBlack, kWhite, gHomeColorSoft);
        AddGraphicAt(30, static_cast<int16_t>(25 + row), outKnobs[k]);
        outCaptions[k] = new CLabel(inCaptions[k], 60, 15, kBlack, kBlack, 1, kAlignCentre, kMargin);
        AddGraphicAt(10, static_cast<int16_t>(43 + row), outCaptions[k]);
    }
}

void CMacroDialogBaseClass::BindMacroKnobs(CKnob1* const* inKnobs, int32_t inCount)
{
    // The macro module ids must follow one another in group order, since the group is added to the
    // oscillator macro's id; the knob number is the parameter number.
    const int32_t slot = CPresetManager::GetCurrentSlot();
    for (int32_t k = 0; k < inCount; ++k) {
        // A missing parameter is reported and the knob keeps its binding.
        inKnobs[k]->SetUIParameter(
            UIParameterManager::GetInstance()->GetUIParameter(slot, MODULE_ID_OSC_MACRO + mGroup, k));
    }
}

void CMacroDialogBaseClass::RefreshControlType()
{
    const uint8_t* chunk = CurrentMacroChunk();
    // Without a record the type is 0xFF, which matches neither text, so the field keeps what it
    // showed.
    const uint8_t type = chunk != nullptr ? MacroStructDefs::GetControlType(chunk, mGroup) : 0xFF;
    if (type == 0)
        mControlType->SetText("Absolute");
    else if (type == 1)
        mControlType->SetText("Relative");
    // Under the focus frame the field is drawn with the frame, which keeps what lies beneath it.
    if (GetFocus() == kControlTypeEntry)
        DrawFocusedGraphic();
    else
        mControlType->Draw();
}

void CMacroDialogBaseClass::Update()
{
    RefreshControlType();
    FillTargetList();
}

void CMacroDialogBaseClass::FillTargetList()
{
    const int32_t slot = CPresetManager::GetCurrentSlot();
    char text[32];
    mTargetList->RemoveAllItems();
    std::snprintf(text, sizeof text, "Program %i:", static_cast<int>(slot));
    // The header carries kNoCandidate as well as being disabled, so OnMenuEvent ignores it even if
    // it is reported as chosen.
    mTargetList->AddMacroItem(text, -1, -1, kNoCandidate);
    mTargetList->DisableItem(0);
    const uint8_t* chunk = CurrentMacroChunk();
    // Bit i stands for candidate i of the group: a mask of 5 checks candidates 0 and 2. Without a
    // record nothing is checked.
    const uint16_t mask = chunk != nullptr ? MacroStructDefs::ReadTargetMask(chunk, mGroup) : 0;
    Template* slotTemplate = TemplateManager::GetInstance().GetSlotTemplate(slot);
    const CProgramPreset* program = CPresetManager::GetProgram(slot);
    bool any = false;
    // A missing template or program ends the loop at once, and the list then gets its "No ..."
    // line.
    for (int32_t i = 0; slotTemplate != nullptr && program != nullptr && i < slotTemplate->GetGroupModuleCount(mGroup);
         ++i) {
        const int32_t module = slotTemplate->GetGroupModuleId(mGroup, i);
        if (!IsCandidateShown(*slotTemplate, *program, module))
            continue;
        const int32_t kind = CPresetManager::GetModuleKind(slot, module, true);
        const char* name = CandidateName(mGroup, kind, CPresetManager::GetModuleLevel(module));
        // These candidates are told apart by axis, index 2 being X; others get their instance
        // number counted from 1, so instance 0 of a filter reads "Filter 1".
        if (kind == kVortanKind)
            std::snprintf(text, sizeof text, i == kVortanXCandidate ? "%s X" : "%s Y", name);
        else
            std::snprintf(text, sizeof text, "%s %i", name, static_cast<int>(CPresetManager::GetModuleInstance(module) + 1));
        mTargetList->AddMacroItem(text, 0, 0, static_cast<uint8_t>(i));
        // The mask has 16 bits, so later candidates are listed but never checked. The item just
        // added is the last one, hence the count minus 1.
        if (i < 16 && (mask & (1u << i)) != 0)
            mTargetList->CheckItem(mTargetList->GetItemCount() - 1);
        any = true;
    }
    if (!any)
        mTargetList->AddMacroItem(GetEmptyLine(mGroup), -1, -1, kNoCandidate);
    mTargetList->SetSelectedIndex(kFirstCandidateLine);
}

bool CMacroDialogBaseClass::HandleEvent(int32_t inControlId, int32_t inValue)
{
    // Only a nonzero turn of control 64 while the type field is focused and being edited steps the
    // type; everything else goes to the base dialog.
    if (inValue != 0 && inControlId == 64 && IsEditing() && GetFocus() == kControlTypeEntry) {
        // The macro functions take the slot number less one, unlike the preset manager calls,
        // which take it as it is.
        StepMacroControlType(CPresetManager::GetCurrentSlot() - 1, mGroup, inValue);
        RefreshControlType();
        return true;
    }
    return CDialog::HandleEvent(inControlId, inValue);
}

void CMacroDialogBaseClass::SelectGraphic(int8_t inIndex)
{
    CDialog::SelectGraphic(inIndex);
    if (inIndex == kListEntry)
        mTargetList->OpenPage(kListPlanFlags);
}

void CMacroDialogBaseClass::OnMenuEvent(int32_t inMenuId, MenuEvent inEvent, int32_t inItemIndex)
{
    (void)inMenuId;
    if (inEvent == kMenuClosed) {
        // Giving up the selection with -1 does not match the list entry, so the closed list is not
        // opened again.
        SelectGraphic(-1);
        return;
    }
    if (inEvent != kMenuChosen)
        return;
    const MacroPopupItem* item = mTargetList->GetItem(inItemIndex);
    // The header and the "No ..." line stand for no module and must not reach the target mask.
    if (item == nullptr || item->third == kNoCandidate)
        return;
    ToggleMacroTarget(CPresetManager::GetCurrentSlot() - 1, mGroup, item->third, item->checked != 0);
}

}  // namespace UC
