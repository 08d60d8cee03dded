// The keyboard-card protocol: the messages as they reach the keyboard link, the firmware lines, the
// card's replies (update answers, raw readings, key times), the listener, and the desktop model.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HighLevel/CDebug2Dialog.h"
#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/KbdCardMessage.h"
#include "HighLevel/KeyboardCardInterface.h"
#include "tests/HighLevel/SettingsBoard.h"

using namespace UC;
using Bytes = std::vector<uint8_t>;
using Card = KeyboardCardInterface;

namespace {

// Builds an event as a message from the card would arrive, with the body at the start of a zeroed
// data array. The body must fit that array, as its size is not checked here.
IOToUIEvent CardEvent(const Bytes& inBody)
{
    IOToUIEvent event{};
    event.type = kUiEventKbdCard;
    event.length = static_cast<uint32_t>(inBody.size());
    std::copy(inBody.begin(), inBody.end(), event.data);
    return event;
}

// True means the event is to go on to the UI, as for key-time reports; update answers and raw
// readings are kept for their Get methods and give false. Processing may rewrite the event, so a
// test that wants to see the result calls ProcessKeyboardMessage itself.
bool Process(const Bytes& inBody)
{
    IOToUIEvent event = CardEvent(inBody);
    return KeyboardCardInterface::ProcessKeyboardMessage(event);
}

// The form in which a message reaches the link: 0x06, the message length in one byte, then the
// message. The message itself is 0x5A, type, length and subtype, followed by its data.
Bytes Framed(const Bytes& inMessage)
{
    Bytes framed(inMessage.size() + 2);
    framed[0] = 0x06;
    framed[1] = static_cast<uint8_t>(inMessage.size());
    std::copy(inMessage.begin(), inMessage.end(), framed.begin() + 2);
    return framed;
}

// The interface's state is static and outlives a test. The constructor therefore takes whatever
// answer or reading an earlier test left pending, and the destructor clears the key-time counts.
class KeyboardCardTest : public ::testing::Test
{
protected:
    explicit KeyboardCardTest(bool inKeyboardModel = true) : mBoard(inKeyboardModel)
    {
        testing::internal::CaptureStdout();
        CGlobalSettings::ReadDebugConf();
        CGlobalSettings::Load(true, false);
        testing::internal::GetCapturedStdout();
        mBoard.ClearOutputs();
        bool ack = false;
        // Taking an answer empties the slot, so the loop ends once nothing is pending. The desktop
        // model reports an answer without one having come, so the model check is what ends the
        // loop there.
        while (KeyboardCardInterface::GetUpdateAck(&ack) && CGlobalSettings::IsKeyboardModel()) {
        }
        uint8_t raw[6];
        KeyboardCardInterface::GetRawControllerValues(raw);
    }
    // The key-time counts are the process's: none that a test counted stays for what runs next.
    ~KeyboardCardTest() override { KeyboardCardInterface::ClearKeyTimeCounts(); }

    void WriteUpdateFile(const std::string& inContent)
    {
        mBoard.WriteFile("/mnt/Bin/KeyboardUserBin.hex", inContent);
    }

    TestSupport::SettingsBoard mBoard;
};

class DesktopCardTest : public KeyboardCardTest
{
protected:
    DesktopCardTest() : KeyboardCardTest(false) {}
};

}  // namespace

