/* The audio FPGA core: message write and read over the GPIO lines, trigger type, pin set-up. */
#include "Drivers/DriverShared/Fpga/FpgaAudioCore.h"

#include "Drivers/DriverShared/Tools/ExternalInterrupts.h"
#include "Drivers/DriverShared/Tools/SocRegisters.h"
#include "Drivers/DriverShared/Tools/TraceFlags.h"

/* Port A data: read clock (out), message strobe (out), read data (in). */
#define FPGA_PORT_A_DATA 0xFFFDF000UL
#define FPGA_PORT_A_DIR 0xFFFDF008UL
#define FPGA_READ_CLOCK_BIT (1U << 0)
#define FPGA_MSG_STROBE_BIT (1U << 2)
#define FPGA_READ_DATA_SHIFT 5
/* Port B data bits 0-3: the nibble. */
#define FPGA_NIBBLE_DATA 0xFFFDF004UL
#define FPGA_NIBBLE_DIR 0xFFFDF00CUL
#define FPGA_NIBBLE_MASK 0x0FU
/* Port E data bit 6: the nibble strobe. */
#define FPGA_NIBBLE_STROBE_DATA 0xFFFDD000UL
#define FPGA_NIBBLE_STROBE_DIR 0xFFFDD008UL
#define FPGA_NIBBLE_STROBE_BIT (1U << 6)
/* Pin functions in the I/O configuration block. */
#define IOCON_MUX0 0xFFFE5000UL
#define IOCON_MUX2 0xFFFE5008UL
#define IOCON_MUX3 0xFFFE500CUL
#define IOCON_MUX5 0xFFFE5014UL

/* Total size of the message that starts at msg, 0 for an unknown type or a missing length. */
static int fpga_message_size(const unsigned char* msg, int remaining)
{
    /* A start message has no length byte, so its size is fixed at 2. That is returned even when
       only one byte remains, and the caller must compare the size with what is left. */
    if (msg[0] == FPGA_MSG_START)
        return 2;
    if (msg[0] != FPGA_MSG_DSP && msg[0] != FPGA_MSG_KBD)
        return 0;
    /* The length byte counts only the body, so 0x80 0x03 followed by three bytes gives 5. It is
       read only once at least two bytes are known to remain. */
    return remaining < 2 ? 0 : 2 + msg[1];
}

/* Sends the low four bits of its argument. The data lines must hold the nibble before the strobe
   pulse, and the port's other bits are written back as they were read. */
static void fpga_send_nibble(unsigned int nibble)
{
    uint32_t data = soc_read(FPGA_NIBBLE_DATA);
    soc_write(FPGA_NIBBLE_DATA, (data & ~FPGA_NIBBLE_MASK) | (nibble & FPGA_NIBBLE_MASK));
    soc_set_bits(FPGA_NIBBLE_STROBE_DATA, FPGA_NIBBLE_STROBE_BIT);
    soc_clear_bits(FPGA_NIBBLE_STROBE_DATA, FPGA_NIBBLE_STROBE_BIT);
}

/* One pulse of the message strobe comes before the first nibble of a message. Each byte then goes
   out low nibble first, so 0xC0 is sent as 0x0 and then 0xC. */
static void fpga_send_message(const unsigned char* msg, int size)
{
    int i;
    soc_set_bits(FPGA_PORT_A_DATA, FPGA_MSG_STROBE_BIT);
    soc_clear_bits(FPGA_PORT_A_DATA, FPGA_MSG_STROBE_BIT);
    for (i = 0; i < size; i++) {
        fpga_send_nibble(msg[i]);
        fpga_send_nibble((unsigned int)msg[i] >> 4);
    }
}

/* Walks the buffer message by message. For C0 01 80 02 11 22 the sizes are 2 and 4, pos goes 0, 2,
   6, and the result is 6. */
int do_fpga_write(const unsigned char* messages, int length)
{
    int pos = 0;
    if (gIODriver_TraceFlags & IODRIVER_TRACE_FPGA_WRITES)
        printk(KERN_INFO "WRITE FPGA size %d\n", length);
    if (length < 0)
        return -1;
    while (pos < length) {
        int size = fpga_message_size(messages + pos, length - pos);
        /* A size of 0 would leave pos where it is and loop forever, and a size beyond the
           remainder would read past the buffer. The check also covers the log line below, which
           reads a second byte. */
        if (size == 0 || size > length - pos)
            return -1;
        if (messages[pos] == FPGA_MSG_START)
            printk(KERN_INFO "START FPGA size %d 0x%02x 0x%02x\n", 2, messages[pos], messages[pos + 1]);
        fpga_send_message(messages + pos, size);
        pos += size;
    }
    return length;
}

/* Shifts in one bit per clock pulse, sampled after the clock has gone low again. The first bit
   ends up as bit 7, so 1,0,0,0,0,0,1,1 gives 0x83. */
static unsigned char fpga_read_byte(void)
{
    unsigned int value = 0;
    int bit;
    for (bit = 0; bit < 8; bit++) {
        soc_set_bits(FPGA_PORT_A_DATA, FPGA_READ_CLOCK_BIT);
        soc_clear_bits(FPGA_PORT_A_DATA, FPGA_READ_CLOCK_BIT);
        value = (value << 1) | ((soc_read(FPGA_PORT_A_DATA) >> FPGA_READ_DATA_SHIFT) & 1U);
    }
    return (unsigned char)value;
}

