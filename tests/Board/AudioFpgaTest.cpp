// The audio FPGA model: configuration, the nibble-strobe write side, the bit-clocked read side
// with one interrupt edge per waiting message, and the DSP peer's update answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Board/Peers/AudioFpga.h"
#include "Board/Peers/DspPeer.h"
#include "Board/Sim/SimBoard.h"

namespace UC {
namespace Board {
namespace {

using Bytes = std::vector<uint8_t>;

// Keeps a copy of each message in order of arrival, so the tests can compare whole messages after
// the sender's buffer is gone.
class RecordingPeer : public CFpgaPeer
{
public:
    void OnFpgaMessage(const uint8_t* inBytes, size_t inLength) override { messages.emplace_back(inBytes, inBytes + inLength); }
    std::vector<Bytes> messages;
};

// Drives the processor's side of the FPGA lines.
struct Processor
{
    CAudioFpga& fpga;

    // Restarts configuration with a low pulse on PROGRAM, then clocks in the given number of bits.
    // No data line is driven: the tests depend on the number of bits, not on an image.
    void Configure(unsigned inBits)
    {
        fpga.SetSelect(true);
        fpga.SetProgram(false);
        fpga.SetProgram(true);
        for (unsigned i = 0; i < inBits; ++i) {
            fpga.SetConfigClock(true);
            fpga.SetConfigClock(false);
        }
    }
    // One message strobe opens the message, then each byte goes out as two nibbles, the low one
    // first: 0x80 is sent as 0, then 8. The nibble is on the lines before its strobe rises.
    void Message(const Bytes& inBytes)
    {
        fpga.SetMessageStrobe(true);
        fpga.SetMessageStrobe(false);
        for (uint8_t byte : inBytes)
            for (uint8_t nibble : {static_cast<uint8_t>(byte & 0x0F), static_cast<uint8_t>(byte >> 4)}) {
                fpga.SetNibble(nibble);
                fpga.SetNibbleStrobe(true);
                fpga.SetNibbleStrobe(false);
            }
    }
    // Takes one bit after each falling clock edge, the highest first: 1, 0, 0, 0, 0, 1, 0, 0 reads
    // as 0x84.
    uint8_t ReadByte()
    {
        unsigned value = 0;
        for (int i = 0; i < 8; ++i) {
            fpga.SetReadClock(true);
            fpga.SetReadClock(false);
            value = value << 1 | (fpga.DataLine() ? 1 : 0);
        }
        return static_cast<uint8_t>(value);
    }
    Bytes ReadMessage()
    {
        Bytes message = {ReadByte()};
        // The low seven bits of the header count the bytes that follow, and bit 7 is no part of
        // the count: 0x84 means four more, five bytes in all.
        unsigned count = message[0] & 0x7F;
        for (unsigned i = 0; i < count; ++i)
            message.push_back(ReadByte());
        return message;
    }
};

class AudioFpgaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fpga.AttachDsp(&dsp);
        fpga.AttachKeyboardCard(&keyboard);
        // Records the level at each change, so the list shows edges in order. It is attached
        // before configuration, so an edge raised there would appear in the tests too.
        fpga.OnIrqChange([this](bool inHigh) { irq.push_back(inHigh); });
        fpga.SetConfigured(true);
    }
    CAudioFpga fpga;
    RecordingPeer dsp;
    RecordingPeer keyboard;
    std::vector<bool> irq;
    // Declared after fpga, since it holds a reference to it.
    Processor cpu{fpga};
};

TEST_F(AudioFpgaTest, ConfigurationRaisesInitThenDone)
{
    // An FPGA of its own, because the fixture's is already configured.
    CAudioFpga fresh;
    Processor p{fresh};
    EXPECT_FALSE(fresh.DoneLine());
    fresh.SetSelect(true);
    fresh.SetProgram(false);
    EXPECT_FALSE(fresh.InitLine());
    fresh.SetProgram(true);
    EXPECT_TRUE(fresh.InitLine());
    p.Configure(CAudioFpga::kMinImageBits - 1);
    EXPECT_FALSE(fresh.DoneLine());
    // The PROGRAM pulse starts the count again: had the bits of the short attempt been kept,
    // ConfigBits would exceed kMinImageBits.
    p.Configure(CAudioFpga::kMinImageBits);
    EXPECT_TRUE(fresh.DoneLine());
    EXPECT_EQ(fresh.ConfigBits(), CAudioFpga::kMinImageBits);
}

TEST_F(AudioFpgaTest, ConfigurationOfTheOtherFpgaLeavesThisOneAlone)
{
    // With select low the PROGRAM pulse is meant for the other device, so DONE must stay high
    // here.
    fpga.SetSelect(false);
    fpga.SetProgram(false);
    fpga.SetProgram(true);
    EXPECT_TRUE(fpga.DoneLine());
}

TEST_F(AudioFpgaTest, UnconfiguredFpgaPassesNothing)
{
    fpga.SetConfigured(false);
    cpu.Message({0x80, 1, 0x11});
    // The reply is neither queued nor kept for later, only counted as dropped.
    fpga.SendFromDsp(Bytes{1}.data(), 1);
    EXPECT_TRUE(dsp.messages.empty());
    EXPECT_EQ(fpga.WaitingMessages(), 0u);
    EXPECT_EQ(fpga.DroppedReplies(), 1u);
}

TEST_F(AudioFpgaTest, WriteSideRoutesMessagesByType)
{
    fpga.TraceNibbles(true);
    cpu.Message({0x80, 2, 0x11, 0x22});
    cpu.Message({0x06, 1, 0x33});
    // The type 0xC0 has no length byte: the second byte is the argument of the start command.
    cpu.Message({0xC0, 0x01});
    // The three messages of four, three and two bytes make 18 nibbles, low nibble first.
    EXPECT_EQ(fpga.Nibbles(), (Bytes{0, 8, 2, 0, 1, 1, 2, 2, 6, 0, 1, 0, 3, 3, 0, 0xC, 1, 0}));
    EXPECT_EQ(dsp.messages, (std::vector<Bytes>{{0x11, 0x22}}));
    EXPECT_EQ(keyboard.messages, (std::vector<Bytes>{{0x33}}));
    EXPECT_EQ(fpga.StartCommands(), 1u);
    EXPECT_EQ(fpga.LastStartArgument(), 0x01);
}

TEST_F(AudioFpgaTest, WriteSideRefusesUnknownAndUnannouncedBytes)
{
    cpu.Message({0x40, 1, 0x55});
    EXPECT_EQ(fpga.RefusedMessages(), 1u);
    // Bytes after a complete message need a strobe of their own.
    cpu.Message({0x80, 0, 0x80, 1, 0x77});
    // A length of 0 completes the message at its second byte, so the peer gets an empty one. The
    // three bytes after it are ignored.
    EXPECT_EQ(dsp.messages, (std::vector<Bytes>{{}}));
    // A message cut short by the next strobe is refused.
    cpu.Message({0x80, 3, 0x01});
    cpu.Message({0x80, 1, 0x02});
    // Two in all: the unknown type 0x40 and the message cut short. The ignored bytes are not
    // counted as a refusal.
    EXPECT_EQ(fpga.RefusedMessages(), 2u);
    EXPECT_EQ(dsp.messages.back(), (Bytes{0x02}));
}

TEST_F(AudioFpgaTest, ReadSideGivesOneEdgePerWaitingMessage)
{
    fpga.SendFromDsp(Bytes{0xA1, 0xB2, 0xC3}.data(), 3);
    fpga.SendFromKeyboardCard(Bytes{0x23, 0x90, 0x40}.data(), 3);
    // Two messages wait but the line has risen once; the second edge comes only when the first
    // message has been read.
    EXPECT_EQ(irq, (std::vector<bool>{true}));
    EXPECT_EQ(cpu.ReadMessage(), (Bytes{0x03, 0xA1, 0xB2, 0xC3}));
    EXPECT_EQ(irq, (std::vector<bool>{true, false, true}));
    // A keyboard message: header bit 7, one byte of the FPGA's own, then the stream.
    EXPECT_EQ(cpu.ReadMessage(), (Bytes{0x84, 0x00, 0x23, 0x90, 0x40}));
    EXPECT_EQ(irq, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(cpu.ReadByte(), 0x00);  // nothing waiting: an empty DSP header
}

TEST_F(AudioFpgaTest, LongMessagesAreSplitAtTheHeaderLimit)
{
    Bytes body(200);
    for (size_t i = 0; i < body.size(); ++i)
        body[i] = static_cast<uint8_t>(i);
    fpga.SendFromDsp(body.data(), body.size());
    EXPECT_EQ(fpga.WaitingMessages(), 2u);
    Bytes first = cpu.ReadMessage();
    Bytes second = cpu.ReadMessage();
    // 200 bytes split into 127 and 73, each with a header byte: 128 and 74. Since each body byte
    // holds its index, the second part begins with 127.
    ASSERT_EQ(first.size(), 128u);
    ASSERT_EQ(second.size(), 74u);
    EXPECT_EQ(first[0], 127);
    EXPECT_EQ(second[0], 73);
    EXPECT_EQ(second[1], 127);
}

// The FPGA loader's walk over port H on the simulated board, as the programs do it through
// their register mapping: select, PROGRAM low and high with INIT following, the bits, DONE.
TEST(AudioFpgaOnTheBoardTest, ConfiguresThroughThePortHLines)
{
    constexpr uint32_t kPortH = 0xFFFDC004;
    constexpr uint32_t kSelect = 1U << 2, kInit = 1U << 3, kClock = 1U << 4, kDone = 1U << 5, kProgram = 1U << 7;
    CSimBoard board;
    CSocBus& bus = board.Soc().Bus();
    EXPECT_FALSE(bus.Read32(kPortH) & kDone);
    bus.Write32(kPortH, kSelect | kProgram);
    bus.Write32(kPortH, kSelect);
    EXPECT_FALSE(bus.Read32(kPortH) & kInit);
    bus.Write32(kPortH, kSelect | kProgram);
    EXPECT_TRUE(bus.Read32(kPortH) & kInit);
    for (unsigned bit = 0; bit < CAudioFpga::kMinImageBits; ++bit) {
        // Checked before every bit, so DONE may rise only with the last one; the bit number is
        // printed on a failure.
        EXPECT_FALSE(bus.Read32(kPortH) & kDone) << bit;
        // Each write sets the whole port, so select and PROGRAM are repeated with the clock;
        // leaving out kProgram would pull PROGRAM low and begin again.
        bus.Write32(kPortH, kSelect | kProgram | kClock);
        bus.Write32(kPortH, kSelect | kProgram);
    }
    EXPECT_TRUE(bus.Read32(kPortH) & kDone);
    EXPECT_TRUE(board.AudioFpga().DoneLine());
}

// The DSP peer's side of a firmware update.
class DspPeerTest : public ::testing::Test
{
protected:
    void SetUp()
    {
        peer.SetSender([this](const uint8_t* inBytes, size_t inLength) { replies.emplace_back(inBytes, inBytes + inLength); });
    }
    // Builds an 88-byte message: the type in byte 0, little-endian words from byte 4, data from
    // byte 28. Six words fill the space before the data (4 + 6 * 4 = 28), and 60 bytes are left
    // for it, so callers must not pass more of either. Words not given stay 0.
    void Send(const std::vector<int32_t>& inWords, const Bytes& inData = {})
    {
        Bytes message(88, 0);
        message[0] = 0x80 | CDspPeer::kFlashChunk;
        for (size_t i = 0; i < inWords.size(); ++i)
            for (int b = 0; b < 4; ++b)
                message[4 + 4 * i + b] = static_cast<uint8_t>(static_cast<uint32_t>(inWords[i]) >> (8 * b));
        std::copy(inData.begin(), inData.end(), message.begin() + 28);
        peer.OnFpgaMessage(message.data(), message.size());
    }
    // Needs a reply already received and long enough for the words asked for. The bytes are joined
    // unsigned and converted last, so FF FF FF FF becomes -1.
    std::vector<int32_t> LastReply(size_t inWords = 6)
    {
        std::vector<int32_t> words;
        const Bytes& reply = replies.back();
        for (size_t i = 0; i < inWords; ++i) {
            uint32_t w = 0;
            for (int b = 0; b < 4; ++b)
                w |= static_cast<uint32_t>(reply[4 + 4 * i + b]) << (8 * b);
            words.push_back(static_cast<int32_t>(w));
        }
        return words;
    }
    void Chunk(int32_t inNumber, const Bytes& inData)
    {
        // The fifth word grows by 15 a chunk, the number of 32-bit words in a full chunk of 60
        // bytes: chunk 1 gives 0, chunk 2 gives 15.
        Send({2, 0x55, 1, inNumber, (inNumber - 1) * 15, static_cast<int32_t>(inData.size())}, inData);
    }
    CDspPeer peer;
    std::vector<Bytes> replies;
};

TEST_F(DspPeerTest, AnswersEveryStepOfAnUpdate)
{
    Bytes start(88, 0);
    start[0] = 0x80 | CDspPeer::kStartDspUpdate;
    peer.OnFpgaMessage(start.data(), start.size());
    EXPECT_TRUE(peer.UpdateStarted());
    // The start message alone gets no answer; the replies begin with the first flash message.
    EXPECT_TRUE(replies.empty());

    Send({0, 7, 0, 0, 0, 1});
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].size(), 88u);
    // The third byte is the length after the four header bytes: 88 - 4 = 84.
    EXPECT_EQ(Bytes(replies[0].begin(), replies[0].begin() + 4), (Bytes{0xAE, 0, 84, 0}));
    EXPECT_EQ(LastReply(), (std::vector<int32_t>{3, 7, 0, 0, 0, 0}));

