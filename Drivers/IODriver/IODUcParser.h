/* Parser of the main program's USB-link stream into whole MIDI and system-exclusive messages. */
#ifndef IOD_UC_PARSER_H
#define IOD_UC_PARSER_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define IOD_UC_MAX_MESSAGE 128
/* A parsed message: byte 0 the length L (1..128), bytes 1..L the message. */
#define IOD_UC_MESSAGE_BUFFER (IOD_UC_MAX_MESSAGE + 1)

typedef struct IODUcParser
{
    int mBytesRequired; /* data bytes still expected; 0 none open; -1 inside system exclusive */
    uint8_t mRunningStatus;
    uint8_t mCurrent; /* index of the last byte stored */
    uint8_t mBuffer[IOD_UC_MESSAGE_BUFFER];
} IODUcParser;

void IODUcParser_Init(IODUcParser* ioParser);
/* 1: the byte completed a message (outMessage filled), 0: taken, -1: rejected. */
int IODUcParser_ProcessByte(IODUcParser* ioParser, uint8_t inByte, uint8_t outMessage[IOD_UC_MESSAGE_BUFFER]);
/* No message is open: the next byte starts afresh. */
int IODUcParser_IsIdle(const IODUcParser* inParser);

#ifdef __cplusplus
}
#endif

#endif /* IOD_UC_PARSER_H */
