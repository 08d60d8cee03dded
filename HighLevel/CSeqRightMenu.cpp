// The sequencer pages' right-hand menu.
#include "HighLevel/CSeqRightMenu.h"

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/Controllers/HardControllerManager.h"
#include "HighLevel/PageManager.h"
#include "HighLevel/ProgramPageParts.h"
#include "HighLevel/SeqPageParts.h"
#include "HighLevel/SequenceManager.h"
#include "HighLevel/SequencerMgr.h"
#include "LowLevel/CBitmapSliderSmall.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CLabelController.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/Font.h"
#include "LowLevel/PanelControls.h"
#include "LowLevel/SkinColours.h"

namespace UC {

namespace {

// Builds the menu of step commands, global pattern settings, SAVE and DELETE, and ties its rows to
// the current slot's parameters. Update binds the rows, listens to five of the parameters and
// works out which items are enabled; OnParameterChanged then reacts to a new pattern, length, mode
// or sync setting. HandleEvent runs the focused command or starts editing a value. DELETE goes
// through AskDelete, which opens the prompt, and OnPromptAnswered, which does the work. mUpdating
// keeps changes reported during a refresh from being taken for the user's.
constexpr uint32_t kItemFlags = 0xC3;
constexpr int32_t kSettings = SequencerMgr::kSettingsModuleId;
constexpr int32_t kSelection = SequencerMgr::kSelectionModuleId;
// Parameters of the selection module 99 and the settings module 55.
constexpr int32_t kPatternParameter = 0;
constexpr int32_t kBankParameter = 1;
constexpr int32_t kTempoWord = 10;
constexpr int32_t kTempoFactorWord = 11;
constexpr int32_t kPatternLengthWord = 13;
constexpr int32_t kSwingWord = 14;
constexpr int32_t kLoopModeWord = 15;
constexpr int32_t kMidiSyncWord = 16;
constexpr int kMemoryProtectKind = 0;
constexpr int kMemoryProtectIndex = 7;
constexpr int16_t kPromptX = 70;
constexpr int16_t kPromptY = 50;

const char* const kRowNames[CSeqRightMenu::kRowCount] = {"BANK", "PATTERN", "STEPS", "SYNC", "RATE", "MODE", "SWING"};

// An item that draws itself again when it is uncovered: a store or a load under a popup changes its
// text or its state while the popup's saved screen still shows the old ones.
class MenuItemLabel : public CLabel
{
public:
    using CLabel::CLabel;
    void Update() override { Draw(); }
};

CLabel* NewItem(const char* inText, int16_t inWidth)
{
    return new MenuItemLabel(inText, inWidth, 12, kSeqPageBlack, kSeqPageWhite, 1, kItemFlags, 0);
}

CLabelController* NewValue()
{
    return new CLabelController("", 37, 12, kSeqPageBlack, kSeqPageWhite, 1, kItemFlags, 0);
}

// The menu listens to the parameter it binds a row to.
void BindListened(CLabelController* ioRow, CSeqRightMenu* inMenu, int32_t inModule, int32_t inIndex)
{
    // No listener is added when the slot has no such parameter. The row is refreshed either way,
    // through the SimpleGraphicControl version that the qualified call picks.
    if (UIParameter* parameter = BindToCurrentSlot(ioRow, inModule, inIndex))
        parameter->AddListener(inMenu);
    ioRow->SimpleGraphicControl::Update();
}

void SetEnabled(CGraphic* ioGraphic, bool inEnabled)
{
    if (inEnabled)
        ioGraphic->Enable();
    else
        ioGraphic->Disable();
}

// Module and index must both match; a null parameter matches nothing.
bool IsParameter(UIParameter* inParameter, int32_t inModule, int32_t inIndex)
{
    return inParameter != nullptr && inParameter->GetModuleId() == inModule && inParameter->GetParameterId() == inIndex;
}

}  // namespace

// The kind given to mPrompt is only a start value, since AskDelete sets the right one before each
// opening. The menu passes itself as the context that OnPromptAnswered casts back.
CSeqRightMenu::CSeqRightMenu(int32_t inStepsFlag)
    : mStepsFlag(inStepsFlag), mPrompt(CSeqPrompt::kSwapUsedKind, &CSeqRightMenu::OnPromptAnswered, this, gSeqColorSoft)
{
    SetBounds(Rect{0, 0, kWidth, kHeight});
    InitNavigation(kItemCount, 0);
    AddGraphicAt(0, 0, new CRoundedRectangle(Rect{0, 0, kWidth, kHeight}, gSeqColorSoft));
    mReset = NewItem("RESET", 32);
    AddGraphicAt(10, 4, mReset);
    mRand = NewItem("RAND", 32);
    AddGraphicAt(46, 4, mRand);
    AddGraphicAt(0, 21, new CLabel("Globals:", kWidth, 12, kSeqPageBlack, kSeqPageWhite, 1, kAlignCentre, 0));
    for (int32_t r = 0; r < kRowCount; ++r) {
        mRowNames[r] = new CLabel(kRowNames[r], 37, 12, kSeqPageBlack, kSeqPageWhite, 1, 0, 0);
        AddGraphicAt(5, static_cast<int16_t>(39 + 14 * r), mRowNames[r]);
    }
    // Addresses of the members, so that one loop can create the six values and store each in its
    // own field. They go from y 39 to 109 in steps of 14, level with the row names.
    CLabelController** const values[] = {&mBank, &mPattern, &mSteps, &mSync, &mRate, &mMode};
    int16_t y = 39;
    for (CLabelController** value : values) {
        *value = NewValue();
        AddGraphicAt(40, y, *value);
        y = static_cast<int16_t>(y + 14);
    }
    mSwing = new CBitmapSliderSmall(gSeqColorSoft);
    AddGraphicAt(40, 125, mSwing);
    mSave = NewItem("SAVE", 70);
    AddGraphicAt(10, 146, mSave);
    mDelete = NewItem("DELETE", 70);
    AddGraphicAt(10, 160, mDelete);
    mPrompt.SetPosition(Point{kPromptX, kPromptY});

    // The order must match the item numbers, since the index n is both the navigation slot and the
    // number HandleEvent finds in mFocus.
    CGraphic* const items[kItemCount] = {mReset, mRand, mBank, mPattern, mSteps, mSync,
                                         mRate,  mMode, mSwing, mSave, mDelete};
    for (int8_t n = 0; n < kItemCount; ++n) {
        // Up and down run through all items in one chain without wrapping: the first gets -1
        // above, the last -1 below. Only RESET and RAND also have a sideways link, to each other.
        const int8_t up = static_cast<int8_t>(n - 1);
        const int8_t down = static_cast<int8_t>(n + 1 < kItemCount ? n + 1 : -1);
        NavigationRow row{-1, -1, up, down};
        if (n == kResetItem)
            row.right = kRandItem;
        if (n == kRandItem)
            row.left = kResetItem;
        SetNavigation(n, items[n], row);
    }
    // A starting state only: ApplyEnableRules sets both items from the sequencer's mode at each
    // Update.
    if (mStepsFlag == 0) {
        mReset->Disable();
        mRand->Disable();
    }
}

CLabel* CSeqRightMenu::GetItemLabel(int8_t inItem) const
{
    switch (inItem) {
    case kResetItem: return mReset;
    case kRandItem: return mRand;
    case kSaveItem: return mSave;
    case kDeleteItem: return mDelete;
    default: return nullptr;
    }
}

CLabelController* CSeqRightMenu::GetValue(int8_t inItem) const
{
    CLabelController* const rows[] = {mBank, mPattern, mSteps, mSync, mRate, mMode};
    // The rows stand in item order from BANK to MODE, so the item number less kBankItem is the
    // index. SWING is a slider and gives null, as do the command items.
    return inItem >= kBankItem && inItem <= kModeItem ? rows[inItem - kBankItem] : nullptr;
}

void CSeqRightMenu::BindRate(int32_t inSync)
{
    // The RATE row stands for two parameters: the tempo factor (11) when sync is not 0, the tempo
    // (10) when it is.
    BindToCurrentSlot(mRate, kSettings, inSync != 0 ? kTempoFactorWord : kTempoWord);
}

void CSeqRightMenu::Update()
{
    // Without this flag, a change reported while the rows are being bound could start another
    // Update or switch the loop off.
    mUpdating = 1;
    const int slot = CPresetManager::GetCurrentSlot();
    BindListened(mBank, this, kSelection, kBankParameter);
    BindListened(mPattern, this, kSelection, kPatternParameter);
    BindListened(mSteps, this, kSettings, kPatternLengthWord);
    BindListened(mSync, this, kSettings, kMidiSyncWord);
    BindListened(mMode, this, kSettings, kLoopModeWord);
    // Bound without a listener: the menu has nothing to recompute when the swing changes.
    BindToCurrentSlot(mSwing, kSettings, kSwingWord);
    HardControllerManager::GetInstance()->BindSequencerControllers(slot);
    // Needs mSync to be bound already, since its value decides which parameter RATE gets.
    BindRate(mSync->GetValue());
    ApplyEnableRules();
    mUpdating = 0;
}

void CSeqRightMenu::ApplyEnableRules()
{
    SequencerMgr* sequencer = SequencerMgr::GetCurrentInstance();
    // A missing sequencer counts as pattern mode, which leaves RESET and RAND disabled.
    const bool patternMode = sequencer == nullptr || sequencer->IsPatternMode();
    SetEnabled(mReset, !patternMode);
    SetEnabled(mRand, !patternMode);
    mSave->Enable();
    const bool empty = sequencer == nullptr || sequencer->IsWorkingPatternEmpty();
    mDelete->SetText(empty ? "EMPTY" : "DELETE");
    // The test for empty must stay first: it is also true without a sequencer, so the later calls
    // through the pointer are reached only when there is one.
    const bool deletable = !empty && CGlobalSettings::GetSystemParameter(kMemoryProtectKind, kMemoryProtectIndex) == 0 &&
                           !sequencer->IsLocked() &&
                           !SequenceManager::GetInstance()->IsFactoryBank(sequencer->GetCurrentBank());
    SetEnabled(mDelete, deletable);
}

void CSeqRightMenu::ParameterChanged(UIParameter* inParameter, int16_t inValue)
{
    OnParameterChanged(inParameter, inValue);
}

void CSeqRightMenu::OnParameterChanged(UIParameter* inParameter, int16_t inValue)
{
    if (inParameter == nullptr)
        return;
    if (IsParameter(inParameter, kSelection, kPatternParameter) || IsParameter(inParameter, kSelection, kBankParameter)) {
        // A new pattern or bank can change the values and whether DELETE is allowed, so the whole
        // menu is bound and drawn again, unless Update itself caused the change.
        if (mUpdating == 0) {
            Update();
            RedrawOnPageColour(this);
        }
        return;
    }
    if (IsParameter(inParameter, kSettings, kPatternLengthWord) || IsParameter(inParameter, kSettings, kLoopModeWord)) {
        // Only a change made outside a refresh switches the loop off; merely binding the rows to
        // another pattern must not.
        if (mUpdating == 0)
            if (SequencerMgr* sequencer = SequencerMgr::GetCurrentInstance())
                sequencer->SetLoopOff(true);
        return;
    }
    if (IsParameter(inParameter, kSettings, kMidiSyncWord)) {
        HardControllerManager::GetInstance()->BindSequencerControllers(CPresetManager::GetCurrentSlot());
        // Takes the value just reported rather than reading the SYNC row, so it does not depend on
        // the row having been updated first.
        BindRate(inValue);
    }
}

void CSeqRightMenu::UnbindParameters()
{
    // Mirrors the five BindListened calls in Update; a row that becomes listened to there needs
    // its index here too. RATE and SWING are absent because the menu never listens to them.
    for (int32_t index : {kBankParameter, kPatternParameter})
        if (UIParameter* parameter = SeqSlotParameter(kSelection, index))
            parameter->RemoveListener(this);
    for (int32_t index : {kPatternLengthWord, kMidiSyncWord, kLoopModeWord})
        if (UIParameter* parameter = SeqSlotParameter(kSettings, index))
            parameter->RemoveListener(this);
    CDialog::UnbindParameters();
}

void CSeqRightMenu::Deactivate()
{
    CloseAbove();
    CDialog::Deactivate();
}

bool CSeqRightMenu::HandleEvent(int32_t inControlId, int32_t inValue)
{
    // Releases are swallowed, so a command runs once for each press.
    if (inValue == 0)
        return true;
    if (inControlId != PanelControl::kEnter && inControlId != PanelControl::kEncoderPush) {
        // The base's answer is dropped: the menu reports other controls as handled in any case.
        CDialog::HandleEvent(inControlId, inValue);
        return true;
    }
    // While a value is being edited, Enter ends the edit and runs no command.
    if (mEditing) {
        SelectGraphic(-1);
        return true;
    }
    SequencerMgr* sequencer = SequencerMgr::GetCurrentInstance();
    const bool patternMode = sequencer == nullptr || sequencer->IsPatternMode();
    switch (mFocus) {
    case kResetItem:
        // Not being in pattern mode implies that the sequencer exists, so this test also guards
        // the pointer.
        if (!patternMode)
            sequencer->ClearSteps();
        break;
    case kRandItem:
        if (!patternMode)
            sequencer->RandomizeSteps();
        break;
    case kSaveItem:
        CloseAbove();
        PageManager::GetInstance()->OpenSaveSequenceDialog();
        break;
    case kDeleteItem:
        CloseAbove();
        AskDelete();
        break;
    default:
        // The value rows have no command of their own; Enter selects the focused one.
        if (mFocus != kNoFocus)
            SelectGraphic(mFocus);
        break;
    }
    return true;
}

void CSeqRightMenu::AskDelete()
{
    SequencerMgr* sequencer = SequencerMgr::GetCurrentInstance();
    if (sequencer == nullptr)
        return;
    const int bank = sequencer->GetCurrentBank();
    const int pattern = sequencer->GetCurrentPattern();
    // The answer is recognised by this value and not by the kind, so all three texts below lead to
    // the same branch in OnPromptAnswered.
    mPrompt.SetUserValue(kDeleteQuestion);
    // The factory test goes first: such a pattern gets the notice without Cancel even if a program
    // uses it.
    if (SequenceManager::GetInstance()->IsFactoryBank(bank))
        mPrompt.SetPromptKind(CSeqPrompt::kFactoryPatternKind);
    else if (CPresetManager::IsSequenceUsed(bank, pattern, false))
        mPrompt.SetPromptKind(CSeqPrompt::kDeleteUsedKind);
    else
        mPrompt.SetPromptKind(CSeqPrompt::kDeleteKind);
    mRememberedFocus = mFocus;
    mPrompt.mFocusOkFirst = true;
    mPrompt.OpenPrompt(nullptr, nullptr);
}

void CSeqRightMenu::OnPromptAnswered(uint32_t inUserValue, uint8_t inChoice, void* inContext)
{
    CSeqRightMenu* menu = static_cast<CSeqRightMenu*>(inContext);
    if (menu == nullptr)
        return;
    SequencerMgr* sequencer = SequencerMgr::GetCurrentInstance();
    // The factory bank is tested again because the notice's Ok arrives with the same user value as
    // a real confirmation and must delete nothing.
    if (inChoice != 0 && inUserValue == kDeleteQuestion && sequencer != nullptr &&
        !SequenceManager::GetInstance()->IsFactoryBank(sequencer->GetCurrentBank())) {
        // Deleting means storing an emptied pattern. The reset has to come before the store, or
        // the old content would be written back.
        sequencer->ResetWorkingPattern();
        sequencer->StoreCurrentPattern(true);
        PageManager::GetInstance()->ShowPage();
    }
    // Reached for both answers, so a refusal closes the prompt as well.
    menu->CloseAbove();
}

}  // namespace UC
