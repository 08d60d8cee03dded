/* The records and ioctl requests of /proc/IODriver, shared by the driver and the programs. */
#ifndef IODRIVER_RECORDS_H
#define IODRIVER_RECORDS_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
#define IOD_STATIC_ASSERT(cond, text) static_assert(cond, text)
extern "C" {
#else
#define IOD_STATIC_ASSERT(cond, text) _Static_assert(cond, text)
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

/* Ioctl requests (type 0xEF), as user space issues them. */
#define IODRIVER_IOCTL_MAGIC 0xEF
#define IODRIVER_IOCTL_LAST_NR 5
#define IODRIVER_IOCTL_TIMER_PERIOD 0x4004EF01u
#define IODRIVER_IOCTL_TRACE_FLAGS 0x4004EF02u
#define IODRIVER_IOCTL_MIDI_CHANNELS 0x4004EF03u
#define IODRIVER_IOCTL_ZONES_CONFIG 0x4004EF04u
#define IODRIVER_IOCTL_DEBUG_FLAGS 0x4004EF05u
#define IODRIVER_MAX_TIMER_PERIOD_US 300000u

/* The MIDI settings of ioctl 03: 9 words, of which the driver reads two. */
#define IODRIVER_MIDI_SETTINGS_WORDS 9
#define IODRIVER_MIDI_KEYBOARD_MODE 1 /* 0 local off, else local on */
#define IODRIVER_MIDI_GLOBAL_CHANNEL 2 /* 1..16 */

/* The zones record of ioctl 04: 67 words (134 bytes), kept in a 136-byte buffer. */
#define IODRIVER_ZONES_RECORD_SIZE 134
#define IODRIVER_ZONE_COUNT 4
#define IODRIVER_ZONE_FIRST_WORD 3
#define IODRIVER_ZONE_WORDS 12
enum IODZoneWord
{
    ZonesConfig_MidiChannel = 0,
    ZonesConfig_Active,
    ZonesConfig_LoNote,
    ZonesConfig_HiNote,
    ZonesConfig_Transpose,
    ZonesConfig_EnAftertouch,
    ZonesConfig_EnPitchbend,
    ZonesConfig_EnModwheel,
    ZonesConfig_EnExpression,
    ZonesConfig_EnFootswitch,
    ZonesConfig_EnRibbon,
    ZonesConfig_FromExtOnly
};

typedef struct ZonesConfigPresetChunk_KALVEX_LINUX
{
    int16_t words[68];
} ZonesConfigPresetChunk_KALVEX_LINUX;
IOD_STATIC_ASSERT(sizeof(ZonesConfigPresetChunk_KALVEX_LINUX) == 136, "the driver's zones buffer is 136 bytes");
IOD_STATIC_ASSERT(IODRIVER_ZONE_FIRST_WORD + IODRIVER_ZONE_COUNT * IODRIVER_ZONE_WORDS + 16 == IODRIVER_ZONES_RECORD_SIZE / 2,
                  "zones record layout");

#ifdef __cplusplus
}
#endif

#endif /* IODRIVER_RECORDS_H */
