// The page manager's popups: the modal save, calibration and owner-name popups, the "Reset
// Settings?" prompt, the start-up report and the hardware-surface popup.
#include "HighLevel/PageManager.h"

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CMacroSelectDialog.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CMidiMappingSaveDialog.h"
#include "HighLevel/CSaveMultiDialog.h"
#include "HighLevel/CSaveProgramDialog.h"
#include "HighLevel/CSequenceSaveDialog.h"
#include "HighLevel/CalibrationDialog.h"
#include "HighLevel/Controllers/HardControllerManager.h"
#include "HighLevel/OwnerNameDialog.h"
#include "HighLevel/CPresetBar.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "LowLevel/Plan/PlanManager.h"

namespace UC {

// Opens the popups that cover the pages and keeps the modal state in step with them. The save,
// owner-name and calibration popups first end edit mode on the top dialog, then take the control
// surface's modal lock and set mModalPopupOpen. OnPopupClosed releases both when a popup reports
// that it is done or left. The two prompts and the macro popup do not touch that state; the
// prompts answer through static callbacks that receive the page manager as their context.
void PageManager::LeaveTopEditMode()
{
    PlanManager* plans = PlanManager::GetInstance();
    // With no plan open there is no dialog whose editing could be ended.
    if (plans->GetPlanCount() == 0)
        return;
    if (NaviguableGraphic* top = plans->GetCurrentDialog())
        top->LeaveEditMode();
}

void PageManager::OpenModal(CDialog* inDialog)
{
    LeaveTopEditMode();
    HardControllerManager::GetInstance()->SetModalLock(true);
    inDialog->OpenPopupWithMargin();
    mModalPopupOpen = true;
}

// The same sequence as OpenModal, with PrepareToOpen added just before the popup opens, so a save
// popup can set itself up anew for each opening.
void PageManager::OpenSaveDialog(CBasicSaveDialog* inDialog)
{
    LeaveTopEditMode();
    HardControllerManager::GetInstance()->SetModalLock(true);
    inDialog->PrepareToOpen();
    inDialog->OpenPopupWithMargin();
    mModalPopupOpen = true;
}

void PageManager::OpenSaveProgramDialog()
{
    OpenSaveDialog(mSaveProgramDialog);
}

void PageManager::OpenSaveMultiDialog()
{
    OpenSaveDialog(mSaveMultiDialog);
}

// Slots count from 1 while the popup's index counts from 0, so slot 3 becomes index 2. The index
// has to be set before OpenSaveDialog, which runs PrepareToOpen.
void PageManager::OpenSaveSequenceDialog()
{
    // Built for slot index 0, the popup stores the pattern of the slot the pages show.
    mSequenceSaveDialog->SetSlotIndex(CPresetManager::GetCurrentSlot() - 1);
    OpenSaveDialog(mSequenceSaveDialog);
}

void PageManager::OpenSaveMidiMappingDialog()
{
    OpenSaveDialog(mMidiMappingSaveDialog);
}

void PageManager::OpenOwnerNameDialog()
{
    OpenModal(mOwnerNameDialog);
}

void PageManager::OpenCalibrationDialog()
{
    LeaveTopEditMode();
    // The popups above the page close first: a settings tab's curve editors free the MIDI
    // listener places that the calibration takes.
    if (CDialog* page = GetCurrentDialog())
        page->CloseAbove();
    // The service combination holds numeric key 9: the number entry it started would load a
    // preset under the popup.
    if (PresetChooserComponent* chooser = mPresetBar->GetChooser())
        chooser->StopEditing();
    mCalibrationDialog->OpenPopup();
    mModalPopupOpen = true;
    HardControllerManager::GetInstance()->SetModalLock(true);
    // StopEditing above ends an entry under way; this also resets the listener of the numeric
    // keys, so later digits do not reach the old one.
    HardControllerManager::GetInstance()->ResetNumericalPadListener();
}

void PageManager::OnPopupClosed(int32_t inCode, int32_t inUserValue, void* inContext)
{
    (void)inUserValue;
    PageManager* pages = static_cast<PageManager*>(inContext);
    // A null context or a code other than 0 and 6 changes nothing: the lock and the flag stay set
    // until a later call brings one of those two codes.
    if (pages == nullptr || (inCode != kPopupDone && inCode != kPopupLeft))
        return;
    pages->mModalPopupOpen = false;
    HardControllerManager::GetInstance()->SetModalLock(false);
}

// Adapts the save popups' callback signature to OnPopupClosed. The code passes through unchanged,
// and the sub-dialog number takes the place of the user value, which is ignored there.
void PageManager::OnSaveDialogClosed(uint8_t inCode, uint8_t inSubDialogNmr, void* inContext)
{
    OnPopupClosed(inCode, inSubDialogNmr, inContext);
}

void PageManager::AskResetSettings()
{
    const Rect bounds = mResetSettingsPrompt.GetBounds();
    // Centres the prompt in an area of 320 x 234: bounds of 200 x 40 would give x = 60 and y = 97.
    mResetSettingsPrompt.SetPosition(
        Point{static_cast<int16_t>((320 - bounds.w) / 2), static_cast<int16_t>((234 - bounds.h) / 2)});
    mResetSettingsPrompt.mFocusOkFirst = true;
    mResetSettingsPrompt.OpenPrompt(&PageManager::OnResetSettingsAnswered, this);
}

void PageManager::OnResetSettingsAnswered(uint32_t inUserValue, uint8_t inChoice, void* inContext)
{
    (void)inUserValue;
    (void)inContext;
    // Choice 0 keeps the settings; every other choice resets them.
    if (inChoice == 0)
        return;
    CGlobalSettings::ResetAllSettings(true, true);
    UIParameterManager* parameters = UIParameterManager::GetInstance();
    // Notifies after the reset, so that whatever follows the system parameters picks up the new
    // values.
    if (GlobalUIParameterManager* system = parameters->GetSystemManager())
        system->NotifyAll();
}

// The report must hold at least one line, because the first is read without looking at the count;
// only the first two are shown.
void PageManager::TellStartUpReport(const CPresetManager::StartUpReport& inReport, bool inAskOwnerAfter)
{
    mStartUpReportPrompt.mMessageLabel->SetText(inReport.mLines[0]);
    // The prompt is a member that can be reused, so an absent second line is blanked rather than
    // left with earlier text.
    mStartUpReportPrompt.mMessageLine2->SetText(inReport.mLineCount > 1 ? inReport.mLines[1] : "");
    // Carries the follow-up through the prompt: 1 makes OnStartUpReportAnswered open the
    // owner-name popup.
    mStartUpReportPrompt.SetUserValue(inAskOwnerAfter ? 1 : 0);
    const Rect bounds = mStartUpReportPrompt.GetBounds();
    mStartUpReportPrompt.SetPosition(
        Point{static_cast<int16_t>((320 - bounds.w) / 2), static_cast<int16_t>((234 - bounds.h) / 2)});
    mStartUpReportPrompt.OpenPrompt(&PageManager::OnStartUpReportAnswered, this);
}

void PageManager::OnStartUpReportAnswered(uint32_t inUserValue, uint8_t inChoice, void* inContext)
{
    (void)inChoice;
    // The choice does not matter here. Chaining from the answer keeps the owner-name popup from
    // opening before the report has been dealt with.
    if (inUserValue != 0)
        static_cast<PageManager*>(inContext)->OpenOwnerNameDialog();
}

void PageManager::ShowMacroSelect(const char* inText, bool inDraw)
{
    // Taken before Open, because both later decisions depend on whether the popup was up when the
    // call came in.
    const bool onScreen = mMacroSelectDialog->IsVisible() && mMacroSelectDialog->IsActive();
    if (!onScreen)
        mMacroSelectDialog->Open();
    mMacroSelectDialog->SetText(inText);
    // A full draw is done only for a popup opened by this call and with inDraw set; in the other
    // cases just the text is redrawn.
    if (!onScreen && inDraw)
        mMacroSelectDialog->Draw();
    else
        mMacroSelectDialog->RedrawText();
}

void PageManager::HideMacroSelect()
{
    if (mMacroSelectDialog->IsVisible() && mMacroSelectDialog->IsActive())
        mMacroSelectDialog->Close();
}

}  // namespace UC
