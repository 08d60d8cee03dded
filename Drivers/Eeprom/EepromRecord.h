/* The read record of /proc/EEPROM and the module's ioctls. A read asks for the whole record:
 * the 4-byte count and then the data, 0 to 256 bytes. */
#ifndef EEPROM_RECORD_H
#define EEPROM_RECORD_H

#include <stddef.h>
#include <stdint.h>

#define EEPROM_OUTPUT_HEADER_SIZE 4
#define EEPROM_OUTPUT_MAX_DATA 256
#define EEPROM_OUTPUT_SIZE (EEPROM_OUTPUT_HEADER_SIZE + EEPROM_OUTPUT_MAX_DATA)

typedef struct EEPROM_OUTPUT
{
    uint32_t length;                        /* data bytes that follow */
    uint8_t buffer[EEPROM_OUTPUT_MAX_DATA]; /* the bytes read */
} EEPROM_OUTPUT;

#define EEPROM_IOCTL_MAGIC 0xF5
#define EEPROM_IOCTL_SET_ADDRESS 0x4004F500u
#define EEPROM_IOCTL_WRITE_PROTECT_OFF 0x4004F501u
#define EEPROM_IOCTL_WRITE_PROTECT_ON 0x4004F502u
#define EEPROM_IOCTL_GET_VERSION 0xF503u
#define EEPROM_IOCTL_LAST_NR 3

#ifdef __cplusplus
#define EEPROM_STATIC_ASSERT static_assert
#else
#define EEPROM_STATIC_ASSERT _Static_assert
#endif
EEPROM_STATIC_ASSERT(sizeof(EEPROM_OUTPUT) == EEPROM_OUTPUT_SIZE, "EEPROM_OUTPUT is 260 bytes");
EEPROM_STATIC_ASSERT(offsetof(EEPROM_OUTPUT, buffer) == EEPROM_OUTPUT_HEADER_SIZE, "layout");
#undef EEPROM_STATIC_ASSERT

#endif /* EEPROM_RECORD_H */
