// The application object of the main program, its assertion-free start-up order and the
// segmentation-fault report.
#include "HighLevel/CMicroCtlApp.h"

#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/Controllers/HardControllerManager.h"
#include "HighLevel/LedMgr.h"
#include "HighLevel/PageManager.h"
#include "HighLevel/PresetFiles.h"
#include "HighLevel/SettingsFileWriter.h"
#include "HighLevel/ControlAssignmentMap.h"
#include "HighLevel/CrashLogGeneration.h"
#include "HighLevel/DspInfoMessageHandler.h"
#include "HighLevel/DspMessageHandler.h"
#include "HighLevel/MidiMapping.h"
#include "HighLevel/SequencerMgr.h"
#include "HighLevel/StartUpUtils.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "HighLevel/UCCommandHistory.h"
#include "HighLevel/VersionLog.h"
#include "LowLevel/CFPGAManager.h"
#include "LowLevel/CSynthException.h"
#include "LowLevel/DrawEngine.h"
#include "LowLevel/HeartBeatThread.h"
#include "LowLevel/ReportAssert.h"
#include "LowLevel/SchedulingPolicy.h"
#include "LowLevel/SkinColours.h"
#include "LowLevel/ThreadOwnership.h"
#include "LowLevel/TimeTrace.h"
#include "Platform/Shell.h"
#include "Platform/SignalContext.h"
#include "RackZantrel_specific/RackZantrelIOManager.h"
#include "RackZantrel_specific/RackZantrelMidiManager.h"
#include "RackZantrel_specific/RackZantrelUIManager.h"
#include "SharedSources/CommandCode.h"
#include "SharedSources/SysexChunkMerger.h"
#include "SharedSources/SysexMessage.h"

