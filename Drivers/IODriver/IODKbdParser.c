/* Parser of the keyboard card's stream: picks the MIDI messages (type 2) out of its messages. */
#include "Drivers/IODriver/IODKbdParser.h"

#define KBD_TYPE_MIDI 0x20

void IODKbdParser_Init(IODKbdParser* ioParser)
{
    ioParser->mBytesRequired = 0;
    ioParser->mCurrentIndex = 0;
    ioParser->mParsingMidi = 0;
}

int IODKbdParser_ProcessByte(IODKbdParser* ioParser, uint8_t inByte, uint8_t outMessage[IOD_KBD_MESSAGE_BUFFER])
{
    if (ioParser->mBytesRequired == 0) {
        const uint8_t count = inByte & 0x0F;
        ioParser->mParsingMidi = (inByte & 0xF0) == KBD_TYPE_MIDI;
        if (ioParser->mParsingMidi)
            outMessage[0] = count;
        /* A count of 0 is a whole message: the parser stays ready for the next header. */
        ioParser->mBytesRequired = count == 0 ? 0 : (uint8_t)(count + 1);
        ioParser->mCurrentIndex = 1;
        return 0;
    }
    if (ioParser->mParsingMidi)
        outMessage[ioParser->mCurrentIndex] = inByte;
    if (++ioParser->mCurrentIndex < ioParser->mBytesRequired)
        return 0;
    {
        const int wasMidi = ioParser->mParsingMidi;
        IODKbdParser_Init(ioParser);
        return wasMidi;
    }
}
