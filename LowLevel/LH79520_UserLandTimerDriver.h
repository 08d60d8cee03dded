// The SoC's timers 2 and 3 from user space, through their register page: the time trace's clock.
#pragma once

#include <cstdint>

#include "Platform/Registers.h"

namespace UC {

struct LH79520_UserLandTimer
{
    int number;
    uint32_t registerOffset;  // from the timer page: 0 for timer 2, 32 for timer 3
};

class LH79520_UserLandTimerDriver
{
public:
    enum Operation : int
    {
        kEnable = 0,
        kDisable = 1,
        kMode = 2,
        kLoad = 3,
        kClockSelect = 5,
        kBit4 = 6,
        kClear = 7,
        kRead = 8,
    };

    // Timers 2 and 3 only; null for another number or when the page cannot be mapped.
    static LH79520_UserLandTimer* Init(int inTimerNumber);
    // A value for reads, else 0; -1 for an operation or argument not listed or a timer not open.
    static int32_t Control(LH79520_UserLandTimer* inTimer, int inOperation, uint32_t inArgument);
};

// The mapping of the page that holds inPhysicalAddress (assertions, not exceptions, on failure).
Platform::RegisterWindow LowLevelIO_MapToUser(uint32_t inPhysicalAddress, uint32_t inLength);

}  // namespace UC
