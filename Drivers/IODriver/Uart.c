/* Driver of the UART ports: configuration requests, receive and transmit rings, interrupts. */
#include "Drivers/IODriver/Uart.h"

#include "Drivers/DriverShared/Tools/SocRegisters.h"
#include "Drivers/IODriver/UartRegs.h"

/* Runs three UART ports, each with a record that holds its mapped registers and a pair of byte
   rings. uart_open maps and resets a port, uart_ioctl changes or reads back its settings, and the
   other entry points refuse a port that has not been opened. Received bytes move from the hardware
   FIFO to the receive ring in the interrupt and leave it through uart_read_ring. Bytes to send
   enter the transmit ring through uart_write_ring, and the transmit interrupt stays unmasked just
   as long as some are waiting. Code outside the interrupt masks the matching source before it
   touches a ring, because the handler moves the same indexes. The polled calls bypass the rings. */
#define RING_NEXT(index) (((index) + 1) % UART_RING_SIZE)
/* Adding the ring size keeps the difference from going negative once head has wrapped: head 2 and
   tail UART_RING_SIZE - 3 give 5 bytes. */
#define RING_USED(head, tail) (((head) - (tail) + UART_RING_SIZE) % UART_RING_SIZE)

#define RCPC_UART_CLOCK_SELECT 0xFFFE2030UL

/* Bits 0, 8 and 9: port, transmitter and receiver enabled, as in kUartSwitches. */
#define UART_CR_DEFAULT 0x301u
/* Eight data bits (3 in the length field at bit 5) plus the FIFO bit 4, with no parity and one
   stop bit. */
#define UART_LCR_H_DEFAULT 0x70u
#define UART_IFLS_DEFAULT 0x12u
#define UART_LCR_H_PARITY (1u << 1)
#define UART_LCR_H_EVEN (1u << 2)
#define UART_LCR_H_TWO_STOP (1u << 3)
#define UART_LCR_H_WLEN_SHIFT 5
#define UART_LCR_H_WLEN_MASK (3u << UART_LCR_H_WLEN_SHIFT)
#define UART_IFLS_RX_MASK 0x18u
#define UART_IFLS_TX_MASK 0x03u
#define UART_RX_SOURCES (UART_INT_RX | UART_INT_RT)

UART_CFG_T uart0cfg;
UART_CFG_T uart1cfg;
UART_CFG_T uart2cfg;

/* Per port: its registers, and the pin routing field in the I/O configuration block. */
static const struct
{
    unsigned long phys;
    unsigned long iocon;
    unsigned ioconShift;
} kUartPorts[UART_PORT_COUNT] = {
    {UART0_PHYS, 0xFFFE5010UL, 0},
    {UART1_PHYS, 0xFFFE5010UL, 2},
    {UART2_PHYS, 0xFFFE5014UL, 0},
};

/* Divisor pairs of the baud-rate indexes (14.7456 MHz reference clock). */
static const struct
{
    int index;
    /* The divisor is ibrd + fbrd / 64, and the rate is the clock / (16 * divisor). Index 5 gives
       29 + 32 / 64 = 29.5, and 14745600 / (16 * 29.5) is about 31241 baud, close enough to MIDI's
       31250. */
    uint32_t ibrd;
    uint32_t fbrd;
} kBaudRates[] = {
    {0, 384, 0},  /* 2400 */
    {1, 192, 0},  /* 4800 */
    {2, 96, 0},   /* 9600 */
    {3, 48, 0},   /* 19200 */
    {5, 29, 32},  /* 31250 (MIDI) */
    {6, 24, 0},   /* 38400 */
    {7, 16, 0},   /* 57600 */
    {8, 8, 0},    /* 115200 */
    {10, 4, 0},   /* 230400 */
    {11, 2, 0},   /* 460800 */
};

/* The single-bit settings: argument 1 sets the bit, anything else clears it. */
static const struct
{
    int request;
    size_t reg;
    uint32_t bit;
} kUartSwitches[] = {
    {UART_IOCTL_ENABLE, UART_REG(cr), 1u << 0},
    {UART_IOCTL_TX_ENABLE, UART_REG(cr), 1u << 8},
    {UART_IOCTL_RX_ENABLE, UART_REG(cr), 1u << 9},
    {UART_IOCTL_CR_BIT1, UART_REG(cr), 1u << 1},
    {UART_IOCTL_FIFO, UART_REG(lcr_h), 1u << 4},
    {UART_IOCTL_BREAK, UART_REG(lcr_h), 1u << 0},
    {UART_IOCTL_LOOPBACK, UART_REG(cr), 1u << 7},
    {UART_IOCTL_CR_BIT2, UART_REG(cr), 1u << 2},
};

