/* The kernel interface the modules are written against: proc entries, interrupts, wait queues,
 * tasklets, user copies, the kernel log, module life and register access. The in-process kernel
 * of the simulated board implements it; the names follow the kernel's own so that the drivers
 * read as kernel drivers. */
#ifndef RZ_KERNEL_H
#define RZ_KERNEL_H

#include <stddef.h>
#include <stdint.h>
#include <string.h>
#include <sys/types.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Error numbers (the kernel's values) ---- */
#define RZ_EPERM 1
#define RZ_ENOENT 2
#define RZ_EINTR 4
#define RZ_EIO 5
#define RZ_ENOMEM 12
#define RZ_EACCES 13
#define RZ_EFAULT 14
#define RZ_EBUSY 16
#define RZ_EEXIST 17
#define RZ_ENODEV 19
#define RZ_EINVAL 22
#define RZ_ENOTTY 25
#define RZ_ERESTARTSYS 512
#ifndef EPERM
#define EPERM RZ_EPERM
#define ENOENT RZ_ENOENT
#define EINTR RZ_EINTR
#define EIO RZ_EIO
#define ENOMEM RZ_ENOMEM
#define EACCES RZ_EACCES
#define EFAULT RZ_EFAULT
#define EBUSY RZ_EBUSY
#define EEXIST RZ_EEXIST
#define ENODEV RZ_ENODEV
#define EINVAL RZ_EINVAL
#define ENOTTY RZ_ENOTTY
#endif
#define ERESTARTSYS RZ_ERESTARTSYS

