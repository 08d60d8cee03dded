// The update program's low-level I/O on the simulated board with the updater's five modules: the
// driver versions, the serial settings, the register bits, the framing of every data type and
// the waits of select.
#include <gtest/gtest.h>

#include <termios.h>

#include <string>
#include <fstream>
#include <vector>

#include "Board/Sim/SimBoard.h"
#include "FwUpgrader/FWUdtLowLevelIOMgr.h"
#include "LowLevel/CSynthException.h"
#include "Platform/Host/VirtualClock.h"
#include "Platform/Thread.h"

namespace UC {
namespace {

using Bytes = std::vector<uint8_t>;

// Runs the updater's I/O manager against a simulated board and a virtual clock, and checks the
// results at the far end: serial settings, register bits, and the messages the DSPs got. A test
// that needs the devices goes through Init, which writes the FPGA image, loads the modules and
// opens the devices. DSP messages arrive only once StartAudioFpga has run after that. A call that
// sleeps or waits for its time-out runs on its own thread while the test thread moves the clock.
class FWUdtLowLevelIOMgrTest : public ::testing::Test
{
protected:
    // A failed ASSERT leaves only this helper, not the test, so the FPGA then stays unconfigured.
    void Load(const std::vector<const char*>& inModules)
    {
        for (const char* module : inModules)
            ASSERT_EQ(0, mBoard.Insmod(module)) << module;
        mBoard.AudioFpga().SetConfigured(true);
    }

    void Init()
    {
        std::ofstream image(mBoard.Root() + "/mnt/Bin/AudioGate.bin", std::ios::binary);
        image << std::string(64, '\xA5');
        // Closed here so that the bytes are in the file before anything opens it, not still in the
        // stream's buffer.
        image.close();
        Load({"HwTimer", "AudioGate", "Eeprom", "UsbLinkWatch", "PanelLight"});
        ASSERT_EQ(0, mIO.InitDevices(mVersions, &mFilled));
    }

    // Gives the text of the exception, or an empty string when the message was accepted, so the
    // tests can compare both outcomes in the same way.
    std::string SendError(int inType, const Bytes& inData)
    {
        try {
            mIO.SendData(inType, inData.data(), static_cast<int>(inData.size()));
        } catch (const CSynthException& exception) {
            return exception.GetMessage();
        }
        return "";
    }

    // The FPGA start sleeps 100 ms: on a program thread, with the clock moved past it.
    void StartAudioFpga()
    {
        pthread_t thread;
        ASSERT_EQ(0, Platform::StartThread(&thread, [](void* inIO) -> void* {
            static_cast<FWUdtLowLevelIOMgr*>(inIO)->LoadAndStartAudioFpga();
            return nullptr;
        }, &mIO, Platform::ThreadAttributes()));
        // The clock has to move before the join: joining first would wait for a thread whose sleep
        // cannot end.
        Platform::Host::AdvanceBy(200 * Platform::kNsPerMs);
        Platform::JoinThread(thread, nullptr);
    }

    // The 20 ms give the link time to deliver; without them an empty list would not show that
    // nothing was sent. Tests that count messages call ClearReceived beforehand.
    std::vector<Bytes> DspReceived()
    {
        Platform::Host::AdvanceBy(20 * Platform::kNsPerMs);
        return mBoard.Dsp().Received();
    }

