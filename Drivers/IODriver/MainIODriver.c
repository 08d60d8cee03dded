/* MainIODriver: /proc/IODriver, the four links of the main program in one record per 10 ms tick. */
#include <string.h>

#include "Drivers/DriverShared/Fpga/FpgaAudioCore.h"
#include "Drivers/DriverShared/Timer/TimerCore.h"
#include "Drivers/DriverShared/Tools/DriverVersions.h"
#include "Drivers/DriverShared/Tools/LargeRingBuff.h"
#include "Drivers/DriverShared/Tools/ModuleFrame.h"
#include "Drivers/DriverShared/Tools/SocRegisters.h"
#include "Drivers/DriverShared/Tools/TraceFlags.h"
#include "Drivers/IODriver/IODFpgaReception.h"
#include "Drivers/IODriver/IODZones.h"
#include "Drivers/IODriver/IODriverGlobals.h"
#include "Drivers/IODriver/IODriverRecords.h"
#include "Drivers/IODriver/Uart.h"
#include "Platform/Kernel/rz_kernel.h"

/* Kernel module that joins a user program to four byte links through one proc entry. Interrupts
   from the two UARTs and the FPGA gather incoming bytes in rings, and the timer tick raises
   wait_flag, which wakes the reader. A read then empties the rings into one fixed-size record, and
   a write checks such a record and hands its areas to the UARTs and the FPGA. Ioctl calls change
   the tick period, the flags, the MIDI settings and the zones that the keyboard path works with.
   Loading prepares the parsers and rings before the interrupt lines that feed them, and unloading
   silences the sources before it frees the lines. */
#define IRQ_FPGA FPGA_IRQ
#define IRQ_TIMER TIMER3_IRQ
#define IRQ_UART0 23
#define IRQ_UART1 24

#define TICK_PERIOD_US 10000
#define VIC_TIMER_BIT (1u << IRQ_TIMER)
/* A ring keeps at most BuffSize - 1 = 511 bytes, so its whole content fits one 512-byte record
   area. Raising this size above IODRIVER_AREA_SIZE would let take_fpga_ring write past the area. */
#define FPGA_RING_SIZE 512

/* Ties the literal request numbers that user space uses to the kernel's own encoding: write
   direction 0x40000000, size 4 in bits 16 and up, type 0xEF and number 1 give 0x4004EF01. */
IOD_STATIC_ASSERT(IODRIVER_IOCTL_TIMER_PERIOD == _IOW(IODRIVER_IOCTL_MAGIC, 1, int), "ioctl 01 encoding");
IOD_STATIC_ASSERT(IODRIVER_IOCTL_DEBUG_FLAGS == _IOW(IODRIVER_IOCTL_MAGIC, 5, int), "ioctl 05 encoding");

/* Set to 1 by the tick and back to 0 by procfs_read. In between, poll reports the file readable
   and further ticks do not wake anyone. */
static int wait_flag;
static DECLARE_WAIT_QUEUE_HEAD(IODriver_wait);
/* About 2 KB each, which is much for a kernel stack, hence static. There is one of each kind, so
   the code relies on one read and one write at a time. */
static IODriverInputBuffer IODriver_Input_var;
static IODriverOutputBuffer IODriver_Output_var;
static MODULE_FRAME sFrame = {IODRIVER_ENTRY, IODRIVER_VERSION, NULL, 0};

static LargeRingBuff DspRcvRingBuff;
static LargeRingBuff KbdRcvRingBuff;
static unsigned char sDspRcvStorage[FPGA_RING_SIZE];
static unsigned char sKbdRcvStorage[FPGA_RING_SIZE];

static uint32_t sLastLoadUs;
/* The register pointer stays NULL until start_tick maps the timer. timer_interrupt writes through
   it, so the mapping has to come before the interrupt line is requested. */
static TIMER_DEVICE sTickTimer = {NULL, IRQ_TIMER, &sLastLoadUs, NULL};
/* The lines this module holds: only these are freed at unload. */
static unsigned sHeldIrqs;

/* ---- Interrupts and the tasklet ---- */

static void AudioGate_do_tasklet(unsigned long inData)
{
    (void)inData;
    IOD_AUDIOgateIRQTasklet(&uart0cfg, &DspRcvRingBuff, &KbdRcvRingBuff, &gKbdParser, &gMuxKbdUc);
}
static DECLARE_TASKLET(AudioGate_tasklet, AudioGate_do_tasklet, 0);

