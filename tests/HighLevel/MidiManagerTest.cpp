// The host command dispatch of the MIDI manager: the IO-thread receiver's checks and forwarding,
// and the UI-thread handlers of the base with their replies.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/LinkSend.h"
#include "HighLevel/DspUpdater.h"
#include "HighLevel/MidiManager.h"
#include "RackZantrel_specific/RackZantrelMidiManager.h"
#include "LowLevel/IODriverBuffers.h"
#include "SharedSources/ByteOrder.h"
#include "SharedSources/CommandCode.h"
#include "SharedSources/SysexReader.h"
#include "tests/HighLevel/SettingsBoard.h"

using namespace UC;
using Bytes = std::vector<uint8_t>;

namespace {

// Takes the place of the real links and keeps each message in sending order, so a test can check
// where it went and from which thread.
class RecordingSender : public LinkSender
{
public:
    struct Sent
    {
        int link;
        // A copy of the message, so it stays valid whatever the sending code does with its buffer
        // afterwards.
        Bytes bytes;
        bool fromIOThread;
    };

    int Send(int inLink, const uint8_t* inData, int inLength, bool inFromIOThread) override
    {
        mSent.push_back({inLink, Bytes(inData, inData + inLength), inFromIOThread});
        return 0;
    }
    // Recorded like an ordinary send from outside the IO thread; a test cannot tell the two apart.
    int SendBlocking(int inLink, const uint8_t* inData, int inLength) override { return Send(inLink, inData, inLength, false); }

    std::vector<Sent> mSent;
};

// Leaves the command dispatch of the base in place and replaces the handlers it calls with ones
// that record their arguments.
class TestMidiManager : public MidiManager
{
public:
    TestMidiManager() : MidiManager(nullptr, nullptr) {}
    // Does nothing here; the route to a DspUpdater is tested with RackZantrelMidiManager at the
    // end.
    void ProcessDspUpdateCommand(const uint8_t*, int) override {}
    void ProcessFileTransferCommand(const uint8_t*, int inLength, uint8_t inCommand) override
    {
        mTransfers.push_back({inCommand, inLength});
    }
    void NotifyTransferActivity(int32_t inCount) override { mActivity.push_back(inCount); }
    void ProcessFirmwareUpdateInfo(uint32_t inValue) override { mUpdateInfo.push_back(inValue); }

    // Command and payload length of each transfer call; the length leaves out the command byte.
    std::vector<std::pair<uint8_t, int>> mTransfers;
    std::vector<int32_t> mActivity;
    std::vector<uint32_t> mUpdateInfo;
};

// The link sender is shared program state, so it is installed for each test and taken out again
// before mSender is destroyed with the fixture.
class MidiManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { SetLinkSender(&mSender); }
    void TearDown() override { SetLinkSender(nullptr); }

    // The event as the USB parser hands it over: one whole message.
    static IOToUIEvent HostEvent(uint8_t inCommand, const Bytes& inPayload, uint8_t inSubAddress = 1)
    {
        SysexMessage message;
        BuildSysex(message, inCommand, inPayload.data(), static_cast<int>(inPayload.size()), 1, inSubAddress, true);
        // The braces zero the whole event, so bytes past the message are defined.
        IOToUIEvent event{};
        event.length = message.length;
        std::memcpy(event.data, message.bytes, message.length);
        return event;
    }

    // The replies posted to the USB link, decoded: command and payload.
    std::vector<std::pair<uint8_t, Bytes>> Replies() const
    {
        std::vector<std::pair<uint8_t, Bytes>> replies;
        for (const auto& sent : mSender.mSent) {
            if (sent.link != IODRIVER_USB_LINK)
                continue;
            SysexReader reader;
            reader.mData.length = static_cast<uint32_t>(sent.bytes.size());
            std::memcpy(reader.mData.bytes, sent.bytes.data(), sent.bytes.size());
            uint8_t payload[128];
            uint8_t count = 0;
            EXPECT_TRUE(reader.DecodeData(payload, &count));
            replies.push_back({reader.GetCommand(), Bytes(payload, payload + count)});
        }
        return replies;
    }

