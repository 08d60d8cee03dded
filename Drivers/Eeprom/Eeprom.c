/* Eeprom: reads and writes the board's serial EEPROM through /proc/EEPROM at the byte address
 * that the last ioctl set. */
#include "Drivers/DriverShared/Tools/DriverVersions.h"
#include "Drivers/DriverShared/Tools/ModuleFrame.h"
#include "Drivers/Eeprom/EepromRecord.h"
#include "Drivers/Eeprom/EepromSpi.h"

/* Serves /proc/EEPROM by pairing an ioctl with the transfers that follow it: the ioctl stores a
   byte address, and reads and writes start there. Neither transfer advances the address, so a
   caller stepping through the memory sets it again before each one. Reads pass through the shared
   record before the copy out, while writes hand the user pointer to the SPI layer, which fetches
   it page by page. */
#define MODULE_NAME "EEPROM"

static struct
{
    MODULE_FRAME frame;
    int address; /* of the next read or write; set only by the ioctl */
    EEPROM_OUTPUT record;
} eeprom;

/* The caller asks for the record: its count and the data, as many bytes as it holds. */
static ssize_t procfs_read(struct file* filp, char __user* buffer, size_t length, long long* offset)
{
    size_t count;
    (void)filp;
    (void)offset;
    if (eeprom.frame.version_flag)
        return module_frame_read_version(&eeprom.frame, buffer, length);
    /* The length itself is the request: 20 asks for the count and 16 data bytes, 4 for a zero
       count alone, and 261 is refused. */
    if (length < EEPROM_OUTPUT_HEADER_SIZE || length > EEPROM_OUTPUT_SIZE)
        return -EINVAL;
    count = length - EEPROM_OUTPUT_HEADER_SIZE;
    eeprom_read_bytes((unsigned int)eeprom.address, eeprom.record.buffer, (unsigned int)count);
    eeprom.record.length = (uint32_t)count;
    /* Copies only the length asked for, so bytes left in the record by a longer earlier read stay
       behind. */
    if (copy_to_user(buffer, &eeprom.record, length))
        return -EFAULT;
    return (ssize_t)length;
}

static ssize_t procfs_write(struct file* filp, const char __user* buffer, size_t length, long long* offset)
{
    (void)filp;
    (void)offset;
    if (length > EEPROM_MAX_TRANSFER)
        return -EINVAL;
    return eeprom_write_bytes((unsigned int)eeprom.address, buffer, (unsigned int)length);
}

static int procfs_ioctl(struct inode* inode, struct file* filp, unsigned int command, unsigned long argument)
{
    unsigned char status;
    (void)inode;
    (void)filp;
    /* Checks only the type and number fields. The switch compares the whole command, so 0xF500
       passes here but still ends in the default case. */
    if (_IOC_TYPE(command) != EEPROM_IOCTL_MAGIC || _IOC_NR(command) > EEPROM_IOCTL_LAST_NR)
        return -ENOTTY;
    switch (command) {
    case EEPROM_IOCTL_SET_ADDRESS:
        /* Keeps the 16 bits that the two address bytes of an instruction can carry: 0x12345
           becomes 0x2345. */
        eeprom.address = (int)(argument & 0xFFFF);
        return 0;
    case EEPROM_IOCTL_WRITE_PROTECT_OFF:
    case EEPROM_IOCTL_WRITE_PROTECT_ON:
        status = eeprom_write_enable(command == EEPROM_IOCTL_WRITE_PROTECT_OFF);
        printk(KERN_INFO "%s\n", command == EEPROM_IOCTL_WRITE_PROTECT_OFF ? "WP Disabled" : "WP Enabled");
        printk(KERN_INFO "status = %02x \n", status);
        return status;
    case EEPROM_IOCTL_GET_VERSION:
        eeprom.frame.version_flag = 1;
        return 0;
    default:
        printk(KERN_INFO "%s_ioctl: Unsupported parameter\n", MODULE_NAME);
        return -ENOTTY;
    }
}

static const struct file_operations eeprom_fops = {
    .owner = NULL,
    .read = procfs_read,
    .write = procfs_write,
    .ioctl = procfs_ioctl,
    .open = procfs_open,
    .release = procfs_close,
};

static int __init eeprom_init(void)
{
    eeprom.frame.entry_name = EEPROM_ENTRY;
    eeprom.frame.version = EEPROM_VERSION;
    /* The entry comes first, so a failure here leaves the pins untouched. */
    if (module_frame_create(&eeprom.frame, &eeprom_fops))
        return -ENOMEM;
    eeprom_spi_setup();
    module_frame_init_done(&eeprom.frame);
    return 0;
}

static void __exit eeprom_exit(void)
{
    module_frame_remove(&eeprom.frame);
}

module_init(eeprom_init);
module_exit(eeprom_exit);
MODULE_LICENSE(DRIVER_LICENSE);
MODULE_DESCRIPTION(EEPROM_DESCRIPTION);
