// The USB-controller and panel peers on a UART model: what the instrument sends is split into
// messages and LED bank messages, and what the peers send arrives at the UART paced by the line.
#include <gtest/gtest.h>

#include <vector>

#include "Board/Peers/PanelPeer.h"
#include "Board/Peers/UsbControllerPeer.h"
#include "Board/Soc/SocBus.h"
#include "Board/Soc/Uart.h"
#include "Board/Soc/Vic.h"
#include "Platform/Host/VirtualClock.h"

using namespace UC;
using namespace UC::Platform;
using PanelPeer = Board::CPanelPeer;
using UartModel = Board::CUart;
using UsbControllerPeer = Board::CUsbControllerPeer;

namespace {

class SerialPeersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Virtual time starts again at zero, which the absolute arrival times checked in the tests
        // rely on.
        Host::Reset();
        mUart = std::make_unique<UartModel>(mBus, mVic, UartModel::kNoLine);
        // On a PL011-style UART the divisor is taken over by the line control write, so it comes
        // first. The enable bits come last, once rate and format are set.
        mUart->Write(UartModel::kIbrd, 8);
        mUart->Write(UartModel::kLcrH, (3u << 5) | UartModel::kLcrFifo);
        mUart->Write(UartModel::kCr, UartModel::kCrEnable | UartModel::kCrTxEnable | UartModel::kCrRxEnable);
    }
    void TearDown() override
    {
        Host::Reset();
        mUart.reset();
    }
    // The instrument's side: bytes into the transmit FIFO, then the line runs them out.
    void InstrumentSends(const std::vector<uint8_t>& inBytes)
    {
        // Time stands still while the bytes are written, so a burst has to fit the transmit FIFO;
        // the longest here is 12 bytes. The advance then allows one frame more than they need.
        for (uint8_t byte : inBytes)
            mUart->Write(UartModel::kDr, byte);
        Host::AdvanceBy((inBytes.size() + 1) * mUart->FrameNs());
    }
    // Drains what has arrived so far without moving the clock, so a test decides by its own
    // AdvanceBy how much is there.
    std::vector<uint8_t> InstrumentReceives()
    {
        std::vector<uint8_t> bytes;
        while (!(mUart->Read(UartModel::kFr) & UartModel::kFrRxEmpty))
            bytes.push_back(uint8_t(mUart->Read(UartModel::kDr)));
        // The cast keeps the data byte and drops the status bits that a PL011 data register holds
        // above it.
        return bytes;
    }
    Board::CSocBus mBus;
    Board::CVic mVic;
    std::unique_ptr<UartModel> mUart;
};

using Bytes = std::vector<uint8_t>;

}  // namespace

TEST_F(SerialPeersTest, UsbPeerSplitsTheInstrumentsStreamIntoMessages)
{
    UsbControllerPeer peer;
    peer.Attach(*mUart);
    std::vector<Bytes> handled;
    peer.SetMessageHandler([&](const UsbControllerPeer::Message& inMessage) { handled.push_back(inMessage.bytes); });
    // The stream mixes a note, a SysEx with the real-time byte 0xF8 inside it, a program change, a
    // data byte with no status of its own and the one-byte 0xF6.
    InstrumentSends({0x90, 0x3C, 0x40, 0xF0, 0x01, 0xF8, 0x02, 0xF7, 0xC5, 0x07, 0x3C, 0xF6});
    // Messages are listed in the order they complete, so 0xF8 comes before the SysEx that it
    // interrupts and is not part of it. The lone 0x3C is not joined to the 0xC5 before it.
    const std::vector<Bytes> expected = {
        {0x90, 0x3C, 0x40}, {0xF8}, {0xF0, 0x01, 0x02, 0xF7}, {0xC5, 0x07}, {0x3C}, {0xF6},
    };
    const auto received = peer.Received();
    ASSERT_EQ(expected.size(), received.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(expected[i], received[i].bytes) << i;
    EXPECT_EQ(expected, handled);
    const Nanoseconds frame = mUart->FrameNs();
    // A byte is stamped when its frame ends: the first after one frame, the third after three.
    EXPECT_EQ(frame, received[0].firstAt);
    EXPECT_EQ(3 * frame, received[0].lastAt);
    // TakeReceived hands the messages over and empties the list, while Received above left them in
    // place.
    EXPECT_EQ(6u, peer.TakeReceived().size());
    EXPECT_TRUE(peer.Received().empty());
}

TEST_F(SerialPeersTest, UsbPeerBytesArriveOneFrameApart)
{
    UsbControllerPeer peer;
    peer.Attach(*mUart);
    peer.Send({0xB0, 0x07, 0x64});
    // After two frames the third byte is still on the line, so only two can be read.
    Host::AdvanceBy(2 * mUart->FrameNs());
    EXPECT_EQ((Bytes{0xB0, 0x07}), InstrumentReceives());
    Host::AdvanceBy(mUart->FrameNs());
    EXPECT_EQ(Bytes{0x64}, InstrumentReceives());
}

TEST_F(SerialPeersTest, PanelPeerFramesControlWords)
{
    PanelPeer peer;
    peer.Attach(*mUart);
    peer.SendControlWord(0x05, 0x0A, 0xBC);
    // A whole word goes out most significant byte first. The three-byte form above puts the 0xA5
    // in front itself.
    peer.SendControlWord(0xA5800100u);
    Host::AdvanceBy(8 * mUart->FrameNs());
    EXPECT_EQ((Bytes{0xA5, 0x05, 0x0A, 0xBC, 0xA5, 0x80, 0x01, 0x00}), InstrumentReceives());
}

TEST_F(SerialPeersTest, PanelPeerRecordsLedBanks)
{
    // With several select bits set the highest one decides: 0x0C has the bits of banks 2 and 3 and
    // gives 3. No bit at all means bank 0.
    const struct
    {
        uint8_t select;
        int bank;
    } selects[] = {{0x00, 0}, {0x01, 1}, {0x04, 2}, {0x08, 3}, {0x10, 4}, {0x20, 5}, {0x40, 6}, {0x80, 7}, {0x0C, 3}};
    for (const auto& s : selects)
        EXPECT_EQ(s.bank, PanelPeer::BankOfSelect(s.select)) << int(s.select);

    PanelPeer peer;
    peer.Attach(*mUart);
    // Each message is a value followed by its select byte, so 0x81 0x04 sets bank 2 to 0x81. The
    // last pair writes bank 2 again.
    InstrumentSends({0x81, 0x04, 0x0F, 0x00, 0x01, 0x80, 0x02, 0x04});
    const auto messages = peer.LedMessages();
    ASSERT_EQ(4u, messages.size());
    EXPECT_EQ(0x81, messages[0].value);
    EXPECT_EQ(2, messages[0].bank);
    EXPECT_EQ(7, messages[2].bank);
    EXPECT_EQ(0x02, peer.BankValue(2));  // the last message for the bank holds
    EXPECT_EQ(0x0F, peer.BankValue(0));
    EXPECT_EQ(0x01, peer.BankValue(7));
    // A bank outside 0..7 reads as 0.
    EXPECT_EQ(0, peer.BankValue(8));
}
