// The update program's application object.
#include "FwUpgrader/FWUdtMicroCtlApp.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "FwUpgrader/BootLoader.h"
#include "FwUpgrader/BootPicture.h"
#include "FwUpgrader/FWUdtIOManager.h"
#include "FwUpgrader/FWUdtMidiManager.h"
#include "FwUpgrader/FWUdtUIManager.h"
#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/DspMessageHandler.h"
#include "HighLevel/VersionLog.h"
#include "LowLevel/CDisplay.h"
#include "LowLevel/CSynthException.h"
#include "LowLevel/DrawEngine.h"
#include "LowLevel/Font.h"
#include "LowLevel/ReportAssert.h"
#include "Platform/Shell.h"
#include "SharedSources/EEPROMDataType.h"

namespace UC {

namespace {

constexpr int kSchedOther = 0;
constexpr int kDspMessageChannel = 5;
// The five driver rows plus one for this program make 6.
constexpr int kVersionEntries = kDriverVersionEntries + 1;
constexpr const char* kStageLowLevel = "Initializing LowLevel";
constexpr const char* kStageHighLevel = "Initialising HighLevel";
constexpr Colour kUpdateBackground = 0x7FFF;
constexpr uint32_t kTitleFont = 2;
constexpr uint32_t kTextFont = 1;
constexpr int16_t kScreenCentreX = 160;

// The module swap before the program leaves, each command announced first.
constexpr const char* kSwapCommands[] = {
    "/mnt/Bin/rmmod HwTimer",
    "/mnt/Bin/rmmod AudioGate",
    "/mnt/Bin/insmod /mnt/Bin/MainIODriver.ko",
};

}  // namespace

FWUdtMicroCtlApp::FWUdtMicroCtlApp()
{
    // The global pointer is set before Init runs, so code called during start-up can already reach
    // the manager through it.
    gLowLevelIOMgr = &mLowLevelIOMgr;
    SetAssertReportHandler(&FWUdtReportAssert);
}

FWUdtMicroCtlApp::~FWUdtMicroCtlApp()
{
    // A pointer that has since been set to another manager is left alone.
    if (gLowLevelIOMgr == &mLowLevelIOMgr)
        gLowLevelIOMgr = nullptr;
}

void FWUdtMicroCtlApp::Init(const char* inVersion)
{
    // The stage records which half was running, so the exception display can name it. Exceptions
    // end in this method, and FWUdtMain goes on to ThreadMain even after a failed start.
    const char* stage = kStageLowLevel;
    try {
        InitLowLevel(inVersion);
        stage = kStageHighLevel;
        InitHighLevel();
    } catch (const CSynthException& exception) {
        CDisplay::DrawLock drawing;
        CSynthException::Display(exception, stage);
    } catch (...) {
    }
}

// The boot loader has its manager from construction: when a device fails to open, its requests
// are ones left unanswered and the program ends in the boot loader's time-out.
void FWUdtMicroCtlApp::InitLowLevel(const char* inVersion)
{
    CGlobalSettings::ReadDebugConf();
    // The order follows the constructor arguments: the MIDI manager needs the UI manager and the
    // boot loader, and the IO manager needs the MIDI manager.
    mBootLoader = new BootLoader(&mLowLevelIOMgr);
    mUIManager = new FWUdtUIManager(&mLowLevelIOMgr, kSchedOther, 0);
    mMidiManager = new FWUdtMidiManager(&mLowLevelIOMgr, mUIManager, &mHWTest, &mDspUpdater, mBootLoader);
    mIOManager = new FWUdtIOManager(&mLowLevelIOMgr, mMidiManager, kSchedOther, 0);
    // Each queue is initialised before its address is handed out. The event queue runs from the IO
    // manager to the UI manager, the progress queue from the MIDI manager to the progress bar.
    mUIEventQueue.Initialize();
    mIOManager->SetUIEventQueue(&mUIEventQueue);
    mUIManager->SetUIEventQueue(&mUIEventQueue);
    mProgressQueue.Initialize();
    mMidiManager->SetProgressQueue(&mProgressQueue);
    mProgressBar.SetProgressQueue(&mProgressQueue);
    DrawEngine::Configure();
    {
        CDisplay::DrawLock drawing;
        CDisplay::ClearScreen();
        DrawBootPicture();
    }
    mIOManager->ResetState();
    VersionLogEntry versions[kVersionEntries] = {};
    int filled = 0;
    mLowLevelIOMgr.InitDevices(versions, &filled);
    // InitDevices fills at most five of the six entries, so this one fits. If one driver gave no
    // version, filled is 4 and the program's own entry takes index 4.
    versions[filled++] = MakeVersionLogEntry("fwupgrader.bin", inVersion);
    WriteVersionLog(versions, filled);
    CGlobalSettings::SetLowLevelIOMgr(&mLowLevelIOMgr);
    // The settings are loaded after InitDevices, which opens the EEPROM link.
    CGlobalSettings::Load(true, true);
}

void FWUdtMicroCtlApp::InitHighLevel()
{
    mDspMessageHandler = new DspMessageHandler(&mHWTest, &mDspUpdater);
    mUIManager->Subscribe(&DspMessageHandler::ChannelCallback, kDspMessageChannel, mDspMessageHandler);
    mMidiManager->RegisterHostCallbacks();
    // The IO manager holds the updater in a plain pointer, so it has to be set before ThreadMain
    // starts the IO thread.
    mIOManager->SetDspUpdater(&mDspUpdater);
    mBootLoader->SetLowLevelIOMgr(&mLowLevelIOMgr);
}

void FWUdtMicroCtlApp::ThreadMain()
{
    std::printf("ThreadMain PID= %d\n", static_cast<int>(getpid()));
    // Both threads must run before the boot loader asks: the controller's answer is read by the IO
    // thread and reaches ProcessHwShortcutsState on the UI thread. Without them the requests would
    // time out.
    mUIManager->Start();
    mIOManager->Start();
    // A boot loader that cannot start is a controller that never answers.
    if (mBootLoader->Start() != 0) {
        std::printf("BootLoader TIMEOUT: exit to console\n");
        Platform::ExitProgram(BootLoader::kTimeoutStatus);
    }
    int state = 0;
    // This blocks until an answer arrives; without one, the boot loader thread ends the program
    // itself.
    mBootLoader->Join(&state);
    std::printf("BootLoader SND bitmask= %d\n", state);
    Decide(state);
    EnterUpdateMode();
}

// Turns the held keys into the next step. A plain return leads ThreadMain into update mode; the
// other paths hand the hardware over in Run and then leave through ExitProgram.
void FWUdtMicroCtlApp::Decide(int inState)
{
    switch (inState) {
    case kShortcutNone: {
        std::printf("Read EEPROM reboot mode value\n:");
        const int16_t mode = CGlobalSettings::GetRebootMode();
        // With no key held the stored mode decides. Just this one value starts the main program;
        // another value, even an unexpected one, leads to update mode.
        if (mode == REBOOT_WITH_RACK_ZANTREL) {
            Run();
            std::printf("REBOOT_WITH_RACK_ZANTREL\n");
            Platform::ExitProgram(kExitMainProgram);
        }
        if (mode == REBOOT_WITH_FW_UPDATE)
            std::printf("REBOOT_WITH_FW_UPDATE\n");
        return;
    }
    case FORCE_CONSOLE:
        std::printf("FORCE_CONSOLE \n");
        Run();
        Platform::ExitProgram(kExitConsole);
    case FORCE_FIRMWARE_UPDATE:
        std::printf("FORCE_FIRMWARE_UPDATE\n");
        return;
    case FORCE_RACK_ZANTREL:
        std::printf("FORCE_RACK_ZANTREL\n");
        RebootToMainProgram(true);
        return;
    case RESET_EEPROM_AND_FORCE_RACK_ZANTREL:
        std::printf("RESET_EEPROM_AND_FORCE_RACK_ZANTREL\n");
        CGlobalSettings::SetRebootMode(REBOOT_WITH_RACK_ZANTREL);
        CGlobalSettings::ResetAllSettings(false, false);
        CGlobalSettings::SaveGlobalSettings();
        // This writes the reboot mode again after the reset of the settings, so the mode for the
        // main program is the last one set.
        RebootToMainProgram(true);
        return;
    // A bitmask without a case of its own, such as an unlisted key combination, ends in update
    // mode.
    default:
        return;
    }
}

void FWUdtMicroCtlApp::EnterUpdateMode()
{
    // The mode is set back as soon as update mode begins, not when it finishes, so an update that
    // is broken off does not bring the updater back through the stored mode at the next start.
    RebootToMainProgram(false);
    DrawUpdateScreen();
    mProgressBar.Start();
    // The IO thread leaves its loop only when the stop flag is set, so this join keeps the program
    // alive while the other threads carry out the update.
    mIOManager->Join();
    mUIManager->Join();
}

void FWUdtMicroCtlApp::RebootToMainProgram(bool inExit)
{
    std::printf("Write EEPROM reboot mode value to REBOOT_WITH_RACK_ZANTREL\n");
    CGlobalSettings::SetRebootMode(REBOOT_WITH_RACK_ZANTREL);
    if (!inExit)
        return;
    Run();
    Platform::ExitProgram(kExitMainProgram);
}

void FWUdtMicroCtlApp::Run()
{
    std::printf("FWUdtMicroCtlApp::Run => mIOManager->StopAndWaitFinish();\n");
    // The IO thread has to end before the links are closed, or it could still be waiting on or
    // reading a descriptor that is being closed. The -1 for a missing manager is just printed.
    const int result = mIOManager ? mIOManager->StopAndWaitFinish() : -1;
    std::printf("FWUdtMicroCtlApp::Run => mIOManager->StopAndWaitFinish() returned %d\n", result);
    std::printf("FWUdtMicroCtlApp::Run => mLowLevelIOMgr.Close();\n");
    // The links are closed before the swap because a module whose device is still open cannot be
    // removed. A failure to close is printed and the swap is tried all the same.
    try {
        mLowLevelIOMgr.Close();
    } catch (const CSynthException& exception) {
        std::printf("%s\n", exception.GetMessage());
    }
    // The two old drivers are removed before MainIODriver.ko is inserted. The loop goes on to the
    // next command whatever the last one returned.
    for (const char* command : kSwapCommands) {
        std::printf("FWUdtMicroCtlApp::Run => system(\"%s\");\n", command);
        Platform::RunShell(command);
    }
}

void FWUdtMicroCtlApp::DrawUpdateScreen()
{
    // The lock is held to the end of the method, so the cleared screen, the background and the
    // text are drawn under one lock.
    CDisplay::DrawLock drawing;
    CDisplay::ClearScreen();
    Font::Select(kTitleFont);
    CDisplay::SetBackgroundColour(kUpdateBackground);
    CDisplay::DrawRectangle({0, 0, kScreenWidth, kScreenHeight}, kDrawFill);
    const char* title = "Firmware Update";
    // The title is centred by its width in the font selected above: a width of 120 gives x = 160 -
    // 60 = 100. The two lines below reuse this x, so they start flush with the title and are not
    // centred themselves.
    const int16_t x = static_cast<int16_t>(kScreenCentreX - Font::GetCurrentTextWidth(title) / 2);
    CDisplay::DrawText({x, 58}, title, kTextWrap);
    Font::Select(kTextFont);
    CDisplay::DrawText({x, 118}, "Don't disconnect Kalvex and", kTextWrap);
    CDisplay::DrawText({x, 138}, "follow the instructions on Kalvex Hostlink", kTextWrap);
}

}  // namespace UC
