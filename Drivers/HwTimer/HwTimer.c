/* HwTimer: a wakeable sleep on /proc/hwtimer, ended by timer 3 or by a forced interrupt. */
#include "Drivers/DriverShared/Timer/TimerCore.h"
#include "Drivers/DriverShared/Tools/DriverVersions.h"
#include "Drivers/DriverShared/Tools/ModuleFrame.h"
#include "Drivers/DriverShared/Tools/SocRegisters.h"
#include "Drivers/HwTimer/HwTimerRecord.h"

/* Lets a process sleep in a read until timer 3 expires or its interrupt is forced. The handler
   fills one shared record, raises wait_flag and wakes the queue; the read waits on that flag and
   takes the record. While a wake-up is still unread, further interrupts are only counted and their
   periods summed, and the next delivered wake-up reports them. Programming the timer is left to
   the shared timer core through the ioctl. */
#define MODULE_NAME "HwTimer"

static struct
{
    MODULE_FRAME frame;
    TIMER_DEVICE timer;
    TIMER_OUTPUT timer_var;          /* written only by the interrupt */
    int wait_flag;                   /* 1: a wake-up not read yet */
    wait_queue_head_t wait_queue;
    uint32_t missed;                 /* since the last delivered wake-up */
    uint32_t accumulated_us;
    int irq_held;                    /* line 20 is ours: MainIODriver may hold it instead */
} hw;

static irqreturn_t timer_interrupt(int irq, void* dev_id, struct pt_regs* regs)
{
    uint32_t value;
    (void)irq;
    (void)dev_id;
    (void)regs;
    /* Tested first because a forced interrupt does not come from the timer, so there is no expiry
       to clear. */
    if (vic_take_forced_interrupt(TIMER3_IRQ)) {
        hw.timer_var.wakeup_type = HWTIMER_WAKEUP_FORCED;
    } else {
        /* Acknowledges the expiry; without it the line would stay asserted and the handler would
           run again at once. */
        writel(1, &hw.timer.regs->clear);
        hw.timer_var.wakeup_type = HWTIMER_WAKEUP_EXPIRED;
    }
    value = readl(&hw.timer.regs->value) & 0xFFFF;
    hw.timer_var.current_timer_value_us = timer_ticks_to_us(value);
    /* With a period of 1000 us and two interrupts while the flag is up, missed reaches 2 and
       accumulated_us 2000. The next delivered wake-up then reports 2 missed and 3000 us. */
    if (hw.wait_flag == 1) {
        ++hw.missed;
        hw.accumulated_us += hw.timer_var.last_load_value_us;
        return IRQ_HANDLED;
    }
    hw.timer_var.nb_IRQ_missed = hw.missed;
    hw.timer_var.last_wakeup_count_us = hw.accumulated_us + hw.timer_var.last_load_value_us;
    hw.missed = 0;
    hw.accumulated_us = 0;
    /* Raised after the counts are stored and before the wake-up, since a woken sleeper checks the
       flag again and would otherwise go back to sleep. */
    hw.wait_flag = 1;
    wake_up_interruptible(&hw.wait_queue);
    return IRQ_HANDLED;
}

static ssize_t procfs_read(struct file* filp, char __user* buffer, size_t length, long long* offset)
{
    (void)filp;
    (void)offset;
    if (hw.frame.version_flag)
        return module_frame_read_version(&hw.frame, buffer, length);
    /* A larger buffer is accepted, but only the 20 bytes of the record are asked for. */
    if (length < sizeof(TIMER_OUTPUT))
        return -EINVAL;
    return module_frame_read_record(&hw.wait_queue, &hw.wait_flag, TIMER3_IRQ, &hw.timer_var, sizeof(TIMER_OUTPUT),
                                    buffer);
}

static ssize_t procfs_write(struct file* filp, const char __user* buffer, size_t length, long long* offset)
{
    (void)filp;
    (void)buffer;
    (void)length;
    (void)offset;
    return module_frame_refuse_write(MODULE_NAME);
}

static int procfs_ioctl(struct inode* inode, struct file* filp, unsigned int command, unsigned long argument)
{
    (void)inode;
    (void)filp;
    return do_timer_ioctl(&hw.timer, command, argument);
}

static const struct file_operations hwtimer_fops = {
    .read = procfs_read,
    .write = procfs_write,
    .ioctl = procfs_ioctl,
    .open = procfs_open,
    .release = procfs_close,
};

static int __init hwtimer_init(void)
{
    hw.frame.entry_name = HWTIMER_ENTRY;
    hw.frame.version = HWTIMER_VERSION;
    if (module_frame_create(&hw.frame, &hwtimer_fops))
        return -ENOMEM;
    init_waitqueue_head(&hw.wait_queue);
    /* Mapped before the interrupt is requested, because the handler reads these registers. */
    hw.timer.regs = (TIMER_REGS_T __iomem*)ioremap(TIMER3_PHYS, sizeof(TIMER_REGS_T));
    hw.timer.irq = TIMER3_IRQ;
    /* The timer core receives pointers into this module's state, so the period the handler adds up
       and the flag the read tests are shared, not copied. */
    hw.timer.last_load_value_us = &hw.timer_var.last_load_value_us;
    hw.timer.version_flag = &hw.frame.version_flag;
    /* A line held by another driver is not reported, and its timer is not ours to reset either.
     * The line stays masked until the timer is open, so no stale expiry reaches the handler. */
    disable_irq(TIMER3_IRQ);
    hw.irq_held = request_irq(TIMER3_IRQ, timer_interrupt, SA_INTERRUPT, MODULE_NAME, NULL) == 0;
    if (hw.irq_held)
        do_timer_open(&hw.timer);
    enable_irq(TIMER3_IRQ);
    module_frame_init_done(&hw.frame);
    return 0;
}

static void __exit hwtimer_exit(void)
{
    /* Teardown starts with the entry that callers come in by. The registers are unmapped last,
       since both the stop and the handler use them. */
    module_frame_remove(&hw.frame);
    /* When the request failed, the line and the timer belong to another driver and are left alone. */
    if (hw.irq_held) {
        do_timer_ioctl(&hw.timer, TIMER_IOCTL_STOP, 0);
        free_irq(TIMER3_IRQ, NULL);
    }
    iounmap(hw.timer.regs);
    printk(KERN_INFO "%s stopped\n", MODULE_NAME);
}

module_init(hwtimer_init);
module_exit(hwtimer_exit);
MODULE_LICENSE(DRIVER_LICENSE);
MODULE_DESCRIPTION(HWTIMER_DESCRIPTION);
