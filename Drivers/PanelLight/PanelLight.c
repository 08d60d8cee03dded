/* PanelLight: the LCD backlight on the pulse-width modulator, set through the ioctls of
 * /proc/PanelLight; reading and writing the file do nothing useful. */
#include "Drivers/DriverShared/Tools/DriverVersions.h"
#include "Drivers/DriverShared/Tools/ModuleFrame.h"
#include "Drivers/PanelLight/PanelLightPwm.h"

/* Looks each ioctl up in a table and passes its argument to the matching handler, whose result
   goes straight back to the caller. The version takes two steps: the request sets a flag in the
   shared frame, and a read that finds the flag returns the text. Loading creates the proc entry
   first, then brings the modulator to a running state. That order matters: the clock call sets the
   divider from which the frequency is computed, and the duty is a share of the period that the
   frequency call writes. */
#define MODULE_NAME "PanelLight"
#define PANELLIGHT_LOAD_HZ 20000
#define PANELLIGHT_LOAD_DUTY 60

static struct
{
    MODULE_FRAME frame;
} light;

static int request_version(unsigned long unused)
{
    (void)unused;
    light.frame.version_flag = 1;
    return 0;
}

struct panellight_request
{
    unsigned int command;
    int (*handle)(unsigned long argument);
};

static const struct panellight_request panellight_requests[] = {
    {PANELLIGHT_IOCTL_CLOCK, pwm_clock},
    {PANELLIGHT_IOCTL_OUTPUT, pwm_output},
    {PANELLIGHT_IOCTL_START, pwm_start},
    {PANELLIGHT_IOCTL_STOP, pwm_stop},
    {PANELLIGHT_IOCTL_SET_FREQUENCY, pwm_set_frequency},
    {PANELLIGHT_IOCTL_SET_DUTY, pwm_set_duty},
    {PANELLIGHT_IOCTL_POLARITY, pwm_polarity},
    {PANELLIGHT_IOCTL_STATUS, pwm_status},
    {PANELLIGHT_IOCTL_GET_VERSION, request_version},
};

static ssize_t procfs_read(struct file* filp, char __user* buffer, size_t length, long long* offset)
{
    (void)filp;
    (void)offset;
    if (light.frame.version_flag)
        return module_frame_read_version(&light.frame, buffer, length);
    printk(KERN_INFO "%s: Read not implemented\n", MODULE_NAME);
    return 0;
}

static ssize_t procfs_write(struct file* filp, const char __user* buffer, size_t length, long long* offset)
{
    (void)filp;
    (void)buffer;
    (void)length;
    (void)offset;
    printk(KERN_INFO "%s: Write not implemented\n", MODULE_NAME);
    return 0;
}

static int procfs_ioctl(struct inode* inode, struct file* filp, unsigned int command, unsigned long argument)
{
    size_t i;
    (void)inode;
    (void)filp;
    /* Refusals differ: a foreign type or a number above 8 gives -ENOTTY, but a command that passes
       here must still match a table entry in all its bits. For example, 0xF100 has the right type
       and number but lacks the size and direction bits of 0x4004F100, so it ends in -1. */
    if (_IOC_TYPE(command) != PANELLIGHT_IOCTL_MAGIC || _IOC_NR(command) > PANELLIGHT_IOCTL_LAST_NR)
        return -ENOTTY;
    for (i = 0; i < sizeof(panellight_requests) / sizeof(panellight_requests[0]); i++) {
        if (panellight_requests[i].command == command)
            return panellight_requests[i].handle(argument);
    }
    return -1;
}

static const struct file_operations panellight_fops = {
    .owner = NULL,
    .read = procfs_read,
    .write = procfs_write,
    .ioctl = procfs_ioctl,
    .open = procfs_open,
    .release = procfs_close,
};

static int __init panellight_init(void)
{
    light.frame.entry_name = PANELLIGHT_ENTRY;
    light.frame.version = PANELLIGHT_VERSION;
    /* A failure here leaves before any modulator register has been touched. */
    if (module_frame_create(&light.frame, &panellight_fops))
        return -ENOMEM;
    pwm_clock(1);
    pwm_output(0);
    pwm_set_frequency(PANELLIGHT_LOAD_HZ);
    /* The load value equals PANELLIGHT_MAX_DUTY, so lowering that limit alone would make this call
       refused. */
    pwm_set_duty(PANELLIGHT_LOAD_DUTY);
    pwm_start(0);
    module_frame_init_done(&light.frame);
    return 0;
}

/* The backlight keeps its last setting. */
static void __exit panellight_exit(void)
{
    module_frame_remove(&light.frame);
}

module_init(panellight_init);
module_exit(panellight_exit);
MODULE_LICENSE(DRIVER_LICENSE);
MODULE_DESCRIPTION(PANELLIGHT_DESCRIPTION);
