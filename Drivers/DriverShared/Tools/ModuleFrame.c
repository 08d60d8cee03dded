/* The frame every small module shares. */
#include "Drivers/DriverShared/Tools/ModuleFrame.h"

static const struct inode_operations module_frame_iops = {
    .permission = module_permission,
};

/* The kernel calls this in place of its own check of the mode bits, and 0 grants the access. */
int module_permission(struct inode* inode, int op, void* nd)
{
    (void)inode;
    (void)op;
    (void)nd;
    return 0;
}

int procfs_open(struct inode* inode, struct file* file)
{
    (void)inode;
    (void)file;
    /* A module going away is not opened; the release that would drop the reference never runs. */
    if (!try_module_get(THIS_MODULE))
        return -ENODEV;
    return 0;
}

int procfs_close(struct inode* inode, struct file* file)
{
    (void)inode;
    (void)file;
    /* Balances the reference taken in procfs_open, and runs only for files whose open succeeded. */
    module_put(THIS_MODULE);
    return 0;
}

/* The caller fills in entry_name and version first. The fops pointer is stored, not copied, so the
   table must live as long as the entry. */
int module_frame_create(MODULE_FRAME* frame, const struct file_operations* fops)
{
    frame->version_flag = 0;
    frame->entry = create_proc_entry(frame->entry_name, MODULE_FRAME_ENTRY_MODE, NULL);
    if (frame->entry == NULL) {
        printk(KERN_ALERT "Error: Could not initialize /proc/%s\n", frame->entry_name);
        return -ENOMEM;
    }
    frame->entry->proc_fops = fops;
    frame->entry->proc_iops = &module_frame_iops;
    frame->entry->owner = THIS_MODULE;
    frame->entry->mode = MODULE_FRAME_ENTRY_MODE;
    frame->entry->uid = 0;
    frame->entry->gid = 0;
    frame->entry->size = MODULE_FRAME_ENTRY_SIZE;
    printk(KERN_INFO "/proc/%s created\n", frame->entry_name);
    return 0;
}

void module_frame_init_done(const MODULE_FRAME* frame)
{
    printk(KERN_INFO "%s init done\n", frame->entry_name);
    printk(KERN_INFO "%s VERSION= %s\n", frame->entry_name, frame->version);
}

void module_frame_remove(MODULE_FRAME* frame)
{
    remove_proc_entry(frame->entry_name, NULL);
    frame->entry = NULL;
    printk(KERN_INFO "/proc/%s removed  \n", frame->entry_name);
}

ssize_t module_frame_read_version(MODULE_FRAME* frame, char __user* buffer, size_t length)
{
    char text[MODULE_FRAME_VERSION_SIZE];
    /* A shorter buffer gets what fits, never more. */
    const size_t count = length < sizeof(text) ? length : sizeof(text);
    /* Zeroing the field pads the text and keeps stale stack bytes from reaching user space.
       "901.0.109" is followed by seven zeros, and a 4-byte read gets "901.". */
    memset(text, 0, sizeof(text));
    strncpy(text, frame->version, sizeof(text) - 1);
    /* Cleared before the copy, so a failed copy also uses up the version request. */
    frame->version_flag = 0;
    if (copy_to_user(buffer, text, count))
        return -EFAULT;
    return (ssize_t)count;
}

ssize_t module_frame_read_record(wait_queue_head_t* queue, int* wait_flag, unsigned int irq, const void* record,
                                 size_t size, char __user* buffer)
{
    unsigned long left;
    (void)wait_event_interruptible(*queue, *wait_flag != 0);
    /* disable_irq waits for a running handler to finish, so this must not be called from that
       handler. Other interrupts stay on, which lets copy_to_user sleep on a page fault. */
    disable_irq(irq);
    *wait_flag = 0;
    left = copy_to_user(buffer, record, size);
    enable_irq(irq);
    /* The flag is already cleared here, so after a failed copy the next read waits for a new
       interrupt. */
    return left ? -EFAULT : (ssize_t)size;
}

unsigned int module_frame_poll(struct file* file, wait_queue_head_t* queue, const int* wait_flag, poll_table* wait)
{
    /* Registering on the queue before testing the flag means that a wake-up in between is not
       lost. The flag is left set for the read to clear. */
    poll_wait(file, queue, wait);
    return *wait_flag ? POLLIN | POLLRDNORM : 0;
}

ssize_t module_frame_refuse_write(const char* module_name)
{
    printk(KERN_INFO " %s: Write not implemented\n", module_name);
    return -EPERM;
}
