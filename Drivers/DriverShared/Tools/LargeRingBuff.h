/* The byte ring of the drivers: one producer and one consumer context, no lock. */
#ifndef LARGE_RING_BUFF_H
#define LARGE_RING_BUFF_H

typedef struct LargeRingBuff
{
    unsigned char* Buffer;  /* owned by the module */
    unsigned int Write_ptr; /* next byte to write; changed only by the producer */
    unsigned int Read_ptr;  /* next byte to read; changed only by the consumer */
    unsigned int BuffSize;  /* a power of two; holds at most BuffSize - 1 bytes */
} LargeRingBuff;

#ifdef __cplusplus
extern "C" {
#endif

void InitRingBuff(LargeRingBuff* ring, unsigned int size, unsigned char* buffer);
/* The bytes written: those that do not fit are dropped. */
unsigned int WriteRingBuff(LargeRingBuff* ring, unsigned int count, const unsigned char* bytes);
/* count minus the bytes read (0 when all of count was read). */
unsigned int ReadRingBuff(LargeRingBuff* ring, unsigned int count, unsigned char* destination);
/* The free room; the bytes stored are BuffSize - 1 - this. */
unsigned int GetRingBuff_Remaining(const LargeRingBuff* ring);

#ifdef __cplusplus
}
#endif

#endif /* LARGE_RING_BUFF_H */
