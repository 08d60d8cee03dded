// HwTimer through /proc/hwtimer as the update program uses it.
#include <cerrno>
#include <cstring>
#include <string>

#include "Board/Kernel/Kernel.h"
#include "Platform/Host/VirtualClock.h"
#include "tests/Board/KernelProbe/KernelProbeIoctl.h"
#include "tests/Drivers/HwTimerFixture.h"

using namespace UC;
using namespace HwTimerTesting;
using UC::Board::CBackgroundRead;

namespace {

// Checks the timer module in virtual time: a read blocks until an expiry or a forced interrupt,
// and the record it gets tells why it woke and how many expiries went unread. Tests start the read
// first and then advance the clock, so the return time can be compared exactly. The rest covers
// refused writes, the version read, bad buffers, and loading and unloading.
constexpr Platform::Nanoseconds kMs = Platform::kNsPerMs;

class HwTimerTest : public HwTimerFixture
{
protected:
    void StartPeriod100ms()
    {
        // The requested 100000 us becomes a load of 20160 ticks. The clock sees that as 100 ms,
        // while the records report 100170 us, because the driver converts at 5 - 1/32 us per tick.
        ASSERT_EQ(0, Ioctl(TIMER_IOCTL_SET_DELAY_US, 100000));
        ASSERT_EQ(0, Ioctl(TIMER_IOCTL_START));
    }
};

}  // namespace

TEST_F(HwTimerTest, ReadReturnsAtTheExpiryWithTheProgrammedPeriod)
{
    StartPeriod100ms();
    // Started before the clock moves, so it is already waiting when the expiry comes.
    CBackgroundRead read(mFd, TIMER_OUTPUT_SIZE);
    Platform::Host::AdvanceTo(99 * kMs);
    // One millisecond early the read must still block.
    EXPECT_FALSE(read.Returned());
    Platform::Host::AdvanceTo(100 * kMs);
    ASSERT_EQ(TIMER_OUTPUT_SIZE, read.Join());
    EXPECT_EQ(100 * kMs, read.ReturnedAt());
    const TimerRecord record = Decode(read.Bytes());
    EXPECT_EQ(HWTIMER_WAKEUP_EXPIRED, record.wakeupType);
    EXPECT_EQ(0U, record.missed);
    EXPECT_EQ(kPeriod100msUs, record.loadValueUs);
    EXPECT_EQ(kPeriod100msUs, record.wakeupCountUs);
    EXPECT_EQ(kPeriod100msUs, record.timerValueUs);  // reloaded at the expiry
}

TEST_F(HwTimerTest, ExpiriesWhileNobodyReadsAreCountedInTheNextDeliveredRecord)
{
    StartPeriod100ms();
    {
        // Takes the expiry at 100 ms, so the counts below start from a delivered wake-up.
        CBackgroundRead first(mFd, TIMER_OUTPUT_SIZE);
        Platform::Host::AdvanceTo(100 * kMs);
        ASSERT_TRUE(first.Returned());
    }
    // Expiries at 200, 300 and 400 ms: the first is delivered, the other two are missed.
    Platform::Host::AdvanceTo(450 * kMs);
    // Returns at 450 ms with the expiry of 200 ms. Its count is one period, and the two later
    // expiries do not show yet.
    const TimerRecord waiting = ReadNow();
    EXPECT_EQ(0U, waiting.missed);
    EXPECT_EQ(kPeriod100msUs, waiting.wakeupCountUs);
    CBackgroundRead next(mFd, TIMER_OUTPUT_SIZE);
    Platform::Host::AdvanceTo(500 * kMs);
    ASSERT_EQ(TIMER_OUTPUT_SIZE, next.Join());
    const TimerRecord record = Decode(next.Bytes());
    EXPECT_EQ(2U, record.missed);
    // From the delivered expiry at 200 ms to the one at 500 ms are three periods, 300510 us, the
    // missed ones included.
    EXPECT_EQ(3 * kPeriod100msUs, record.wakeupCountUs);
    EXPECT_EQ(kPeriod100msUs, record.loadValueUs);
}

