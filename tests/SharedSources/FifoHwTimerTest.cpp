// The timer-device mode of CFifo over the HwTimer module on the simulated board.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>

#include "Board/Sim/SimBoard.h"
#include "Platform/Device.h"
#include "Platform/Host/VirtualClock.h"
#include "Platform/Thread.h"
#include "SharedSources/CFifo.h"

using namespace UC;
using namespace UC::Platform;

namespace {

struct ReadJob
{
    CFifo* fifo;
    uint32_t timeoutUs;
    // 99 is neither the 0 of a message nor the -1 of a time-out, so it means the read has not
    // returned yet.
    std::atomic<int> result{99};
    std::atomic<uint32_t> type{0};
    std::atomic<Nanoseconds> endedAt{0};
};

void* RunTimedRead(void* inJob)
{
    ReadJob* job = static_cast<ReadJob*>(inJob);
    FifoMessage message{};
    // The result is stored before the type and the end time, so those two are read only after the
    // join.
    job->result = job->fifo->TimedRead(&message, job->timeoutUs);
    job->type = message.type;
    job->endedAt = MonotonicNs();
    return nullptr;
}

class FifoHwTimerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Host::Reset();
        // The module has to be loaded before its device can be opened.
        ASSERT_EQ(0, mBoard.Insmod("HwTimer"));
        mFd = DevOpen("/proc/hwtimer", O_RDWR);
        ASSERT_GE(mFd, 0);
        mFifo.Initialize(mFd, nullptr, nullptr);
    }

    void TearDown() override
    {
        // TearDown also runs when an ASSERT in SetUp failed, and then the device may not be open.
        if (mFd >= 0)
            DevClose(mFd);
    }

    Board::CSimBoard mBoard;
    int mFd = -1;
    CFifo mFifo;
};

}  // namespace

TEST_F(FifoHwTimerTest, ReadTimesOutAfterItsStepsOnTheTimer)
{
    ReadJob job{&mFifo, 700000};
    pthread_t thread;
    ASSERT_EQ(0, StartThread(&thread, RunTimedRead, &job, {}));
    // 650 ms is past two steps of 300 ms but short of the full 700 ms, so the end of a step must
    // not end the read.
    Host::AdvanceBy(650 * kNsPerMs);
    EXPECT_EQ(99, job.result.load());
    Host::AdvanceBy(kNsPerSecond);
    JoinThread(thread, nullptr);
    EXPECT_EQ(-1, job.result.load());
    // The timer counts in ticks of 5 - 1/32 microseconds: each step ends a little late.
    EXPECT_GE(job.endedAt.load(), 700 * kNsPerMs);
    EXPECT_LT(job.endedAt.load(), 703 * kNsPerMs);
}

TEST_F(FifoHwTimerTest, WriteForcesTheTimerAndTheReaderTakesTheMessageAtOnce)
{
    ReadJob job{&mFifo, 0};
    pthread_t thread;
    ASSERT_EQ(0, StartThread(&thread, RunTimedRead, &job, {}));
    // 420 ms lies inside the second step. The clock is not moved again, so only the forced timer
    // can let the reader finish.
    Host::AdvanceBy(420 * kNsPerMs);
    EXPECT_EQ(99, job.result.load());
    FifoMessage message{};
    message.type = 47;
    ASSERT_EQ(0, mFifo.Write(message, 3));
    JoinThread(thread, nullptr);
    EXPECT_EQ(0, job.result.load());
    EXPECT_EQ(47u, job.type.load());
    EXPECT_EQ(420 * kNsPerMs, job.endedAt.load());
}
