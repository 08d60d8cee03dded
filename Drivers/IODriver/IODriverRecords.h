/* The read and write records of /proc/IODriver, as the driver fills and takes them. */
#ifndef IODRIVER_RECORDS_H
#define IODRIVER_RECORDS_H

#include <stddef.h>
#include <stdint.h>

#include "Drivers/IODriver/IODriverIoctl.h"

#ifdef __cplusplus
extern "C" {
#endif

#define IODRIVER_USB_LINK 0
#define IODRIVER_UIHW_LINK 1
#define IODRIVER_DSP_LINK 2
#define IODRIVER_KBD_LINK 3
#define IODRIVER_LINK_COUNT 4
#define IODRIVER_AREA_SIZE 512

/* What a read returns: the bytes of the four links since the previous read. */
typedef struct IODriverInputBuffer
{
    int16_t size[IODRIVER_LINK_COUNT];
    uint8_t data[IODRIVER_LINK_COUNT][IODRIVER_AREA_SIZE];
} IODriverInputBuffer;

/* What a write hands over; the driver fills in written[]. */
typedef struct IODriverOutputBuffer
{
    int16_t io_cycle;
    int16_t size[IODRIVER_LINK_COUNT];
    int16_t written[IODRIVER_LINK_COUNT];
    uint8_t data[IODRIVER_LINK_COUNT][IODRIVER_AREA_SIZE];
    uint8_t reserved[2];
} IODriverOutputBuffer;

IOD_STATIC_ASSERT(sizeof(IODriverInputBuffer) == 2056, "IODriverInputBuffer is 2056 bytes");
IOD_STATIC_ASSERT(offsetof(IODriverInputBuffer, data) == 8, "input data at 8");
IOD_STATIC_ASSERT(offsetof(IODriverInputBuffer, data[3]) == 1544, "keyboard input area at 1544");
IOD_STATIC_ASSERT(sizeof(IODriverOutputBuffer) == 2068, "IODriverOutputBuffer is 2068 bytes");
IOD_STATIC_ASSERT(offsetof(IODriverOutputBuffer, size) == 2, "output sizes at 2");
IOD_STATIC_ASSERT(offsetof(IODriverOutputBuffer, written) == 10, "written counts at 10");
IOD_STATIC_ASSERT(offsetof(IODriverOutputBuffer, data) == 18, "output data at 18");
IOD_STATIC_ASSERT(offsetof(IODriverOutputBuffer, data[3]) == 1554, "keyboard output area at 1554");
IOD_STATIC_ASSERT(offsetof(IODriverOutputBuffer, reserved) == 2066, "reserved at 2066");

/* The driver's copy of the zones record: a 136-byte buffer whose last 2 bytes are never used. */
typedef struct ZonesConfigPresetChunk_KALVEX_LINUX
{
    int16_t words[68];
} ZonesConfigPresetChunk_KALVEX_LINUX;
IOD_STATIC_ASSERT(sizeof(ZonesConfigPresetChunk_KALVEX_LINUX) == 136, "the driver's zones buffer is 136 bytes");

#ifdef __cplusplus
}
#endif

#endif /* IODRIVER_RECORDS_H */
