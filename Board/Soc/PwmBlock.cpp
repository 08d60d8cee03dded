// Model of the LH79520 pulse-width modulator.
#include "Board/Soc/PwmBlock.h"

#include "Board/Soc/Soc.h"

namespace UC {
namespace Board {

// Stores the modulator's registers and derives the backlight's lit share and the frequency from
// them on demand. The clock gate and dividers belong to the reset and clock controller, so Attach
// must come first: without a SoC both results are 0. Brightness and FrequencyHz hold the bus while
// they combine the registers of the two blocks, so no write can fall in between.
void CPwmBlock::Attach(CSoc& ioSoc)
{
    mSoc = &ioSoc;
    ioSoc.AddPeripheral(kBase, kSize, *this);
    CSocBus::Guard guard(ioSoc.Bus());
    // Preset gets past the controller's write enable. A divider that is already set is kept.
    if (ioSoc.ResetClock().Read(kBusDivider) == 0)
        ioSoc.ResetClock().Preset(kBusDivider, CResetClock::kResetHclkDivider);
}

uint32_t CPwmBlock::Read(uint32_t inOffset)
{
    switch (inOffset) {
    case kOutputMode: return mOutputMode;
    case kPeriod: return mPeriod;
    case kDuty: return mDuty;
    case kEnable: return mEnable;
    case kPolarity: return mPolarity;
    default: return 0;
    }
}

void CPwmBlock::Write(uint32_t inOffset, uint32_t inValue)
{
    // Only the bits the block implements are kept: a 16-bit counter, one-bit switches.
    switch (inOffset) {
    case kOutputMode: mOutputMode = inValue & 1; break;
    case kPeriod: mPeriod = inValue & 0xFFFF; break;
    case kDuty: mDuty = inValue & 0xFFFF; break;
    case kEnable: mEnable = inValue & 1; break;
    case kPolarity: mPolarity = inValue & 1; break;
    default: break;
    }
}

unsigned CPwmBlock::BrightnessPermille(bool inClockRunning) const
{
    if (!Running() || !inClockRunning || mPeriod == 0)
        return 0;
    // A duty beyond the period counts as lit all the time, which keeps the result within 1000.
    uint32_t duty = mDuty < mPeriod ? mDuty : mPeriod;
    // Half a period is added to round to the nearest: duty 2 of period 3 gives (2000 + 1) / 3 =
    // 667.
    unsigned lit = static_cast<unsigned>((uint64_t{duty} * 1000 + mPeriod / 2) / mPeriod);
    return Inverted() ? 1000 - lit : lit;
}

bool CPwmBlock::ClockRunning()
{
    return mSoc && !(mSoc->ResetClock().Read(CResetClock::kPeripheralClock) & kClockGateBit);
}

unsigned CPwmBlock::Brightness()
{
    if (!mSoc)
        return BrightnessPermille(false);
    CSocBus::Guard guard(mSoc->Bus());
    return BrightnessPermille(ClockRunning());
}

unsigned CPwmBlock::FrequencyHz()
{
    if (!mSoc)
        return 0;
    CSocBus::Guard guard(mSoc->Bus());
    CResetClock& clock = mSoc->ResetClock();
    uint32_t busDivider = clock.Read(kBusDivider);
    uint32_t pwmDivider = clock.Read(kClockDivider);
    if (!Running() || !ClockRunning() || mPeriod == 0 || busDivider == 0 || pwmDivider == 0)
        return 0;
    // Each divider divides by twice its value: 3, 1 and a period of 1000 give 309657600 / 6 / 2 /
    // 1000 = 25804 Hz, rounded down.
    return CResetClock::kPllHz / (2 * busDivider) / (2 * pwmDivider) / mPeriod;
}

}  // namespace Board
}  // namespace UC
