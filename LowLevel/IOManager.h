// The reusable base of the IO thread: thread creation with its scheduling request, and the four
// link parsers. The main program's cycle is RackZantrelIOManager.
#pragma once

#include <pthread.h>

#include <atomic>
#include <cstdint>

#include "LowLevel/CDSPParser.h"
#include "LowLevel/CMIDIParser.h"
#include "LowLevel/IOToUIEvent.h"
#include "LowLevel/KbdCardParser.h"
#include "LowLevel/ManagerThread.h"
#include "LowLevel/SchedulingPolicy.h"
#include "LowLevel/UIHWParser.h"
#include "Platform/Thread.h"

namespace UC {

class LowLevelIOMgr;
class MidiManager;
class UCCommandHistory;

// The IO cycle counter, the "[%04d]" of every IO trace line.
extern std::atomic<uint32_t> gIOCycle;

class IOManager
{
public:
    IOManager(LowLevelIOMgr* inLowLevel, MidiManager* inMidiManager);
    IOManager(LowLevelIOMgr* inLowLevel, MidiManager* inMidiManager, int inPolicy, int inPriority);
    virtual ~IOManager();
    IOManager(const IOManager&) = delete;
    IOManager& operator=(const IOManager&) = delete;

    virtual void ResetState() {}
    virtual int Run() { return 0; }
    virtual void TimeOut() {}
    virtual void ReservedOperation() {}
    virtual void ProcessPanelLinkInput() = 0;
    virtual void ProcessUsbLinkInput() {}
    virtual void ProcessFpgaLinkInput() {}
    // IO thread: one complete DSP message in an event-shaped record (the parser's length in length).
    virtual void ProcessDspMessage(IOToUIEvent& ioMessage) = 0;
    virtual int PostUIEvent(const IOToUIEvent& inEvent) = 0;
    virtual void SendModuleParameterToDsp() {}
    virtual void ReservedOperation2() {}
    virtual void ReservedOperation3() {}

    int Start();
    void Join();
    // Ends Run after its current cycle (the program itself never stops the thread).
    void RequestStop() { mStopRequested.store(true, std::memory_order_relaxed); }

    const Platform::ThreadAttributes& GetThreadAttributes() const { return mAttributes; }

protected:
    bool IsStopRequested() const { return mStopRequested.load(std::memory_order_relaxed); }

    ManagerThread mThread;
    Platform::ThreadAttributes mAttributes;
    int mPriority = 0;
    LowLevelIOMgr* mLowLevelIOMgr;
    UIHWParser mUIHWParser;
    CMIDIParser mMIDIParser;
    CDSPParser mDSPParser;
    KbdCardParser mKbdCardParser;
    UCCommandHistory* mCommandHistory = nullptr;
    MidiManager* mMidiManager;

private:
    static void* ThreadBody(void* inManager);

    std::atomic<bool> mStopRequested{false};
};

}  // namespace UC