TEST_F(HwTimerTest, ForcedInterruptEndsABlockedReadAtOnceAndKeepsThePeriod)
{
    StartPeriod100ms();
    CBackgroundRead forced(mFd, TIMER_OUTPUT_SIZE);
    Platform::Host::AdvanceTo(30 * kMs);
    ASSERT_FALSE(forced.Returned());
    ASSERT_EQ(0, Ioctl(TIMER_IOCTL_FORCE_INTERRUPT));
    ASSERT_EQ(TIMER_OUTPUT_SIZE, forced.Join());
    EXPECT_EQ(30 * kMs, forced.ReturnedAt());
    const TimerRecord record = Decode(forced.Bytes());
    EXPECT_EQ(HWTIMER_WAKEUP_FORCED, record.wakeupType);
    // The software interrupt request must be withdrawn once it has been served.
    EXPECT_EQ(0U, Register(kVicSoftInt));
    // 14112 x 5 - 14112 / 32 = 70560 - 441 = 70119.
    EXPECT_EQ(70119U, record.timerValueUs);  // 14112 ticks left of 20160

    CBackgroundRead timed(mFd, TIMER_OUTPUT_SIZE);
    Platform::Host::AdvanceTo(100 * kMs);
    ASSERT_EQ(TIMER_OUTPUT_SIZE, timed.Join());
    // The forced wake-up did not restart the period: the expiry comes at 100 ms, not at 130 ms.
    EXPECT_EQ(100 * kMs, timed.ReturnedAt());
    EXPECT_EQ(HWTIMER_WAKEUP_EXPIRED, Decode(timed.Bytes()).wakeupType);
}

TEST_F(HwTimerTest, WriteOfAnyLengthIsRefusedWithEperm)
{
    const uint8_t bytes[64] = {};
    // Length 0 is included because even an empty write has to reach the driver and be refused.
    for (size_t length : {size_t{0}, size_t{1}, size_t{20}, size_t{64}}) {
        Board::Kernel::ClearLog();
        errno = 0;
        EXPECT_EQ(-1, Platform::DevWrite(mFd, bytes, length)) << length;
        EXPECT_EQ(EPERM, errno) << length;
        EXPECT_EQ("<6> HwTimer: Write not implemented\n", Board::Kernel::LogText());
    }
}

TEST_F(HwTimerTest, VersionReadIsServedBeforeTheLengthCheck)
{
    // This request returns no text itself; it makes the next read deliver the version.
    ASSERT_EQ(0, Ioctl(TIMER_IOCTL_GET_STATUS, TIMER_STATUS_GET_VERSION));
    char version[16];
    // Filled with a nonzero value, so the seven zero bytes after the text must come from the
    // driver.
    std::memset(version, 0x55, sizeof(version));
    ASSERT_EQ(16, Platform::DevRead(mFd, version, sizeof(version)));
    EXPECT_EQ(0, std::memcmp("901.0.110\0\0\0\0\0\0\0", version, sizeof(version)));
    // Served once: the next short read is a record read, refused.
    errno = 0;
    EXPECT_EQ(-1, Platform::DevRead(mFd, version, sizeof(version)));
    EXPECT_EQ(EINVAL, errno);
}

TEST_F(HwTimerTest, UnreachableDestinationGivesEfault)
{
    // Gives the read a wake-up to deliver; without one it would block instead of reaching the copy
    // to the caller.
    ASSERT_EQ(0, Ioctl(TIMER_IOCTL_FORCE_INTERRUPT));
    errno = 0;
    EXPECT_EQ(-1, Platform::DevRead(mFd, nullptr, TIMER_OUTPUT_SIZE));
    EXPECT_EQ(EFAULT, errno);
}

