// The physical register bus of the simulated system-on-chip.
#include "Board/Soc/SocBus.h"

namespace UC {
namespace Board {

namespace {
// Routes register accesses to the peripheral whose range holds the address, one thread at a time
// under a recursive lock. Releasing a thread's outermost guard is also the point where interrupts
// are delivered. This counter finds that guard; it is per thread and shared by all buses.
thread_local int tBusDepth = 0;
}  // namespace

CSocBus::Guard::Guard(CSocBus& inBus) : mBus(inBus)
{
    mBus.mMutex.lock();
    ++tBusDepth;
}

CSocBus::Guard::~Guard()
{
    // A guard nested in another, such as that of Read32 inside a timed event, sees depth 2 and
    // leaves the raise to the outer one.
    const bool raise = tBusDepth == 1 && mBus.mPending && mBus.mPending();
    // Copied under the lock, as SetInterruptSignal may replace mRaise after the release.
    std::function<void()> raiser = raise ? mBus.mRaise : nullptr;
    --tBusDepth;
    mBus.mMutex.unlock();
    if (raiser)
        raiser();
}

void CSocBus::Map(uint32_t inBase, uint32_t inSize, CPeripheral& inPeripheral)
{
    Guard guard(*this);
    mRanges.push_back({inBase, inSize, &inPeripheral});
}

const CSocBus::Range* CSocBus::Find(uint32_t inPhysical) const
{
    // An address below the base wraps to a huge difference, so one comparison checks both ends.
    // Where ranges overlap, the one mapped first wins.
    for (const Range& range : mRanges)
        if (inPhysical - range.base < range.size)
            return &range;
    return nullptr;
}

uint32_t CSocBus::Read32(uint32_t inPhysical)
{
    Guard guard(*this);
    const Range* range = Find(inPhysical);
    if (!range) {
        ++mUnmapped;
        return 0;
    }
    return range->peripheral->Read((inPhysical - range->base) & ~3U);
}

void CSocBus::Write32(uint32_t inPhysical, uint32_t inValue)
{
    Guard guard(*this);
    const Range* range = Find(inPhysical);
    if (!range) {
        ++mUnmapped;
        return;
    }
    range->peripheral->Write((inPhysical - range->base) & ~3U, inValue);
}

void CSocBus::SetInterruptSignal(std::function<bool()> inPending, std::function<void()> inRaise)
{
    Guard guard(*this);
    mPending = std::move(inPending);
    mRaise = std::move(inRaise);
}

}  // namespace Board
}  // namespace UC
