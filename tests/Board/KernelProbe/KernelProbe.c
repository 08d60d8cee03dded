/* A module that exercises the in-process kernel; a read returns the trace of what ran. */
#include "Drivers/DriverShared/Tools/SocRegisters.h"
#include "Platform/Kernel/rz_kernel.h"
#include "tests/Board/KernelProbe/KernelProbeIoctl.h"

/* Serves one /proc entry whose static record keeps a letter for each step that runs: S for a raise
   with interrupts held, H for the handler, T for its tasklet, X for the handler that leaves its
   line asserted. An ioctl installs a handler on a line; the interrupt then runs the handler, which
   schedules the tasklet, and the tasklet sets the wait flag and wakes the sleepers. A read waits
   for that flag, copies the letters out and empties the trace. The record is shared by all opens
   of the entry. */
static void probe_tasklet_run(unsigned long data);

static struct
{
    struct proc_dir_entry* entry;
    wait_queue_head_t wait_queue;
    /* Set by the tasklet and cleared by a read; a poll only looks at it, so it stays readable
       until someone reads. */
    int wait_flag;
    char trace[64];
    unsigned int trace_length;
    int opens;
    int last_op;
    /* The line requested last with success, -1 for none; unloading frees it. */
    int line;
    int claimed;
    struct tasklet_struct tasklet;
} probe;

static void probe_trace(char mark)
{
    /* Marks past the 64th are dropped. The text has no terminator, so trace_length alone says how
       much is valid. */
    if (probe.trace_length < sizeof(probe.trace))
        probe.trace[probe.trace_length++] = mark;
}

static void probe_tasklet_run(unsigned long data)
{
    (void)data;
    probe_trace('T');
    /* The flag goes first: a woken reader tests it again and would go back to sleep on 0. */
    probe.wait_flag = 1;
    wake_up_interruptible(&probe.wait_queue);
}

static irqreturn_t probe_interrupt(int irq, void* dev_id, struct pt_regs* regs)
{
    (void)dev_id;
    (void)regs;
    /* Until its bit is cleared the line stays pending and would interrupt again after the return. */
    soc_write(VIC_SOFT_INT_CLEAR, 1u << irq);
    probe_trace('H');
    tasklet_schedule(&probe.tasklet);
    return IRQ_HANDLED;
}

/* Neither clears the line nor schedules the tasklet, so it wakes no reader. */
static irqreturn_t probe_deaf_interrupt(int irq, void* dev_id, struct pt_regs* regs)
{
    (void)irq;
    (void)dev_id;
    (void)regs;
    probe_trace('X');
    return IRQ_HANDLED;
}

static int probe_permission(struct inode* inode, int op, void* nd)
{
    (void)inode;
    (void)nd;
    /* Stored before the answer, so a refused open leaves its op too. Read and write together give
       4 | 2 = 6, which is refused for its write bit. */
    probe.last_op = op;
    return (op & MAY_WRITE) ? -EACCES : 0;
}

static int probe_open(struct inode* inode, struct file* file)
{
    (void)inode;
    (void)file;
    ++probe.opens;
    /* Each open holds a module reference until probe_release drops it, which keeps the code loaded
       while a file can still call into it. */
    try_module_get(THIS_MODULE);
    return 0;
}

static int probe_release(struct inode* inode, struct file* file)
{
    (void)inode;
    (void)file;
    module_put(THIS_MODULE);
    return 0;
}

static ssize_t probe_read(struct file* filp, char __user* buffer, size_t length, long long* offset)
{
    unsigned int count;
    (void)filp;
    (void)offset;
    /* Returns at once when the flag is already set; a signal during the sleep makes it nonzero. */
    if (wait_event_interruptible(probe.wait_queue, probe.wait_flag != 0))
        return -ERESTARTSYS;
    probe.wait_flag = 0;
    count = probe.trace_length;
    if (count > length)
        count = (unsigned int)length;
    if (copy_to_user(buffer, probe.trace, count))
        return -EFAULT;
    probe.trace_length = 0;
    return count;
}

static unsigned int probe_poll(struct file* filp, poll_table* wait)
{
    /* Only registers the queue and does not sleep. The flag is tested afterwards, so a wake-up in
       between is not missed. */
    poll_wait(filp, &probe.wait_queue, wait);
    return probe.wait_flag ? POLLIN | POLLRDNORM : 0;
}

static int probe_request(int line, irq_handler_t handler)
{
    const int result = request_irq((unsigned int)line, handler, SA_INTERRUPT, "KernelProbe", NULL);
    if (result == 0)
        probe.line = line;
    return result;
}

static int probe_ioctl(struct inode* inode, struct file* filp, unsigned int command, unsigned long argument)
{
    unsigned long flags;
    (void)inode;
    (void)filp;
    switch (command) {
    case PROBE_REQUEST_IRQ:
        return probe_request((int)argument, probe_interrupt);
    case PROBE_REQUEST_DEAF:
        return probe_request((int)argument, probe_deaf_interrupt);
    case PROBE_FREE_IRQ:
        free_irq((unsigned int)argument, NULL);
        probe.line = -1;
        return 0;
    case PROBE_HELD_RAISE:
        /* With interrupts held, S is recorded before the handler can run; the restore lets the
           pending line in, giving S, H, T. */
        local_irq_save(flags);
        soc_write(VIC_SOFT_INT, 1u << argument);
        probe_trace('S');
        local_irq_restore(flags);
        return 0;
    case PROBE_ECHO:
        return (int)argument;
    case PROBE_OPENS:
        return probe.opens;
    case PROBE_LAST_OP:
        return probe.last_op;
    case PROBE_CLAIM_HWTIMER:
        /* Remembers whether the name was obtained, so that unloading removes only an entry this
           module made. */
        probe.claimed = create_proc_entry("hwtimer", S_IFREG | 0644, NULL) != NULL;
        return probe.claimed ? 0 : -EBUSY;
    default:
        return -ENOTTY;
    }
}

static const struct file_operations probe_fops = {
    .read = probe_read,
    .poll = probe_poll,
    .ioctl = probe_ioctl,
    .open = probe_open,
    .release = probe_release,
};

static const struct inode_operations probe_iops = {
    .permission = probe_permission,
};

static int __init probe_init(void)
{
    probe.entry = create_proc_entry("kprobe", S_IFREG | 0644, NULL);
    if (!probe.entry)
        return -ENOMEM;
    probe.entry->proc_fops = &probe_fops;
    probe.entry->proc_iops = &probe_iops;
    probe.line = -1;
    init_waitqueue_head(&probe.wait_queue);
    tasklet_init(&probe.tasklet, probe_tasklet_run, 0);
    return 0;
}

static void __exit probe_exit(void)
{
    if (probe.line >= 0)
        free_irq((unsigned int)probe.line, NULL);
    if (probe.claimed)
        remove_proc_entry("hwtimer", NULL);
    remove_proc_entry("kprobe", NULL);
}

module_init(probe_init);
module_exit(probe_exit);
MODULE_LICENSE("GPL");
