// The base of the programs' MIDI managers: it receives every system-exclusive message from the host
// on the IO thread (check, decode, forward to the DSPs, hand on) and hands the UI thread's MIDI and
// host-command channels to the subclass. The host command dispatch comes with the host commands.
#pragma once

#include <cstdint>

#include "LowLevel/IOToUIEvent.h"
#include "SharedSources/SysexMessage.h"

namespace UC {

class LowLevelIOMgr;
class IOEventSubscriber;
class HWTest;

class MidiManager
{
public:
    // Route bits of a host command: hand it to the UI thread, forward it to the DSPs.
    static constexpr int kRouteToUI = 1;
    static constexpr int kRouteToDsp = 4;

    MidiManager(LowLevelIOMgr* inLowLevel, IOEventSubscriber* inUIManager, HWTest* inHWTest = nullptr);
    virtual ~MidiManager() = default;

    static MidiManager* GetInstance();
    static void SetInstance(MidiManager* inManager);

    virtual void RegisterHostCallbacks();
    virtual void UIThreadProcessMIDIEvent(uint32_t inEvent) { (void)inEvent; }
    virtual void ProcessDspUpdateCommand(const uint8_t* inPayload, int inLength) = 0;
    virtual void ProcessFileTransferCommand(const uint8_t* inPayload, int inLength, uint8_t inCommand) = 0;
    virtual void OnHostSysex(const SysexMessage& inMessage) { (void)inMessage; }
    virtual bool CanCoalesceMidiEvent(uint32_t inEvent) { (void)inEvent; return false; }
    virtual bool IsSameMidiEventTarget(uint32_t inEventA, uint32_t inEventB)
    {
        (void)inEventA;
        (void)inEventB;
        return false;
    }
    // IO thread: true when the caller is to post the event to the UI thread.
    virtual bool IOThreadProcessMIDIEvent(uint32_t* ioEvent, int inSource)
    {
        (void)ioEvent;
        (void)inSource;
        return true;
    }
    // IO thread: the event holds one complete system-exclusive message (F0 to F7); rewritten in
    // place to {command, decoded payload} with the payload length. True when it goes on to the UI thread.
    virtual bool ProcessHostSysex(IOToUIEvent& ioEvent);

    // UI thread: data[0] the command, data[1...] the decoded payload of inLength bytes.
    void ProcessHostCommand(const uint8_t* inData, int inLength);

    static int GetSysexRoute(uint8_t inCommand);
    static void MidiEventCallback(int inChannel, const uint8_t* inData, uint32_t inLength, void* inContext);
    static void HostCommandCallback(int inChannel, const uint8_t* inData, uint32_t inLength, void* inContext);

protected:
    LowLevelIOMgr* mLowLevelIOMgr;
    IOEventSubscriber* mUIManager;
    HWTest* mHWTest;
};

}  // namespace UC
