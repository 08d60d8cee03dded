/* The serial EEPROM's SPI instructions, driven by hand over four GPIO lines. */
#ifndef EEPROM_SPI_H
#define EEPROM_SPI_H

#include "Platform/Kernel/rz_kernel.h"

#define EEPROM_PAGE_SIZE 32
#define EEPROM_MAX_TRANSFER 256

/* Routes the pins to GPIO, sets their directions, clock low. */
void eeprom_spi_setup(void);
/* RDSR: the status register. */
unsigned char eeprom_read_status(void);
/* WREN or WRDI alone, then the status. */
unsigned char eeprom_write_enable(int enable);
/* count bytes from address, one READ per byte. */
void eeprom_read_bytes(unsigned int address, unsigned char* buffer, unsigned int count);
/* Clears the block protection, then writes count bytes page by page from address (a multiple
 * of EEPROM_PAGE_SIZE); the bytes of each page come from user space. count, 0 for a misaligned
 * address (refused before the protection is touched), -EFAULT when the caller's bytes cannot
 * be read. */
int eeprom_write_bytes(unsigned int address, const char __user* buffer, unsigned int count);

#endif /* EEPROM_SPI_H */