    // Calls the UI-thread handler directly with the decoded form: the command byte, then the
    // payload. The length passed counts the payload alone, so an empty payload gives length 0
    // though one byte is there.
    void Dispatch(uint8_t inCommand, const Bytes& inPayload)
    {
        Bytes data = {inCommand};
        data.insert(data.end(), inPayload.begin(), inPayload.end());
        // Output is captured per call and added to mConsole, so a test can search the text of
        // several commands at once.
        testing::internal::CaptureStdout();
        mManager.ProcessHostCommand(data.data(), static_cast<int>(inPayload.size()));
        mConsole += testing::internal::GetCapturedStdout();
    }

    RecordingSender mSender;
    TestMidiManager mManager;
    std::string mConsole;
};

}  // namespace

// The receiver decodes the event in place. Afterwards data starts with the command and length is
// the payload count, 8, without the command byte.
TEST_F(MidiManagerTest, TheReceiverDecodesForwardsTheDspCommandsAndDropsBadMessages)
{
    const Bytes connection = {1, 2, 3, 4, 5, 6, 7, 8};
    IOToUIEvent event = HostEvent(CommandCode_ADD_CONNECTION, connection);
    EXPECT_TRUE(mManager.ProcessHostSysex(event));
    EXPECT_EQ(8u, event.length);
    EXPECT_EQ(CommandCode_ADD_CONNECTION, event.data[0]);
    ASSERT_EQ(1u, mSender.mSent.size());
    EXPECT_EQ(IODRIVER_DSP_LINK, mSender.mSent[0].link);
    EXPECT_TRUE(mSender.mSent[0].fromIOThread);
    // The DSP message is 8 bytes long including the command, so it carries the first seven payload
    // bytes and not the eighth.
    EXPECT_EQ((Bytes{CommandCode_ADD_CONNECTION, 1, 2, 3, 4, 5, 6, 7}), mSender.mSent[0].bytes);

    IOToUIEvent other = HostEvent(CommandCode_MANAGE_PRESETS, {5, 0, 0});
    EXPECT_TRUE(mManager.ProcessHostSysex(other));
    // The count is still the 1 from the first message: this command is accepted for the UI thread
    // but not forwarded.
    EXPECT_EQ(1u, mSender.mSent.size()) << "not for the DSPs";

    IOToUIEvent bad = HostEvent(CommandCode_ADD_CONNECTION, connection);
    // Flipping the lowest bit makes the checksum wrong while the byte stays a valid 7-bit sysex
    // value.
    bad.data[kSysexOffsetChecksum] ^= 0x01;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(mManager.ProcessHostSysex(bad));
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStdout().find("DecodeData: CRC FAILED"));
    IOToUIEvent foreign = HostEvent(CommandCode_ADD_CONNECTION, connection);
    foreign.data[kSysexOffsetTarget] = 2;
    EXPECT_FALSE(mManager.ProcessHostSysex(foreign));
    // Neither the damaged message nor the one for another target reached a link.
    EXPECT_EQ(1u, mSender.mSent.size());
}

