/* The message ring of the drivers: whole length-prefixed messages, one producer, one consumer. */
#ifndef MESSAGE_RING_BUFF_H
#define MESSAGE_RING_BUFF_H

typedef struct MessageRingBuff
{
    int mWhich;           /* which ring this is (1 USB-link, 2 keyboard messages) */
    unsigned char* mBuf;  /* owned by the module; free room reads as zero */
    unsigned int mWr;     /* where the next message's length byte goes; producer only */
    unsigned int mMsg;    /* the oldest message's length byte (0: empty); consumer only */
    unsigned int mLen;    /* a power of two */
} MessageRingBuff;

/* The longest message: its length must fit the length byte. */
#define MESSAGE_RING_MAX_MESSAGE 255

#ifdef __cplusplus
extern "C" {
#endif

void MessageRingBuff_Init(MessageRingBuff* ring, int which, unsigned int size, unsigned char* buffer);
/* 0, or -1 when the free room is below length + 1 or length is above the longest message
 * (nothing is written then). A message of length 0 stores nothing. */
int MessageRingBuff_Write(MessageRingBuff* ring, unsigned int length, const unsigned char* bytes);
/* Takes the oldest message into destination (room for the longest message), zeroing its slots;
 * *length is 0 when the ring is empty. */
void MessageRingBuff_Read(MessageRingBuff* ring, unsigned int* length, unsigned char* destination);
unsigned int MessageRingBuff_NextMessageSize(const MessageRingBuff* ring);
unsigned int MessageRingBuff_AvailableSizeForWrite(const MessageRingBuff* ring);

#ifdef __cplusplus
}
#endif

#endif /* MESSAGE_RING_BUFF_H */
