/* Multiplexer of the keyboard and USB-link message rings onto UART0, one whole message at a time. */
#include "Drivers/IODriver/IODMuxKbdUcToUart.h"

/* Merges two message rings into one byte stream. Producers queue whole messages, and the sender
   pulls single bytes; a new message is fetched only when the current one is used up, so two
   sources never mix within a message. The position in mCurMsg is kept between calls. */
void IODMuxKbdUcToUart_Init(IODMuxKbdUcToUart* ioMux, MessageRingBuff* inKbdRing, MessageRingBuff* inUcRing)
{
    ioMux->mKbdMsgBuf = inKbdRing;
    ioMux->mUcMsgBuf = inUcRing;
    ioMux->mNumToSend = 0;
    ioMux->mCurByte = 0;
}

int IODMuxKbdUcToUart_PutKbdMessage(IODMuxKbdUcToUart* ioMux, const uint8_t* inMessage)
{
    return MessageRingBuff_Write(ioMux->mKbdMsgBuf, inMessage[0] & 0x0Fu, &inMessage[1]);
}

int IODMuxKbdUcToUart_PutUcMessage(IODMuxKbdUcToUart* ioMux, const uint8_t* inMessage)
{
    return MessageRingBuff_Write(ioMux->mUcMsgBuf, inMessage[0], &inMessage[1]);
}

int IODMuxKbdUcToUart_BytesAreAvailable(IODMuxKbdUcToUart* ioMux)
{
    /* A half-sent message counts even when both rings are empty. */
    return ioMux->mNumToSend > 0 || MessageRingBuff_NextMessageSize(ioMux->mKbdMsgBuf) != 0 ||
           MessageRingBuff_NextMessageSize(ioMux->mUcMsgBuf) != 0;
}

/* Keyboard messages first at every message boundary. */
static int takeNextMessage(IODMuxKbdUcToUart* ioMux)
{
    /* Starts at 0, so a keyboard read that yields nothing falls through to the USB-link ring. */
    unsigned length = 0;
    ioMux->mCurByte = 0;
    MessageRingBuff_Read(ioMux->mKbdMsgBuf, &length, ioMux->mCurMsg);
    if (length == 0)
        MessageRingBuff_Read(ioMux->mUcMsgBuf, &length, ioMux->mCurMsg);
    ioMux->mNumToSend = (int)length;
    return length != 0;
}

int IODMuxKbdUcToUart_GetByteToSend(IODMuxKbdUcToUart* ioMux)
{
    if (ioMux->mNumToSend == 0 && !takeNextMessage(ioMux))
        return -1;
    ioMux->mNumToSend--;
    /* Bytes come back as 0 to 255, so 0xFF stays distinct from the -1 for nothing to send. */
    return ioMux->mCurMsg[ioMux->mCurByte++];
}

void IODMuxKbdUcToUart_GetDebugInfos(IODMuxKbdUcToUart* ioMux, int* outNumToSend, int* outUcSize, int* outKbdSize)
{
    *outNumToSend = ioMux->mNumToSend;
    *outUcSize = (int)MessageRingBuff_NextMessageSize(ioMux->mUcMsgBuf);
    *outKbdSize = (int)MessageRingBuff_NextMessageSize(ioMux->mKbdMsgBuf);
}
