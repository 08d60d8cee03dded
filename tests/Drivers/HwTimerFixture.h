// A board with HwTimer loaded and /proc/hwtimer open, as the update program uses it.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Board/Sim/BackgroundRead.h"
#include "Board/Sim/SimBoard.h"
#include "Drivers/DriverShared/Timer/TimerIoctl.h"
#include "Drivers/HwTimer/HwTimerRecord.h"
#include "Platform/Device.h"

namespace HwTimerTesting {

// Sets up a simulated board with the timer module loaded and its file open, and gives tests two
// views of it. Through the descriptor they issue ioctls and read records, which Decode turns from
// raw bytes into fields; through the bus they look at the timer and interrupt controller registers
// directly. Reads run in the background, so a test can tell a blocked read from a finished one.
constexpr uint32_t kTimer3 = 0xFFFC5020;
constexpr uint32_t kTimerLoad = kTimer3 + 0x0;
constexpr uint32_t kTimerControl = kTimer3 + 0x8;
constexpr uint32_t kVicEnable = 0xFFFFF010;
constexpr uint32_t kVicEnableClear = 0xFFFFF014;
constexpr uint32_t kVicSoftInt = 0xFFFFF018;
constexpr uint32_t kPeriod100msUs = 100170;  // 20160 ticks at 5 - 1/32 us

// TIMER_OUTPUT taken apart byte by byte.
struct TimerRecord
{
    uint32_t missed;
    uint32_t wakeupCountUs;
    uint32_t loadValueUs;
    uint8_t wakeupType;
    uint32_t timerValueUs;
};

// Built by shifts, so neither alignment nor the host's byte order matters: E8 03 00 00 gives 1000.
inline uint32_t Le32(const std::vector<uint8_t>& inBytes, size_t inAt)
{
    return static_cast<uint32_t>(inBytes[inAt]) | static_cast<uint32_t>(inBytes[inAt + 1]) << 8 |
           static_cast<uint32_t>(inBytes[inAt + 2]) << 16 | static_cast<uint32_t>(inBytes[inAt + 3]) << 24;
}

inline TimerRecord Decode(const std::vector<uint8_t>& inBytes)
{
    EXPECT_EQ(static_cast<size_t>(TIMER_OUTPUT_SIZE), inBytes.size());
    // A short record would be indexed past its end, so the caller gets an all-zero one after the
    // failed expectation.
    if (inBytes.size() != TIMER_OUTPUT_SIZE)
        return {};
    return {Le32(inBytes, TIMER_OUTPUT_NB_IRQ_MISSED), Le32(inBytes, TIMER_OUTPUT_LAST_WAKEUP_COUNT_US),
            Le32(inBytes, TIMER_OUTPUT_LAST_LOAD_VALUE_US), inBytes[TIMER_OUTPUT_WAKEUP_TYPE],
            Le32(inBytes, TIMER_OUTPUT_CURRENT_TIMER_VALUE_US)};
}

class HwTimerFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(0, mBoard.Insmod("HwTimer"));
        Open();
    }

    void TearDown() override { Close(); }

    void Open()
    {
        mFd = UC::Platform::DevOpen("/proc/hwtimer", O_RDWR);
        ASSERT_GE(mFd, 0);
    }

    // May run twice: tests close early to allow an unload, and TearDown then finds -1 and does
    // nothing.
    void Close()
    {
        if (mFd >= 0)
            UC::Platform::DevClose(mFd);
        mFd = -1;
    }

    int Ioctl(unsigned long inRequest, unsigned long inArgument = 0) { return UC::Platform::DevIoctl(mFd, inRequest, inArgument); }
    uint32_t Register(uint32_t inPhysical) { return mBoard.Soc().Bus().Read32(inPhysical); }
    void SetRegister(uint32_t inPhysical, uint32_t inValue) { mBoard.Soc().Bus().Write32(inPhysical, inValue); }

    // A read that must return without time moving (a wake-up is waiting).
    TimerRecord ReadNow()
    {
        // Run in the background so that a missing wake-up shows up as a failed Returned() check
        // before the join.
        UC::Board::CBackgroundRead read(mFd, TIMER_OUTPUT_SIZE);
        EXPECT_TRUE(read.Returned());
        EXPECT_EQ(TIMER_OUTPUT_SIZE, read.Join());
        return Decode(read.Bytes());
    }

    UC::Board::CSimBoard mBoard;
    int mFd = -1;
};

}  // namespace HwTimerTesting
