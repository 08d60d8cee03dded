// UsbLinkWatch through /proc/UsbLinkWatch: the initial state found at load, a blocked read woken
// by each change of the USB-connection pin, the forced wake-up, poll and the level triggers.
#include "Board/Sim/BackgroundRead.h"
#include "Drivers/DriverShared/Tools/ExternalInterrupts.h"
#include "Drivers/UsbLinkWatch/UsbLinkWatchRecord.h"
#include "Platform/Host/VirtualClock.h"
#include "tests/Drivers/SmallModuleFixture.h"

using namespace UC;
using namespace SmallModuleTesting;

namespace {

// Loads the module on a simulated board with the cable plugged or not, moves the USB pin, and
// checks the record a read gives, the trigger type and the kernel log. A test starts with
// LoadWithCable, because the state found at load picks the first edge to wait for. ReadNow and
// ReadAcross then fetch one record through a background read, and Decode turns its bytes into a
// LinkRecord. The trigger follows the state: the falling edge while connected, the rising edge
// while not, so that the next change is the one that interrupts.
struct LinkRecord
{
    uint32_t missed;
    uint8_t wakeupType;
    uint8_t connected;
};

LinkRecord Decode(const Bytes& inBytes)
{
    // EXPECT_EQ records a failure but goes on, so the size is tested again before any byte is
    // indexed; a wrong size gives a record of zeros.
    EXPECT_EQ(static_cast<size_t>(USBLINKWATCH_OUTPUT_SIZE), inBytes.size());
    if (inBytes.size() != USBLINKWATCH_OUTPUT_SIZE)
        return {};
    return {Le32(inBytes, 0), inBytes[USBLINKWATCH_OUTPUT_WAKEUP_TYPE], inBytes[USBLINKWATCH_OUTPUT_CONNECTION_STATUS]};
}

class UsbLinkWatchTest : public SmallModuleFixture
{
protected:
    void LoadWithCable(bool inPlugged)
    {
        // The pin is set before the load, since the module reads its initial state while loading.
        mBoard.UsbConnect().SetPlugged(inPlugged);
        Load("UsbLinkWatch", "/proc/UsbLinkWatch");
    }
    long Trigger() { return Ioctl(USBLINKWATCH_IOCTL_GET_TRIGGER_TYPE); }
    // A read that must return without time moving.
    LinkRecord ReadNow()
    {
        Board::CBackgroundRead read(mFd, USBLINKWATCH_OUTPUT_SIZE);
        // Checked before Join, which would also wait for a read that blocks.
        EXPECT_TRUE(read.Returned());
        EXPECT_EQ(USBLINKWATCH_OUTPUT_SIZE, read.Join());
        return Decode(read.Bytes());
    }
    // A read that blocks until inChange runs.
    LinkRecord ReadAcross(const std::function<void()>& inChange)
    {
        Board::CBackgroundRead read(mFd, USBLINKWATCH_OUTPUT_SIZE);
        // Ten milliseconds of virtual time go by with the read still waiting, so its return
        // afterwards can be put down to inChange.
        Platform::Host::AdvanceBy(10 * Platform::kNsPerMs);
        EXPECT_FALSE(read.Returned());
        inChange();
        EXPECT_EQ(USBLINKWATCH_OUTPUT_SIZE, read.Join());
        return Decode(read.Bytes());
    }
};

}  // namespace

TEST_F(UsbLinkWatchTest, LoadedPluggedThenUnpluggedWakesTheReaderWithEachChange)
{
    LoadWithCable(true);
    EXPECT_TRUE(Logged("<6>IRQ: init state=HIGH\n"));
    // Plugged in is the high level, so the only change that can come next is a fall.
    EXPECT_EQ(static_cast<long>(EXTINT_FALLING_EDGE), Trigger());
    EXPECT_FALSE(Readable());  // the initial state is no change

    LinkRecord record = ReadAcross([this] { mBoard.UsbConnect().SetPlugged(false); });
    EXPECT_EQ(0U, record.missed);
    EXPECT_EQ(USBLINKWATCH_WAKEUP_CHANGE, record.wakeupType);
    EXPECT_EQ(0, record.connected);
    EXPECT_EQ(static_cast<long>(EXTINT_RISING_EDGE), Trigger());
    EXPECT_TRUE(Logged("<6>USB Disconnected\n"));

    record = ReadAcross([this] { mBoard.UsbConnect().SetPlugged(true); });
    EXPECT_EQ(1, record.connected);
    EXPECT_EQ(static_cast<long>(EXTINT_FALLING_EDGE), Trigger());
    EXPECT_TRUE(Logged("<6>USB Connected\n"));
}

TEST_F(UsbLinkWatchTest, LoadedUnpluggedFindsTheLowLevelFirst)
{
    LoadWithCable(false);
    // The whole log is compared, in order, so one more or one missing line at load fails the test.
    const std::vector<std::string> loaded = {"<6>/proc/UsbLinkWatch created\n",
                                             "<6> entering UsbLinkWatch_get_init_state_interrupt\n",
                                             "<6>IRQ: init state=LOW\n", "<6>UsbLinkWatch init done\n",
                                             "<6>UsbLinkWatch VERSION= 901.0.110\n"};
    EXPECT_EQ(loaded, Log());
    EXPECT_EQ(static_cast<long>(EXTINT_RISING_EDGE), Trigger());
    EXPECT_EQ(1, ReadAcross([this] { mBoard.UsbConnect().SetPlugged(true); }).connected);
}