    Send({1, 0x55, 1});
    // The 7 of the first message comes back in every later reply, although this message carries
    // 0x55 in that place.
    EXPECT_EQ(LastReply(), (std::vector<int32_t>{4, 7, 1, 1, 0, 0}));
    Chunk(1, Bytes(60, 0xAB));
    EXPECT_EQ(LastReply(), (std::vector<int32_t>{5, 7, 1, 1, 0, 0}));
    Chunk(2, Bytes(5, 0xCD));
    EXPECT_EQ(LastReply(), (std::vector<int32_t>{5, 7, 1, 2, 0, 0}));
    // A chunk message with number and size 0 ends the data. The first is answered with 4, the
    // second with 3, as at the opening of the update.
    Send({2});
    EXPECT_EQ(LastReply(), (std::vector<int32_t>{4, 7, 1, 1, 0, 0}));
    Send({2});
    EXPECT_EQ(LastReply(), (std::vector<int32_t>{3, 7, 0, 0, 0, 0}));
    // 60 + 5 bytes: the short last chunk is stored at its own size, without the padding of the
    // message.
    EXPECT_EQ(peer.Flashed().size(), 65u);
    EXPECT_EQ(peer.Flashed().back(), 0xCD);
}

TEST_F(DspPeerTest, VersionRequestGetsALongVersionMessage)
{
    peer.SetVersion(3, 2, 1);
    const Bytes request = {CDspPeer::kVersionDsp, 0, 0, 0};
    peer.OnFpgaMessage(request.data(), request.size());
    ASSERT_EQ(1u, replies.size());
    // The same header form as the update replies, here with a length of 4: the three version
    // numbers and a zero.
    EXPECT_EQ((Bytes{0xA9, 0, 4, 0, 3, 2, 1, 0}), replies[0]);
}

TEST_F(DspPeerTest, FailedChunkCarriesItsCode)
{
    // The two opening messages bring the peer to where it takes chunks, as in a normal update.
    Send({0, 7});
    Send({1, 0x55, 1});
    peer.FailNextChunk(9);
    Chunk(1, Bytes(60, 1));
    // The answer still names chunk 1, but ends in -1 and the given code in place of two zeros, and
    // no byte of the chunk is stored.
    EXPECT_EQ(LastReply(), (std::vector<int32_t>{5, 7, 1, 1, -1, 9}));
    EXPECT_TRUE(peer.Flashed().empty());
}

}  // namespace
}  // namespace Board
}  // namespace UC
