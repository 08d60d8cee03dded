// The SoC models on the bus: clock controller, interrupt controller, GPIO, timers, frame buffer.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fb.h>
#include <sys/mman.h>

#include <cerrno>
#include <cstring>

#include "Board/Runner/PngWriter.h"
#include "Board/Sim/SimBoard.h"
#include "Platform/Device.h"
#include "Platform/Host/VirtualClock.h"

using namespace UC;
using UC::Board::CResetClock;
using UC::Board::CTimer;

namespace {

constexpr uint32_t kRcpc = 0xFFFE2000;
constexpr uint32_t kVic = 0xFFFFF000;
constexpr uint32_t kTimer2 = 0xFFFC5000;
constexpr uint32_t kTimer3 = 0xFFFC5020;
constexpr uint32_t kPrescale256 = 2U << CTimer::kPrescaleShift;
constexpr Platform::Nanoseconds kMs = Platform::kNsPerMs;

class SocTest : public ::testing::Test
{
protected:
    uint32_t Read(uint32_t inPhysical) { return mBoard.Soc().Bus().Read32(inPhysical); }
    void Write(uint32_t inPhysical, uint32_t inValue) { mBoard.Soc().Bus().Write32(inPhysical, inValue); }
    bool Line(unsigned inLine) { return (Read(kVic + Board::CVic::kRawStatus) >> inLine & 1U) != 0; }

    Board::CSimBoard mBoard;
};

}  // namespace

TEST_F(SocTest, ClockControllerTakesWritesOnlyWithItsWriteEnable)
{
    EXPECT_EQ(CResetClock::kResetHclkDivider, Read(kRcpc + CResetClock::kHclkDivider));
    EXPECT_EQ(51609600U, mBoard.Soc().ResetClock().BusClockHz());
    struct Case
    {
        uint32_t control;
        uint32_t offset;
        uint32_t written;
        uint32_t expected;
    };
    const Case cases[] = {
        {0, CResetClock::kHclkDivider, 6, CResetClock::kResetHclkDivider},
        {CResetClock::kWriteEnable, CResetClock::kHclkDivider, 6, 6},
        {1U << 8, CResetClock::kPeripheralClock, 0xFF, 0},
        {CResetClock::kWriteEnable, CResetClock::kPeripheralClock, 0xFF, 0xFF},
        {CResetClock::kWriteEnable, CResetClock::kControl, 0x12, 0x12},  // the control itself always
        {0, CResetClock::kControl, 0x34, 0x34},
    };
    for (const Case& c : cases) {
        Write(kRcpc + CResetClock::kControl, c.control);
        Write(kRcpc + c.offset, c.written);
        EXPECT_EQ(c.expected, Read(kRcpc + c.offset)) << std::hex << c.control << " " << c.offset;
    }
    Write(kRcpc + CResetClock::kControl, CResetClock::kWriteEnable);
    Write(kRcpc + CResetClock::kHclkDivider, 6);
    EXPECT_EQ(25804800U, mBoard.Soc().ResetClock().BusClockHz());
}

TEST_F(SocTest, ExternalInterruptLatchesItsEdgeUntilClearedWithTheWriteEnable)
{
    Board::CResetClock& rcpc = mBoard.Soc().ResetClock();
    rcpc.Preset(CResetClock::kExtIntConfig, 3U << 8);  // line 4 rising edge, the others low level
    {
        Board::CSocBus::Guard guard(mBoard.Soc().Bus());
        rcpc.SetExternalPin(4, true);
        rcpc.SetExternalPin(4, false);
    }
    EXPECT_TRUE(Line(4));
    Write(kRcpc + CResetClock::kExtIntClear, 1U << 4);
    EXPECT_TRUE(Line(4));
    Write(kRcpc + CResetClock::kControl, CResetClock::kWriteEnable);
    Write(kRcpc + CResetClock::kExtIntClear, 1U << 4);
    EXPECT_FALSE(Line(4));
    // A level line follows its pin.
    EXPECT_TRUE(Line(3));
    {
        Board::CSocBus::Guard guard(mBoard.Soc().Bus());
        rcpc.SetExternalPin(3, true);
    }
    EXPECT_FALSE(Line(3));
}

TEST_F(SocTest, InterruptControllerSoftwareLinesAndMasking)
{
    Write(kVic + Board::CVic::kSoftInt, 1U << 20);
    EXPECT_EQ(1U << 20, Read(kVic + Board::CVic::kRawStatus) & 1U << 20);
    EXPECT_EQ(0U, Read(kVic + Board::CVic::kIrqStatus) & 1U << 20);
    Write(kVic + Board::CVic::kIntEnable, 1U << 20);
    EXPECT_EQ(1U << 20, Read(kVic + Board::CVic::kIrqStatus) & 1U << 20);
    Write(kVic + Board::CVic::kIntEnClear, 1U << 20);
    EXPECT_EQ(0U, Read(kVic + Board::CVic::kIntEnable) & 1U << 20);
    Write(kVic + Board::CVic::kSoftIntClear, 1U << 20);
    EXPECT_EQ(0U, Read(kVic + Board::CVic::kSoftInt));
}

