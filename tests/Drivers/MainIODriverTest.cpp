// MainIODriver through /proc/IODriver as the main program's IO thread uses it: load and unload,
// the tick and the read record, the write record on each link, and the ioctls.
#include <poll.h>

#include <cerrno>
#include <string>

#include "Drivers/IODriver/IODriverRecords.h"
#include "Platform/Kernel/rz_kernel.h"
#include "tests/Drivers/MainIODriverFixture.h"

using namespace UC;
using namespace IODriverTesting;
using UC::Board::CBackgroundRead;

namespace {

// Physical register addresses, used through the simulated bus to check the hardware state directly
// instead of by the driver's own report.
constexpr uint32_t kTimer3Control = 0xFFFC5028;
constexpr uint32_t kUart0Imsc = 0xFFFC0038;
constexpr uint32_t kUart1Imsc = 0xFFFC1038;
constexpr uint32_t kVicSoftInt = 0xFFFFF018;

using MainIODriverTest = MainIODriverFixture;

// Serves only to occupy an interrupt line.
irqreturn_t Holder(int, void*, struct pt_regs*)
{
    return IRQ_HANDLED;
}

}  // namespace

// Uses a plain board without the fixture, since the load itself is under test and the log has to
// be seen from its first line.
TEST(MainIODriverLoadTest, LoadLogAndInterruptConfiguration)
{
    Board::CSimBoard board;
    Board::Kernel::ClearLog();
    ASSERT_EQ(0, board.Insmod("MainIODriver"));
    // The whole log is compared, so order, spacing and the level prefix all count. In the enable
    // mask 0x01900010 bits 4, 20, 23 and 24 are set. Bit 4 is the FPGA line, the one shown as
    // enabled and rising in the table, and bit 20 is the timer.
    const std::vector<std::string> expected = {
        "<6>/proc/IODriver created\n",
        "<6>INIT gKbdMsgBuf, gUcMsgBuf, gKbdParser, gUcParser, gUcParser\n",
        "<6>UART0 opened\n",
        "<6>UART0 Protocol config : done\n",
        "<6>UART0 IRQ registered\n",
        "<6>UART1 opened\n",
        "<6>UART1 Protocol config : done\n",
        "<6>UART1 IRQ registered\n",
        "<6>UART1 IRQ enabled\n",
        "<6>Timer started\n",
        "<6>FPGA_AU set trigger type : done\n",
        "<6>FPGA_AU GPIO config : Kalvex v1.1\n",
        "<6>FPGA_AU clear interrupt: done\n",
        "<6>FPGA_AU IRQ registered\n",
        "<6>FPGA_AU driver started\n",
        "<6>IODriver init done\n",
        "<6>IODriver VERSION= 901.0.109\n",
        "<6>INTERRUPTS CFG:\n",
        "<6>- EXT_INT_CFG 0x00000300\n",
        "<6>- VIC_INT_ENA 0x01900010\n",
        "<6>  INT7     INT6     INT5     INT4     INT3     INT2     INT1     INT0\n",
        "<6>  LOWLEV   LOWLEV   LOWLEV   RISING   LOWLEV   LOWLEV   LOWLEV   LOWLEV   \n",
        "<6>  NO       NO       NO       YES      NO       NO       NO       NO       \n",
    };
    EXPECT_EQ(expected, Board::Kernel::Log());
    // The UARTs as configured: UART0 at the MIDI rate without FIFO, UART1 at 115200 with it.
    EXPECT_EQ(320095u, board.Soc().Uart(0).FrameNs());
    // Ten bits at 115200 baud take 86805 ns.
    EXPECT_EQ(86805u, board.Soc().Uart(1).FrameNs());
    EXPECT_EQ(0x30u, board.Soc().Bus().Read32(kUart0Imsc));
}

