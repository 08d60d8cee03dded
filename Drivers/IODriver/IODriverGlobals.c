/* The driver's state that its files share: settings and flags set by the ioctls, the parsers,
 * the multiplexer and its message rings. */
#include "Drivers/IODriver/IODriverGlobals.h"

int gDebugFlags;
int16_t gMidiSettings[IODRIVER_MIDI_SETTINGS_WORDS];
ZonesConfigPresetChunk_KALVEX_LINUX gZonesConfig;

MessageRingBuff gKbdMsgBuf;
MessageRingBuff gUcMsgBuf;
IODKbdParser gKbdParser;
IODUcParser gUcParser;
IODMuxKbdUcToUart gMuxKbdUc;

static unsigned char sKbdMsgStorage[IOD_MSG_RING_SIZE];
static unsigned char sUcMsgStorage[IOD_MSG_RING_SIZE];

void IODriverGlobals_InitMessagePath(void)
{
    MessageRingBuff_Init(&gKbdMsgBuf, IOD_KBD_RING_ID, IOD_MSG_RING_SIZE, sKbdMsgStorage);
    MessageRingBuff_Init(&gUcMsgBuf, IOD_UC_RING_ID, IOD_MSG_RING_SIZE, sUcMsgStorage);
    IODKbdParser_Init(&gKbdParser);
    IODUcParser_Init(&gUcParser);
    IODMuxKbdUcToUart_Init(&gMuxKbdUc, &gKbdMsgBuf, &gUcMsgBuf);
}
