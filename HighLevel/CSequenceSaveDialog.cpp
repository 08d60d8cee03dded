// The pattern save popup.
#include "HighLevel/CSequenceSaveDialog.h"

#include <cstdio>
#include <string>

#include "HighLevel/CPresetManager.h"
#include "HighLevel/SequenceManager.h"
#include "HighLevel/SequencerMgr.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/Font.h"
#include "LowLevel/PanelControls.h"
#include "LowLevel/SkinColours.h"

namespace UC {

namespace {

constexpr uint32_t kValueFlags = 0xC3;
constexpr int16_t kPromptX = 70;
constexpr int16_t kPromptY = 50;
// Banks and patterns both run from 0 to 15, so one limit serves both; on screen they read A to P
// and 1 to 16.
constexpr uint8_t kLastIndex = 15;

// Entry n's neighbours: left, right, up, down.
constexpr NavigationRow kNavigation[] = {
    {0, 1, 0, 2}, {0, 2, 1, 4}, {1, 3, 0, 3}, {2, 4, 2, 3}, {3, 4, 1, 4},
};
// Taken from the table, so an added row also raises the count that the constructor hands to
// InitNavigation and uses for its entries array.
constexpr int8_t kEntryCount = sizeof kNavigation / sizeof kNavigation[0];

bool IsFactory(int32_t inBank)
{
    return SequenceManager::GetInstance()->IsFactoryBank(inBank);
}

}  // namespace

// A negative slot index becomes slot 0, as in SetSlotIndex. The prompt's kind given here is only a
// start value: AskConfirmation sets the fitting kind each time before it opens the prompt.
CSequenceSaveDialog::CSequenceSaveDialog(SaveDialogCallback inCallback, void* inContext, int32_t inSlotIndex,
                                         int32_t inUserValue)
    : CBasicSaveDialog(inCallback, inContext, inUserValue),
      mPrompt(CSeqPrompt::kDeleteUsedKind, &CSequenceSaveDialog::OnPromptAnswered, this, gSeqColorSoft),
      mSlotIndex(static_cast<uint32_t>(inSlotIndex < 0 ? 0 : inSlotIndex))
{
    mBounds = Rect{0, 0, kWidth, kHeight};
    InitNavigation(kEntryCount, 0);
    mBackground = new CRoundedRectangle(Rect{0, 0, kWidth, kHeight}, gSeqColorSoft);
    AddGraphicAt(0, 0, mBackground);
    mTitle = new CLabel("Save Seq As?", kWidth, 12, kTextColour, kBackColour, 2, kAlignCentre, 3);
    AddGraphicAt(0, 5, mTitle);
    AddGraphicAt(15, 30, mSaveBox);
    AddGraphicAt(30, 30, mSaveLabel);
    AddGraphicAt(95, 30, mSaveAsBox);
    AddGraphicAt(110, 30, mSaveAsLabel);
    mSwapBox = new CCheckBox(kBackColour);
    mSwapBox->mChecked = 0;
    AddGraphicAt(15, 50, mSwapBox);
    mSwapLabel = new CLabel("Swap", 50, 12, kTextColour, kBackColour, 2, kAlignLeft, 3);
    AddGraphicAt(30, 50, mSwapLabel);
    mBankCaption = new CLabel("Bank", 30, 12, kTextColour, kBackColour, 1, kAlignCentre, 0);
    AddGraphicAt(15, 75, mBankCaption);
    mBankValue = new CLabel("", 30, 12, kTextColour, kBackColour, 1, kValueFlags, 0);
    AddGraphicAt(55, 75, mBankValue);
    mPatternCaption = new CLabel("Pattern", 30, 12, kTextColour, kBackColour, 1, kAlignCentre, 0);
    AddGraphicAt(95, 75, mPatternCaption);
    mPatternValue = new CLabel("", 30, 12, kTextColour, kBackColour, 1, kValueFlags, 0);
    AddGraphicAt(135, 75, mPatternValue);
    mEmptyState = new CLabel("", kWidth, 12, kTextColour, kBackColour, 1, kAlignCentre, 0);
    AddGraphicAt(0, 90, mEmptyState);
    // The hint is as wide as the popup, so that it is centred in it and stays inside it.
    mHintLabel->SetBounds(Rect{0, 0, kWidth, mHintLabel->GetBounds().h});
    // The text passes through a string of its own, so SetText is not given a pointer into the
    // label it is about to change.
    const std::string hint = mHintLabel->GetText();
    mHintLabel->SetText(hint.c_str());
    AddGraphicAt(0, 115, mHintLabel);
    // The order must match both the rows of kNavigation and the item constants: kSwapItem is 2,
    // kBankItem 3 and kPatternItem 4. HandleEvent and StepDestination compare mFocus with those
    // constants, so moving an entry here alone would send Enter or the encoder to the wrong item.
    CGraphic* const entries[kEntryCount] = {mSaveBox, mSaveAsBox, mSwapBox, mBankValue, mPatternValue};
    for (int8_t n = 0; n < kEntryCount; ++n)
        SetNavigation(n, entries[n], kNavigation[n]);
    mPrompt.SetPosition(Point{kPromptX, kPromptY});
}

// Looks the controller up on each call instead of keeping a pointer, so a new slot index takes
// effect at once. The result can be null, and each caller tests for it.
SequencerMgr* CSequenceSaveDialog::Controller() const
{
    return SequencerMgr::GetSlotInstance(static_cast<int>(mSlotIndex));
}

void CSequenceSaveDialog::PrepareToOpen(const char* inProjectText)
{
    (void)inProjectText;
    // Both are reset before Update, which derives the destination, the enabled choices and the
    // boxes from them. For a pattern in a factory bank Update then turns the choice into Save As.
    mSwap = 0;
    mChoice = kChoiceSave;
    Update();
}

void CSequenceSaveDialog::Activate()
{
    CDialog::Activate();
    // The base may decline to activate; the focus is then left alone.
    if (!mIsActive)
        return;
    SequencerMgr* controller = Controller();
    // In a factory bank Update has disabled Save and Swap, so the popup opens directly on the
    // destination bank in edit mode. Otherwise, and also without a controller, it opens on Save.
    if (controller != nullptr && IsFactory(controller->GetCurrentBank())) {
        SetFocus(kBankItem, true);
        SelectGraphic(kBankItem);
    } else {
        SetFocus(kSaveItem, false);
    }
}

// Rebuilds the whole popup from the slot's current pattern and from mChoice and mSwap. A
// destination dialled earlier is lost, so StepDestination calls only ShowDestination. Without a
// controller everything stays as it was.
void CSequenceSaveDialog::Update()
{
    SequencerMgr* controller = Controller();
    if (controller == nullptr)
        return;
    const int bank = controller->GetCurrentBank();
    const int pattern = controller->GetCurrentPattern();
    const bool factory = IsFactory(bank);
    // A factory pattern can be neither overwritten in place nor swapped, so Save As is forced
    // before the boxes and the destination are worked out.
    if (factory) {
        mSwap = 0;
        mChoice = kChoiceSaveAs;
    }
    EnableChoice(mSaveBox, mSaveLabel, !factory);
    EnableChoice(mSwapBox, mSwapLabel, !factory);
    // The destination starts as the current pattern itself, which is what makes plain Save store
    // in place.
    mDestinationBank = static_cast<uint8_t>(bank);
    mDestinationPattern = static_cast<uint8_t>(pattern);
    char title[32];
    // Bank 2 and pattern 4 give "Sequence C5:".
    std::snprintf(title, sizeof title, "Sequence %c%d:", 'A' + bank, pattern + 1);
    mTitle->SetText(title);
    // The current pattern is no valid destination when its bank is a factory one, so the first
    // empty user pattern is proposed. If there is none, the destination becomes kNoPlace and
    // HasDestination fails. From a user bank, Save As keeps proposing the current pattern.
    if (IsSaveAsChosen() && IsFactory(mDestinationBank))
        SequenceManager::GetInstance()->FindFirstEmptyPattern(&mDestinationBank, &mDestinationPattern);
    ShowDestination();
    // In place without swap there is nothing to choose.
    const bool chooses = IsSaveAsChosen() || mSwap != 0;
    for (CLabel* label : {mBankCaption, mBankValue, mPatternCaption, mPatternValue}) {
        if (chooses)
            label->Enable();
        else
            label->Disable();
    }
    CheckChoiceBoxes();
    // Swap runs with mChoice at kChoiceSave, so the Save box has to be cleared after
    // CheckChoiceBoxes; in the other order both boxes could show a check.
    if (mSwap != 0)
        mSaveBox->mChecked = 0;
    mSwapBox->mChecked = mSwap != 0 ? 1 : 0;
}

// Writes the destination and whether its pattern is empty, without drawing; callers draw when
// needed. Bank 4 and pattern 9 read "E" and "10". With no destination, text keeps its empty start
// value and all three labels go blank.
void CSequenceSaveDialog::ShowDestination()
{
    char text[8] = "";
    if (HasDestination())
        std::snprintf(text, sizeof text, "%c", 'A' + mDestinationBank);
    mBankValue->SetText(text);
    if (HasDestination())
        std::snprintf(text, sizeof text, "%d", mDestinationPattern + 1);
    mPatternValue->SetText(text);
    if (!HasDestination())
        mEmptyState->SetText("");
    else if (SequenceManager::GetInstance()->IsPatternEmpty(mDestinationBank, mDestinationPattern))
        mEmptyState->SetText("- EMPTY -");
    else
        mEmptyState->SetText("not empty");
}

// Carries edit mode from one item to the next: HandleEvent calls it to go from Save As or Swap to
// the bank, and from the bank to the pattern.
void CSequenceSaveDialog::EditValue(int8_t inItem)
{
    SelectGraphic(-1);
    SetFocus(inItem, true);
    SelectGraphic(inItem);
}

// Only the sign of the delta counts, so a fast turn of 5 still moves by one. Zero would count as a
// step down, but HandleEvent returns before it gets here with a zero. Values stop at their ends
// and do not wrap.
void CSequenceSaveDialog::StepDestination(int32_t inDelta)
{
    if (!HasDestination())
        return;
    if (mFocus == kBankItem) {
        if (inDelta > 0) {
            if (mDestinationBank < kLastIndex)
                ++mDestinationBank;
        } else if (mDestinationBank > 0 && !IsFactory(mDestinationBank - 1)) {
            --mDestinationBank;
        }
    } else if (mFocus == kPatternItem) {
        if (inDelta > 0) {
            if (mDestinationPattern < kLastIndex)
                ++mDestinationPattern;
        } else if (mDestinationPattern > 0) {
            --mDestinationPattern;
        }
    }
    ShowDestination();
}

bool CSequenceSaveDialog::HandleEvent(int32_t inControlId, int32_t inValue)
{
    // Events with value 0 are taken without effect, so a key acts once per press and
    // StepDestination gets a real direction.
    if (inValue == 0)
        return true;
    const bool editing = mEditing != 0;
    if (inControlId == PanelControl::kEnter || inControlId == PanelControl::kEncoderPush) {
        // While a value is edited the switch sees -1 and no item's case runs; Enter then falls
        // through to the editing step below.
        switch (editing ? -1 : mFocus) {
        case kSaveItem:
            mSwap = 0;
            return CBasicSaveDialog::HandleEvent(inControlId, inValue);
        case kSaveAsItem:
            // The swap flag is cleared before the base handles the choice, so a Swap picked
            // earlier cannot survive. The user is then led straight to the bank value, whatever
            // the base returned.
            mSwap = 0;
            CBasicSaveDialog::HandleEvent(inControlId, inValue);
            EditValue(kBankItem);
            return true;
        case kSwapItem:
            mSwap = 1;
            // Swap is not a choice of its own but mSwap on top of kChoiceSave. IsSaveAsChosen is
            // therefore false in Update, while mSwap alone keeps the bank and pattern labels
            // enabled.
            mChoice = kChoiceSave;
            Update();
            Draw();
            EditValue(kBankItem);
            return true;
        default:
            break;
        }
        // Enter on the bank goes on to the pattern. Enter on the pattern is taken and does
        // nothing: storing is left to the SAVE key.
        if (editing) {
            if (mFocus == kBankItem)
                EditValue(kPatternItem);
            return true;
        }
        return CBasicSaveDialog::HandleEvent(inControlId, inValue);
    }
    // In edit mode the encoder changes the destination instead of reaching the base class.
    if (inControlId == PanelControl::kMainEncoder && editing) {
        StepDestination(inValue);
        Draw();
        return true;
    }
    // Exit cancels the popup only outside edit mode; during an edit it goes to the base.
    if (inControlId == PanelControl::kExit && !editing) {
        CloseAndCallBack(kCancelled);
        return true;
    }
    return CBasicSaveDialog::HandleEvent(inControlId, inValue);
}

// Handles the SAVE key alone and returns false for others. It acts on the press, but takes the
// release too.
bool CSequenceSaveDialog::HandleEditEvent(int32_t inControlId, int32_t inValue)
{
    if (inControlId != PanelControl::kSave)
        return false;
    if (inValue == 0)
        return true;
    if (NeedsConfirmation())
        AskConfirmation();
    else
        Store();
    return true;
}

// A plain store changes only the destination. A swap changes two patterns, so a program's use of
// either one, the destination or the slot's current pattern, is enough to ask.
bool CSequenceSaveDialog::NeedsConfirmation() const
{
    if (mSwap == 0)
        return CPresetManager::IsSequenceUsed(mDestinationBank, mDestinationPattern, true);
    SequencerMgr* controller = Controller();
    if (controller == nullptr)
        return false;
    return CPresetManager::IsSequenceUsed(mDestinationBank, mDestinationPattern, true) ||
           CPresetManager::IsSequenceUsed(controller->GetCurrentBank(), controller->GetCurrentPattern(), false);
}

void CSequenceSaveDialog::AskConfirmation()
{
    // Nowhere to store: the prompt would ask about nothing.
    if (!HasDestination())
        return;
    // The kind is chosen at each opening because the same prompt serves both overwriting and
    // swapping.
    mPrompt.SetPromptKind(mSwap != 0 ? CSeqPrompt::kSwapUsedKind : CSeqPrompt::kOverwriteUsedKind);
    mRememberedFocus = mFocus;
    mPrompt.mFocusOkFirst = true;
    mPrompt.OpenPrompt(nullptr, nullptr);
}

// Reached from the SAVE key directly or from the prompt's answer, so it checks the controller and
// the destination itself. Save and Save As share one path, since for Save the destination is the
// current pattern.
void CSequenceSaveDialog::Store()
{
    SequencerMgr* controller = Controller();
    // With every user pattern in use there is no place to store to: SAVE does nothing.
    if (controller == nullptr || !HasDestination())
        return;
    const bool stored = mSwap == 0 ? controller->StorePattern(mDestinationBank, mDestinationPattern, false)
                                   : controller->SaveBySwap(mDestinationBank, mDestinationPattern);
    // A failed store closes the popup with the pattern's name, such as "Pattern B07" for bank 1
    // and pattern 6, and returns so that kSaved is not reported as well.
    if (!stored) {
        char what[24];
        std::snprintf(what, sizeof what, "Pattern %c%02d", 'A' + mDestinationBank, mDestinationPattern + 1);
        CloseAsNotSaved(what);
        return;
    }
    CloseAndCallBack(kSaved);
}

// The context is the dialog passed to mPrompt in the constructor. Choice 1 stores; with another
// choice nothing is stored and the popup stays open.
void CSequenceSaveDialog::OnPromptAnswered(uint32_t inUserValue, uint8_t inChoice, void* inContext)
{
    (void)inUserValue;
    if (inChoice == 1 && inContext != nullptr)
        static_cast<CSequenceSaveDialog*>(inContext)->Store();
}

}  // namespace UC