#define COUNT_OF(table) ((int)(sizeof(table) / sizeof((table)[0])))

/* Read-modify-write that keeps the bits outside inMask, so settings sharing a register do not
   disturb each other. */
static void update_bits(UART_CFG_T* ioPort, size_t inReg, uint32_t inMask, uint32_t inValue)
{
    uart_reg_write(ioPort, inReg, (uart_reg_read(ioPort, inReg) & ~inMask) | (inValue & inMask));
}

static void rcpc_clear_bits(unsigned long inPhys, uint32_t inMask)
{
    rcpc_write(inPhys, soc_read(inPhys) & ~inMask);
}

/* Indexes without a check, so the caller must have tested the port number. The order has to match
   kUartPorts, which uses the same index. */
static UART_CFG_T* port_record(int inPort)
{
    static UART_CFG_T* const kRecords[UART_PORT_COUNT] = {&uart0cfg, &uart1cfg, &uart2cfg};
    return kRecords[inPort];
}

/* Returns NULL for a port number out of range. Opening a port again keeps its mapping but puts the
   registers back to their defaults and drops whatever the rings held. */
UART_CFG_T* uart_open(int inPort)
{
    UART_CFG_T* port;
    if (inPort < 0 || inPort >= UART_PORT_COUNT)
        return NULL;
    port = port_record(inPort);
    if (!port->regptr)
        port->regptr = ioremap(kUartPorts[inPort].phys, sizeof(UART_REGS_T));
    /* Each port has a two-bit routing field. UART 0 and 1 share a register, so UART 1 uses 3 << 2
       = 0x0C and leaves the other field alone. */
    soc_set_bits(kUartPorts[inPort].iocon, 3u << kUartPorts[inPort].ioconShift);
    rcpc_clear_bits(RCPC_PERIPHERAL_CLOCK, 1u << inPort);
    rcpc_clear_bits(RCPC_UART_CLOCK_SELECT, 1u << inPort);
    /* Divisor 8 is the 115200 baud row of kBaudRates. The divisors are written before lcr_h
       because the write to lcr_h is what makes them take effect. */
    uart_reg_write(port, UART_REG(ibrd), 8);
    uart_reg_write(port, UART_REG(fbrd), 0);
    uart_reg_write(port, UART_REG(lcr_h), UART_LCR_H_DEFAULT);
    uart_reg_write(port, UART_REG(ifls), UART_IFLS_DEFAULT);
    uart_reg_write(port, UART_REG(icr), UART_INT_ALL);
    /* All sources are masked before the ring indexes are reset, and stay so until the caller
       unmasks them through uart_ioctl. */
    uart_reg_write(port, UART_REG(imsc), 0);
    uart_reg_write(port, UART_REG(cr), UART_CR_DEFAULT);
    port->rb.tx_head = port->rb.tx_tail = 0;
    port->rb.rx_head = port->rb.rx_tail = 0;
    port->rx_overruns = 0;
    port->init = 1;
    return port;
}

static int switch_row(int inRequest)
{
    int i;
    for (i = 0; i < COUNT_OF(kUartSwitches); ++i)
        if (kUartSwitches[i].request == inRequest)
            return i;
    return -1;
}

/* Indexes missing from the table, such as 4 and 9, return -1 and leave the registers as they were.
   The new rate takes effect with the next write to lcr_h. */
static int set_baud(UART_CFG_T* ioPort, int inIndex)
{
    int i;
    for (i = 0; i < COUNT_OF(kBaudRates); ++i)
        if (kBaudRates[i].index == inIndex) {
            uart_reg_write(ioPort, UART_REG(ibrd), kBaudRates[i].ibrd);
            uart_reg_write(ioPort, UART_REG(fbrd), kBaudRates[i].fbrd);
            return 0;
        }
    return -1;
}

/* Looks the rate up backwards from both divisor registers, and returns -1 for a pair that is not
   in the table. */
