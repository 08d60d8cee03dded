/* The timer core. */
#include "Drivers/DriverShared/Timer/TimerCore.h"

#include "Drivers/DriverShared/Tools/SocRegisters.h"

/* The one bit of the peripheral clock register that do_timer_open carries over; the others are
   written as 0. */
#define TIMER_KEPT_CLOCK_BIT (1u << 5)
#define US_PER_SECOND 1000000ULL

/* Clears before it sets, so a field can be replaced in a single register write: clearing 0x0C and
   setting 0x08 puts 2 in the prescale field. */
static void timer_update_control(TIMER_DEVICE* timer, uint32_t clear, uint32_t set)
{
    writel((readl(&timer->regs->control) & ~clear) | set, &timer->regs->control);
}

static void timer_set_period_us(TIMER_DEVICE* timer, uint32_t ticks)
{
    if (timer->last_load_value_us)
        *timer->last_load_value_us = timer_ticks_to_us(ticks);
}

/* Integer form of ticks * 4.96875: 1000 ticks give 5000 - 31 = 4969. The factor is fixed and
   follows neither the prescaler nor the clock divider; it suits a prescale of 256 with a divider
   of 3, where a tick lasts about 4.96 microseconds. */
uint32_t timer_ticks_to_us(uint32_t ticks)
{
    return ticks * 5 - (ticks >> 5);
}

int do_timer_open(TIMER_DEVICE* timer)
{
    /* The timer is stopped before its mode changes, and it stays stopped until TIMER_IOCTL_START
       sets the enable bit. */
    timer_update_control(timer, TIMER_CONTROL_ENABLE, 0);
    rcpc_write(RCPC_PERIPHERAL_CLOCK, soc_read(RCPC_PERIPHERAL_CLOCK) & TIMER_KEPT_CLOCK_BIT);
    timer_update_control(timer, TIMER_CONTROL_CASCADE | TIMER_CONTROL_PRESCALE_MASK, TIMER_CONTROL_PERIODIC);
    writel(1, &timer->regs->clear);
    /* Addressed by physical address, so timer 0 becomes periodic whichever timer is being opened. */
    soc_set_bits(TIMER0_PHYS + offsetof(TIMER_REGS_T, control), TIMER_CONTROL_PERIODIC);
    return 0;
}

void timer_set_delay_us(TIMER_DEVICE* timer, unsigned int microseconds)
{
    uint32_t divider = soc_read(RCPC_HCLK_DIVIDER);
    uint32_t bus_clock;
    unsigned long long ticks;
    /* A zero divider would fault the kernel. */
    if (divider == 0)
        divider = 1;
    bus_clock = (uint32_t)(RCPC_PLL_HZ / (2ULL * divider));
    timer_update_control(timer, TIMER_CONTROL_PRESCALE_MASK, TIMER_PRESCALE_256 << TIMER_CONTROL_PRESCALE_SHIFT);
    /* With a divider of 3 the timer counts 201600 ticks per second, so 10000 microseconds become
       2016 ticks. The product is 64 bits wide because it can exceed 32 bits, and the division
       rounds down, so a very short delay gives 0 ticks. */
    ticks = ((unsigned long long)(bus_clock >> 8) * microseconds) / US_PER_SECOND;
    /* The count is 16 bits wide, so longer delays are cut to 65535 ticks, and the period recorded
       below is that of the cut value. */
    if (ticks > TIMER_MAX_TICKS)
        ticks = TIMER_MAX_TICKS;
    writel((uint32_t)ticks, &timer->regs->load);
    timer_set_period_us(timer, (uint32_t)ticks);
}

/* Returns the error code so that a switch case can log and fail in one statement. */
static int timer_unsupported(const char* what)
{
    printk(KERN_INFO "Timer_ioctl: Unsupported %s\n", what);
    return -ENOTTY;
}

static int timer_get_status(TIMER_DEVICE* timer, unsigned long item)
{
    const uint32_t control = readl(&timer->regs->control);
    switch (item) {
    case TIMER_STATUS_ENABLED:
        return (control & TIMER_CONTROL_ENABLE) != 0;
    case TIMER_STATUS_PERIODIC:
        return (control & TIMER_CONTROL_PERIODIC) != 0;
    case TIMER_STATUS_LOAD:
        return (int)readl(&timer->regs->load);
    case TIMER_STATUS_VALUE:
        return (int)readl(&timer->regs->value);
    /* This item is passed as the argument of GET_STATUS, not as a request of its own. It only
       raises the module's flag, if there is one. */
    case TIMER_STATUS_GET_VERSION:
        if (timer->version_flag)
            *timer->version_flag = 1;
        return 0;
    default:
        return timer_unsupported("GET_STATUS argument");
    }
}

int do_timer_ioctl(TIMER_DEVICE* timer, unsigned int command, unsigned long argument)
{
    if (_IOC_TYPE(command) != TIMER_IOCTL_MAGIC || _IOC_NR(command) > TIMER_IOCTL_LAST_NUMBER)
        return -ENOTTY;
    switch (command) {
    case TIMER_IOCTL_START:
        timer_update_control(timer, 0, TIMER_CONTROL_ENABLE);
        return 0;
    case TIMER_IOCTL_STOP:
        timer_update_control(timer, TIMER_CONTROL_ENABLE, 0);
        return 0;
    /* Values other than 0 and 1 change nothing and still return 0. */
    case TIMER_IOCTL_SET_PERIODIC:
        if (argument == 1)
            timer_update_control(timer, 0, TIMER_CONTROL_PERIODIC);
        else if (argument == 0)
            timer_update_control(timer, TIMER_CONTROL_PERIODIC, 0);
        return 0;
    /* The count is written as given, without the limit that timer_set_delay_us applies. */
    case TIMER_IOCTL_SET_LOAD:
        writel((uint32_t)argument, &timer->regs->load);
        timer_set_period_us(timer, (uint32_t)argument);
        return 0;
    case TIMER_IOCTL_SET_DELAY_US:
        timer_set_delay_us(timer, (unsigned int)argument);
        return 0;
    case TIMER_SET_PRESCALE:
        /* The field could hold 3, but only 0 to 2 are accepted. */
        if (argument > TIMER_PRESCALE_256)
            return timer_unsupported("TIMER_SET_PRESCALE argument");
        timer_update_control(timer, TIMER_CONTROL_PRESCALE_MASK, (uint32_t)argument << TIMER_CONTROL_PRESCALE_SHIFT);
        return 0;
    case TIMER_SET_CASCADE:
        if (argument > 1)
            return timer_unsupported("TIMER_SET_CASCADE argument");
        timer_update_control(timer, TIMER_CONTROL_CASCADE, argument ? TIMER_CONTROL_CASCADE : 0);
        return 0;
    case TIMER_IOCTL_CLEAR:
        writel(0, &timer->regs->clear);
        return 0;
    case TIMER_IOCTL_GET_STATUS:
        return timer_get_status(timer, argument);
    /* Raised in the interrupt controller, not in the timer, so TIMER_IOCTL_CLEAR does not lower
       it; vic_take_forced_interrupt does. */
    case TIMER_IOCTL_FORCE_INTERRUPT:
        vic_force_interrupt(timer->irq);
        return 0;
    default:
        return timer_unsupported("parameter");
    }
}
