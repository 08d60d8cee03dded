// The program and multi save popups' common part: choice rules, destination, keys and save chain.
#include "HighLevel/CSaveDialogAbstract.h"

#include <cstring>
#include <initializer_list>

#include "HighLevel/CPresetManager.h"
#include "HighLevel/Controllers/HardControllerManager.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/CTextEditor.h"
#include "LowLevel/CTextEditorChoice.h"
#include "LowLevel/Font.h"
#include "LowLevel/PanelControls.h"

namespace UC {

namespace {

// Decides in the program and multi save popups whether Save and Save As may be chosen, what the
// number, name and project fields show, and when the preset is written. PrepareToOpen and Update
// apply the choice rules, ShowDestination fills the fields, and HandleEvent leads the user from
// number to name to the next field. SAVE enters ProceedSave, which opens the wanted sub-dialogs
// one after another and calls the subclass's SavePreset last. mDestination carries the chosen
// number from ShowDestination to SavePreset.
constexpr uint32_t kEditorFlags = 0x22;  // filled, left aligned
constexpr Point kChoiceArea = {0, 18};
constexpr Point kChoiceAreaSize = {320, 186};
constexpr int32_t kProjectMenuId = 1;
// The text colour of the chooser's digits outside an entry.
constexpr Colour kDigitColour = 0x0000;

}  // namespace

// Builds the shared fields but gives them no place; the subclass constructor adds them to its
// layout and sets mTitle, which is null until then.
CSaveDialogAbstract::CSaveDialogAbstract(SaveDialogCallback inCallback, void* inContext, int32_t inSubDialogNmr)
    : CBasicSaveDialog(inCallback, inContext, inSubDialogNmr)
{
    mChooser = new PresetChooserComponent(this, true);
    mNameEditor = new CTextEditor("", 140, 15, kTextColour, kBackColour, 2, kEditorFlags, 13, this, 3);
    mProjectField = new CTextEditorChoice(kProjectMenuId, "", 120, 15, kChoiceArea, kChoiceAreaSize, kTextColour,
                                          kBackColour, 2, kEditorFlags, 11, this);
    mProjectLabel = new CLabel("Project:", 50, 15, kTextColour, kBackColour, 1, kAlignLeft, 0);
}

CSaveDialogAbstract::~CSaveDialogAbstract()
{
    for (CBasicSaveDialog*& subDialog : mSubDialogs) {
        delete subDialog;
        subDialog = nullptr;
    }
}

CBasicSaveDialog* CSaveDialogAbstract::GetSubDialog(int32_t inIndex) const
{
    return inIndex >= 0 && inIndex < kSubDialogCount ? mSubDialogs[inIndex] : nullptr;
}

const char* CSaveDialogAbstract::GetTitle() const
{
    return mTitle != nullptr ? mTitle->GetText() : "";
}

void CSaveDialogAbstract::SetTitle(const char* inText)
{
    if (mTitle != nullptr)
        mTitle->SetText(inText);
}

void CSaveDialogAbstract::PrepareToOpen(const char* inProjectText)
{
    // The choice goes back to Save before Update, which turns it into Save As for a factory
    // source. A given project is cut to 29 characters plus the terminator.
    mChoice = kChoiceSave;
    Update();
    if (inProjectText != nullptr) {
        std::strncpy(mGivenProject, inProjectText, kGivenProjectSize - 1);
        mGivenProject[kGivenProjectSize - 1] = '\0';
        mHasGivenProject = 1;
    }
}

void CSaveDialogAbstract::SetDestination(int32_t inNumber)
{
    ShowDestination(inNumber, true, false, false);
}

void CSaveDialogAbstract::EnableGraphic(CGraphic* inGraphic, bool inEnabled)
{
    if (inEnabled)
        inGraphic->Enable();
    else
        inGraphic->Disable();
}

void CSaveDialogAbstract::SetUpNeighbours(int8_t inFromNumber, int8_t inFromName)
{
    // Writing item 3 needs at least four navigation items, so a shorter list is left alone.
    if (mCount <= kNameItem)
        return;
    mUp[kNumberItem] = inFromNumber;
    mUp[kNameItem] = inFromName;
}

// A factory source can only be saved under another number, an empty source has just the Save box,
// and any other source keeps both boxes and the current choice. The up-neighbours of number and
// name follow, so that moving up lands on an enabled box.
void CSaveDialogAbstract::Update()
{
    const bool empty = IsCurrentEmpty();
    if (IsCurrentFactoryPreset()) {
        mChoice = kChoiceSaveAs;
        EnableChoice(mSaveBox, mSaveLabel, false);
        EnableChoice(mSaveAsBox, mSaveAsLabel, true);
        SetUpNeighbours(kSaveAsItem, kSaveAsItem);
    } else if (empty) {
        mChoice = kChoiceSave;
        EnableChoice(mSaveBox, mSaveLabel, true);
        EnableChoice(mSaveAsBox, mSaveAsLabel, false);
        SetUpNeighbours(kSaveItem, kSaveItem);
    } else {
        EnableChoice(mSaveBox, mSaveLabel, true);
        EnableChoice(mSaveAsBox, mSaveAsLabel, true);
        SetUpNeighbours(kSaveItem, kSaveAsItem);
    }
    CheckChoiceBoxes();
    // Saving in place keeps the number, name and project of the source.
    const bool editable = mChoice == kChoiceSaveAs || empty;
    // An empty source is editable even under Save, because the subclasses then write it to
    // mDestination as a new preset.
    for (CGraphic* graphic : {static_cast<CGraphic*>(mChooser), static_cast<CGraphic*>(mNameEditor),
                              static_cast<CGraphic*>(mProjectLabel), static_cast<CGraphic*>(mProjectField)})
        EnableGraphic(graphic, editable);
}

void CSaveDialogAbstract::Activate()
{
    CDialog::Activate();
    // With a factory or empty source the destination has to be picked, so editing of the number
    // starts at once.
    if (IsCurrentFactoryPreset() || IsCurrentEmpty()) {
        SetFocus(kNumberItem, true);
        SelectGraphic(kNumberItem);
    } else {
        SetFocus(kSaveItem, false);
    }
}

// With inClamp a factory number is shown as it is; without it NextValidNumber moves the number
// into the user range. With inShowSource the chooser and mDestination stay untouched and just the
// texts change, so the source's name can be the starting text for another destination.
void CSaveDialogAbstract::ShowDestination(int32_t inNumber, bool inRedraw, bool inShowSource, bool inClamp)
{
    const int32_t number = inClamp ? ClampNumber(inNumber) : NextValidNumber(inNumber);
    if (!inShowSource) {
        mDestination = number;
        mChooser->SetNumber(number, kDigitColour);
    }
    mNameEditor->SetText(GetPresetName(number, inShowSource));
    mProjectField->GetEditor()->SetText(mHasGivenProject && inShowSource ? mGivenProject : GetPresetProject(number));
    if (inRedraw) {
        mChooser->Draw();
        mNameEditor->Draw();
        mProjectField->Draw();
    }
}

void CSaveDialogAbstract::HandKeysBack()
{
    HardControllerManager::GetInstance()->ResetNumericalPadListener();
}

const char* CSaveDialogAbstract::NameToWrite()
{
    const char* name = mNameEditor->GetText();
    return std::strcmp(name, kEmptyName) == 0 ? kEmptySourceName : name;
}

bool CSaveDialogAbstract::HandleEvent(int32_t inControlId, int32_t inValue)
{
    if (inValue == 0)
        return true;
    const bool enter = inControlId == PanelControl::kEnter || inControlId == PanelControl::kEncoderPush;
    if (inControlId == PanelControl::kMainEncoder && IsEditingItem(kNumberItem)) {
        const bool multi = mPresetKind != 0;
        const int32_t next = inValue > 0 ? CPresetManager::GetNextUserPreset(mDestination, nullptr, multi)
                                         : CPresetManager::GetPreviousUserPreset(mDestination, nullptr, multi);
        ShowDestination(next, true, false, false);
        return true;
    }
    if (HandleNameArrows(mNameEditor, kNameItem, inControlId) || HandleExitAndSaveAs(inControlId, inValue, kNumberItem))
        return true;
    if (enter && IsEditingItem(kNumberItem)) {
        HandKeysBack();
        mEditing = 0;
        SetFocus(kNameItem, true);
        SelectGraphic(kNameItem);
        return true;
    }
    if (enter && IsEditingItem(kNameItem)) {
        SelectGraphic(-1);
        SetFocus(kFirstFieldItem, false);
        return true;
    }
    return CBasicSaveDialog::HandleEvent(inControlId, inValue);
}

void CSaveDialogAbstract::SelectGraphic(int8_t inIndex)
{
    if (inIndex == -1) {
        LeaveEdit(mNameEditor, kNameItem);
        return;
    }
    // The editor starts from the source's name and project rather than from the "- EMPTY -" of a
    // free destination.
    if (inIndex == kNameItem)
        ShowDestination(GetSourceNumber(), true, true, true);
    CDialog::SelectGraphic(inIndex);
    if (inIndex == kNumberItem)
        HardControllerManager::GetInstance()->SetNumericalPadListener(mChooser);
    else if (inIndex == kNameItem)
        mNameEditor->StartEditing();
}

void CSaveDialogAbstract::OnEditStarted(NumericalPadListener* inKeypad)
{
    TakeKeypad(inKeypad);
}

void CSaveDialogAbstract::OnEditFinished(NumericalPadListener* inKeypad, const char* inText)
{
    (void)inKeypad;
    (void)inText;
    AfterEditFinished();
}

bool CSaveDialogAbstract::HandleEditEvent(int32_t inControlId, int32_t inValue)
{
    if (inControlId == PanelControl::kSave && inValue != 0)
        ProceedSave(kStartedBySave, kStartedBySave);
    return true;
}

// For a multi with slots 0 and 2 checked, SAVE starts at 0 and opens popup 0. Its callback returns
// with 0, so first becomes 1, slot 1 is skipped and popup 2 opens; after that first is 3, nothing
// is left and SavePreset runs. A cancelled sub-dialog ends the chain, but what earlier popups
// saved stays saved.
void CSaveDialogAbstract::ProceedSave(uint8_t inCode, uint8_t inSubDialogNumber)
{
    // Copied before ShowDestination below can replace the field's text, so the sub-dialogs receive
    // what the field held on entry.
    char project[kGivenProjectSize];
    std::strncpy(project, mProjectField->GetEditor()->GetText(), sizeof project - 1);
    project[sizeof project - 1] = '\0';
    int32_t first = 0;
    if (inSubDialogNumber != kStartedBySave) {
        if (CBasicSaveDialog* closed = GetSubDialog(inSubDialogNumber))
            closed->CloseSaveDialog();
        if (inCode == kCancelled)
            return;
        first = inSubDialogNumber + 1;
    }
    // SAVE came while the number was still being edited, so the name step was not reached and the
    // source's name and project are taken.
    if (IsEditingItem(kNumberItem))
        ShowDestination(GetSourceNumber(), true, true, true);
    for (int32_t i = first; i < kSubDialogCount; ++i) {
        if (mSubDialogs[i] != nullptr && IsPartModified(i)) {
            mSubDialogs[i]->PrepareToOpen(project);
            mSubDialogs[i]->OpenPopupWithMargin();
            return;
        }
    }
    SavePreset();
}

void CSaveDialogAbstract::OnSubDialogClosed(uint8_t inCode, uint8_t inSubDialogNumber, void* inContext)
{
    if (inContext != nullptr)
        static_cast<CSaveDialogAbstract*>(inContext)->ProceedSave(inCode, inSubDialogNumber);
}

}  // namespace UC
