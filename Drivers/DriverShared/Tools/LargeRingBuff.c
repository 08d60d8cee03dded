/* The byte ring of the drivers. */
#include "Drivers/DriverShared/Tools/LargeRingBuff.h"

#include <string.h>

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
    unsigned int written = 0;
    while (written < count && ((ring->Write_ptr + 1) & mask) != ring->Read_ptr) {
        ring->Buffer[ring->Write_ptr] = bytes[written++];
        ring->Write_ptr = (ring->Write_ptr + 1) & mask;
    }
    return written;
}

unsigned int ReadRingBuff(LargeRingBuff* ring, unsigned int count, unsigned char* destination)
{
    const unsigned int mask = ring->BuffSize - 1;
    unsigned int read = 0;
    while (read < count && ring->Read_ptr != ring->Write_ptr) {
        destination[read++] = ring->Buffer[ring->Read_ptr];
        ring->Read_ptr = (ring->Read_ptr + 1) & mask;
    }
    return count - read;
}
