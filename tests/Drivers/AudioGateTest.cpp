// AudioGate through /proc/AudioGate as the update program uses it: FPGA messages out, DSP and
// keyboard-card bytes in after the FPGA interrupt, the ioctls and the version request.
#include <sys/select.h>

#include "Board/Sim/BackgroundRead.h"
#include "Drivers/AudioGate/AudioGateRecord.h"
#include "Drivers/DriverShared/Fpga/FpgaIoctl.h"
#include "Platform/Host/VirtualClock.h"
#include "tests/Board/KernelProbe/KernelProbeIoctl.h"
#include "tests/Drivers/SmallModuleFixture.h"

using namespace UC;
using namespace SmallModuleTesting;

namespace {

constexpr uint32_t kExtIntConfig = 0xFFFE2080;
constexpr uint32_t kVicEnable = 0xFFFFF010;
constexpr uint32_t kPortADirection = 0xFFFDF008;
constexpr uint32_t kPortBDirection = 0xFFFDF00C;
constexpr uint32_t kPortEDirection = 0xFFFDD008;

// Each message is copied into its own entry, so tests can check where one message ends and the
// next begins, not only the bytes.
class RecordingPeer : public Board::CFpgaPeer
{
public:
    void OnFpgaMessage(const uint8_t* inBytes, size_t inLength) override { messages.emplace_back(inBytes, inBytes + inLength); }
    std::vector<Bytes> messages;
};

// Lays out one full-size record: a little-endian length and a buffer for each channel, with unused
// bytes left zero. Nothing here limits the input, so callers must keep each channel within
// AUDIOGATE_CHANNEL_BYTES. Tests that need a wrong length patch it in afterwards.
Bytes Record(const Bytes& inDsp, const Bytes& inKeyboard = {})
{
    Bytes record(AUDIOGATE_OUTPUT_SIZE, 0);
    PutLe32(record, AUDIOGATE_OUTPUT_LENGTH(0), static_cast<uint32_t>(inDsp.size()));
    PutLe32(record, AUDIOGATE_OUTPUT_LENGTH(1), static_cast<uint32_t>(inKeyboard.size()));
    std::copy(inDsp.begin(), inDsp.end(), record.begin() + AUDIOGATE_OUTPUT_BUFFER(0));
    std::copy(inKeyboard.begin(), inKeyboard.end(), record.begin() + AUDIOGATE_OUTPUT_BUFFER(1));
    return record;
}

// A record read back: the bytes of each channel, as many as its length says.
Bytes Channel(const Bytes& inRecord, unsigned inChannel)
{
    if (inRecord.size() != AUDIOGATE_OUTPUT_SIZE)
        return {};
    const uint32_t length = Le32(inRecord, AUDIOGATE_OUTPUT_LENGTH(inChannel));
    const auto first = inRecord.begin() + AUDIOGATE_OUTPUT_BUFFER(inChannel);
    // A length larger than the channel gives an empty result, so a bad record fails the caller's
    // comparison instead of being read past its buffer.
    return length <= AUDIOGATE_CHANNEL_BYTES ? Bytes(first, first + length) : Bytes();
}

// Values wrap at 256: byte 255 is 255, byte 256 is 0 again and byte 299 is 43.
Bytes Counting(size_t inCount)
{
    Bytes bytes(inCount);
    for (size_t i = 0; i < inCount; ++i)
        bytes[i] = static_cast<uint8_t>(i);
    return bytes;
}

class AudioGateTest : public SmallModuleFixture
{
protected:
    // The FPGA is configured and the keyboard peer attached before the module loads, so every test
    // body starts with both ends in place.
    void SetUp() override
    {
        mBoard.AudioFpga().SetConfigured(true);
        mBoard.AudioFpga().AttachKeyboardCard(&mKeyboard);
        Load("AudioGate", "/proc/AudioGate");
    }
    void FromDsp(const Bytes& inBytes) { mBoard.AudioFpga().SendFromDsp(inBytes.data(), inBytes.size()); }
    Bytes ReadRecord()
    {
        Bytes record;
        EXPECT_EQ(AUDIOGATE_OUTPUT_SIZE, Read(AUDIOGATE_OUTPUT_SIZE, &record));
        return record;
    }

    RecordingPeer mKeyboard;
};

}  // namespace

