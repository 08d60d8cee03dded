// The IO thread's base: creation, scheduling request and history.
#include "LowLevel/IOManager.h"

#include <cstdio>

#include "HighLevel/UCCommandHistory.h"
#include "LowLevel/ThreadOwnership.h"

namespace UC {

// Starts the IO thread and prepares it before the cycle of a derived class runs. Start launches
// ThreadBody, which records the thread id, provides and registers the command history and then
// calls the virtual Run. The base Run returns 0 at once, so lasting work needs an override.
std::atomic<uint32_t> gIOCycle{0};

namespace {

constexpr int kIOHistorySlot = 0;

}  // namespace

IOManager::IOManager(LowLevelIOMgr* inLowLevel, MidiManager* inMidiManager)
    : mLowLevelIOMgr(inLowLevel), mMidiManager(inMidiManager)
{
    mAttributes.name = "IOManager";
}

IOManager::IOManager(LowLevelIOMgr* inLowLevel, MidiManager* inMidiManager, int inPolicy, int inPriority)
    : IOManager(inLowLevel, inMidiManager)
{
    mPriority = inPriority;
    // Just the FIFO policy asks for real time; with another policy the priority is still recorded.
    mAttributes.realTime = inPolicy == kSchedPolicyFifo;
    mAttributes.priority = inPriority;
}

IOManager::~IOManager()
{
    delete mCommandHistory;
}

int IOManager::Start()
{
    // Cleared before the thread exists, so a stop requested during an earlier run is not seen by
    // the new one.
    mStopRequested = false;
    const int result = mThread.Start(ThreadBody, this, mAttributes, "IOManager : can't create\n");
    if (result == 0)
        mIOThreadId.store(mThread.Id(), std::memory_order_release);
    return result;
}

void IOManager::Join()
{
    mThread.Join();
}

void* IOManager::ThreadBody(void* inManager)
{
    IOManager* manager = static_cast<IOManager*>(inManager);
    // The id is recorded here too: the thread may check it before Start has stored it.
    mIOThreadId.store(pthread_self(), std::memory_order_release);
    // Created on the first start and used again on later ones; the destructor frees it.
    if (!manager->mCommandHistory)
        manager->mCommandHistory = new UCCommandHistory();
    UCCommandHistory::RegisterClientThread(manager->mCommandHistory, kIOHistorySlot);
    manager->Run();
    return nullptr;
}

}  // namespace UC
