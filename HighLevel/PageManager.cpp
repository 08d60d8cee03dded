// The page manager: page table, menu layouts, page changes and the three redraw areas.
#include "HighLevel/PageManager.h"

#include "HighLevel/Template/Template.h"
#include "HighLevel/Template/TemplateManager.h"

#include "HighLevel/CDebug2Dialog.h"
#include "HighLevel/CDemoDialog.h"
#include "HighLevel/CFxDialog.h"
#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CHomeMainDialog.h"
#include "HighLevel/CJoystickLiveDialog.h"
#include "HighLevel/CLivePage.h"
#include "HighLevel/CMidiDialog.h"
#include "HighLevel/CMidiMappingSaveDialog.h"
#include "HighLevel/CMultiBrowser.h"
#include "HighLevel/CMultiDialog.h"
#include "HighLevel/DiagramDialog.h"
#include "HighLevel/CPresetBar.h"
#include "HighLevel/CPresetInfoDialog.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramAdvJoystickDialog.h"
#include "HighLevel/CProgramBrowser.h"
#include "HighLevel/CProgramLFODialog.h"
#include "HighLevel/CProgramMixerDialog.h"
#include "HighLevel/CProgramVortanDialog.h"
#include "HighLevel/CSaveMultiDialog.h"
#include "HighLevel/CSaveProgramDialog.h"
#include "HighLevel/CSeqAllDialog.h"
#include "HighLevel/CSeqArpegioDialog.h"
#include "HighLevel/CSeqEditDialog.h"
#include "HighLevel/CSeqGrooveDialog.h"
#include "HighLevel/CSequenceSaveDialog.h"
#include "HighLevel/CTemplateDialog.h"
#include "HighLevel/CalibrationDialog.h"
#include "HighLevel/Controllers/HardControllerManager.h"
#include "HighLevel/CMacroEnvDialog.h"
#include "HighLevel/CMacroFilterDialog.h"
#include "HighLevel/CMacroLFODialog.h"
#include "HighLevel/CMacroOscDialog.h"
#include "HighLevel/CMacroSelectDialog.h"
#include "HighLevel/GlobalSettingsDialog.h"
#include "HighLevel/LedMgr.h"
#include "HighLevel/MenuBar.h"
#include "HighLevel/OwnerNameDialog.h"
#include "HighLevel/ModuleDialogs.h"
#include "HighLevel/ProgramModDialog.h"
#include "HighLevel/ValueDisplayerDialog.h"
#include "HighLevel/ZonesDialog.h"
#include "LowLevel/CDisplay.h"
#include "LowLevel/PanelControls.h"
#include "LowLevel/Plan/PlanManager.h"
#include "LowLevel/ReportAssert.h"
#include "LowLevel/SkinColours.h"

