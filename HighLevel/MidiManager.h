// The base of the programs' MIDI managers: it receives every system-exclusive message from the host
// on the IO thread (check, decode, forward to the DSPs, hand on) and dispatches the host commands on
// the UI thread to the handler of their code. The subclasses fill in the handlers.
#pragma once

#include <cstdint>

#include "LowLevel/IOToUIEvent.h"
#include "SharedSources/SysexMessage.h"

namespace UC {

class LowLevelIOMgr;
class IOEventSubscriber;
class HWTest;
class MidiListener;

class MidiManager
{
public:
    // Route bits of a host command: hand it to the UI thread, forward it to the DSPs.
    static constexpr int kRouteToUI = 1;
    static constexpr int kRouteToDsp = 4;
    // Commands outside this range are not dispatched on the UI thread.
    static constexpr uint8_t kFirstDispatchedCommand = 11;
    static constexpr uint8_t kLastDispatchedCommand = 65;

    MidiManager(LowLevelIOMgr* inLowLevel, IOEventSubscriber* inUIManager, HWTest* inHWTest = nullptr);
    virtual ~MidiManager() = default;

    static MidiManager* GetInstance();
    static void SetInstance(MidiManager* inManager);
    // Sets or clears the singleton whatever is set, without the assertions, and answers the one it
    // replaces: for the tests and rigs that install their own manager in turn.
    static MidiManager* ResetInstanceForTest(MidiManager* inManager = nullptr);

    virtual void RegisterHostCallbacks();
    virtual void AddMidiListener(MidiListener* inListener) { (void)inListener; }
    virtual void RemoveMidiListener(MidiListener* inListener) { (void)inListener; }
    virtual void UIThreadProcessMIDIEvent(uint32_t inEvent) { (void)inEvent; }
    virtual void ProcessDspUpdateCommand(const uint8_t* inPayload, int inLength) = 0;
    virtual void ProcessFileTransferCommand(const uint8_t* inPayload, int inLength, uint8_t inCommand) = 0;
    virtual void ProcessHwShortcutsState(const uint8_t* inPayload, int inLength) { (void)inPayload; (void)inLength; }
    virtual void ProcessGetFactoryInfo(const uint8_t* inPayload, int inLength) { (void)inPayload; (void)inLength; }
    virtual void ProcessManagePresets(const uint8_t* inPayload, int inLength) { (void)inPayload; (void)inLength; }
    virtual void ProcessFirmwareUpdateInfo(uint32_t inValue) { (void)inValue; }
    virtual void NotifyTransferActivity(int32_t inCount) { (void)inCount; }
    virtual void OnHostSysex(const SysexMessage& inMessage) { (void)inMessage; }
    // inRecord holds the command and the first n - 1 payload bytes.
    virtual void ProcessSetParameter(const uint8_t* inRecord, int inLength) { (void)inRecord; (void)inLength; }
    // The hardware test's request, handed to the hardware test object; without one it is not taken.
    virtual void ProcessHardwareTestRequest(const uint8_t* inPayload, int inLength);
    virtual void SetProgramChangeTarget(int32_t inPreset) { (void)inPreset; }
    // A load of another request started: the program change still waiting its ticks is dropped.
    virtual void CancelProgramChange() {}
    virtual void SelectNextPreset(int32_t inStep, bool inIncludeMultis, bool inSkipEmpty, bool inWrap)
    {
        (void)inStep; (void)inIncludeMultis; (void)inSkipEmpty; (void)inWrap;
    }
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
    // IO thread: the events of one input area in turn, outPost[i] what IOThreadProcessMIDIEvent gives
    // for event i; the number of events done, fewer than inCount after an event whose routing may
    // have effects beyond its word (the caller posts what is done before the rest are routed).
    virtual int IOThreadProcessMIDIEvents(uint32_t* ioEvents, bool* outPost, int inCount, int inSource)
    {
        for (int i = 0; i < inCount; ++i)
            outPost[i] = IOThreadProcessMIDIEvent(&ioEvents[i], inSource);
        return inCount;
    }
    // IO thread: the event holds one complete system-exclusive message (F0 to F7); rewritten in
    // place to {command, decoded payload} with the payload length. True when it goes on to the UI thread.
    virtual bool ProcessHostSysex(IOToUIEvent& ioEvent);
    virtual void SendControlChange(uint8_t inChannel, uint8_t inController, uint8_t inValue)
    {
        (void)inChannel; (void)inController; (void)inValue;
    }

    // UI thread: data[0] the command, data[1...] the decoded payload of inLength bytes.
    void ProcessHostCommand(const uint8_t* inData, int inLength);
    // UI thread: asks the DSPs for their version; their answer goes back to the host.
    void ProcessVersionDsp();
    // UI thread: answers whether "/mnt/Temp/LogFile.gz" exists.
    void ProcessGetCrashLog();
    // UI thread: stores the reboot mode (0 or 1; anything else is refused) and answers 1, or 0 when refused.
    void ProcessRebootInNewMode(const uint8_t* inPayload, int inLength);
    // UI thread: FW_UPDATE_INFO with fewer than its four value bytes is not taken; the host gets
    // the reply with a result word of 0.
    void RefuseFirmwareUpdateInfo();

    static int GetSysexRoute(uint8_t inCommand);
    static void MidiEventCallback(int inChannel, const uint8_t* inData, uint32_t inLength, void* inContext);
    static void HostCommandCallback(int inChannel, const uint8_t* inData, uint32_t inLength, void* inContext);

protected:
    LowLevelIOMgr* mLowLevelIOMgr;
    IOEventSubscriber* mUIManager;
    HWTest* mHWTest;

private:
    struct HostCommand;
    static const HostCommand* FindHostCommand(uint8_t inCommand);
};

}  // namespace UC
