// The MIDI mapping save popup.
#include "HighLevel/CMidiMappingSaveDialog.h"

#include <cstdio>

#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/MidiMapping.h"
#include "HighLevel/ValueDisplayerDialog.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/CTextEditor.h"
#include "LowLevel/Font.h"
#include "LowLevel/PanelControls.h"
#include "LowLevel/SkinColours.h"

namespace UC {

namespace {

// Runs the popup that writes a program's CC mapping either over its own number or under another
// one. Update reads the program's mapping, works out the destination in mMappingNumber and sets
// the title, the number and the name from it. HandleEvent then lets the encoder change that
// number, and Enter leads on to the name. The Save button ends in Save, either directly or through
// mPrompt when the destination is in use. Save closes the popup and tells the owner whether the
// mapping was written.
constexpr uint32_t kEditorFlags = 0x22;
constexpr uint8_t kLastMapping = kMidiMappingCount - 1;
constexpr int8_t kNone = -1;
constexpr const char* kWriteFailedText = "Unable to save the mapping";

// Neighbours of items 0 to 3: left, right, up, down.
constexpr NavigationRow kNavigation[] = {
    {kNone, 1, kNone, 2},
    {0, 2, kNone, 3},
    {1, 3, 0, kNone},
    {2, kNone, 1, kNone},
};

}  // namespace

// The prompt gets this dialog as its context pointer, which is how the static OnPromptAnswered
// finds its way back to Save. The title and number texts given here are placeholders until Update
// replaces them.
CMidiMappingSaveDialog::CMidiMappingSaveDialog(SaveDialogCallback inCallback, void* inContext, int32_t inSlotIndex,
                                               int32_t inSubDialogNmr)
    : CBasicSaveDialog(inCallback, inContext, inSubDialogNmr),
      mPrompt(CSeqPrompt::kMappingUsedKind, &CMidiMappingSaveDialog::OnPromptAnswered, this, gHomeColorSoft),
      mSlotIndex(inSlotIndex)
{
    mBounds = Rect{0, 0, kWidth, kHeight};
    AddGraphicAt(0, 0, new CRoundedRectangle(Rect{0, 0, kWidth, kHeight}, gHomeColorSoft));
    mTitle = new CLabel("Save Mapping As?", kWidth, 12, kTextColour, kBackColour, 2, kAlignCentre, 0);
    AddGraphicAt(0, 5, mTitle);
    AddGraphicAt(15, 30, mSaveBox);
    AddGraphicAt(30, 30, mSaveLabel);
    AddGraphicAt(95, 30, mSaveAsBox);
    AddGraphicAt(110, 30, mSaveAsLabel);
    mMappingLabel = new CLabel("Mapping", 30, 12, kTextColour, kBackColour, 1, kAlignCentre, 0);
    AddGraphicAt(80, 45, mMappingLabel);
    mNumberLabel = new CLabel("", 30, 12, kTextColour, kBackColour, 1, kAlignCentre, 0);
    AddGraphicAt(5, 60, mNumberLabel);
    mNameEditor = new CTextEditor("", 140, 15, kTextColour, kBackColour, 2, kEditorFlags, 15, this, 3);
    AddGraphicAt(40, 60, mNameEditor);
    AddGraphicAt(0, 85, mHintLabel);
    mHintLabel->SetWidth(kWidth);
    InitNavigation(4, 0);
    // The order fixes the item indices: it must agree with kNumberItem (2) and kNameItem (3) and
    // with the rows of kNavigation, since the loop pairs them by position.
    CGraphic* const items[] = {mSaveBox, mSaveAsBox, mNumberLabel, mNameEditor};
    for (int8_t i = 0; i < 4; ++i)
        SetNavigation(i, items[i], kNavigation[i]);
    mPrompt.SetPromptKind(CSeqPrompt::kMappingUsedKind);
    mPrompt.mFocusOkFirst = true;
    mPrompt.SetPosition(Point{70, 50});
}

// A popup that stands by itself follows the current slot, whichever that is at the call. A
// sub-dialog stays with its own slot, and its 0-based index is raised by one: index 0 asks for
// program 1. The result can be null, so callers test it.
CProgramPreset* CMidiMappingSaveDialog::Program() const
{
    return CPresetManager::GetProgram(mSubDialogNmr < 0 ? CPresetManager::GetCurrentSlot() : mSlotIndex + 1);
}

bool CMidiMappingSaveDialog::IsFactoryMapping() const
{
    CProgramPreset* program = Program();
    return program != nullptr && IsFactoryMidiMapping(program->GetMidiMapping().mNumber);
}

const char* CMidiMappingSaveDialog::GetTitle() const
{
    return mTitle->GetText();
}

const char* CMidiMappingSaveDialog::GetNumberText() const
{
    return mNumberLabel->GetText();
}

void CMidiMappingSaveDialog::PrepareToOpen(const char* inProjectText)
{
    (void)inProjectText;
    // Each opening starts from Save, whatever was chosen last time; Update then turns this into
    // Save As if the program's mapping is a factory one.
    mChoice = kChoiceSave;
    Update();
}

// Mappings count from 0 inside and from 1 on screen, so mapping 4 reads "5". The name editor is
// overwritten with the stored name of that number, so a name typed before the number changes again
// is lost.
void CMidiMappingSaveDialog::ShowMappingNumber()
{
    char text[8];
    std::snprintf(text, sizeof text, "%d", mMappingNumber + 1);
    mNumberLabel->SetText(text);
    const char* name = GetMidiMappingName(mMappingNumber);
    mNameEditor->SetText(name != nullptr ? name : "");
}

void CMidiMappingSaveDialog::Update()
{
    CProgramPreset* program = Program();
    if (program == nullptr)
        return;
    const bool factory = IsFactoryMapping();
    // A factory mapping can't be written in place, so the choice is forced before the boxes and
    // labels below are set from it.
    if (factory)
        mChoice = kChoiceSaveAs;
    EnableChoice(mSaveBox, mSaveLabel, !factory);
    const int16_t number = program->GetMidiMapping().mNumber;
    // A number outside 0 to kLastMapping, such as -1, becomes mapping 0 here, before it is
    // narrowed to uint8_t, where -1 would turn into 255.
    mMappingNumber = static_cast<uint8_t>(number >= 0 && number <= kLastMapping ? number : 0);
    const char* name = GetMidiMappingName(mMappingNumber);
    char title[32];
    std::snprintf(title, sizeof title, "%d: %s", mMappingNumber + 1, name != nullptr ? name : "");
    mTitle->SetText(title);
    // Starting from a factory mapping, a free user mapping is proposed. If the search gives
    // nothing in the user range, the first user mapping stands in, and the check for use in
    // HandleEditEvent decides whether to ask. Starting from a user mapping, Save As keeps the
    // program's own number until the encoder changes it.
    if (IsSaveAsChosen() && factory) {
        const int32_t free = FindFreeMidiMappingSlot();
        mMappingNumber = static_cast<uint8_t>(free >= kFirstUserMidiMapping && free <= kLastMapping ? free
                                                                                                   : kFirstUserMidiMapping);
    }
    ShowMappingNumber();
    const bool saveAs = IsSaveAsChosen();
    EnableChoice(mMappingLabel, mNumberLabel, saveAs);
    CheckChoiceBoxes();
}

void CMidiMappingSaveDialog::Activate()
{
    CDialog::Activate();
    // With a factory mapping a destination must be picked anyway, so the popup opens with the
    // number already being edited; otherwise it opens on Save.
    if (IsFactoryMapping()) {
        SetFocus(kNumberItem, true);
        SelectGraphic(kNumberItem);
    } else {
        SetFocus(kSaveItem, false);
    }
}

bool CMidiMappingSaveDialog::HandleEvent(int32_t inControlId, int32_t inValue)
{
    if (inValue == 0)
        return true;
    const bool editing = mEditing != 0;
    const bool enter = inControlId == PanelControl::kEnter || inControlId == PanelControl::kEncoderPush;
    // While the number is edited, the encoder moves it one step per event, whatever the size of
    // inValue, and stops at kFirstUserMidiMapping and kLastMapping, so a factory number can't be
    // dialled. This comes before the base class so that the turn isn't used for anything else.
    if (inControlId == PanelControl::kMainEncoder && editing && mFocus == kNumberItem) {
        if (inValue > 0 && mMappingNumber < kLastMapping)
            ++mMappingNumber;
        else if (inValue <= 0 && mMappingNumber > kFirstUserMidiMapping)
            --mMappingNumber;
        ShowMappingNumber();
        Draw();
        return true;
    }
    if (HandleNameArrows(mNameEditor, kNameItem, inControlId) || HandleExitAndSaveAs(inControlId, inValue, kNumberItem))
        return true;
    // Enter on the number finishes that edit first and only then moves the focus and opens the
    // name, so that one press leads from choosing a number to typing its name.
    if (enter && editing && mFocus == kNumberItem) {
        SelectGraphic(-1);
        SetFocus(kNameItem, true);
        SelectGraphic(kNameItem);
        return true;
    }
    return CBasicSaveDialog::HandleEvent(inControlId, inValue);
}

void CMidiMappingSaveDialog::SelectGraphic(int8_t inIndex)
{
    // Index -1 means leaving the edit in progress. Any other index takes the normal selection
    // first, and only the name item goes on to start its text editor.
    if (inIndex == -1) {
        LeaveEdit(mNameEditor, kNameItem);
        return;
    }
    CDialog::SelectGraphic(inIndex);
    if (inIndex == kNameItem)
        mNameEditor->StartEditing();
}

void CMidiMappingSaveDialog::OnEditStarted(NumericalPadListener* inKeypad)
{
    TakeKeypad(inKeypad);
}

void CMidiMappingSaveDialog::OnEditFinished(NumericalPadListener* inKeypad, const char* inText)
{
    (void)inKeypad;
    (void)inText;
    AfterEditFinished();
}

bool CMidiMappingSaveDialog::HandleEditEvent(int32_t inControlId, int32_t inValue)
{
    // Only the Save button is taken here; false leaves other controls to the caller. Its events
    // with value 0 are consumed without effect, so one press saves once.
    if (inControlId != PanelControl::kSave)
        return false;
    if (inValue == 0)
        return true;
    // The test uses the number on display, not the one the program came with. If it is in use,
    // nothing is written until the prompt is answered.
    if (CPresetManager::IsMidiMappingUsed(mMappingNumber, true)) {
        mRememberedFocus = mFocus;
        mPrompt.OpenPrompt(nullptr, nullptr);
    } else {
        Save();
    }
    return true;
}

void CMidiMappingSaveDialog::Save()
{
    CProgramPreset* program = Program();
    // A missing program takes the same path as a failed write: a message, then kCancelled. The
    // name is read from the editor at this moment, so it holds the latest text.
    if (program == nullptr || !SaveMidiMapping(program->GetMidiMapping(), mMappingNumber, mNameEditor->GetText(),
                                               program->GetProgramInfo().mBytes + ProgramInfo::kMidiMapping)) {
        // Nothing was written: the owner must not go on as after a save.
        ValueDisplayerDialog::GetInstance()->ShowMessage(kWriteFailedText);
        CloseAndCallBack(kCancelled);
        return;
    }
    CloseAndCallBack(kSaved);
}

void CMidiMappingSaveDialog::OnPromptAnswered(uint32_t inUserValue, uint8_t inChoice, void* inContext)
{
    (void)inUserValue;
    // Only answer 1 writes the mapping. With another answer this function does nothing, so the
    // owner gets no callback from here.
    if (inChoice == 1 && inContext != nullptr)
        static_cast<CMidiMappingSaveDialog*>(inContext)->Save();
}

}  // namespace UC
