// The UI thread's base: channels, dispatch by event type, and the loop with its exception handler.
#include "LowLevel/UIManager.h"

#include <cstdio>

#include "HighLevel/KeyboardCardInterface.h"
#include "HighLevel/UCCommandHistory.h"
#include "LowLevel/CSynthException.h"
#include "LowLevel/CDisplay.h"
#include "LowLevel/LowLevelIOMgr.h"
#include "LowLevel/SchedulingPolicy.h"
#include "LowLevel/ThreadOwnership.h"
#include "LowLevel/UIHWParser.h"

namespace UC {

namespace {

// Runs the UI thread's loop and routes its events. Start launches ThreadBody, which repeats
// RunOnce until a stop is requested; RunOnce waits on the mailbox, RunCycle adds the draw lock and
// the exception handlers, and HandleCycle dispatches the events and then ticks the heart beat. An
// event ends either in a virtual method of the derived class or in the callback subscribed to its
// channel.
constexpr int kUIHistorySlot = 1;

enum UIChannel
{
    kChannelMidi = 0,
    kChannelSysex = 1,
    kChannelSwitch = 2,
    kChannelEncoder = 3,
    kChannelAnalog = 4,
    kChannelDspHandler = 5,
};

bool IsChannel(int inChannel)
{
    return inChannel >= 0 && inChannel < kMaxSubscriptionChannels;
}

}  // namespace

UIManager::UIManager(LowLevelIOMgr* inLowLevel) : mLowLevelIOMgr(inLowLevel)
{
    mAttributes.name = "UIManager";
}

UIManager::UIManager(LowLevelIOMgr* inLowLevel, int inPolicy, int inPriority) : UIManager(inLowLevel)
{
    mPriority = inPriority;
    mAttributes.realTime = inPolicy == kSchedPolicyFifo;
    mAttributes.priority = inPriority;
}

UIManager::~UIManager()
{
    delete mCommandHistory;
}

int UIManager::Subscribe(IOEventCallback inCallback, int inChannel, void* inContext)
{
    // A channel has one callback: a second subscriber gets -1 until Unsubscribe frees the channel.
    if (!IsChannel(inChannel) || mChannels[inChannel].callback)
        return -1;
    mChannels[inChannel] = {inCallback, inContext};
    return 0;
}

int UIManager::Unsubscribe(int inChannel)
{
    if (IsChannel(inChannel))
        mChannels[inChannel] = {nullptr, nullptr};
    return 0;
}

int UIManager::Start()
{
    // Cleared before the thread exists; a request left from an earlier run would end the new loop
    // before its first cycle.
    mStopRequested = false;
    const int result = mThread.Start(ThreadBody, this, mAttributes, "UIManager : can't create\n");
    // ThreadBody stores the id too: the new thread may run before this line, and Start's caller
    // may need the id before the new thread has run.
    if (result == 0)
        mUIThreadId.store(mThread.Id(), std::memory_order_release);
    return result;
}

void UIManager::Join()
{
    mThread.Join();
}

void UIManager::CallChannel(int inChannel, const uint8_t* inData, uint32_t inLength)
{
    const IOEventSubscription& subscription = mChannels[inChannel];
    if (subscription.callback)
        subscription.callback(inChannel, inData, inLength, subscription.context);
}

void UIManager::ProcessControlEvent(IOToUIEvent inEvent)
{
    // Indexed by ControlKind, so the order must stay switch, encoder, analog.
    static constexpr int kChannelByKind[] = {kChannelSwitch, kChannelEncoder, kChannelAnalog};
    CallChannel(kChannelByKind[GetControlKind(GetEventWord(inEvent))], inEvent.data, 4);
}

void UIManager::ProcessChannel5Event(IOToUIEvent inEvent)
{
    CallChannel(kChannelDspHandler, inEvent.data, inEvent.length & 0xFF);
}

void UIManager::ProcessKeyboardCardEvent(IOToUIEvent inEvent)
{
    KeyboardCardInterface::NotifyListener(inEvent);
}

void UIManager::DispatchEvent(const IOToUIEvent& inEvent)
{
    switch (inEvent.type) {
    case kUiEventMidi:
        CallChannel(kChannelMidi, inEvent.data, 4);
        break;
    case kUiEventSysex:
        // The length is cut to its low 8 bits, so the callback is never told of more than 255
        // bytes.
        CallChannel(kChannelSysex, inEvent.data, inEvent.length & 0xFF);
        break;
    case kUiEventControl:
        ProcessControlEvent(inEvent);
        break;
    case kUiEventModuleFeedback:
        ProcessChannel5Event(inEvent);
        break;
    case kUiEventRedrawPage:
        RefreshPage(inEvent);
        break;
    case kUiEventSongEnd:
        StepDemoPlayer(inEvent);
        break;
    case kUiEventKbdCard:
        ProcessKeyboardCardEvent(inEvent);
        break;
    case kUiEventLoadPreset:
        LoadPresetEvent(inEvent);
        break;
    default:
        // kUiEventDspMessage and unknown types are dropped.
        break;
    }
}

void UIManager::HandleCycle(IOToUIEvent* ioEvents, int inCount)
{
    // A failed wait arrives as a negative count and becomes an empty batch, so the heart beat
    // still ticks.
    int count = inCount < 0 ? 0 : inCount;
    // An override may change the events and lower the count, which is why the loop below reads it
    // afterwards. A single event skips this step.
    if (count > 1)
        ProcessEventBatch(ioEvents, &count);
    for (int i = 0; i < count; ++i)
        DispatchEvent(ioEvents[i]);
    OnUIHeartBeat();
}

void UIManager::RunCycle(IOToUIEvent* ioEvents, int inCount)
{
    // The cycle's drawing holds the draw lock: a report from another thread waits for its end.
    CDisplay::DrawLock drawing;
    // An exception drops the rest of this cycle, its remaining events and heart beat included, but
    // the thread goes on with the next cycle.
    try {
        HandleCycle(ioEvents, inCount);
    } catch (const CSynthException& exception) {
        CSynthException::Display(exception, "UI THREAD: EXCEPTION");
    } catch (...) {
        CDisplay::DrawText({0, 0}, "UI THREAD: UNKNOWN EXCEPTION", 0);
    }
}

void UIManager::RunOnce()
{
    IOToUIEvent events[kBatchSize];
    int count = -1;
    try {
        // The wait happens before RunCycle takes the draw lock, so other threads can draw in the
        // meantime. If it throws, this cycle has no heart beat.
        count = mLowLevelIOMgr->GetMailbox().WaitAndRead(events);
    } catch (const CSynthException& exception) {
        CSynthException::Display(exception, "UI THREAD: EXCEPTION");
        return;
    }
    RunCycle(events, count);
}

void* UIManager::ThreadBody(void* inManager)
{
    UIManager* manager = static_cast<UIManager*>(inManager);
    mUIThreadId.store(pthread_self(), std::memory_order_release);
    std::printf("UIManager::ThreadBody()\n");
    // Created on the first start and kept until the destructor, so a later start reuses the same
    // history.
    if (!manager->mCommandHistory)
        manager->mCommandHistory = new UCCommandHistory();
    UCCommandHistory::RegisterClientThread(manager->mCommandHistory, kUIHistorySlot);
    // Tested only between cycles: a stop request takes effect once the RunOnce in progress
    // returns.
    while (!manager->mStopRequested.load(std::memory_order_relaxed))
        manager->RunOnce();
    return nullptr;
}

}  // namespace UC
