// The heartbeat thread and its table of listeners.
#include "LowLevel/HeartBeatThread.h"

#include <errno.h>

#include <atomic>
#include <cstdio>
#include <mutex>

#include "HighLevel/UCCommandHistory.h"
#include "LowLevel/ManagerThread.h"
#include "LowLevel/ReportAssert.h"
#include "Platform/Thread.h"
#include "SharedSources/AbsoluteTime.h"

namespace UC {

namespace {

constexpr int kHeartBeatHistorySlot = 2;

struct HeartBeatState
{
    std::mutex mutex;
    Platform::CondVar condition;
    // One pointer word per slot: written under the mutex, read once per dispatch without it.
    std::atomic<HeartBeatListener*> listeners[HeartBeatThread::kMaxListeners];
    ManagerThread thread;
    std::atomic<bool> stopRequested{false};
    UCCommandHistory* history = nullptr;
};

// Built on the first call, so its users do not depend on the order in which static objects of
// other sources are constructed.
HeartBeatState& State()
{
    static HeartBeatState sState;
    return sState;
}

}  // namespace

void HeartBeatThread::Init()
{
    HeartBeatState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    for (auto& slot : state.listeners)
        slot.store(nullptr, std::memory_order_relaxed);
    state.stopRequested = false;
}

void HeartBeatThread::Start()
{
    HeartBeatState& state = State();
    // Cleared before the thread exists: a flag left from an earlier RequestStop would end
    // ThreadBody before its first beat.
    state.stopRequested = false;
    Platform::ThreadAttributes attributes;
    attributes.name = "HeartBeatThread";
    if (state.thread.Start(ThreadBody, nullptr, attributes, "HeartBeatThread : can't create thread\n") != 0)
        return;
}

// The whole table is searched for the listener before a free slot is taken, because removals leave
// holes. With A, a hole and C, adding C again must find it in the third slot rather than fill the
// second, or C would be called twice a beat. A full table ends in the assertion and the listener
// is not added.
void HeartBeatThread::AddListener(HeartBeatListener* inListener)
{
    if (!UC_ASSERT(inListener != NULL))
        return;
    HeartBeatState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    for (auto& slot : state.listeners)
        if (slot.load(std::memory_order_relaxed) == inListener)
            return;
    for (auto& slot : state.listeners)
        if (slot.load(std::memory_order_relaxed) == nullptr) {
            // The release store pairs with the acquire load in DispatchBeat, so the heartbeat
            // thread sees everything written to the listener before it was added.
            slot.store(inListener, std::memory_order_release);
            return;
        }
    UC_ASSERT(0);
}

// Clears the slot without moving the others, so the order of calls stays the same and a dispatch
// running at the same time neither skips nor repeats a remaining listener. A listener that is not
// in the table changes nothing.
void HeartBeatThread::RemoveListener(HeartBeatListener* inListener)
{
    if (!UC_ASSERT(inListener != NULL))
        return;
    HeartBeatState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    for (auto& slot : state.listeners)
        if (slot.load(std::memory_order_relaxed) == inListener) {
            slot.store(nullptr, std::memory_order_release);
            return;
        }
}

bool HeartBeatThread::IsListener(const HeartBeatListener* inListener)
{
    HeartBeatState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    for (auto& slot : state.listeners)
        if (slot.load(std::memory_order_relaxed) == inListener)
            return true;
    return false;
}

// Runs without the mutex because OnHeartBeat may itself add or remove listeners, which would
// deadlock on a std::mutex already held. A listener added during a beat is still called in it if
// its slot lies further on, otherwise from the next beat.
void HeartBeatThread::DispatchBeat()
{
    for (auto& slot : State().listeners) {
        // Loaded once, so the null test and the call use the same pointer even if the slot is
        // cleared between them.
        HeartBeatListener* listener = slot.load(std::memory_order_acquire);
        if (listener)
            listener->OnHeartBeat();
    }
}

// Only sets the flag and does not wake the wait: the thread finishes the current wait and one more
// dispatch before it looks, so Join can take a full period plus the listeners' time.
void HeartBeatThread::RequestStop()
{
    State().stopRequested = true;
}

void HeartBeatThread::Join()
{
    State().thread.Join();
}

void* HeartBeatThread::ThreadBody(void*)
{
    HeartBeatState& state = State();
    // Created on the first run and kept, so a restarted thread registers the same history again.
    if (!state.history)
        state.history = new UCCommandHistory();
    UCCommandHistory::RegisterClientThread(state.history, kHeartBeatHistorySlot);
    while (!state.stopRequested.load()) {
        {
            // The wait gives up the mutex while it sleeps, so listeners can be added and removed
            // meanwhile; the enclosing block releases it before DispatchBeat.
            std::unique_lock<std::mutex> lock(state.mutex);
            // Counted from now and not from the previous deadline: listeners that take 30 ms put
            // the beats 130 ms apart, and a slow beat is never followed by a burst of late ones.
            const AbsoluteTime deadline =
                AddToAbsoluteTime(AbsoluteTimeNow(), 0, static_cast<uint64_t>(kPeriodMs) * Platform::kNsPerMs);
            // Nobody signals the condition: every wait ends at the deadline.
            while (WaitUntilAbsolute(state.condition, lock, deadline) == 0) {
            }
        }
        DispatchBeat();
    }
    return nullptr;
}

}  // namespace UC
