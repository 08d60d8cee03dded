// The message queues of the on-demand threads: order, capacity, misuse, and timed reads on the
// virtual clock, on the condition variable, on a scripted timer device and on the HwTimer module.
#include <gtest/gtest.h>

#include <errno.h>
#include <fcntl.h>

#include <atomic>
#include <cstring>
#include <mutex>

#include "Board/Sim/SimBoard.h"
#include "LowLevel/CSynthException.h"
#include "Platform/Host/HostHooks.h"
#include "Platform/Host/VirtualClock.h"
#include "Platform/Thread.h"
#include "Platform/Device.h"
#include "SharedSources/CFifo.h"
#include "SharedSources/PThreadFifo.h"

using namespace UC;
using namespace UC::Platform;

namespace {

// The type is also the 4-byte payload, so one number identifies a message.
FifoMessage MessageOf(uint32_t inType)
{
    FifoMessage message{};
    message.type = inType;
    message.length = 4;
    std::memcpy(message.data, &inType, 4);
    return message;
}

class FifoTest : public ::testing::Test
{
protected:
    void SetUp() override { Host::Reset(); }
};

struct ReadJob
{
    // The base class pointer lets one reader thread serve any queue built on FifoCore.
    FifoCore* fifo;
    uint32_t timeoutUs;
    // Stays 99 until TimedRead returns, so a test can tell a waiting reader from a time-out (-1)
    // or a message (0). Atomic, as it is polled while the reader runs.
    std::atomic<int> result{99};
    std::atomic<uint32_t> type{0};
    std::atomic<Nanoseconds> endedAt{0};
};

void* RunTimedRead(void* inJob)
{
    ReadJob* job = static_cast<ReadJob*>(inJob);
    FifoMessage message{};
    job->result = job->fifo->TimedRead(&message, job->timeoutUs);
    job->type = message.type;
    job->endedAt = MonotonicNs();
    return nullptr;
}

// The reader's thread, known to the virtual clock.
pthread_t StartReader(ReadJob& ioJob)
{
    pthread_t thread{};
    // EXPECT and not ASSERT: a failed ASSERT returns without a value, which a function with a
    // return type does not allow.
    EXPECT_EQ(0, StartThread(&thread, RunTimedRead, &ioJob, {}));
    return thread;
}

// A timer device as the update program's queues use it: a programmed delay, a start, a read that
// blocks until the delay ends or the event is forced.
class ScriptedTimer : public Host::HostDevice
{
public:
    ssize_t Read(void* outBuffer, size_t inLength) override
    {
        // The record handed back is 20 bytes long, so a smaller buffer is refused before anything
        // is copied.
        if (inLength < 20)
            return -EINVAL;
        std::unique_lock<std::mutex> lock(mMutex);
        // The deadline counts from the start request and not from this call, so the delay and the
        // start must both be set before the read.
        const Nanoseconds deadline = mStartedAt + mDelayUs * kNsPerUs;
        // A wake-up before the deadline only leads to another look at mForced; the loop ends when
        // the event is forced or the deadline has passed. A force that came before the read ends
        // it without any wait.
        while (!mForced && mCondition.WaitUntil(lock, deadline)) {
        }
        uint8_t record[20] = {};
        // Byte 12 tells the reader why it woke: 1 for a forced event, 0 for an expired delay. The
        // flag is cleared afterwards, so one force ends one read.
        record[12] = mForced ? 1 : 0;
        mForced = false;
        std::memcpy(outBuffer, record, sizeof(record));
        return 20;
    }

    ssize_t Write(const void*, size_t) override { return -1; }

    long Ioctl(unsigned long inRequest, unsigned long inArgument) override
    {
        std::lock_guard<std::mutex> lock(mMutex);
        // Each request is logged, including those the code below does not act on, which still
        // return 0.
        requests.push_back({inRequest, inArgument});
        if (inRequest == 0x4004F005)
            mDelayUs = inArgument;
        else if (inRequest == 0xF001)
            mStartedAt = MonotonicNs();
        else if (inRequest == 0xF00A) {
            mForced = true;
            // Wakes a blocked Read, which then finds mForced set under the same mutex.
            mCondition.NotifyAll();
        }
        return 0;
    }

    // Read by the test without the lock, which works because the reader has been joined by then.
    std::vector<std::pair<unsigned long, unsigned long>> requests;

private:
    std::mutex mMutex;
    CondVar mCondition;
    Nanoseconds mStartedAt = 0;
    unsigned long mDelayUs = 0;
    bool mForced = false;
};

}  // namespace