TEST(MainIODriverLoadTest, FpgaLineHeldElsewhereIsReportedAndStaysWithItsHolder)
{
    Board::CSimBoard board;
    ASSERT_EQ(0, request_irq(4, Holder, SA_INTERRUPT, "AudioGate", nullptr));
    Board::Kernel::ClearLog();
    // A refused FPGA interrupt does not stop the load, which still returns 0.
    ASSERT_EQ(0, board.Insmod("MainIODriver"));
    const std::string log = Board::Kernel::LogText();
    // The failure message has no line end, so the next message follows on the same line and the
    // search text has to join them.
    EXPECT_NE(std::string::npos, log.find("<6>request irq FPGA_AU failed: -16<6>FPGA_AU driver started\n")) << log;
    ASSERT_EQ(0, board.Rmmod("MainIODriver"));
    EXPECT_EQ(std::string::npos, Board::Kernel::LogText().find("left registered"));
    // The holder still has the line: a second request is refused.
    EXPECT_EQ(-EBUSY, request_irq(4, Holder, SA_INTERRUPT, "again", nullptr));
    free_irq(4, nullptr);
}

TEST_F(MainIODriverTest, ReadReturnsAtEachTickWithEmptyLinks)
{
    CBackgroundRead first(mFd, sizeof(IODriverInputBuffer));
    // One nanosecond before the tick the read still waits, and the next step releases it. This
    // pins the tick to exactly 10 ms.
    Platform::Host::AdvanceBy(kTick - 1);
    EXPECT_FALSE(first.Returned());
    Platform::Host::AdvanceBy(1);
    ASSERT_EQ(ssize_t(sizeof(IODriverInputBuffer)), first.Join());
    const InputRecord record = DecodeInput(first.Bytes());
    for (const Bytes& area : record.areas)
        EXPECT_TRUE(area.empty());
    // A second read in the same tick waits for the next one.
    CBackgroundRead second(mFd, sizeof(IODriverInputBuffer));
    Platform::Host::AdvanceBy(kTick - 1);
    EXPECT_FALSE(second.Returned());
    Platform::Host::AdvanceBy(1);
    // The comma operator makes Join run before ReturnedAt is asked. The first read used up the
    // tick at 10 ms, so this one returns at 20 ms.
    EXPECT_EQ(2 * kTick, (second.Join(), second.ReturnedAt()));
}

TEST_F(MainIODriverTest, PollShowsTheTickAndShortReadsAreRefused)
{
    // POLLOUT is requested as well but is not reported, so the result after a tick shows the two
    // read events alone.
    pollfd fds{mFd, POLLIN | POLLRDNORM | POLLOUT, 0};
    EXPECT_EQ(0, Platform::DevPoll(&fds, 1, 0));
    Platform::Host::AdvanceBy(kTick);
    EXPECT_EQ(1, Platform::DevPoll(&fds, 1, 0));
    EXPECT_EQ(POLLIN | POLLRDNORM, fds.revents);
    // A buffer one byte short is refused with EINVAL, and the refusal must not use up the tick.
    Bytes small(sizeof(IODriverInputBuffer) - 1);
    EXPECT_EQ(-1, Platform::DevRead(mFd, small.data(), small.size()));
    EXPECT_EQ(EINVAL, errno);
    // The tick is still there for a full read.
    CBackgroundRead read(mFd, sizeof(IODriverInputBuffer));
    // The clock has not moved since the refusal, so this read returns at once from the tick that
    // is still pending.
    EXPECT_TRUE(read.Returned());
}

TEST_F(MainIODriverTest, SignalEndsTheWaitWithTheDataPresent)
{
    // The word is four bytes, 0xA5 and the three given here, which need about 0.35 ms at 115200
    // baud. It has arrived by 1 ms, yet the read goes on waiting, because data alone does not wake
    // it.
    mBoard.Panel().SendControlWord(0x05, 0x01, 0x23);
    CBackgroundRead read(mFd, sizeof(IODriverInputBuffer));
    Platform::Host::AdvanceBy(kMs);
    ASSERT_FALSE(read.Returned());
    read.Interrupt();
    // An interrupted read returns a full record with what has arrived so far, not an error.
    ASSERT_EQ(ssize_t(sizeof(IODriverInputBuffer)), read.Join());
    EXPECT_EQ(kMs, read.ReturnedAt());
    EXPECT_EQ((Bytes{0xA5, 0x05, 0x01, 0x23}), DecodeInput(read.Bytes()).areas[IODRIVER_UIHW_LINK]);
}

