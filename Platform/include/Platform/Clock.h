// Time: every sleep, timed wait and deadline of the firmware goes through here. On the board it
// is the real clock; on the host a virtual clock that the simulated board or a test advances.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

namespace UC {
namespace Platform {

using Nanoseconds = uint64_t;
constexpr Nanoseconds kNsPerUs = 1000ULL;
constexpr Nanoseconds kNsPerMs = 1000000ULL;
constexpr Nanoseconds kNsPerSecond = 1000000000ULL;

// Monotonic time since an arbitrary start.
Nanoseconds MonotonicNs();
// Wall-clock time since the epoch (what gettimeofday gives).
Nanoseconds WallClockNs();

void SleepUntilNs(Nanoseconds inDeadline);
void SleepForNs(Nanoseconds inDuration);
void YieldThread();

// A condition variable whose waits the clock knows of, so that virtual time can be advanced
// once every program thread waits.
class CondVar
{
public:
    CondVar();
    ~CondVar();
    CondVar(const CondVar&) = delete;
    CondVar& operator=(const CondVar&) = delete;

    void Wait(std::unique_lock<std::mutex>& ioLock);
    // false when the monotonic deadline passed before a notification.
    bool WaitUntil(std::unique_lock<std::mutex>& ioLock, Nanoseconds inDeadline);
    void NotifyOne();
    void NotifyAll();

    struct Impl;

private:
    std::unique_ptr<Impl> mImpl;
};

}  // namespace Platform
}  // namespace UC
