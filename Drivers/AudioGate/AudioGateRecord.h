/* The record of /proc/AudioGate, read and written: 520 bytes, little-endian. */
#ifndef AUDIOGATE_RECORD_H
#define AUDIOGATE_RECORD_H

#include <stddef.h>
#include <stdint.h>

#define AUDIOGATE_CHANNELS 2
#define AUDIOGATE_CHANNEL_DSP 0
#define AUDIOGATE_CHANNEL_KBD 1
#define AUDIOGATE_CHANNEL_BYTES 256

typedef struct AUDIOGATE_OUTPUT
{
    uint32_t length[AUDIOGATE_CHANNELS];                          /* bytes in each channel, 0..256 */
    uint8_t buffer[AUDIOGATE_CHANNELS][AUDIOGATE_CHANNEL_BYTES];  /* [0] the DSPs, [1] the keyboard card */
} AUDIOGATE_OUTPUT;

/* Byte offsets, for readers that take the record apart byte by byte. */
#define AUDIOGATE_OUTPUT_SIZE 520
#define AUDIOGATE_OUTPUT_LENGTH(channel) (4 * (channel))
#define AUDIOGATE_OUTPUT_BUFFER(channel) (8 + AUDIOGATE_CHANNEL_BYTES * (channel))

#ifdef __cplusplus
#define AUDIOGATE_STATIC_ASSERT static_assert
#else
#define AUDIOGATE_STATIC_ASSERT _Static_assert
#endif
AUDIOGATE_STATIC_ASSERT(sizeof(AUDIOGATE_OUTPUT) == AUDIOGATE_OUTPUT_SIZE, "AUDIOGATE_OUTPUT is 520 bytes");
AUDIOGATE_STATIC_ASSERT(offsetof(AUDIOGATE_OUTPUT, buffer[1]) == AUDIOGATE_OUTPUT_BUFFER(1), "layout");
#undef AUDIOGATE_STATIC_ASSERT

#endif /* AUDIOGATE_RECORD_H */