TEST_F(MainIODriverTest, PanelControlWordsArriveInThePanelArea)
{
    // Uses up the first tick, so that the words below all belong to the period that starts at 10
    // ms.
    ReadAtTick();
    mBoard.Panel().SendControlWord(0x05, 0x0A, 0xBC);  // fills the FIFO to its level: an interrupt
    mBoard.Panel().SendControlWord(0x80, 0x01, 0x00);
    mBoard.Panel().SendControlWord(0x41, 0x0F, 0x00);
    Platform::Host::AdvanceBy(2 * kMs);
    mBoard.Panel().SendControlWord(0x42, 0x01, 0x00);  // still on the line at the tick
    // The clock goes from 12 ms to 22 ms, and the read returns at the tick in between, at 20 ms,
    // with the four words in the order they were sent.
    const InputRecord record = ReadAtTick();
    EXPECT_EQ((Bytes{0xA5, 0x05, 0x0A, 0xBC, 0xA5, 0x80, 0x01, 0x00, 0xA5, 0x41, 0x0F, 0x00, 0xA5, 0x42, 0x01, 0x00}),
              record.areas[IODRIVER_UIHW_LINK]);
    EXPECT_TRUE(record.areas[IODRIVER_USB_LINK].empty());
}

TEST_F(MainIODriverTest, UsbAreaGoesOutAtTheMidiRate)
{
    const Platform::Nanoseconds start = Platform::Host::Now();
    OutputRecord record;
    record.Area(IODRIVER_USB_LINK, {0x90, 0x3C, 0x40});
    EXPECT_EQ(0, Write(record));
    // The write reports the three bytes as taken at once, although they need almost 1 ms on the
    // line.
    EXPECT_EQ(3, record.Written(IODRIVER_USB_LINK));
    Platform::Host::AdvanceBy(5 * kMs);
    const auto received = mBoard.UsbController().Received();
    ASSERT_EQ(1u, received.size());
    EXPECT_EQ((Bytes{0x90, 0x3C, 0x40}), received[0].bytes);
    // Exactly 31250 baud would give 320000 ns for a byte; the divisors make it slightly longer.
    // Three bytes end 960285 ns after the write.
    const Platform::Nanoseconds frame = 320095;  // 10 bits at 31250 baud from the divisors 29 and 32
    EXPECT_EQ(start + frame, received[0].firstAt);
    EXPECT_EQ(start + 3 * frame, received[0].lastAt);
}

TEST_F(MainIODriverTest, MessageRefusedByTheFullRingGoesOutLaterExactlyOnce)
{
    Bytes area;
    std::vector<Bytes> sysex;
    for (int m = 0; m < 4; ++m) {
        Bytes message{0xF0};
        // The mask keeps the data bytes below 0x80, so none is read as a status byte. The offset m
        // * 16 makes the four messages differ, so a lost, repeated or swapped one shows.
        for (int i = 0; i < 126; ++i)
            message.push_back(uint8_t((m * 16 + i) & 0x7F));
        message.push_back(0xF7);
        sysex.push_back(message);
        area.insert(area.end(), message.begin(), message.end());
    }
    OutputRecord first;
    first.Area(IODRIVER_USB_LINK, area);
    EXPECT_EQ(0, Write(first));
    // The ring stores a count byte with each message: three take 3 * 129 = 387 bytes, and a fourth
    // would need 516 of the 511 available. The count covers whole messages only, so the caller
    // knows to resend from byte 384.
    ASSERT_EQ(3 * 128, first.Written(IODRIVER_USB_LINK));  // the ring holds three messages of 128 + 1

    Platform::Host::AdvanceBy(kTick);
    OutputRecord next;
    // Only the refused message is sent again. If the driver had kept a part of it, the host would
    // receive it damaged or twice.
    next.Area(IODRIVER_USB_LINK, sysex[3]);
    EXPECT_EQ(0, Write(next));
    EXPECT_EQ(128, next.Written(IODRIVER_USB_LINK));
    // The four messages are 512 bytes, about 164 ms at the MIDI rate, so 200 ms lets them all
    // finish.
    Platform::Host::AdvanceBy(200 * kMs);
    const auto received = mBoard.UsbController().Received();
    ASSERT_EQ(4u, received.size());
    for (size_t m = 0; m < 4; ++m)
        EXPECT_EQ(sysex[m], received[m].bytes) << m;
}

