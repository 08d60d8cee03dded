// The hand-off ring of one link: 256 fixed slots of framed messages from one producer thread to the
// IO thread, without a lock; a post needs 2 free slots, so at most 255 messages are held.
#pragma once

#include <atomic>
#include <cstdint>

namespace UC {

constexpr uint8_t kIOMessageScheduledFlag = 0x80;
constexpr int kIOMessageDataSize = 128;

struct IOMessage
{
    uint8_t type;    // the link, with bit 7 for a scheduled message
    uint8_t length;
    uint8_t data[kIOMessageDataSize];
};
static_assert(sizeof(IOMessage) == 130, "IOMessage crosses threads in fixed 130-byte slots");

class IOMessageRing
{
public:
    static constexpr uint32_t kSlots = 256;

    IOMessageRing() { Reset(); }

    void Reset();
    // 0, or -1 when fewer than 2 slots are free or the message is longer than a slot.
    int Post(const uint8_t* inData, uint8_t inType, int inLength);
    // The head's length and flag, or -1 when the ring is empty. The small operations are inline:
    // the IO thread runs them for every message of every cycle.
    int PeekHeader(int* outLength, bool* outScheduled) const
    {
        int link;
        return Peek(&link, outLength, outScheduled);
    }
    int Peek(int* outLink, int* outLength, bool* outScheduled) const
    {
        const uint8_t* data;
        return PeekData(outLink, &data, outLength, outScheduled);
    }
    int PeekData(int* outLink, const uint8_t** outData, int* outLength, bool* outScheduled) const
    {
        const IOMessage* head = Head();
        if (!head)
            return -1;
        *outLink = head->type & 0x7F;
        *outData = head->data;
        *outLength = head->length;
        *outScheduled = (head->type & kIOMessageScheduledFlag) != 0;
        return 0;
    }
    // Copies the head's data and advances; the caller has seen the ring non-empty.
    int Read(uint8_t* outBuffer);
    int Pop()
    {
        if (IsEmpty())
            return -1;
        Advance();
        return 0;
    }
    // 1 moved, 0 source empty, -1 destination full (source unchanged).
    static int MoveFront(IOMessageRing& ioDestination, IOMessageRing& ioSource);
    bool IsEmpty() const
    {
        return mWriteIndex.load(std::memory_order_acquire) == mReadIndex.load(std::memory_order_relaxed);
    }
    int FreeSlots() const;
    int Count() const;

private:
    const IOMessage* Head() const
    {
        if (IsEmpty())
            return nullptr;
        return &mSlots[mReadIndex.load(std::memory_order_relaxed)];
    }
    void Advance()
    {
        const uint32_t read = mReadIndex.load(std::memory_order_relaxed);
        mReadIndex.store((read + 1) % kSlots, std::memory_order_release);
    }

    IOMessage mSlots[kSlots];
    std::atomic<uint32_t> mWriteIndex{0};
    std::atomic<uint32_t> mReadIndex{0};
};

}  // namespace UC
