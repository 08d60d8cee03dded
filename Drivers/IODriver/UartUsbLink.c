/* UART0 towards the USB controller: the USB-link writer and the transmit path from the multiplexer. */
#include "Drivers/IODriver/IODMuxKbdUcToUart.h"
#include "Drivers/IODriver/IODriverGlobals.h"
#include "Drivers/IODriver/Uart.h"
#include "Drivers/IODriver/UartRegs.h"

void uart0_iod_usb_transmit(UART_CFG_T* ioPort, int inCallerCode)
{
    const int trace = gDebugFlags & IOD_DEBUG_LOG_USB_TX;
    if (!ioPort || !ioPort->init)
        return;
    while (!uart_tx_fifo_full(ioPort)) {
        const int byte = IODMuxKbdUcToUart_GetByteToSend(&gMuxKbdUc);
        if (byte < 0)
            break;
        uart_reg_write(ioPort, UART_REG(dr), (uint32_t)byte);
        if (trace)
            printk("USBT: 0x%02x\n", byte);
    }
    uart_ioctl(ioPort, IODMuxKbdUcToUart_BytesAreAvailable(&gMuxKbdUc) ? UART_IOCTL_UNMASK_INT : UART_IOCTL_MASK_INT,
               UART_INT_TX);
    if (trace) {
        int numToSend, ucSize, kbdSize;
        IODMuxKbdUcToUart_GetDebugInfos(&gMuxKbdUc, &numToSend, &ucSize, &kbdSize);
        printk("USBT: SB_C%d IMSC 0x%x NTS %d UCNMS %d KBDNMS %d\n", inCallerCode,
               uart_reg_read(ioPort, UART_REG(imsc)), numToSend, ucSize, kbdSize);
    }
}

/* A refused message is taken back whole, the parser with it, so the caller offers it again from
 * its first byte in this area; its bytes from earlier areas stay in the parser. */
int iod_write_usb_link(UART_CFG_T* ioPort, IODUcParser* ioParser, int inCount, const uint8_t* inBytes)
{
    uint8_t message[IOD_UC_MESSAGE_BUFFER];
    IODUcParser mark = *ioParser;
    int markIndex = 0;
    int queued = 0;
    int taken;
    for (taken = 0; taken < inCount; ++taken) {
        if (IODUcParser_IsIdle(ioParser)) {
            mark = *ioParser;
            markIndex = taken;
        }
        if (IODUcParser_ProcessByte(ioParser, inBytes[taken], message) != 1)
            continue;
        if (IODMuxKbdUcToUart_PutUcMessage(&gMuxKbdUc, message) != 0) {
            *ioParser = mark;
            taken = markIndex;
            break;
        }
        queued = 1;
    }
    if (queued && ioPort && ioPort->init) {
        /* The FPGA tasklet takes bytes from the multiplexer too: it is held off (with the
         * interrupts) until the write's own pass is done. */
        unsigned long flags;
        local_irq_save(flags);
        uart_ioctl(ioPort, UART_IOCTL_MASK_INT, UART_INT_TX);
        uart0_iod_usb_transmit(ioPort, UART0_TX_FROM_WRITE);
        local_irq_restore(flags);
    }
    return taken;
}