TEST_F(AudioGateTest, LoadSetsUpTheFpgaLinesAndTakesItsInterrupt)
{
    const std::vector<std::string> loaded = {
        "<6>/proc/AudioGate created\n",          "<6>FPGA_AU set trigger type : done\n",
        "<6>FPGA_AU GPIO config : Kalvex v1.1\n", "<6>FPGA_AU clear interrupt: done\n",
        "<6>AudioGate init done\n",               "<6>AudioGate VERSION= 901.0.165\n"};
    EXPECT_EQ(loaded, Log());
    // Shifts bind tighter than &, so this takes bits 8 and 9 of the register.
    EXPECT_EQ(3U, Register(kExtIntConfig) >> 8 & 3U);  // rising edge
    // The mask covers bits 0, 2 and 5; the expected 0x5 means bits 0 and 2 are set and bit 5 is
    // clear.
    EXPECT_EQ(0x5U, Register(kPortADirection) & 0x25U);
    EXPECT_EQ(0xFU, Register(kPortBDirection) & 0xFU);
    EXPECT_EQ(0x40U, Register(kPortEDirection) & 0x40U);
    EXPECT_EQ(1U << 4, Register(kVicEnable) & 1U << 4);

    Close();
    // Clearing the log here leaves only the unload message to compare.
    Board::Kernel::ClearLog();
    ASSERT_EQ(0, mBoard.Rmmod("AudioGate"));
    EXPECT_EQ((std::vector<std::string>{"<6>/proc/AudioGate removed  \n"}), Log());
    EXPECT_EQ(0U, Register(kVicEnable) & 1U << 4);
}

TEST_F(AudioGateTest, WrittenMessagesReachTheDspAndTheKeyboardCardNibbleByNibble)
{
    mBoard.AudioFpga().TraceNibbles(true);
    EXPECT_EQ(AUDIOGATE_OUTPUT_SIZE, Write(Record({0x80, 2, 0x11, 0x22, 0x06, 1, 0x33}, {0x06, 1, 0x44})));
    // Each byte goes out low nibble first: 0x80 becomes 0, 8 and the count 2 becomes 2, 0. The ten
    // bytes written give twenty nibbles, all of channel 0 ahead of channel 1.
    EXPECT_EQ((Bytes{0, 8, 2, 0, 1, 1, 2, 2, 6, 0, 1, 0, 3, 3, 6, 0, 1, 0, 4, 4}), mBoard.AudioFpga().Nibbles());
    EXPECT_EQ((std::vector<Bytes>{{0x11, 0x22}}), mBoard.Dsp().Received());
    // The leading byte of a message picks its destination, not the channel it was written in: 0x33
    // came from channel 0 and 0x44 from channel 1, and both reach the keyboard card as separate
    // messages.
    EXPECT_EQ((std::vector<Bytes>{{0x33}, {0x44}}), mKeyboard.messages);
}

TEST_F(AudioGateTest, StartCommandIsLoggedAndReachesTheFpga)
{
    Board::Kernel::ClearLog();
    // Here the second byte is the command's argument, not a count of bytes to follow.
    EXPECT_EQ(AUDIOGATE_OUTPUT_SIZE, Write(Record({0xC0, 0x01})));
    EXPECT_EQ("<6>START FPGA size 2 0xc0 0x01\n", Board::Kernel::LogText());
    EXPECT_EQ(1U, mBoard.AudioFpga().StartCommands());
    EXPECT_EQ(0x01, mBoard.AudioFpga().LastStartArgument());
}

TEST_F(AudioGateTest, FailedFpgaWriteKeepsTheWholeLengthAndIsLogged)
{
    // The write still returns the full record size when the FPGA refuses a message, so the log
    // line is the only sign of failure checked here.
    Board::Kernel::ClearLog();
    // The second message claims more bytes than remain; the first stays sent.
    EXPECT_EQ(AUDIOGATE_OUTPUT_SIZE, Write(Record({0x80, 1, 0x11, 0x55})));
    EXPECT_EQ((std::vector<Bytes>{{0x11}}), mBoard.Dsp().Received());
    EXPECT_EQ("<6>AudioGate: FPGA write of channel 0 failed\n", Board::Kernel::LogText());

    Board::Kernel::ClearLog();
    EXPECT_EQ(AUDIOGATE_OUTPUT_SIZE, Write(Record({}, {0x40, 1, 0x66})));
    EXPECT_TRUE(mKeyboard.messages.empty());
    EXPECT_EQ("<6>AudioGate: FPGA write of channel 1 failed\n", Board::Kernel::LogText());
}

