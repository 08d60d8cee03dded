// The main program's host-link part on the simulated board.
#include "Board/Sim/HostProtocolRig.h"

#include "Board/Kernel/Kernel.h"
#include "Board/Sim/SimBoard.h"
#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/ControlAssignmentMap.h"
#include "HighLevel/StartUpUtils.h"
#include "LowLevel/LowLevelIOMgr.h"
#include "LowLevel/UIHeartBeatManager.h"
#include "Platform/Host/VirtualClock.h"
#include "RackZantrel_specific/RackZantrelIOManager.h"
#include "RackZantrel_specific/RackZantrelMidiManager.h"
#include "RackZantrel_specific/RackZantrelUIManager.h"

namespace UC {
namespace Board {

namespace {

// Brings up the host-link part of the main program on a simulated board and takes it down again.
// Start loads these modules in order, builds the managers, each from those made before it,
// publishes them through the program's globals and starts the IO and UI threads. Stop ends the
// threads first, then withdraws the globals and destroys the objects. It also clears up after a
// Start that failed halfway, and the destructor calls it.
constexpr const char* kModules[] = {"MainIODriver", "Eeprom", "PanelLight"};
constexpr Platform::Nanoseconds kUITick = 60 * Platform::kNsPerMs;

}  // namespace

CHostProtocolRig::CHostProtocolRig(CSimBoard& ioBoard) : mBoard(ioBoard) {}

CHostProtocolRig::~CHostProtocolRig()
{
    Stop();
}

bool CHostProtocolRig::Start()
{
    if (mRunning)
        return true;
    mBoard.AudioFpga().SetConfigured(true);
    for (const char* module : kModules) {
        const int result = mBoard.Insmod(module);
        // A module that is already loaded is fine: Stop leaves the modules in place, so a second
        // Start finds them there.
        if (result != 0 && result != -EEXIST)
            return false;
    }
    mLowLevel.reset(new LowLevelIOMgr());
    mLowLevel->Init();
    gLowLevelIOMgr = mLowLevel.get();
    CGlobalSettings::SetLowLevelIOMgr(mLowLevel.get());
    CGlobalSettings::ReadDebugConf();
    CGlobalSettings::Load(true, false);
    CPresetManager::Init();
    mUI.reset(new RackZantrelUIManager(mLowLevel.get()));
    mMidi.reset(new RackZantrelMidiManager(mLowLevel.get(), mUI.get()));
    MidiManager::ResetInstanceForTest(mMidi.get());
    mMidi->RegisterHostCallbacks();
    mMap.reset(new ControlAssignmentMap());
    mIO.reset(new RackZantrelIOManager(mLowLevel.get(), mMap.get(), mMidi.get()));
    // The start-up has run: the DSP link is open and nothing is left to step.
    mLowLevel->SetDspReady(true);
    gStartUpStep = kSuStartUpDone;
    sStateVar = kSuStartUpDone;
    // The UI thread is not started when the IO thread fails; the objects then stay until Stop.
    mRunning = mIO->Start() == 0 && mUI->Start() == 0;
    return mRunning;
}

void CHostProtocolRig::Stop()
{
    // Tests mIO and not mRunning, so that a Start which failed at its threads is wound up too.
    if (mIO) {
        mIO->RequestStop();
        if (mUI)
            mUI->RequestStop();
        // Both threads have their request before virtual time moves on by one UI tick, so that
        // waits on that clock can run out and the request be seen. Joining before this could
        // block.
        Platform::Host::AdvanceBy(kUITick);
        mIO->Join();
        if (mUI)
            mUI->Join();
    }
    // Users go before what they use: mIO was given pointers to the map, the MIDI manager and the
    // low-level manager.
    mIO.reset();
    mMap.reset();
    if (mMidi)
        MidiManager::ResetInstanceForTest();
    UIHeartBeatManager::GetInstance()->Reset();
    mMidi.reset();
    mUI.reset();
    // Cleared only while it still points to this rig's manager, so another owner's pointer stays.
    if (gLowLevelIOMgr == mLowLevel.get())
        gLowLevelIOMgr = nullptr;
    CGlobalSettings::SetLowLevelIOMgr(nullptr);
    mLowLevel.reset();
    mRunning = false;
}

}  // namespace Board
}  // namespace UC
