/* The audio FPGA core shared by MainIODriver and AudioGate: the nibble-strobe write of FPGA
 * messages, the bit-clocked read of one FPGA message into the DSP and keyboard rings, the trigger
 * type of the FPGA interrupt and the pin set-up. */
#ifndef FPGA_AUDIO_CORE_H
#define FPGA_AUDIO_CORE_H

#include "Drivers/DriverShared/Fpga/FpgaIoctl.h"
#include "Drivers/DriverShared/Tools/LargeRingBuff.h"

#ifdef __cplusplus
extern "C" {
#endif

/* First bytes of the messages written to the FPGA. */
#define FPGA_MSG_START 0xC0
#define FPGA_MSG_DSP 0x80
#define FPGA_MSG_KBD 0x06

/* The header byte of a message read from the FPGA: bit 7 the source, bits 0-6 the count. */
#define FPGA_HEADER_KBD 0x80
#define FPGA_HEADER_COUNT_MASK 0x7F
#define FPGA_MAX_READ_BODY 127

/* The counts of the last message headers the reader saw, per source: [0] DSPs, [1] keyboard
 * card. Kept apart from any record that a read is filling. */
typedef struct
{
    unsigned int length[2];
} FPGA_HEADER_COUNTS;

/* Writes the FPGA messages of a buffer: length when all were sent, 0 for a length of 0, -1 when
 * a message has an unknown type or does not fit in what remains (those before it stay sent). */
int do_fpga_write(const unsigned char* messages, int length);

/* Reads one FPGA message: DSP bytes into dsp_ring; keyboard bytes (after the dropped first one)
 * into kbd_ring and, when kbd_bytes is not NULL, into kbd_bytes (room for
 * FPGA_MAX_READ_BODY bytes). Full rings drop what does not fit. counts (may be NULL) gets the
 * header count. Returns the number of keyboard bytes put into kbd_bytes. */
int Fpga_ReadMessage(LargeRingBuff* dsp_ring, LargeRingBuff* kbd_ring, unsigned char* kbd_bytes,
                     FPGA_HEADER_COUNTS* counts);

/* The AudioGate reader: one message into the two rings, its header count into counts. */
void AudioGate_do_process_irq(LargeRingBuff* dsp_ring, LargeRingBuff* kbd_ring, FPGA_HEADER_COUNTS* counts);

/* The FPGA family's ioctls. FPGA_IOCTL_GET_VERSION sets *version_flag (when not NULL). */
int do_AudioGate_ioctl(unsigned int cmd, unsigned long arg, unsigned char* version_flag);

/* Configures the pins and the interrupt (rising edge, latch cleared), then initialises both rings
 * over their buffers of size bytes (a power of two). Result 0. */
int do_Fpga_open(LargeRingBuff* dsp_ring, unsigned char* dsp_buffer, unsigned int size, LargeRingBuff* kbd_ring,
                 unsigned char* kbd_buffer);

/* Clears a latched FPGA interrupt in the reset and clock controller. */
void Fpga_ClearInterrupt(void);

#ifdef __cplusplus
}
#endif

#endif /* FPGA_AUDIO_CORE_H */
