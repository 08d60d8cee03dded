/* The requests of the kernel probe module, /proc/kprobe. */
#ifndef KERNEL_PROBE_IOCTL_H
#define KERNEL_PROBE_IOCTL_H

#define PROBE_REQUEST_IRQ 1    /* line: request it; its handler clears the software interrupt */
#define PROBE_FREE_IRQ 2       /* line */
#define PROBE_HELD_RAISE 3     /* line: raise it with interrupts held back, then restore */
#define PROBE_ECHO 4           /* value: the result is the value */
#define PROBE_OPENS 5          /* the opens since load */
#define PROBE_LAST_OP 6        /* the op of the last permission check */
#define PROBE_REQUEST_DEAF 7   /* line: request it with a handler that never acknowledges */
#define PROBE_CLAIM_HWTIMER 8  /* takes the name /proc/hwtimer until unload */

#endif /* KERNEL_PROBE_IOCTL_H */
