// The mailbox from the IO thread to the UI thread: 64 event slots read on a fixed clock of
// absolute deadlines (60 ms), at most 16 events a tick; nothing wakes the reader early.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "LowLevel/IOToUIEvent.h"
#include "Platform/Clock.h"
#include "SharedSources/AbsoluteTime.h"

namespace UC {

class IOEventMailbox
{
public:
    static constexpr uint32_t kSlots = 64;
    static constexpr int kMaxEventsPerTick = 16;

    IOEventMailbox();

    void Init();
    void SetPeriod(uint32_t inMicroseconds);
    // Copies the whole record; -1 when fewer than 2 slots are free, refused inline without the
    // lock (only the reader frees slots, so a mailbox seen full stays full for this post).
    // Producers on several threads are serialised among themselves; the reader takes no lock.
    int Post(const IOToUIEvent& inEvent, uint32_t = sizeof(IOToUIEvent))
    {
        return HasRoom() ? PostLocked(&inEvent, sizeof(IOToUIEvent)) : -1;
    }
    // The same as Post for a record whose bytes from inBytesInUse on are zero, copying only the
    // bytes before them: only what an earlier event left in the slot is cleared.
    int PostInUse(const IOToUIEvent& inEvent, uint32_t inBytesInUse)
    {
        return HasRoom() ? PostLocked(&inEvent, inBytesInUse) : -1;
    }
    // The same as posting a record of inType, inLength and inWord whose data is otherwise zero,
    // without copying the zeros: only what an earlier event left in the slot is cleared.
    int PostWord(uint32_t inType, uint32_t inLength, uint32_t inWord)
    {
        return HasRoom() ? PostWordLocked(inType, inLength, inWord) : -1;
    }
    // PostWord for inCount words in turn under one lock: the number taken; the rest are refused, as
    // single posts are once the mailbox is full.
    int PostWords(uint32_t inType, uint32_t inLength, const uint32_t* inWords, int inCount);
    // Waits for the next tick, then reads: the number of events copied (0 to 16), -1 when the wait failed.
    int WaitAndRead(IOToUIEvent* outEvents);

    // The two halves of WaitAndRead, so that a UI cycle can be stepped without a thread.
    int WaitForTick();
    int Read(IOToUIEvent* outEvents);

    uint32_t GetPeriod() const { return mPeriodUs; }
    AbsoluteTime GetNextDeadline() const { return mNextDeadline; }

    // At least 2 slots free: a post now would be taken, unless another producer comes first.
    bool HasRoom() const
    {
        const uint32_t write = mWriteIndex.load(std::memory_order_relaxed);
        const uint32_t read = mReadIndex.load(std::memory_order_acquire);
        return read - write + (write >= read ? kSlots : 0) >= 2;
    }

private:
    // Copies inBytes of the record and zeroes the rest of the slot.
    int PostLocked(const IOToUIEvent* inEvent, uint32_t inBytes);
    int PostWordLocked(uint32_t inType, uint32_t inLength, uint32_t inWord);
    // The word record into the next slot; under the producers' lock, with room seen.
    void WriteWordSlot(uint32_t inType, uint32_t inLength, uint32_t inWord);
    // The slot's bytes from inBytes on are zeroed (as far as an earlier event used them).
    void ClearSlotFrom(uint32_t inSlot, uint32_t inBytes);

    IOToUIEvent mSlots[kSlots];
    // Bytes of each slot that may be other than zero; the producers' side, under their lock.
    uint8_t mSlotBytesInUse[kSlots] = {};
    std::atomic<uint32_t> mWriteIndex{0};
    std::atomic<uint32_t> mReadIndex{0};
    bool mFirstWait = true;
    uint32_t mPeriodUs = 0;
    AbsoluteTime mNextDeadline{0, 0};
    std::mutex mMutex;
    Platform::CondVar mCondition;
    std::mutex mProducerMutex;
};

}  // namespace UC
