/* Reception of the audio FPGA's messages: DSP bytes to their ring, keyboard bytes to theirs and to the zones. */
#include "Drivers/IODriver/IODFpgaReception.h"

#include "Drivers/IODriver/IODZones.h"
#include "Platform/Kernel/rz_kernel.h"

#define FPGA_READ_PORT_PHYS 0xFFFDF000UL
#define FPGA_READ_CLOCK (1u << 0)
#define FPGA_READ_DATA (1u << 5)
#define FPGA_HEADER_KEYBOARD 0x80u

/* MSB first; each pin change is a read-modify-write of its own bit. */
static uint8_t read_fpga_byte(volatile void __iomem* inPort)
{
    unsigned value = 0;
    int bit;
    for (bit = 0; bit < 8; ++bit) {
        writel(readl(inPort) | FPGA_READ_CLOCK, inPort);
        writel(readl(inPort) & ~FPGA_READ_CLOCK, inPort);
        value = (value << 1) | ((readl(inPort) & FPGA_READ_DATA) ? 1u : 0u);
    }
    return (uint8_t)value;
}

int IOD_DeserializeFpgaMessage(LargeRingBuff* ioDspRing, LargeRingBuff* ioKbdRing, uint8_t* outKbdBytes)
{
    volatile void __iomem* port = IO_ADDRESS(FPGA_READ_PORT_PHYS);
    const uint8_t header = read_fpga_byte(port);
    const int keyboard = (header & FPGA_HEADER_KEYBOARD) != 0;
    const int count = header & 0x7F;
    int stored = 0;
    int i;
    for (i = 0; i < count; ++i) {
        uint8_t byte = read_fpga_byte(port);
        if (!keyboard) {
            WriteRingBuff(ioDspRing, 1, &byte);
        } else if (i > 0) {
            /* The first keyboard byte is not part of the keyboard stream. */
            WriteRingBuff(ioKbdRing, 1, &byte);
            outKbdBytes[stored++] = byte;
        }
    }
    return stored;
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
