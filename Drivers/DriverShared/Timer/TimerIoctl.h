/* The requests of the timer core (type 0xF0), as user space issues them. */
#ifndef TIMER_IOCTL_H
#define TIMER_IOCTL_H

#define TIMER_IOCTL_MAGIC 0xF0
#define TIMER_IOCTL_LAST_NUMBER 11

#define TIMER_IOCTL_START 0xF001u
#define TIMER_IOCTL_STOP 0xF002u
#define TIMER_IOCTL_SET_PERIODIC 0x4004F003u   /* 1 periodic, 0 free-running */
#define TIMER_IOCTL_SET_LOAD 0x4004F004u       /* count */
#define TIMER_IOCTL_SET_DELAY_US 0x4004F005u   /* microseconds */
#define TIMER_SET_PRESCALE 0x4004F006u         /* 0, 1, 2 */
#define TIMER_SET_CASCADE 0x4004F007u          /* 0 or 1 */
#define TIMER_IOCTL_CLEAR 0xF008u
#define TIMER_IOCTL_GET_STATUS 0x8004F009u     /* one of the items below */
#define TIMER_IOCTL_FORCE_INTERRUPT 0xF00Au

/* Items of TIMER_IOCTL_GET_STATUS */
#define TIMER_STATUS_ENABLED 0
#define TIMER_STATUS_PERIODIC 1
#define TIMER_STATUS_LOAD 3
#define TIMER_STATUS_VALUE 4
#define TIMER_STATUS_GET_VERSION 0xF00B        /* the next read returns the version text */

#endif /* TIMER_IOCTL_H */