TEST_F(MainIODriverTest, NothingTakenWhenTheRingIsFullAtTheFirstMessage)
{
    Bytes notes;
    // The 170 notes are 510 bytes, which fits the area but not the ring, where each note takes
    // four bytes with its count. After 127 notes 508 bytes are used and 3 are free.
    for (int i = 0; i < 170; ++i)
        notes.insert(notes.end(), {0x90, uint8_t(i % 128), 0x40});
    OutputRecord first;
    first.Area(IODRIVER_USB_LINK, notes);
    EXPECT_EQ(0, Write(first));
    EXPECT_EQ(127 * 3, first.Written(IODRIVER_USB_LINK));  // 127 messages of 3 + 1 in 511 bytes
    OutputRecord sysex;
    sysex.Area(IODRIVER_USB_LINK, {0xF0, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0xF7});
    // The clock has not moved, so the ring is still full and the 9-byte message cannot enter. The
    // status has its top bit set and 0xFF in the third byte, the place of the USB link, because
    // not one message was taken.
    EXPECT_EQ(int32_t(0x80FF0000), Write(sysex));
    EXPECT_EQ(0, sysex.Written(IODRIVER_USB_LINK));
}

TEST_F(MainIODriverTest, UnfinishedMessageIsTakenAndCompletedByTheNextArea)
{
    OutputRecord first;
    // The message has no end byte yet. The parser keeps the three bytes between writes, and they
    // count as taken, so the caller must not send them again.
    first.Area(IODRIVER_USB_LINK, {0xF0, 0x00, 0x3A});
    EXPECT_EQ(0, Write(first));
    EXPECT_EQ(3, first.Written(IODRIVER_USB_LINK));
    OutputRecord second;
    // The first two bytes complete the earlier message. 0x3C follows without a status byte, and
    // 0xC1 0x05 is a complete two-byte message.
    second.Area(IODRIVER_USB_LINK, {0x7E, 0xF7, 0x3C, 0xC1, 0x05});
    EXPECT_EQ(0, Write(second));
    EXPECT_EQ(5, second.Written(IODRIVER_USB_LINK));  // the stray 0x3C is parsed and dropped
    Platform::Host::AdvanceBy(5 * kMs);
    const auto received = mBoard.UsbController().Received();
    ASSERT_EQ(2u, received.size());
    EXPECT_EQ((Bytes{0xF0, 0x00, 0x3A, 0x7E, 0xF7}), received[0].bytes);
    EXPECT_EQ((Bytes{0xC1, 0x05}), received[1].bytes);
}

TEST_F(MainIODriverTest, PanelAreaIsSentWholeOrNotAtAll)
{
    OutputRecord leds;
    leds.Area(IODRIVER_UIHW_LINK, {0x81, 0x04, 0x0F, 0x00});
    EXPECT_EQ(0, Write(leds));
    EXPECT_EQ(4, leds.Written(IODRIVER_UIHW_LINK));
    Platform::Host::AdvanceBy(kMs);
    EXPECT_EQ(0x81, mBoard.Panel().BankValue(2));
    EXPECT_EQ(0x0F, mBoard.Panel().BankValue(0));

    // Two full areas fill the ring (the FIFO takes 16 at once); the third does not fit.
    OutputRecord full;
    // No time passes between the writes, so nothing drains from the ring in the meantime.
    full.Area(IODRIVER_UIHW_LINK, Bytes(512, 0x01));
    EXPECT_EQ(0, Write(full));
    EXPECT_EQ(0, Write(full));
    // The preset 77 shows that the driver itself stores the 0 when it refuses the area.
    full.Written(IODRIVER_UIHW_LINK, 77);
    // The panel link has its 0xFF in the second byte of the status.
    EXPECT_EQ(int32_t(0x8000FF00), Write(full));
    EXPECT_EQ(0, full.Written(IODRIVER_UIHW_LINK));
}

