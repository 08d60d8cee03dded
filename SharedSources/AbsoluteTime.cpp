// Absolute deadlines on the monotonic clock.
#include "SharedSources/AbsoluteTime.h"

#include <errno.h>

namespace UC {

// Keeps deadlines as a pair of seconds and nanoseconds from the monotonic clock, so changes to the
// wall clock don't move them. A caller takes AbsoluteTimeNow, adds a delay and passes the sum to
// WaitUntilAbsolute, which joins the pair into one nanosecond count for the condition.
AbsoluteTime AbsoluteTimeNow()
{
    const Platform::Nanoseconds now = Platform::MonotonicNs();
    return {now / Platform::kNsPerSecond, now % Platform::kNsPerSecond};
}

AbsoluteTime AddToAbsoluteTime(const AbsoluteTime& inTime, uint64_t inSeconds, uint64_t inNanoseconds)
{
    AbsoluteTime result{inTime.seconds + inSeconds, inTime.nanoseconds + inNanoseconds};
    while (result.nanoseconds >= Platform::kNsPerSecond) {
        result.nanoseconds -= Platform::kNsPerSecond;
        ++result.seconds;
    }
    return result;
}

AbsoluteTime AddMicroseconds(const AbsoluteTime& inTime, uint64_t inMicroseconds)
{
    // 2 500 000 microseconds become 2 seconds and 500 000 000 nanoseconds, so the nanosecond part
    // added stays below one second.
    return AddToAbsoluteTime(inTime, inMicroseconds / 1000000, (inMicroseconds % 1000000) * Platform::kNsPerUs);
}

int WaitUntilAbsolute(Platform::CondVar& ioCondition, std::unique_lock<std::mutex>& ioLock, const AbsoluteTime& inDeadline)
{
    if (inDeadline.nanoseconds >= Platform::kNsPerSecond)
        return EINVAL;
    const Platform::Nanoseconds deadline = inDeadline.seconds * Platform::kNsPerSecond + inDeadline.nanoseconds;
    // A deadline of 0 would mean "no deadline" to the clock: it has passed already.
    if (deadline == 0)
        return ETIMEDOUT;
    return ioCondition.WaitUntil(ioLock, deadline) ? 0 : ETIMEDOUT;
}

}  // namespace UC
