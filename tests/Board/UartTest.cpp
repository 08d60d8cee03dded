// The UART model: line timing from the divisors, FIFO levels and their interrupts, receive
// time-out, overruns, and its interrupt line, on the virtual clock.
#include <gtest/gtest.h>

#include <vector>

#include "Board/Soc/SocBus.h"
#include "Board/Soc/Uart.h"
#include "Board/Soc/Vic.h"
#include "Platform/Host/VirtualClock.h"

using namespace UC;
using namespace UC::Platform;

namespace {

// Word length field of the line control register: 3 selects 8 data bits. With parity and two-stop
// left clear, a frame is 1 start, 8 data and 1 stop bit, 10 bits in all.
constexpr uint32_t kLcr8N1 = 3u << 5;
constexpr unsigned kLine = 23;

// The UART alone on a bus, with its line on an interrupt controller.
class UartUnderTest
{
public:
    UartUnderTest() : mUart(mBus, mVic, kLine) { mBus.Map(kBase, 0x1000, mUart); }
    uint32_t Read32(uint32_t inOffset) { return mBus.Read32(kBase + inOffset); }
    void Write32(uint32_t inOffset, uint32_t inValue) { mBus.Write32(kBase + inOffset, inValue); }
    // Reads the controller's raw state, so a test needs no interrupt enabled there; only the
    // UART's own mask decides what shows here.
    bool Line() { return (mVic.Raw() >> kLine & 1U) != 0; }
    // Reaches the model directly, past the bus. Through the fixture's pointer, mUart->Read32() is
    // a register access, while (*mUart)->FrameNs() calls the model.
    Board::CUart* operator->() { return &mUart; }

private:
    static constexpr uint32_t kBase = 0xFFFC0000;
    // The declaration order matters: the UART is built with references to the bus and the
    // controller, so both must come before it.
    Board::CSocBus mBus;
    Board::CVic mVic;
    Board::CUart mUart;
};

class UartTest : public ::testing::Test
{
protected:
    using UartModel = Board::CUart;
    void SetUp() override
    {
        // Tests compare absolute times, such as a second byte at exactly 2 * frame, so each one
        // must start from a fresh clock.
        Host::Reset();
        mUart = std::make_unique<UartUnderTest>();
        (*mUart)->SetTransmitSink([this](uint8_t inByte) { mSent.push_back({Host::Now(), inByte}); });
    }
    void TearDown() override
    {
        // The clock is global and outlives the fixture, so it is reset while the model that ran on
        // it still exists.
        Host::Reset();
        mUart.reset();
    }
    // 8N1, UART with transmitter and receiver on.
    void Configure(uint32_t inIbrd, uint32_t inFbrd, bool inFifo, uint32_t inIfls = 0x12)
    {
        // Divisors go in before the line control write, which is what latches them on a UART of
        // this register layout; the enables come last. The default level value 0x12 holds 2, half
        // full, in both the transmit and receive fields.
        mUart->Write32(UartModel::kIbrd, inIbrd);
        mUart->Write32(UartModel::kFbrd, inFbrd);
        mUart->Write32(UartModel::kLcrH, kLcr8N1 | (inFifo ? UartModel::kLcrFifo : 0));
        mUart->Write32(UartModel::kIfls, inIfls);
        mUart->Write32(UartModel::kCr, UartModel::kCrEnable | UartModel::kCrTxEnable | UartModel::kCrRxEnable);
    }
    // Only queues the bytes on the peer's side; they arrive one per frame as the test advances the
    // clock.
    void Send(std::vector<uint8_t> inBytes) { (*mUart)->SendFromPeer(inBytes.data(), inBytes.size()); }
    uint32_t Ris() { return mUart->Read32(UartModel::kRis); }
    uint32_t Flags() { return mUart->Read32(UartModel::kFr); }

    struct Sent
    {
        // The end of the byte's frame, not the time it was written to the data register.
        Nanoseconds at;
        uint8_t byte;
    };
    std::unique_ptr<UartUnderTest> mUart;
    std::vector<Sent> mSent;
};

}  // namespace

