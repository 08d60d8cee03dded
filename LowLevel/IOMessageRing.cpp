// The lock-free hand-off ring of one link.
#include "LowLevel/IOMessageRing.h"

#include <cstring>

namespace UC {

// Passes messages from one producer to one consumer through two indices. Post fills the slot at
// the write index and then publishes it; Read and MoveFront copy the head before they advance the
// read index. Each side stores its own index alone, which is why no lock is needed. Reset stores
// both, so neither side may be running then.
void IOMessageRing::Reset()
{
    mWriteIndex.store(0, std::memory_order_relaxed);
    mReadIndex.store(0, std::memory_order_relaxed);
}

int IOMessageRing::FreeSlots() const
{
    const uint32_t write = mWriteIndex.load(std::memory_order_acquire);
    const uint32_t read = mReadIndex.load(std::memory_order_acquire);
    // Write 5 and read 2 give 2 - 5 + 256 = 253 free; write 1 and read 255 give 254 without the
    // addition. Equal indices mean empty, 256 free.
    return static_cast<int>(read - write + (write >= read ? kSlots : 0));
}

int IOMessageRing::Count() const
{
    return static_cast<int>(kSlots) - FreeSlots();
}

int IOMessageRing::Post(const uint8_t* inData, uint8_t inType, int inLength)
{
    // Filling the last free slot would make the indices equal, which reads as empty.
    if (inLength < 0 || inLength > kIOMessageDataSize || FreeSlots() < 2)
        return -1;
    const uint32_t write = mWriteIndex.load(std::memory_order_relaxed);
    IOMessage& slot = mSlots[write];
    slot.type = inType;
    slot.length = static_cast<uint8_t>(inLength);
    if (inLength > 0)
        std::memcpy(slot.data, inData, static_cast<size_t>(inLength));
    // The slot is complete before the consumer can see it.
    mWriteIndex.store((write + 1) % kSlots, std::memory_order_release);
    return 0;
}

int IOMessageRing::Read(uint8_t* outBuffer)
{
    const IOMessage* head = Head();
    if (!head)
        return 0;
    const int length = head->length;
    std::memcpy(outBuffer, head->data, static_cast<size_t>(length));
    Advance();
    return length;
}

int IOMessageRing::MoveFront(IOMessageRing& ioDestination, IOMessageRing& ioSource)
{
    const IOMessage* head = ioSource.Head();
    if (!head)
        return 0;
    if (ioDestination.Post(head->data, head->type, head->length) != 0)
        return -1;
    // Released after the copy, so a full destination loses nothing.
    ioSource.Advance();
    return 1;
}

}  // namespace UC
