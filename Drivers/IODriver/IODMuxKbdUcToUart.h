/* Multiplexer of the keyboard and USB-link message rings onto UART0, one whole message at a time. */
#ifndef IOD_MUX_KBD_UC_TO_UART_H
#define IOD_MUX_KBD_UC_TO_UART_H

#include <stdint.h>

#include "Drivers/DriverShared/Tools/MessageRingBuff.h"
#include "Drivers/IODriver/IODUcParser.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct IODMuxKbdUcToUart
{
    MessageRingBuff* mKbdMsgBuf;
    MessageRingBuff* mUcMsgBuf;
    int mNumToSend; /* bytes of the current message not yet sent */
    int mCurByte;   /* index of the next byte of the current message */
    uint8_t mCurMsg[IOD_UC_MESSAGE_BUFFER];
} IODMuxKbdUcToUart;

void IODMuxKbdUcToUart_Init(IODMuxKbdUcToUart* ioMux, MessageRingBuff* inKbdRing, MessageRingBuff* inUcRing);
/* Keyboard MIDI message: byte 0 & 0x0F is the count. 0, or -1 when it does not fit (dropped). */
int IODMuxKbdUcToUart_PutKbdMessage(IODMuxKbdUcToUart* ioMux, const uint8_t* inMessage);
/* Parsed USB-link message: byte 0 is the length. 0, or -1 when it does not fit. */
int IODMuxKbdUcToUart_PutUcMessage(IODMuxKbdUcToUart* ioMux, const uint8_t* inMessage);
int IODMuxKbdUcToUart_BytesAreAvailable(IODMuxKbdUcToUart* ioMux);
/* The next byte for UART0, or -1 when there is nothing to send. */
int IODMuxKbdUcToUart_GetByteToSend(IODMuxKbdUcToUart* ioMux);
void IODMuxKbdUcToUart_GetDebugInfos(IODMuxKbdUcToUart* ioMux, int* outNumToSend, int* outUcSize, int* outKbdSize);

#ifdef __cplusplus
}
#endif

#endif /* IOD_MUX_KBD_UC_TO_UART_H */
