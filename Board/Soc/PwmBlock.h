// Model of the LH79520 pulse-width modulator that dims the LCD backlight: its registers on the
// bus and the brightness the backlight shows.
#pragma once

#include <cstdint>

#include "Board/Soc/Peripheral.h"

namespace UC {
namespace Board {

class CSoc;

class CPwmBlock : public CPeripheral
{
public:
    static constexpr uint32_t kBase = 0xFFFC3000;
    static constexpr uint32_t kSize = 0x1000;
    // Register offsets from the base.
    static constexpr uint32_t kOutputMode = 0x10;
    static constexpr uint32_t kPeriod = 0x20;
    static constexpr uint32_t kDuty = 0x24;
    static constexpr uint32_t kEnable = 0x28;
    static constexpr uint32_t kPolarity = 0x2C;
    // In the clock controller: the bus clock divider the PWM clock derives from, the gate of
    // the PWM clock (set: stopped) and the PWM clock divider.
    static constexpr uint32_t kBusDivider = 0x18;
    static constexpr uint32_t kClockGateBit = 1U << 8;
    static constexpr uint32_t kClockDivider = 0x3C;

    // Maps the block on the SoC's bus; the boot loader's bus clock divider is preset.
    void Attach(CSoc& ioSoc);

    uint32_t Read(uint32_t inOffset) override;
    void Write(uint32_t inOffset, uint32_t inValue) override;

    bool Running() const { return mEnable != 0; }
    uint32_t Period() const { return mPeriod; }
    uint32_t Duty() const { return mDuty; }
    bool Inverted() const { return mPolarity != 0; }
    // The share of each period the backlight is lit, in tenths of a percent (0..1000): 0 while
    // the block or its clock is stopped.
    unsigned BrightnessPermille(bool inClockRunning) const;
    // The same with the clock gate of the attached SoC, and the PWM frequency in Hz (0 stopped).
    unsigned Brightness();
    unsigned FrequencyHz();

private:
    bool ClockRunning();

    CSoc* mSoc = nullptr;
    uint32_t mOutputMode = 0;
    uint32_t mPeriod = 0;
    uint32_t mDuty = 0;
    uint32_t mEnable = 0;
    uint32_t mPolarity = 0;
};

}  // namespace Board
}  // namespace UC