TEST_F(MainIODriverTest, WriteOfNothingKeepsTheCallersCounts)
{
    // The presets 40 to 43 tell a count written by the driver from one left as it was. With all
    // areas empty only link 1 is set to 0, so a caller cannot read the other counts as bytes
    // taken.
    OutputRecord record;
    for (int link = 0; link < IODRIVER_LINK_COUNT; ++link)
        record.Written(link, 40 + link);
    EXPECT_EQ(0, Write(record));
    EXPECT_EQ(40, record.Written(0));
    EXPECT_EQ(0, record.Written(1));
    EXPECT_EQ(42, record.Written(2));
    EXPECT_EQ(43, record.Written(3));
}

TEST_F(MainIODriverTest, MalformedWritesAreRefusedWhole)
{
    OutputRecord record;
    // The USB area is valid on purpose. It must not go out when another part of the record is
    // refused, so sizes have to be checked before anything is sent.
    record.Area(IODRIVER_USB_LINK, {0x90, 0x3C, 0x40});
    EXPECT_EQ(-1, Platform::DevWrite(mFd, record.Raw().data(), sizeof(IODriverOutputBuffer) - 1));
    EXPECT_EQ(EINVAL, errno);
    // The accepted sizes run from 0 to 512, and these two values lie just outside.
    for (int bad : {-1, 513}) {
        OutputRecord sized = record;
        sized.Size(IODRIVER_KBD_LINK, bad);
        EXPECT_EQ(-1, Write(sized)) << bad;
        EXPECT_EQ(EINVAL, errno);
    }
    Platform::Host::AdvanceBy(5 * kMs);
    EXPECT_TRUE(mBoard.UsbController().Received().empty());
}

TEST_F(MainIODriverTest, DspAndKeyboardAreasReachTheFpga)
{
    OutputRecord start;
    start.Area(IODRIVER_DSP_LINK, {0xC0, 0x01});
    // A successful write returns the number of DSP bytes. The USB, panel and keyboard counts are
    // found only in the record.
    EXPECT_EQ(2, Write(start));
    EXPECT_EQ(1u, mFpga.StartCommands());
    EXPECT_EQ(0x01, mFpga.LastStartArgument());
    EXPECT_TRUE(LogHas("<6>START FPGA size 2 0xc0 0x01\n"));

    OutputRecord messages;
    // The DSP area holds two messages, each a type, a length and its payload: 0x80 0x02 0x11 0x22
    // and 0x80 0x01 0x33. The keyboard area has the same form, with four payload bytes.
    messages.Area(IODRIVER_DSP_LINK, {0x80, 0x02, 0x11, 0x22, 0x80, 0x01, 0x33});
    messages.Area(IODRIVER_KBD_LINK, {0x06, 0x04, 0x5A, 0x02, 0x01, 0x06});
    EXPECT_EQ(7, Write(messages));
    EXPECT_EQ(7, messages.Written(IODRIVER_DSP_LINK));
    EXPECT_EQ(6, messages.Written(IODRIVER_KBD_LINK));
    ASSERT_EQ(2u, mDsp.Received().size());
    EXPECT_EQ((Bytes{0x11, 0x22}), mDsp.Received()[0]);
    EXPECT_EQ((std::vector<Bytes>{{0x5A, 0x02, 0x01, 0x06}}), mKeyboard.Received());

    // An unknown type ends the area's write; the area still counts as taken.
    OutputRecord bad;
    // A valid message comes first and the unknown type 0x55 follows. The status has 0xFF in its
    // lowest byte for the DSP link, while the count still covers all four bytes, so the caller
    // does not repeat the area.
    bad.Area(IODRIVER_DSP_LINK, {0x80, 0x01, 0x11, 0x55});
    EXPECT_EQ(int32_t(0x800000FF), Write(bad));
    EXPECT_EQ(4, bad.Written(IODRIVER_DSP_LINK));
    // So does a failed keyboard-card write, which the status now shows.
    OutputRecord badKeyboard;
    // The message announces nine bytes but only one follows. The keyboard link has no byte of its
    // own in the status, so the top bit alone reports the failure.
    badKeyboard.Area(IODRIVER_KBD_LINK, {0x06, 0x09, 0x01});
    EXPECT_EQ(int32_t(0x80000000), Write(badKeyboard));
    EXPECT_EQ(3, badKeyboard.Written(IODRIVER_KBD_LINK));
}

