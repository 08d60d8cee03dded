/* Reception of the audio FPGA's messages: DSP bytes to their ring, keyboard bytes to theirs and to the zones. */
#ifndef IOD_FPGA_RECEPTION_H
#define IOD_FPGA_RECEPTION_H

#include <stdint.h>

#include "Drivers/DriverShared/Tools/LargeRingBuff.h"
#include "Drivers/IODriver/IODKbdParser.h"
#include "Drivers/IODriver/IODMuxKbdUcToUart.h"
#include "Drivers/IODriver/Uart.h"

#ifdef __cplusplus
extern "C" {
#endif

#define IOD_FPGA_MAX_KBD_BYTES 127 /* FPGA_MAX_READ_BODY */

/* Clocks one message in from the FPGA's read port: the number of keyboard bytes stored in
 * outKbdBytes (room for IOD_FPGA_MAX_KBD_BYTES), 0 for a DSP or empty message. */
int IOD_DeserializeFpgaMessage(LargeRingBuff* ioDspRing, LargeRingBuff* ioKbdRing, uint8_t* outKbdBytes);
/* One FPGA interrupt's work: the message, the zones, then UART0 transmission. */
void IOD_AUDIOgateIRQTasklet(UART_CFG_T* ioUart0, LargeRingBuff* ioDspRing, LargeRingBuff* ioKbdRing,
                             IODKbdParser* ioKbdParser, IODMuxKbdUcToUart* ioMux);

#ifdef __cplusplus
}
#endif

#endif /* IOD_FPGA_RECEPTION_H */
