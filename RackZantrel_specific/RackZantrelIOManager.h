// The main program's IO cycle: one cycle per driver tick reads the four links, parses them, steps the
// start-up, moves the UI thread's messages into the output block within per-link caps, holds
// scheduled DSP messages until every slot is ready to load, and writes the block to the driver.
#pragma once

#include <atomic>
#include <cstdint>

#include "LowLevel/IOEventSubscriber.h"
#include "LowLevel/IOManager.h"
#include "LowLevel/IOMessageRing.h"

namespace UC {

class HardController;

class ControlAssignmentMap;

// Bit n: program slot n + 1 reported PROG_READY_TO_LOAD / PROG_READY.
extern std::atomic<uint32_t> gProgReadyToLoadMask;
extern std::atomic<uint32_t> gProgReadyMask;
// The start-up step of the loop (a StartUpState), first kSuUploadAndRunAudioFpga.
extern std::atomic<int32_t> gStartUpStep;

class RackZantrelIOManager : public IOManager
{
public:
    // What the UI thread's rings may add to an area per cycle.
    static constexpr int kUsbCycleCap = 512;
    static constexpr int kPanelCycleCap = 110;
    static constexpr int kDspCycleCap = 255;
    static constexpr int kKbdCycleCap = 96;

    RackZantrelIOManager(LowLevelIOMgr* inLowLevel, ControlAssignmentMap* inControlAssignmentMap, MidiManager* inMidiManager);
    RackZantrelIOManager(LowLevelIOMgr* inLowLevel, ControlAssignmentMap* inControlAssignmentMap, MidiManager* inMidiManager,
                         int inPolicy, int inPriority);
    ~RackZantrelIOManager() override;

    void ResetState() override;
    int Run() override;
    // Whether the DSP information transaction timed out.
    void TimeOut() override;
    // The full log, from any thread: the next IO cycle enters the log mode and opens the DSP
    // information upload of inRequest (a general request word). While the mode is on only the
    // DSPs' information replies are handled; when the upload completes or fails the full log is
    // written and the mode ends. The cancel, also taken by the next cycle, closes the log and
    // ends the mode. The main program never asks for it.
    void RequestFullLog(uint32_t inRequest);
    void CancelFullLog();
    bool IsLogModeOn() const { return mLogMode.load(std::memory_order_relaxed) != 0; }
    void ProcessPanelLinkInput() override {}
    void ProcessDspMessage(IOToUIEvent& ioMessage) override;
    int PostUIEvent(const IOToUIEvent& inEvent) override;
    void SendModuleParameterToDsp() override {}

    // One IO cycle: blocks in the driver read until its tick.
    void RunCycle();

    void ProcessUsbInput(const uint8_t* inData, int inCount);
    void ProcessUIHWInput(const uint8_t* inData, int inCount);
    void ProcessDspInput(const uint8_t* inData, int inCount);
    void ProcessKeyboardInput(const uint8_t* inData, int inCount);

    // The panel router: true when the word also goes to the UI thread.
    bool DispatchPanelWord(uint32_t inWord);
    // The word's value to its controller (none: nothing).
    void DispatchPotValue(HardController* inController, uint32_t inWord);
    void DispatchEncoderDelta(HardController* inController, uint32_t inWord);
    bool WatchSwitchCombinations(int inId, uint32_t inWord);
    // Fast encoder turns in one direction: the delta scaled by the cycles since the last turn.
    uint32_t AccelerateEncoder(uint32_t inWord);

    // The DSP dispatch's two kind dispatchers.
    void ProcessDspStatus(IOToUIEvent& ioMessage);
    void ProcessModuleFeedback(IOToUIEvent& ioMessage);
    // A short module feedback that ProcessDspMessage would only post whole: the DSP input gathers
    // these and posts them together (each the word record of its 4 bytes).
    bool IsPostOnlyFeedback(const IOToUIEvent& inMessage) const;
    void ProcessPlayPosition(const IOToUIEvent& inMessage);
    static constexpr uint8_t kPlayPositionFeedback = 1;  // the module feedback's kind
    // A play position on a step (not a stop) for slot 1 to 4: the slot; 0 for any other message.
    // Only the last of an input area for each slot is shown.
    int GetStepPositionSlot(const IOToUIEvent& inMessage) const;
    // Where the hardware-test and firmware-update replies go, on the IO thread, with channel 5.
    void SetDspMessageHandler(IOEventCallback inCallback, void* inContext);
    // The names of a DSP error's location (1..40) and code (1..47); "????" outside.
    static const char* GetDspErrorLocationName(int inLocation);
    static const char* GetDspErrorCodeName(int inCode);

    bool IsAllProgReadyToLoad() const { return mAllProgReadyToLoad.load(std::memory_order_relaxed) != 0; }
    IOMessageRing& GetSchedDspFifo() { return SchedDspFifo; }

private:
    void ReadInputs();
    bool StepStartUp();
    void MoveRingToArea(int inLink, int inCap, uint8_t inTraceSubCode);
    void MoveRing(IOMessageRing& ioRing, int inLink, int inCap);
    void MoveWorkerRings();
    void MoveDspOutput();
    bool MoveRealTimeDsp(int* ioUsed);
    void ApplyNewPresetRule(const uint8_t* inFramed, int inLength);
    void ReplayUsbOutLog();
    void RecordUsbOutLog();
    void KeepUnwrittenOutput();
    void PostMidiWord(uint32_t inWord);
    // The MIDI words of an input area, gathered in their order and routed together.
    struct MidiWordBatch
    {
        static constexpr int kCapacity = 64;
        uint32_t words[kCapacity];
        int count = 0;
    };
    void AddMidiWord(MidiWordBatch& ioBatch, uint32_t inWord, int inSource);
    void FlushMidiWords(MidiWordBatch& ioBatch, int inSource);
    // The last step position of each slot in an input area, shown when the area ends or when a
    // message of another kind comes.
    struct HeldPlayPositions
    {
        static constexpr int kSlots = 4;
        static constexpr int kBytes = 4;  // a short DSP message
        uint8_t data[kSlots][kBytes];
        bool held[kSlots] = {};
    };
    void ShowHeldPlayPositions(HeldPlayPositions& ioHeld);
    void ProcessProgReadyToLoad(uint8_t inSlots);
    void ForwardDspVersion(const uint8_t* inData);
    void StepFullLog();
    void EndFullLog();

    std::atomic<uint8_t> mAllProgReadyToLoad{0};
    std::atomic<uint32_t> mFullLogRequest{0};
    std::atomic<uint8_t> mFullLogCancel{0};
    std::atomic<uint8_t> mLogMode{0};
    int32_t mLogModeBeat = 0;
    std::atomic<IOEventCallback> mDspHandler{nullptr};
    std::atomic<void*> mDspHandlerContext{nullptr};
    ControlAssignmentMap* mControlAssignmentMap;
    uint8_t mExitComboHeld[4] = {};
    uint8_t mFullAccessComboHeld[3] = {};
    uint8_t mServiceComboHeld[4] = {};
    uint32_t mEncoderWord = 0;
    uint32_t mEncoderCycle = 0;
    bool mHaveEncoderWord = false;
    IOMessageRing SchedDspFifo;
    bool mCycleActive = false;
    bool mUsbReplaying = false;
    int mUsbReplayIndex = 0;
    int32_t mUsbReplayOffset = 0;
};

}  // namespace UC
