/* The eight external interrupt pins of the reset and clock controller: the trigger type of a
 * line (2 bits per line) and the clearing of its latch, each write with the write enable. */
#ifndef EXTERNAL_INTERRUPTS_H
#define EXTERNAL_INTERRUPTS_H

#include "Drivers/DriverShared/Tools/SocRegisters.h"

#define EXTINT_LOW_LEVEL 0u
#define EXTINT_HIGH_LEVEL 1u
#define EXTINT_FALLING_EDGE 2u
#define EXTINT_RISING_EDGE 3u

static inline unsigned int extint_trigger(unsigned int line)
{
    return (soc_read(RCPC_EXT_INT_CONFIG) >> (2 * line)) & 3u;
}

static inline void extint_set_trigger(unsigned int line, unsigned int type)
{
    uint32_t config = soc_read(RCPC_EXT_INT_CONFIG) & ~(3u << (2 * line));
    rcpc_write(RCPC_EXT_INT_CONFIG, config | (type & 3u) << (2 * line));
}

/* Only this line's bit: the register's other bits clear other drivers' latches. */
static inline void extint_clear(unsigned int line)
{
    rcpc_write(RCPC_EXT_INT_CLEAR, 1u << line);
}

#endif /* EXTERNAL_INTERRUPTS_H */
