/* Keyboard-zone processing: rewrites the keyboard card's MIDI for the host by mode, channel and zones. */
#ifndef IOD_ZONES_H
#define IOD_ZONES_H

#include <stdint.h>

#include "Drivers/IODriver/IODKbdParser.h"
#include "Drivers/IODriver/IODMuxKbdUcToUart.h"
#include "Drivers/IODriver/IODriverRecords.h"

#ifdef __cplusplus
extern "C" {
#endif

#define IOD_NOTE_COUNT 128
/* gNoteSentKey of a key whose note-on was out of range and not sent */
#define IOD_NOTE_NOT_SENT 0xFF

/* Per zone and received key: 0, or 0x80 | (channel - 1) of the note-on that was sent. */
extern uint8_t gNoteArray[IODRIVER_ZONE_COUNT][IOD_NOTE_COUNT];
/* Per zone and received key: the key that note-on sent, so its note-off matches it. */
extern uint8_t gNoteSentKey[IODRIVER_ZONE_COUNT][IOD_NOTE_COUNT];

void IODZones_ClearNotes(void);
/* 1 when the zone's filters block the event, 0 when they pass it. */
int DisabledEventForZone(int inZone, uint8_t inStatus, uint8_t inData1);
/* inMessage is [count, status, data1, data2]; queues the rewritten messages on the keyboard ring. */
void ApplyZonesParameters(const uint8_t inMessage[4], IODMuxKbdUcToUart* ioMux);
/* Feeds keyboard bytes to the parser and every complete MIDI message to the zones. */
void IOD_ParseAndApplyZonesParameters(const uint8_t* inBytes, int inCount, IODKbdParser* ioParser,
                                      IODMuxKbdUcToUart* ioMux);

#ifdef __cplusplus
}
#endif

#endif /* IOD_ZONES_H */
