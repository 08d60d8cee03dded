/* The frame every small module shares: its /proc entry, open, release, version read, load lines. */
#ifndef MODULE_FRAME_H
#define MODULE_FRAME_H

#include "Platform/Kernel/rz_kernel.h"

#define MODULE_FRAME_ENTRY_MODE (S_IFREG | 0644)
#define MODULE_FRAME_ENTRY_SIZE 80
#define MODULE_FRAME_VERSION_SIZE 16

typedef struct MODULE_FRAME
{
    const char* entry_name;       /* the name under /proc */
    const char* version;          /* the version text */
    struct proc_dir_entry* entry;
    unsigned char version_flag;   /* set by the version request, cleared by the next read */
} MODULE_FRAME;

/* Creates the entry with fops: 0, or -ENOMEM after the load-failure line. */
int module_frame_create(MODULE_FRAME* frame, const struct file_operations* fops);
/* The last lines of a load: init done and the version. */
void module_frame_init_done(const MODULE_FRAME* frame);
/* Removes the entry, with its line. */
void module_frame_remove(MODULE_FRAME* frame);
/* The version read (while the flag is set): the text in a 16-byte field, clearing the flag;
 * 16, fewer for a shorter buffer, or -EFAULT. */
ssize_t module_frame_read_version(MODULE_FRAME* frame, char __user* buffer, size_t length);

/* The record read of a module whose interrupt fills its record: sleeps until *wait_flag is set
 * (a signal ends the sleep too), then, with line irq held off so that the record stays whole,
 * clears the flag and copies the record: size, or -EFAULT. */
ssize_t module_frame_read_record(wait_queue_head_t* queue, int* wait_flag, unsigned int irq, const void* record,
                                 size_t size, char __user* buffer);
/* Poll of such a module: readable while *wait_flag is set. */
unsigned int module_frame_poll(struct file* file, wait_queue_head_t* queue, const int* wait_flag, poll_table* wait);
/* The write of a module that takes none: " <name>: Write not implemented", -EPERM. */
ssize_t module_frame_refuse_write(const char* module_name);

int module_permission(struct inode* inode, int op, void* nd);
/* Take and drop a reference on the module, so that it stays while the file is open. */
int procfs_open(struct inode* inode, struct file* file);
int procfs_close(struct inode* inode, struct file* file);

#endif /* MODULE_FRAME_H */
