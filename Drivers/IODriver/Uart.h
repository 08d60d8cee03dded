/* Driver of the UARTs towards the USB controller (UART0, fed by the multiplexer) and the panel (UART1). */
#ifndef IOD_UART_H
#define IOD_UART_H

#include <stddef.h>
#include <stdint.h>

#include "Drivers/IODriver/IODUcParser.h"
#include "Drivers/IODriver/IODriverRecords.h"
#include "Platform/Kernel/rz_kernel.h"

#ifdef __cplusplus
extern "C" {
#endif

#define UART0_PHYS 0xFFFC0000UL
#define UART1_PHYS 0xFFFC1000UL
#define UART2_PHYS 0xFFFC2000UL
#define UART_PORT_COUNT 3

/* The register block of one port, 32-bit registers. */
typedef struct UART_REGS_T
{
    uint32_t dr;
    uint32_t rsr_ecr;
    uint32_t reserved0[4];
    uint32_t fr;
    uint32_t reserved1;
    uint32_t ilpr;
    uint32_t ibrd;
    uint32_t fbrd;
    uint32_t lcr_h;
    uint32_t cr;
    uint32_t ifls;
    uint32_t imsc;
    uint32_t ris;
    uint32_t mis;
    uint32_t icr;
} UART_REGS_T;
IOD_STATIC_ASSERT(offsetof(UART_REGS_T, fr) == 0x18, "fr at 0x18");
IOD_STATIC_ASSERT(offsetof(UART_REGS_T, ibrd) == 0x24, "ibrd at 0x24");
IOD_STATIC_ASSERT(offsetof(UART_REGS_T, icr) == 0x44, "icr at 0x44");

#define UART_FR_RXFE (1u << 4)
#define UART_FR_TXFF (1u << 5)
#define UART_INT_RX (1u << 4)
#define UART_INT_TX (1u << 5)
#define UART_INT_RT (1u << 6)
#define UART_INT_ALL 0x7F0u

/* uart_ioctl requests; each setting request n is read back by UART_IOCTL_GET with argument n. */
enum UartIoctlRequest
{
    UART_IOCTL_ENABLE = 0,
    UART_IOCTL_TX_ENABLE,
    UART_IOCTL_RX_ENABLE,
    UART_IOCTL_CR_BIT1,
    UART_IOCTL_BAUD,
    UART_IOCTL_DATA_BITS,
    UART_IOCTL_PARITY,
    UART_IOCTL_STOP_BITS,
    UART_IOCTL_FIFO,
    UART_IOCTL_RX_LEVEL,
    UART_IOCTL_TX_LEVEL,
    UART_IOCTL_UNMASK_INT,
    UART_IOCTL_MASK_INT,
    UART_IOCTL_BREAK,
    UART_IOCTL_LOOPBACK,
    UART_IOCTL_CR_BIT2,
    UART_IOCTL_GET
};

#define UART_RING_SIZE 1024

typedef struct UART_RING_BUFFER_T
{
    uint8_t tx[UART_RING_SIZE];
    uint8_t rx[UART_RING_SIZE];
    int tx_head;
    int tx_tail;
    int rx_head;
    int rx_tail;
} UART_RING_BUFFER_T;

typedef struct UART_CFG_T
{
    int init;
    UART_RING_BUFFER_T rb;
    void __iomem* regptr; /* the port's UART_REGS_T */
    unsigned rx_overruns; /* bytes dropped because the receive ring was full */
} UART_CFG_T;

extern UART_CFG_T uart0cfg;
extern UART_CFG_T uart1cfg;
extern UART_CFG_T uart2cfg;

/* The port record, or NULL for a port other than 0, 1, 2. */
UART_CFG_T* uart_open(int inPort);
/* 0, -1 for a refused request or argument, or the setting asked for by UART_IOCTL_GET. */
int uart_ioctl(UART_CFG_T* ioPort, int inRequest, int inArgument);
int uart_read_ring(UART_CFG_T* ioPort, uint8_t* outBuffer, int inMax);
int uart_write_ring(UART_CFG_T* ioPort, const uint8_t* inData, int inCount);
int uart_get_free_tx_count(UART_CFG_T* ioPort);
int uart_read_polled(UART_CFG_T* ioPort, uint8_t* outBuffer, int inMax);
int uart_write_polled(UART_CFG_T* ioPort, const uint8_t* inData, int inCount);
void uart_standard_interrupt(UART_CFG_T* ioPort);
void uart0_iod_usb_interrupt(UART_CFG_T* ioPort);

/* Caller codes of the UART0 transmit path. */
#define UART0_TX_FROM_INTERRUPT 0
#define UART0_TX_FROM_WRITE 1
#define UART0_TX_FROM_TASKLET 2
void uart0_iod_usb_transmit(UART_CFG_T* ioPort, int inCallerCode);
/* The bytes taken from the USB area: queued, or parsed and discarded, up to the first message
 * that the full ring refused. */
int iod_write_usb_link(UART_CFG_T* ioPort, IODUcParser* ioParser, int inCount, const uint8_t* inBytes);

#ifdef __cplusplus
}
#endif

#endif /* IOD_UART_H */