TEST_F(AudioGateTest, MalformedWritesAreRefusedWithoutTouchingTheFpga)
{
    mBoard.AudioFpga().TraceNibbles(true);
    Bytes shortRecord = Record({0x80, 1, 0x11});
    // One byte short of a full record is enough for refusal.
    shortRecord.pop_back();
    Bytes longDsp = Record({0x80, 1, 0x11});
    // One more than the 256 bytes a channel holds.
    PutLe32(longDsp, AUDIOGATE_OUTPUT_LENGTH(0), 257);
    Bytes longKeyboard = Record({0x80, 1, 0x11});
    // This value would be negative as a signed 32-bit number, so it would slip past an upper limit
    // compared as signed.
    PutLe32(longKeyboard, AUDIOGATE_OUTPUT_LENGTH(1), 0x80000000u);
    for (const Bytes& record : {shortRecord, longDsp, longKeyboard})
        EXPECT_EQ(-EINVAL, Write(record));
    // All three records carry a sendable message in channel 0, so an empty trace shows that size
    // and both lengths are checked before the first nibble goes out, even when only channel 1 is
    // wrong.
    EXPECT_TRUE(mBoard.AudioFpga().Nibbles().empty());
    // A longer buffer holds one record and is taken whole.
    Bytes longer = Record({0x80, 1, 0x11});
    longer.resize(600, 0xEE);
    // The result is the caller's 600 bytes, not the record size; the 0xEE padding is not sent.
    EXPECT_EQ(600, Write(longer));
    EXPECT_EQ((std::vector<Bytes>{{0x11}}), mBoard.Dsp().Received());
}

TEST_F(AudioGateTest, DspReplyComesBackInTheReadRecordAfterSelectReportsReadable)
{
    // The update program's start record to the DSPs (88 bytes: command, three zeros, the record).
    Bytes message(88, 0);
    message[0] = 0x80 | Board::CDspPeer::kFlashChunk;
    message[8] = 7;  // update id
    Bytes frame = {0x80, 88};
    frame.insert(frame.end(), message.begin(), message.end());
    ASSERT_EQ(AUDIOGATE_OUTPUT_SIZE, Write(Record(frame)));
    ASSERT_EQ(1U, mBoard.Dsp().Received().size());
    EXPECT_EQ(message, mBoard.Dsp().Received()[0]);

    fd_set read;
    struct timeval now = {0, 0};
    FD_ZERO(&read);
    FD_SET(mFd, &read);
    // A zero timeout makes select a poll. The reply is not due until the virtual clock moves on by
    // the DSP's reply delay.
    EXPECT_EQ(0, Platform::DevSelect(mFd + 1, &read, nullptr, nullptr, &now));
    Platform::Host::AdvanceBy(Board::CDspPeer::kReplyDelayNs);
    // The first select cleared the descriptor from the set because it was not ready, so it must be
    // added again. The timeout is refilled too, since select may change it.
    FD_SET(mFd, &read);
    now = {0, 0};
    ASSERT_EQ(1, Platform::DevSelect(mFd + 1, &read, nullptr, nullptr, &now));
    EXPECT_TRUE(FD_ISSET(mFd, &read));

    const Bytes record = ReadRecord();
    const Bytes reply = Channel(record, 0);
    ASSERT_EQ(88U, reply.size());
    // The update id 7 sent at offset 8 comes back at offset 8 of the reply.
    EXPECT_EQ((Bytes{0xAE, 0, 84, 0, 3, 0, 0, 0, 7, 0, 0, 0}), Bytes(reply.begin(), reply.begin() + 12));
    EXPECT_TRUE(Channel(record, 1).empty());
    EXPECT_FALSE(Readable());
}

TEST_F(AudioGateTest, MessagesBetweenTwoReadsArriveTogetherInTheirChannels)
{
    FromDsp({0xA1, 0xA2, 0xA3});
    FromDsp({0xB1, 0xB2});
    mBoard.AudioFpga().SendFromKeyboardCard(Bytes{0x23, 0x90, 0x40}.data(), 3);
    const Bytes record = ReadRecord();
    // Two DSP messages of three and two bytes come back as one run of five, with no mark between
    // them.
    EXPECT_EQ((Bytes{0xA1, 0xA2, 0xA3, 0xB1, 0xB2}), Channel(record, 0));
    EXPECT_EQ((Bytes{0x23, 0x90, 0x40}), Channel(record, 1));
}

TEST_F(AudioGateTest, BytesBeyondOneRecordAreTakenByTheNextReadWithoutWaiting)
{
    FromDsp(Counting(300));
    EXPECT_EQ(Counting(256), Channel(ReadRecord(), 0));
    EXPECT_TRUE(Readable());
    // Reading in the background lets a read that wrongly waits fail the next assertion instead of
    // hanging the test.
    Board::CBackgroundRead next(mFd, AUDIOGATE_OUTPUT_SIZE);
    ASSERT_TRUE(next.Returned());
    ASSERT_EQ(AUDIOGATE_OUTPUT_SIZE, next.Join());
    const Bytes rest = Channel(next.Bytes(), 0);
    ASSERT_EQ(44U, rest.size());
    EXPECT_EQ(0, rest[0]);  // byte 256 of the counting sequence
    EXPECT_FALSE(Readable());
}

