// The reusable base of the UI thread: thread creation, the 10 subscription channels, and the loop
// that takes the mailbox's events every 60 ms, dispatches them by type and ticks the UI heart beat.
#pragma once

#include <pthread.h>

#include <atomic>

#include "LowLevel/IOEventSubscriber.h"
#include "LowLevel/IOToUIEvent.h"
#include "LowLevel/ManagerThread.h"
#include "Platform/Thread.h"

namespace UC {

class LowLevelIOMgr;
class UCCommandHistory;

class UIManager : public IOEventSubscriber
{
public:
    static constexpr int kBatchSize = 16;

    explicit UIManager(LowLevelIOMgr* inLowLevel);
    UIManager(LowLevelIOMgr* inLowLevel, int inPolicy, int inPriority);
    ~UIManager() override;
    UIManager(const UIManager&) = delete;
    UIManager& operator=(const UIManager&) = delete;

    int Subscribe(IOEventCallback inCallback, int inChannel, void* inContext) override;
    int Unsubscribe(int inChannel) override;
    virtual void ReservedOperation() {}
    virtual void ProcessControlEvent(IOToUIEvent inEvent);
    virtual void RefreshPage(IOToUIEvent inEvent) { (void)inEvent; }
    virtual void StepDemoPlayer(IOToUIEvent inEvent) { (void)inEvent; }
    virtual void ProcessChannel5Event(IOToUIEvent inEvent);
    virtual void ProcessKeyboardCardEvent(IOToUIEvent inEvent);
    virtual void LoadPresetEvent(IOToUIEvent inEvent) { (void)inEvent; }
    virtual void OnUIHeartBeat() = 0;
    virtual void ProcessEventBatch(IOToUIEvent* ioEvents, int* ioCount)
    {
        (void)ioEvents;
        (void)ioCount;
    }

    int Start();
    void Join();
    // Ends the loop after its current cycle (the program itself never stops the thread).
    void RequestStop() { mStopRequested.store(true, std::memory_order_relaxed); }

    // One UI cycle: wait for the tick, take the events, handle them and tick the heart beat.
    virtual void RunOnce();
    // The same without the wait, on events already taken (a count below 0: the wait failed).
    void RunCycle(IOToUIEvent* ioEvents, int inCount);

    const Platform::ThreadAttributes& GetThreadAttributes() const { return mAttributes; }

protected:
    void CallChannel(int inChannel, const uint8_t* inData, uint32_t inLength);
    void DispatchEvent(const IOToUIEvent& inEvent);

    ManagerThread mThread;
    Platform::ThreadAttributes mAttributes;
    int mPriority = 0;
    UCCommandHistory* mCommandHistory = nullptr;
    LowLevelIOMgr* mLowLevelIOMgr;
    IOEventSubscription mChannels[kMaxSubscriptionChannels] = {};

private:
    static void* ThreadBody(void* inManager);
    void HandleCycle(IOToUIEvent* ioEvents, int inCount);

    std::atomic<bool> mStopRequested{false};
};

}  // namespace UC
