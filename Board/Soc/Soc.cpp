// The system-on-chip: the address table of its peripherals.
#include "Board/Soc/Soc.h"

#include <stdexcept>

#include "Platform/Host/HostHooks.h"

namespace UC {
namespace Board {

namespace {

// The GPIO blocks, two ports each.
constexpr uint32_t kGpioBlocks[] = {
    0xFFFDF000,
    0xFFFDE000,
    0xFFFDD000,
    0xFFFDC000,
};

// The interrupt lines of the UARTs; UART2's is not used by the firmware.
constexpr int kUartLines[CSoc::kUartCount] = {23, 24, CUart::kNoLine};

}  // namespace

CSoc::CSoc()
    : mResetClock(mVic),
      // Lines of timers 0 to 2 are not known here: they raise none.
      mTimers01(mBus, mVic, mResetClock, CTimer::kNoLine, CTimer::kNoLine),
      mTimers23(mBus, mVic, mResetClock, CTimer::kNoLine, kTimer3Line)
{
    mBus.Map(CVic::kBase, kBlockSize, mVic);
    mBus.Map(CResetClock::kBase, kBlockSize, mResetClock);
    mBus.Map(kIoConfigBase, kBlockSize, mIoConfig);
    mBus.Map(kTimers01Base, kBlockSize, mTimers01);
    mBus.Map(kTimers23Base, kBlockSize, mTimers23);
    for (uint32_t base : kGpioBlocks) {
        mGpio.emplace_back(base, std::make_unique<CGpioBlock>());
        mBus.Map(base, kBlockSize, *mGpio.back().second);
    }
    for (unsigned port = 0; port < kUartCount; ++port) {
        mUarts[port] = std::make_unique<CUart>(mBus, mVic, kUartLines[port]);
        mBus.Map(kUartBase + port * kBlockSize, kBlockSize, *mUarts[port]);
    }
}

CSoc::~CSoc()
{
    Uninstall();
}

void CSoc::Install()
{
    Platform::Host::SetRegisterBus(&mBus);
    mFrameBuffer.Install();
}

void CSoc::Uninstall()
{
    if (Platform::Host::GetRegisterBus() == &mBus)
        Platform::Host::SetRegisterBus(nullptr);
    mFrameBuffer.Uninstall();
}

CTimer& CSoc::Timer(unsigned inIndex)
{
    CTimerBlock& block = inIndex < 2 ? mTimers01 : mTimers23;
    return block.Timer(inIndex & 1U);
}

CGpioPort& CSoc::Gpio(uint32_t inDataAddress)
{
    const uint32_t base = inDataAddress & ~(kBlockSize - 1);
    const uint32_t offset = inDataAddress - base;
    for (auto& block : mGpio)
        if (block.first == base && (offset == CGpioBlock::kDataFirst || offset == CGpioBlock::kDataSecond))
            return block.second->Port(offset / 4);
    throw std::invalid_argument("no GPIO data register at this address");
}

}  // namespace Board
}  // namespace UC
