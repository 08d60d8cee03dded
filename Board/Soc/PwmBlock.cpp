// Model of the LH79520 pulse-width modulator.
#include "Board/Soc/PwmBlock.h"

namespace UC {
namespace Board {

uint32_t CPwmBlock::Read32(uint32_t inOffset) const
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

void CPwmBlock::Write32(uint32_t inOffset, uint32_t inValue)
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
    uint32_t duty = mDuty < mPeriod ? mDuty : mPeriod;
    unsigned lit = static_cast<unsigned>((uint64_t{duty} * 1000 + mPeriod / 2) / mPeriod);
    return Inverted() ? 1000 - lit : lit;
}

}  // namespace Board
}  // namespace UC