namespace UC {

namespace {

// Builds the long-lived objects of the program, starts its threads and then only waits for them.
// Init must run before Run: it makes the managers that Run starts, in a low-level stage followed
// by a high-level one, and an exception ends it early. The managers share one LowLevelIOMgr, a
// member of the application object that is also reachable through a global. The segmentation-fault
// handler is installed near the start of the first stage, so it also covers the rest of start-up.
constexpr int kMainThreadClient = 7;
constexpr int kDspFeedbackChannel = 5;
constexpr int kProgramSlots = 4;
constexpr int kBacktraceFrames = 20;
constexpr int kTimeTraceTimer = 2;
constexpr const char* kStageLowLevel = "Initializing LowLevel";
constexpr const char* kStageHighLevel = "Initialising HighLevel";

// Codes other than these two give an empty text, which the report prints as "()" after the number.
const char* SegvCodeName(int inCode)
{
    switch (inCode) {
    case SEGV_MAPERR: return "SEGV_MAPERR";
    case SEGV_ACCERR: return "SEGV_ACCERR";
    default: return "";
    }
}

}  // namespace

// The global and both members keep the address of mLowLevelIOMgr, so this object has to stay where
// it is for as long as they are used.
CMicroCtlApp::CMicroCtlApp()
{
    gLowLevelIOMgr = &mLowLevelIOMgr;
    mHWTest.SetLowLevelIOMgr(&mLowLevelIOMgr);
    mDspUpdater.SetLowLevelIOMgr(&mLowLevelIOMgr);
}

CMicroCtlApp::~CMicroCtlApp()
{
    // The global is cleared only if it still points at this object's manager; one set by another
    // application object is left alone.
    if (gLowLevelIOMgr == &mLowLevelIOMgr)
        gLowLevelIOMgr = nullptr;
}

void CMicroCtlApp::Init(const char* inVersionText)
{
    try {
        // Set before the stage starts, because the catch block below shows this text to tell which
        // stage threw.
        mStageText = kStageLowLevel;
        InitLowLevel(inVersionText);
        mStageText = kStageHighLevel;
        InitHighLevel();
    } catch (const CSynthException& exception) {
        CSynthException::Display(exception, mStageText);
    } catch (...) {
    }
}

// The construction order follows the constructor arguments: the UI manager goes into the MIDI
// manager, and the MIDI manager and assignment map go into the IO manager. Moving one up would
// hand a null pointer to the next. The objects made here live until the program ends; the
// destructor does not delete them.
void CMicroCtlApp::InitLowLevel(const char* inVersionText)
{
    CGlobalSettings::ReadDebugConf();
    InstallSignalHandlers();
    // The handler writes the crash log without resolving a path.
    PrepareLogFilePaths();
    // A crash log the fault handler left is compressed before the host can ask for it.
    CompressPendingLogFile();
    DrawEngine::Configure();
    HeartBeatThread::Init();
    UCCommandHistory::InitGlobals();
    mCommandHistory = new UCCommandHistory();
    UCCommandHistory::RegisterClientThread(mCommandHistory, kMainThreadClient);
    LoadSkinColours("/mnt/DataFiles/Skins/LightColors.kcl");
    mControlAssignmentMap = new ControlAssignmentMap();
    mUIManager = new RackZantrelUIManager(&mLowLevelIOMgr, kSchedPolicyOther, 0);
    mMidiManager = new RackZantrelMidiManager(&mLowLevelIOMgr, mUIManager, &mHWTest, &mDspUpdater);
    MidiManager::SetInstance(mMidiManager);
    CPresetManager::sLowLevelIOMgr = &mLowLevelIOMgr;
    mIOManager = new RackZantrelIOManager(&mLowLevelIOMgr, mControlAssignmentMap, mMidiManager, kSchedPolicyFifo, 2);
    mDspMessageHandler = new DspMessageHandler(&mHWTest, &mDspUpdater);
    // The UI manager and the IO manager both get the same static callback, with the handler object
    // as its context, so the handler has to be created before these two calls.
    mUIManager->Subscribe(&DspMessageHandler::ChannelCallback, kDspFeedbackChannel, mDspMessageHandler);
    mIOManager->SetDspMessageHandler(&DspMessageHandler::ChannelCallback, mDspMessageHandler);
    mDspInfoMessageHandler = new DspInfoMessageHandler();
    HeartBeatThread::AddListener(mDspInfoMessageHandler);
    mIOManager->ResetState();
    mLowLevelIOMgr.Init();
    TimeTrace::Init(kTimeTraceTimer);
    const VersionLogEntry entry = MakeVersionLogEntry("rackzantrel.bin", inVersionText);
    WriteVersionLog(&entry, 1);
}

void CMicroCtlApp::InitHighLevel()
{
    // What a cut save left beside the files goes before anything writes or reads them.
    RemoveLeftoverTemporaryFiles(kDataFilesRoot);
    SysexChunkMerger::RemoveLeftoverTransferFiles();
    CGlobalSettings::SetLowLevelIOMgr(&mLowLevelIOMgr);
    CGlobalSettings::Load(true, false);
    CProgramPreset* programs[kProgramSlots];
    for (int slot = 0; slot < kProgramSlots; ++slot)
        programs[slot] = CPresetManager::GetProgram(slot + 1);
    UIParameterManager::GetInstance()->Init(programs);
    LedMgr::GetInstance()->Start();
    for (int slot = 0; slot < kProgramSlots; ++slot)
        SequencerMgr::GetSlotInstance(slot)->AttachProgramData();
    CPresetManager::Init();
    CPresetManager::ReconcileHeadersWithFiles();
    PageManager::GetInstance()->InitPages();
    // The panel's controllers exist from start-up: the panel acts five heart beats later.
    HardControllerManager::GetInstance();
    InitMidiMappings();
    mLowLevelIOMgr.IO_FlushOutputs();
    mMidiManager->RegisterHostCallbacks();
}

void CMicroCtlApp::SendDeviceIdToUsb()
{
    const uint8_t deviceId = CGlobalSettings::GetDeviceId();
    SysexMessage message;
    // A negative result means that no message was built, so nothing is queued for the USB link;
    // the settings below are sent either way.
    if (BuildSysexMessage(message, CommandCode_SET_DEVICE_ID, &deviceId, 1, 0, false) >= 0)
        mLowLevelIOMgr.IO_PrepareMessage(IODRIVER_USB_LINK, message.bytes, static_cast<int>(message.Size()));
    CGlobalSettings::IO_SendSettingsToUsb();
}

// With manual start set, a default preset is loaded and the start-up state stays as it was.
// Otherwise the state must already be kSuUploadAndRunAudioFpga; it advances only after
// LoadAudioFpga has returned.
void CMicroCtlApp::StartAudioFpga()
{
    if (CGlobalSettings::GetManualAudioFpgaStart()) {
        CPresetManager::LoadADefaultPreset();
        return;
    }
    UC_ASSERT(sStateVar == kSuUploadAndRunAudioFpga);
    mLowLevelIOMgr.LoadAudioFpga();
    sStateVar = kSuSendStartAudioGate;
    // The braces zero the whole command, so the bytes after the first go out as 0.
    StartUpCommand command{};
    command.bytes[0] = kStartUpCommandFpgaAuLoaded;
    // The state is published before the notice: the IO thread that takes the notice sees state 1.
    mLowLevelIOMgr.GetStartUpRing().Post(command);
}

// The UI, IO and heart beat threads are already running while this thread uploads the FPGAs. After
// that it has no work of its own and blocks in the two joins.
void CMicroCtlApp::Run()
{
    SendDeviceIdToUsb();
    mUIManager->Start();
    mIOManager->Start();
    HeartBeatThread::Start();
    CFPGAManager::UploadUiFpga();
    StartAudioFpga();
    // Switched on after the FPGA work, when this thread has made its last start-up calls into the
    // low-level manager.
    SetThreadAssertionsEnabled(true);
    mIOManager->Join();
    mUIManager->Join();
}

int InstallSignalHandlers()
{
    struct sigaction action;
    std::memset(&action, 0, sizeof(action));
    action.sa_sigaction = &OnSegmentationFault;
    // SA_SIGINFO selects the three-argument handler; without it the fault details and the register
    // context would not be passed.
    action.sa_flags = SA_SIGINFO;
    // An empty mask blocks no further signals while the handler runs; SIGSEGV itself is blocked by
    // default.
    sigemptyset(&action.sa_mask);
    if (sigaction(SIGSEGV, &action, nullptr) != 0) {
        std::perror("sigaction");
        return 0;
    }
    return 1;
}

// Prints the fault, the registers and the call stack, writes the crash log and ends the process.
// It must not return: the faulting instruction would run again and raise the same signal.
void OnSegmentationFault(int inSignal, siginfo_t* inInfo, void* inContext)
{
    (void)inSignal;
    std::printf("Segmentation Fault!\n");
    std::printf("info.si_signo = %d\n", inInfo->si_signo);
    std::printf("info.si_errno = %d\n", inInfo->si_errno);
    std::printf("info.si_code  = %d (%s)\n", inInfo->si_code, SegvCodeName(inInfo->si_code));
    std::printf("info.si_addr  = %p\n", inInfo->si_addr);
    for (int i = 0; i < Platform::kReportedRegisters; ++i)
        std::printf("reg[%02d]       = 0x%x\n", i, Platform::SignalContextRegister(inContext, i));
    void* frames[kBacktraceFrames];
    // At most 20 frames are taken, so a deeper stack loses its outermost callers.
    const int count = backtrace(frames, kBacktraceFrames);
    char** symbols = backtrace_symbols(frames, count);
    std::printf("STACK TRACE (%d FRAMES FOUND):\n", count);
    // Raw addresses come first because they need no lookup; backtrace_symbols can return null, and
    // then the name loop below prints nothing.
    for (int i = 0; i < count; ++i)
        std::printf("0x%08x\n", static_cast<unsigned>(reinterpret_cast<uintptr_t>(frames[i])));
    for (int i = 0; i < count && symbols; ++i)
        std::printf("%s\n", symbols[i]);
    std::printf("END OF STACK TRACE\n");
    GenerateCrashLog(&PrintLogStep, nullptr);
    Platform::ExitProgram(-1);
}

}  // namespace UC