static int get_baud(const UART_CFG_T* inPort)
{
    const uint32_t ibrd = uart_reg_read(inPort, UART_REG(ibrd));
    const uint32_t fbrd = uart_reg_read(inPort, UART_REG(fbrd));
    int i;
    for (i = 0; i < COUNT_OF(kBaudRates); ++i)
        if (kBaudRates[i].ibrd == ibrd && kBaudRates[i].fbrd == fbrd)
            return kBaudRates[i].index;
    return -1;
}

/* 0 is no parity, 1 is odd and 2 is even. Both bits are written together, so a change from even to
   odd also clears the even bit. */
static int set_parity(UART_CFG_T* ioPort, int inParity)
{
    static const uint32_t kParityBits[] = {0, UART_LCR_H_PARITY, UART_LCR_H_PARITY | UART_LCR_H_EVEN};
    if (inParity < 0 || inParity > 2)
        return -1;
    update_bits(ioPort, UART_REG(lcr_h), UART_LCR_H_PARITY | UART_LCR_H_EVEN, kParityBits[inParity]);
    return 0;
}

static int get_parity(const UART_CFG_T* inPort)
{
    const uint32_t lcr = uart_reg_read(inPort, UART_REG(lcr_h));
    if (!(lcr & UART_LCR_H_PARITY))
        return 0;
    return (lcr & UART_LCR_H_EVEN) ? 2 : 1;
}

/* Single-bit settings are handled through the table, and the switch takes the rest. Arguments out
   of range return -1 before a register is written. */
static int set_setting(UART_CFG_T* ioPort, int inRequest, int inArgument)
{
    const int row = switch_row(inRequest);
    if (row >= 0) {
        update_bits(ioPort, kUartSwitches[row].reg, kUartSwitches[row].bit, inArgument == 1 ? kUartSwitches[row].bit : 0);
        return 0;
    }
    switch (inRequest) {
    case UART_IOCTL_BAUD:
        return set_baud(ioPort, inArgument);
    case UART_IOCTL_DATA_BITS:
        if (inArgument < 5 || inArgument > 8)
            return -1;
        /* The field holds the length minus 5: 8 data bits become 3 << 5 = 0x60. */
        update_bits(ioPort, UART_REG(lcr_h), UART_LCR_H_WLEN_MASK, (uint32_t)(inArgument - 5) << UART_LCR_H_WLEN_SHIFT);
        return 0;
    case UART_IOCTL_PARITY:
        return set_parity(ioPort, inArgument);
    case UART_IOCTL_STOP_BITS:
        if (inArgument != 1 && inArgument != 2)
            return -1;
        update_bits(ioPort, UART_REG(lcr_h), UART_LCR_H_TWO_STOP, inArgument == 2 ? UART_LCR_H_TWO_STOP : 0);
        return 0;
    case UART_IOCTL_RX_LEVEL:
        /* The level is given in register position, so the accepted values are 0, 8, 16 and 24. The
           transmit level sits in the lowest bits and takes 0 to 3. */
        if ((uint32_t)inArgument & ~UART_IFLS_RX_MASK)
            return -1;
        update_bits(ioPort, UART_REG(ifls), UART_IFLS_RX_MASK, (uint32_t)inArgument);
        return 0;
    case UART_IOCTL_TX_LEVEL:
        if ((uint32_t)inArgument & ~UART_IFLS_TX_MASK)
            return -1;
        update_bits(ioPort, UART_REG(ifls), UART_IFLS_TX_MASK, (uint32_t)inArgument);
        return 0;
    case UART_IOCTL_UNMASK_INT:
        /* Adds to the sources already unmasked instead of replacing them; an argument of 0 changes
           nothing, which uart_read_ring relies on. */
        uart_reg_write(ioPort, UART_REG(imsc), (uart_reg_read(ioPort, UART_REG(imsc)) | (uint32_t)inArgument) & UART_INT_ALL);
        return 0;
    case UART_IOCTL_MASK_INT:
        uart_reg_write(ioPort, UART_REG(imsc), uart_reg_read(ioPort, UART_REG(imsc)) & ~((uint32_t)inArgument & UART_INT_ALL));
        return 0;
    default:
        return -1;
    }
}

/* Reads the setting back from the registers, in the same units that set_setting takes. Both mask
   requests return the whole set of unmasked sources. */
