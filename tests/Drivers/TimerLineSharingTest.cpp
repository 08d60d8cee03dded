// MainIODriver and HwTimer share timer 3 and its interrupt line 20: whichever is loaded first keeps
// them, and unloading the other in either order leaves the holder working.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <string>

#include "Board/Kernel/Kernel.h"
#include "Board/Sim/BackgroundRead.h"
#include "Board/Sim/SimBoard.h"
#include "Drivers/DriverShared/Timer/TimerIoctl.h"
#include "Drivers/HwTimer/HwTimerRecord.h"
#include "Drivers/IODriver/IODriverRecords.h"
#include "Platform/Device.h"
#include "Platform/Host/VirtualClock.h"

using namespace UC;
using UC::Board::CBackgroundRead;

namespace {

constexpr Platform::Nanoseconds kTick = 10 * Platform::kNsPerMs;

class TimerLineSharingTest : public ::testing::Test
{
protected:
    bool LogHas(const std::string& inText) { return Board::Kernel::LogText().find(inText) != std::string::npos; }

    // Three blocked reads of /proc/IODriver in a row, each returning at the next tick.
    void ExpectTheTickGoesOn()
    {
        const int fd = Platform::DevOpen("/proc/IODriver", O_RDWR | O_EXCL);
        ASSERT_GE(fd, 0);
        for (int tick = 0; tick < 3; ++tick) {
            CBackgroundRead read(fd, sizeof(IODriverInputBuffer));
            Platform::Host::AdvanceBy(kTick);
            EXPECT_TRUE(read.Returned()) << "tick " << tick;
        }
        Platform::DevClose(fd);
    }

    // A period programmed on /proc/hwtimer ends a blocked read.
    void ExpectTheHwTimerWakes()
    {
        const int fd = Platform::DevOpen("/proc/hwtimer", O_RDWR);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(0, Platform::DevIoctl(fd, TIMER_IOCTL_SET_DELAY_US, 20000));
        ASSERT_EQ(0, Platform::DevIoctl(fd, TIMER_IOCTL_START, 0));
        {
            CBackgroundRead read(fd, TIMER_OUTPUT_SIZE);
            Platform::Host::AdvanceBy(25 * Platform::kNsPerMs);
            EXPECT_TRUE(read.Returned());
        }
        Platform::DevClose(fd);
    }

    Board::CSimBoard mBoard;
};

}  // namespace

TEST_F(TimerLineSharingTest, HwTimerLoadedAfterTheDriverLeavesItsTickAlone)
{
    ASSERT_EQ(0, mBoard.Insmod("MainIODriver"));
    ASSERT_EQ(0, mBoard.Insmod("HwTimer"));
    ExpectTheTickGoesOn();
    ASSERT_EQ(0, mBoard.Rmmod("HwTimer"));
    ExpectTheTickGoesOn();
    ASSERT_EQ(0, mBoard.Rmmod("MainIODriver"));
    EXPECT_FALSE(LogHas("Trying to free free IRQ20"));
}

TEST_F(TimerLineSharingTest, DriverLoadedAfterHwTimerLeavesItsLineToIt)
{
    ASSERT_EQ(0, mBoard.Insmod("HwTimer"));
    ASSERT_EQ(0, mBoard.Insmod("MainIODriver"));
    ASSERT_EQ(0, mBoard.Rmmod("MainIODriver"));
    ExpectTheHwTimerWakes();
    ASSERT_EQ(0, mBoard.Rmmod("HwTimer"));
    EXPECT_FALSE(LogHas("Trying to free free IRQ20"));
}
