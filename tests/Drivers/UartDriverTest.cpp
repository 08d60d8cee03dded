// The UART driver of the I/O driver on the board's UART models: configuration requests, the
// receive and transmit rings, and the USB-link writer with a full multiplexer ring.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Board/Sim/SimBoard.h"
#include "Drivers/IODriver/IODriverGlobals.h"
#include "Drivers/IODriver/Uart.h"
#include "Platform/Host/VirtualClock.h"
#include "Platform/Kernel/rz_kernel.h"

using namespace UC;

namespace {

using Bytes = std::vector<uint8_t>;
// Exercises the UART driver against the board's UART models, calling its functions directly
// instead of going through a device file. Bytes sent by the peer enter the receive ring through
// the interrupt handler and leave it by uart_read_ring; written bytes fill the transmit FIFO first
// and then wait in the ring. The last test feeds the USB-link writer, whose parser puts whole
// messages into the message ring. Configurations, parser and message ring are globals shared by
// the tests, so SetUp resets them.
constexpr uint32_t kUart0 = 0xFFFC0000;
constexpr uint32_t kUart1 = 0xFFFC1000;

irqreturn_t Uart1Handler(int, void*, struct pt_regs*)
{
    uart_standard_interrupt(&uart1cfg);
    return IRQ_HANDLED;
}

class UartDriverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // These globals outlive the board of a single test. Zeroed, a configuration counts as
        // never opened, and the checks on uart2cfg rely on that.
        std::memset(&uart0cfg, 0, sizeof(uart0cfg));
        std::memset(&uart1cfg, 0, sizeof(uart1cfg));
        std::memset(&uart2cfg, 0, sizeof(uart2cfg));
        IODriverGlobals_InitMessagePath();
    }
    uint32_t Register(uint32_t inPhysical) { return mBoard.Soc().Bus().Read32(inPhysical); }
    void SetRegister(uint32_t inPhysical, uint32_t inValue) { mBoard.Soc().Bus().Write32(inPhysical, inValue); }
    // UART1 as the module sets it up, with its interrupt served.
    UART_CFG_T* OpenPanelPort()
    {
        UART_CFG_T* port = uart_open(1);
        uart_ioctl(port, UART_IOCTL_FIFO, 1);
        uart_ioctl(port, UART_IOCTL_RX_LEVEL, 8);
        // The handler is in place before the sources are unmasked, so the first interrupt finds
        // it. The calling test must release the line with free_irq and the same null id.
        EXPECT_EQ(0, request_irq(24, Uart1Handler, SA_INTERRUPT, "uart1", nullptr));
        uart_ioctl(port, UART_IOCTL_UNMASK_INT, UART_INT_RX | UART_INT_TX);
        return port;
    }
    void PeerSends(size_t inCount)
    {
        Bytes bytes(inCount);
        for (size_t i = 0; i < inCount; ++i)
            bytes[i] = uint8_t(i * 7);
        mBoard.Soc().Uart(1).SendFromPeer(bytes.data(), bytes.size());
        // One frame time per byte and 40 spare ones, so that a tail below the receive level is
        // delivered too: 700 bytes are 87 groups of 8 and 4 left over.
        Platform::Host::AdvanceBy((inCount + 40) * mBoard.Soc().Uart(1).FrameNs());
    }
    Board::CSimBoard mBoard;
};

}  // namespace

TEST_F(UartDriverTest, OpenSetsTheDefaults)
{
    EXPECT_EQ(nullptr, uart_open(3));
    EXPECT_EQ(nullptr, uart_open(-1));
    ASSERT_EQ(&uart0cfg, uart_open(0));
    const struct
    {
        uint32_t offset, value;
    } defaults[] = {{0x24, 8}, {0x28, 0}, {0x2C, 0x70}, {0x34, 0x12}, {0x38, 0}, {0x30, 0x301}};
    for (const auto& d : defaults)
        EXPECT_EQ(d.value, Register(kUart0 + d.offset)) << std::hex << d.offset;
    EXPECT_EQ(3u, Register(0xFFFE5010) & 3u);  // pins routed to UART0
}