static int get_setting(const UART_CFG_T* inPort, int inSetting)
{
    const int row = inSetting <= UART_IOCTL_MASK_INT ? switch_row(inSetting) : -1;
    if (row >= 0)
        return (uart_reg_read(inPort, kUartSwitches[row].reg) & kUartSwitches[row].bit) != 0;
    switch (inSetting) {
    case UART_IOCTL_BAUD:
        return get_baud(inPort);
    case UART_IOCTL_DATA_BITS:
        return (int)((uart_reg_read(inPort, UART_REG(lcr_h)) & UART_LCR_H_WLEN_MASK) >> UART_LCR_H_WLEN_SHIFT) + 5;
    case UART_IOCTL_PARITY:
        return get_parity(inPort);
    case UART_IOCTL_STOP_BITS:
        return (uart_reg_read(inPort, UART_REG(lcr_h)) & UART_LCR_H_TWO_STOP) ? 2 : 1;
    case UART_IOCTL_RX_LEVEL:
        return (int)(uart_reg_read(inPort, UART_REG(ifls)) & UART_IFLS_RX_MASK);
    case UART_IOCTL_TX_LEVEL:
        return (int)(uart_reg_read(inPort, UART_REG(ifls)) & UART_IFLS_TX_MASK);
    case UART_IOCTL_UNMASK_INT:
    case UART_IOCTL_MASK_INT:
        return (int)(uart_reg_read(inPort, UART_REG(imsc)) & UART_INT_ALL);
    default:
        return -1;
    }
}

/* For UART_IOCTL_GET the argument names the setting to read. A return of -1 can mean an unopened
   port, an unknown request or a value that is not allowed. */
int uart_ioctl(UART_CFG_T* ioPort, int inRequest, int inArgument)
{
    if (!ioPort || !ioPort->init)
        return -1;
    if (inRequest == UART_IOCTL_GET)
        return get_setting(ioPort, inArgument);
    return set_setting(ioPort, inRequest, inArgument);
}

/* A full ring keeps the unread bytes and drops the new ones. */
static void uart_standard_receive(UART_CFG_T* ioPort)
{
    UART_RING_BUFFER_T* rb = &ioPort->rb;
    while (!uart_rx_fifo_empty(ioPort)) {
        const uint8_t byte = (uint8_t)uart_reg_read(ioPort, UART_REG(dr));
        /* One slot stays free so that equal indexes can mean empty; the ring therefore holds
           UART_RING_SIZE - 1 bytes. */
        if (RING_NEXT(rb->rx_head) == rb->rx_tail) {
            /* The byte has already left the FIFO, so the loop still comes to an end when the ring
               is full. */
            ioPort->rx_overruns++;
            continue;
        }
        rb->rx[rb->rx_head] = byte;
        rb->rx_head = RING_NEXT(rb->rx_head);
    }
}

/* Moves bytes from the ring to the FIFO until one is full or the other empty. It is called from
   the interrupt and also from uart_write_ring, which masks the source first. */
static void uart_standard_transmit(UART_CFG_T* ioPort)
{
    UART_RING_BUFFER_T* rb = &ioPort->rb;
    if (rb->tx_head == rb->tx_tail) {
        uart_ioctl(ioPort, UART_IOCTL_MASK_INT, UART_INT_TX);
        return;
    }
    while (!uart_tx_fifo_full(ioPort) && rb->tx_tail != rb->tx_head) {
        uart_reg_write(ioPort, UART_REG(dr), rb->tx[rb->tx_tail]);
        rb->tx_tail = RING_NEXT(rb->tx_tail);
    }
    /* Unmasked while bytes remain, so that the next interrupt continues; masked once the ring is
       empty, as there would be nothing to send. */
    uart_ioctl(ioPort, rb->tx_tail == rb->tx_head ? UART_IOCTL_MASK_INT : UART_IOCTL_UNMASK_INT, UART_INT_TX);
}