TEST_F(UsbLinkWatchTest, ForcedWakeUpKeepsTheStateAndComesOnce)
{
    LoadWithCable(true);
    // The pin does not move here: the wake-up type alone tells this record from a change, while
    // the state stays 1 and the trigger stays on the falling edge.
    const LinkRecord record = ReadAcross([this] { EXPECT_EQ(0, Ioctl(USBLINKWATCH_IOCTL_FORCE_INTERRUPT)); });
    EXPECT_EQ(USBLINKWATCH_WAKEUP_FORCED, record.wakeupType);
    EXPECT_EQ(1, record.connected);
    EXPECT_EQ(static_cast<long>(EXTINT_FALLING_EDGE), Trigger());
    EXPECT_FALSE(Readable());
}

TEST_F(UsbLinkWatchTest, PollIsReadableAfterAChangeUntilTheReadTakesIt)
{
    LoadWithCable(false);
    // The pin ends where it started, yet the file is readable: what counts is that a change came,
    // not that the state differs from the one at load.
    mBoard.UsbConnect().SetPlugged(true);
    mBoard.UsbConnect().SetPlugged(false);
    EXPECT_TRUE(Readable());
    // Changes before the read are merged: the record holds the newest state.
    EXPECT_EQ(0, ReadNow().connected);
    EXPECT_FALSE(Readable());
}

TEST_F(UsbLinkWatchTest, LevelTriggerSetByAUserReadsThePinWithoutAStorm)
{
    struct Case
    {
        bool plugged;
        unsigned level;
    };
    // Each level matches the pin as it already stands, so the trigger condition holds as soon as
    // it is set and a record comes without the cable moving.
    const Case kCases[] = {{false, EXTINT_LOW_LEVEL}, {true, EXTINT_HIGH_LEVEL}};
    for (const Case& c : kCases) {
        LoadWithCable(c.plugged);
        Board::Kernel::ClearLog();
        EXPECT_EQ(0, Ioctl(USBLINKWATCH_IOCTL_SET_TRIGGER_TYPE, c.level));
        const LinkRecord record = ReadNow();
        EXPECT_EQ(USBLINKWATCH_WAKEUP_CHANGE, record.wakeupType);
        EXPECT_EQ(c.plugged ? 1 : 0, record.connected);
        // The trigger is back on the edge that leaves the current state; a level trigger left in
        // place would keep firing while the pin stays put.
        EXPECT_EQ(static_cast<long>(c.plugged ? EXTINT_FALLING_EDGE : EXTINT_RISING_EDGE), Trigger());
        // Exactly one line since the log was cleared means the level was handled once.
        EXPECT_EQ((std::vector<std::string>{c.plugged ? "<6>USB Connected\n" : "<6>USB Disconnected\n"}), Log());
        // The next pass loads the module again, so the file is closed and the module removed
        // first; ASSERT ends the test if the removal fails.
        Close();
        ASSERT_EQ(0, mBoard.Rmmod("UsbLinkWatch"));
    }
}

TEST_F(UsbLinkWatchTest, VersionWriteAndIoctlRefusals)
{
    LoadWithCable(false);
    Board::Kernel::ClearLog();
    // The length is given because the text holds zeros: 9 characters and 7 zeros make the 16
    // bytes, where a plain literal would end at the first zero.
    EXPECT_EQ(std::string("901.0.110\0\0\0\0\0\0\0", 16), ReadVersion(USBLINKWATCH_IOCTL_GET_VERSION));
    const std::vector<std::string> version = {"<6>UsbLinkWatch_ioctl: USBLINKWATCH_GET_VERSION received\n",
                                              "<6>UsbLinkWatch_ioctl: Read the version\n",
                                              "<6>UsbLinkWatch_ioctl: VERSION:901.0.110\tversion:901.0.110\n"};
    EXPECT_EQ(version, Log());
    // A buffer one byte short of the record is refused instead of getting part of it.
    EXPECT_EQ(-EINVAL, Read(USBLINKWATCH_OUTPUT_SIZE - 1));

    Board::Kernel::ClearLog();
    EXPECT_EQ(-EPERM, Write({1, 2, 3}));
    EXPECT_EQ("<6> UsbLinkWatch: Write not implemented\n", Board::Kernel::LogText());

    Board::Kernel::ClearLog();
    EXPECT_EQ(-ENOTTY, Ioctl(0x4004F102));
    EXPECT_EQ("<6>UsbLinkWatch_ioctl: Unsupported parameter\n", Board::Kernel::LogText());
    Board::Kernel::ClearLog();
    // These two get the same error as the request above but leave no line, so the log is cleared
    // in between to prove it empty.
    EXPECT_EQ(-ENOTTY, Ioctl(0xF104));
    EXPECT_EQ(-ENOTTY, Ioctl(0xF503));
    EXPECT_EQ("", Board::Kernel::LogText());
}

TEST_F(UsbLinkWatchTest, UnloadReleasesTheLine)
{
    LoadWithCable(true);
    Close();
    Board::Kernel::ClearLog();
    ASSERT_EQ(0, mBoard.Rmmod("UsbLinkWatch"));
    EXPECT_EQ((std::vector<std::string>{"<6>/proc/UsbLinkWatch removed  \n", "<6>UsbLinkWatch stopped\n"}), Log());
    // The shift binds before the mask, so this tests bit 3 alone (value 8), which must be clear
    // after the unload.
    EXPECT_EQ(0U, Register(0xFFFFF010) & 1U << 3);
}
