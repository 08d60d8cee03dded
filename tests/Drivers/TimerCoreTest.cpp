// The timer core as HwTimer serves it: open, requests, refusals, delay conversion, status.
#include <cerrno>
#include <string>

#include "Board/Kernel/Kernel.h"
#include "Platform/Host/VirtualClock.h"
#include "tests/Drivers/HwTimerFixture.h"

using namespace UC;
using namespace HwTimerTesting;
using UC::Board::CResetClock;

namespace {

// Checks the timer core from two sides: requests go in through the HwTimer file, and their effects
// are read from the control register, the interrupt state, the status items or the next record.
// The table tests write a known control value before each request, so a changed bit comes from the
// request under test. Time is virtual and moves when a test advances it, which makes expiries and
// counter values exact. The constants are the control register bits these checks rely on.
constexpr uint32_t kEnable = 1U << 7;
constexpr uint32_t kPeriodic = 1U << 6;
constexpr uint32_t kCascade = 1U << 4;
constexpr uint32_t kPrescaleBits = 3U << 2;

class TimerCoreTest : public HwTimerFixture
{
protected:
    // The period the module keeps, as the next record shows it.
    uint32_t ProgrammedPeriodUs()
    {
        // Forcing the interrupt produces a record without waiting for the timer to expire, and the
        // record carries the period.
        EXPECT_EQ(0, Ioctl(TIMER_IOCTL_FORCE_INTERRUPT));
        return ReadNow().loadValueUs;
    }
};

}  // namespace

TEST(TimerCoreOpenTest, OpenStopsThePeriodicTimerClearsItAndKeepsOnlyClockBitFive)
{
    // The board is built here and not by the fixture, because the registers must hold leftover
    // values before the module is loaded.
    Board::CSimBoard board;
    Board::CSocBus& bus = board.Soc().Bus();
    board.Soc().ResetClock().Preset(CResetClock::kPeripheralClock, 0xFFFF);
    // A count of 1 expires within the millisecond, so an interrupt is already pending; otherwise
    // the later check that loading clears it would prove nothing.
    bus.Write32(kTimerLoad, 1);
    bus.Write32(kTimerControl, kEnable);
    Platform::Host::AdvanceBy(Platform::kNsPerMs);
    ASSERT_TRUE(board.Soc().Timer(3).InterruptPending());
    bus.Write32(kTimerControl, kEnable | kCascade | kPrescaleBits);
    ASSERT_EQ(0, board.Insmod("HwTimer"));
    EXPECT_EQ(kPeriodic, bus.Read32(kTimerControl));
    EXPECT_FALSE(board.Soc().Timer(3).InterruptPending());
    // The preset had the low 16 bits set, so 0x20 here shows that the others were cleared.
    EXPECT_EQ(1U << 5, bus.Read32(0xFFFE2000 + CResetClock::kPeripheralClock));
    EXPECT_EQ(kPeriodic, bus.Read32(0xFFFC4008) & kPeriodic);
    EXPECT_EQ(0U, bus.Read32(0xFFFE2000) & CResetClock::kWriteEnable);
}

TEST_F(TimerCoreTest, RequestsSetTheControlBits)
{
    struct Case
    {
        unsigned long request;
        unsigned long argument;
        uint32_t before;
        uint32_t after;
    };
    // Prescale 1 turns 0x4C into 0x44, so the two-bit field is replaced, not merged with its old
    // value. The periodic request takes 7 like 1, without refusing it.
    const Case cases[] = {
        {TIMER_IOCTL_START, 0, kPeriodic, kPeriodic | kEnable},
        {TIMER_IOCTL_STOP, 0, kPeriodic | kEnable, kPeriodic},
        {TIMER_IOCTL_SET_PERIODIC, 0, kPeriodic, 0},
        {TIMER_IOCTL_SET_PERIODIC, 1, 0, kPeriodic},
        {TIMER_IOCTL_SET_PERIODIC, 7, kPeriodic, kPeriodic},
        {TIMER_SET_PRESCALE, 1, kPeriodic | kPrescaleBits, kPeriodic | 1U << 2},
        {TIMER_SET_PRESCALE, 0, kPeriodic | kPrescaleBits, kPeriodic},
        {TIMER_SET_CASCADE, 1, kPeriodic, kPeriodic | kCascade},
        {TIMER_SET_CASCADE, 0, kPeriodic | kCascade, kPeriodic},
    };
    for (const Case& c : cases) {
        SetRegister(kTimerControl, c.before);
        EXPECT_EQ(0, Ioctl(c.request, c.argument)) << std::hex << c.request << " " << c.argument;
        EXPECT_EQ(c.after, Register(kTimerControl)) << std::hex << c.request << " " << c.argument;
    }
}

