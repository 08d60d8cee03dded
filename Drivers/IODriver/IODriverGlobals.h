/* The driver's state that its files share: settings and flags set by the ioctls, the parsers,
 * the multiplexer and its message rings. */
#ifndef IODRIVER_GLOBALS_H
#define IODRIVER_GLOBALS_H

#include <stdint.h>

#include "Drivers/DriverShared/Tools/MessageRingBuff.h"
#include "Drivers/IODriver/IODKbdParser.h"
#include "Drivers/IODriver/IODMuxKbdUcToUart.h"
#include "Drivers/IODriver/IODUcParser.h"
#include "Drivers/IODriver/IODriverRecords.h"

#ifdef __cplusplus
extern "C" {
#endif

/* gDebugFlags bits */
#define IOD_DEBUG_KBD_RAW_TO_USB 0x1 /* keyboard messages to the USB link unchanged */
#define IOD_DEBUG_LOG_ZONES 0x2
#define IOD_DEBUG_LOG_USB_TX 0x4

#define IOD_MSG_RING_SIZE 512
#define IOD_UC_RING_ID 1
#define IOD_KBD_RING_ID 2

extern int gDebugFlags;
extern int16_t gMidiSettings[IODRIVER_MIDI_SETTINGS_WORDS];
extern ZonesConfigPresetChunk_KALVEX_LINUX gZonesConfig;

extern MessageRingBuff gKbdMsgBuf;
extern MessageRingBuff gUcMsgBuf;
extern IODKbdParser gKbdParser;
extern IODUcParser gUcParser;
extern IODMuxKbdUcToUart gMuxKbdUc;

/* The rings over their buffers, the parsers and the multiplexer, all empty. */
void IODriverGlobals_InitMessagePath(void);

#ifdef __cplusplus
}
#endif

#endif /* IODRIVER_GLOBALS_H */
