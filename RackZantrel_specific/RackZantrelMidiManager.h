// The main program's MIDI manager: on the IO thread it decides which program slots an incoming MIDI
// channel message concerns and whether the UI thread must see it, and applies mapped control
// changes; on the UI thread it feeds the MIDI listeners, handles bank select, program change and the
// hold pedal, and loads a program change a few UI ticks later so that only the last of quick
// changes loads. It owns the file-transfer receiver and answers the host's preset commands.
#pragma once

#include <atomic>

#include "HighLevel/CPresetManager.h"
#include "HighLevel/DspUpdater.h"
#include "HighLevel/MidiManager.h"
#include "HighLevel/UIParameter/KalvexUIParameter.h"
#include "LowLevel/HeartBeatListener.h"
#include "SharedSources/SysexChunkMerger.h"

namespace UC {

class MidiListener;

class RackZantrelMidiManager : public MidiManager, public UIHeartBeatListener
{
public:
    static constexpr int32_t kMaxMidiListeners = 2;
    static constexpr int kActivityMarks = 5;
    // UI ticks a mark stays lit, and ticks from a program change to its load.
    static constexpr uint8_t kActivityTicks = 4;
    static constexpr int32_t kProgramChangeDelayTicks = 4;
    static constexpr int kMidiSourceUsb = 0;

    RackZantrelMidiManager(LowLevelIOMgr* inLowLevel, IOEventSubscriber* inUIManager, HWTest* inHWTest = nullptr,
                           DspUpdater* inDspUpdater = nullptr)
        : MidiManager(inLowLevel, inUIManager, inHWTest), mDspUpdater(inDspUpdater)
    {
        if (mDspUpdater)
            mDspUpdater->SetLowLevelIOMgr(inLowLevel);
    }
    ~RackZantrelMidiManager() override;

    // Also joins the UI heart beat and becomes the parameters' route for their MIDI echo.
    void RegisterHostCallbacks() override;
    void ProcessDspUpdateCommand(const uint8_t* inPayload, int inLength) override;
    void ProcessHardwareTestRequest(const uint8_t* inPayload, int inLength) override;
    void ProcessFileTransferCommand(const uint8_t* inPayload, int inLength, uint8_t inCommand) override;
    // Exactly 32 bytes replace the factory information; any other length is ignored.
    void ProcessGetFactoryInfo(const uint8_t* inPayload, int inLength) override;
    void ProcessManagePresets(const uint8_t* inPayload, int inLength) override;
    SysexChunkMerger& GetChunkMerger() { return mChunkMerger; }

    // Every message type but control changes; a control change unless its controller is 6, 38,
    // 98, 99, 100, 101 or 127.
    bool CanCoalesceMidiEvent(uint32_t inEvent) override;
    // Same type; for control changes also the same controller. Slot mask and channel do not count.
    bool IsSameMidiEventTarget(uint32_t inEventA, uint32_t inEventB) override;

    // The listeners hear every MIDI channel message of the UI thread first, in registration order.
    void AddMidiListener(MidiListener* inMidiListener) override;
    void RemoveMidiListener(MidiListener* inMidiListener) override;
    void UIThreadProcessMIDIEvent(uint32_t inEvent) override;
    int32_t GetMidiListenerCount() const { return mMidiListenerCount; }

    // IO thread; inSource 0 for the USB link, else the keyboard card. Rewrites the word to
    // type | slot mask | data 1 | data 2 | channel; true when the UI thread must see it.
    bool IOThreadProcessMIDIEvent(uint32_t* ioEvent, int inSource) override;
    // The external-control and trace switches and the routing settings looked at once for the
    // events; ends after a control change, which may set a mapped parameter.
    int IOThreadProcessMIDIEvents(uint32_t* ioEvents, bool* outPost, int inCount, int inSource) override;
    // Arms the load of a preset 0..1255 after kProgramChangeDelayTicks UI ticks.
    void SetProgramChangeTarget(int32_t inPreset) override;
    void CancelProgramChange() override;
    void SelectNextPreset(int32_t inStep, bool inIncludeMultis, bool inSkipEmpty, bool inWrap) override;
    // IO thread: the control change to the host.
    void SendControlChange(uint8_t inChannel, uint8_t inController, uint8_t inValue) override;
    void OnUIHeartBeat() override;

    int32_t GetPendingProgramChange() const { return mProgramChangePreset; }
    int32_t GetBankSelect() const { return mBankSelect; }
    uint8_t GetActivityTicks(int inIndex) const { return mActivityTicks[inIndex].load(std::memory_order_relaxed); }

private:
    // The parameters' echo: the controller mapped to a parameter in its slot's program, the slot's
    // control channel, and the control change sent to the host.
    class EchoRoute : public MidiEchoRoute
    {
    public:
        explicit EchoRoute(RackZantrelMidiManager& inManager) : mManager(inManager) {}
        int32_t FindCCOfParameter(int32_t inSlot, int32_t inModuleId, int32_t inParameterId) override;
        int32_t GetSliceCtrlMidiChan(int32_t inSlot) override;
        void SendControlChange(int32_t inChannel, int32_t inController, int32_t inValue) override;

    private:
        RackZantrelMidiManager& mManager;
    };

    // What the IO thread's routing reads once for a batch of events. The batch gathers its
    // activity marks (bit 0: any event; bit k: slot k) and sets them when it ends.
    struct RouteBatch
    {
        CPresetManager::MidiSlotRouting routing;
        bool fromUsb;
        bool listeners;
    };
    RouteBatch BeginRouteBatch(int inSource) const;
    void MarkActivity(uint32_t inMarks);
    bool ApplyMappedControlChange(uint8_t inController, uint8_t inValue, uint32_t inSlotMask);
    // The batch's events without their trace lines, and with them.
    static constexpr uint32_t kRoutePost = 1;
    static constexpr uint32_t kRouteControlChange = 2;
    template <bool kMultiMode>
    int RouteMidiEvents(uint32_t* ioEvents, bool* outPost, int inCount, const RouteBatch& inBatch);
    template <bool kMultiMode>
    uint32_t RouteMidiEvent(uint32_t* ioEvent, const RouteBatch& inBatch, uint32_t& ioMarks);
    bool FinishRoute(uint32_t inRouted, uint32_t inRoute);
    int RouteTracedMidiEvents(uint32_t* ioEvents, bool* outPost, int inCount, RouteBatch inBatch);
    bool RouteTracedMidiEvent(uint32_t* ioEvent, const RouteBatch& inBatch, uint32_t& ioMarks);
    void ProcessProgramChange(uint8_t inChannel, uint8_t inProgram);
    void ProcessHold(uint32_t inSlotMask, uint8_t inValue);
    bool IsEmptyPreset(int32_t inNumber) const;

    SysexChunkMerger mChunkMerger;
    DspUpdater* mDspUpdater;
    MidiListener* mMidiListeners[kMaxMidiListeners] = {};
    int32_t mMidiListenerCount = 0;
    // Written by the IO thread, counted down by the UI thread.
    std::atomic<uint8_t> mActivityTicks[kActivityMarks] = {};
    int32_t mProgramChangeTicks = 0;
    int32_t mProgramChangePreset = -1;
    int32_t mBankSelect = -1;
    EchoRoute mEchoRoute{*this};
};

}  // namespace UC