TEST_F(MidiManagerTest, TransferCommandsReachTheirHandlersAndOthersAreIgnored)
{
    Dispatch(CommandCode_FILE_TRANSFERT, Bytes(71, 0));
    Dispatch(CommandCode_BINARY_CHUNK, Bytes(98, 0));
    // The value is a little-endian 32-bit word: 0x10, 0x27, 0, 0 is 0x2710, or 10000.
    Dispatch(CommandCode_FW_UPDATE_INFO, {0x10, 0x27, 0, 0});
    Dispatch(CommandCode_VERSION_UC, {});
    Dispatch(CommandCode_TRIG_PROG, {1});
    Dispatch(CommandCode_SET_DEVICE_ID, {1});
    EXPECT_EQ((std::vector<std::pair<uint8_t, int>>{{30, 71}, {31, 98}}), mManager.mTransfers);
    // Of the six commands dispatched, a single one reports activity, and it does so once.
    EXPECT_EQ((std::vector<int32_t>{93}), mManager.mActivity);
    EXPECT_EQ((std::vector<uint32_t>{10000}), mManager.mUpdateInfo);
    EXPECT_NE(std::string::npos, mConsole.find("File Transfert Command received\n"));
    EXPECT_NE(std::string::npos, mConsole.find("CommandCode_VERSION_UC received\n"));
    EXPECT_TRUE(mSender.mSent.empty()) << "VERSION_UC, 66 and 10 get no answer";
}

// The request comes without a payload and goes to the DSP link as four bytes, the command code
// followed by three zeros. No USB answer is sent at this point.
TEST_F(MidiManagerTest, VersionDspAsksTheDsps)
{
    Dispatch(CommandCode_VERSION_DSP, {});
    ASSERT_EQ(1u, mSender.mSent.size());
    EXPECT_EQ(IODRIVER_DSP_LINK, mSender.mSent[0].link);
    EXPECT_EQ((Bytes{41, 0, 0, 0}), mSender.mSent[0].bytes);
}

// The program registers its one manager and a second registration is reported; a test replaces or
// clears the registered one without a report.
TEST_F(MidiManagerTest, ASecondRegistrationIsReportedAndATestsResetIsNot)
{
    TestMidiManager other;
    // Clears whatever is registered, so that the SetInstance below is a first registration.
    MidiManager::ResetInstanceForTest();
    testing::internal::CaptureStdout();
    MidiManager::SetInstance(&mManager);
    MidiManager::ResetInstanceForTest(&other);
    MidiManager::ResetInstanceForTest();
    MidiManager::ResetInstanceForTest(&mManager);
    EXPECT_EQ(&mManager, MidiManager::GetInstance());
    // The captured text has to be fetched before the next capture starts, since gtest allows one
    // stdout capture at a time.
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    testing::internal::CaptureStdout();
    MidiManager::SetInstance(&other);
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStdout().find("ASSERT: !mMidiManager"));
    EXPECT_EQ(&other, MidiManager::GetInstance()) << "and set all the same";
    // Both managers are about to be destroyed, so the registered pointer must not outlive them.
    MidiManager::ResetInstanceForTest();
}

