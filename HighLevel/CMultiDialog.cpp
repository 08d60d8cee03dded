// The SLOTS page: four slot columns, the master level, the embedded browser and the new-multi prompt.
#include "HighLevel/CMultiDialog.h"

#include "HighLevel/CMultiSlice.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramBrowser.h"
#include "HighLevel/PageManager.h"
#include "HighLevel/Prompts.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "HighLevel/ZonesDialog.h"
#include "LowLevel/CDisplay.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CProgramBitmapSlider.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/Font.h"
#include "LowLevel/ReportAssert.h"
#include "LowLevel/SkinColours.h"

namespace UC {

namespace {

constexpr Colour kCaption = 0x318C;
constexpr int32_t kMasterLevelModule = 91;
constexpr int32_t kMasterLevelIndex = 5;
constexpr int16_t kFirstColumnX = 55;
// Column x is 55 + 66 x index, which gives 55, 121, 187 and 253 for the four slices.
constexpr int16_t kColumnPitch = 66;
constexpr Point kPromptAt = {95, 75};
constexpr Point kBrowserAt = {0, 18};
constexpr int8_t kNone = -1;

}  // namespace

CMultiDialog::CMultiDialog(ZonesDialog* inZones) : mZones(inZones)
{
    mBounds = Rect{0, 0, kScreenWidth, kScreenHeight};
    AddGraphicAt(5, 5, new CRectangle(Rect{0, 0, 34, 175}, gMultiColor, gMultiColor, kDrawFill | kDrawRounded));
    AddGraphicAt(5, 22, new CLabel("Master", 35, 11, kCaption, gMultiColor, kSmallFontId, kAlignCentre | 2, 0));
    AddGraphicAt(5, 34, new CLabel("Level", 35, 11, kCaption, gMultiColor, kSmallFontId, kAlignCentre | 2, 0));
    mMasterLevel = new CProgramBitmapSlider(gMultiColor);
    AddGraphicAt(12, 114, mMasterLevel);
    InitNavigation(kSliceCount, 0);
    for (int32_t index = 0; index < kSliceCount; ++index) {
        // A slice gets its slot number counted from 1, while mSlices and the navigation count from
        // 0. The page itself is the context that SliceTrampoline casts back.
        mSlices[index] = new CMultiSlice(static_cast<uint8_t>(index + 1), &CMultiDialog::SliceTrampoline, this);
        AddGraphicAt(static_cast<int16_t>(kFirstColumnX + kColumnPitch * index), 5, mSlices[index]);
        mSlices[index]->SetOpenOnFocus(true);
        mSlices[index]->SetOwner(this);
        // The outer columns have no neighbour on their far side, so the focus does not wrap
        // around.
        const int8_t left = index > 0 ? static_cast<int8_t>(index - 1) : kNone;
        const int8_t right = index + 1 < kSliceCount ? static_cast<int8_t>(index + 1) : kNone;
        SetNavigation(static_cast<int8_t>(index), mSlices[index], NavigationRow{left, right, kNone, kNone});
    }
    // The browser and the prompt open over the page and are not its children, so the destructor
    // deletes both.
    mBrowser = new CProgramBrowser(true);
    mPrompt = new CSmallPrompt(0, gMultiColorSoft, Palette::kBlack, "Create a new multi ?",
                               &CMultiDialog::OnNewMultiConfirmed, this, true, -1, kSmallFontId);
}

CMultiDialog::~CMultiDialog()
{
    delete mBrowser;
    delete mPrompt;
}

void CMultiDialog::SliceTrampoline(int16_t inEvent, int16_t inField, void* inContext)
{
    static_cast<CMultiDialog*>(inContext)->OnSliceEvent(inEvent, inField);
}

void CMultiDialog::Initialize()
{
    mBrowser->Initialize();
    for (CMultiSlice* slice : mSlices)
        slice->Initialize();
}

void CMultiDialog::Update()
{
    UIParameter* master =
        UIParameterManager::GetInstance()->GetUIParameter(SYSEX_TARGET_TOP_LEVEL, kMasterLevelModule, kMasterLevelIndex);
    // Without the parameter the slider keeps the binding it had.
    if (master != nullptr)
        mMasterLevel->SetUIParameter(master);
    CloseAbove();
    // Outside multi mode only the first slice shows a program; the others are cleared and shown
    // empty. In multi mode each slice follows whether its slot holds a program. Either way the
    // state is set before the slice's own Update.
    if (!CPresetManager::IsMultiMode()) {
        mSlices[0]->Update();
        for (int32_t index = 1; index < kSliceCount; ++index) {
            mSlices[index]->ClearFields();
            mSlices[index]->ShowEmpty();
            mSlices[index]->Update();
        }
    } else {
        for (int32_t index = 0; index < kSliceCount; ++index) {
            if (CPresetManager::SlotHoldsProgram(index)) {
                mSlices[index]->ShowUsed();
            } else {
                mSlices[index]->ShowEmpty();
                mSlices[index]->ClearFields();
            }
            mSlices[index]->Update();
        }
    }
    mMasterLevel->Update();
}

void CMultiDialog::Activate()
{
    CDialog::Activate();
    // Slots count from 1 and focus indices from 0, so slot 3 puts the focus on index 2. The slot
    // is already current, so SetFocus below does not select it again.
    const int8_t current = static_cast<int8_t>(CPresetManager::GetCurrentSlot() - 1);
    if (mFocus != current)
        SetFocus(current, false);
}

void CMultiDialog::Deactivate()
{
    SelectGraphic(-1);
    CDialog::Deactivate();
    for (CMultiSlice* slice : mSlices)
        slice->ResetLevelSlider();
    mMasterLevel->ResetPosition();
}

// Moving the focus also selects the slot. Nothing is selected when the focus did not move, when
// there was none before, or when it left the slices. inNoDraw has no effect, as the base is always
// given false.
void CMultiDialog::SetFocus(int8_t inIndex, bool inNoDraw)
{
    (void)inNoDraw;
    const int8_t before = mFocus;
    CDialog::SetFocus(inIndex, false);
    if (mFocus == before || before == kNoFocus || mFocus < 0 || mFocus >= kSliceCount)
        return;
    // Focusing an empty slot leaves the current slot as it was. Moving from index 0 to a used
    // index 2 makes slot 3 current and redraws the preset bar.
    if (CPresetManager::SlotHoldsProgram(mFocus) && CPresetManager::GetCurrentSlot() != mFocus + 1) {
        CPresetManager::SetCurrentSlot(mFocus + 1, true);
        PageManager::GetInstance()->RedrawPresetBarAndFlush();
    }
}

// True means that the prompt was opened and the caller must not move the focus. That happens only
// outside multi mode with the focus on the first slice.
bool CMultiDialog::AskNewMulti()
{
    if (CPresetManager::IsMultiMode() || mFocus != 0)
        return false;
    mPrompt->SetPosition(kPromptAt);
    mPrompt->mFocusOkFirst = true;
    mPrompt->OpenPrompt(nullptr, nullptr);
    return true;
}

void CMultiDialog::MoveRight()
{
    if (!AskNewMulti())
        CDialog::MoveRight();
}

void CMultiDialog::EncoderTurn(int16_t inDelta)
{
    // Only a single step forward, a delta of exactly 1, may ask. Other deltas go straight to the
    // base without calling AskNewMulti.
    if (inDelta != 1 || !AskNewMulti())
        CDialog::EncoderTurn(inDelta);
}

void CMultiDialog::OnNewMultiConfirmed(uint32_t inUserValue, uint8_t inChoice, void* inContext)
{
    CMultiDialog* page = static_cast<CMultiDialog*>(inContext);
    if (inUserValue != 0 || inChoice != 1 || page == nullptr)
        return;
    // The multi must exist before the page is updated and the focus moves on, since both Update
    // and SetFocus read the preset manager's state.
    CPresetManager::NewMulti();
    page->Update();
    // The base's method is called directly to pass over this page's MoveRight and its question.
    // The browser then gets the slice that the focus reached.
    page->CDialog::MoveRight();
    page->mBrowser->SetSlot(page->mFocus);
    page->mBrowser->Update();
    page->mBrowser->SetPosition(kBrowserAt);
    page->mBrowser->OpenPopup();
}

void CMultiDialog::OpenBrowser()
{
    mBrowser->SetPosition(kBrowserAt);
    mBrowser->OpenPopup();
    mBrowser->SetSlot(mRememberedFocus);
}

void CMultiDialog::OnSliceEvent(int16_t inEvent, int16_t inField)
{
    (void)inField;
    if (inEvent == CMultiSlice::kAskProgram)
        OpenBrowser();
}

int32_t CMultiDialog::UsedSlotCount() const
{
    int32_t used = 0;
    for (int32_t index = 0; index < kSliceCount; ++index)
        used += CPresetManager::SlotHoldsProgram(index) ? 1 : 0;
    return used;
}

void CMultiDialog::DeleteSlot()
{
    // The test guarantees multi mode, a used slot under the focus and at least one other used
    // slot, so a program remains after the deletion.
    if (!IsMenuBarItemEnabled(kDeletePlace))
        return;
    const int32_t deleted = mFocus;
    CPresetManager::ClearSlotAndPostLoad(deleted);
    int32_t found = -1;
    // The nearest used slot to the left is preferred; failing that, the search runs down from the
    // last slot. With 0, 2 and 3 used, deleting 2 selects 0, while deleting 0 selects 3.
    for (int32_t index = deleted - 1; index >= 0 && found == -1; --index)
        found = CPresetManager::SlotHoldsProgram(index) ? index : -1;
    for (int32_t index = kSliceCount - 1; index >= 0 && found == -1; --index)
        found = CPresetManager::SlotHoldsProgram(index) ? index : -1;
    if (UC_ASSERT_TEXT(found != -1, "found != -1")) {
        CPresetManager::SetCurrentSlot(found + 1, true);
        SelectGraphic(-1);
        // The base's SetFocus is enough, because the slot has just been made current and the
        // preset bar is redrawn below.
        CDialog::SetFocus(static_cast<int8_t>(found), false);
    }
    Update();
    PageManager::GetInstance()->RedrawPresetBarAndFlush();
}

bool CMultiDialog::HasCustomMenuBarItem(int32_t inPlace)
{
    return inPlace == kConfigPlace || inPlace == kDeletePlace;
}

const char* CMultiDialog::GetMenuBarItemText(int32_t inPlace)
{
    UC_ASSERT_TEXT(inPlace >= 0 && inPlace <= 8, "(inMenuPlaceNmr >= 0) && (inMenuPlaceNmr <= 8)");
    if (inPlace == kConfigPlace)
        return "CONFIG";
    if (inPlace == kDeletePlace)
        return "DELETE";
    return "";
}

bool CMultiDialog::IsMenuBarItemEnabled(int32_t inPlace)
{
    if (!CPresetManager::IsMultiMode())
        return false;
    if (inPlace == kConfigPlace)
        return true;
    // The last remaining program cannot be deleted, and an empty slot offers nothing to delete.
    if (inPlace == kDeletePlace)
        return UsedSlotCount() > 1 && mFocus >= 0 && mFocus < kSliceCount && CPresetManager::SlotHoldsProgram(mFocus);
    return false;
}

void CMultiDialog::OnMenuBarItemPressed(int32_t inPlace)
{
    // Without a zones dialog CONFIG does nothing. DELETE needs no test here, as DeleteSlot checks
    // the item's state itself.
    if (inPlace == kConfigPlace && mZones != nullptr)
        mZones->ShowConfigMenu();
    else if (inPlace == kDeletePlace)
        DeleteSlot();
}

bool CMultiDialog::IsMenuBarPlaceActive(int32_t inPlace)
{
    // Only the zones place depends on the mode: it is active in multi mode alone.
    return inPlace != kZonesPlace || CPresetManager::IsMultiMode();
}

}  // namespace UC
