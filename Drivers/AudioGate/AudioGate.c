/* AudioGate: the audio FPGA's message bus alone, through /proc/AudioGate: DSP and keyboard-card
 * messages in from the FPGA interrupt, FPGA messages out with each write. */
#include "Drivers/AudioGate/AudioGateRecord.h"
#include "Drivers/DriverShared/Fpga/FpgaAudioCore.h"
#include "Drivers/DriverShared/Tools/DriverVersions.h"
#include "Drivers/DriverShared/Tools/ModuleFrame.h"
#include "Drivers/DriverShared/Tools/TraceFlags.h"

#define MODULE_NAME "AudioGate"
#define AUDIOGATE_RING_SIZE 1024

static struct
{
    MODULE_FRAME frame;
    LargeRingBuff dsp_ring; /* filled by the interrupt, emptied by the read */
    LargeRingBuff kbd_ring;
    unsigned char dsp_bytes[AUDIOGATE_RING_SIZE];
    unsigned char kbd_bytes[AUDIOGATE_RING_SIZE];
    FPGA_HEADER_COUNTS header_counts; /* the interrupt's; the read record has its own counts */
    int wait_flag;                    /* 1: bytes arrived that no read has taken */
    wait_queue_head_t wait_queue;
    AUDIOGATE_OUTPUT AudioGate_var;   /* the read record */
    AUDIOGATE_OUTPUT write_record;
    int irq_held;
} gate;

static irqreturn_t AudioGate_interrupt(int irq, void* dev_id, struct pt_regs* regs)
{
    (void)irq;
    (void)dev_id;
    (void)regs;
    Fpga_ClearInterrupt();
    AudioGate_do_process_irq(&gate.dsp_ring, &gate.kbd_ring, &gate.header_counts);
    gate.wait_flag = 1;
    wake_up_interruptible(&gate.wait_queue);
    return IRQ_HANDLED;
}

static unsigned int ring_stored(const LargeRingBuff* ring)
{
    return ring->BuffSize - 1 - GetRingBuff_Remaining(ring);
}

/* At most a channel's worth of the ring's bytes into the record. */
static void take_channel(LargeRingBuff* ring, unsigned int channel)
{
    unsigned int count = ring_stored(ring);
    if (count > AUDIOGATE_CHANNEL_BYTES)
        count = AUDIOGATE_CHANNEL_BYTES;
    ReadRingBuff(ring, count, gate.AudioGate_var.buffer[channel]);
    gate.AudioGate_var.length[channel] = count;
}

static ssize_t procfs_read(struct file* filp, char __user* buffer, size_t length, long long* offset)
{
    unsigned long flags;
    (void)filp;
    (void)offset;
    if (gate.frame.version_flag)
        return module_frame_read_version(&gate.frame, buffer, length);
    if (length < sizeof(AUDIOGATE_OUTPUT))
        return -EINVAL;
    /* A signal ends the sleep too; the read then returns what is there. */
    (void)wait_event_interruptible(gate.wait_queue, gate.wait_flag != 0);
    local_irq_save(flags);
    gate.wait_flag = 0;
    take_channel(&gate.dsp_ring, AUDIOGATE_CHANNEL_DSP);
    take_channel(&gate.kbd_ring, AUDIOGATE_CHANNEL_KBD);
    /* Bytes beyond one record stay for the next read, which must not wait for them. */
    if (ring_stored(&gate.dsp_ring) || ring_stored(&gate.kbd_ring))
        gate.wait_flag = 1;
    local_irq_restore(flags);
    if (copy_to_user(buffer, &gate.AudioGate_var, sizeof(AUDIOGATE_OUTPUT)))
        return -EFAULT;
    return sizeof(AUDIOGATE_OUTPUT);
}

static ssize_t procfs_write(struct file* filp, const char __user* buffer, size_t length, long long* offset)
{
    unsigned int channel;
    (void)filp;
    (void)offset;
    if (length < sizeof(AUDIOGATE_OUTPUT))
        return -EINVAL;
    if (copy_from_user(&gate.write_record, buffer, sizeof(AUDIOGATE_OUTPUT)))
        return -EFAULT;
    for (channel = 0; channel < AUDIOGATE_CHANNELS; channel++) {
        if (gate.write_record.length[channel] > AUDIOGATE_CHANNEL_BYTES)
            return -EINVAL;
    }
    for (channel = 0; channel < AUDIOGATE_CHANNELS; channel++) {
        if (do_fpga_write(gate.write_record.buffer[channel], (int)gate.write_record.length[channel]) < 0)
            printk(KERN_INFO "%s: FPGA write of channel %u failed\n", MODULE_NAME, channel);
    }
    return (ssize_t)length;
}

static unsigned int procfs_poll(struct file* filp, poll_table* wait)
{
    return module_frame_poll(filp, &gate.wait_queue, &gate.wait_flag, wait);
}

static int procfs_ioctl(struct inode* inode, struct file* filp, unsigned int command, unsigned long argument)
{
    (void)inode;
    (void)filp;
    return do_AudioGate_ioctl(command, argument, &gate.frame.version_flag);
}

static const struct file_operations audiogate_fops = {
    .owner = NULL,
    .read = procfs_read,
    .write = procfs_write,
    .poll = procfs_poll,
    .ioctl = procfs_ioctl,
    .open = procfs_open,
    .release = procfs_close,
};

static int __init audiogate_init(void)
{
    gate.frame.entry_name = AUDIOGATE_ENTRY;
    gate.frame.version = AUDIOGATE_VERSION;
    if (module_frame_create(&gate.frame, &audiogate_fops))
        return -ENOMEM;
    init_waitqueue_head(&gate.wait_queue);
    gIODriver_TraceFlags = 0;
    do_Fpga_open(&gate.dsp_ring, gate.dsp_bytes, AUDIOGATE_RING_SIZE, &gate.kbd_ring, gate.kbd_bytes);
    /* A line held by another driver is not reported, but it is not ours to free either. */
    gate.irq_held = request_irq(FPGA_IRQ, AudioGate_interrupt, SA_INTERRUPT, MODULE_NAME, NULL) == 0;
    module_frame_init_done(&gate.frame);
    return 0;
}

static void __exit audiogate_exit(void)
{
    module_frame_remove(&gate.frame);
    if (gate.irq_held)
        free_irq(FPGA_IRQ, NULL);
}

module_init(audiogate_init);
module_exit(audiogate_exit);
MODULE_LICENSE(DRIVER_LICENSE);
MODULE_DESCRIPTION(AUDIOGATE_DESCRIPTION);