static irqreturn_t timer_interrupt(int inIrq, void* inDevId, struct pt_regs* inRegs)
{
    (void)inIrq;
    (void)inDevId;
    (void)inRegs;
    /* A forced tick is cleared where it was raised; a real one at the timer. */
    if (soc_read(VIC_SOFT_INT) & VIC_TIMER_BIT)
        soc_write(VIC_SOFT_INT_CLEAR, VIC_TIMER_BIT);
    else
        writel(1, &sTickTimer.regs->clear);
    /* A tick the reader has not taken yet is not signalled again. */
    if (!wait_flag) {
        /* The flag goes up before the wake-up because the woken reader tests it again and would go
           back to sleep on a 0. */
        wait_flag = 1;
        wake_up_interruptible(&IODriver_wait);
    }
    return IRQ_HANDLED;
}

/* UART 0 carries the USB link and has its own transmit routine behind this call, while UART 1, the
   panel link, sends straight from its ring. */
static irqreturn_t Uart0_interrupt(int inIrq, void* inDevId, struct pt_regs* inRegs)
{
    (void)inIrq;
    (void)inDevId;
    (void)inRegs;
    uart0_iod_usb_interrupt(&uart0cfg);
    return IRQ_HANDLED;
}

static irqreturn_t Uart1_interrupt(int inIrq, void* inDevId, struct pt_regs* inRegs)
{
    (void)inIrq;
    (void)inDevId;
    (void)inRegs;
    uart_standard_interrupt(&uart1cfg);
    return IRQ_HANDLED;
}

/* Keeps the hard interrupt short and leaves the parsing and queuing to the tasklet. The FPGA's
   interrupt is cleared before the tasklet is scheduled, so one that arrives while the tasklet runs
   schedules it once more instead of being lost. */
static irqreturn_t AudioGate_interrupt(int inIrq, void* inDevId, struct pt_regs* inRegs)
{
    (void)inIrq;
    (void)inDevId;
    (void)inRegs;
    Fpga_ClearInterrupt();
    tasklet_schedule(&AudioGate_tasklet);
    return IRQ_HANDLED;
}

/* ---- File operations ---- */

static int16_t take_fpga_ring(LargeRingBuff* ioRing, uint8_t* outArea)
{
    /* The count is fixed before the read, so bytes that arrive meanwhile wait for the next record.
       With a BuffSize of 512 and 501 bytes remaining free, 512 - 1 - 501 = 10 bytes are taken. */
    const unsigned stored = ioRing->BuffSize - 1 - GetRingBuff_Remaining(ioRing);
    ReadRingBuff(ioRing, stored, outArea);
    return (int16_t)stored;
}

/* Sleeps until a tick unless one is already pending, then drains the four links into the static
   record. The record is returned at its full size even when nothing came in; size[] tells how many
   bytes of each area count. */
static ssize_t procfs_read(struct file* inFile, char __user* outBuffer, size_t inLength, long long* ioOffset)
{
    IODriverInputBuffer* input = &IODriver_Input_var;
    (void)inFile;
    (void)ioOffset;
    if (inLength < sizeof(*input))
        return -EINVAL;
    /* A signal ends the sleep as the tick would. */
    if (!wait_flag)
        (void)wait_event_interruptible(IODriver_wait, wait_flag);
    /* Cleared before the rings are drained, so a tick that falls during the copying is kept and
       the next read returns at once. */
    wait_flag = 0;
    input->size[IODRIVER_UIHW_LINK] =
        (int16_t)uart_read_ring(&uart1cfg, input->data[IODRIVER_UIHW_LINK], IODRIVER_AREA_SIZE);
    input->size[IODRIVER_USB_LINK] =
        (int16_t)uart_read_ring(&uart0cfg, input->data[IODRIVER_USB_LINK], IODRIVER_AREA_SIZE);
    input->size[IODRIVER_DSP_LINK] = take_fpga_ring(&DspRcvRingBuff, input->data[IODRIVER_DSP_LINK]);
    input->size[IODRIVER_KBD_LINK] = take_fpga_ring(&KbdRcvRingBuff, input->data[IODRIVER_KBD_LINK]);
    if (copy_to_user(outBuffer, input, sizeof(*input)))
        return -EFAULT;
    return sizeof(*input);
}

