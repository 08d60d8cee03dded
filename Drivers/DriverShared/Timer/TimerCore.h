/* The timer core: one hardware timer, compiled into each module that uses it. */
#ifndef TIMER_CORE_H
#define TIMER_CORE_H

#include "Drivers/DriverShared/Timer/TimerIoctl.h"
#include "Platform/Kernel/rz_kernel.h"

typedef struct TIMER_REGS_T
{
    uint32_t load;
    uint32_t value;   /* the current count, 16 bits used */
    uint32_t control;
    uint32_t clear;   /* any write acknowledges the interrupt */
} TIMER_REGS_T;

#define TIMER_CONTROL_ENABLE (1u << 7)
#define TIMER_CONTROL_PERIODIC (1u << 6)
#define TIMER_CONTROL_CASCADE (1u << 4)
#define TIMER_CONTROL_PRESCALE_SHIFT 2
#define TIMER_CONTROL_PRESCALE_MASK (3u << TIMER_CONTROL_PRESCALE_SHIFT)
#define TIMER_PRESCALE_256 2u
#define TIMER_MAX_TICKS 0xFFFFu

typedef struct TIMER_DEVICE
{
    TIMER_REGS_T __iomem* regs;
    unsigned int irq;              /* its line, raised by the forced interrupt */
    uint32_t* last_load_value_us;  /* the programmed period, kept by the module */
    unsigned char* version_flag;   /* the module's version flag, or NULL */
} TIMER_DEVICE;

/* Stopped, periodic, no cascade, prescaler 0, interrupt cleared. 0. */
int do_timer_open(TIMER_DEVICE* timer);
/* load := the ticks of the delay at the bus clock / 256 (at most 0xFFFF). */
void timer_set_delay_us(TIMER_DEVICE* timer, unsigned int microseconds);
/* 0, a status value, or -ENOTTY. */
int do_timer_ioctl(TIMER_DEVICE* timer, unsigned int command, unsigned long argument);
/* Ticks to microseconds at the fixed factor 5 - 1/32. */
uint32_t timer_ticks_to_us(uint32_t ticks);

#endif /* TIMER_CORE_H */