/* ---- Kernel log: the "<n>" level prefix stays in the text ---- */
#define KERN_EMERG "<0>"
#define KERN_ALERT "<1>"
#define KERN_CRIT "<2>"
#define KERN_ERR "<3>"
#define KERN_WARNING "<4>"
#define KERN_NOTICE "<5>"
#define KERN_INFO "<6>"
#define KERN_DEBUG "<7>"
int printk(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

/* ---- Modules ---- */
struct module
{
    const char* name;
    int refcount;
    int going; /* unloading, or its init failed: no new references */
};
/* Set by the loader before the module's init runs. */
extern struct module* rz_this_module;
#define THIS_MODULE (rz_this_module)
/* 0 when the module is going away: the caller must not use it, nor drop the reference. */
int try_module_get(struct module* mod);
void module_put(struct module* mod);

/* The loader looks these symbols up in the module's shared object. */
#define module_init(fn)                   \
    struct module* rz_this_module = NULL; \
    int rz_module_init(void) { return fn(); }
#define module_exit(fn) \
    void rz_module_exit(void) { fn(); }
#define MODULE_LICENSE(text) const char rz_module_license[] = text
#define MODULE_DESCRIPTION(text) const char rz_module_description[] = text
#define MODULE_AUTHOR(text) const char rz_module_author[] = text
#define __init
#define __exit
#define __user

/* ---- Files and proc entries ---- */
struct inode
{
    unsigned int i_mode;
};
struct file
{
    void* private_data;
    unsigned int f_flags;
    long long f_pos;
};
typedef struct poll_table_struct poll_table;

struct file_operations
{
    struct module* owner;
    ssize_t (*read)(struct file* filp, char __user* buffer, size_t length, long long* offset);
    ssize_t (*write)(struct file* filp, const char __user* buffer, size_t length, long long* offset);
    unsigned int (*poll)(struct file* filp, poll_table* wait);
    int (*ioctl)(struct inode* inode, struct file* filp, unsigned int cmd, unsigned long arg);
    int (*open)(struct inode* inode, struct file* filp);
    int (*release)(struct inode* inode, struct file* filp);
};

struct inode_operations
{
    int (*permission)(struct inode* inode, int op, void* nd);
};
/* The op bits that permission is asked for. */
#define MAY_EXEC 1
#define MAY_WRITE 2
#define MAY_READ 4

#define S_IFREG_RZ 0100000
#ifndef S_IFREG
#define S_IFREG S_IFREG_RZ
#endif

struct proc_dir_entry
{
    const char* name;
    unsigned int mode;
    unsigned int uid;
    unsigned int gid;
    unsigned long size;
    struct module* owner;
    const struct file_operations* proc_fops;
    const struct inode_operations* proc_iops;
};

/* The entry /proc/<name>; parent NULL is /proc itself. NULL on failure. */
struct proc_dir_entry* create_proc_entry(const char* name, unsigned int mode, struct proc_dir_entry* parent);
void remove_proc_entry(const char* name, struct proc_dir_entry* parent);

/* ---- User copies: the number of bytes NOT copied ---- */
unsigned long copy_to_user(void __user* to, const void* from, unsigned long n);
unsigned long copy_from_user(void* to, const void __user* from, unsigned long n);

/* ---- Wait queues and poll ---- */
typedef struct rz_wait_queue_head
{
    void* impl;
} wait_queue_head_t;
#define DECLARE_WAIT_QUEUE_HEAD(name) wait_queue_head_t name = {NULL}
void init_waitqueue_head(wait_queue_head_t* wq);
void wake_up_interruptible(wait_queue_head_t* wq);
void wake_up(wait_queue_head_t* wq);
/* Sleeps until woken; non-zero when a signal ended the sleep. Called with the condition false. */
int rz_wait_queue_sleep(wait_queue_head_t* wq);
int rz_signal_pending(void);
#define signal_pending(task) rz_signal_pending()
#define current NULL

#define wait_event_interruptible(wq, condition)      \
    ({                                               \
        int __ret = 0;                               \
        while (!(condition)) {                       \
            if (rz_wait_queue_sleep(&(wq))) {        \
                __ret = -ERESTARTSYS;                \
                break;                               \
            }                                        \
        }                                            \
        __ret;                                       \
    })
#define interruptible_sleep_on(wq) ((void)rz_wait_queue_sleep(wq))

void poll_wait(struct file* filp, wait_queue_head_t* wq, poll_table* pt);
#define RZ_POLLIN 0x0001
#define RZ_POLLOUT 0x0004
#define RZ_POLLRDNORM 0x0040
#define RZ_POLLWRNORM 0x0100
#ifndef POLLIN
#define POLLIN RZ_POLLIN
#define POLLOUT RZ_POLLOUT
#define POLLRDNORM RZ_POLLRDNORM
#define POLLWRNORM RZ_POLLWRNORM
#endif

/* ---- Interrupts ---- */
typedef int irqreturn_t;
#define IRQ_NONE 0
#define IRQ_HANDLED 1
struct pt_regs;
typedef irqreturn_t (*irq_handler_t)(int irq, void* dev_id, struct pt_regs* regs);
#ifndef SA_INTERRUPT /* the C library has the same value */
#define SA_INTERRUPT 0x20000000UL /* fast interrupt */
#endif
#define SA_SHIRQ 0x04000000UL
int request_irq(unsigned int irq, irq_handler_t handler, unsigned long flags, const char* name, void* dev_id);
void free_irq(unsigned int irq, void* dev_id);
void enable_irq(unsigned int irq);
void disable_irq(unsigned int irq);

/* One simulated processor: process-context kernel code and interrupts never run at once, so
 * plain spinlocks only keep the drivers' shape. Saving the interrupt state holds back the
 * interrupts that the caller itself raises until it is restored. */
typedef struct
{
    int unused;
} spinlock_t;
unsigned long rz_local_irq_save(void);
void rz_local_irq_restore(unsigned long flags);
#define SPIN_LOCK_UNLOCKED {0}
#define spin_lock_init(l) ((void)(l))
#define spin_lock(l) ((void)(l))
#define spin_unlock(l) ((void)(l))
#define spin_lock_irqsave(l, flags) ((void)(l), (flags) = rz_local_irq_save())
#define spin_unlock_irqrestore(l, flags) ((void)(l), rz_local_irq_restore(flags))
#define local_irq_save(flags) ((flags) = rz_local_irq_save())
#define local_irq_restore(flags) rz_local_irq_restore(flags)

/* ---- Memory ordering: one processor, so a compiler barrier is all that orders the data of a
 * ring against the index that publishes it to the interrupt (or from it) ---- */
void rz_barrier(void);
#define barrier() rz_barrier()
#define smp_wmb() barrier()
#define smp_rmb() barrier()
#define smp_mb() barrier()

/* ---- Tasklets: run after the interrupt handlers, before returning to process context ---- */
struct tasklet_struct
{
    void (*func)(unsigned long);
    unsigned long data;
    int scheduled;
};
#define DECLARE_TASKLET(name, fn, d) struct tasklet_struct name = {fn, d, 0}
void tasklet_init(struct tasklet_struct* t, void (*func)(unsigned long), unsigned long data);
void tasklet_schedule(struct tasklet_struct* t);
void tasklet_kill(struct tasklet_struct* t);

/* ---- Registers: physical addresses through ioremap, 32-bit accesses ---- */
#define __iomem
void __iomem* ioremap(unsigned long phys, unsigned long size);
void iounmap(void __iomem* addr);
uint32_t readl(const volatile void __iomem* addr);
void writel(uint32_t value, volatile void __iomem* addr);
/* The fixed kernel mapping of the on-chip peripherals. */
#define IO_ADDRESS(phys) ioremap((phys), 4)

/* ---- Memory and time ---- */
#define GFP_KERNEL 0
#define GFP_ATOMIC 1
void* kmalloc(size_t size, int flags);
void kfree(const void* ptr);
void udelay(unsigned long usecs);
void mdelay(unsigned long msecs);
extern volatile unsigned long jiffies;
#define HZ 100

/* ---- Ioctl numbers (the Linux encoding) ---- */
#define _IOC_NRBITS 8
#define _IOC_TYPEBITS 8
#define _IOC_SIZEBITS 14
#define _IOC_NRSHIFT 0
#define _IOC_TYPESHIFT (_IOC_NRSHIFT + _IOC_NRBITS)
#define _IOC_SIZESHIFT (_IOC_TYPESHIFT + _IOC_TYPEBITS)
#define _IOC_DIRSHIFT (_IOC_SIZESHIFT + _IOC_SIZEBITS)
#define _IOC_NONE 0U
#define _IOC_WRITE 1U
#define _IOC_READ 2U
#define _IOC(dir, type, nr, size) \
    (((dir) << _IOC_DIRSHIFT) | ((type) << _IOC_TYPESHIFT) | ((nr) << _IOC_NRSHIFT) | ((size) << _IOC_SIZESHIFT))
#define _IO(type, nr) _IOC(_IOC_NONE, (type), (nr), 0)
#define _IOR(type, nr, t) _IOC(_IOC_READ, (type), (nr), sizeof(t))
#define _IOW(type, nr, t) _IOC(_IOC_WRITE, (type), (nr), sizeof(t))
#define _IOWR(type, nr, t) _IOC(_IOC_READ | _IOC_WRITE, (type), (nr), sizeof(t))
#define _IOC_TYPE(nr) (((nr) >> _IOC_TYPESHIFT) & 0xFF)
#define _IOC_NR(nr) (((nr) >> _IOC_NRSHIFT) & 0xFF)

#ifdef __cplusplus
}
#endif

#endif /* RZ_KERNEL_H */
