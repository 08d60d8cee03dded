// The start-up command ring.
#include "LowLevel/StartUpCommandRing.h"

namespace UC {

// Post copies a record before publishing the write index, and Fetch copies it out before
// publishing the read index, so neither side touches a slot the other still uses. Reset rewinds
// both indices and needs both sides idle.
void StartUpCommandRing::Reset()
{
    mWriteIndex.store(0, std::memory_order_relaxed);
    mReadIndex.store(0, std::memory_order_relaxed);
}

int StartUpCommandRing::Post(const StartUpCommand& inCommand)
{
    const uint32_t write = mWriteIndex.load(std::memory_order_relaxed);
    const uint32_t read = mReadIndex.load(std::memory_order_acquire);
    // Equal indices count as 32 free slots; write 5 with read 6 leaves 1 and is refused, so equal
    // indices after a post cannot mean a full ring.
    if (read - write + (write >= read ? kSlots : 0) < 2)
        return -1;
    mSlots[write] = inCommand;
    mWriteIndex.store((write + 1) % kSlots, std::memory_order_release);
    return 0;
}

int StartUpCommandRing::Fetch(StartUpCommand* outCommand)
{
    const uint32_t read = mReadIndex.load(std::memory_order_relaxed);
    if (read == mWriteIndex.load(std::memory_order_acquire))
        return -1;
    *outCommand = mSlots[read];
    mReadIndex.store((read + 1) % kSlots, std::memory_order_release);
    return 0;
}

}  // namespace UC