TEST_F(SocTest, GpioPortsDriveOutputsToListenersAndReadInputLevels)
{
    Board::CGpioPort& port = mBoard.Soc().Gpio(0xFFFDF000);
    std::vector<std::pair<uint32_t, uint32_t>> seen;
    port.AddWriteListener([&](const Board::CGpioPort& inPort, uint32_t inPrevious) { seen.emplace_back(inPrevious, inPort.Outputs()); });
    Write(0xFFFDF008, 0x05);  // bits 0 and 2 out
    Write(0xFFFDF000, 0x27);
    port.SetInputLevel(5, true);
    port.SetInputLevel(1, true);
    EXPECT_EQ(0x27U, Read(0xFFFDF000));  // outputs from the latch, input 5 high, input 1 high
    port.SetInputLevel(5, false);
    EXPECT_EQ(0x07U, Read(0xFFFDF000));
    port.SetInputSource([] { return 0xF0U; });
    EXPECT_EQ(0xF5U, Read(0xFFFDF000));
    EXPECT_EQ((std::vector<std::pair<uint32_t, uint32_t>>{{0, 0}, {0, 0x05}}), seen);
    // The second port of a block is separate.
    Write(0xFFFDF00C, 0x0F);
    Write(0xFFFDF004, 0x0A);
    EXPECT_EQ(0x0AU, mBoard.Soc().Gpio(0xFFFDF004).Outputs());
    EXPECT_EQ(0x05U, port.Outputs());
}

TEST_F(SocTest, TimerCountsDownFromLoadAndReloadsWhenPeriodic)
{
    Write(kTimer3 + CTimer::kLoad, 20160);  // 100 ms at the bus clock / 256
    Write(kTimer3 + CTimer::kControl, CTimer::kEnable | CTimer::kPeriodic | kPrescale256);
    Platform::Host::AdvanceTo(50 * kMs);
    EXPECT_EQ(10080U, Read(kTimer3 + CTimer::kValue));
    EXPECT_FALSE(Line(20));
    Platform::Host::AdvanceTo(100 * kMs);
    EXPECT_TRUE(Line(20));
    EXPECT_EQ(20160U, Read(kTimer3 + CTimer::kValue));
    Write(kTimer3 + CTimer::kClear, 0);
    EXPECT_FALSE(Line(20));
    Platform::Host::AdvanceTo(175 * kMs);
    EXPECT_EQ(5040U, Read(kTimer3 + CTimer::kValue));
    // Stopped, the count stands still and nothing expires.
    Write(kTimer3 + CTimer::kControl, CTimer::kPeriodic | kPrescale256);
    Platform::Host::AdvanceTo(400 * kMs);
    EXPECT_EQ(5040U, Read(kTimer3 + CTimer::kValue));
    EXPECT_FALSE(Line(20));
}

TEST_F(SocTest, FreeRunningTimerWrapsThroughTheFullCount)
{
    Write(kTimer3 + CTimer::kLoad, 100);
    Write(kTimer3 + CTimer::kControl, CTimer::kEnable);  // bus clock, not periodic
    Platform::Host::AdvanceTo(1938);  // 100 ticks of 19.38 ns
    EXPECT_TRUE(Line(20));
    Platform::Host::AdvanceTo(1938 + kMs);
    EXPECT_EQ(0x10000U - 51609U, Read(kTimer3 + CTimer::kValue));
}

TEST_F(SocTest, CascadedTimerCountsTheExpiriesOfTheFirstOfItsPair)
{
    Write(kTimer2 + CTimer::kLoad, 20160);
    Write(kTimer2 + CTimer::kControl, CTimer::kEnable | CTimer::kPeriodic | kPrescale256);
    Write(kTimer3 + CTimer::kLoad, 3);
    Write(kTimer3 + CTimer::kControl, CTimer::kEnable | CTimer::kPeriodic | CTimer::kCascade);
    Platform::Host::AdvanceTo(250 * kMs);
    EXPECT_EQ(1U, Read(kTimer3 + CTimer::kValue));
    EXPECT_FALSE(Line(20));
    Platform::Host::AdvanceTo(300 * kMs);
    EXPECT_TRUE(Line(20));
}

TEST_F(SocTest, UnmappedAddressesReadZero)
{
    EXPECT_EQ(0U, Read(0x12345678));
    Write(0x12345678, 1);
    EXPECT_EQ(2U, mBoard.Soc().Bus().UnmappedAccesses());
}

TEST_F(SocTest, FrameBufferDescribesItsScreenAndMapsItsMemory)
{
    const int fd = Platform::DevOpen("/dev/fb0", O_RDWR);
    ASSERT_GE(fd, 0);
    fb_var_screeninfo var;
    fb_fix_screeninfo fix;
    ASSERT_EQ(0, Platform::DevIoctl(fd, FBIOGET_VSCREENINFO, reinterpret_cast<unsigned long>(&var)));
    ASSERT_EQ(0, Platform::DevIoctl(fd, FBIOGET_FSCREENINFO, reinterpret_cast<unsigned long>(&fix)));
    EXPECT_EQ(320U, var.xres);
    EXPECT_EQ(234U, var.yres);
    EXPECT_EQ(16U, var.bits_per_pixel);
    EXPECT_EQ(10U, var.red.offset);
    EXPECT_EQ(640U, fix.line_length);
    EXPECT_EQ(320U * 234U * 2U, fix.smem_len);
    auto* pixels = static_cast<uint8_t*>(Platform::DevMmap(nullptr, fix.smem_len, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0));
    ASSERT_NE(MAP_FAILED, static_cast<void*>(pixels));
    const size_t at = 640 * 2 + 2 * 3;  // pixel (3, 2)
    pixels[at] = 0x1F;                   // RGB555 0x7C1F: full red and blue
    pixels[at + 1] = 0x7C;
    Platform::DevClose(fd);
    const std::vector<uint8_t> row = Board::RgbRow(mBoard.Soc().FrameBuffer(), 2);
    EXPECT_EQ((std::vector<uint8_t>{255, 0, 255}), std::vector<uint8_t>(row.begin() + 9, row.begin() + 12));
    EXPECT_EQ((std::vector<uint8_t>{0, 0, 0}), std::vector<uint8_t>(row.begin(), row.begin() + 3));
}
