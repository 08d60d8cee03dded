/* Parser of the main program's USB-link stream into whole MIDI and system-exclusive messages. */
#include "Drivers/IODriver/IODUcParser.h"

#include <string.h>

/* Assembles messages byte by byte, sorting each byte by its value and by what is open.
   mBytesRequired is the state: it counts down the data bytes of a short message, or is negative
   while a system-exclusive message runs until 0xF7. The status sits at index 0 of mBuffer with the
   data behind it, and a finished message is copied out behind its length. */
#define SYSEX_OPEN (-1)

void IODUcParser_Init(IODUcParser* ioParser)
{
    ioParser->mBytesRequired = 0;
    ioParser->mRunningStatus = 0;
    ioParser->mCurrent = 0;
}

int IODUcParser_IsIdle(const IODUcParser* inParser)
{
    /* An open system exclusive holds -1 here, so it does not count as idle. */
    return inParser->mBytesRequired == 0;
}

static int complete(IODUcParser* ioParser, uint8_t inStatus, uint8_t* outMessage)
{
    /* mCurrent is the index of the last byte, so 90 3C 40 has mCurrent 2 and goes out as 03 90 3C
       40. */
    const int length = ioParser->mCurrent + 1;
    outMessage[0] = (uint8_t)length;
    memcpy(&outMessage[1], ioParser->mBuffer, (size_t)length);
    outMessage[1] = inStatus;
    return 1;
}

static int realTimeByte(uint8_t inByte)
{
    /* A listed byte is taken without producing a message; others, such as 0xFE, are rejected.
       Neither disturbs a message in progress. */
    static const uint8_t kPassed[] = {0xF8, 0xFA, 0xFB, 0xFC, 0xFF};
    unsigned i;
    for (i = 0; i < sizeof(kPassed); ++i)
        if (kPassed[i] == inByte)
            return 0;
    return -1;
}

static int sysexByte(IODUcParser* ioParser, uint8_t inByte, uint8_t* outMessage)
{
    int result;
    /* A byte at index 128 would make a message longer than the caller's buffer. */
    if (ioParser->mCurrent + 1 >= IOD_UC_MAX_MESSAGE) {
        IODUcParser_Init(ioParser);
        return -1;
    }
    /* Any status byte but 0xF7 breaks off the message, and what was collected is discarded. */
    if (inByte >= 0x80 && inByte != 0xF7) {
        IODUcParser_Init(ioParser);
        return -1;
    }
    ioParser->mBuffer[++ioParser->mCurrent] = inByte;
    if (inByte != 0xF7)
        return 0;
    result = complete(ioParser, ioParser->mBuffer[0], outMessage);
    IODUcParser_Init(ioParser);
    return result;
}

static int statusByte(IODUcParser* ioParser, uint8_t inByte, uint8_t* outMessage)
{
    ioParser->mBuffer[0] = inByte;
    ioParser->mBuffer[1] = 0;
    ioParser->mBuffer[2] = 0;
    ioParser->mCurrent = 0;
    if (inByte < 0xF0) {
        ioParser->mRunningStatus = inByte;
        /* Program change and channel pressure (0xC0 to 0xDF) carry one data byte, the other
           channel messages two. */
        ioParser->mBytesRequired = (inByte >= 0xC0 && inByte <= 0xDF) ? 1 : 2;
        return 0;
    }
    switch (inByte) {
    case 0xF0:
        ioParser->mRunningStatus = 0;
        ioParser->mBytesRequired = SYSEX_OPEN;
        return 0;
    case 0xF1:
    case 0xF3:
        ioParser->mRunningStatus = 0;
        ioParser->mBytesRequired = 1;
        return 0;
    case 0xF2:
        ioParser->mRunningStatus = 0;
        ioParser->mBytesRequired = 2;
        return 0;
    case 0xF6:
        complete(ioParser, inByte, outMessage);
        IODUcParser_Init(ioParser);
        return 1;
    default: /* 0xF4, 0xF5, a lone 0xF7 */
        return 0;
    }
}

static int dataByte(IODUcParser* ioParser, uint8_t inByte, uint8_t* outMessage)
{
    uint8_t status;
    if (ioParser->mBytesRequired <= 0)
        return -1; /* no running status */
    ioParser->mBuffer[++ioParser->mCurrent] = inByte;
    if (--ioParser->mBytesRequired > 0)
        return 0;
    status = ioParser->mBuffer[0];
    /* A note-on with velocity 0 means note-off, so 93 3C 00 is delivered as 83 3C 00. */
    if ((status & 0xF0) == 0x90 && inByte == 0)
        status = (uint8_t)(0x80 | (status & 0x0F));
    complete(ioParser, status, outMessage);
    ioParser->mCurrent = 0;
    return 1;
}

int IODUcParser_ProcessByte(IODUcParser* ioParser, uint8_t inByte, uint8_t outMessage[IOD_UC_MESSAGE_BUFFER])
{
    /* The order matters: real-time bytes may fall inside any message, and an open system exclusive
       must see 0xF7 before it is treated as an ordinary status. */
    if (inByte >= 0xF8)
        return realTimeByte(inByte);
    if (ioParser->mBytesRequired == SYSEX_OPEN)
        return sysexByte(ioParser, inByte, outMessage);
    if (inByte >= 0x80)
        return statusByte(ioParser, inByte, outMessage);
    return dataByte(ioParser, inByte, outMessage);
}
