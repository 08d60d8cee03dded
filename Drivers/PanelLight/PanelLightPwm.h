/* The backlight's pulse-width modulator: clock, output, start and stop, frequency, duty,
 * polarity and status, as the PanelLight ioctls ask for them. */
#ifndef PANEL_LIGHT_PWM_H
#define PANEL_LIGHT_PWM_H

#include "Platform/Kernel/rz_kernel.h"

#define PANELLIGHT_IOCTL_MAGIC 0xF1
#define PANELLIGHT_IOCTL_CLOCK _IOW(PANELLIGHT_IOCTL_MAGIC, 0, int)      /* 0x4004F100 */
#define PANELLIGHT_IOCTL_OUTPUT _IOW(PANELLIGHT_IOCTL_MAGIC, 1, int)     /* 0x4004F101 */
#define PANELLIGHT_IOCTL_START _IO(PANELLIGHT_IOCTL_MAGIC, 2)            /* 0xF102 */
#define PANELLIGHT_IOCTL_STOP _IO(PANELLIGHT_IOCTL_MAGIC, 3)             /* 0xF103 */
#define PANELLIGHT_IOCTL_SET_FREQUENCY _IOW(PANELLIGHT_IOCTL_MAGIC, 4, int) /* 0x4004F104 */
#define PANELLIGHT_IOCTL_SET_DUTY _IOW(PANELLIGHT_IOCTL_MAGIC, 5, int)   /* 0x4004F105 */
#define PANELLIGHT_IOCTL_POLARITY _IOW(PANELLIGHT_IOCTL_MAGIC, 6, int)   /* 0x4004F106 */
#define PANELLIGHT_IOCTL_STATUS _IOR(PANELLIGHT_IOCTL_MAGIC, 7, int)     /* 0x8004F107 */
#define PANELLIGHT_IOCTL_GET_VERSION _IO(PANELLIGHT_IOCTL_MAGIC, 8)      /* 0xF108 */
#define PANELLIGHT_IOCTL_LAST_NR 8

#define PANELLIGHT_MAX_DUTY 60

/* Each takes the ioctl's argument: 0 done, -1 refused. pwm_status gives the item's value. */
int pwm_clock(unsigned long on);
int pwm_output(unsigned long on);
int pwm_start(unsigned long unused);
int pwm_stop(unsigned long unused);
int pwm_set_frequency(unsigned long hz);
int pwm_set_duty(unsigned long percent);
int pwm_polarity(unsigned long inverted);
int pwm_status(unsigned long item);

#endif /* PANEL_LIGHT_PWM_H */
