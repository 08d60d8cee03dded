// The host's virtual clock: time moves only when the simulated board or a test advances it, so
// every run is the same and a second of instrument time takes microseconds.
#include "Platform/Host/VirtualClock.h"

#include <sched.h>

#include <chrono>
#include <condition_variable>
#include <list>
#include <map>

#include "Platform/Host/LockedState.h"

namespace UC {
namespace Platform {

// One thread waiting on a CondVar (or sleeping).
struct Waiter
{
    std::condition_variable cv;
    Nanoseconds deadline = 0;  // 0: none
    bool done = false;         // notified or timed out
    bool notified = false;
    bool counted = false;      // a registered thread: counts towards quiescence
    CondVar::Impl* owner = nullptr;
};

struct CondVar::Impl
{
    std::list<Waiter*> waiters;  // under the clock mutex
};

namespace {

struct ClockState
{
    std::mutex mutex;
    std::condition_variable changed;  // waiting count or registration changed
    Nanoseconds now = 0;
    Nanoseconds wallBase = 1798761600ULL * kNsPerSecond;  // 2027-01-01
    unsigned registered = 0;
    unsigned waiting = 0;
    std::multimap<Nanoseconds, Waiter*> timed;
    struct Event { Host::EventId id; std::function<void()> action; };
    std::multimap<Nanoseconds, Event> events;
    Host::EventId nextId = 1;
};

ClockState& State()
{
    static ClockState sState;
    return sState;
}

thread_local bool tRegistered = false;

// Moves one of the counts that quiescence compares by one, and tells those waiting for it.
void StepCount(unsigned ClockState::*inCount, bool inUp)
{
    ClockState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (inUp)
        ++(state.*inCount);
    else
        --(state.*inCount);
    state.changed.notify_all();
}

// Marks a waiter finished; the clock mutex is held.
void FinishLocked(ClockState& ioState, Waiter& ioWaiter, bool inNotified)
{
    if (ioWaiter.done)
        return;
    ioWaiter.done = true;
    ioWaiter.notified = inNotified;
    if (ioWaiter.deadline != 0) {
        auto range = ioState.timed.equal_range(ioWaiter.deadline);
        for (auto it = range.first; it != range.second; ++it)
            if (it->second == &ioWaiter) {
                ioState.timed.erase(it);
                break;
            }
    }
    if (ioWaiter.owner)
        ioWaiter.owner->waiters.remove(&ioWaiter);
    if (ioWaiter.counted) {
        --ioState.waiting;
        ioState.changed.notify_all();
    }
    ioWaiter.cv.notify_one();
}

// Blocks the calling thread until the waiter is finished; the clock mutex is held by ioLock.
bool BlockLocked(ClockState& ioState, std::unique_lock<std::mutex>& ioClockLock, Waiter& ioWaiter)
{
    ioWaiter.counted = tRegistered;
    if (ioWaiter.deadline != 0 && ioWaiter.deadline <= ioState.now) {
        if (ioWaiter.owner)
            ioWaiter.owner->waiters.remove(&ioWaiter);
        return false;
    }
    if (ioWaiter.deadline != 0)
        ioState.timed.emplace(ioWaiter.deadline, &ioWaiter);
    if (ioWaiter.counted) {
        ++ioState.waiting;
        ioState.changed.notify_all();
    }
    ioWaiter.cv.wait(ioClockLock, [&] { return ioWaiter.done; });
    return ioWaiter.notified;
}

}  // namespace

Nanoseconds MonotonicNs()
{
    return Host::ReadLocked(State(), &ClockState::now);
}

Nanoseconds WallClockNs()
{
    ClockState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.wallBase + state.now;
}

void SleepUntilNs(Nanoseconds inDeadline)
{
    ClockState& state = State();
    std::unique_lock<std::mutex> lock(state.mutex);
    Waiter waiter;
    waiter.deadline = inDeadline == 0 ? 1 : inDeadline;
    BlockLocked(state, lock, waiter);
}

void SleepForNs(Nanoseconds inDuration)
{
    SleepUntilNs(MonotonicNs() + inDuration);
}

void YieldThread()
{
    sched_yield();
}

CondVar::CondVar() : mImpl(new Impl) {}

CondVar::~CondVar() = default;

void CondVar::Wait(std::unique_lock<std::mutex>& ioLock)
{
    WaitUntil(ioLock, 0);
}

bool CondVar::WaitUntil(std::unique_lock<std::mutex>& ioLock, Nanoseconds inDeadline)
{
    ClockState& state = State();
    Waiter waiter;
    waiter.deadline = inDeadline;
    waiter.owner = mImpl.get();
    std::unique_lock<std::mutex> clockLock(state.mutex);
    mImpl->waiters.push_back(&waiter);
    // The caller's mutex is released only once the waiter is listed, so no notification is lost.
    ioLock.unlock();
    const bool notified = BlockLocked(state, clockLock, waiter);
    clockLock.unlock();
    ioLock.lock();
    return notified;
}

void CondVar::NotifyOne()
{
    ClockState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (!mImpl->waiters.empty())
        FinishLocked(state, *mImpl->waiters.front(), true);
}

void CondVar::NotifyAll()
{
    ClockState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    while (!mImpl->waiters.empty())
        FinishLocked(state, *mImpl->waiters.front(), true);
}

namespace Host {

Nanoseconds Now()
{
    return MonotonicNs();
}

void SetWallClockBase(Nanoseconds inEpochNs)
{
    WriteLocked(State(), &ClockState::wallBase, inEpochNs);
}

EventId ScheduleEvent(Nanoseconds inWhen, std::function<void()> inAction)
{
    ClockState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    const EventId id = state.nextId++;
    state.events.emplace(inWhen, ClockState::Event{id, std::move(inAction)});
    state.changed.notify_all();
    return id;
}

bool CancelEvent(EventId inId)
{
    ClockState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    for (auto it = state.events.begin(); it != state.events.end(); ++it)
        if (it->second.id == inId) {
            state.events.erase(it);
            return true;
        }
    return false;
}

bool WaitQuiescent(unsigned inRealTimeoutMs)
{
    ClockState& state = State();
    std::unique_lock<std::mutex> lock(state.mutex);
    return state.changed.wait_for(lock, std::chrono::milliseconds(inRealTimeoutMs),
                                  [&] { return state.waiting >= state.registered; });
}

void AdvanceTo(Nanoseconds inTarget, bool inWaitQuiescent)
{
    ClockState& state = State();
    for (;;) {
        if (inWaitQuiescent)
            WaitQuiescent();
        std::unique_lock<std::mutex> lock(state.mutex);
        Nanoseconds next = inTarget;
        if (!state.timed.empty() && state.timed.begin()->first < next)
            next = state.timed.begin()->first;
        if (!state.events.empty() && state.events.begin()->first < next)
            next = state.events.begin()->first;
        if (next > state.now)
            state.now = next;
        bool stepped = false;
        while (!state.timed.empty() && state.timed.begin()->first <= state.now) {
            FinishLocked(state, *state.timed.begin()->second, false);
            stepped = true;
        }
        // Events run one at a time without the lock: an interrupt handler may wake threads or
        // schedule the next expiry.
        if (!state.events.empty() && state.events.begin()->first <= state.now) {
            std::function<void()> action = std::move(state.events.begin()->second.action);
            state.events.erase(state.events.begin());
            lock.unlock();
            action();
            continue;
        }
        if (!stepped && state.now >= inTarget)
            return;
    }
}

void AdvanceBy(Nanoseconds inDuration, bool inWaitQuiescent)
{
    AdvanceTo(Now() + inDuration, inWaitQuiescent);
}

void RegisterCurrentThread()
{
    if (tRegistered)
        return;
    tRegistered = true;
    StepCount(&ClockState::registered, true);
}

void UnregisterCurrentThread()
{
    if (!tRegistered)
        return;
    tRegistered = false;
    StepCount(&ClockState::registered, false);
}

// StartThread counts the new thread in the creating thread; the new thread then adopts it.
void ReserveRegistration()
{
    StepCount(&ClockState::registered, true);
}

void AdoptRegistration()
{
    tRegistered = true;
}

void ReleaseRegistration()
{
    StepCount(&ClockState::registered, false);
}

// A registered thread blocked outside the clock (joining a thread) counts as waiting meanwhile.
void BeginOutsideWait()
{
    if (tRegistered)
        StepCount(&ClockState::waiting, true);
}

void EndOutsideWait()
{
    if (tRegistered)
        StepCount(&ClockState::waiting, false);
}

unsigned RegisteredThreads()
{
    return ReadLocked(State(), &ClockState::registered);
}

unsigned WaitingThreads()
{
    return ReadLocked(State(), &ClockState::waiting);
}

void Reset()
{
    ClockState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    while (!state.timed.empty())
        FinishLocked(state, *state.timed.begin()->second, false);
    state.events.clear();
    state.now = 0;
}

}  // namespace Host
}  // namespace Platform
}  // namespace UC
