// Control of the host's virtual clock: the simulated board and the tests advance time; program
// threads that wait through the Clock interface are counted so that time moves only once they
// all wait (quiescence). Timed events stand for hardware (timer expiries) and run in the thread
// that advances the clock.
#pragma once

#include <cstdint>
#include <functional>

#include "Platform/Clock.h"

namespace UC {
namespace Platform {
namespace Host {

using EventId = uint64_t;

Nanoseconds Now();
// Wall-clock time at virtual time 0.
void SetWallClockBase(Nanoseconds inEpochNs);

// Runs inAction when virtual time reaches inWhen (in the advancing thread, in time order).
EventId ScheduleEvent(Nanoseconds inWhen, std::function<void()> inAction);
bool CancelEvent(EventId inId);

// Waits (in real time, at most inRealTimeoutMs) until every registered thread waits in the
// Clock interface. false on time-out.
bool WaitQuiescent(unsigned inRealTimeoutMs = 5000);

// Moves time forward through every deadline and event up to inTarget, waiting for quiescence
// before each step when inWaitQuiescent is set.
void AdvanceTo(Nanoseconds inTarget, bool inWaitQuiescent = true);
void AdvanceBy(Nanoseconds inDuration, bool inWaitQuiescent = true);

// Program threads are registered by StartThread; other threads (the test, the runner) may
// register themselves to be waited for.
void RegisterCurrentThread();
void UnregisterCurrentThread();
unsigned RegisteredThreads();
unsigned WaitingThreads();

// Back to time 0 with no events (between tests). Threads must be gone.
void Reset();

}  // namespace Host
}  // namespace Platform
}  // namespace UC