/* A header of 0x83 announces three keyboard bytes: the first is dropped, two are stored and the
   result is 2. A header of 0x05 sends five bytes to the DSP ring and returns 0. */
int Fpga_ReadMessage(LargeRingBuff* dsp_ring, LargeRingBuff* kbd_ring, unsigned char* kbd_bytes,
                     FPGA_HEADER_COUNTS* counts)
{
    unsigned char header = fpga_read_byte();
    int keyboard = (header & FPGA_HEADER_KBD) != 0;
    /* A DSP header has bit 7 clear, so it is already a count of 0..127 without the mask. */
    int count = keyboard ? (header & FPGA_HEADER_COUNT_MASK) : header;
    int stored = 0;
    int i;
    /* This is the announced count, so for the keyboard it includes the byte that is dropped below. */
    if (counts)
        counts->length[keyboard] = (unsigned int)count;
    /* Every announced byte is clocked out even if a ring is full, otherwise the next call would
       take a leftover body byte for a header. */
    for (i = 0; i < count; i++) {
        unsigned char byte = fpga_read_byte();
        if (!keyboard) {
            WriteRingBuff(dsp_ring, 1, &byte);
        } else if (i > 0) {
            /* The first byte of a keyboard message is not part of the keyboard stream. */
            WriteRingBuff(kbd_ring, 1, &byte);
            if (kbd_bytes)
                kbd_bytes[stored++] = byte;
        }
    }
    return stored;
}

void AudioGate_do_process_irq(LargeRingBuff* dsp_ring, LargeRingBuff* kbd_ring, FPGA_HEADER_COUNTS* counts)
{
    Fpga_ReadMessage(dsp_ring, kbd_ring, NULL, counts);
}

void Fpga_ClearInterrupt(void)
{
    extint_clear(FPGA_IRQ);
}

int do_AudioGate_ioctl(unsigned int cmd, unsigned long arg, unsigned char* version_flag)
{
    if (_IOC_TYPE(cmd) != FPGA_IOCTL_MAGIC || _IOC_NR(cmd) > FPGA_IOCTL_LAST_NR)
        return -ENOTTY;
    /* The whole request code is compared, so a known number with other direction or size bits ends
       in the default case. */
    switch (cmd) {
    case FPGA_IOCTL_SET_TRIGGER_TYPE:
        /* The argument is the value itself, not a pointer. Only its low two bits are kept, so 5
           would be stored as 1. */
        extint_set_trigger(FPGA_IRQ, (unsigned int)arg);
        return 0;
    case FPGA_IOCTL_GET_TRIGGER_TYPE:
        return (int)extint_trigger(FPGA_IRQ);
    case FPGA_IOCTL_GET_VERSION:
        if (version_flag)
            *version_flag = 1;
        return 0;
    case FPGA_IOCTL_REFUSED:
        return -ENOTTY;
    default:
        printk(KERN_INFO "FPGA_IOCTL Unsupported parameter\n");
        return -ENOTTY;
    }
}

int do_Fpga_open(LargeRingBuff* dsp_ring, unsigned char* dsp_buffer, unsigned int size, LargeRingBuff* kbd_ring,
                 unsigned char* kbd_buffer)
{
    do_AudioGate_ioctl(FPGA_IOCTL_SET_TRIGGER_TYPE, EXTINT_RISING_EDGE, NULL);
    printk(KERN_INFO "FPGA_AU set trigger type : done\n");

    soc_set_bits(FPGA_PORT_A_DIR, FPGA_READ_CLOCK_BIT);
    soc_clear_bits(FPGA_PORT_A_DIR, 1U << FPGA_READ_DATA_SHIFT);
    soc_set_bits(FPGA_NIBBLE_STROBE_DIR, FPGA_NIBBLE_STROBE_BIT);
    soc_set_bits(FPGA_NIBBLE_DIR, FPGA_NIBBLE_MASK);
    soc_set_bits(FPGA_PORT_A_DIR, FPGA_MSG_STROBE_BIT);

    soc_clear_bits(IOCON_MUX2, 1U << 4);
    soc_write(IOCON_MUX3, 0);
    soc_clear_bits(IOCON_MUX0, 1U << 4);
    soc_write(IOCON_MUX5, soc_read(IOCON_MUX5) & 0x0FU);
    soc_clear_bits(IOCON_MUX2, (1U << 1) | (1U << 6));
    /* Together with the mask of 0x0F above, only bits 0, 1 and 3 of this register can stay set. */
    soc_write(IOCON_MUX5, soc_read(IOCON_MUX5) & 0x1BU);
    printk(KERN_INFO "FPGA_AU GPIO config : Kalvex v1.1\n");

    /* The clock line rests low between bits, so it is put there before the first read. The latch
       is cleared after the trigger and pin changes, so that an edge latched during set-up is
       dropped. */
    soc_clear_bits(FPGA_PORT_A_DATA, FPGA_READ_CLOCK_BIT);
    Fpga_ClearInterrupt();
    printk(KERN_INFO "FPGA_AU clear interrupt: done\n");

    /* Both rings get the same size, and each buffer must hold that many bytes because it is zeroed
       here. Nothing may write to the rings before this point. */
    InitRingBuff(dsp_ring, size, dsp_buffer);
    InitRingBuff(kbd_ring, size, kbd_buffer);
    return 0;
}