TEST_F(UartDriverTest, SettingsAreSetAndReadBack)
{
    UART_CFG_T* port = uart_open(0);
    struct Case
    {
        int request, argument, result;
        int readBack;  // the setting through request 16 afterwards
    };
    // The rows build on each other: a refused value must leave the last accepted one, so baud 9
    // still reads back 5. Masking 0x20 out of 0x30 leaves 0x10, and unmasking 0xFFFF sets just
    // 0x7F0. Enable takes 2 without an error but reads back 0.
    const Case cases[] = {
        {UART_IOCTL_BAUD, 5, 0, 5},         {UART_IOCTL_BAUD, 9, -1, 5},       {UART_IOCTL_BAUD, 4, -1, 5},
        {UART_IOCTL_BAUD, 12, -1, 5},       {UART_IOCTL_BAUD, 11, 0, 11},      {UART_IOCTL_PARITY, 2, 0, 2},
        {UART_IOCTL_PARITY, 1, 0, 1},       {UART_IOCTL_PARITY, 3, -1, 1},     {UART_IOCTL_DATA_BITS, 7, 0, 7},
        {UART_IOCTL_DATA_BITS, 9, -1, 7},   {UART_IOCTL_DATA_BITS, 4, -1, 7},  {UART_IOCTL_STOP_BITS, 2, 0, 2},
        {UART_IOCTL_STOP_BITS, 3, -1, 2},   {UART_IOCTL_RX_LEVEL, 16, 0, 16},  {UART_IOCTL_RX_LEVEL, 4, -1, 16},
        {UART_IOCTL_TX_LEVEL, 3, 0, 3},     {UART_IOCTL_TX_LEVEL, 4, -1, 3},   {UART_IOCTL_UNMASK_INT, 0x30, 0, 0x30},
        {UART_IOCTL_MASK_INT, 0x20, 0, 0x10}, {UART_IOCTL_UNMASK_INT, 0xFFFF, 0, 0x7F0}, {UART_IOCTL_FIFO, 0, 0, 0},
        {UART_IOCTL_ENABLE, 2, 0, 0},       {UART_IOCTL_ENABLE, 1, 0, 1},      {UART_IOCTL_TX_ENABLE, 0, 0, 0},
        {UART_IOCTL_CR_BIT1, 1, 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result, uart_ioctl(port, c.request, c.argument)) << c.request << " " << c.argument;
        EXPECT_EQ(c.readBack, uart_ioctl(port, UART_IOCTL_GET, c.request)) << c.request << " " << c.argument;
    }
    EXPECT_EQ(0x2u, Register(kUart0 + 0x2C) & 0x6u);  // odd parity: on, not even
    // Divisors written directly that match no row.
    SetRegister(kUart0 + 0x24, 12);
    EXPECT_EQ(-1, uart_ioctl(port, UART_IOCTL_GET, UART_IOCTL_BAUD));
    EXPECT_EQ(0, uart_ioctl(port, UART_IOCTL_LOOPBACK, 1));
    EXPECT_EQ(0x80u, Register(kUart0 + 0x30) & 0x80u);
    EXPECT_EQ(-1, uart_ioctl(port, UART_IOCTL_GET, UART_IOCTL_LOOPBACK));  // only settings 0..12 read back
    EXPECT_EQ(-1, uart_ioctl(port, 17, 0));
    EXPECT_EQ(-1, uart_ioctl(&uart2cfg, UART_IOCTL_BAUD, 5));  // never opened
}

TEST_F(UartDriverTest, ReceiveRingHandsOverWhatArrivedInPieces)
{
    UART_CFG_T* port = OpenPanelPort();
    PeerSends(700);
    uint8_t buffer[512];
    // All 700 bytes fit in the ring, so two reads of up to 512 give 512 and then 188.
    ASSERT_EQ(512, uart_read_ring(port, buffer, 512));
    for (int i = 0; i < 512; ++i)
        ASSERT_EQ(uint8_t(i * 7), buffer[i]) << i;
    ASSERT_EQ(188, uart_read_ring(port, buffer, 512));
    EXPECT_EQ(uint8_t(512 * 7), buffer[0]);
    EXPECT_EQ(0, uart_read_ring(port, buffer, 512));
    EXPECT_EQ(0x30u, Register(kUart1 + 0x38));  // the receive sources are restored as they were
    EXPECT_EQ(0, uart_read_ring(&uart2cfg, buffer, 512));
    free_irq(24, nullptr);
}