TEST_F(MainIODriverTest, FpgaMessagesArriveInTheirAreas)
{
    const uint8_t dsp[] = {0x01, 0x02, 0x03, 0x04};
    mFpga.SendFromDsp(dsp, sizeof(dsp));
    // Head byte 0x14 means type 1 with four bytes. The keyboard area keeps the head byte, because
    // the program receives the stream as the card sent it.
    mKeyboard.SendStream({0x14, 0x01, 0x05, 0x12, 0x34});
    const InputRecord record = ReadAtTick();
    EXPECT_EQ((Bytes{0x01, 0x02, 0x03, 0x04}), record.areas[IODRIVER_DSP_LINK]);
    EXPECT_EQ((Bytes{0x14, 0x01, 0x05, 0x12, 0x34}), record.areas[IODRIVER_KBD_LINK]);
    Platform::Host::AdvanceBy(5 * kMs);
    EXPECT_TRUE(mBoard.UsbController().Received().empty());  // not MIDI
}

TEST_F(MainIODriverTest, TraceFlagsLogWriteSizes)
{
    // Both flags are set through ioctls before the write, and the lines are looked up without
    // moving the clock, so the first USB byte is already handed over during the write.
    ASSERT_EQ(0, Ioctl(IODRIVER_IOCTL_TRACE_FLAGS, 2));
    ASSERT_EQ(0, Ioctl(IODRIVER_IOCTL_DEBUG_FLAGS, 4));
    OutputRecord record;
    record.Area(IODRIVER_USB_LINK, {0x90, 0x3C, 0x40}).Area(IODRIVER_UIHW_LINK, {0x01, 0x00});
    Write(record);
    EXPECT_TRUE(LogHas("<6>IODRIVER WRITE USB 3 UI 2 DSP 0 KBD 0\n"));
    EXPECT_TRUE(LogHas("USBT: 0x90\n"));
    EXPECT_TRUE(LogHas("USBT: SB_C1 IMSC 0x30 NTS 2 UCNMS 0 KBDNMS 0\n"));
}

TEST_F(MainIODriverTest, IoctlRequestsAndRefusals)
{
    // A null log means that the request must log nothing, since the whole log is compared and not
    // searched.
    struct Case
    {
        unsigned long request;
        unsigned long argument;
        int result;  // 0, or the errno
        const char* log;
    };
    const Case cases[] = {
        {IODRIVER_IOCTL_TIMER_PERIOD, 300000, 0, nullptr},
        {IODRIVER_IOCTL_TIMER_PERIOD, 300001, ENOTTY, "<6>IODriver_ioctl: max value is 300000us \n"},
        {IODRIVER_IOCTL_TRACE_FLAGS, 0, 0, nullptr},
        {IODRIVER_IOCTL_DEBUG_FLAGS, 0, 0, nullptr},
        {0xEF06, 0, ENOTTY, nullptr},
        {0x4004EE01, 0, ENOTTY, nullptr},
        {0xEF00, 0, ENOTTY, "<6>Timer_ioctl: Unsupported parameter\n"},
        {0xEF01, 0, ENOTTY, "<6>Timer_ioctl: Unsupported parameter\n"},
        {IODRIVER_IOCTL_MIDI_CHANNELS, 0, ENOTTY, "<6>ioctl(IODRIVER_IOCTL_MIDI_CHANNELS): arg not copied\n"},
        {IODRIVER_IOCTL_ZONES_CONFIG, 0, ENOTTY, "<6>ioctl(IODRIVER_IOCTL_ZONES_CONFIG): arg not copied\n"},
    };
    for (const Case& c : cases) {
        Board::Kernel::ClearLog();
        // A successful call need not reset errno, so it is cleared here and compared only for the
        // cases that should fail.
        errno = 0;
        EXPECT_EQ(c.result ? -1 : 0, Ioctl(c.request, c.argument)) << std::hex << c.request;
        EXPECT_EQ(c.result, c.result ? errno : 0) << std::hex << c.request;
        EXPECT_EQ(c.log ? std::string(c.log) : std::string(), Board::Kernel::LogText()) << std::hex << c.request;
    }
}