TEST_F(FifoTest, KeepsOrderAcrossTheWrapAndRefusesTheSixtyFifth)
{
    CFifo fifo;
    fifo.Initialize(-1, nullptr, nullptr);
    FifoMessage out{};
    // Move the indexes near the end of the ring first.
    for (uint32_t i = 0; i < 60; ++i) {
        // Each message is taken out again at once, so the queue stays empty while its indexes move
        // on by 60. The 64 messages that follow then run past the end of the ring.
        ASSERT_EQ(0, fifo.Write(MessageOf(i)));
        ASSERT_EQ(0, fifo.Read(&out));
    }
    for (uint32_t i = 0; i < 64; ++i)
        ASSERT_EQ(0, fifo.Write(MessageOf(100 + i)));
    // The refused write must not overwrite anything: the reads below still return 100 to 163 in
    // order.
    EXPECT_EQ(-1, fifo.Write(MessageOf(999)));
    for (uint32_t i = 0; i < 64; ++i) {
        ASSERT_EQ(0, fifo.Read(&out));
        EXPECT_EQ(100 + i, out.type);
    }
    EXPECT_TRUE(fifo.IsEmpty());
    EXPECT_EQ(-1, fifo.Read(&out));
}

TEST_F(FifoTest, MisuseThrowsInCFifoAndIsReportedInPThreadFifo)
{
    CFifo fifo;
    FifoMessage out{};
    testing::internal::CaptureStdout();
    // Before Initialize every one of these calls throws in CFifo, while PThreadFifo below prints
    // an assertion and returns -1.
    EXPECT_THROW(fifo.Write(MessageOf(1)), CSynthException);
    EXPECT_THROW(fifo.Read(&out), CSynthException);
    EXPECT_THROW(fifo.IsEmpty(), CSynthException);
    fifo.Initialize(-1, nullptr, nullptr);
    try {
        fifo.Initialize(-1, nullptr, nullptr);
        // Reached only if the second Initialize did not throw.
        FAIL();
    } catch (const CSynthException& exception) {
        EXPECT_STREQ("CFifo::Initialize ALREADY INITIALIZED", exception.GetMessage());
    }
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, console.find("FifoCore.cpp"));

    PThreadFifo plain;
    testing::internal::CaptureStdout();
    EXPECT_EQ(-1, plain.Write(MessageOf(1)));
    EXPECT_EQ(-1, plain.TimedRead(&out, 10));
    plain.Initialize();
    // The second call is reported, but the queue stays usable: the write and read below still
    // work.
    plain.Initialize();
    const std::string reports = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, reports.find("ASSERT: mInitialized"));
    EXPECT_NE(std::string::npos, reports.find("ASSERT: !mInitialized"));
    EXPECT_EQ(0, plain.Write(MessageOf(7)));
    EXPECT_EQ(0, plain.Read(&out));
    EXPECT_EQ(7u, out.type);
}

TEST_F(FifoTest, TimedReadTimesOutAtItsDeadlineWithoutRealSleeping)
{
    CFifo fifo;
    fifo.Initialize(-1, nullptr, nullptr);
    ReadJob job{&fifo, 500000};
    pthread_t thread = StartReader(job);
    // One millisecond before the deadline the reader must still be waiting.
    Host::AdvanceBy(499 * kNsPerMs);
    EXPECT_EQ(99, job.result.load());
    Host::AdvanceBy(kNsPerSecond);
    JoinThread(thread, nullptr);
    EXPECT_EQ(-1, job.result.load());
    // The clock was moved on to 1499 ms in one go, yet the reader sees exactly 500 ms: virtual
    // time stops at a waiter's deadline on its way.
    EXPECT_EQ(500 * kNsPerMs, job.endedAt.load());
}

// A time-out of exactly one second, and one whose nanoseconds add up to a full second.
TEST_F(FifoTest, TimedReadOfAFullSecondWorks)
{
    for (Nanoseconds start : {Nanoseconds(0), 400 * kNsPerMs}) {
        // The second round needs a clock back at 0 before it can be set to 400 ms.
        Host::Reset();
        Host::AdvanceTo(start);
        CFifo fifo;
        fifo.Initialize(-1, nullptr, nullptr);
        // Both rounds end at 1000 ms: 0 + 1000 and 400 + 600. In each the nanoseconds reach
        // 1000000000, one more than a timespec allows, so they must carry into the seconds.
        ReadJob job{&fifo, start == 0 ? 1000000u : 600000u};
        pthread_t thread = StartReader(job);
        Host::AdvanceBy(3 * kNsPerSecond);
        JoinThread(thread, nullptr);
        EXPECT_EQ(-1, job.result.load());
        EXPECT_EQ(start + job.timeoutUs * kNsPerUs, job.endedAt.load());
    }
}

TEST_F(FifoTest, WriteDuringTheWaitEndsItAtOnce)
{
    CFifo fifo;
    fifo.Initialize(-1, nullptr, nullptr);
    ReadJob job{&fifo, 500000};
    pthread_t thread = StartReader(job);
    Host::AdvanceBy(100 * kNsPerMs);
    ASSERT_EQ(0, fifo.Write(MessageOf(24)));
    // Lets the woken reader finish without moving the clock, so it ends at the 100 ms of the write
    // and not at its 500 ms deadline.
    ASSERT_TRUE(Host::WaitQuiescent());
    JoinThread(thread, nullptr);
    EXPECT_EQ(0, job.result.load());
    EXPECT_EQ(24u, job.type.load());
    EXPECT_EQ(100 * kNsPerMs, job.endedAt.load());
}