/* The sizes come from user space as signed words and later serve as copy lengths. A negative size
   or one above 512 rejects the whole record before a single link has been written; 512 itself
   passes. */
static int write_sizes_valid(const IODriverOutputBuffer* inOutput)
{
    int link;
    for (link = 0; link < IODRIVER_LINK_COUNT; ++link)
        if (inOutput->size[link] < 0 || inOutput->size[link] > IODRIVER_AREA_SIZE)
            return 0;
    return 1;
}

/* Returns -1 when the panel's bytes do not fit the transmit ring together. A size of 0 passes the
   test and reports 0 bytes written. */
static int write_panel(IODriverOutputBuffer* ioOutput)
{
    const int size = ioOutput->size[IODRIVER_UIHW_LINK];
    /* All or nothing. */
    if (uart_get_free_tx_count(&uart1cfg) < size) {
        ioOutput->written[IODRIVER_UIHW_LINK] = 0;
        return -1;
    }
    /* The free space can only have grown since the test, as the interrupt takes bytes out of the
       transmit ring and does not add to it. */
    ioOutput->written[IODRIVER_UIHW_LINK] =
        (int16_t)uart_write_ring(&uart1cfg, ioOutput->data[IODRIVER_UIHW_LINK], size);
    return 0;
}

/* Serves both the DSP and the keyboard area. An empty area is skipped and leaves its written[]
   word as the caller sent it; otherwise written[] repeats the requested size and the return value
   carries the outcome. */
static int write_fpga_area(IODriverOutputBuffer* ioOutput, int inLink)
{
    const int size = ioOutput->size[inLink];
    if (size == 0)
        return 0;
    ioOutput->written[inLink] = (int16_t)size;
    return do_fpga_write(ioOutput->data[inLink], size);
}

/* Takes one whole record, offers each link its area and goes on to the next link even if one
   refuses. The result is a status word and not a byte count. */
static ssize_t procfs_write(struct file* inFile, const char __user* inBuffer, size_t inLength, long long* ioOffset)
{
    IODriverOutputBuffer* output = &IODriver_Output_var;
    const int16_t* size = output->size;
    uint32_t result;
    int usbStatus = 0;
    int panelStatus;
    int dspStatus;
    int kbdStatus;
    (void)inFile;
    (void)ioOffset;
    if (inLength < sizeof(*output))
        return -EINVAL;
    if (copy_from_user(output, inBuffer, sizeof(*output)))
        return -EFAULT;
    if (!write_sizes_valid(output))
        return -EINVAL;
    if ((gIODriver_TraceFlags & IODRIVER_TRACE_WRITE_SIZES) && (size[0] || size[1] || size[2] || size[3]))
        printk(KERN_INFO "IODRIVER WRITE USB %d UI %d DSP %d KBD %d\n", size[0], size[1], size[2], size[3]);
    if (size[IODRIVER_USB_LINK] != 0) {
        output->written[IODRIVER_USB_LINK] = (int16_t)iod_write_usb_link(
            &uart0cfg, &gUcParser, size[IODRIVER_USB_LINK], output->data[IODRIVER_USB_LINK]);
        /* Just a count of 0 is a failure here; a partly accepted USB area shows in written[]
           alone. */
        usbStatus = output->written[IODRIVER_USB_LINK] == 0 ? -1 : 0;
    }
    panelStatus = write_panel(output);
    dspStatus = write_fpga_area(output, IODRIVER_DSP_LINK);
    kbdStatus = write_fpga_area(output, IODRIVER_KBD_LINK);
    /* The counts go back into the caller's own record at offset 10, hence the cast that drops
       const. The buffer must be writable, or the call ends in -EFAULT after the links have already
       received their bytes. */
    if (copy_to_user((char __user*)inBuffer + offsetof(IODriverOutputBuffer, written), output->written,
                     sizeof(output->written)))
        return -EFAULT;
    /* Bits 0-7 hold the DSP status, bits 8-15 are set for a panel failure, bits 16-23 for a USB
       failure, and bit 31 marks any failure. A refused panel area alone gives 0x8000FF00, which is
       negative once cast to int32_t. */
    result = (uint32_t)dspStatus & 0xFFu;
    if (panelStatus == -1)
        result |= 0xFFu << 8;
    if (usbStatus == -1)
        result |= 0xFFu << 16;
    /* A failed keyboard-card write counts as a failure of the record too. */
    if (usbStatus == -1 || panelStatus == -1 || dspStatus < 0 || kbdStatus < 0)
        result |= 1u << 31;
    return (ssize_t)(int32_t)result;
}

