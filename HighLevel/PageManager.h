// The page manager: builds every page once, decides which one is on the screen, fills the menu bar,
// keeps the page-group LEDs in step, handles the soft keys, EXIT, the group buttons and SAVE,
// redraws the three screen areas, and owns the modal popups.
#pragma once

#include <atomic>
#include <cstdint>

#include "HighLevel/CPresetManager.h"
#include "HighLevel/Controllers/HardControllerDelegate.h"
#include "HighLevel/Prompts.h"
#include "LowLevel/DisplayTypes.h"

namespace UC {

class CDialog;
class CPresetBar;
class MenuBar;
class ValueDisplayerDialog;
class CMacroSelectDialog;
class CalibrationDialog;
class OwnerNameDialog;
class CBasicSaveDialog;
class CSaveProgramDialog;
class CSaveMultiDialog;
class CSequenceSaveDialog;
class CMidiMappingSaveDialog;

// Index of a page in the page table, 0 to 33.
using PageId = int32_t;
// The group of pages behind one page-group button, 0 to 7.
using PageGroup = int32_t;
// A row of the menu layouts, 0 to 9.
using MenuLayout = int32_t;

class PageManager : public HardControllerDelegate
{
public:
    static constexpr int32_t kPageCount = 34;
    static constexpr int32_t kGroupCount = 8;
    static constexpr int32_t kLayoutCount = 10;
    static constexpr int32_t kPlaceCount = 8;
    static constexpr PageId kRackPage = 14;
    static constexpr PageId kPatchPage = 15;
    // The multi pages of group 4: SLOTS, and ZONES, which program mode leaves for SLOTS.
    static constexpr PageId kSlotsPage = 16;
    static constexpr PageId kZonesPage = 17;
    static constexpr PageGroup kMultiGroup = 4;

    static PageManager* GetInstance();

    // Requests from the IO thread that only the UI thread may carry out on the pages.
    enum Request : uint32_t
    {
        kRequestHiddenPages = 1u << 0,
        kRequestCalibrationDialog = 1u << 1,
    };
    static void PostRequest(Request inRequest);
    // UI thread: carries out the requests posted since the last call.
    void ProcessRequests();

    void InitPages();
    // The current page; PATCH reads as RACK while it is not reachable.
    PageId GetPageId() const;
    // The page made current last, PATCH included.
    PageId GetCurrentPageId() const { return mCurrentPage; }
    // The same mapping for any page.
    PageId GetPageId(PageId inPageId) const;
    CDialog* GetCurrentDialog();
    // Asserts and answers -1 for a page in no group.
    PageGroup GetPageGroup() const;
    void SetPage(PageId inPage);
    void ShowPage();
    void ShowGroupPage(PageGroup inGroup);
    void UpdateMenuBar();
    void UpdateGroupLeds(bool inFromIOThread);
    void SelectBrowserPage(int32_t inIsMulti);
    // Makes inPage the page its group shows and updates its dialog; with inUpdateHidden false a
    // dialog that is not on screen is left as it is (showing a page updates its dialog first).
    void SetSubPageForTab(PageId inPage, PageGroup inGroup, bool inUpdateHidden = true);
    void EnablePatchPage(bool inEnabled) { mPatchPageEnabled = inEnabled; }
    bool IsPatchPageEnabled() const { return mPatchPageEnabled; }
    void EnableHiddenPages();
    void EnterExitMode();
    void EndExitMode();
    bool IsExitMode() const { return mExitMode; }
    // A page event (code and two arguments) for the page on screen; UI thread.
    struct PageEvent
    {
        int32_t code;
        int32_t a;
        int32_t b;
    };
    void SendEventToCurrentPage(int32_t inCode, int32_t inA, int32_t inB);
    int GetPageEventCount() const { return mPageEventCount; }
    PageEvent GetLastPageEvent() const { return mLastPageEvent; }
    Colour GetMenuColour(int32_t inIndex) const;
    ValueDisplayerDialog* GetValueDisplayer();
    // Drawing goes to the off-screen buffer while the lock is held; callers pair them.
    void LockRedraw();
    void UnlockRedraw();
    void DrawPage();
    void DrawPresetBar();
    void RedrawMenuBarAndFlush();
    void RedrawPresetBarAndFlush();
    void RedrawPageAndFlush();

