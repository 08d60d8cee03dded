// The base of the save popups: the choice, its graphics and the close callback.
#include "HighLevel/CBasicSaveDialog.h"

#include <cstdio>
#include <initializer_list>

#include "HighLevel/CProgramPreset.h"
#include "HighLevel/Controllers/HardControllerManager.h"
#include "LowLevel/CEditableLabel.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/Font.h"
#include "LowLevel/PanelControls.h"

namespace UC {

namespace {

// Handles what save popups have in common: choosing between saving in place and under another
// number, leaving edit mode, and closing with a report to the owner. HandleEvent and the key
// helpers act on the focus and edit state kept by the dialog base. Closing goes through
// CloseAndCallBack, which pops the popup before it reports the code. A failed save takes the same
// path as a cancel and then opens a prompt with the reason.
constexpr int16_t kScreenW = 320;
constexpr int16_t kScreenH = 234;
// The prompts' look: dark grey box, white text, red focus frame.
constexpr Colour kPromptBox = 0x318C;
constexpr Colour kPromptText = 0x7FFF;
constexpr int32_t kPromptHighlight = 0x7C00;
// Font 1: the longest message, "Program 0400 save incomplete", fits the small prompt's 140 pixels.
constexpr uint32_t kPromptFont = 1;

}  // namespace

CBasicSaveDialog::CBasicSaveDialog(SaveDialogCallback inCallback, void* inContext, int32_t inSubDialogNmr)
    : mContext(inContext),
      mCallback(inCallback),
      mSubDialogNmr(inSubDialogNmr),
      mNotSavedPrompt(0, kPromptBox, kPromptText, "", nullptr, nullptr, false, kPromptHighlight, kPromptFont)
{
    mSaveBox = new CCheckBox(kBackColour);
    // Matches the initial mChoice; later changes reach the boxes through CheckChoiceBoxes.
    mSaveBox->mChecked = 1;
    mSaveLabel = new CLabel("Save", 50, 15, kTextColour, kBackColour, 2, kAlignLeft, 0);
    mSaveAsBox = new CCheckBox(kBackColour);
    mSaveAsBox->mChecked = 0;
    mSaveAsLabel = new CLabel("Save As", 50, 15, kTextColour, kBackColour, 2, kAlignLeft, 0);
    mHintLabel = new CLabel("Press SAVE or EXIT to cancel", 210, 15, kTextColour, kBackColour, 1, kAlignCentre, 0);
}

bool CBasicSaveDialog::HandleEvent(int32_t inControlId, int32_t inValue)
{
    // Zero values are consumed here and don't reach CDialog.
    if (inValue == 0)
        return true;
    if (inControlId == PanelControl::kMenuExit) {
        CloseAndCallBack(kCancelled);
        return true;
    }
    const bool enter = inControlId == PanelControl::kEnter || inControlId == PanelControl::kEncoderPush;
    if (enter && !mEditing && (mFocus == kSaveItem || mFocus == kSaveAsItem)) {
        // The focus index is used directly as the choice, so kSaveItem and kSaveAsItem must stay
        // equal to kChoiceSave and kChoiceSaveAs.
        mChoice = static_cast<uint8_t>(mFocus);
        Update();
        Draw();
        return true;
    }
    return CDialog::HandleEvent(inControlId, inValue);
}

// Reports kCancelled with number 0 even if the popup closes after a save; CloseAndCallBack then
// sends the real code, so the owner must let the later call count. While mClosing is set, a
// CloseSaveDialog from inside the callback does nothing.
void CBasicSaveDialog::Deactivate()
{
    CDialog::Deactivate();
    // Whatever closed the popup, the owner first hears that it is no longer open.
    mClosing = 1;
    if (mCallback != nullptr)
        mCallback(kCancelled, 0, mContext);
    mClosing = 0;
}

void CBasicSaveDialog::CloseSaveDialog()
{
    if (mClosing || !IsOpenPopup())
        return;
    ClosePopup();
}

void CBasicSaveDialog::CloseAndCallBack(uint8_t inCode)
{
    CloseAndCallBack(inCode, static_cast<uint8_t>(mSubDialogNmr & 0xFF));
}

// The callback runs after the pop, and also when there was nothing to pop.
void CBasicSaveDialog::CloseAndCallBack(uint8_t inCode, uint8_t inSubDialogNmr)
{
    CloseSaveDialog();
    if (mCallback != nullptr)
        mCallback(inCode, inSubDialogNmr, mContext);
}

void CBasicSaveDialog::CloseAsNotSaved(const char* inWhat)
{
    CloseAndTell(inWhat, "not saved");
}

bool CBasicSaveDialog::CloseOnFailedSave(int32_t inResult, const char* inWhat)
{
    if (inResult == 0)
        return false;
    CloseAndTell(inWhat, inResult == CProgramPreset::kSaveIncomplete ? "save incomplete" : "not saved");
    return true;
}

// The owner is told first, and the prompt opens afterwards. The prompt is a member of this popup,
// so the owner must not destroy the popup from the callback.
void CBasicSaveDialog::CloseAndTell(const char* inWhat, const char* inOutcome)
{
    CloseAndCallBack(kCancelled);
    // Longer texts are cut off: " save incomplete" takes 16 of the 39 usable characters, which
    // leaves 23 for inWhat.
    char text[40];
    std::snprintf(text, sizeof text, "%s %s", inWhat, inOutcome);
    mNotSavedPrompt.mMessageLabel->SetText(text);
    const Rect bounds = mNotSavedPrompt.GetBounds();
    // Centres the prompt: one 140 pixels wide would start at x = (320 - 140) / 2 = 90.
    mNotSavedPrompt.SetPosition(
        Point{static_cast<int16_t>((kScreenW - bounds.w) / 2), static_cast<int16_t>((kScreenH - bounds.h) / 2)});
    mNotSavedPrompt.OpenPrompt(&CBasicSaveDialog::OnNotSavedAnswered, this);
}

// Nothing is left to do on the answer, since the owner heard of the cancel before the prompt
// opened.
void CBasicSaveDialog::OnNotSavedAnswered(uint32_t inUserValue, uint8_t inChoice, void* inContext)
{
    (void)inUserValue;
    (void)inChoice;
    (void)inContext;
}

void CBasicSaveDialog::CheckChoiceBoxes()
{
    mSaveBox->mChecked = mChoice == kChoiceSave ? 1 : 0;
    mSaveAsBox->mChecked = mChoice == kChoiceSaveAs ? 1 : 0;
}

void CBasicSaveDialog::EnableChoice(CGraphic* inBox, CGraphic* inLabel, bool inEnabled)
{
    for (CGraphic* graphic : {inBox, inLabel}) {
        if (inEnabled)
            graphic->Enable();
        else
            graphic->Disable();
    }
}

bool CBasicSaveDialog::HandleNameArrows(CEditableLabel* inEditor, int8_t inNameItem, int32_t inControlId)
{
    if (!mEditing || mFocus != inNameItem || inControlId < PanelControl::kUp || inControlId > PanelControl::kRight)
        return false;
    static constexpr EditDirection kDirections[] = {kEditUp, kEditDown, kEditLeft, kEditRight};
    // Needs the control ids from kUp to kRight to be consecutive and in the table's order: kUp + 2
    // picks kEditLeft.
    inEditor->HandleDirection(kDirections[inControlId - PanelControl::kUp]);
    inEditor->Draw();
    return true;
}

bool CBasicSaveDialog::HandleExitAndSaveAs(int32_t inControlId, int32_t inValue, int8_t inNumberItem)
{
    if (inControlId == PanelControl::kExit) {
        if (mEditing)
            SelectGraphic(-1);
        else
            CloseAndCallBack(kCancelled);
        return true;
    }
    const bool enter = inControlId == PanelControl::kEnter || inControlId == PanelControl::kEncoderPush;
    if (!enter || mEditing || mFocus != kSaveAsItem)
        return false;
    // The base version is named outright so that a subclass's HandleEvent that called this helper
    // is not entered again. It makes the choice only for a nonzero inValue, so callers must pass
    // one.
    CBasicSaveDialog::HandleEvent(inControlId, inValue);
    SetFocus(inNumberItem, true);
    SelectGraphic(inNumberItem);
    return true;
}

void CBasicSaveDialog::LeaveEdit(CEditableLabel* inEditor, int8_t inNameItem)
{
    // The flag goes first: the editor's stop reports back through AfterEditFinished.
    if (mFocus == inNameItem && mEditing) {
        // With the flag cleared, AfterEditFinished gives back the keypad but does not call
        // SelectGraphic again.
        mEditing = 0;
        inEditor->StopEditing();
    }
    HardControllerManager::GetInstance()->ResetNumericalPadListener();
    // Calls the base directly, so that a subclass's SelectGraphic that uses LeaveEdit does not
    // call itself.
    CDialog::SelectGraphic(-1);
}

void CBasicSaveDialog::TakeKeypad(NumericalPadListener* inKeypad)
{
    HardControllerManager::GetInstance()->SetNumericalPadListener(inKeypad);
}

void CBasicSaveDialog::AfterEditFinished()
{
    HardControllerManager::GetInstance()->ResetNumericalPadListener();
    // Still set when the editor finished by itself; already cleared when LeaveEdit stopped it.
    if (mEditing)
        SelectGraphic(-1);
}

}  // namespace UC