/* Registers the caller on the tick's queue and reports the flag without clearing it, so the file
   stays readable until a read takes the tick. */
static unsigned int procfs_poll(struct file* inFile, poll_table* ioWait)
{
    poll_wait(inFile, &IODriver_wait, ioWait);
    return wait_flag ? POLLIN | POLLRDNORM : 0;
}

/* The settings change only when the whole argument could be read. */
static int copy_setting(void* outSetting, unsigned long inArgument, unsigned long inSize, const char* inName)
{
    /* Sized for the larger of the two settings, the 134-byte zones record; the MIDI settings need
       18 bytes. A caller with a bigger inSize needs a bigger buffer here. */
    unsigned char copy[IODRIVER_ZONES_RECORD_SIZE];
    if (copy_from_user(copy, (const void __user*)inArgument, inSize)) {
        printk(KERN_INFO "ioctl(%s): arg not copied\n", inName);
        return -ENOTTY;
    }
    memcpy(outSetting, copy, inSize);
    return 0;
}

static int Uart_ioctl(struct inode* inInode, struct file* inFile, unsigned int inCommand, unsigned long inArgument)
{
    (void)inInode;
    (void)inFile;
    /* Number 0 and a known number with another size or direction get past this test, but the
       switch compares the full command and turns them down in its default branch. */
    if (_IOC_TYPE(inCommand) != IODRIVER_IOCTL_MAGIC || _IOC_NR(inCommand) > IODRIVER_IOCTL_LAST_NR)
        return -ENOTTY;
    switch (inCommand) {
    case IODRIVER_IOCTL_TIMER_PERIOD:
        /* For requests 01, 02 and 05 the argument is the value itself, while 03 and 04 pass a
           user-space pointer. A period of exactly 300000 is accepted. */
        if (inArgument > IODRIVER_MAX_TIMER_PERIOD_US) {
            printk(KERN_INFO "IODriver_ioctl: max value is 300000us \n");
            return -ENOTTY;
        }
        do_timer_ioctl(&sTickTimer, TIMER_IOCTL_SET_DELAY_US, inArgument);
        return 0;
    case IODRIVER_IOCTL_TRACE_FLAGS:
        gIODriver_TraceFlags = (unsigned)inArgument;
        return 0;
    case IODRIVER_IOCTL_MIDI_CHANNELS:
        return copy_setting(gMidiSettings, inArgument, sizeof(gMidiSettings), "IODRIVER_IOCTL_MIDI_CHANNELS");
    /* The length is the 134-byte record that user space supplies, not sizeof(gZonesConfig), which
       is 136. */
    case IODRIVER_IOCTL_ZONES_CONFIG:
        return copy_setting(&gZonesConfig, inArgument, IODRIVER_ZONES_RECORD_SIZE, "IODRIVER_IOCTL_ZONES_CONFIG");
    case IODRIVER_IOCTL_DEBUG_FLAGS:
        gDebugFlags = (int)inArgument;
        return 0;
    default:
        printk(KERN_INFO "Timer_ioctl: Unsupported parameter\n");
        return -ENOTTY;
    }
}

static const struct file_operations IODriver_fops = {
    .read = procfs_read,
    .write = procfs_write,
    .poll = procfs_poll,
    .ioctl = Uart_ioctl,
    .open = procfs_open,
    .release = procfs_close,
};

/* ---- Load and unload ---- */

/* A UART's configuration at load: requests and arguments in order. */
struct UartSetting
{
    int request;
    int argument;
};

/* start_uart applies the rows from first to last. New baud divisors take effect at the next write
   of the line control register, so a row that writes it, here the data bits, has to follow the
   baud row. Index 5 is 31250 baud, and the FIFO is off. */
static const struct UartSetting kUart0Settings[] = {
    {UART_IOCTL_BAUD, 5},      {UART_IOCTL_DATA_BITS, 8}, {UART_IOCTL_PARITY, 0},    {UART_IOCTL_STOP_BITS, 1},
    {UART_IOCTL_FIFO, 0},      {UART_IOCTL_RX_LEVEL, 0},  {UART_IOCTL_TX_LEVEL, 2},  {UART_IOCTL_TX_ENABLE, 1},
    {UART_IOCTL_RX_ENABLE, 1}, {UART_IOCTL_ENABLE, 1},
};

