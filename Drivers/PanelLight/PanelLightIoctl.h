/* The requests of /proc/PanelLight (type 0xF1), for the module and for user space alike. */
#ifndef PANEL_LIGHT_IOCTL_H
#define PANEL_LIGHT_IOCTL_H

#define PANELLIGHT_IOCTL_MAGIC 0xF1
#define PANELLIGHT_IOCTL_CLOCK 0x4004F100u         /* 1 on, 0 off */
#define PANELLIGHT_IOCTL_OUTPUT 0x4004F101u        /* 1 or 0 */
#define PANELLIGHT_IOCTL_START 0xF102u
#define PANELLIGHT_IOCTL_STOP 0xF103u
#define PANELLIGHT_IOCTL_SET_FREQUENCY 0x4004F104u /* Hz */
#define PANELLIGHT_IOCTL_SET_DUTY 0x4004F105u      /* percent, 0..60 */
#define PANELLIGHT_IOCTL_POLARITY 0x4004F106u      /* 1 inverted, 0 normal */
#define PANELLIGHT_IOCTL_STATUS 0x8004F107u        /* item 0..4: enable, output, Hz, duty %, polarity */
#define PANELLIGHT_IOCTL_GET_VERSION 0xF108u       /* DRIVER_IOCTL_GET_VERSION */
#define PANELLIGHT_IOCTL_LAST_NR 8

#define PANELLIGHT_MAX_DUTY 60

#endif /* PANEL_LIGHT_IOCTL_H */