    // Members are built in this order and destroyed in reverse, so the board is there for the
    // whole life of mIO.
    Board::CSimBoard mBoard;
    FWUdtLowLevelIOMgr mIO;
    // Zero-filled, so an entry that InitDevices leaves alone has an empty version, which the check
    // on the first character relies on.
    VersionLogEntry mVersions[kDriverVersionEntries] = {};
    int mFilled = 0;
};

TEST_F(FWUdtLowLevelIOMgrTest, InitDevicesRecordsTheDriverVersionsSerialSettingsAndRegisterBits)
{
    Init();
    ASSERT_EQ(5, mFilled);
    // The table has its own order, which is not the order in which Init loads the modules.
    const char* names[] = {"HwTimer.ko", "PanelLight.ko", "UsbLinkWatch.ko", "Eeprom.ko", "AudioGate.ko"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_STREQ(names[i], mVersions[i].name);
        EXPECT_NE('\0', mVersions[i].version[0]) << names[i];
    }
    struct Expected
    {
        Board::CSerialTty& tty;
        unsigned controlFlags;
    };
    for (const Expected& line : {Expected{mBoard.UsbTty(), 0x800008B9u}, Expected{mBoard.PanelTty(), 0x800018B2u}}) {
        const Board::CSerialTty::Settings settings = line.tty.GetSettings();
        EXPECT_TRUE(settings.applied);
        EXPECT_EQ(line.controlFlags, settings.controlFlags);
        EXPECT_EQ(static_cast<unsigned>(IGNPAR), settings.inputFlags);
        EXPECT_EQ(0u, settings.outputFlags);
        EXPECT_EQ(0u, settings.localFlags);
        // With VMIN and VTIME both 0, a read returns at once with what has arrived, even if that
        // is nothing. The empty read at the end of the wait test depends on it.
        EXPECT_EQ(0, settings.vmin);
        EXPECT_EQ(0, settings.vtime);
        EXPECT_EQ(1u, settings.inputFlushes);
        EXPECT_TRUE(line.tty.IsOpen());
    }
    // Only one bit of each register is tested, by the masks 0x04 and 0x40; the other bits are left
    // open.
    EXPECT_EQ(0u, gIoconRegisters.Read32(8) & (1u << 2)) << "the I/O configuration bit is cleared";
    EXPECT_NE(0u, gGpioABRegisters.Read32(8) & (1u << 6)) << "the DSP reset line is an output";
}

TEST_F(FWUdtLowLevelIOMgrTest, ADriverWithoutVersionIsReportedAndLeftOutOfTheTable)
{
    Load({"HwTimer", "AudioGate", "Eeprom", "PanelLight"});
    testing::internal::CaptureStdout();
    // A driver that gives no version is not an error of the whole start: the result is still 0.
    ASSERT_EQ(0, mIO.InitDevices(mVersions, &mFilled));
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStdout().find("Error in reading driver UsbLinkWatch.ko\n"));
    EXPECT_EQ(4, mFilled);
    // The table closes up over the gap: with all five drivers Eeprom.ko is at index 3, and here it
    // moves to 2.
    EXPECT_STREQ("Eeprom.ko", mVersions[2].name);
}

TEST_F(FWUdtLowLevelIOMgrTest, BeforeInitDevicesWaitAndSendRefuse)
{
    // Init is deliberately not called, so mIO is as its constructor left it.
    EXPECT_EQ("LowLevelIOMgr::SendData 'UNITIALIZED'", SendError(kDataToUsb, {0xF0, 0xF7}));
    try {
        mIO.WaitIOEvent(kDeviceUsb);
        // Reached only if the wait returns; without it the test would pass when nothing is thrown.
        ADD_FAILURE() << "no throw";
    } catch (const CSynthException& exception) {
        EXPECT_STREQ("LowLevelIOMgr::WaitIOEvent : UNITIALIZED", exception.GetMessage());
    }
}

TEST_F(FWUdtLowLevelIOMgrTest, TheDataTypesFrameAndBoundTheirMessages)
{
    Init();
    // Before the DSP link is open, DSP messages are dropped silently.
    EXPECT_EQ("", SendError(kDataToDsp, {0x21, 0, 3, 0xE8}));
    EXPECT_TRUE(DspReceived().empty());
    StartAudioFpga();
    // An ASSERT, because with the link closed the accepted rows below would be dropped without an
    // error.
    ASSERT_TRUE(mIO.IsDspLinkOpen());
    mBoard.Dsp().ClearReceived();

    struct Row
    {
        int type;
        Bytes data;
        const char* error;
        Bytes received;  // what the DSPs get; empty: nothing
    };
    // 124 bytes is the longest message accepted, and the rows with 125 bytes are the first length
    // refused.
    const Bytes long124(124, 0x11);
    Bytes long124Received = long124;
    // 0x11 becomes 0x91. The five-byte row changes likewise, 0x22 to 0xA2, while the four-byte row
    // arrives as it was sent.
    long124Received[0] |= 0x80;
    const Row rows[] = {
        {kDataToDsp, {0x21, 0, 3, 0xE8}, "", {0x21, 0, 3, 0xE8}},
        {kDataToDsp, {0x22, 0, 0, 0, 7}, "", {0xA2, 0, 0, 0, 7}},
        {kDataToDsp, long124, "", long124Received},
        {kDataToDsp, Bytes(125, 0x11), "LowLevelIOMgr::SendData 'TOO MANY DATA TO DSP'", {}},
        {kDataToAudioFpga, Bytes(125, 0x11), "LowLevelIOMgr::SendData 'TOO MANY DATA TO DSP'", {}},
        {kDataToAudioFpgaRaw, Bytes(125, 0x11), "LowLevelIOMgr::SendData 'TOO MANY DEBUG DATA'", {}},
        {5, {1}, "LowLevelIOMgr::SendData 'INVALID DATA TYPE'", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("type " + std::to_string(row.type) + ", " + std::to_string(row.data.size()) + " bytes");
        mBoard.Dsp().ClearReceived();
        EXPECT_EQ(row.error, SendError(row.type, row.data));
        const std::vector<Bytes> received = DspReceived();
        if (row.received.empty()) {
            EXPECT_TRUE(received.empty());
        } else {
            // Must stop the test on a wrong count, since the next line reads the first element.
            ASSERT_EQ(1u, received.size());
            EXPECT_EQ(row.received, received[0]);
        }
    }
}

TEST_F(FWUdtLowLevelIOMgrTest, AnAudioFpgaMessageReachesNoDspAndTheNextDspMessageDoes)
{
    Init();
    StartAudioFpga();
    mBoard.Dsp().ClearReceived();
    // Type 1 is written even so; the FPGA core stops at its unknown type.
    EXPECT_EQ("", SendError(kDataToAudioFpga, {0x01, 0x02}));
    EXPECT_TRUE(DspReceived().empty());
    // Silence alone could also mean a dead link. This message arriving whole shows that the one
    // before left the link usable.
    EXPECT_EQ("", SendError(kDataToDsp, {0x21, 0, 3, 0xE8}));
    const std::vector<Bytes> received = DspReceived();
    ASSERT_EQ(1u, received.size());
    EXPECT_EQ((Bytes{0x21, 0, 3, 0xE8}), received[0]);
}

TEST_F(FWUdtLowLevelIOMgrTest, StartingTheAudioFpgaSendsOneUnframedStartCommand)
{
    Init();
    // Counted before the start as well, to show that the command comes from LoadAndStartAudioFpga
    // and not from Init.
    EXPECT_EQ(0u, mBoard.AudioFpga().StartCommands());
    StartAudioFpga();
    EXPECT_EQ(1u, mBoard.AudioFpga().StartCommands());
}

TEST_F(FWUdtLowLevelIOMgrTest, TheWaitReportsTheReadyLinkOrZeroAfter200Ms)
{
    Init();
    const Platform::Nanoseconds start = Platform::Host::Now();
    struct Wait
    {
        FWUdtLowLevelIOMgr* io;
        // Starts at -1, so that a thread that never stored its result is not taken for a time-out,
        // which is 0.
        int ready;
        Platform::Nanoseconds returnedAt;
    } wait{&mIO, -1, 0};
    pthread_t waiter;
    ASSERT_EQ(0, Platform::StartThread(&waiter, [](void* inWait) -> void* {
        Wait* w = static_cast<Wait*>(inWait);
        w->ready = w->io->WaitIOEvent(kDeviceUsb | kDeviceAudioFpga | kDevicePanel);
        // Read on the waiting thread as it wakes. The test thread moves the clock by 300 ms, so a
        // reading taken there afterwards would not show the 200 ms.
        w->returnedAt = Platform::Host::Now();
        return nullptr;
    }, &wait, Platform::ThreadAttributes()));
    Platform::Host::AdvanceBy(300 * Platform::kNsPerMs);
    // The waiter writes into a local of this test, so it must have ended before the results are
    // read.
    Platform::JoinThread(waiter, nullptr);
    const int ready = wait.ready;
    const Platform::Nanoseconds returnedAt = wait.returnedAt;
    EXPECT_EQ(0, ready);
    EXPECT_EQ(200 * Platform::kNsPerMs, returnedAt - start);
    // Bytes from the USB controller: the USB bit only.
    mBoard.UsbController().Send({0xF8});
    // No second thread is needed: the byte is already there, so the wait returns without the clock
    // moving.
    EXPECT_EQ(kDeviceUsb, mIO.WaitIOEvent(kDeviceUsb | kDevicePanel));
    uint8_t byte = 0;
    size_t count = 1;
    mIO.ReadUsbLink(&byte, &count);
    EXPECT_EQ(1u, count);
    EXPECT_EQ(0xF8, byte);
    // The count is the room on entry and the bytes read on return, so it is set again before each
    // read.
    count = 1;
    mIO.ReadUsbLink(&byte, &count);
    EXPECT_EQ(0u, count) << "an empty line reads 0 bytes";
}

}  // namespace
}  // namespace UC
