// Model of the LH79520 pulse-width modulator that dims the LCD backlight: its registers and the
// brightness the backlight shows.
#pragma once

#include <cstdint>

namespace UC {
namespace Board {

class CPwmBlock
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

    uint32_t Read32(uint32_t inOffset) const;
    void Write32(uint32_t inOffset, uint32_t inValue);

    bool Running() const { return mEnable != 0; }
    uint32_t Period() const { return mPeriod; }
    uint32_t Duty() const { return mDuty; }
    bool Inverted() const { return mPolarity != 0; }
    // The share of each period the backlight is lit, in tenths of a percent (0..1000): 0 while
    // the block or its clock is stopped.
    unsigned BrightnessPermille(bool inClockRunning) const;

private:
    uint32_t mOutputMode = 0;
    uint32_t mPeriod = 0;
    uint32_t mDuty = 0;
    uint32_t mEnable = 0;
    uint32_t mPolarity = 0;
};

}  // namespace Board
}  // namespace UC