/* Index 8 is 115200 baud. This port runs with its FIFO on, so the receive level in the sixth row
   matters here. */
static const struct UartSetting kUart1Settings[] = {
    {UART_IOCTL_BAUD, 8},      {UART_IOCTL_DATA_BITS, 8}, {UART_IOCTL_PARITY, 0},    {UART_IOCTL_STOP_BITS, 1},
    {UART_IOCTL_FIFO, 1},      {UART_IOCTL_RX_LEVEL, 8},  {UART_IOCTL_TX_LEVEL, 2},  {UART_IOCTL_TX_ENABLE, 1},
    {UART_IOCTL_RX_ENABLE, 1}, {UART_IOCTL_ENABLE, 1},
};

static const struct
{
    int port;
    const struct UartSetting* settings;
    int settingCount;
    unsigned irq;
    irq_handler_t handler;
    const char* irqName; /* as the failure line names it */
    /* Governs just the last log line of start_uart; the interrupt sources are unmasked whatever it
       says. */
    int logEnabled;
} kUartSetups[] = {
    {0, kUart0Settings, sizeof(kUart0Settings) / sizeof(kUart0Settings[0]), IRQ_UART0, Uart0_interrupt, "UART0", 0},
    {1, kUart1Settings, sizeof(kUart1Settings) / sizeof(kUart1Settings[0]), IRQ_UART1, Uart1_interrupt, "uart1", 1},
};

/* Notes each granted line as a bit in sHeldIrqs, for example 1 << 23 = 0x800000 for UART 0, so
   line numbers must stay below 32. The NULL device argument has to match the one given to
   free_irq. */
static int request_line(unsigned inIrq, irq_handler_t inHandler, const char* inName)
{
    const int result = request_irq(inIrq, inHandler, SA_INTERRUPT, inName, NULL);
    if (result == 0)
        sHeldIrqs |= 1u << inIrq;
    return result;
}

/* Takes a row of kUartSetups, not a port number. A refused interrupt line is logged and loading
   goes on. */
static void start_uart(int inSetup)
{
    const int port = kUartSetups[inSetup].port;
    UART_CFG_T* uart = uart_open(port);
    int i;
    int result;
    printk(KERN_INFO "UART%d opened\n", port);
    for (i = 0; i < kUartSetups[inSetup].settingCount; ++i)
        uart_ioctl(uart, kUartSetups[inSetup].settings[i].request, kUartSetups[inSetup].settings[i].argument);
    printk(KERN_INFO "UART%d Protocol config : done\n", port);
    result = request_line(kUartSetups[inSetup].irq, kUartSetups[inSetup].handler, kUartSetups[inSetup].irqName);
    if (result)
        printk(KERN_INFO "request irq %s failed: %d", kUartSetups[inSetup].irqName, result);
    else
        printk(KERN_INFO "UART%d IRQ registered\n", port);
    /* uart_open left every source masked, so the port raises no interrupt before its handler is in
       place and its settings are made. */
    uart_ioctl(uart, UART_IOCTL_UNMASK_INT, UART_INT_RX | UART_INT_TX);
    if (kUartSetups[inSetup].logEnabled)
        printk(KERN_INFO "UART%d IRQ enabled\n", port);
}

static void start_tick(void)
{
    sTickTimer.regs = (TIMER_REGS_T __iomem*)ioremap(TIMER3_PHYS, sizeof(TIMER_REGS_T));
    do_timer_open(&sTickTimer);
    /* The timer is stopped, set up and cleared before its line is requested, and started last, so
       the first tick to reach the handler belongs to the new period. */
    do_timer_ioctl(&sTickTimer, TIMER_IOCTL_STOP, 0);
    do_timer_ioctl(&sTickTimer, TIMER_IOCTL_SET_PERIODIC, 1);
    do_timer_ioctl(&sTickTimer, TIMER_IOCTL_SET_DELAY_US, TICK_PERIOD_US);
    do_timer_ioctl(&sTickTimer, TIMER_IOCTL_CLEAR, 0);
    (void)request_line(IRQ_TIMER, timer_interrupt, IODRIVER_ENTRY);
    do_timer_ioctl(&sTickTimer, TIMER_IOCTL_START, 0);
    printk(KERN_INFO "Timer started\n");
}