TEST_F(KeyboardCardTest, ConfigurationMessagesReachTheKeyboardLinkFramed)
{
    // As long as the longest record, the calibration's 48 bytes; the velocity message takes 30 of
    // them and the aftertouch message 22.
    const uint8_t record[48] = {1, 2, 3};
    struct Case
    {
        const char* what;
        std::function<int()> send;
        Bytes header;
        // Leaves out the two frame bytes: 4 header bytes and the data, so 4 + 30 = 34 for
        // velocity. The third header byte counts the subtype and the data, there 1 + 30 = 0x1F.
        size_t messageLength;
    };
    const Case cases[] = {
        {"velocity", [&] { return Card::SendVelocitySettings(record, true); }, {0x5A, 1, 0x1F, 1}, 34},
        {"aftertouch", [&] { return Card::SendAftertouchSettings(record, true); }, {0x5A, 1, 0x17, 2}, 26},
        {"calibration", [&] { return Card::SendCalibrationData(record, true); }, {0x5A, 1, 0x31, 3}, 52},
        {"raw request", [] { return Card::SendRawControllerValueRequest(true); }, {0x5A, 1, 0x07, 4}, 10},
        {"jump to user", [] { return Card::SendJumpToUser(true); }, {0x5A, 2, 0x01, 6}, 4},
    };
    for (const Case& c : cases) {
        mBoard.ClearOutputs();
        ASSERT_EQ(0, c.send()) << c.what;
        const Bytes area = mBoard.OutputArea(IODRIVER_KBD_LINK);
        ASSERT_EQ(c.messageLength + 2, area.size()) << c.what;
        EXPECT_EQ(0x06, area[0]) << c.what;
        EXPECT_EQ(c.messageLength, area[1]) << c.what;
        EXPECT_EQ(c.header, Bytes(area.begin() + 2, area.begin() + 6)) << c.what;
    }
    // The record follows the header as it is; the raw request carries six zeros.
    mBoard.ClearOutputs();
    KeyboardCardInterface::SendCalibrationData(record, true);
    const Bytes calibration = mBoard.OutputArea(IODRIVER_KBD_LINK);
    EXPECT_EQ(Bytes(record, record + 48), Bytes(calibration.begin() + 6, calibration.end()));
    mBoard.ClearOutputs();
    KeyboardCardInterface::SendRawControllerValueRequest(true);
    const Bytes request = mBoard.OutputArea(IODRIVER_KBD_LINK);
    EXPECT_EQ(Bytes(6, 0), Bytes(request.begin() + 6, request.end()));
}

TEST_F(KeyboardCardTest, FromTheUIThreadAMessageGoesIntoTheKeyboardRing)
{
    // The argument tells whether the caller is the IO thread. True writes straight to the link's
    // output area, as in the test above; false puts the same framed message into the ring and
    // leaves the area untouched.
    ASSERT_EQ(0, KeyboardCardInterface::SendRawControllerValueRequest(false));
    EXPECT_TRUE(mBoard.OutputArea(IODRIVER_KBD_LINK).empty());
    const std::vector<Bytes> messages = mBoard.RingMessages(IODRIVER_KBD_LINK);
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(Framed({0x5A, 1, 7, 4, 0, 0, 0, 0, 0, 0}), messages[0]);
}

TEST_F(KeyboardCardTest, FirmwareLinesGoOutOneMessageEachAtMost99Bytes)
{
    // Three lines that make four messages: 4 bytes, then 151 bytes split into 99 and 52, and a
    // last line of 4 bytes without a newline.
    WriteUpdateFile("ABC\n" + std::string(150, 'x') + "\nlast");
    testing::internal::CaptureStdout();
    KeyboardCardInterface::SendStartUpdate(true);
    EXPECT_EQ(Framed({0x5A, 2, 1, 1}), mBoard.OutputArea(IODRIVER_KBD_LINK));
    std::vector<Bytes> lines;
    // Ten rounds are more than the file needs, and they end the loop even if SendUpdateData kept
    // returning true. The area is cleared in each round so that it holds a single line.
    for (int i = 0; i < 10; ++i) {
        mBoard.ClearOutputs();
        if (!KeyboardCardInterface::SendUpdateData(true))
            break;
        lines.push_back(mBoard.OutputArea(IODRIVER_KBD_LINK));
    }
    mBoard.ClearOutputs();
    KeyboardCardInterface::SendEndUpdate(true);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(Framed({0x5A, 2, 1, 3}), mBoard.OutputArea(IODRIVER_KBD_LINK));
    ASSERT_EQ(4u, lines.size());
    EXPECT_EQ(Framed({0x5A, 2, 5, 2, 'A', 'B', 'C', '\n'}), lines[0]);
    EXPECT_EQ(2u + 4u + 99u, lines[1].size());
    EXPECT_EQ(100, lines[1][4]) << "length byte: the subtype and 99 characters";
    // What is left of the long line: 150 − 99 = 51 characters and the newline, so the length byte
    // is 1 + 52 = 53.
    Bytes rest(51 + 1, 'x');
    rest.back() = '\n';
    rest.insert(rest.begin(), {0x5A, 2, 53, 2});
    EXPECT_EQ(Framed(rest), lines[2]);
    EXPECT_EQ(Framed({0x5A, 2, 5, 2, 'l', 'a', 's', 't'}), lines[3]);
    // After the end message the file is closed: no more lines.
    EXPECT_FALSE(KeyboardCardInterface::SendUpdateData(true));
}

