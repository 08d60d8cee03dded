/* The serial EEPROM's SPI instructions over the GPIO lines: clock, data in, data out, select. */
#include "Drivers/Eeprom/EepromSpi.h"

#include "Drivers/DriverShared/Tools/SocRegisters.h"

/* Drives a serial EEPROM by toggling GPIO bits in software. An exchange pulls select low, clocks
   out an instruction with its address or data, clocks in a reply if there is one, and raises
   select again. Writing adds a protocol on top: write enable before each page, then status polls
   until the chip has finished. eeprom_spi_setup has to run first, because it gives the pins to
   GPIO and sets their directions. */
#define EEPROM_SCK_DATA 0xFFFDF000UL /* port A */
#define EEPROM_SCK_DIR 0xFFFDF008UL
#define EEPROM_SCK_BIT (1U << 1)
#define EEPROM_SIO_DATA 0xFFFDE000UL /* port C: SI out, SO in */
#define EEPROM_SIO_DIR 0xFFFDE008UL
#define EEPROM_SI_BIT (1U << 1)
#define EEPROM_SO_SHIFT 2
#define EEPROM_CS_DATA 0xFFFDC004UL /* port H, active low */
#define EEPROM_CS_DIR 0xFFFDC00CUL
#define EEPROM_CS_BIT (1U << 2)
#define IOCON_MUX0 0xFFFE5000UL
#define IOCON_MUX1 0xFFFE5004UL
#define IOCON_MUX5 0xFFFE5014UL

#define EEPROM_WRSR 0x01
#define EEPROM_WRITE 0x02
#define EEPROM_READ 0x03
#define EEPROM_WRDI 0x04
#define EEPROM_RDSR 0x05
#define EEPROM_WREN 0x06
#define EEPROM_STATUS_BUSY 0x01
/* Status polls while a write cycle runs; far more than any part needs. */
#define EEPROM_READY_POLLS 65536

static void sck(int high)
{
    if (high)
        soc_set_bits(EEPROM_SCK_DATA, EEPROM_SCK_BIT);
    else
        soc_clear_bits(EEPROM_SCK_DATA, EEPROM_SCK_BIT);
}

/* The argument is the line level, not the selection: 0 selects the chip. */
static void chip_select(int high)
{
    if (high)
        soc_set_bits(EEPROM_CS_DATA, EEPROM_CS_BIT);
    else
        soc_clear_bits(EEPROM_CS_DATA, EEPROM_CS_BIT);
}

/* MSB first; the EEPROM samples SI on the rising clock edge. */
static void spi_send(const unsigned char* bytes, unsigned int count)
{
    unsigned int i;
    int bit;
    for (i = 0; i < count; i++) {
        for (bit = 7; bit >= 0; bit--) {
            if ((bytes[i] >> bit) & 1U)
                soc_set_bits(EEPROM_SIO_DATA, EEPROM_SI_BIT);
            else
                soc_clear_bits(EEPROM_SIO_DATA, EEPROM_SI_BIT);
            /* SI already holds the bit when the clock falls and rises, so the rising edge samples
               a settled level. 0x06 goes out as 0, 0, 0, 0, 0, 1, 1, 0. */
            sck(0);
            sck(1);
        }
    }
    /* Leaves the clock low, so the first sck(0) of spi_receive makes no extra edge and its first
       rising edge belongs to the first reply bit. */
    sck(0);
}

static unsigned char spi_receive(void)
{
    unsigned int value = 0;
    int bit;
    for (bit = 0; bit < 8; bit++) {
        sck(0);
        sck(1);
        /* Each sample enters at the bottom and pushes the earlier ones up, so the first bit
           received ends as bit 7. */
        value = (value << 1) | ((soc_read(EEPROM_SIO_DATA) >> EEPROM_SO_SHIFT) & 1U);
    }
    return (unsigned char)value;
}

static void send_instruction(unsigned char instruction)
{
    chip_select(0);
    spi_send(&instruction, 1);
    chip_select(1);
}

unsigned char eeprom_read_status(void)
{
    static const unsigned char rdsr = EEPROM_RDSR;
    unsigned char status;
    sck(0);
    /* Raising select first ends any instruction still open; the fall that follows starts a new
       one. */
    chip_select(1);
    chip_select(0);
    spi_send(&rdsr, 1);
    status = spi_receive();
    chip_select(1);
    sck(0);
    return status;
}

