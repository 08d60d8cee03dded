// The IO-to-UI mailbox and the UI thread's clock.
#include "LowLevel/IOEventMailbox.h"

#include <errno.h>

#include <cstring>

namespace UC {

// All slots start as zeros, matching the zeros in mSlotBytesInUse by which ClearSlotFrom decides
// how much to wipe.
IOEventMailbox::IOEventMailbox()
{
    std::memset(mSlots, 0, sizeof(mSlots));
}

// Empties the mailbox through its indices alone; old bytes stay in the slots and remain covered by
// mSlotBytesInUse. The next WaitForTick starts the clock afresh.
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
    std::memcpy(&mSlots[write], inEvent, inBytes);
    ClearSlotFrom(write, inBytes);
    // Published last, with release, so the reader finds a complete record. HasRoom asks for 2 free
    // slots because a write index that caught up with the read index would look empty; the mailbox
    // therefore holds at most 63 events.
    mWriteIndex.store((write + 1) % kSlots, std::memory_order_release);
    return 0;
}

int IOEventMailbox::PostWordLocked(uint32_t inType, uint32_t inLength, uint32_t inWord)
{
    std::lock_guard<std::mutex> lock(mProducerMutex);
    if (!HasRoom())
        return -1;
    WriteWordSlot(inType, inLength, inWord);
    return 0;
}

int IOEventMailbox::PostWords(uint32_t inType, uint32_t inLength, const uint32_t* inWords, int inCount)
{
    if (inCount == 0 || !HasRoom())
        return 0;
    std::lock_guard<std::mutex> lock(mProducerMutex);
    int taken = 0;
    // Room is checked before each word, since every word uses a slot and the reader may free more
    // during the loop.
    while (taken < inCount && HasRoom())
        WriteWordSlot(inType, inLength, inWords[taken++]);
    return taken;
}

void IOEventMailbox::WriteWordSlot(uint32_t inType, uint32_t inLength, uint32_t inWord)
{
    const uint32_t write = mWriteIndex.load(std::memory_order_relaxed);
    IOToUIEvent& slot = mSlots[write];
    slot.type = inType;
    slot.length = inLength;
    SetEventWord(slot, inWord);
    ClearSlotFrom(write, kIOToUIWordEventSize);
    mWriteIndex.store((write + 1) % kSlots, std::memory_order_release);
}

// Wipes only what the slot's last record used beyond the new one: after 40 bytes, a record of 12
// clears bytes 12 to 39. The count is kept in 8 bits, so a record must not exceed 255.
void IOEventMailbox::ClearSlotFrom(uint32_t inSlot, uint32_t inBytes)
{
    if (mSlotBytesInUse[inSlot] > inBytes)
        std::memset(reinterpret_cast<uint8_t*>(&mSlots[inSlot]) + inBytes, 0, mSlotBytesInUse[inSlot] - inBytes);
    mSlotBytesInUse[inSlot] = static_cast<uint8_t>(inBytes);
}

int IOEventMailbox::WaitForTick()
{
    std::unique_lock<std::mutex> lock(mMutex);
    if (mFirstWait) {
        mNextDeadline = AbsoluteTimeNow();
        mFirstWait = false;
    }
    // Added to the previous deadline and not to the present time, so a late reader does not shift
    // the clock. With a period of 60 ms, a reader coming 10 ms after its deadline returns at once
    // and its next tick is 50 ms away.
    mNextDeadline = AddMicroseconds(mNextDeadline, mPeriodUs);
    for (;;) {
        const int result = WaitUntilAbsolute(mCondition, lock, mNextDeadline);
        if (result == ETIMEDOUT)
            return 0;
        if (result != 0)
            return -1;
    }
}

// Takes events from the read index up to the write index seen at the start, wrapping at the end:
// read 60 and write 3 give slots 60 to 63 and 0 to 2, seven events. Those beyond the limit stay
// for the next tick.
int IOEventMailbox::Read(IOToUIEvent* outEvents)
{
    // Events posted after this look wait for the next tick.
    const uint32_t write = mWriteIndex.load(std::memory_order_acquire);
    uint32_t read = mReadIndex.load(std::memory_order_relaxed);
    int count = 0;
    while (read != write && count < kMaxEventsPerTick) {
        std::memcpy(&outEvents[count++], &mSlots[read], sizeof(IOToUIEvent));
        read = (read + 1) % kSlots;
        // Stored after the copy, since from here on a producer may overwrite the slot.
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