TEST_F(MainIODriverTest, TimerPeriodSetsTheTick)
{
    // Moves into the middle of a running 10 ms period, which shows whether the new period starts
    // at the request or at the next old tick.
    Platform::Host::AdvanceBy(3 * kMs);
    ASSERT_EQ(0, Ioctl(IODRIVER_IOCTL_TIMER_PERIOD, 100000));
    // The new period counts from the request: 20160 ticks of the bus clock / 256.
    const Platform::Nanoseconds period = 20160ULL * 256 * Platform::kNsPerSecond / 51609600;
    for (int tick = 1; tick <= 2; ++tick) {
        CBackgroundRead read(mFd, sizeof(IODriverInputBuffer));
        Platform::Host::AdvanceTo(3 * kMs + tick * period - 1);
        EXPECT_FALSE(read.Returned());
        Platform::Host::AdvanceTo(3 * kMs + tick * period);
        ASSERT_TRUE(read.Returned());
    }
}

TEST_F(MainIODriverTest, ForcedTimerInterruptIsAcknowledgedAtTheController)
{
    CBackgroundRead read(mFd, sizeof(IODriverInputBuffer));
    Platform::Host::AdvanceBy(kMs);
    // Raises the timer interrupt by software at 1 ms, well before the timer would at 10 ms. The
    // handler has to wake the reader and also clear this bit, or the interrupt would stay pending.
    mBoard.Soc().Bus().Write32(kVicSoftInt, 1u << 20);
    ASSERT_TRUE(read.Returned());
    EXPECT_EQ(kMs, read.ReturnedAt());
    EXPECT_EQ(0u, Register(kVicSoftInt) & (1u << 20));
}

TEST_F(MainIODriverTest, UnloadStopsTheTickAndTheUarts)
{
    // The open descriptor keeps the module in use, so it has to be closed before the unload can
    // succeed.
    EXPECT_EQ(-EBUSY, mBoard.Rmmod("MainIODriver"));
    Platform::DevClose(mFd);
    mFd = -1;
    Board::Kernel::ClearLog();
    ASSERT_EQ(0, mBoard.Rmmod("MainIODriver"));
    EXPECT_EQ("<6>/proc/IODriver removed  \n", Board::Kernel::LogText());
    // A cleared bit 7 shows the timer stopped, and the zeroed masks show that neither UART can
    // raise an interrupt into the removed driver.
    EXPECT_EQ(0u, Register(kTimer3Control) & (1u << 7));
    EXPECT_EQ(0u, Register(kUart0Imsc));
    EXPECT_EQ(0u, Register(kUart1Imsc));
    // A panel byte and a keyboard note after the unload reach nobody and break nothing.
    mBoard.Panel().SendControlWord(0x01, 0x02, 0x03);
    mKeyboard.NoteOn(60, 100);
    Platform::Host::AdvanceBy(3 * kTick);
    EXPECT_EQ(-1, Platform::DevOpen("/proc/IODriver", O_RDWR));
    EXPECT_EQ(ENOENT, errno);
    // A second load succeeds only if the unload gave back the interrupt lines and the /proc entry.
    EXPECT_EQ(0, mBoard.Insmod("MainIODriver"));  // fresh again
}