static void start_fpga(void)
{
    int result;
    /* The rings must exist before the interrupt is requested, as the tasklet it triggers fills
       them. One size argument is passed for both, so the two storage arrays have to keep the same
       length. */
    do_Fpga_open(&DspRcvRingBuff, sDspRcvStorage, FPGA_RING_SIZE, &KbdRcvRingBuff, sKbdRcvStorage);
    result = request_line(IRQ_FPGA, AudioGate_interrupt, "FPGA_AU");
    if (result)
        printk(KERN_INFO "request irq FPGA_AU failed: %d", result);
    else
        printk(KERN_INFO "FPGA_AU IRQ registered\n");
    printk(KERN_INFO "FPGA_AU driver started\n");
}

static void log_interrupt_config(void)
{
    static const char* const kTriggers[4] = {"LOWLEV   ", "HIGHLEV  ", "FALLING  ", "RISING   "};
    const uint32_t config = soc_read(RCPC_EXT_INT_CONFIG);
    const uint32_t enabled = soc_read(VIC_INT_ENABLE);
    const char* trigger[8];
    const char* enable[8];
    int i;
    for (i = 0; i < 8; ++i) {
        const int line = 7 - i;
        trigger[i] = kTriggers[(config >> (2 * line)) & 3];
        enable[i] = (enabled >> line) & 1 ? "YES      " : "NO       ";
    }
    printk(KERN_INFO "INTERRUPTS CFG:\n");
    printk(KERN_INFO "- EXT_INT_CFG 0x%08x\n", config);
    printk(KERN_INFO "- VIC_INT_ENA 0x%08x\n", enabled);
    printk(KERN_INFO "  INT7     INT6     INT5     INT4     INT3     INT2     INT1     INT0\n");
    printk(KERN_INFO "  %s%s%s%s%s%s%s%s\n", trigger[0], trigger[1], trigger[2], trigger[3], trigger[4], trigger[5],
           trigger[6], trigger[7]);
    printk(KERN_INFO "  %s%s%s%s%s%s%s%s\n", enable[0], enable[1], enable[2], enable[3], enable[4], enable[5],
           enable[6], enable[7]);
}

static int __init IODriver_init(void)
{
    int created;
    gIODriver_TraceFlags = 0;
    /* The entry is created first; if that fails, no hardware has been touched and there is nothing
       to undo. */
    created = module_frame_create(&sFrame, &IODriver_fops);
    if (created)
        return created;

    /* The note tables, parsers and multiplexer are set up before the UARTs and the FPGA start,
       because their interrupt paths use them at once. */
    IODZones_ClearNotes();
    IODriverGlobals_InitMessagePath();
    printk(KERN_INFO "INIT gKbdMsgBuf, gUcMsgBuf, gKbdParser, gUcParser, gUcParser\n");
    start_uart(0);
    start_uart(1);
    start_tick();
    start_fpga();

    module_frame_init_done(&sFrame);
    log_interrupt_config();
    return 0;
}

/* Nothing of the module may run once it is gone: the tick, the UART sources and the tasklet stop. */
static void __exit IODriver_exit(void)
{
    static const unsigned kLines[] = {IRQ_UART0, IRQ_UART1, IRQ_TIMER, IRQ_FPGA};
    unsigned i;
    /* The entry goes first, so no new file call arrives while the hardware is being shut down. */
    module_frame_remove(&sFrame);
    do_timer_ioctl(&sTickTimer, TIMER_IOCTL_STOP, 0);
    uart_ioctl(&uart0cfg, UART_IOCTL_MASK_INT, UART_INT_ALL);
    uart_ioctl(&uart1cfg, UART_IOCTL_MASK_INT, UART_INT_ALL);
    /* A line that another module holds (the FPGA's, say) is not ours to free. */
    for (i = 0; i < sizeof(kLines) / sizeof(kLines[0]); ++i)
        if (sHeldIrqs & (1u << kLines[i]))
            free_irq(kLines[i], NULL);
    /* Comes after the lines are freed, since the FPGA handler could otherwise schedule the tasklet
       again. The call waits for a run in progress to end. */
    tasklet_kill(&AudioGate_tasklet);
}

module_init(IODriver_init);
module_exit(IODriver_exit);
MODULE_LICENSE(DRIVER_LICENSE);
MODULE_DESCRIPTION(IODRIVER_DESCRIPTION);
