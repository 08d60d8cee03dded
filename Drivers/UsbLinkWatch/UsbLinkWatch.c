/* UsbLinkWatch: the USB connection signal on external interrupt 3, through /proc/UsbLinkWatch.
 * A read waits for the next change and returns the new state. The trigger type is kept on the
 * change that the current state waits for, so it records the state too. */
#include "Drivers/DriverShared/Tools/DriverVersions.h"
#include "Drivers/DriverShared/Tools/ExternalInterrupts.h"
#include "Drivers/DriverShared/Tools/ModuleFrame.h"
#include "Drivers/UsbLinkWatch/UsbLinkWatchRecord.h"

#define MODULE_NAME "UsbLinkWatch"
#define USB_IRQ 3
#define IOCON_MUX2 0xFFFE5008UL
#define IOCON_USB_PIN (1u << 5)

static struct
{
    MODULE_FRAME frame;
    USBLINKWATCH_OUTPUT UsbLinkWatch_var;
    int wait_flag; /* 1: a change no read has taken */
    wait_queue_head_t wait_queue;
    int init_flag; /* the initial state is known */
    int irq_held;
} usb;

/* The pin shows the given state: record it and watch for its change. */
static void take_state(int connected)
{
    usb.UsbLinkWatch_var.Connection_Status = (uint8_t)connected;
    extint_set_trigger(USB_IRQ, connected ? EXTINT_FALLING_EDGE : EXTINT_RISING_EDGE);
}

static irqreturn_t UsbLinkWatch_get_init_state_interrupt(int irq, void* dev_id, struct pt_regs* regs)
{
    unsigned int trigger = extint_trigger(USB_IRQ);
    (void)irq;
    (void)dev_id;
    (void)regs;
    printk(KERN_INFO " entering UsbLinkWatch_get_init_state_interrupt\n");
    if (trigger == EXTINT_LOW_LEVEL || trigger == EXTINT_HIGH_LEVEL) {
        printk(KERN_INFO "IRQ: init state=%s\n", trigger == EXTINT_HIGH_LEVEL ? "HIGH" : "LOW");
        take_state(trigger == EXTINT_HIGH_LEVEL);
        usb.init_flag = 1;
    } else {
        printk(KERN_INFO "%s : unable to get init state\n", MODULE_NAME);
    }
    extint_clear(USB_IRQ);
    return IRQ_HANDLED;
}

static irqreturn_t UsbLinkWatch_interrupt(int irq, void* dev_id, struct pt_regs* regs)
{
    (void)irq;
    (void)dev_id;
    (void)regs;
    if (soc_read(VIC_SOFT_INT) & (1u << USB_IRQ)) {
        soc_write(VIC_SOFT_INT_CLEAR, 1u << USB_IRQ);
        usb.UsbLinkWatch_var.wakeup_type = USBLINKWATCH_WAKEUP_FORCED;
    } else {
        /* A level trigger (set by a user) reads the pin as the probe does, so that the line is
         * back on an edge at once and cannot fire without end. */
        unsigned int trigger = extint_trigger(USB_IRQ);
        int connected = trigger == EXTINT_RISING_EDGE || trigger == EXTINT_HIGH_LEVEL;
        extint_clear(USB_IRQ);
        usb.UsbLinkWatch_var.wakeup_type = USBLINKWATCH_WAKEUP_CHANGE;
        printk(KERN_INFO "USB %s\n", connected ? "Connected" : "Disconnected");
        take_state(connected);
    }
    usb.wait_flag = 1;
    wake_up_interruptible(&usb.wait_queue);
    return IRQ_HANDLED;
}

static ssize_t procfs_read(struct file* filp, char __user* buffer, size_t length, long long* offset)
{
    (void)filp;
    (void)offset;
    if (usb.frame.version_flag) {
        printk(KERN_INFO "%s_ioctl: Read the version\n", MODULE_NAME);
        printk(KERN_INFO "%s_ioctl: VERSION:%s\tversion:%s\n", MODULE_NAME, USBLINKWATCH_VERSION, usb.frame.version);
        return module_frame_read_version(&usb.frame, buffer, length);
    }
    if (length < sizeof(USBLINKWATCH_OUTPUT))
        return -EINVAL;
    return module_frame_read_record(&usb.wait_queue, &usb.wait_flag, USB_IRQ, &usb.UsbLinkWatch_var,
                                    sizeof(USBLINKWATCH_OUTPUT), buffer);
}

