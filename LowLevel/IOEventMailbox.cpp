// The IO-to-UI mailbox and the UI thread's clock.
#include "LowLevel/IOEventMailbox.h"

#include <errno.h>

#include <cstring>

namespace UC {

IOEventMailbox::IOEventMailbox()
{
    std::memset(mSlots, 0, sizeof(mSlots));
}

void IOEventMailbox::Init()
{
    mWriteIndex = 0;
    mReadIndex = 0;
    mFirstWait = true;
}

void IOEventMailbox::SetPeriod(uint32_t inMicroseconds)
{
    mPeriodUs = inMicroseconds;
}

int IOEventMailbox::PostLocked(const IOToUIEvent* inEvent, uint32_t inBytes)
{
    // Another producer may have taken the room: it is looked at again under the lock.
    std::lock_guard<std::mutex> lock(mProducerMutex);
    if (!HasRoom())
        return -1;
    const uint32_t write = mWriteIndex.load(std::memory_order_relaxed);
    uint8_t* slot = reinterpret_cast<uint8_t*>(&mSlots[write]);
    std::memcpy(slot, inEvent, inBytes);
    if (mSlotBytesInUse[write] > inBytes)
        std::memset(slot + inBytes, 0, mSlotBytesInUse[write] - inBytes);
    mSlotBytesInUse[write] = static_cast<uint8_t>(inBytes);
    mWriteIndex.store((write + 1) % kSlots, std::memory_order_release);
    return 0;
}

int IOEventMailbox::WaitForTick()
{
    std::unique_lock<std::mutex> lock(mMutex);
    if (mFirstWait) {
        mNextDeadline = AbsoluteTimeNow();
        mFirstWait = false;
    }
    mNextDeadline = AddMicroseconds(mNextDeadline, mPeriodUs);
    for (;;) {
        const int result = WaitUntilAbsolute(mCondition, lock, mNextDeadline);
        if (result == ETIMEDOUT)
            return 0;
        if (result != 0)
            return -1;
    }
}

int IOEventMailbox::Read(IOToUIEvent* outEvents)
{
    // Events posted after this look wait for the next tick.
    const uint32_t write = mWriteIndex.load(std::memory_order_acquire);
    uint32_t read = mReadIndex.load(std::memory_order_relaxed);
    int count = 0;
    while (read != write && count < kMaxEventsPerTick) {
        std::memcpy(&outEvents[count++], &mSlots[read], sizeof(IOToUIEvent));
        read = (read + 1) % kSlots;
        mReadIndex.store(read, std::memory_order_release);
    }
    return count;
}

int IOEventMailbox::WaitAndRead(IOToUIEvent* outEvents)
{
    if (WaitForTick() != 0)
        return -1;
    return Read(outEvents);
}

}  // namespace UC