    void IOThreadProcessControl(uint8_t inControlId, int16_t inValue) override;
    void UIThreadProcessControl(uint8_t inControlId, int16_t inValue) override;

    // The modal popups and the modal state.
    void OpenOwnerNameDialog();
    void OpenSaveProgramDialog();
    void OpenSaveMultiDialog();
    void OpenSaveSequenceDialog();
    void OpenSaveMidiMappingDialog();
    void OpenCalibrationDialog();
    static void OnPopupClosed(int32_t inCode, int32_t inUserValue, void* inContext);
    // The save popups' close callback: codes 0 and 6 end the modal state.
    static void OnSaveDialogClosed(uint8_t inCode, uint8_t inSubDialogNmr, void* inContext);
    void AskResetSettings();
    static void OnResetSettingsAnswered(uint32_t inUserValue, uint8_t inChoice, void* inContext);
    void ShowMacroSelect(const char* inText, bool inDraw);
    void HideMacroSelect();

    bool IsModalPopupOpen() const { return mModalPopupOpen; }
    bool IsFirstDisplayDone() const { return mFirstDisplayDone; }
    PageId GetGroupPage(PageGroup inGroup) const;
    MenuLayout GetMenuLayout(PageId inPage) const;
    CDialog* GetPageDialog(PageId inPage) const;
    MenuBar* GetMenuBar() const { return mMenuBar; }
    CPresetBar* GetPresetBar() const { return mPresetBar; }
    CSmallPrompt& GetResetSettingsPrompt() { return mResetSettingsPrompt; }
    CMacroSelectDialog* GetMacroSelectDialog() const { return mMacroSelectDialog; }
    OwnerNameDialog* GetOwnerNameDialog() const { return mOwnerNameDialog; }
    CSequenceSaveDialog* GetSequenceSaveDialog() const { return mSequenceSaveDialog; }
    int GetShowPageCount() const { return mShowPageCount; }

private:
    PageManager();

    struct Page
    {
        CDialog* mDialog;
        MenuLayout mMenuLayout;
    };

    void BuildPages();
    void BuildPopups();
    bool HasCurrentDialog(int inLine);
    void SoftKey(int32_t inPlace);
    void FillMenuBarPlace(int32_t inPlace, CDialog* inDialog, MenuLayout inLayout);
    bool IsPatchReachable() const;
    void OpenSaveDialog(CBasicSaveDialog* inDialog);
    void OpenModal(CDialog* inDialog);
    // The first display: what the start-up could not load, over MAIN until Ok; then the owner name
    // when none is stored.
    void OpenFirstDisplayPopups();
    void TellStartUpReport(const CPresetManager::StartUpReport& inReport, bool inAskOwnerAfter);
    static void OnStartUpReportAnswered(uint32_t inUserValue, uint8_t inChoice, void* inContext);
    void LeaveTopEditMode();
    void CloseAllPlans();
    void Flush(int16_t inFirstLine, int16_t inEndLine);

    int32_t mRedrawLockCount = 0;
    PageId mCurrentPage = 0;
    Page mPages[kPageCount] = {};
    CPresetBar* mPresetBar = nullptr;
    MenuBar* mMenuBar = nullptr;
    CMacroSelectDialog* mMacroSelectDialog = nullptr;
    CalibrationDialog* mCalibrationDialog = nullptr;
    OwnerNameDialog* mOwnerNameDialog = nullptr;
    CSaveProgramDialog* mSaveProgramDialog = nullptr;
    CSaveMultiDialog* mSaveMultiDialog = nullptr;
    CSequenceSaveDialog* mSequenceSaveDialog = nullptr;
    CMidiMappingSaveDialog* mMidiMappingSaveDialog = nullptr;
    bool mModalPopupOpen = false;
    PageId mGroupPages[kGroupCount] = {0, 5, 8, 14, 16, 18, 24, 27};
    bool mExitMode = false;
    Colour mMenuColours[kLayoutCount][3] = {};
    bool mPatchPageEnabled = false;
    CSmallPrompt mResetSettingsPrompt;
    CBigPrompt mStartUpReportPrompt;
    bool mFirstDisplayDone = false;
    int mShowPageCount = 0;
    int mPageEventCount = 0;
    PageEvent mLastPageEvent = {0, 0, 0};
    static std::atomic<uint32_t> sRequests;
};

}  // namespace UC
