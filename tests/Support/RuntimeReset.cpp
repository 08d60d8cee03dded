// Resets the runtime's process-wide state between tests.
#include "tests/Support/RuntimeReset.h"

#include <cstring>

#include "HighLevel/CDebug2Dialog.h"
#include "HighLevel/DebugSwitches.h"
#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/Controllers/HardController.h"
#include "HighLevel/PageManager.h"
#include "HighLevel/PopupCloseCallback.h"
#include "HighLevel/SequencerMgr.h"
#include "HighLevel/StartUpUtils.h"
#include "HighLevel/Template/TemplateManager.h"
#include "LowLevel/CDisplay.h"
#include "LowLevel/HeartBeatThread.h"
#include "LowLevel/IOManager.h"
#include "LowLevel/LowLevelIOMgr.h"
#include "LowLevel/Plan/PlanManager.h"
#include "LowLevel/TabDialog.h"
#include "LowLevel/ThreadOwnership.h"
#include "LowLevel/UIHeartBeatManager.h"
#include "Platform/Host/VirtualClock.h"
#include "RackZantrel_specific/RackZantrelIOManager.h"

namespace UC {
namespace TestSupport {

void ResetRuntimeGlobals()
{
    Platform::Host::Reset();
    std::memset(gIODriverInputBuffer.bytes, 0, sizeof(gIODriverInputBuffer.bytes));
    std::memset(gIODriverOutputBuffer.bytes, 0, sizeof(gIODriverOutputBuffer.bytes));
    gIOCycle = 0;
    gProgReadyToLoadMask = 0;
    gProgReadyMask = 0;
    gStartUpStep = kSuUploadAndRunAudioFpga;
    sStateVar = kSuUploadAndRunAudioFpga;
    SetThreadAssertionsEnabled(false);
    HeartBeatThread::Init();
    UIHeartBeatManager::GetInstance()->Reset();
    for (auto& value : CGlobalSettings::mSettings)
        value = 0;
    CGlobalSettings::mMachineType = 0;
    CGlobalSettings::mManualAudioFpgaStart = 0;
    CGlobalSettings::mStartUpDebugTrace = 0;
    // The runtime's tests run as after the start-up load.
    CGlobalSettings::mDebugLoadDone = 1;
    CGlobalSettings::mStartupLoadDone = 1;
    CGlobalSettings::mLoadDone = 1;
    gDebugDumpEnabled = 0;
    CDisplay::SetDebugDump(false);
    CPresetManager::sCurrentMode = 0;
    CPresetManager::sCurrentSlot = 1;
    CPresetManager::sCurrentPresetNumber = 1;
    CPresetManager::sPendingPresetNumber = -1;
    CPresetManager::sLoadInProgress = 0;
    // No load in progress holds the controllers' program bindings either.
    HardController::HoldProgramBindings(false);
    CPresetManager::sExternalControl = 0;
    for (auto* flag : {&gTraceIO, &gTracePresetLoad, &gTraceDspStatus, &gTraceModuleFeedback, &gTimeTraceEnabled})
        *flag = 0;
    DebugSwitches::Get().Reset();
    UsbOutLog& log = CDebug2Dialog::sUsbOutLog;
    log.logging = 0;
    log.replayRequest = 0;
    log.count = 0;
    gLowLevelIOMgr = nullptr;
    gFullAccess = 0;
    // The four slots' sequencers stand stopped, no play step shown, as at power-up.
    for (int slot = 0; slot < SequencerMgr::kSlotCount; ++slot) {
        SequencerMgr* sequencer = SequencerMgr::GetSlotInstance(slot);
        sequencer->SetPlaying(false, true);
        sequencer->AttachProgramData();
    }
    PageManager* pages = PageManager::GetInstance();
    pages->ProcessRequests();
    ReleaseLeftoverPages();
}

void ResetGroupPages()
{
    // The page each group button shows first after a start.
    static constexpr PageId kFirstGroupPages[PageManager::kGroupCount] = {0, 5, 8, 14, 16, 18, 24, 27};
    PageManager* pages = PageManager::GetInstance();
    for (PageGroup group = 0; group < PageManager::kGroupCount; ++group)
        if (pages->GetGroupPage(group) != kFirstGroupPages[group])
            pages->SetSubPageForTab(kFirstGroupPages[group], group);
}

void ReleaseFocusOfTree(CDialog& ioDialog)
{
    for (CGraphic* child = ioDialog.GetFirstChild(); child != nullptr; child = child->GetNext())
        if (CDialog* sub = dynamic_cast<CDialog*>(child))
            ReleaseFocusOfTree(*sub);
    // The tabs not shown are no children of their tab dialog.
    if (TabDialog* tabs = dynamic_cast<TabDialog*>(&ioDialog))
        for (int32_t tab = 0; tabs->GetTabPage(tab) != nullptr; ++tab)
            if (tab != tabs->GetCurrentTab())
                ReleaseFocusOfTree(*tabs->GetTabPage(tab));
    if (ioDialog.IsEditing())
        ioDialog.LeaveEditMode();
    ioDialog.SetFocus(CDialog::kNoFocus, true);
}

void ReleaseLeftoverPages()
{
    PageManager* pages = PageManager::GetInstance();
    if (pages->IsModalPopupOpen()) {
        PlanManager::GetInstance()->PopAllPlans(false);
        PageManager::OnPopupClosed(kPopupDone, 0, pages);
    }
    // A load of a template with a patch page, or full access, makes it reachable; at a start it is not.
    pages->EnablePatchPage(false);
    gFullAccess = 0;
    for (PageId page = 0; page < PageManager::kPageCount; ++page)
        if (CDialog* dialog = pages->GetPageDialog(page))
            ReleaseFocusOfTree(*dialog);
    // The rack page shows the current slot's template's rack; the other templates keep theirs.
    TemplateManager& templates = TemplateManager::GetInstance();
    for (uint32_t id = 0; id < static_cast<uint32_t>(NUM_SYNTH_TYPE); ++id)
        if (templates.HasTemplate(id))
            if (CDialog* rack = templates.GetTemplate(id)->GetRackDialog())
                ReleaseFocusOfTree(*rack);
}

}  // namespace TestSupport
}  // namespace UC
