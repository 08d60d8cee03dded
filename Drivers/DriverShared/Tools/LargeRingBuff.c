/* The byte ring of the drivers. */
#include "Drivers/DriverShared/Tools/LargeRingBuff.h"

#include <string.h>

#include "Platform/Kernel/rz_kernel.h"

void InitRingBuff(LargeRingBuff* ring, unsigned int size, unsigned char* buffer)
{
    ring->Buffer = buffer;
    ring->BuffSize = size;
    ring->Write_ptr = 0;
    ring->Read_ptr = 0;
    memset(buffer, 0, size);
}

unsigned int GetRingBuff_Remaining(const LargeRingBuff* ring)
{
    const unsigned int stored = (ring->Write_ptr - ring->Read_ptr) & (ring->BuffSize - 1);
    return ring->BuffSize - 1 - stored;
}

unsigned int WriteRingBuff(LargeRingBuff* ring, unsigned int count, const unsigned char* bytes)
{
    const unsigned int mask = ring->BuffSize - 1;
    unsigned int at = ring->Write_ptr;
    unsigned int written = 0;
    while (written < count && ((at + 1) & mask) != ring->Read_ptr) {
        ring->Buffer[at] = bytes[written++];
        at = (at + 1) & mask;
    }
    smp_wmb(); /* the bytes before the index that publishes them */
    ring->Write_ptr = at;
    return written;
}

unsigned int ReadRingBuff(LargeRingBuff* ring, unsigned int count, unsigned char* destination)
{
    const unsigned int mask = ring->BuffSize - 1;
    const unsigned int end = ring->Write_ptr;
    unsigned int at = ring->Read_ptr;
    unsigned int read = 0;
    smp_rmb(); /* the index before the bytes it publishes */
    while (read < count && at != end) {
        destination[read++] = ring->Buffer[at];
        at = (at + 1) & mask;
    }
    smp_mb(); /* the bytes taken before their room is given back */
    ring->Read_ptr = at;
    return count - read;
}
