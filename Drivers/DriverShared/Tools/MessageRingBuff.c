/* The message ring of the drivers. */
#include "Drivers/DriverShared/Tools/MessageRingBuff.h"

#include <string.h>

#include "Platform/Kernel/rz_kernel.h"

void MessageRingBuff_Init(MessageRingBuff* ring, int which, unsigned int size, unsigned char* buffer)
{
    ring->mWhich = which;
    ring->mBuf = buffer;
    ring->mLen = size;
    ring->mWr = 0;
    ring->mMsg = 0;
    memset(buffer, 0, size);
}

unsigned int MessageRingBuff_AvailableSizeForWrite(const MessageRingBuff* ring)
{
    if (ring->mMsg > ring->mWr)
        return ring->mMsg - ring->mWr - 1;
    return ring->mLen + ring->mMsg - ring->mWr - 1;
}

int MessageRingBuff_Write(MessageRingBuff* ring, unsigned int length, const unsigned char* bytes)
{
    const unsigned int mask = ring->mLen - 1;
    unsigned int at;
    unsigned int i;
    /* A zero length byte reads as the end of the ring: it would hide every later message. */
    if (length == 0)
        return 0;
    if (length > MESSAGE_RING_MAX_MESSAGE || MessageRingBuff_AvailableSizeForWrite(ring) < length + 1)
        return -1;
    at = (ring->mWr + 1) & mask;
    for (i = 0; i < length; ++i) {
        ring->mBuf[at] = bytes[i];
        at = (at + 1) & mask;
    }
    /* The length goes last, so that the reader never sees it before the bytes. */
    smp_wmb();
    ring->mBuf[ring->mWr] = (unsigned char)length;
    ring->mWr = at;
    return 0;
}

unsigned int MessageRingBuff_NextMessageSize(const MessageRingBuff* ring)
{
    return ring->mBuf[ring->mMsg];
}

void MessageRingBuff_Read(MessageRingBuff* ring, unsigned int* length, unsigned char* destination)
{
    const unsigned int mask = ring->mLen - 1;
    const unsigned int count = ring->mBuf[ring->mMsg];
    unsigned int at = (ring->mMsg + 1) & mask;
    unsigned int i;
    *length = count;
    if (count == 0)
        return;
    smp_rmb(); /* the length before the bytes it publishes */
    for (i = 0; i < count; ++i) {
        destination[i] = ring->mBuf[at];
        ring->mBuf[at] = 0;
        at = (at + 1) & mask;
    }
    ring->mBuf[ring->mMsg] = 0;
    smp_mb(); /* the message taken and cleared before its room is given back */
    ring->mMsg = at;
}
