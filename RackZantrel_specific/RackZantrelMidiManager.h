// The main program's MIDI manager. For now the rules of the UI thread's batch merge; the MIDI
// handling of the slots, mappings and program changes comes with the MIDI work.
#pragma once

#include "HighLevel/MidiManager.h"
#include "SharedSources/SysexChunkMerger.h"

namespace UC {

class DspUpdater;
class MidiListener;

class RackZantrelMidiManager : public MidiManager
{
public:
    RackZantrelMidiManager(LowLevelIOMgr* inLowLevel, IOEventSubscriber* inUIManager, HWTest* inHWTest = nullptr,
                           DspUpdater* inDspUpdater = nullptr)
        : MidiManager(inLowLevel, inUIManager, inHWTest), mDspUpdater(inDspUpdater)
    {
    }

    void ProcessDspUpdateCommand(const uint8_t* inPayload, int inLength) override;
    void ProcessFileTransferCommand(const uint8_t* inPayload, int inLength, uint8_t inCommand) override;
    // Exactly 32 bytes replace the factory information; any other length is ignored.
    void ProcessGetFactoryInfo(const uint8_t* inPayload, int inLength) override;
    SysexChunkMerger& GetChunkMerger() { return mChunkMerger; }
    // Every message type but control changes; a control change unless its controller is 6, 38,
    // 98, 99, 100, 101 or 127.
    bool CanCoalesceMidiEvent(uint32_t inEvent) override;
    // Same type; for control changes also the same controller. Slot mask and channel do not count.
    bool IsSameMidiEventTarget(uint32_t inEventA, uint32_t inEventB) override;

    static constexpr int32_t kMaxMidiListeners = 2;
    // The listeners hear every MIDI channel message of the UI thread first, in registration order.
    void AddMidiListener(MidiListener* inMidiListener);
    void RemoveMidiListener(MidiListener* inMidiListener);
    void UIThreadProcessMIDIEvent(uint32_t inEvent) override;
    int32_t GetMidiListenerCount() const { return mMidiListenerCount; }

private:
    SysexChunkMerger mChunkMerger;
    DspUpdater* mDspUpdater;
    MidiListener* mMidiListeners[kMaxMidiListeners] = {};
    int32_t mMidiListenerCount = 0;
};

}  // namespace UC
