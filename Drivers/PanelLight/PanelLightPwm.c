/* The backlight's pulse-width modulator and its clock. */
#include "Drivers/PanelLight/PanelLightPwm.h"

#include "Platform/Kernel/rz_kernel.h"
#include "Drivers/DriverShared/Tools/SocRegisters.h"

/* Turns requests into register writes and answers status queries by reading the registers back; no
   setting is held in memory. The divider and the period tie the calls together: pwm_clock puts the
   divider back to 1, pwm_set_frequency may raise it and writes the period, and pwm_set_duty scales
   by the period it finds. A new frequency therefore leaves the old duty count in place, and the
   percentage shifts until the duty is set again. */
#define PWM_OUTPUT_MODE 0xFFFC3010UL
#define PWM_PERIOD 0xFFFC3020UL
#define PWM_DUTY 0xFFFC3024UL
#define PWM_ENABLE 0xFFFC3028UL
#define PWM_POLARITY 0xFFFC302CUL
#define PWM_OFF_WORD 0xFFFFFFFEU
#define RCPC_BUS_DIVIDER 0xFFFE2018UL
#define RCPC_PWM_CLOCK_GATE (1U << 8)
#define RCPC_PWM_DIVIDER 0xFFFE203CUL
#define IOCON_MUX2 0xFFFE5008UL
#define IOCON_PWM_CLOCK_PIN (1U << 0)
#define IOCON_PWM_OUTPUT_PIN (1U << 5)
#define PWM_MAX_PERIOD 32768U

/* 0 when the clock controller holds no divider: nothing may be divided by it then. */
static uint32_t bus_clock(void)
{
    uint32_t divider = soc_read(RCPC_BUS_DIVIDER);
    return divider ? RCPC_PLL_HZ / (2 * divider) : 0;
}

static uint32_t period_for(uint32_t bus, uint32_t divider, uint32_t hz)
{
    return bus / (2 * divider) / hz;
}

int pwm_clock(unsigned long on)
{
    uint32_t gate = soc_read(RCPC_PERIPHERAL_CLOCK);
    if (on > 1)
        return -1;
    /* The gate bit works inverted: clearing it lets the clock run, setting it stops the clock. */
    rcpc_write(RCPC_PERIPHERAL_CLOCK, on ? gate & ~RCPC_PWM_CLOCK_GATE : gate | RCPC_PWM_CLOCK_GATE);
    rcpc_write(RCPC_PWM_DIVIDER, 1);
    if (on) {
        soc_clear_bits(IOCON_MUX2, IOCON_PWM_CLOCK_PIN);
        soc_write(PWM_OUTPUT_MODE, 0);
    } else {
        soc_set_bits(IOCON_MUX2, IOCON_PWM_CLOCK_PIN);
    }
    return 0;
}

int pwm_output(unsigned long on)
{
    if (on > 1)
        return -1;
    soc_write(PWM_OUTPUT_MODE, on ? 1 : 0);
    if (on)
        soc_set_bits(IOCON_MUX2, IOCON_PWM_OUTPUT_PIN);
    return 0;
}

int pwm_start(unsigned long unused)
{
    (void)unused;
    soc_write(PWM_ENABLE, 1);
    return 0;
}

int pwm_stop(unsigned long unused)
{
    (void)unused;
    soc_write(PWM_ENABLE, PWM_OFF_WORD);
    return 0;
}

int pwm_set_frequency(unsigned long hz)
{
    /* The search starts from the divider already in force, so after a low frequency a higher one
       gets coarser steps until pwm_clock resets it. */
    uint32_t divider = soc_read(RCPC_PWM_DIVIDER);
    uint32_t bus = bus_clock();
    uint32_t period;
    /* A frequency of 0 would divide by zero. */
    if (divider == 0 || bus == 0 || hz == 0 || hz > 0xFFFFFFFFUL)
        return -1;
    period = period_for(bus, divider, (uint32_t)hz);
    /* The divider only grows, until the period fits in 15 bits. */
    while (period > PWM_MAX_PERIOD && divider <= PWM_MAX_PERIOD) {
        /* With a 100 MHz bus and 100 Hz, divider 1 gives 500000 and 15 gives 33333, both too long;
           16 gives 31250 and ends the loop. */
        divider++;
        rcpc_write(RCPC_PWM_DIVIDER, divider);
        period = period_for(bus, divider, (uint32_t)hz);
    }
    soc_write(PWM_PERIOD, period);
    return 0;
}

int pwm_set_duty(unsigned long percent)
{
    int value = (int)percent;
    if (value < 0 || value > PANELLIGHT_MAX_DUTY) {
        printk(KERN_INFO "PWM duty cycle is restricted to 60 percent");
        return -1;
    }
    /* Adding 50 rounds to the nearest count: 50 percent of a period of 333 gives 167, not 166. */
    soc_write(PWM_DUTY, ((uint32_t)value * (soc_read(PWM_PERIOD) & 0xFFFFU) + 50) / 100);
    return 0;
}

int pwm_polarity(unsigned long inverted)
{
    if (inverted > 1)
        return -1;
    soc_write(PWM_POLARITY, inverted ? 1 : PWM_OFF_WORD);
    return 0;
}

static int pwm_frequency(void)
{
    uint32_t divider = soc_read(RCPC_PWM_DIVIDER);
    uint32_t period = soc_read(PWM_PERIOD) & 0xFFFFU;
    uint32_t bus = bus_clock();
    if (divider == 0 || period == 0 || bus == 0)
        return -1;
    return (int)(bus / (2 * divider) / period);
}

static int pwm_duty_percent(void)
{
    uint32_t period = soc_read(PWM_PERIOD) & 0xFFFFU;
    uint32_t duty = soc_read(PWM_DUTY) & 0xFFFFU;
    /* No ratio can be formed without a period, so this case reports 100 instead of dividing by
       zero. */
    if (period == 0)
        return 100;
    return (int)((duty * 100 + period / 2) / period);
}

int pwm_status(unsigned long item)
{
    switch (item) {
    case 0: return soc_read(PWM_ENABLE) == 1;
    case 1: return soc_read(PWM_OUTPUT_MODE) == 1;
    case 2: return pwm_frequency();
    case 3: return pwm_duty_percent();
    case 4: return soc_read(PWM_POLARITY) == 1;
    /* An unknown item gives the same -1 as a frequency that cannot be computed. */
    default: return -1;
    }
}