TEST_F(KeyboardCardTest, AStartWithoutTheFileReportsItAndHasNoLineToSend)
{
    ASSERT_FALSE(KeyboardCardInterface::IsUpdateFilePresent());
    testing::internal::CaptureStdout();
    KeyboardCardInterface::SendStartUpdate(true);
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, console.find("ASSERT: mKeyboardUpdateFile != NULL"));
    // The start call reports the unopened file and goes on, so the calls after it must cope with
    // having no file: no line is sent, and the end call has to return normally.
    EXPECT_FALSE(KeyboardCardInterface::SendUpdateData(true));
    KeyboardCardInterface::SendEndUpdate(true);
}

TEST_F(KeyboardCardTest, AnUpdateAnswerStaysPendingUntilTakenWhateverElseTheCardSends)
{
    bool ack = false;
    EXPECT_FALSE(KeyboardCardInterface::GetUpdateAck(&ack));
    // Type 2 carries the update answers: subtype 4 is an ACK and 5 a NACK.
    EXPECT_FALSE(Process({2, 4}));
    // A key-time report and a raw reading arrive before the next poll.
    EXPECT_TRUE(Process({1, 5, 0x00, 0x10}));
    EXPECT_FALSE(Process({1, 4, 1, 0, 2, 0, 3, 0}));
    EXPECT_FALSE(Process({7, 7}));
    ASSERT_TRUE(KeyboardCardInterface::GetUpdateAck(&ack));
    EXPECT_TRUE(ack);
    EXPECT_FALSE(KeyboardCardInterface::GetUpdateAck(&ack)) << "taken once";

    // The caller has to clear the flag before it polls. GetUpdateAck returns true for a NACK as
    // well but does not write the flag, so an old true would pass for an ACK.
    ack = false;
    Process({2, 5});
    ASSERT_TRUE(KeyboardCardInterface::GetUpdateAck(&ack));
    EXPECT_FALSE(ack) << "a NACK leaves the flag as the caller set it";
    // The newer answer replaces one not yet taken.
    Process({2, 5});
    Process({2, 4});
    ASSERT_TRUE(KeyboardCardInterface::GetUpdateAck(&ack));
    EXPECT_TRUE(ack);
}

TEST_F(KeyboardCardTest, RawReadingsAreTakenOncePerReplyAndShortRepliesDropped)
{
    uint8_t raw[6] = {};
    EXPECT_FALSE(KeyboardCardInterface::GetRawControllerValues(raw));
    Process({1, 4, 0x16, 0x01, 0xD0, 0x01, 0x38, 0x02});
    ASSERT_TRUE(KeyboardCardInterface::GetRawControllerValues(raw));
    EXPECT_EQ(Bytes({0x16, 0x01, 0xD0, 0x01, 0x38, 0x02}), Bytes(raw, raw + 6));
    EXPECT_FALSE(KeyboardCardInterface::GetRawControllerValues(raw));
    testing::internal::CaptureStdout();
    // Three data bytes where six are needed. The reply leaves no reading pending, so the caller
    // cannot take a half-filled one.
    Process({1, 4, 0x16, 0x01, 0xD0});
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, console.find("raw controller reply of 3 bytes dropped"));
    EXPECT_FALSE(KeyboardCardInterface::GetRawControllerValues(raw));
    EXPECT_FALSE(Process({1}));
}