TEST_F(AudioGateTest, FullRingDropsTheNewestBytes)
{
    FromDsp(Counting(1100));
    size_t total = 0;
    while (Readable())
        total += Channel(ReadRecord(), 0).size();
    // Of 1100 bytes sent, 1023 are kept and 77 lost. At 256 bytes a record, the loop drains them
    // in four reads, the last holding 255.
    EXPECT_EQ(1023U, total);
}

TEST_F(AudioGateTest, VersionReadComesFirstThenReadsWaitForTheFpga)
{
    // The explicit length of 16 is needed because the literal contains zeros: nine characters of
    // version and seven of padding.
    EXPECT_EQ(std::string("901.0.165\0\0\0\0\0\0\0", 16), ReadVersion(FPGA_IOCTL_GET_VERSION));
    EXPECT_EQ("901.0.16", ReadVersion(FPGA_IOCTL_GET_VERSION, 0, 8));

    Board::CBackgroundRead read(mFd, AUDIOGATE_OUTPUT_SIZE);
    // Only the virtual clock moves, so the 50 ms cost no real waiting.
    Platform::Host::AdvanceBy(50 * Platform::kNsPerMs);
    EXPECT_FALSE(read.Returned());
    // The byte must arrive before Join, which waits for the blocked read to finish.
    FromDsp({0x42});
    ASSERT_EQ(AUDIOGATE_OUTPUT_SIZE, read.Join());
    EXPECT_EQ((Bytes{0x42}), Channel(read.Bytes(), 0));
    // Not a version request: a short read is refused.
    EXPECT_EQ(-EINVAL, Read(16));
}

TEST_F(AudioGateTest, IoctlsSetAndReadTheTriggerTypeAndRefuseTheRest)
{
    EXPECT_EQ(0, Ioctl(FPGA_IOCTL_SET_TRIGGER_TYPE, 6));  // the two low bits: falling edge
    // The trigger type comes back as the ioctl's own result: 6 is binary 110, and its two low bits
    // are 2.
    EXPECT_EQ(2, Ioctl(FPGA_IOCTL_GET_TRIGGER_TYPE));
    EXPECT_EQ(2U, Register(kExtIntConfig) >> 8 & 3U);

    struct Refused
    {
        unsigned long request;
        bool logged;
    };
    const Refused kRefused[] = {
        {0xF102, false},      // refused by the family
        {0x4004F103, true},   // a number of the family, not a request of it
        {0xF104, false},      // beyond the family's last number
        {0x4004F000, false},  // another type
    };
    for (const Refused& refused : kRefused) {
        // Cleared for each request, so a line logged for an earlier one cannot count for the next.
        Board::Kernel::ClearLog();
        EXPECT_EQ(-ENOTTY, Ioctl(refused.request)) << std::hex << refused.request;
        EXPECT_EQ(refused.logged ? "<6>FPGA_IOCTL Unsupported parameter\n" : "", Board::Kernel::LogText());
    }
}

// Uses its own board instead of the fixture, because the probe module has to be loaded alongside
// AudioGate and each must get its turn at holding the interrupt first.
TEST(AudioGateInterruptTest, TheFpgaInterruptHasOneHolder)
{
    Board::CSimBoard board;
    ASSERT_EQ(0, board.Insmod("KernelProbe"));
    const int probe = Platform::DevOpen("/proc/kprobe", O_RDONLY);
    ASSERT_GE(probe, 0);
    ASSERT_EQ(0, board.Insmod("AudioGate"));
    // Reset so that an EBUSY left by an earlier call cannot satisfy the check below.
    errno = 0;
    EXPECT_EQ(-1, Platform::DevIoctl(probe, PROBE_REQUEST_IRQ, FPGA_IRQ));
    EXPECT_EQ(EBUSY, errno);
    ASSERT_EQ(0, board.Rmmod("AudioGate"));

    // Loaded second, AudioGate goes without the line and leaves it to its holder at unload.
    ASSERT_EQ(0, Platform::DevIoctl(probe, PROBE_REQUEST_IRQ, FPGA_IRQ));
    ASSERT_EQ(0, board.Insmod("AudioGate"));
    Board::Kernel::ClearLog();
    ASSERT_EQ(0, board.Rmmod("AudioGate"));
    EXPECT_EQ("<6>/proc/AudioGate removed  \n", Board::Kernel::LogText());
    // The enable bit is still set after the unload, so the probe's interrupt keeps working. When
    // AudioGate held the line itself, its unload cleared the bit.
    EXPECT_EQ(1U << FPGA_IRQ, board.Soc().Bus().Read32(kVicEnable) & 1U << FPGA_IRQ);
    Platform::DevClose(probe);
}