// The device id is set to 0x85, but a sysex data byte has seven bits, so replies must carry 0x85 &
// 0x7F = 0x05 as sub-address.
TEST(MidiManagerOnSettingsBoardTest, CrashLogRebootModeAndShortUpdateInfoAnswerWithTheDeviceIdsLowBits)
{
    TestSupport::SettingsBoard board;
    RecordingSender sender;
    SetLinkSender(&sender);
    TestMidiManager manager;
    *CGlobalSettings::GetSystemParameterAddress(0, 1) = 0x85;
    // Sends one command and returns the last reply. The record is cleared each time, so an old
    // reply cannot pass for the answer to a later command.
    const auto run = [&](uint8_t inCommand, const Bytes& inPayload) {
        Bytes data = {inCommand};
        data.insert(data.end(), inPayload.begin(), inPayload.end());
        testing::internal::CaptureStdout();
        manager.ProcessHostCommand(data.data(), static_cast<int>(inPayload.size()));
        testing::internal::GetCapturedStdout();
        EXPECT_FALSE(sender.mSent.empty());
        // Avoids calling back() on an empty vector. ASSERT cannot be used here, because it needs a
        // function that returns void.
        if (sender.mSent.empty())
            return Bytes();
        const Bytes reply = sender.mSent.back().bytes;
        sender.mSent.clear();
        return reply;
    };
    // Gives 0xFF when decoding fails or the payload is too short. The expected answers are 0 or 1,
    // so either failure shows up as a mismatch.
    const auto payloadByte = [](const Bytes& inReply, int inIndex) {
        SysexReader reader;
        reader.mData.length = static_cast<uint32_t>(inReply.size());
        std::memcpy(reader.mData.bytes, inReply.data(), inReply.size());
        uint8_t payload[128];
        uint8_t count = 0;
        return reader.DecodeData(payload, &count) && inIndex < count ? payload[inIndex] : 0xFF;
    };

    Bytes reply = run(CommandCode_GET_CRASH_LOG, {});
    // Stops the test before the fixed offsets below are read from a reply that is too short.
    ASSERT_GT(reply.size(), 9u);
    EXPECT_EQ(0x05, reply[kSysexOffsetSubAddress]);
    EXPECT_EQ(CommandCode_GET_CRASH_LOG, reply[kSysexOffsetCommand]);
    EXPECT_EQ(0, payloadByte(reply, 0)) << "no LogFile.gz";
    std::filesystem::create_directories(board.HostFile("/mnt/Temp"));
    board.WriteFile("/mnt/Temp/LogFile.gz", "x");
    // The same request now answers 1, so the log file is looked for on each request and not
    // remembered.
    EXPECT_EQ(1, payloadByte(run(CommandCode_GET_CRASH_LOG, {}), 0));

    // The cases run in order on the same settings. Modes 1 and 0 are accepted and stored; 2 and an
    // empty payload are answered with 0, and the mode read back is then still the 0 of the case
    // before.
    struct Case
    {
        Bytes payload;
        uint8_t answer;
        int16_t stored;
    } const cases[] = {{{1}, 1, 1}, {{0}, 1, 0}, {{2}, 0, 0}, {{}, 0, 0}};
    // The command needs a four-byte word, so no bytes and three bytes are both too short.
    for (const Bytes& shortPayload : {Bytes{}, Bytes{0x10, 0x27, 0}}) {
        reply = run(CommandCode_FW_UPDATE_INFO, shortPayload);
        // A reply too short to hold a command compares as 0 and fails, instead of being read past
        // its end.
        EXPECT_EQ(CommandCode_FW_UPDATE_INFO, reply.size() > 8 ? reply[kSysexOffsetCommand] : 0);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(0, payloadByte(reply, i)) << "the error reply: a result word of 0";
    }
    EXPECT_TRUE(manager.mUpdateInfo.empty()) << "a short payload is not taken";

    for (const Case& c : cases) {
        reply = run(CommandCode_REBOOT_IN_NEW_MODE, c.payload);
        EXPECT_EQ(CommandCode_REBOOT_IN_NEW_MODE, reply.size() > 8 ? reply[kSysexOffsetCommand] : 0);
        EXPECT_EQ(c.answer, payloadByte(reply, 0));
        EXPECT_EQ(0, payloadByte(reply, 1));
        EXPECT_EQ(c.stored, CGlobalSettings::GetRebootMode());
    }
    // The sender is local to this test, so it has to be unregistered before it goes out of scope.
    SetLinkSender(nullptr);
}

// Uses the real manager with a real updater. The updater's complaint about the length is the proof
// that the command got through to it.
TEST(MidiManagerDspUpdateTest, DspUpdateCommandsReachTheDspUpdater)
{
    DspUpdater updater;
    RackZantrelMidiManager manager(nullptr, nullptr, nullptr, &updater);
    // The command byte and ten zero bytes; the call passes 10, the length without the command.
    const uint8_t data[11] = {CommandCode_DSP_FLASH_CHUNK};
    testing::internal::CaptureStdout();
    manager.ProcessHostCommand(data, 10);
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, console.find("CommandCode_DSP_FLASH_CHUNK received from Host\n"));
    EXPECT_NE(std::string::npos, console.find("Unexpected DspUpdate Sysex length"));
}