TEST_F(KeyboardCardTest, KeyTimesGoToTheUIAndAreCountedWhileTheStatisticsRun)
{
    KeyboardCardInterface::ClearKeyTimeCounts();
    // The event is kept in a variable because processing rewrites it: 4 bytes go in, and the
    // length is 10 afterwards, with zeros behind the key time.
    IOToUIEvent event = CardEvent({1, 5, 0x12, 0x34});
    EXPECT_TRUE(KeyboardCardInterface::ProcessKeyboardMessage(event));
    EXPECT_EQ(kUiEventKbdCard, event.type);
    EXPECT_EQ(10u, event.length) << "the event the IO thread posts";
    EXPECT_EQ((Bytes{1, 5, 0x12, 0x34, 0, 0, 0, 0, 0, 0}), Bytes(event.data, event.data + 10));
    EXPECT_EQ(0u, KeyboardCardInterface::GetKeyTimeCount(0x1234));
    // The switch is a global variable, so it is set back to 0 before the checks. The two data
    // bytes are taken high byte first, 0x12 and 0x34 as 0x1234.
    gKeyTimingStatsEnabled = 1;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(Process({1, 5, 0x12, 0x34}));
    EXPECT_TRUE(Process({1, 5, 0x12, 0x34}));
    const std::string console = testing::internal::GetCapturedStdout();
    gKeyTimingStatsEnabled = 0;
    EXPECT_EQ(2u, KeyboardCardInterface::GetKeyTimeCount(0x1234));
    EXPECT_NE(std::string::npos, console.find("deltaT = 0x1234             count = 2\n"));
    testing::internal::CaptureStdout();
    EXPECT_FALSE(Process({1, 5, 0x12})) << "a report without its two bytes";
    testing::internal::GetCapturedStdout();
}

TEST_F(KeyboardCardTest, TheOneListenerGetsTheEventsAndBrokenRegistrationsAreReported)
{
    struct Listener : KeyboardCardListener
    {
        std::vector<uint32_t> lengths;
        void OnKeyboardCardValues(const IOToUIEvent& inEvent) override { lengths.push_back(inEvent.length); }
    } first, second;
    KeyboardCardInterface::NotifyListener(CardEvent({1, 5, 0, 1}));
    KeyboardCardInterface::RegisterListener(&first);
    KeyboardCardInterface::NotifyListener(CardEvent({1, 5, 0, 1}));
    testing::internal::CaptureStdout();
    KeyboardCardInterface::RegisterListener(&second);
    // Five bytes instead of four, so that the lengths show which event reached whom: the second
    // registration is reported, yet it replaces the first listener.
    KeyboardCardInterface::NotifyListener(CardEvent({1, 5, 0, 1, 9}));
    // A call with another listener than the registered one is reported and still empties the slot,
    // so the second listener hears nothing afterwards. Unregister before another listener
    // registers.
    KeyboardCardInterface::UnregisterListener(&first);
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, console.find("ASSERT: mTheKbdCardListener == NULL"));
    EXPECT_NE(std::string::npos, console.find("ASSERT: mTheKbdCardListener == inListener"));
    EXPECT_EQ(std::vector<uint32_t>{4}, first.lengths);
    EXPECT_EQ(std::vector<uint32_t>{5}, second.lengths);
    KeyboardCardInterface::NotifyListener(CardEvent({1, 5, 0, 1}));
    EXPECT_EQ(1u, second.lengths.size()) << "unregistered";
}