TEST_F(UartDriverTest, FullReceiveRingKeepsTheOldestBytesAndCountsTheRest)
{
    UART_CFG_T* port = OpenPanelPort();
    PeerSends(1100);
    // The ring holds 1023 bytes, so 77 of the 1100 are dropped and counted.
    EXPECT_EQ(1100u - 1023u, port->rx_overruns);
    uint8_t buffer[512];
    ASSERT_EQ(512, uart_read_ring(port, buffer, 512));
    // Had the oldest bytes been overwritten, the first one here would be number 77, with the value
    // 539 mod 256 = 27.
    EXPECT_EQ(0, buffer[0]);
    EXPECT_EQ(uint8_t(7), buffer[1]);
    free_irq(24, nullptr);
}

TEST_F(UartDriverTest, TransmitRingFillsToItsRoomAndKeepsSending)
{
    UART_CFG_T* port = uart_open(1);
    EXPECT_EQ(1023, uart_get_free_tx_count(port));
    const Bytes block(1023, 0x55);
    // With 16 bytes in the FIFO the ring holds 1007, so exactly 16 more fit; the test advances no
    // time, so nothing drains in between.
    EXPECT_EQ(1023, uart_write_ring(port, block.data(), 1023));  // 16 of them are in the FIFO already
    EXPECT_EQ(16, uart_write_ring(port, block.data(), 16));
    EXPECT_EQ(0, uart_get_free_tx_count(port));
    EXPECT_EQ(0, uart_write_ring(port, block.data(), 1));
    EXPECT_EQ(0x20u, Register(kUart1 + 0x38) & 0x20u);  // the bytes waiting keep their interrupt
    EXPECT_EQ(0, uart_write_ring(port, block.data(), 0));
    EXPECT_EQ(0, uart_get_free_tx_count(&uart2cfg));
}

TEST_F(UartDriverTest, UsbLinkWriterStopsAtTheMessageTheRingRefuses)
{
    // The ring with room for one note-on (3 bytes and its length) and no more.
    const uint8_t note[] = {0x90, 0x3C, 0x40};
    // Each note takes 4 of the 511 usable bytes, so 126 of them use 504 and leave 7.
    for (int i = 0; i < 126; ++i)
        ASSERT_EQ(0, MessageRingBuff_Write(&gUcMsgBuf, 3, note));
    ASSERT_EQ(7u, MessageRingBuff_AvailableSizeForWrite(&gUcMsgBuf));
    const Bytes area = {0x90, 0x3C, 0x40, 0x80, 0x3C, 0x00};
    // The first note takes 4 of the 7 bytes, and the 3 left are too few for the second. The result
    // counts the bytes taken, so a caller can offer the rest again.
    EXPECT_EQ(3, iod_write_usb_link(&uart0cfg, &gUcParser, int(area.size()), area.data()));
    EXPECT_TRUE(IODUcParser_IsIdle(&gUcParser));

    // A message begun in an earlier area and refused is taken back to where this area began.
    IODriverGlobals_InitMessagePath();
    const Bytes head = {0xF0, 0x01, 0x02};
    const Bytes tail = {0x03, 0xF7};
    EXPECT_EQ(3, iod_write_usb_link(&uart0cfg, &gUcParser, 3, head.data()));
    // The parser already holds the 3 head bytes. 127 notes use 508 and leave 3, while the finished
    // message of 5 bytes needs 6.
    for (int i = 0; i < 127; ++i)
        ASSERT_EQ(0, MessageRingBuff_Write(&gUcMsgBuf, 3, note));
    EXPECT_EQ(0, iod_write_usb_link(&uart0cfg, &gUcParser, 2, tail.data()));
    unsigned length;
    uint8_t message[MESSAGE_RING_MAX_MESSAGE];
    // Taking out two notes frees 8 bytes, which makes 11, enough for the 6.
    MessageRingBuff_Read(&gUcMsgBuf, &length, message);
    MessageRingBuff_Read(&gUcMsgBuf, &length, message);
    // The same tail now completes the message, which works because the refusal left the head in
    // the parser.
    EXPECT_EQ(2, iod_write_usb_link(&uart0cfg, &gUcParser, 2, tail.data()));
    std::vector<Bytes> queued;
    for (MessageRingBuff_Read(&gUcMsgBuf, &length, message); length != 0; MessageRingBuff_Read(&gUcMsgBuf, &length, message))
        queued.emplace_back(message, message + length);
    // 127 notes less the 2 read, plus the completed message.
    ASSERT_EQ(126u, queued.size());
    EXPECT_EQ((Bytes{0xF0, 0x01, 0x02, 0x03, 0xF7}), queued.back());
}
