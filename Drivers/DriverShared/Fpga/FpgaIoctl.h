/* The requests of the FPGA family (type 0xF1) that AudioGate serves, and the FPGA's interrupt
 * line, for the modules and for user space alike. */
#ifndef FPGA_IOCTL_H
#define FPGA_IOCTL_H

#define FPGA_IRQ 4 /* external interrupt 4 */

#define FPGA_IOCTL_MAGIC 0xF1
#define FPGA_IOCTL_SET_TRIGGER_TYPE 0x4004F100u /* argument: the trigger type, 0..3 */
#define FPGA_IOCTL_GET_TRIGGER_TYPE 0x8004F101u /* result: the trigger type */
#define FPGA_IOCTL_REFUSED 0xF102u
#define FPGA_IOCTL_GET_VERSION 0xF103u /* DRIVER_IOCTL_GET_VERSION of AudioGate */
#define FPGA_IOCTL_LAST_NR 3

#endif /* FPGA_IOCTL_H */