TEST_F(KeyboardCardTest, TracesFollowTheStartUpAndIOSwitches)
{
    const uint8_t record[30] = {};
    testing::internal::CaptureStdout();
    KeyboardCardInterface::SendVelocitySettings(record, true);
    KeyboardCardInterface::SendJumpToUser(true);
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    gTraceIO = 1;
    testing::internal::CaptureStdout();
    KeyboardCardInterface::SendVelocitySettings(record, true);
    KeyboardCardInterface::SendJumpToUser(true);
    std::string console = testing::internal::GetCapturedStdout();
    gTraceIO = 0;
    EXPECT_NE(std::string::npos, console.find("Velocity sent to keyboard card:\n"));
    EXPECT_NE(std::string::npos, console.find("0x5a 0x01 0x1f 0x01"));
    EXPECT_EQ(std::string::npos, console.find("JUMP_TO_USER")) << "the jump is traced by the start-up switch only";
    CGlobalSettings::mStartUpDebugTrace = 1;
    testing::internal::CaptureStdout();
    KeyboardCardInterface::SendJumpToUser(true);
    // This test does not take the answer; it stays pending until the constructor of a later
    // fixture drains it.
    Process({2, 4});
    console = testing::internal::GetCapturedStdout();
    CGlobalSettings::mStartUpDebugTrace = 0;
    EXPECT_NE(std::string::npos, console.find("JUMP_TO_USER sent to keyboard card:\n"));
    EXPECT_NE(std::string::npos, console.find("KBD_MSG_TYPE_UPD_SUB_ACK received from keyboard!\n"));
}

TEST_F(DesktopCardTest, OnTheDesktopModelNothingIsSentAndEveryUpdateStepCountsAsAnswered)
{
    const uint8_t record[48] = {};
    WriteUpdateFile("ABC\n");
    // The call returns 0, the success result, though nothing goes out, so a caller sees no error
    // on this model.
    EXPECT_EQ(0, KeyboardCardInterface::SendCalibrationData(record, true));
    KeyboardCardInterface::SendStartUpdate(true);
    EXPECT_FALSE(KeyboardCardInterface::SendUpdateData(true));
    KeyboardCardInterface::SendRawControllerValueRequest(false);
    EXPECT_TRUE(mBoard.OutputArea(IODRIVER_KBD_LINK).empty());
    EXPECT_TRUE(mBoard.RingMessages(IODRIVER_KBD_LINK).empty());
    bool ack = false;
    // The answer is given without any card, so a caller that waits for one after an update step
    // does not hang.
    EXPECT_TRUE(KeyboardCardInterface::GetUpdateAck(&ack));
    EXPECT_TRUE(ack);
    EXPECT_FALSE(Process({1, 5, 0x12, 0x34}));
}

TEST(KbdCardMessageTest, BuildersAndTheReplyDecoderStayInsideTheirData)
{
    KbdCardMessage message;
    const uint8_t line[100] = {'A'};
    // The result is the whole message length, header included, or −1 if the data is longer than 99
    // bytes or is null with a length above 0. Null with length 0 makes a plain four-byte message.
    EXPECT_EQ(4 + 99, BuildKbdCardMessage(KBD_MSG_TYPE_UPD, KBD_MSG_TYPE_UPD_SUB_DATA, line, 99, message));
    EXPECT_EQ(-1, BuildKbdCardMessage(KBD_MSG_TYPE_UPD, KBD_MSG_TYPE_UPD_SUB_DATA, line, 100, message));
    EXPECT_EQ(-1, BuildKbdCardMessage(KBD_MSG_TYPE_UPD, KBD_MSG_TYPE_UPD_SUB_DATA, nullptr, 3, message));
    EXPECT_EQ(4, BuildKbdCardMessage(KBD_MSG_TYPE_UPD, KBD_MSG_TYPE_UPD_SUB_END, nullptr, 0, message));
    EXPECT_EQ(Bytes({0x5A, 2, 1, 3}), Bytes(message.bytes, message.bytes + 4));
    KbdCardReply reply;
    const uint8_t body[3] = {1, 5, 9};
    // A reply needs a type and a subtype, hence at least two bytes; dataLength counts what follows
    // them, here 3 − 2 = 1.
    EXPECT_FALSE(DecodeKbdCardReply(body, 1, reply));
    ASSERT_TRUE(DecodeKbdCardReply(body, 3, reply));
    EXPECT_EQ(1, reply.type);
    EXPECT_EQ(5, reply.subtype);
    EXPECT_EQ(1, reply.dataLength);
}