static ssize_t procfs_write(struct file* filp, const char __user* buffer, size_t length, long long* offset)
{
    (void)filp;
    (void)buffer;
    (void)length;
    (void)offset;
    return module_frame_refuse_write(MODULE_NAME);
}

static unsigned int procfs_poll(struct file* filp, poll_table* wait)
{
    return module_frame_poll(filp, &usb.wait_queue, &usb.wait_flag, wait);
}

static int procfs_ioctl(struct inode* inode, struct file* filp, unsigned int command, unsigned long argument)
{
    (void)inode;
    (void)filp;
    if (_IOC_TYPE(command) != USBLINKWATCH_IOCTL_MAGIC || _IOC_NR(command) > USBLINKWATCH_IOCTL_LAST_NR)
        return -ENOTTY;
    switch (command) {
    case USBLINKWATCH_IOCTL_SET_TRIGGER_TYPE:
        extint_set_trigger(USB_IRQ, (unsigned int)argument);
        return 0;
    case USBLINKWATCH_IOCTL_GET_TRIGGER_TYPE:
        return (int)extint_trigger(USB_IRQ);
    case USBLINKWATCH_IOCTL_FORCE_INTERRUPT:
        soc_write(VIC_SOFT_INT, 1u << USB_IRQ);
        return 0;
    case USBLINKWATCH_IOCTL_GET_VERSION:
        printk(KERN_INFO "%s_ioctl: USBLINKWATCH_GET_VERSION received\n", MODULE_NAME);
        usb.frame.version_flag = 1;
        return 0;
    default:
        printk(KERN_INFO "%s_ioctl: Unsupported parameter\n", MODULE_NAME);
        return -ENOTTY;
    }
}

static const struct file_operations usblinkwatch_fops = {
    .owner = NULL,
    .read = procfs_read,
    .write = procfs_write,
    .poll = procfs_poll,
    .ioctl = procfs_ioctl,
    .open = procfs_open,
    .release = procfs_close,
};

/* With the line on a level trigger, the probe runs while it is installed when the pin shows
 * that level. */
static void probe_level(unsigned int level)
{
    extint_set_trigger(USB_IRQ, level);
    extint_clear(USB_IRQ);
    if (request_irq(USB_IRQ, UsbLinkWatch_get_init_state_interrupt, SA_INTERRUPT, MODULE_NAME, NULL) == 0)
        free_irq(USB_IRQ, NULL);
}

static int __init usblinkwatch_init(void)
{
    usb.frame.entry_name = USBLINKWATCH_ENTRY;
    usb.frame.version = USBLINKWATCH_VERSION;
    if (module_frame_create(&usb.frame, &usblinkwatch_fops))
        return -ENOMEM;
    init_waitqueue_head(&usb.wait_queue);
    soc_clear_bits(IOCON_MUX2, IOCON_USB_PIN);
    probe_level(EXTINT_LOW_LEVEL);
    if (!usb.init_flag)
        probe_level(EXTINT_HIGH_LEVEL);
    if (!usb.init_flag) {
        printk(KERN_INFO " Unable to get initial USB Connection State\n");
        remove_proc_entry(usb.frame.entry_name, NULL);
        return -EPERM;
    }
    extint_clear(USB_IRQ);
    usb.irq_held = request_irq(USB_IRQ, UsbLinkWatch_interrupt, SA_INTERRUPT, MODULE_NAME, NULL) == 0;
    module_frame_init_done(&usb.frame);
    return 0;
}

static void __exit usblinkwatch_exit(void)
{
    module_frame_remove(&usb.frame);
    if (usb.irq_held)
        free_irq(USB_IRQ, NULL);
    printk(KERN_INFO "%s stopped\n", MODULE_NAME);
}

module_init(usblinkwatch_init);
module_exit(usblinkwatch_exit);
MODULE_LICENSE(DRIVER_LICENSE);
MODULE_DESCRIPTION(USBLINKWATCH_DESCRIPTION);
