/* The ioctl requests of /proc/IODriver (type 0xEF) as user space issues them, with the layouts of
 * their MIDI-settings and zones arguments. */
#ifndef IODRIVER_IOCTL_H
#define IODRIVER_IOCTL_H

#include <stdint.h>

#ifndef IOD_STATIC_ASSERT
#ifdef __cplusplus
#define IOD_STATIC_ASSERT(cond, text) static_assert(cond, text)
#else
#define IOD_STATIC_ASSERT(cond, text) _Static_assert(cond, text)
#endif
#endif

#ifdef __cplusplus
extern "C" {
#endif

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

/* The zones record of ioctl 04: 67 words (134 bytes). */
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

IOD_STATIC_ASSERT(IODRIVER_ZONE_FIRST_WORD + IODRIVER_ZONE_COUNT * IODRIVER_ZONE_WORDS + 16 == IODRIVER_ZONES_RECORD_SIZE / 2,
                  "zones record layout");

#ifdef __cplusplus
}
#endif

#endif /* IODRIVER_IOCTL_H */