TEST_F(FifoTest, ZeroTimeOutWaitsWithoutLimit)
{
    CFifo fifo;
    fifo.Initialize(-1, nullptr, nullptr);
    ReadJob job{&fifo, 0};
    pthread_t thread = StartReader(job);
    // A whole virtual hour passes without a time-out, so 0 cannot mean "return at once" or stand
    // for some long default.
    Host::AdvanceBy(3600 * kNsPerSecond);
    EXPECT_EQ(99, job.result.load());
    fifo.Write(MessageOf(25));
    JoinThread(thread, nullptr);
    EXPECT_EQ(0, job.result.load());
    EXPECT_EQ(25u, job.type.load());
}

TEST_F(FifoTest, TimerDeviceModeStepsAtMost300msAndWakesOnWrite)
{
    auto timer = std::make_shared<ScriptedTimer>();
    // The factory hands out the same shared object the test holds, so the test can look at the
    // requests the queue sent.
    Host::RegisterDevices("/proc/hwtimer", [timer](const std::string&, int, int*) { return timer; });
    const int fd = DevOpen("/proc/hwtimer", 0);
    ASSERT_GE(fd, 0);
    CFifo fifo;
    fifo.Initialize(fd, nullptr, nullptr);

    ReadJob expiring{&fifo, 700000};
    pthread_t thread = StartReader(expiring);
    Host::AdvanceBy(2 * kNsPerSecond);
    JoinThread(thread, nullptr);
    EXPECT_EQ(-1, expiring.result.load());
    EXPECT_EQ(700 * kNsPerMs, expiring.endedAt.load());
    std::vector<unsigned long> delays;
    for (const auto& request : timer->requests)
        if (request.first == 0x4004F005)
            delays.push_back(request.second);
    // 700000 microseconds are split into 300000 + 300000 + 100000: the last step is only the
    // remainder, so the read ends at exactly 700 ms.
    EXPECT_EQ((std::vector<unsigned long>{300000, 300000, 100000}), delays);

    ReadJob woken{&fifo, 0};
    thread = StartReader(woken);
    // 450 ms is in the middle of the second step, so the write has to force the timer for the
    // reader to see the message.
    Host::AdvanceBy(450 * kNsPerMs);
    fifo.Write(MessageOf(47));
    JoinThread(thread, nullptr);
    EXPECT_EQ(0, woken.result.load());
    EXPECT_EQ(47u, woken.type.load());
    DevClose(fd);
    Host::UnregisterDevices("/proc/hwtimer");
}

namespace {

class FifoHwTimerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Brings the clock to 0, so the end times below can be compared as absolute values.
        Host::Reset();
        ASSERT_EQ(0, mBoard.Insmod("HwTimer"));
        mFd = DevOpen("/proc/hwtimer", O_RDWR);
        ASSERT_GE(mFd, 0);
        mFifo.Initialize(mFd, nullptr, nullptr);
    }

    void TearDown() override
    {
        // The descriptor is still -1 if SetUp stopped before the device was opened.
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
    pthread_t thread = StartReader(job);
    Host::AdvanceBy(650 * kNsPerMs);
    // Two steps of 300 ms are over by now, and the reader must have started the third instead of
    // returning.
    EXPECT_EQ(99, job.result.load());
    Host::AdvanceBy(kNsPerSecond);
    JoinThread(thread, nullptr);
    EXPECT_EQ(-1, job.result.load());
    // The timer counts in ticks of 5 - 1/32 microseconds: each step ends a little late.
    EXPECT_GE(job.endedAt.load(), 700 * kNsPerMs);
    // The three steps together may add less than 3 ms of delay.
    EXPECT_LT(job.endedAt.load(), 703 * kNsPerMs);
}

TEST_F(FifoHwTimerTest, WriteForcesTheTimerAndTheReaderTakesTheMessageAtOnce)
{
    ReadJob job{&mFifo, 0};
    pthread_t thread = StartReader(job);
    Host::AdvanceBy(420 * kNsPerMs);
    EXPECT_EQ(99, job.result.load());
    FifoMessage message{};
    message.type = 47;
    // The clock stands still from here on, so the join returns only if this write wakes the reader
    // through the timer.
    ASSERT_EQ(0, mFifo.Write(message, 3));
    JoinThread(thread, nullptr);
    EXPECT_EQ(0, job.result.load());
    EXPECT_EQ(47u, job.type.load());
    EXPECT_EQ(420 * kNsPerMs, job.endedAt.load());
}
