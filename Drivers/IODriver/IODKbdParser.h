/* Parser of the keyboard card's stream: picks the MIDI messages (type 2) out of its messages. */
#ifndef IOD_KBD_PARSER_H
#define IOD_KBD_PARSER_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A keyboard MIDI message: byte 0 the count n of the header's low nibble, bytes 1..n the MIDI bytes. */
#define IOD_KBD_MESSAGE_BUFFER 16

typedef struct IODKbdParser
{
    uint8_t mBytesRequired; /* header plus following bytes; 0 expecting a header */
    uint8_t mCurrentIndex;  /* bytes of the message seen, header included */
    uint8_t mParsingMidi;
} IODKbdParser;

void IODKbdParser_Init(IODKbdParser* ioParser);
/* 1 when the byte completes a type-2 message (outMessage filled), else 0. */
int IODKbdParser_ProcessByte(IODKbdParser* ioParser, uint8_t inByte, uint8_t outMessage[IOD_KBD_MESSAGE_BUFFER]);

#ifdef __cplusplus
}
#endif

#endif /* IOD_KBD_PARSER_H */
