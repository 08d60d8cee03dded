// The IO thread on the virtual clock: one cycle per driver tick, posts from another thread, and no
// spinning when the driver file is missing.
#include "Platform/Host/HostHooks.h"
#include "Platform/Host/VirtualClock.h"
#include "tests/RackZantrel_specific/IOCycleFixture.h"

using namespace UC;
using namespace UC::Platform;

namespace {

// The real IO thread runs here against the scripted driver, with time moving only when a test
// advances the virtual clock. A test starts the thread, advances by whole ticks, and waits for
// quiescence before it reads the cycle counter or the writes. Each test ends through StopIOThread,
// which needs one more tick to get the thread out of its wait.
class IOThreadTest : public IOCycleFixture
{
protected:
    void StopIOThread()
    {
        // The request comes before the tick, so that the thread finds it on waking. Without the
        // tick, Join would wait for a clock that nobody moves.
        mIO->RequestStop();
        Host::AdvanceBy(ScriptedIOTick());
        mIO->Join();
    }

    static Nanoseconds ScriptedIOTick() { return TestSupport::ScriptedIODriver::kTickPeriod; }
};

}  // namespace

TEST_F(IOThreadTest, OneCyclePerTickAndTheCapsHoldAcrossTicks)
{
    mDriver->StartTicks();
    testing::internal::CaptureStdout();
    ASSERT_EQ(0, mIO->Start());
    EXPECT_TRUE(mIO->GetThreadAttributes().realTime);
    EXPECT_EQ(2, mIO->GetThreadAttributes().priority);
    // Once the thread has settled into its wait, the posts below are all queued before the first
    // cycle runs.
    ASSERT_TRUE(Host::WaitQuiescent());
    for (uint8_t i = 0; i < 5; ++i)
        Post(IODRIVER_USB_LINK, Filled(120, i));
    Host::AdvanceBy(10 * kNsPerMs);
    ASSERT_TRUE(Host::WaitQuiescent());
    EXPECT_EQ(1u, gIOCycle.load());
    // The five blocks make 600 bytes. The first write takes four of them, 4 x 120 = 480, and the
    // fifth goes out in the second write. The later cycles have nothing to write.
    EXPECT_EQ(480u, Written(0, IODRIVER_USB_LINK).size());
    Host::AdvanceBy(30 * kNsPerMs);
    ASSERT_TRUE(Host::WaitQuiescent());
    EXPECT_EQ(4u, gIOCycle.load());
    EXPECT_EQ(2u, mDriver->Writes().size());
    StopIOThread();
    testing::internal::GetCapturedStdout();
}

TEST_F(IOThreadTest, MissingDriverFileDoesNotMakeTheThreadSpin)
{
    // The IO manager holds a pointer to the low-level manager, so it is destroyed first.
    mIO.reset();
    mLowLevel.reset();
    Host::UnregisterDevices("/proc/IODriver");
    mLowLevel.reset(new LowLevelIOMgr());
    testing::internal::CaptureStdout();
    mLowLevel->Init();
    gLowLevelIOMgr = mLowLevel.get();
    mIO.reset(new RackZantrelIOManager(mLowLevel.get(), &mMap, mMidi.get()));
    ASSERT_EQ(0, mIO->Start());
    Host::AdvanceBy(100 * kNsPerMs);
    ASSERT_TRUE(Host::WaitQuiescent());
    // Read before StopIOThread, whose extra tick could add a cycle. 100 ms at 10 ms a cycle gives
    // ten, or eleven with one at the start.
    const uint32_t cycles = gIOCycle.load();
    StopIOThread();
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, console.find("OPEN IODriver: fd = -1\n"));
    EXPECT_NE(std::string::npos, console.find("IODRIVER READ RETURNED WITH STATUS -1\n"));
    EXPECT_GE(cycles, 10u);
    EXPECT_LE(cycles, 11u);
}
