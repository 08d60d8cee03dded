/* Reception of the audio FPGA's messages: DSP bytes to their ring, keyboard bytes to theirs and to the zones. */
#include "Drivers/IODriver/IODFpgaReception.h"

#include "Drivers/DriverShared/Fpga/FpgaAudioCore.h"
#include "Drivers/IODriver/IODZones.h"
#include "Platform/Kernel/rz_kernel.h"

int IOD_DeserializeFpgaMessage(LargeRingBuff* ioDspRing, LargeRingBuff* ioKbdRing, uint8_t* outKbdBytes)
{
    return Fpga_ReadMessage(ioDspRing, ioKbdRing, outKbdBytes, NULL);
}

void IOD_AUDIOgateIRQTasklet(UART_CFG_T* ioUart0, LargeRingBuff* ioDspRing, LargeRingBuff* ioKbdRing,
                             IODKbdParser* ioKbdParser, IODMuxKbdUcToUart* ioMux)
{
    uint8_t keyboardBytes[IOD_FPGA_MAX_KBD_BYTES];
    const int count = IOD_DeserializeFpgaMessage(ioDspRing, ioKbdRing, keyboardBytes);
    if (count > 0)
        IOD_ParseAndApplyZonesParameters(keyboardBytes, count, ioKbdParser, ioMux);
    if (ioUart0 && ioUart0->init) {
        uart_ioctl(ioUart0, UART_IOCTL_MASK_INT, UART_INT_TX);
        uart0_iod_usb_transmit(ioUart0, UART0_TX_FROM_TASKLET);
    }
}