TEST_F(HwTimerTest, LoadAndUnloadSetUpAndReleaseTheTimer)
{
    const std::vector<std::string> loaded = {"<6>/proc/hwtimer created\n", "<6>hwtimer init done\n",
                                             "<6>hwtimer VERSION= 901.0.110\n"};
    EXPECT_EQ(loaded, Board::Kernel::Log());
    // The shift binds tighter than the &, so this tests bit 20, the timer's interrupt enable.
    EXPECT_EQ(1U << 20, Register(kVicEnable) & 1U << 20);
    // Leaves the timer running, so the unload has something to stop.
    StartPeriod100ms();
    // An open file would make the unload fail with EBUSY.
    Close();
    Board::Kernel::ClearLog();
    ASSERT_EQ(0, mBoard.Rmmod("HwTimer"));
    EXPECT_EQ((std::vector<std::string>{"<6>/proc/hwtimer removed  \n", "<6>HwTimer stopped\n"}), Board::Kernel::Log());
    EXPECT_EQ(0U, Register(kTimerControl) & 0x80);
    EXPECT_EQ(0U, Register(kVicEnable) & 1U << 20);
}

TEST_F(HwTimerTest, RmmodIsRefusedWhileTheFileIsOpen)
{
    EXPECT_EQ(-EBUSY, mBoard.Rmmod("HwTimer"));
    EXPECT_TRUE(Board::Kernel::IsLoaded("HwTimer"));
    // The open descriptor was the only thing holding the module; after this the same call
    // succeeds.
    Close();
    EXPECT_EQ(0, mBoard.Rmmod("HwTimer"));
    errno = 0;
    EXPECT_EQ(-1, Platform::DevOpen("/proc/hwtimer", O_RDWR));
    EXPECT_EQ(ENOENT, errno);
}

TEST_F(HwTimerTest, InsmodAgainStartsFromFreshStatics)
{
    ASSERT_EQ(0, Ioctl(TIMER_IOCTL_SET_LOAD, 1000));
    ASSERT_EQ(0, Ioctl(TIMER_IOCTL_FORCE_INTERRUPT));
    // 1000 ticks are 5000 - 31 = 4969 us.
    EXPECT_EQ(4969U, ReadNow().loadValueUs);
    // Left pending on purpose: if the flag survived the reload, the read below would return the
    // version instead of a record.
    ASSERT_EQ(0, Ioctl(TIMER_IOCTL_GET_STATUS, TIMER_STATUS_GET_VERSION));
    Close();
    ASSERT_EQ(0, mBoard.Rmmod("HwTimer"));
    ASSERT_EQ(0, mBoard.Insmod("HwTimer"));
    Open();
    ASSERT_EQ(0, Ioctl(TIMER_IOCTL_FORCE_INTERRUPT));
    // The load register keeps 1000; the module's period and its version flag start at 0.
    EXPECT_EQ(1000U, Register(kTimerLoad));
    // The forced wake-up works without a programmed period, and both times come from the module's
    // own variables, hence 0.
    const TimerRecord record = ReadNow();
    EXPECT_EQ(0U, record.loadValueUs);
    EXPECT_EQ(0U, record.wakeupCountUs);
}

TEST(HwTimerNotLoadedTest, OpeningTheFileFailsWithEnoent)
{
    Board::CSimBoard board;
    errno = 0;
    EXPECT_EQ(-1, Platform::DevOpen("/proc/hwtimer", O_RDWR));
    EXPECT_EQ(ENOENT, errno);
}

TEST(HwTimerNotLoadedTest, LoadFailsWithEnomemWhenTheEntryCannotBeCreated)
{
    Board::CSimBoard board;
    ASSERT_EQ(0, board.Insmod("KernelProbe"));
    const int probe = Platform::DevOpen("/proc/kprobe", O_RDONLY);
    // The probe's claim is what makes creating the entry fail, so it must come before HwTimer is
    // loaded.
    ASSERT_EQ(0, Platform::DevIoctl(probe, PROBE_CLAIM_HWTIMER, 0));
    Board::Kernel::ClearLog();
    EXPECT_EQ(-ENOMEM, board.Insmod("HwTimer"));
    EXPECT_EQ("<1>Error: Could not initialize /proc/hwtimer\n", Board::Kernel::LogText());
    EXPECT_FALSE(Board::Kernel::IsLoaded("HwTimer"));
    Platform::DevClose(probe);
}
