// The timer model on the virtual clock.
#include "Board/Soc/Timer.h"

#include "Board/Soc/ResetClock.h"
#include "Board/Soc/SocBus.h"
#include "Board/Soc/Vic.h"

namespace UC {
namespace Board {

namespace {
// The counters do not tick: each keeps its count at an anchor time and works out the present value
// from the virtual time elapsed. A register write freezes the count, changes the state and
// restarts, which schedules one event for the expiry. That event reloads the count, raises the
// interrupt and restarts the timer. A cascaded timer has no event and is counted down by the
// expiries of its block's first timer.
constexpr uint32_t kPrescaleDividers[] = {1, 16, 256, 256};  // 3 is reserved: taken as 256
constexpr uint32_t kWrap = 0x10000;
}  // namespace

CTimer::CTimer(CSocBus& inBus, CVic& inVic, const CResetClock& inClock, int inLine)
    : mBus(inBus), mVic(inVic), mClock(inClock), mLine(inLine)
{
}

CTimer::~CTimer()
{
    ++mGeneration;
    if (mEvent)
        Platform::Host::CancelEvent(mEvent);
}

uint32_t CTimer::Divider() const
{
    return kPrescaleDividers[mControl >> kPrescaleShift & 3U];
}

uint32_t CTimer::Value() const
{
    if (!Counting())
        return mCount;
    const Platform::Nanoseconds elapsed = Platform::Host::Now() - mAnchor;
    // With a 51609600 Hz bus and divider 16, 1 ms makes 3225 whole ticks, so a count of 10000
    // reads 6775.
    const uint64_t ticks = elapsed * mBusHz / (uint64_t{Divider()} * Platform::kNsPerSecond);
    return ticks >= mCount ? 0 : mCount - static_cast<uint32_t>(ticks);
}

// A load of 0 would expire on every tick; it counts a full turn instead.
uint32_t CTimer::Reload() const
{
    return (mControl & kPeriodic) && mLoad != 0 ? mLoad : kWrap;
}

void CTimer::Freeze()
{
    // Must run before mControl changes, since Value() depends on its enable and prescale bits. The
    // anchor stays old, so Restart has to follow, or the same time would be subtracted twice.
    mCount = Value();
    ++mGeneration;
    if (mEvent)
        Platform::Host::CancelEvent(mEvent);
    mEvent = 0;
}

void CTimer::Restart(Platform::Nanoseconds inFrom)
{
    // An event that is past cancelling then finds a newer generation in OnEvent and does nothing.
    ++mGeneration;
    if (mEvent)
        Platform::Host::CancelEvent(mEvent);
    mEvent = 0;
    if (!Counting())
        return;
    mAnchor = inFrom;
    // Sampled once per restart: a new bus divider does not affect a count under way.
    mBusHz = mClock.BusClockHz();
    const uint64_t span = uint64_t{mCount} * Divider() * Platform::kNsPerSecond;
    // Rounded up so that the last tick is complete when the event comes: one tick at 51609600 Hz
    // lasts 19.4 ns and is scheduled after 20.
    const Platform::Nanoseconds when = mAnchor + (span + mBusHz - 1) / mBusHz;
    const uint64_t generation = mGeneration;
    mEvent = Platform::Host::ScheduleEvent(when, [this, generation, when] { OnEvent(generation, when); });
}

void CTimer::OnEvent(uint64_t inGeneration, Platform::Nanoseconds inWhen)
{
    CSocBus::Guard guard(mBus);
    if (inGeneration != mGeneration)
        return;
    mEvent = 0;
    Expire();
    // Restarts from the due time, not from Now(), so that a late event does not make a periodic
    // timer drift.
    Restart(inWhen);
}

void CTimer::Expire()
{
    mCount = Reload();
    SetInterrupt(true);
    if (mExpiryListener)
        mExpiryListener();
}

void CTimer::CascadeCount()
{
    if (!(mControl & kEnable) || !(mControl & kCascade))
        return;
    // A count of 3 expires on the third expiry of the first timer.
    if (--mCount == 0)
        Expire();
}

void CTimer::SetInterrupt(bool inPending)
{
    mInterrupt = inPending;
    if (mLine != kNoLine)
        mVic.SetLine(static_cast<unsigned>(mLine), inPending);
}

uint32_t CTimer::Read(uint32_t inOffset)
{
    switch (inOffset) {
    case kLoad:
        return mLoad;
    case kValue:
        // A full turn of 0x10000 reads as 0 in the 16-bit register.
        return Value() & 0xFFFF;
    case kControl:
        return mControl;
    default:
        return 0;
    }
}

void CTimer::Write(uint32_t inOffset, uint32_t inValue)
{
    switch (inOffset) {
    case kLoad:
        mLoad = inValue & 0xFFFF;
        Freeze();
        mCount = mLoad != 0 ? mLoad : kWrap;
        Restart(Platform::Host::Now());
        break;
    case kControl:
        Freeze();
        // The count is kept: a timer that is stopped and enabled again goes on from where it was.
        mControl = inValue;
        Restart(Platform::Host::Now());
        break;
    case kClear:
        SetInterrupt(false);
        break;
    default:
        break;
    }
}

CTimerBlock::CTimerBlock(CSocBus& inBus, CVic& inVic, const CResetClock& inClock, int inFirstLine, int inSecondLine)
    : mFirst(inBus, inVic, inClock, inFirstLine), mSecond(inBus, inVic, inClock, inSecondLine)
{
    // This takes the first timer's only listener slot; setting another listener there would cut
    // the cascade.
    mFirst.SetExpiryListener([this] { mSecond.CascadeCount(); });
}

uint32_t CTimerBlock::Read(uint32_t inOffset)
{
    return inOffset < kSecondOffset ? mFirst.Read(inOffset) : mSecond.Read(inOffset - kSecondOffset);
}

void CTimerBlock::Write(uint32_t inOffset, uint32_t inValue)
{
    if (inOffset < kSecondOffset)
        mFirst.Write(inOffset, inValue);
    else
        mSecond.Write(inOffset - kSecondOffset, inValue);
}

}  // namespace Board
}  // namespace UC
