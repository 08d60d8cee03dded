// The multi save popup.
#include "HighLevel/CSaveMultiDialog.h"

#include <cstdio>
#include <cstring>

#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/CSaveProgramDialog.h"
#include "HighLevel/PresetHeaderRecords.h"
#include "HighLevel/PresetHeaderText.h"
#include "HighLevel/SequencerMgr.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/CTextEditor.h"
#include "LowLevel/CTextEditorChoice.h"
#include "LowLevel/Font.h"
#include "LowLevel/PanelControls.h"
#include "LowLevel/ReportAssert.h"
#include "LowLevel/SkinColours.h"
#include "SharedSources/PresetManagerDef.h"

namespace UC {

namespace {

// Saves the current multi, in place or under a new user number, after the programs of its checked
// slots. PrepareToOpen checks the boxes of slots with unsaved changes and the user may toggle
// them; the inherited save chain then asks IsPartModified about each slot and opens the program
// popup of a checked one. SavePreset runs last, when those popups have already put any new program
// numbers into the current multi. Displayed names and projects come from stored records, while
// emptiness of the source is judged from the multi in memory.
constexpr int16_t kScreenW = 320;
constexpr int16_t kScreenH = 234;

// Neighbours of items 0 to 8: left, right, up, down.
constexpr NavigationRow kNavigation[] = {
    {8, 1, 0, 2}, {0, 2, 1, 3}, {1, 3, 0, 4}, {2, 4, 1, 4}, {3, 5, 3, 5},
    {4, 6, 4, 6}, {5, 7, 5, 7}, {6, 8, 6, 8}, {7, 0, 7, 0},
};

// Shared by all instances: the next call overwrites the text that GetPresetName or
// GetPresetProject returned before, so a caller has to use it at once.
char gNameText[kMultiInfoNameSize + 1];
char gProjectText[kMultiInfoProjectSize + 1];

const uint8_t* CurrentInfo()
{
    return CPresetManager::GetCurrentMulti().mMultiInfo;
}

}  // namespace

CSaveMultiDialog::CSaveMultiDialog(SaveDialogCallback inCallback, void* inContext)
    : CSaveDialogAbstract(inCallback, inContext, -1)
{
    // Kind 1 makes the encoder step through multis instead of programs.
    mPresetKind = 1;
    mBounds = Rect{0, 0, kWidth, kHeight};
    AddGraphicAt(0, 0, new CRoundedRectangle(Rect{0, 0, kWidth, kHeight}, gHomeColorSoft));
    mTitle = new CLabel("Save Multi as?", kWidth, 12, kTextColour, kBackColour, 2, kAlignCentre, 0);
    AddGraphicAt(0, 5, mTitle);
    AddGraphicAt(10, 25, mSaveBox);
    AddGraphicAt(25, 25, mSaveLabel);
    AddGraphicAt(105, 25, mSaveAsBox);
    AddGraphicAt(120, 25, mSaveAsLabel);
    AddGraphicAt(10, 45, mChooser);
    AddGraphicAt(60, 45, mNameEditor);
    AddGraphicAt(10, 65, mProjectLabel);
    AddGraphicAt(60, 65, mProjectField);
    for (int32_t slot = 0; slot < kSlotCount; ++slot) {
        const int16_t y = static_cast<int16_t>(90 + 15 * slot);
        mSlotLabels[slot] = new CLabel("None", 100, 12, kTextColour, kBackColour, 1, kAlignLeft, 0);
        mSlotBoxes[slot] = new CCheckBox(kBackColour);
        AddGraphicAt(10, y, mSlotLabels[slot]);
        AddGraphicAt(135, y, mSlotBoxes[slot]);
    }
    AddGraphicAt(0, 155, mHintLabel);
    InitNavigation(9, 0);
    // The order here gives the item numbers that the focus code relies on: 2 is the chooser, 3 the
    // name, 4 the project and 5 to 8 the slot boxes. The rows of kNavigation have to keep the same
    // order.
    CGraphic* const items[] = {mSaveBox,       mSaveAsBox,     mChooser,       mNameEditor,   mProjectField,
                               mSlotBoxes[0], mSlotBoxes[1], mSlotBoxes[2], mSlotBoxes[3]};
    for (int8_t i = 0; i < 9; ++i)
        SetNavigation(i, items[i], kNavigation[i]);
    // Each slot's program popup is centred by its construction height: (234 - 175) / 2 gives 29. A
    // later change of its height leaves this top edge where it is.
    for (int32_t i = 0; i < kSlotCount; ++i) {
        mSubDialogs[i] = new CSaveProgramDialog(&OnSubDialogClosed, this, i);
        const Rect bounds = mSubDialogs[i]->GetBounds();
        mSubDialogs[i]->SetPosition(
            Point{static_cast<int16_t>((kScreenW - bounds.w) / 2), static_cast<int16_t>((kScreenH - bounds.h) / 2)});
    }
}

int32_t CSaveMultiDialog::GetSourceNumber()
{
    return CPresetManager::sCurrentPresetNumber.load(std::memory_order_relaxed);
}

// Moves a number into the user range. If that range were 1000 to 1999, 12 would become the first
// free number and 2500 would become 1999; a first free number past the end is held at 1999 too.
int32_t CSaveMultiDialog::NextValidNumber(int32_t inNumber)
{
    const int32_t end = PresetManagerDef::GetUserMultiEnd();
    if (inNumber < PresetManagerDef::GetUserMultiStart()) {
        const int32_t free = CPresetManager::FindFirstFreeUserMulti();
        return free > end ? end : free;
    }
    return inNumber > end ? end : inNumber;
}

// Unlike NextValidNumber this lets factory numbers through, so a factory source can be displayed;
// a number below the factory range becomes the user start.
int32_t CSaveMultiDialog::ClampNumber(int32_t inNumber)
{
    const int32_t end = PresetManagerDef::GetUserMultiEnd();
    if (inNumber < PresetManagerDef::GetFactoryMultiStart()) {
        const int32_t start = PresetManagerDef::GetUserMultiStart();
        return start > end ? end : start;
    }
    return inNumber > end ? end : inNumber;
}

bool CSaveMultiDialog::IsCurrentFactoryPreset()
{
    const int32_t number = GetSourceNumber();
    return number >= PresetManagerDef::GetFactoryMultiStart() && number <= PresetManagerDef::GetFactoryMultiEnd();
}

// Looks at the multi in memory, while IsNumberEmpty looks at the stored record and also counts a
// null record as empty.
bool CSaveMultiDialog::IsCurrentEmpty()
{
    return IsEmptyUID(CurrentInfo() + kMultiInfoUID);
}

int32_t CSaveMultiDialog::GetFirstFreeNumber()
{
    return CPresetManager::FindFirstFreeUserMulti();
}

bool CSaveMultiDialog::IsNumberEmpty(int32_t inNumber)
{
    const uint8_t* header = CPresetManager::GetMultiInfo(inNumber);
    return header == nullptr || IsEmptyUID(header + kMultiInfoUID);
}

const char* CSaveMultiDialog::GetPresetName(int32_t inNumber, bool inShowSource)
{
    if (IsNumberEmpty(inNumber))
        return inShowSource ? kEmptySourceName : kEmptyName;
    CopyHeaderText(gNameText, sizeof gNameText, CPresetManager::GetMultiInfo(inNumber) + kMultiInfoName,
                   kMultiInfoNameSize - 1);
    return gNameText;
}

const char* CSaveMultiDialog::GetPresetProject(int32_t inNumber)
{
    const uint8_t* header = CPresetManager::GetMultiInfo(inNumber);
    if (header == nullptr)
        return "";
    CopyHeaderText(gProjectText, sizeof gProjectText, header + kMultiInfoProject, kMultiInfoProjectSize);
    return gProjectText;
}

bool CSaveMultiDialog::IsPartModified(int32_t inSubDialogNumber)
{
    if (!UC_ASSERT_TEXT(inSubDialogNumber >= 0 && inSubDialogNumber < kSlotCount, "(inNmr >= 0) && (inNmr < 4)"))
        return false;
    // The box decides, not the change state: unchecking a changed slot skips its popup.
    return mSlotBoxes[inSubDialogNumber]->mChecked == 1;
}

void CSaveMultiDialog::UpdateTitle()
{
    // Save As proposes the first free number, Save the source's own. ShowDestination below passes
    // it through NextValidNumber and stores it in mDestination.
    const int32_t number = IsSaveAsChosen() ? GetFirstFreeNumber() : GetSourceNumber();
    char text[24];
    std::snprintf(text, sizeof text, "Multi %04d:", static_cast<int>(number));
    SetTitle(text);
    ShowDestination(number, false, false, false);
    for (int32_t slot = 0; slot < kSlotCount; ++slot) {
        const int32_t program = CPresetManager::GetMultiSlotProgram(CurrentInfo(), slot);
        if (program < 0)
            std::snprintf(text, sizeof text, "None");
        else
            std::snprintf(text, sizeof text, "Save Program %04d", static_cast<int>(program));
        mSlotLabels[slot]->SetText(text);
    }
}

void CSaveMultiDialog::Update()
{
    // The base settles mChoice first, because UpdateTitle picks its number from it.
    CSaveDialogAbstract::Update();
    UpdateTitle();
}

bool CSaveMultiDialog::IsSlotChanged(int32_t inSlot)
{
    // Programs count from 1 and slots from 0, so slot 2 uses program 3. A sequencer that is on and
    // has a modified pattern counts as a change too.
    CProgramPreset* program = CPresetManager::GetProgram(inSlot + 1);
    if (program != nullptr && program->DiffersFromFile())
        return true;
    SequencerMgr* sequencer = SequencerMgr::GetSlotInstance(inSlot);
    return sequencer != nullptr && sequencer->IsSequencerOn() && sequencer->IsPatternModified();
}

void CSaveMultiDialog::PrepareToOpen(const char* inProjectText)
{
    CSaveDialogAbstract::PrepareToOpen(inProjectText);
    UpdateTitle();
    for (int32_t slot = 0; slot < kSlotCount; ++slot) {
        const bool held = CPresetManager::GetMultiSlotProgram(CurrentInfo(), slot) >= 0;
        EnableGraphic(mSlotLabels[slot], held);
        EnableGraphic(mSlotBoxes[slot], held);
        // A slot without a program is left unchecked, so the save chain does not open a popup for
        // it.
        mSlotBoxes[slot]->mChecked = held && IsSlotChanged(slot) ? 1 : 0;
    }
}

bool CSaveMultiDialog::HandleEvent(int32_t inControlId, int32_t inValue)
{
    const bool enter = inControlId == PanelControl::kEnter || inControlId == PanelControl::kEncoderPush;
    // Focus 7 means slot 2. During editing, or with a zero value, the event goes to the base.
    if (inValue != 0 && enter && !mEditing && mFocus >= kFirstSlotItem && mFocus < kFirstSlotItem + kSlotCount) {
        CCheckBox* box = mSlotBoxes[mFocus - kFirstSlotItem];
        box->mChecked = box->mChecked == 1 ? 0 : 1;
        DrawFocusedGraphic();
        return true;
    }
    return CSaveDialogAbstract::HandleEvent(inControlId, inValue);
}

void CSaveMultiDialog::SelectGraphic(int8_t inIndex)
{
    CSaveDialogAbstract::SelectGraphic(inIndex);
    if (inIndex == kProjectItem) {
        CPresetManager::FillProjectList(*mProjectField);
        mProjectField->OpenChoiceList();
    }
}

void CSaveMultiDialog::SavePreset()
{
    char name[kMultiInfoNameSize + 1];
    std::strncpy(name, NameToWrite(), sizeof name - 1);
    name[sizeof name - 1] = '\0';
    char project[kMultiInfoProjectSize + 1];
    std::strncpy(project, mProjectField->GetEditor()->GetText(), sizeof project - 1);
    project[sizeof project - 1] = '\0';
    // An empty source counts as new even with Save chosen, so it goes to mDestination with the
    // name and project from the fields; saving in place passes neither.
    const bool asNew = IsSaveAsChosen() || IsCurrentEmpty();
    const int32_t number = asNew ? mDestination : GetSourceNumber();
    const int32_t result = asNew ? CPresetManager::SaveMultiAs(mDestination, name, project)
                                 : CPresetManager::SaveCurrentMulti();
    char what[24];
    std::snprintf(what, sizeof what, "Multi %04d", static_cast<int>(number));
    // A failed save ends here, without the kSaved callback and without loading anything.
    if (CloseOnFailedSave(result, what))
        return;
    CloseAndCallBack(kSaved, 0);
    // The new multi is loaded after the popup has closed, so work continues on the saved preset.
    if (asNew)
        CPresetManager::LoadPreset(mDestination);
}

}  // namespace UC