int uart_read_ring(UART_CFG_T* ioPort, uint8_t* outBuffer, int inMax)
{
    UART_RING_BUFFER_T* rb;
    uint32_t sources;
    int count = 0;
    if (!ioPort || !ioPort->init)
        return 0;
    rb = &ioPort->rb;
    /* Remembers which receive sources were on, so that the final unmask restores just those and
       does not switch on any the caller had left masked. */
    sources = uart_reg_read(ioPort, UART_REG(imsc)) & UART_RX_SOURCES;
    uart_ioctl(ioPort, UART_IOCTL_MASK_INT, UART_RX_SOURCES);
    /* Also fetches bytes still in the FIFO below the interrupt level, which would otherwise miss
       this read. */
    uart_standard_receive(ioPort);
    while (count < inMax && rb->rx_tail != rb->rx_head) {
        outBuffer[count++] = rb->rx[rb->rx_tail];
        rb->rx_tail = RING_NEXT(rb->rx_tail);
    }
    uart_ioctl(ioPort, UART_IOCTL_UNMASK_INT, (int)sources);
    return count;
}

/* An empty ring reports UART_RING_SIZE - 1, and an unopened port 0. */
int uart_get_free_tx_count(UART_CFG_T* ioPort)
{
    if (!ioPort || !ioPort->init)
        return 0;
    return UART_RING_SIZE - 1 - RING_USED(ioPort->rb.tx_head, ioPort->rb.tx_tail);
}

/* Queues as many bytes as fit and returns that number, which may be less than inCount. The direct
   call to the transmit routine starts the sending, since an idle transmitter may not raise an
   interrupt by itself. */
int uart_write_ring(UART_CFG_T* ioPort, const uint8_t* inData, int inCount)
{
    UART_RING_BUFFER_T* rb;
    int count = 0;
    if (!ioPort || !ioPort->init || inCount <= 0)
        return 0;
    rb = &ioPort->rb;
    uart_ioctl(ioPort, UART_IOCTL_MASK_INT, UART_INT_TX);
    while (count < inCount && RING_NEXT(rb->tx_head) != rb->tx_tail) {
        rb->tx[rb->tx_head] = inData[count++];
        rb->tx_head = RING_NEXT(rb->tx_head);
    }
    /* Also when nothing fitted: the bytes already waiting must not stay with the source masked. */
    uart_standard_transmit(ioPort);
    return count;
}

/* Takes what the FIFO holds at the moment and does not wait for more. */
int uart_read_polled(UART_CFG_T* ioPort, uint8_t* outBuffer, int inMax)
{
    int count = 0;
    if (!ioPort || !ioPort->init)
        return 0;
    while (count < inMax && !uart_rx_fifo_empty(ioPort))
        outBuffer[count++] = (uint8_t)uart_reg_read(ioPort, UART_REG(dr));
    return count;
}

/* Busy-waits for room before each byte, so the call lasts as long as the line needs to take the
   data. */
int uart_write_polled(UART_CFG_T* ioPort, const uint8_t* inData, int inCount)
{
    int count;
    if (!ioPort || !ioPort->init)
        return 0;
    for (count = 0; count < inCount; ++count) {
        while (uart_tx_fifo_full(ioPort))
            ;
        uart_reg_write(ioPort, UART_REG(dr), inData[count]);
    }
    return count;
}

static void uart_service(UART_CFG_T* ioPort, void (*inTransmit)(UART_CFG_T*))
{
    /* The masked status shows just the sources that are unmasked, so a ring whose source is masked
       by a read or write in progress is left alone. */
    const uint32_t status = uart_reg_read(ioPort, UART_REG(mis));
    if (status & UART_RX_SOURCES) {
        uart_standard_receive(ioPort);
        uart_reg_write(ioPort, UART_REG(icr), UART_RX_SOURCES);
    }
    if (status & UART_INT_TX) {
        inTransmit(ioPort);
        uart_reg_write(ioPort, UART_REG(icr), UART_INT_TX);
    }
}

void uart_standard_interrupt(UART_CFG_T* ioPort)
{
    if (ioPort && ioPort->init)
        uart_service(ioPort, uart_standard_transmit);
}

/* Gives UART 0's transmit routine the signature uart_service expects, and tells it that the call
   comes from the interrupt. */
static void uart0_transmit_from_interrupt(UART_CFG_T* ioPort)
{
    uart0_iod_usb_transmit(ioPort, UART0_TX_FROM_INTERRUPT);
}

/* Same service as the standard ports, receive included; just the transmit step differs. */
void uart0_iod_usb_interrupt(UART_CFG_T* ioPort)
{
    if (ioPort && ioPort->init)
        uart_service(ioPort, uart0_transmit_from_interrupt);
}