TEST_F(UartTest, FrameTimeFollowsDivisorsAndFormat)
{
    struct Case
    {
        uint32_t ibrd, fbrd, lcr;
        Nanoseconds frameNs;
    };
    // One bit lasts 16 * (ibrd + fbrd / 64) UART clocks. The first row's 10 * 16 * 8 = 1280 clocks
    // in 86805 ns imply 14.7456 MHz; 29 + 32/64 = 29.5 then gives 4720 clocks, 320095 ns.
    // Fractions of a nanosecond are cut off.
    const Case cases[] = {
        {8, 0, kLcr8N1, 86805},                                         // 115200, 10 bits
        {29, 32, kLcr8N1, 320095},                                      // 31250 (MIDI), 10 bits
        {384, 0, kLcr8N1, 4166666},                                     // 2400
        {8, 0, (2u << 5) | UartModel::kLcrParity | UartModel::kLcrTwoStop, 95486},  // 7E2: 11 bits
        {0, 0, kLcr8N1, 0},                                             // no divisor: no line
    };
    for (const Case& c : cases) {
        mUart->Write32(UartModel::kIbrd, c.ibrd);
        mUart->Write32(UartModel::kFbrd, c.fbrd);
        mUart->Write32(UartModel::kLcrH, c.lcr);
        EXPECT_EQ(c.frameNs, (*mUart)->FrameNs()) << c.ibrd << "/" << c.fbrd;
    }
}

TEST_F(UartTest, HoldingRegisterSendsOneByteAtATimeAtTheLineRate)
{
    Configure(29, 32, false);
    mUart->Write32(UartModel::kImsc, UartModel::kIntTx);
    mUart->Write32(UartModel::kDr, 0x90);
    // Without the FIFO one byte fills the transmitter until the shifter takes it.
    EXPECT_TRUE(Flags() & UartModel::kFrTxFull);
    mUart->Write32(UartModel::kDr, 0x3C);  // lost: the holding register is full
    // No time passes, but work already due runs: the shifter takes 0x90 and frees the holding
    // register.
    Host::AdvanceBy(0);
    EXPECT_FALSE(Flags() & UartModel::kFrTxFull);
    EXPECT_TRUE(Ris() & UartModel::kIntTx);
    EXPECT_TRUE(mUart->Line());
    mUart->Write32(UartModel::kDr, 0x3C);
    EXPECT_FALSE(Ris() & UartModel::kIntTx);  // writing above the level clears it
    EXPECT_FALSE(mUart->Line());

    const Nanoseconds frame = (*mUart)->FrameNs();
    // One nanosecond short of the frame, then the last one, pins the exact moment the byte leaves.
    Host::AdvanceBy(frame - 1);
    EXPECT_TRUE(mSent.empty());
    Host::AdvanceBy(1);
    ASSERT_EQ(1u, mSent.size());
    EXPECT_EQ(0x90, mSent[0].byte);
    Host::AdvanceBy(frame);
    ASSERT_EQ(2u, mSent.size());
    EXPECT_EQ(0x3C, mSent[1].byte);
    EXPECT_EQ(2 * frame, mSent[1].at);
    EXPECT_TRUE(Flags() & UartModel::kFrTxEmpty);
}

TEST_F(UartTest, TransmitInterruptRisesWhenTheFifoDrainsToItsLevel)
{
    Configure(8, 0, true, 0x02);  // transmit level 2: half of 16
    // All 16 writes happen at one instant, before the shifter can take a byte, so the FIFO really
    // fills.
    for (int i = 0; i < 16; ++i)
        mUart->Write32(UartModel::kDr, uint32_t(i));
    EXPECT_TRUE(Flags() & UartModel::kFrTxFull);
    const Nanoseconds frame = (*mUart)->FrameNs();
    // The shifter takes a byte at once and one more per frame: 8 remain after the 8th is taken.
    Host::AdvanceBy(7 * frame - 1);
    EXPECT_FALSE(Ris() & UartModel::kIntTx);
    Host::AdvanceBy(1);
    EXPECT_TRUE(Ris() & UartModel::kIntTx);
    EXPECT_FALSE(mUart->Line());  // masked
    // The clear holds although the FIFO is still at its level: the interrupt marks the crossing,
    // not the state.
    mUart->Write32(UartModel::kIcr, UartModel::kIntTx);
    EXPECT_FALSE(Ris() & UartModel::kIntTx);
    Host::AdvanceBy(16 * frame);
    ASSERT_EQ(16u, mSent.size());
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(i, mSent[i].byte);
}

