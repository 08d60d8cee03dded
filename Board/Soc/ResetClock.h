// The reset, clock and power controller, with the eight external interrupts.
#pragma once

#include <cstdint>

#include "Board/Soc/Peripheral.h"

namespace UC {
namespace Board {

class CVic;

class CResetClock : public CPeripheral
{
public:
    static constexpr uint32_t kBase = 0xFFFE2000;
    static constexpr uint32_t kControl = 0x00;
    static constexpr uint32_t kWriteEnable = 1U << 9;  // in kControl: other registers take writes
    static constexpr uint32_t kHclkDivider = 0x1C;
    static constexpr uint32_t kPeripheralClock = 0x24;
    static constexpr uint32_t kExtIntConfig = 0x80;   // 2 bits per line: low, high, falling, rising
    static constexpr uint32_t kExtIntClear = 0x84;    // a bit clears that line's latch
    static constexpr uint32_t kPllHz = 309657600;
    // Bus clock = kPllHz / (2 x divider): 51609600 Hz.
    static constexpr uint32_t kResetHclkDivider = 3;
    static constexpr unsigned kExternalLines = 8;

    explicit CResetClock(CVic& inVic);

    uint32_t Read(uint32_t inOffset) override;
    void Write(uint32_t inOffset, uint32_t inValue) override;

    uint32_t BusClockHz() const;
    // A peer drives external interrupt pin inLine; the bus lock is held.
    void SetExternalPin(unsigned inLine, bool inHigh);
    // A register's value as if written with the write enable (board set-up).
    void Preset(uint32_t inOffset, uint32_t inValue);

private:
    unsigned Trigger(unsigned inLine) const { return mStore.Get(kExtIntConfig) >> (2 * inLine) & 3U; }
    void UpdateLines();

    CVic& mVic;
    CRegisterStore mStore;
    uint32_t mPins = 0;     // levels of the external interrupt pins
    uint32_t mLatched = 0;  // edges seen and not cleared
};

}  // namespace Board
}  // namespace UC