TEST_F(TimerCoreTest, RefusedRequestsFailWithEnottyAndTheirLogLine)
{
    struct Case
    {
        unsigned long request;
        unsigned long argument;
        const char* log;
    };
    // Refused numbers up to 0x0B of type 0xF0 leave a log line; a higher number or another type is
    // refused silently.
    const Case cases[] = {
        {TIMER_SET_PRESCALE, 3, "<6>Timer_ioctl: Unsupported TIMER_SET_PRESCALE argument\n"},
        {TIMER_SET_CASCADE, 2, "<6>Timer_ioctl: Unsupported TIMER_SET_CASCADE argument\n"},
        {TIMER_IOCTL_GET_STATUS, 2, "<6>Timer_ioctl: Unsupported GET_STATUS argument\n"},
        {0xF000, 0, "<6>Timer_ioctl: Unsupported parameter\n"},
        {0xF003, 1, "<6>Timer_ioctl: Unsupported parameter\n"},  // periodic without its size bits
        {0xF00B, 0, "<6>Timer_ioctl: Unsupported parameter\n"},
        {0xF00C, 0, ""},                                          // beyond the last number
        {0x4004EF01, 100, ""},                                    // another driver's type
        {0x4004F105, 50, ""},
    };
    for (const Case& c : cases) {
        Board::Kernel::ClearLog();
        SetRegister(kTimerControl, kPeriodic);
        errno = 0;
        EXPECT_EQ(-1, Ioctl(c.request, c.argument)) << std::hex << c.request;
        EXPECT_EQ(ENOTTY, errno) << std::hex << c.request;
        EXPECT_EQ(c.log, Board::Kernel::LogText()) << std::hex << c.request;
        EXPECT_EQ(kPeriodic, Register(kTimerControl)) << std::hex << c.request;
    }
}

TEST_F(TimerCoreTest, DelayIsConvertedAtTheBusClockOverTwoHundredFiftySix)
{
    struct Case
    {
        uint32_t hclkDivider;
        unsigned long microseconds;
        uint32_t load;
        uint32_t periodUs;
    };
    // At divider 3 the timer counts 51609600 / 256 = 201600 times a second, so 10000 us is a load
    // of 2016. The period kept is load x 5 - load / 32 in whole numbers: 10080 - 63 = 10017. One
    // second would need a load of 201600, more than 16 bits hold, so 65535 is used and 327675 -
    // 2047 = 325628 results.
    const Case cases[] = {
        {3, 10000, 2016, 10017},
        {3, 100000, 20160, 100170},
        {3, 1000000, 0xFFFF, 325628},  // cut to the 16-bit count
        {3, 0, 0, 0},
        {6, 10000, 1008, 5009},        // a slower bus clock
    };
    for (const Case& c : cases) {
        mBoard.Soc().ResetClock().Preset(CResetClock::kHclkDivider, c.hclkDivider);
        SetRegister(kTimerControl, kPeriodic);
        ASSERT_EQ(0, Ioctl(TIMER_IOCTL_SET_DELAY_US, c.microseconds));
        EXPECT_EQ(static_cast<int>(c.load), Ioctl(TIMER_IOCTL_GET_STATUS, TIMER_STATUS_LOAD)) << c.microseconds;
        // The delay request selects prescale 2 itself; just the periodic bit was set before.
        EXPECT_EQ(kPeriodic | 2U << 2, Register(kTimerControl)) << c.microseconds;
        EXPECT_EQ(c.periodUs, ProgrammedPeriodUs()) << c.microseconds;
    }
}

TEST_F(TimerCoreTest, LoadRequestSetsTheCountAndThePeriodAtTheFixedFactor)
{
    ASSERT_EQ(0, Ioctl(TIMER_IOCTL_SET_LOAD, 1000));
    EXPECT_EQ(1000, Ioctl(TIMER_IOCTL_GET_STATUS, TIMER_STATUS_LOAD));
    EXPECT_EQ(4969U, ProgrammedPeriodUs());  // 1000 x 5 - 1000 / 32
}

TEST_F(TimerCoreTest, StatusItemsReportTheTimer)
{
    EXPECT_EQ(0, Ioctl(TIMER_IOCTL_GET_STATUS, TIMER_STATUS_ENABLED));
    EXPECT_EQ(1, Ioctl(TIMER_IOCTL_GET_STATUS, TIMER_STATUS_PERIODIC));
    ASSERT_EQ(0, Ioctl(TIMER_IOCTL_SET_DELAY_US, 100000));
    ASSERT_EQ(0, Ioctl(TIMER_IOCTL_START));
    EXPECT_EQ(1, Ioctl(TIMER_IOCTL_GET_STATUS, TIMER_STATUS_ENABLED));
    Platform::Host::AdvanceTo(50 * Platform::kNsPerMs);
    // Half of the 100 ms has passed, so half of the load of 20160 is left.
    EXPECT_EQ(10080, Ioctl(TIMER_IOCTL_GET_STATUS, TIMER_STATUS_VALUE));
    ASSERT_EQ(0, Ioctl(TIMER_IOCTL_STOP));
    EXPECT_EQ(0, Ioctl(TIMER_IOCTL_GET_STATUS, TIMER_STATUS_ENABLED));
}

TEST_F(TimerCoreTest, ClearAcknowledgesAndForceRaisesLineTwenty)
{
    // With the line masked the handler stays away and the requests' effects stand.
    SetRegister(kVicEnableClear, 1U << 20);
    ASSERT_EQ(0, Ioctl(TIMER_IOCTL_SET_LOAD, 100));
    ASSERT_EQ(0, Ioctl(TIMER_SET_PRESCALE, 0));
    ASSERT_EQ(0, Ioctl(TIMER_IOCTL_START));
    // An undivided load of 100 runs out in about 2 us, so the timer has expired well before the
    // millisecond ends.
    Platform::Host::AdvanceBy(Platform::kNsPerMs);
    ASSERT_TRUE(mBoard.Soc().Timer(3).InterruptPending());
    ASSERT_EQ(0, Ioctl(TIMER_IOCTL_CLEAR));
    // Virtual time has not been advanced since the clear, so the timer, though still running, has
    // not expired again.
    EXPECT_FALSE(mBoard.Soc().Timer(3).InterruptPending());
    ASSERT_EQ(0, Ioctl(TIMER_IOCTL_FORCE_INTERRUPT));
    EXPECT_EQ(1U << 20, Register(kVicSoftInt));
}
