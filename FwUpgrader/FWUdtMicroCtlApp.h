// The update program's application object: start-up, the boot decision between the main program,
// the console and update mode, and the clean-up before the program leaves.
#pragma once

#include <cstdint>

#include "FwUpgrader/FWUdtLowLevelIOMgr.h"
#include "FwUpgrader/KalvexFWUdtProgressBar.h"
#include "HighLevel/DspUpdater.h"
#include "HighLevel/HWTest.h"
#include "SharedSources/CFifo.h"

namespace UC {

class BootLoader;
class DspMessageHandler;
class FWUdtIOManager;
class FWUdtMidiManager;
class FWUdtUIManager;

// HwShortcutState values the decision knows; every other value means update mode.
enum HwShortcutState : int
{
    kShortcutNone = 0,
    FORCE_CONSOLE = 3,
    FORCE_FIRMWARE_UPDATE = 5,
    FORCE_RACK_ZANTREL = 6,
    RESET_EEPROM_AND_FORCE_RACK_ZANTREL = 7,
};

constexpr const char* kUpdaterVersion = "901.0.209";
constexpr int kExitMainProgram = 1;
constexpr int kExitConsole = 0;

class FWUdtMicroCtlApp
{
public:
    FWUdtMicroCtlApp();
    ~FWUdtMicroCtlApp();
    FWUdtMicroCtlApp(const FWUdtMicroCtlApp&) = delete;
    FWUdtMicroCtlApp& operator=(const FWUdtMicroCtlApp&) = delete;

    void Init(const char* inVersion);
    void ThreadMain();
    void Run();
    void RebootToMainProgram(bool inExit);
    void DrawUpdateScreen();

private:
    void InitLowLevel(const char* inVersion);
    void InitHighLevel();
    void Decide(int inState);
    void EnterUpdateMode();

    uint8_t mUnused = 0;
    FWUdtLowLevelIOMgr mLowLevelIOMgr;
    FWUdtIOManager* mIOManager = nullptr;
    FWUdtUIManager* mUIManager = nullptr;
    CFifo mUIEventQueue;
    CFifo mProgressQueue;
    BootLoader* mBootLoader = nullptr;
    KalvexFWUdtProgressBar mProgressBar;
    DspMessageHandler* mDspMessageHandler = nullptr;
    FWUdtMidiManager* mMidiManager = nullptr;
    HWTest mHWTest;
    DspUpdater mDspUpdater;
};

// The update program's assertion report: on the console only.
void FWUdtReportAssert(const char* inText, const char* inFile, int inLine);

}  // namespace UC
