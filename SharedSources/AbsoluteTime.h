// Absolute deadlines {seconds, nanoseconds} on the monotonic clock and the timed wait on them.
#pragma once

#include <cstdint>
#include <mutex>

#include "Platform/Clock.h"

namespace UC {

struct AbsoluteTime
{
    uint64_t seconds;
    uint64_t nanoseconds;
};

AbsoluteTime AbsoluteTimeNow();
// inTime plus the given seconds and nanoseconds; the nanoseconds carry into the seconds from
// 1 000 000 000 on, so a deadline never holds a full second in its nanoseconds.
AbsoluteTime AddToAbsoluteTime(const AbsoluteTime& inTime, uint64_t inSeconds, uint64_t inNanoseconds);
AbsoluteTime AddMicroseconds(const AbsoluteTime& inTime, uint64_t inMicroseconds);

// Waits on the condition until the deadline, as a POSIX timed wait does: 0 when woken,
// ETIMEDOUT at the deadline, EINVAL (without waiting) for nanoseconds outside 0..999 999 999.
int WaitUntilAbsolute(Platform::CondVar& ioCondition, std::unique_lock<std::mutex>& ioLock, const AbsoluteTime& inDeadline);

}  // namespace UC
