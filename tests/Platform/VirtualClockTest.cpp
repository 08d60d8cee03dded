// The host clock: waits end at their virtual deadlines, time moves only once every program
// thread waits, and notifications are never lost.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "Platform/Clock.h"
#include "Platform/Host/VirtualClock.h"
#include "Platform/Thread.h"

using namespace UC::Platform;

namespace {

// Checks sleeping, timed waits and scheduled events against a clock that moves only when a test
// advances it. Each test starts from a reset clock at 0, so the expected times are absolute
// values. Threads started by a test record the virtual time at which they woke, and the test joins
// them before it reads the final result.
class VirtualClockTest : public ::testing::Test
{
protected:
    void SetUp() override { Host::Reset(); }
};

struct SleepJob
{
    Nanoseconds duration;
    // Written by the sleeping thread and read by the test, hence atomic; 0 means that the sleep
    // has not ended.
    std::atomic<Nanoseconds> wokeAt{0};
};

void* Sleeper(void* inJob)
{
    SleepJob* job = static_cast<SleepJob*>(inJob);
    SleepForNs(job->duration);
    job->wokeAt = MonotonicNs();
    return nullptr;
}

}  // namespace

TEST_F(VirtualClockTest, SleepEndsAtItsDeadlineWithoutRealTime)
{
    SleepJob job{kNsPerSecond};
    pthread_t thread;
    ASSERT_EQ(0, StartThread(&thread, Sleeper, &job, {}));
    Host::AdvanceBy(kNsPerSecond / 2);
    EXPECT_EQ(0u, job.wokeAt.load());
    // Moves the clock from 0.5 s to 1.5 s, past the deadline at 1 s. The sleeper must still read
    // exactly 1 s on waking, not the time at which the advance ends.
    Host::AdvanceBy(kNsPerSecond);
    JoinThread(thread, nullptr);
    EXPECT_EQ(kNsPerSecond, job.wokeAt.load());
    EXPECT_EQ(kNsPerSecond * 3 / 2, MonotonicNs());
}

TEST_F(VirtualClockTest, TimedWaitReportsTimeoutOrNotification)
{
    std::mutex mutex;
    CondVar cv;
    std::unique_lock<std::mutex> lock(mutex);
    // Nobody advances time for an unregistered thread's past deadline: it fails at once.
    Host::AdvanceBy(10);
    EXPECT_FALSE(cv.WaitUntil(lock, 5));
}

TEST_F(VirtualClockTest, EventsRunInTimeOrderAndMayReschedule)
{
    std::vector<Nanoseconds> fired;
    std::function<void()> tick;
    // The function captures itself and the list by reference, so both must outlive the last event.
    // The third run, at 30 ms, finds three entries and schedules nothing more, which leaves the
    // advance to 100 ms with no further events.
    tick = [&] {
        fired.push_back(Host::Now());
        if (fired.size() < 3)
            Host::ScheduleEvent(Host::Now() + 10 * kNsPerMs, tick);
    };
    Host::ScheduleEvent(10 * kNsPerMs, tick);
    Host::AdvanceTo(100 * kNsPerMs);
    EXPECT_EQ((std::vector<Nanoseconds>{10 * kNsPerMs, 20 * kNsPerMs, 30 * kNsPerMs}), fired);
}

TEST_F(VirtualClockTest, NotificationWakesWaiterBeforeDeadline)
{
    struct Shared
    {
        std::mutex mutex;
        CondVar cv;
        bool ready = false;
        std::atomic<int> result{-1};
        std::atomic<Nanoseconds> at{0};
    } shared;
    auto waiter = [](void* inShared) -> void* {
        Shared* s = static_cast<Shared*>(inShared);
        std::unique_lock<std::mutex> lock(s->mutex);
        bool notified = true;
        // Ends on the flag or on a time-out; a wake-up without the flag waits again with a new
        // deadline one second ahead.
        while (!s->ready && notified)
            notified = s->cv.WaitUntil(lock, MonotonicNs() + kNsPerSecond);
        s->result = s->ready ? 1 : 0;
        s->at = MonotonicNs();
        return nullptr;
    };
    pthread_t thread;
    ASSERT_EQ(0, StartThread(&thread, waiter, &shared, {}));
    // The waiter must be inside its wait before the clock moves. Otherwise it could find the flag
    // already set and never need the notification.
    ASSERT_TRUE(Host::WaitQuiescent());
    Host::AdvanceBy(kNsPerSecond / 4);
    {
        // The waiter holds the mutex from its check of the flag until it waits, so setting the
        // flag under the same mutex cannot fall between the two.
        std::lock_guard<std::mutex> lock(shared.mutex);
        shared.ready = true;
    }
    shared.cv.NotifyOne();
    JoinThread(thread, nullptr);
    EXPECT_EQ(1, shared.result.load());
    EXPECT_EQ(kNsPerSecond / 4, shared.at.load());
}
