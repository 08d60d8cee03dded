// The reset, clock and power controller model.
#include "Board/Soc/ResetClock.h"

#include "Board/Soc/Vic.h"

namespace UC {
namespace Board {

namespace {
// Keeps the controller's registers behind a write-enable bit and turns eight external pins into
// interrupt lines. Register writes and pin changes both end in UpdateLines, which works out all
// eight lines again from pins, latched edges and trigger settings. The enumerators are the values
// of a line's 2-bit trigger field.
enum Trigger : unsigned { kLowLevel = 0, kHighLevel = 1, kFallingEdge = 2, kRisingEdge = 3 };
}  // namespace

CResetClock::CResetClock(CVic& inVic) : mVic(inVic)
{
    mStore.Set(kHclkDivider, kResetHclkDivider);
    // Pins and trigger settings start at 0, that is low-level triggers on low pins, so all eight
    // lines start raised.
    UpdateLines();
}

uint32_t CResetClock::Read(uint32_t inOffset)
{
    return inOffset == kExtIntClear ? 0 : mStore.Get(inOffset);
}

void CResetClock::Write(uint32_t inOffset, uint32_t inValue)
{
    // The control register itself is exempt, or the enable bit could never be set.
    if (inOffset != kControl && !(mStore.Get(kControl) & kWriteEnable))
        return;
    Preset(inOffset, inValue);
}

void CResetClock::Preset(uint32_t inOffset, uint32_t inValue)
{
    if (inOffset == kExtIntClear)
        mLatched &= ~inValue;
    else
        mStore.Set(inOffset, inValue);
    UpdateLines();
}

uint32_t CResetClock::BusClockHz() const
{
    const uint32_t divider = mStore.Get(kHclkDivider);
    // A divider of 0 counts as 1, which avoids a division by zero.
    return divider == 0 ? kPllHz / 2 : kPllHz / (2 * divider);
}

void CResetClock::SetExternalPin(unsigned inLine, bool inHigh)
{
    if (inLine >= kExternalLines)
        return;
    // The old level must be read before mPins changes, or no edge would be seen.
    const bool wasHigh = (mPins >> inLine & 1U) != 0;
    mPins = inHigh ? mPins | 1U << inLine : mPins & ~(1U << inLine);
    const unsigned trigger = Trigger(inLine);
    if ((trigger == kRisingEdge && !wasHigh && inHigh) || (trigger == kFallingEdge && wasHigh && !inHigh))
        mLatched |= 1U << inLine;
    UpdateLines();
}

void CResetClock::UpdateLines()
{
    for (unsigned line = 0; line < kExternalLines; ++line) {
        const bool high = (mPins >> line & 1U) != 0;
        switch (Trigger(line)) {
        case kLowLevel:
            mVic.SetLine(line, !high);
            break;
        case kHighLevel:
            mVic.SetLine(line, high);
            break;
        default:
            // An edge holds its line up until kExtIntClear drops the latch, whatever the pin does
            // meanwhile.
            mVic.SetLine(line, (mLatched >> line & 1U) != 0);
        }
    }
}

}  // namespace Board
}  // namespace UC