/* Stands for the fixed delay after WRSR and page writes: polls until the write cycle ends. */
static void wait_ready(void)
{
    /* Each poll is a complete RDSR exchange. The bound keeps a busy bit that never clears from
       holding the caller forever. */
    int polls;
    for (polls = 0; polls < EEPROM_READY_POLLS; polls++) {
        if (!(eeprom_read_status() & EEPROM_STATUS_BUSY))
            return;
    }
}

unsigned char eeprom_write_enable(int enable)
{
    sck(0);
    chip_select(1);
    send_instruction(enable ? EEPROM_WREN : EEPROM_WRDI);
    return eeprom_read_status();
}

void eeprom_spi_setup(void)
{
    soc_clear_bits(IOCON_MUX0, 1U << 8);
    soc_clear_bits(IOCON_MUX1, 7U << 8);
    soc_clear_bits(IOCON_MUX5, 1U << 3);
    /* SI and SO share port C, so its direction register is changed twice: the SI bit set for
       output, the SO bit cleared for input. */
    soc_set_bits(EEPROM_CS_DIR, EEPROM_CS_BIT);
    soc_set_bits(EEPROM_SIO_DIR, EEPROM_SI_BIT);
    soc_clear_bits(EEPROM_SIO_DIR, 1U << EEPROM_SO_SHIFT);
    soc_set_bits(EEPROM_SCK_DIR, EEPROM_SCK_BIT);
    sck(0);
}

void eeprom_read_bytes(unsigned int address, unsigned char* buffer, unsigned int count)
{
    unsigned int i;
    sck(0);
    chip_select(1);
    for (i = 0; i < count; i++) {
        /* The address wraps at 64 KB: the byte after 0xFFFF comes from 0x0000. Address 0x1234 is
           sent as 03 12 34. */
        unsigned int at = (address + i) & 0xFFFFU;
        unsigned char command[3];
        command[0] = EEPROM_READ;
        command[1] = (unsigned char)(at >> 8);
        command[2] = (unsigned char)at;
        chip_select(0);
        spi_send(command, 3);
        buffer[i] = spi_receive();
        /* Ends this READ; with select still low the chip would go on streaming and not take the
           next three bytes as a command. */
        chip_select(1);
        sck(0);
    }
}

static int write_page(unsigned int address, const char __user* buffer, unsigned int count)
{
    unsigned char frame[3 + EEPROM_PAGE_SIZE];
    frame[0] = EEPROM_WRITE;
    frame[1] = (unsigned char)(address >> 8);
    frame[2] = (unsigned char)address;
    /* Fetched before the chip is touched, so a bad user pointer leaves this page unwritten. */
    if (copy_from_user(frame + 3, buffer, count))
        return -EFAULT;
    /* The chip drops its write enable after each write cycle, so every page needs its own WREN. */
    send_instruction(EEPROM_WREN);
    wait_ready();
    eeprom_read_status();
    chip_select(0);
    spi_send(frame, 3 + count);
    /* The rising select starts the internal write cycle, which wait_ready then sits out. */
    chip_select(1);
    wait_ready();
    return 0;
}

int eeprom_write_bytes(unsigned int address, const char __user* buffer, unsigned int count)
{
    static const unsigned char clear_protection[2] = {EEPROM_WRSR, 0};
    unsigned int done;
    /* A page write wraps inside its page, so starting on a multiple of 32 keeps each chunk within
       one page: 0x40 is accepted, 0x50 is not. */
    if (address % EEPROM_PAGE_SIZE) {
        printk(KERN_INFO "ERROR: Unnable to write EEPROM on not page aligned address\n");
        return 0;
    }
    eeprom_read_status();
    /* WRSR is accepted only after a WREN. */
    eeprom_write_enable(1);
    chip_select(0);
    spi_send(clear_protection, 2);
    chip_select(1);
    wait_ready();
    eeprom_read_status();
    for (done = 0; done < count; done += EEPROM_PAGE_SIZE) {
        /* A count of 70 is written as 32, 32 and 6 bytes. */
        unsigned int n = count - done < EEPROM_PAGE_SIZE ? count - done : EEPROM_PAGE_SIZE;
        int result = write_page((address + done) & 0xFFFFU, buffer + done, n);
        if (result < 0)
            return result;
    }
    eeprom_read_status();
    return (int)count;
}
