// The update program's host commands on the simulated board: the firmware-update notice is
// answered and queued as progress, binary chunks queue their data size, the shortcut answer goes
// to the boot loader, and an empty shortcut answer carries nothing.
#include <gtest/gtest.h>

#include <vector>

#include "Board/Sim/SimBoard.h"
#include "FwUpgrader/BootLoader.h"
#include "FwUpgrader/FWUdtLowLevelIOMgr.h"
#include "FwUpgrader/FWUdtMidiManager.h"
#include "FwUpgrader/FWUdtUIManager.h"
#include "HighLevel/DspUpdater.h"
#include "HighLevel/HWTest.h"
#include "Platform/Host/VirtualClock.h"
#include "SharedSources/ByteOrder.h"

namespace UC {
namespace {

using Bytes = std::vector<uint8_t>;

// Hands commands straight to the update program's MIDI manager and watches what comes out:
// activity values in the progress queue, replies at the simulated USB controller, or text on the
// standard output. SetUp opens the devices, attaches the queue and then empties the controller, so
// a test sees only the traffic of its own commands.
class FWUdtMidiManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* module : {"HwTimer", "AudioGate", "Eeprom", "UsbLinkWatch", "PanelLight"})
            ASSERT_EQ(0, mBoard.Insmod(module));
        VersionLogEntry versions[kDriverVersionEntries] = {};
        int filled = 0;
        mIO.InitDevices(versions, &filled);
        mProgress.Initialize();
        mMidi.SetProgressQueue(&mProgress);
        mBoard.UsbController().TakeReceived();
    }

    void Command(uint8_t inCommand, const Bytes& inPayload)
    {
        Bytes data{inCommand};
        data.insert(data.end(), inPayload.begin(), inPayload.end());
        // The length passed is that of the payload, without the command byte: the update notice is
        // five bytes long and is passed as 4.
        mMidi.ProcessHostCommand(data.data(), static_cast<int>(inPayload.size()));
    }

    // The activity values queued so far.
    std::vector<uint32_t> Progress()
    {
        std::vector<uint32_t> values;
        FifoMessage message;
        // Reading empties the queue, so a second call would give only the values queued since.
        while (!mProgress.IsEmpty() && mProgress.Read(&message) >= 0) {
            EXPECT_EQ(kFifoTransferActivity, message.type);
            EXPECT_EQ(4u, message.length);
            values.push_back(GetLE32(message.data));
        }
        return values;
    }

    Board::CSimBoard mBoard;
    FWUdtLowLevelIOMgr mIO;
    FWUdtUIManager mUI{&mIO, 0, 0};
    HWTest mHWTest;
    DspUpdater mDspUpdater;
    BootLoader mBootLoader{&mIO};
    // The manager gets the addresses of the members above, so they have to be declared before it.
    // The queue comes after it and is attached in SetUp.
    FWUdtMidiManager mMidi{&mIO, &mUI, &mHWTest, &mDspUpdater, &mBootLoader};
    CFifo mProgress;
};

TEST_F(FWUdtMidiManagerTest, TheUpdateNoticeIsQueuedAsProgressAndAnsweredToTheHost)
{
    // The payload is a little-endian number: 0x10, 0x27, 0, 0 is 0x2710, the 10000 expected in the
    // queue.
    Command(62, {0x10, 0x27, 0x00, 0x00});
    EXPECT_EQ(std::vector<uint32_t>{10000}, Progress());
    const auto received = mBoard.UsbController().TakeReceived();
    ASSERT_EQ(1u, received.size());
    // The payload-less reply of command 62 to target 1.
    ASSERT_EQ(10u, received[0].bytes.size());
    EXPECT_EQ(0x01, received[0].bytes[4]);
    EXPECT_EQ(62, received[0].bytes[8]);
}

TEST_F(FWUdtMidiManagerTest, ABinaryChunkQueuesItsDataSize)
{
    Command(31, Bytes(103, 0));
    const std::vector<uint32_t> progress = Progress();
    ASSERT_FALSE(progress.empty());
    // Five of the 103 payload bytes do not count as data, which leaves 98. Only the first value is
    // checked; more may follow it.
    EXPECT_EQ(98u, progress[0]);
}

TEST_F(FWUdtMidiManagerTest, PresetsFactoryInfoAndParametersGetNoReplyInUpdateMode)
{
    Command(32, {5, 0});
    Command(42, Bytes(8, 0));
    Command(12, {0, 0, 0, 0});
    // Checked once after all three commands, so a single reply to any of them fails the test.
    EXPECT_TRUE(mBoard.UsbController().TakeReceived().empty());
}

TEST_F(FWUdtMidiManagerTest, TheShortcutAnswerOfAnInactiveBootLoaderIsDropped)
{
    testing::internal::CaptureStdout();
    // The boot loader has only been constructed, its thread not started, so the answer finds
    // nobody waiting and the message on the output is the only trace.
    Command(55, {5});
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStdout().find("BootLoader Thread not active!!!!"));
}

}  // namespace
}  // namespace UC
