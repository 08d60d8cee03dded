/* The record a read of /proc/hwtimer returns: 20 bytes, little-endian. */
#ifndef HWTIMER_RECORD_H
#define HWTIMER_RECORD_H

#include <stddef.h>
#include <stdint.h>

typedef struct TIMER_OUTPUT
{
    uint32_t nb_IRQ_missed;          /* interrupts while the previous wake-up was unread */
    uint32_t last_wakeup_count_us;   /* the period summed over those and this one */
    uint32_t last_load_value_us;     /* the programmed period */
    uint8_t wakeup_type;             /* HWTIMER_WAKEUP_EXPIRED or HWTIMER_WAKEUP_FORCED */
    uint8_t reserved[3];
    uint32_t current_timer_value_us; /* the count at the interrupt */
} TIMER_OUTPUT;

#define HWTIMER_WAKEUP_EXPIRED 0
#define HWTIMER_WAKEUP_FORCED 1

/* Byte offsets, for readers that take the record apart byte by byte. */
#define TIMER_OUTPUT_SIZE 20
#define TIMER_OUTPUT_NB_IRQ_MISSED 0
#define TIMER_OUTPUT_LAST_WAKEUP_COUNT_US 4
#define TIMER_OUTPUT_LAST_LOAD_VALUE_US 8
#define TIMER_OUTPUT_WAKEUP_TYPE 12
#define TIMER_OUTPUT_CURRENT_TIMER_VALUE_US 16

#ifdef __cplusplus
#define HWTIMER_STATIC_ASSERT static_assert
#else
#define HWTIMER_STATIC_ASSERT _Static_assert
#endif
HWTIMER_STATIC_ASSERT(sizeof(TIMER_OUTPUT) == TIMER_OUTPUT_SIZE, "TIMER_OUTPUT is 20 bytes");
HWTIMER_STATIC_ASSERT(offsetof(TIMER_OUTPUT, last_load_value_us) == TIMER_OUTPUT_LAST_LOAD_VALUE_US, "layout");
HWTIMER_STATIC_ASSERT(offsetof(TIMER_OUTPUT, wakeup_type) == TIMER_OUTPUT_WAKEUP_TYPE, "layout");
HWTIMER_STATIC_ASSERT(offsetof(TIMER_OUTPUT, current_timer_value_us) == TIMER_OUTPUT_CURRENT_TIMER_VALUE_US, "layout");
#undef HWTIMER_STATIC_ASSERT

#endif /* HWTIMER_RECORD_H */
