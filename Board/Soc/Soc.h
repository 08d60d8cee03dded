// The simulated system-on-chip: its peripherals on the register bus, and the frame buffer.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Board/Soc/FrameBuffer.h"
#include "Board/Soc/Gpio.h"
#include "Board/Soc/Peripheral.h"
#include "Board/Soc/ResetClock.h"
#include "Board/Soc/SocBus.h"
#include "Board/Soc/Timer.h"
#include "Board/Soc/Uart.h"
#include "Board/Soc/Vic.h"

namespace UC {
namespace Board {

class CSoc
{
public:
    static constexpr uint32_t kIoConfigBase = 0xFFFE5000;
    static constexpr uint32_t kTimers01Base = 0xFFFC4000;
    static constexpr uint32_t kTimers23Base = 0xFFFC5000;
    static constexpr int kTimer3Line = 20;
    static constexpr uint32_t kBlockSize = 0x1000;
    static constexpr uint32_t kUartBase = 0xFFFC0000;  // UART n at + n x kBlockSize
    static constexpr unsigned kUartCount = 3;

    CSoc();
    ~CSoc();
    CSoc(const CSoc&) = delete;
    CSoc& operator=(const CSoc&) = delete;

    // The bus becomes the platform's register bus, the frame buffer /dev/fb0.
    void Install();
    void Uninstall();

    CSocBus& Bus() { return mBus; }
    CVic& Vic() { return mVic; }
    CResetClock& ResetClock() { return mResetClock; }
    // inIndex 0..3: timer 3 at 0xFFFC5020 drives line 20.
    CTimer& Timer(unsigned inIndex);
    CPlainRegisters& IoConfig() { return mIoConfig; }
    // inPort 0..2: UART0 (USB controller, line 23), UART1 (panel, line 24), UART2.
    CUart& Uart(unsigned inPort) { return *mUarts[inPort < kUartCount ? inPort : 0]; }
    // The port whose data register is at inDataAddress (0xFFFDF000, 0xFFFDF004, 0xFFFDE000, ...).
    CGpioPort& Gpio(uint32_t inDataAddress);
    CFrameBuffer& FrameBuffer() { return mFrameBuffer; }

    // A peripheral of a later model (UART, FPGA pins, PWM) at [inBase, inBase + inSize); the
    // caller keeps it alive.
    void AddPeripheral(uint32_t inBase, uint32_t inSize, CPeripheral& inPeripheral) { mBus.Map(inBase, inSize, inPeripheral); }

private:
    CSocBus mBus;
    CVic mVic;
    CResetClock mResetClock;
    CPlainRegisters mIoConfig;
    CTimerBlock mTimers01;
    CTimerBlock mTimers23;
    std::vector<std::pair<uint32_t, std::unique_ptr<CGpioBlock>>> mGpio;
    std::unique_ptr<CUart> mUarts[kUartCount];
    CFrameBuffer mFrameBuffer;
};

}  // namespace Board
}  // namespace UC