TEST_F(UartTest, ReceiveLevelAndTimeout)
{
    Configure(8, 0, true, 0x08);  // receive level 1: a quarter of 16
    mUart->Write32(UartModel::kImsc, UartModel::kIntRx | UartModel::kIntRxTimeout);
    // Three bytes stay under the level of 4, so only the time-out can report them.
    Send({1, 2, 3});
    const Nanoseconds frame = (*mUart)->FrameNs();
    Host::AdvanceBy(3 * frame);
    EXPECT_EQ(0u, Ris() & (UartModel::kIntRx | UartModel::kIntRxTimeout));
    EXPECT_FALSE(Flags() & UartModel::kFrRxEmpty);
    // 32 bit times of silence with bytes waiting.
    Host::AdvanceBy(32 * frame / 10 + 1);
    EXPECT_EQ(UartModel::kIntRxTimeout, Ris() & (UartModel::kIntRx | UartModel::kIntRxTimeout));
    EXPECT_TRUE(mUart->Line());
    // Emptying the FIFO withdraws the time-out and drops the line, with no write to the clear
    // register.
    EXPECT_EQ(1u, mUart->Read32(UartModel::kDr));
    EXPECT_EQ(2u, mUart->Read32(UartModel::kDr));
    EXPECT_EQ(3u, mUart->Read32(UartModel::kDr));
    EXPECT_EQ(0u, Ris());
    EXPECT_FALSE(mUart->Line());

    Send({4, 5, 6, 7});
    Host::AdvanceBy(4 * frame);
    EXPECT_TRUE(Ris() & UartModel::kIntRx);
    EXPECT_EQ(UartModel::kIntRx, mUart->Read32(UartModel::kMis) & UartModel::kIntRx);
    mUart->Read32(UartModel::kDr);  // below the level again
    EXPECT_FALSE(Ris() & UartModel::kIntRx);
}

TEST_F(UartTest, FullReceiverCountsOverrunsAndKeepsWhatItHolds)
{
    Configure(8, 0, false);
    // Without the FIFO there is room for one byte: 0xA5 stays, and the next two each count as an
    // overrun.
    Send({0xA5, 0x01, 0x02});
    Host::AdvanceBy(3 * (*mUart)->FrameNs());
    EXPECT_EQ(2u, (*mUart)->RxOverruns());
    EXPECT_TRUE(mUart->Read32(UartModel::kRsrEcr) & UartModel::kRsrOverrun);
    EXPECT_EQ(0xA5u, mUart->Read32(UartModel::kDr));
    EXPECT_TRUE(Flags() & UartModel::kFrRxEmpty);
    // The write itself clears the error, whatever its value.
    mUart->Write32(UartModel::kRsrEcr, 0);
    EXPECT_EQ(0u, mUart->Read32(UartModel::kRsrEcr));
}

TEST_F(UartTest, LineIsIdleUntilConfiguredAndReceiverDropsWhileOff)
{
    // With no divisor a frame has no length, so the byte stays queued at the peer however long the
    // clock runs.
    Send({0x11});
    Host::AdvanceBy(kNsPerMs);
    EXPECT_EQ(1u, (*mUart)->PendingFromPeer());  // no rate yet
    mUart->Write32(UartModel::kIbrd, 8);
    mUart->Write32(UartModel::kLcrH, kLcr8N1);
    // At divisor 8 a millisecond is about 11 frames, ample for the one byte to arrive.
    Host::AdvanceBy(kNsPerMs);
    EXPECT_EQ(0u, (*mUart)->PendingFromPeer());
    EXPECT_TRUE(Flags() & UartModel::kFrRxEmpty);  // the UART is off: the byte is lost

    mUart->Write32(UartModel::kCr, UartModel::kCrEnable | UartModel::kCrRxEnable);
    mUart->Write32(UartModel::kDr, 0x22);
    Host::AdvanceBy(kNsPerMs);
    EXPECT_TRUE(mSent.empty());  // the transmitter is off: the byte waits
    mUart->Write32(UartModel::kCr, UartModel::kCrEnable | UartModel::kCrRxEnable | UartModel::kCrTxEnable);
    Host::AdvanceBy(kNsPerMs);
    ASSERT_EQ(1u, mSent.size());
    EXPECT_EQ(0x22, mSent[0].byte);
}

TEST_F(UartTest, LoopBackReturnsSentBytesToTheReceiver)
{
    Configure(8, 0, true);
    // Reading the register back keeps the enable bits that Configure set.
    mUart->Write32(UartModel::kCr, mUart->Read32(UartModel::kCr) | UartModel::kCrLoopBack);
    mUart->Write32(UartModel::kDr, 0x5A);
    Host::AdvanceBy(2 * (*mUart)->FrameNs());
    // In loop-back the byte goes to the receiver instead of the sink.
    EXPECT_TRUE(mSent.empty());
    EXPECT_EQ(0x5Au, mUart->Read32(UartModel::kDr));
}
