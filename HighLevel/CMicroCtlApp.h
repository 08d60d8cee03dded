// The application object of the main program: builds every long-lived object in a fixed order,
// starts the UI, IO and heartbeat threads, configures the FPGAs and joins the threads.
#pragma once

#include <csignal>

#include "HighLevel/DspUpdater.h"
#include "HighLevel/HWTest.h"
#include "LowLevel/LowLevelIOMgr.h"

namespace UC {

class ControlAssignmentMap;
class DspInfoMessageHandler;
class DspMessageHandler;
class RackZantrelIOManager;
class RackZantrelMidiManager;
class RackZantrelUIManager;
class UCCommandHistory;

// The main program's version text.
constexpr const char* kRackZantrelVersion = "901.0.241";

class CMicroCtlApp
{
public:
    CMicroCtlApp();
    ~CMicroCtlApp();
    CMicroCtlApp(const CMicroCtlApp&) = delete;
    CMicroCtlApp& operator=(const CMicroCtlApp&) = delete;

    void Init(const char* inVersionText);
    // Does not return in normal operation.
    void Run();

    // The stage text of the step Init is in.
    const char* GetStageText() const { return mStageText; }
    RackZantrelIOManager* GetIOManager() const { return mIOManager; }
    RackZantrelUIManager* GetUIManager() const { return mUIManager; }
    LowLevelIOMgr& GetLowLevelIOMgr() { return mLowLevelIOMgr; }
    DspUpdater& GetDspUpdater() { return mDspUpdater; }
    HWTest& GetHWTest() { return mHWTest; }

private:
    void InitLowLevel(const char* inVersionText);
    void InitHighLevel();
    void SendDeviceIdToUsb();
    void StartAudioFpga();

    UCCommandHistory* mCommandHistory = nullptr;
    LowLevelIOMgr mLowLevelIOMgr;
    ControlAssignmentMap* mControlAssignmentMap = nullptr;
    RackZantrelIOManager* mIOManager = nullptr;
    RackZantrelUIManager* mUIManager = nullptr;
    DspMessageHandler* mDspMessageHandler = nullptr;
    DspInfoMessageHandler* mDspInfoMessageHandler = nullptr;
    RackZantrelMidiManager* mMidiManager = nullptr;
    HWTest mHWTest;
    DspUpdater mDspUpdater;
    const char* mStageText = "";
};

// 1 when the SIGSEGV handler is installed, 0 when sigaction failed.
int InstallSignalHandlers();
void OnSegmentationFault(int inSignal, siginfo_t* inInfo, void* inContext);

}  // namespace UC
