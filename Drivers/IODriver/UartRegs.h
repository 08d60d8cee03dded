/* Register access of one UART port for the driver's own files. */
#ifndef IOD_UART_REGS_H
#define IOD_UART_REGS_H

#include "Drivers/IODriver/Uart.h"

/* Register offsets come from the UART_REGS_T layout and are added to regptr as a char pointer, so
   they count bytes, while each access moves 32 bits. The FIFO tests read fr afresh on each call,
   which lets loops poll them. */
#define UART_REG(field) offsetof(UART_REGS_T, field)

static inline uint32_t uart_reg_read(const UART_CFG_T* inPort, size_t inOffset)
{
    return readl((const volatile char __iomem*)inPort->regptr + inOffset);
}

static inline void uart_reg_write(UART_CFG_T* ioPort, size_t inOffset, uint32_t inValue)
{
    writel(inValue, (volatile char __iomem*)ioPort->regptr + inOffset);
}

static inline int uart_tx_fifo_full(const UART_CFG_T* inPort)
{
    return (uart_reg_read(inPort, UART_REG(fr)) & UART_FR_TXFF) != 0;
}

static inline int uart_rx_fifo_empty(const UART_CFG_T* inPort)
{
    return (uart_reg_read(inPort, UART_REG(fr)) & UART_FR_RXFE) != 0;
}

#endif /* IOD_UART_REGS_H */