namespace UC {

namespace {

// Keeps the table of editor pages, shows one of them between a menu bar and a preset bar, and
// turns panel buttons into page changes, popups and menu actions. A button reaches
// UIThreadProcessControl, which leads through SoftKey or ShowGroupPage to SetPage; that records
// the page, remembers it for its group, sets the group LEDs and calls ShowPage. Drawing goes to a
// temporary buffer between LockRedraw and UnlockRedraw, and Flush copies the finished lines. Code
// that needs the page really shown must ask GetPageId, because mCurrentPage may hold a patch page
// that is not reachable.
constexpr int kNoPage = -1;

const char* const kPageNames[PageManager::kPageCount] = {
    "MAIN",  "DEMO",  "SETTING", "INFO",  "DEBUG2", "PGRM",  "MULTI",  "NEW",    "MIXER",  "PERF",   "2D ENV", "VORTAN",
    "LFO 1", "LFO 2", "RACK",    "PATCH", "SLOTS",  "ZONES", "ALL",    "SEQ1",   "SEQ2",   "SEQ3",   "ARPEG.", "GROOVE",
    "FX 1",  "FX 2",  "FX 3",    "LIVE",  "OSC",    "FILTER", "LFO",   "ENV",    "JOYSTK", "MIDI",
};

// A row ends at -1 or after 7 entries.
constexpr int8_t kPageGroups[PageManager::kGroupCount][7] = {
    {0, 1, 2, 3, 4, -1, -1},       {5, 6, 7, -1, -1, -1, -1},     {8, 9, 10, 11, 12, 13, -1},
    {14, 15, -1, -1, -1, -1, -1},  {16, 17, -1, -1, -1, -1, -1},  {18, 19, 20, 21, 22, 23, -1},
    {24, 25, 26, -1, -1, -1, -1},  {27, 28, 29, 30, 31, 32, 33},
};

// A dash (-1) is a place that the page itself may fill.
constexpr int8_t kMenuLayouts[PageManager::kLayoutCount][PageManager::kPlaceCount] = {
    {0, 1, 2, -1, -1, -1, -1, -1},       {0, 1, 2, -1, -1, -1, 3, 4},         {0, -1, -1, -1, -1, -1, -1, -1},
    {5, 6, 7, -1, -1, -1, -1, -1},       {8, 9, 10, 11, 12, 13, -1, -1},      {14, 15, -1, -1, -1, -1, -1, -1},
    {16, 17, -1, -1, -1, -1, -1, -1},    {23, 18, 19, 20, 21, 22, -1, -1},    {24, 25, 26, -1, -1, -1, -1, -1},
    {27, 28, 29, 30, 31, 32, -1, 33},
};

// The menu layout of each page; pages 0 to 3 take layout 1 with "EnableDebug2".
constexpr MenuLayout kPageLayouts[PageManager::kPageCount] = {
    0, 0, 0, 0, 2, 3, 3, 3, 4, 4, 4, 4, 4, 4, 5, 5, 6, 6, 7, 7, 7, 7, 7, 7, 8, 8, 8, 9, 9, 9, 9, 9, 9, 9,
};

constexpr Colour kSeqCurrentColour = 0x7F9C;
constexpr int16_t kScreenW = 320;
constexpr int16_t kScreenH = 234;
constexpr int16_t kMenuBarEnd = 18;
constexpr int16_t kPageEnd = 204;
// Together with the index below, this picks the system parameter that makes the Save button do
// nothing when it is not zero.
constexpr int kMemoryProtectKind = 0;
constexpr int kMemoryProtectIndex = 7;

// The rack page shows the rack dialog of the current slot's template.
CDialog* RackDialogOfCurrentSlot()
{
    // Slots count from 1 and layers from 0, so slot 1 reads layer 0.
    const uint32_t layer = static_cast<uint32_t>(CPresetManager::GetCurrentSlot() - 1);
    TemplateManager& templates = TemplateManager::GetInstance();
    Template* slotTemplate = templates.GetTemplate(templates.GetLayerTemplateId(layer));
    return slotTemplate != nullptr ? slotTemplate->GetRackDialog() : nullptr;
}

// Centres a popup across the screen and within the given height, then lifts it by inRaise. A popup
// of 240 by 115 in a height of 215 lands at x = (320 - 240) / 2 = 40 and y = (215 - 115) / 2 = 50.
void Centre(CGraphic* ioPopup, int16_t inScreenHeight, int16_t inRaise)
{
    const Rect bounds = ioPopup->GetBounds();
    ioPopup->SetPosition(Point{static_cast<int16_t>((kScreenW - bounds.w) / 2),
                               static_cast<int16_t>((inScreenHeight - bounds.h) / 2 - inRaise)});
}

}  // namespace

// One bit for each kind of request, set by PostRequest and taken by ProcessRequests.
std::atomic<uint32_t> PageManager::sRequests{0};

// The first call builds every page and popup inside the initialisation of the local static. No
// constructor run from there may call GetInstance, because re-entering that initialisation is
// undefined behaviour.
PageManager* PageManager::GetInstance()
{
    static PageManager* sInstance = new PageManager();
    return sInstance;
}

PageManager::PageManager()
    : mResetSettingsPrompt(0, 0x318C, 0x7FFF, "Reset Settings?", nullptr, nullptr, true, 0x7C00, 2),
      mStartUpReportPrompt(0, 0x318C, 0x7FFF, "", nullptr, nullptr, false, 0x7C00, 1)
{
    // One row per menu layout, in layout order. The skin colours are copied here once, so a later
    // change of a skin variable does not reach the menus.
    const Colour skins[kLayoutCount][2] = {
        {gHomeColor, gHomeColorSoft},       {gHomeColor, gHomeColorSoft},   {gHomeColor, gHomeColorSoft},
        {gPresetColor, gPresetColorSoft},   {gProgramColor, gProgramColorSoft}, {gLayerColor, gLayerColorSoft},
        {gMultiColor, gMultiColorSoft},     {gSeqColor, gSeqColorSoft},     {gFxColor, gFxColorSoft},
        {gLiveColor, gLiveColorSoft},
    };
    for (int32_t layout = 0; layout < kLayoutCount; ++layout) {
        mMenuColours[layout][0] = skins[layout][0];
        mMenuColours[layout][1] = skins[layout][1];
        // DrawPage also fills the page area with colour 2, so the pages of layout 7 get this
        // colour as their background too.
        mMenuColours[layout][2] = layout == 7 ? kSeqCurrentColour : skins[layout][1];
    }
    BuildPages();
    mPresetBar = new CPresetBar();
    mMenuBar = new MenuBar();
    mMenuBar->SetActive(true);
    BuildPopups();
    CreateModuleDialogs();
}

void PageManager::BuildPages()
{
    auto set = [this](PageId inPage, CDialog* inDialog) {
        mPages[inPage].mDialog = inDialog;
        mPages[inPage].mMenuLayout = kPageLayouts[inPage];
    };
    set(0, new CHomeMainDialog());
    set(1, new CDemoDialog());
    set(3, new CPresetInfoDialog());
    set(2, new GlobalSettingsDialog());
    // Must follow the set calls for pages 0 to 3, since set writes the layout from kPageLayouts
    // and would overwrite this choice.
    const MenuLayout first = CGlobalSettings::GetEnableDebug2() ? 1 : 0;
    for (PageId page = 0; page <= 3; ++page)
        mPages[page].mMenuLayout = first;
    set(4, new CDebug2Dialog());
    set(5, new CProgramBrowser());
    set(6, new CMultiBrowser());
    set(7, new CTemplateDialog());
    set(8, new CProgramMixerDialog());
    set(9, new ProgramModDialog());
    set(10, new CProgramAdvJoystickDialog());
    set(11, new CProgramVortanDialog());
    set(12, new CProgramLFODialog(0));
    set(13, new CProgramLFODialog(1));
    set(kRackPage, nullptr);
    set(kPatchPage, new CDiagramDialog());
    // Built before page 16 because CMultiDialog takes this same dialog as its argument.
    ZonesDialog* zones = new ZonesDialog();
    set(17, zones);
    set(16, new CMultiDialog(zones));
    set(18, new CSeqAllDialog());
    set(19, new CSeqEditDialog(0));
    set(20, new CSeqEditDialog(1));
    set(21, new CSeqEditDialog(2));
    set(22, new CSeqArpegioDialog());
    set(23, new CSeqGrooveDialog());
    set(24, new CFxDialog(0));
    set(25, new CFxDialog(1));
    set(26, new CFxDialog(2));
    set(27, new CLivePage());
    set(28, new CMacroOscDialog());
    set(29, new CMacroFilterDialog());
    set(30, new CMacroLFODialog());
    set(31, new CMacroEnvDialog());
    set(32, new CJoystickLiveDialog());
    set(33, new CMidiDialog());
}

// Builds each popup once and places it for later use. The save dialogs report their closing to
// OnSaveDialogClosed, the calibration and owner-name popups to OnPopupClosed, all with this
// manager as context.
void PageManager::BuildPopups()
{
    mMacroSelectDialog = new CMacroSelectDialog();
    Centre(mMacroSelectDialog, kScreenH, 0);
    mSaveProgramDialog = new CSaveProgramDialog(&PageManager::OnSaveDialogClosed, this, -1);
    Centre(mSaveProgramDialog, kScreenH, 0);
    mSaveMultiDialog = new CSaveMultiDialog(&PageManager::OnSaveDialogClosed, this);
    Centre(mSaveMultiDialog, kScreenH, 5);
    mSequenceSaveDialog = new CSequenceSaveDialog(&PageManager::OnSaveDialogClosed, this, 0, -1);
    Centre(mSequenceSaveDialog, kScreenH, 0);
    mMidiMappingSaveDialog = new CMidiMappingSaveDialog(&PageManager::OnSaveDialogClosed, this, 0, -1);
    Centre(mMidiMappingSaveDialog, kScreenH, 0);
    mCalibrationDialog = new CalibrationDialog(&PageManager::OnPopupClosed, this);
    mCalibrationDialog->SetPosition(
        Point{static_cast<int16_t>((kScreenW - mCalibrationDialog->GetBounds().w) / 2), 19});
    mOwnerNameDialog = new OwnerNameDialog(&PageManager::OnPopupClosed, this);
    Centre(mOwnerNameDialog, 215, 0);
}

// Only sets a bit, so it can be called from another thread, and the same request posted twice
// before ProcessRequests runs is carried out once.
void PageManager::PostRequest(Request inRequest)
{
    sRequests.fetch_or(inRequest, std::memory_order_acq_rel);
}

void PageManager::ProcessRequests()
{
    // Reads and clears in one atomic step: a request posted after it stays set for the next call
    // instead of being lost.
    const uint32_t requests = sRequests.exchange(0, std::memory_order_acq_rel);
    if (requests & kRequestHiddenPages)
        EnableHiddenPages();
    if (requests & kRequestCalibrationDialog)
        OpenCalibrationDialog();
}

void PageManager::InitPages()
{
    // The rack page has no dialog until ShowPage looks one up, so empty entries are skipped.
    for (Page& page : mPages) {
        if (page.mDialog == nullptr)
            continue;
        page.mDialog->SetPosition(Point{0, kMenuBarEnd});
        page.mDialog->Initialize();
    }
    mPresetBar->Initialize();
    mPresetBar->SetActive(true);
}

// Full access opens the patch page even when it is not enabled itself.
bool PageManager::IsPatchReachable() const
{
    return mPatchPageEnabled || gFullAccess.load(std::memory_order_relaxed) != 0;
}

PageId PageManager::GetPageId() const
{
    return GetPageId(mCurrentPage);
}

// The rack page stands in for the patch page while that is not reachable. mCurrentPage keeps the
// patch number, so the patch page appears at the next redraw after access is granted.
PageId PageManager::GetPageId(PageId inPageId) const
{
    return (inPageId == kPatchPage && !IsPatchReachable()) ? kRackPage : inPageId;
}

CDialog* PageManager::GetCurrentDialog()
{
    return mPages[GetPageId()].mDialog;
}

CDialog* PageManager::GetPageDialog(PageId inPage) const
{
    return (inPage >= 0 && inPage < kPageCount) ? mPages[inPage].mDialog : nullptr;
}

MenuLayout PageManager::GetMenuLayout(PageId inPage) const
{
    return (inPage >= 0 && inPage < kPageCount) ? mPages[inPage].mMenuLayout : -1;
}

// Gives -1 for a group outside the table, otherwise the page last remembered for the group.
PageId PageManager::GetGroupPage(PageGroup inGroup) const
{
    return (inGroup >= 0 && inGroup < kGroupCount) ? mGroupPages[inGroup] : kNoPage;
}

// Searches the group rows for mCurrentPage; page 23, for example, is found in row 5. Every page of
// the table stands in exactly one row, so the assert and the -1 are for page numbers outside it.
PageGroup PageManager::GetPageGroup() const
{
    for (PageGroup group = 0; group < kGroupCount; ++group) {
        for (int8_t page : kPageGroups[group]) {
            // Ends this row only; the search goes on with the next group.
            if (page == -1)
                break;
            if (page == mCurrentPage)
                return group;
        }
    }
    UC_ASSERT_TEXT(false, "0");
    return -1;
}

// Does nothing while a modal popup is open. The page number must lie within the table, because it
// indexes mPages directly afterwards.
void PageManager::SetPage(PageId inPage)
{
    if (mModalPopupOpen)
        return;
    // Set before GetPageGroup and UpdateGroupLeds, which both work from mCurrentPage.
    mCurrentPage = inPage;
    const PageGroup group = GetPageGroup();
    // A page in no group writes no remembered page.
    if (group >= 0)
        mGroupPages[group] = inPage;
    UpdateGroupLeds(false);
    ShowPage();
}

void PageManager::ShowGroupPage(PageGroup inGroup)
{
    if (!UC_ASSERT((inGroup >= 0) && (inGroup < kGroupCount)))
        return;
    // Returns to the page last used in the group, not to its first one.
    SetPage(mGroupPages[inGroup]);
}

void PageManager::UpdateGroupLeds(bool inFromIOThread)
{
    const PageGroup current = GetPageGroup();
    // Writes all the group LEDs, so the one of the group just left goes out without being tracked.
    for (int32_t group = 0; group < kGroupCount; ++group)
        LedMgr::GetInstance()->SetLed(group, group == current, group == kGroupCount - 1, inFromIOThread);
}

void PageManager::SelectBrowserPage(int32_t inIsMulti)
{
    if (inIsMulti != 0 && inIsMulti != 1)
        return;
    // Group 1 holds the browsers. If it is showing, the page changes at once; otherwise the choice
    // is only remembered and appears when ShowGroupPage next opens the group.
    const PageId page = inIsMulti ? 6 : 5;
    if (GetPageGroup() == 1)
        SetPage(page);
    else
        mGroupPages[1] = page;
}

// Changes what the group's button will open next, but not the page on the screen. The dialog is
// updated if it is the one showing, or in any case when inUpdateHidden is set.
void PageManager::SetSubPageForTab(PageId inPage, PageGroup inGroup, bool inUpdateHidden)
{
    if (!UC_ASSERT((inGroup >= 0) && (inGroup < kGroupCount)) || !UC_ASSERT((inPage >= 0) && (inPage < kPageCount)))
        return;
    mGroupPages[inGroup] = inPage;
    CDialog* dialog = mPages[inPage].mDialog;
    if (dialog != nullptr && (inUpdateHidden || dialog == GetCurrentDialog()))
        dialog->Update();
}

void PageManager::EnableHiddenPages()
{
    // Layout 1 adds entries 3 and 4, INFO and DEBUG2, on places 6 and 7. Nothing is redrawn here,
    // so they appear with the next UpdateMenuBar.
    mPages[0].mMenuLayout = 1;
    mPages[1].mMenuLayout = 1;
    mPages[3].mMenuLayout = 1;
}

// Before the first full redraw nothing of the frame is on the screen, so popups draw no menu bar.
void PageManager::EnterExitMode()
{
    mExitMode = true;
    if (mFirstDisplayDone)
        UpdateMenuBar();
}

void PageManager::EndExitMode()
{
    // Popups can be stacked: while one is left, the menu bar must keep its EXIT entry.
    if (PlanManager::GetInstance()->HasPopupPlan())
        return;
    mExitMode = false;
    if (mFirstDisplayDone)
        RedrawMenuBarAndFlush();
}

// The event is counted and recorded even when the current page has no dialog to receive it.
void PageManager::SendEventToCurrentPage(int32_t inCode, int32_t inA, int32_t inB)
{
    ++mPageEventCount;
    mLastPageEvent = PageEvent{inCode, inA, inB};
    if (CDialog* dialog = GetCurrentDialog())
        dialog->OnPageEvent(inCode, inA, inB);
}

// Takes the colours from the layout of the page really shown. Index 0 colours the preset bar, 1
// the value displayer and 2 the page background.
Colour PageManager::GetMenuColour(int32_t inIndex) const
{
    if (!UC_ASSERT((inIndex >= 0) && (inIndex < 3)))
        return 0;
    return mMenuColours[mPages[GetPageId()].mMenuLayout][inIndex];
}

ValueDisplayerDialog* PageManager::GetValueDisplayer()
{
    if (!UC_ASSERT_TEXT(mPresetBar != nullptr, "mPresetBar != NULL"))
        return nullptr;
    return ValueDisplayerDialog::GetInstance();
}

void PageManager::LockRedraw()
{
    // Locks nest: only the first one switches to the temporary buffer, and only the matching last
    // unlock switches back.
    if (mRedrawLockCount == 0)
        CDisplay::UseTempScreenBuffer(true);
    ++mRedrawLockCount;
}

void PageManager::UnlockRedraw()
{
    // An unlock without a lock is ignored, so the count cannot go below zero.
    if (mRedrawLockCount <= 0)
        return;
    if (--mRedrawLockCount == 0)
        CDisplay::UseTempScreenBuffer(false);
}

void PageManager::Flush(int16_t inFirstLine, int16_t inEndLine)
{
    CDisplay::FlushTempBufferToFramebuffer(inFirstLine, inEndLine);
}

// Reports a page without dialog under the line number of the caller. The redraw methods ignore the
// result and carry on, so the bars are still drawn.
bool PageManager::HasCurrentDialog(int inLine)
{
    if (mPages[GetPageId()].mDialog != nullptr)
        return true;
    ReportAssert("mPages[GetPageId()].mDialog", __FILE__, inLine);
    return false;
}

// Clears the page area before the dialog is pushed on top of it. Both callers close all planes
// first, so the page becomes the lowest plane.
void PageManager::DrawPage()
{
    CDialog* dialog = mPages[GetPageId()].mDialog;
    CDisplay::SetForegroundColour(GetMenuColour(2));
    CDisplay::SetBackgroundColour(GetMenuColour(2));
    CDisplay::DrawRectangle(Rect{0, kMenuBarEnd, kScreenW, kPageEnd - kMenuBarEnd}, kDrawFill);
    // A page without a dialog is reported where it is found and pushes no plane.
    if (dialog != nullptr)
        PlanManager::GetInstance()->PushPlan(dialog, kPlanActivate);
}

void PageManager::DrawPresetBar()
{
    if (!UC_ASSERT_TEXT(mPresetBar != nullptr, "mPresetBar != NULL"))
        return;
    mPresetBar->GetBackground()->mForegroundColour = GetMenuColour(0);
    mPresetBar->GetBackground()->mBackgroundColour = GetMenuColour(0);
    ValueDisplayerDialog::GetInstance()->SetColour(GetMenuColour(1));
    mPresetBar->Refresh();
    mPresetBar->Draw();
}

void PageManager::CloseAllPlans()
{
    PlanManager::GetInstance()->PopAllPlans(true);
    // Cleared directly, not through EndExitMode, which would redraw and flush the menu bar in the
    // middle of the caller's own redraw.
    mExitMode = false;
}

void PageManager::RedrawMenuBarAndFlush()
{
    HasCurrentDialog(__LINE__);
    LockRedraw();
    UpdateMenuBar();
    Flush(0, kMenuBarEnd);
    UnlockRedraw();
}

void PageManager::RedrawPresetBarAndFlush()
{
    HasCurrentDialog(__LINE__);
    ValueDisplayerDialog::GetInstance()->Dismiss();
    LockRedraw();
    DrawPresetBar();
    Flush(kPageEnd, kScreenH);
    UnlockRedraw();
}

void PageManager::RedrawPageAndFlush()
{
    HasCurrentDialog(__LINE__);
    ValueDisplayerDialog::GetInstance()->Dismiss();
    CloseAllPlans();
    // Comes after CloseAllPlans, so the bar shows the page's entries again and not EXIT. It is
    // drawn before the lock because the flush below copies only the page band.
    UpdateMenuBar();
    CDisplay::ResetScreenStack();
    LockRedraw();
    DrawPage();
    Flush(kMenuBarEnd, kPageEnd);
    UnlockRedraw();
}

// Redraws the whole screen for the current page: old planes are closed, then page, menu bar and
// preset bar are drawn under one lock and flushed together, so no half-drawn frame is copied.
void PageManager::ShowPage()
{
    ++mShowPageCount;
    const bool firstDisplay = !mFirstDisplayDone;
    mFirstDisplayDone = true;
    // The rack dialog depends on the template of the current slot, so it is looked up at each
    // showing. Asking GetPageId also covers the rack standing in for the patch page.
    if (GetPageId() == kRackPage)
        mPages[kRackPage].mDialog = RackDialogOfCurrentSlot();
    HasCurrentDialog(__LINE__);
    ValueDisplayerDialog::GetInstance()->Dismiss();
    CloseAllPlans();
    CDisplay::ResetScreenStack();
    LockRedraw();
    DrawPage();
    UpdateMenuBar();
    DrawPresetBar();
    Flush(0, kScreenH);
    UnlockRedraw();
    // Popups come last, because the CloseAllPlans above would close any opened earlier.
    if (firstDisplay)
        OpenFirstDisplayPopups();
}

void PageManager::OpenFirstDisplayPopups()
{
    char owner[kOwnerNameSize];
    CGlobalSettings::GetOwnerName(owner);
    // An empty name and a lone "?" both count as not entered; "?a" is accepted as a name.
    const bool askOwner = owner[0] == '\0' || (owner[0] == '?' && owner[1] == '\0');
    const CPresetManager::StartUpReport report = CPresetManager::TakeStartUpReport();
    // The start-up report goes first, and askOwner is handed on to it so that the owner question
    // is not dropped.
    if (report.mLineCount > 0)
        TellStartUpReport(report, askOwner);
    else if (askOwner)
        OpenOwnerNameDialog();
}

// Fills one place from the layout table or, at a dash, from the dialog. Layout 7 at place 0 holds
// 23, so it shows GROOVE.
void PageManager::FillMenuBarPlace(int32_t inPlace, CDialog* inDialog, MenuLayout inLayout)
{
    const int8_t entry = kMenuLayouts[inLayout][inPlace];
    if (entry != -1) {
        // The place stays as Clear left it, so the bar does not offer an unreachable page.
        if (entry == kPatchPage && !IsPatchReachable())
            return;
        // Compared with GetPageId, so RACK is marked when it stands in for the patch page.
        mMenuBar->SetEntry(inPlace, kPageNames[entry], entry == GetPageId());
        mMenuBar->SetEntryEnabled(inPlace, inDialog == nullptr || inDialog->IsMenuBarPlaceActive(inPlace));
        return;
    }
    if (inDialog == nullptr || !inDialog->HasCustomMenuBarItem(inPlace))
        return;
    mMenuBar->SetPageEntry(inPlace, inDialog->GetMenuBarItemText(inPlace));
    mMenuBar->SetEntryEnabled(inPlace, inDialog->IsMenuBarItemEnabled(inPlace));
    inDialog->CustomizeMenuBarItem(inPlace, mMenuBar->GetPlaceLabel(inPlace));
}

void PageManager::UpdateMenuBar()
{
    mMenuBar->Clear();
    const MenuLayout layout = mPages[GetPageId()].mMenuLayout;
    mMenuBar->SetColours(mMenuColours[layout][0], mMenuColours[layout][1], mMenuColours[layout][2]);
    if (mExitMode) {
        // Place 7 belongs to the kMenuExit button, the one that closes the popup in exit mode.
        mMenuBar->SetEntry(7, "EXIT", false);
    } else {
        CDialog* dialog = mPages[GetPageId()].mDialog;
        for (int32_t place = 0; place < kPlaceCount; ++place)
            FillMenuBarPlace(place, dialog, layout);
    }
    mMenuBar->Draw();
}

void PageManager::SoftKey(int32_t inPlace)
{
    CDialog* dialog = mPages[GetPageId()].mDialog;
    // This check covers both kinds of place; an item supplied by the dialog must pass
    // IsMenuBarItemEnabled as well.
    if (dialog == nullptr || !dialog->IsMenuBarPlaceActive(inPlace))
        return;
    const int8_t entry = kMenuLayouts[mPages[GetPageId()].mMenuLayout][inPlace];
    if (entry != -1)
        SetPage(entry);
    else if (dialog->IsMenuBarItemEnabled(inPlace))
        dialog->OnMenuBarItemPressed(inPlace);
}

void PageManager::IOThreadProcessControl(uint8_t inControlId, int16_t inValue)
{
    (void)inControlId;
    (void)inValue;
}

// Acts on presses only, since value 0 is dropped. The comparisons rely on the order of the control
// ids: soft keys, kMenuExit, group buttons, then kSave.
void PageManager::UIThreadProcessControl(uint8_t inControlId, int16_t inValue)
{
    if (inValue == 0 || inControlId < PanelControl::kFirstSoftKey || inControlId > PanelControl::kSave)
        return;
    if (inControlId < PanelControl::kMenuExit) {
        if (!mExitMode)
            SoftKey(inControlId - PanelControl::kFirstSoftKey);
    } else if (inControlId == PanelControl::kMenuExit) {
        // A modal popup handles the button itself. Otherwise it closes the top popup in exit mode,
        // or else works as the soft key of place 7.
        if (mModalPopupOpen) {
            PlanManager::GetInstance()->UIThreadProcessControl(inControlId, inValue);
        } else if (mExitMode) {
            PlanManager::GetInstance()->CloseTopPopup(false);
            // Must follow CloseTopPopup, as it leaves exit mode only when no popup plane remains.
            EndExitMode();
        } else {
            SoftKey(7);
        }
    } else if (inControlId < PanelControl::kFirstGroupButton + kGroupCount) {
        ShowGroupPage(inControlId - PanelControl::kFirstGroupButton);
    } else if (inControlId == PanelControl::kSave) {
        // An open modal popup gets the button before the protect setting is looked at, so that
        // setting blocks only the opening of a save dialog.
        if (mModalPopupOpen)
            PlanManager::GetInstance()->UIThreadProcessControl(inControlId, inValue);
        else if (CGlobalSettings::GetSystemParameter(kMemoryProtectKind, kMemoryProtectIndex) != 0)
            return;
        else if (CPresetManager::IsMultiMode())
            OpenSaveMultiDialog();
        else
            OpenSaveProgramDialog();
    }
}

}  // namespace UC
