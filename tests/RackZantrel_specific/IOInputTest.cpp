// The input half of the IO cycle: USB MIDI and host messages, panel words, DSP messages and
// keyboard-card messages into events and DSP output.
#include <cstring>

#include "HighLevel/CDebug2Dialog.h"
#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/Controllers/HardControllerManager.h"
#include "HighLevel/DspInfoMessageHandler.h"
#include "SharedSources/SysexMessage.h"
#include "tests/RackZantrel_specific/IOCycleFixture.h"

using namespace UC;

namespace {

// The tests queue raw bytes on one link of the scripted driver, run IO cycles by hand on the
// test's own thread, and check what came out. TakeEvents gives the events posted for the UI
// thread, while Written and Writes give what was sent back to the driver. Input left incomplete by
// one RunCycle has to survive until the next, so several tests cut a message between two
// QueueInput calls. Switches such as the panel gate, the load flag and the feedback trace are
// globals, set in the test bodies before the cycle that reads them.
class IOInputTest : public IOCycleFixture
{
protected:
    void SetUp() override
    {
        IOCycleFixture::SetUp();
        // The base set-up runs first, so this parameter is written on top of the state it leaves.
        CGlobalSettings::SetSystemParameter(kSystemKindGlobal, 1, 1);
    }

    std::vector<uint8_t> HostMessage(uint8_t inCommand, const std::vector<uint8_t>& inPayload)
    {
        SysexMessage message;
        // BuildSysexMessage fills a message buffer together with its length. Only that many bytes
        // are copied out, so unused buffer space never reaches the link.
        BuildSysexMessage(message, inCommand, inPayload.data(), static_cast<int>(inPayload.size()), 1, true);
        return std::vector<uint8_t>(message.bytes, message.bytes + message.length);
    }
};

}  // namespace

// With a MIDI listener registered every channel message reaches the UI thread; real-time bytes do not.
TEST_F(IOInputTest, UsbMidiBecomesMidiEvents)
{
    mMidi->AddMidiListener(&mListener);
    // A note-on with velocity 0, a timing clock and then a lone data byte. The note-on is reported
    // as a note-off, hence 0x80 in the expected word. The clock gives no event, and the last 0x3C
    // is only the start of a running-status message, so exactly one event results.
    mDriver->QueueInput(IODRIVER_USB_LINK, {0x90, 0x3C, 0x00, 0xF8, 0x3C});
    mIO->RunCycle();
    const std::vector<IOToUIEvent> events = TakeEvents();
    ASSERT_EQ(1u, events.size());
    EXPECT_EQ(kUiEventMidi, events[0].type);
    EXPECT_EQ(0x803C0000u, GetEventWord(events[0]));
}

TEST_F(IOInputTest, HostCommandSplitAcrossCyclesIsDecodedForwardedAndHandedOn)
{
    const std::vector<uint8_t> payload = {1, 2, 3, 4, 5, 6, 7, 8};
    const std::vector<uint8_t> message = HostMessage(15, payload);
    // The cut falls inside the message, so the decoder has to keep its partial state from one
    // cycle to the next. Nothing may be posted before the rest arrives.
    mDriver->QueueInput(IODRIVER_USB_LINK, std::vector<uint8_t>(message.begin(), message.begin() + 9));
    mIO->RunCycle();
    EXPECT_TRUE(TakeEvents().empty());
    mDriver->QueueInput(IODRIVER_USB_LINK, std::vector<uint8_t>(message.begin() + 9, message.end()));
    mIO->RunCycle();
    const std::vector<IOToUIEvent> events = TakeEvents();
    ASSERT_EQ(1u, events.size());
    EXPECT_EQ(kUiEventSysex, events[0].type);
    // The length counts the payload alone. The command sits in front of it in data[0], so the
    // payload is compared from data + 1.
    EXPECT_EQ(8u, events[0].length);
    EXPECT_EQ(15, events[0].data[0]);
    EXPECT_EQ(0, std::memcmp(events[0].data + 1, payload.data(), 8));
    // The DSP block is 0x80, a length and a body. The body starts with the command with its top
    // bit set, 15 | 0x80 = 0x8F, and the length of 8 includes that byte. Seven payload bytes
    // therefore follow, and the eighth appears only in the UI event.
    EXPECT_EQ((std::vector<uint8_t>{0x80, 8, 0x8F, 1, 2, 3, 4, 5, 6, 7}), Written(0, IODRIVER_DSP_LINK));
}

TEST_F(IOInputTest, HostMessageWithABadChecksumIsNeitherForwardedNorHandedOn)
{
    std::vector<uint8_t> message = HostMessage(15, {1, 2, 3, 4, 5, 6, 7, 8});
    // Flipping the low bit leaves the top bit alone, so the byte still passes as sysex data. The
    // frame stays whole and the message gets as far as the checksum test.
    message[9] ^= 0x01;
    mDriver->QueueInput(IODRIVER_USB_LINK, message);
    testing::internal::CaptureStdout();
    mIO->RunCycle();
    // The comparison is exact, so the cycle may print nothing besides this text.
    EXPECT_EQ("\tDecodeData: CRC FAILED ", testing::internal::GetCapturedStdout());
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_TRUE(mDriver->Writes().empty());
}

TEST_F(IOInputTest, PanelWordsBecomeControlEventsAndGarbageBetweenFramesIsIgnored)
{
    HardControllerManager::GetInstance()->mPanelReady = 1;
    // A panel frame is 0xA5, an id and two value bytes. The 0x00 and 0x13 lie outside a frame and
    // are skipped. The second frame, for id 0x8C, stops after its id and is completed by the two
    // zeros of the next cycle.
    mDriver->QueueInput(IODRIVER_UIHW_LINK, {0x00, 0xA5, 0x10, 0x0F, 0xFF, 0x13, 0xA5, 0x8C});
    mIO->RunCycle();
    // A switch release reaches no controller and still goes to the UI thread.
    mDriver->QueueInput(IODRIVER_UIHW_LINK, {0x00, 0x00});
    mIO->RunCycle();
    const std::vector<IOToUIEvent> events = TakeEvents();
    ASSERT_EQ(2u, events.size());
    EXPECT_EQ(kUiEventControl, events[0].type);
    EXPECT_EQ(0xA5100FFFu, GetEventWord(events[0]));
    EXPECT_EQ(0xA58C0000u, GetEventWord(events[1]));
    // With external control on, the same word that gave an event above gives none.
    CPresetManager::sExternalControl = 1;
    mDriver->QueueInput(IODRIVER_UIHW_LINK, {0xA5, 0x10, 0x0F, 0xFF});
    mIO->RunCycle();
    EXPECT_TRUE(TakeEvents().empty());
    // The controller manager is a singleton, so the gate is closed again for the tests that
    // follow.
    HardControllerManager::GetInstance()->mPanelReady = 0;
}

TEST_F(IOInputTest, ModuleFeedbackGoesToTheUIThreadAndPresetLoadedEndsTheLoad)
{
    CPresetManager::sLoadInProgress = 1;
    // Five messages of four bytes each. Of the three that start with 0x36, those with 3 and 4 in
    // the second byte become events, while the one with 1 does not.
    mDriver->QueueInput(IODRIVER_DSP_LINK, {0x36, 3, 12, 1, 0x36, 1, 5, 1, 0x36, 4, 2, 0, 0x5D, 0, 0, 0, 0x5C, 0x15, 0, 0});
    mIO->RunCycle();
    const std::vector<IOToUIEvent> events = TakeEvents();
    ASSERT_EQ(2u, events.size());
    EXPECT_EQ(kUiEventModuleFeedback, events[0].type);
    EXPECT_EQ(4u, events[0].length);
    EXPECT_EQ(12, events[0].data[2]);
    EXPECT_EQ(4, events[1].data[1]);
    EXPECT_EQ(0, CPresetManager::sLoadInProgress.load());
    // The mask ends as the low four bits of the 0x15 sent with 0x5C: 0x15 & 0x0F = 0x05.
    EXPECT_EQ(0x5u, gProgReadyMask.load());
}

// Feedback records reach the UI thread whole and in their order: short ones (gathered and posted
// together) around a long one with its payload, nothing of the long one left over; the same with the
// feedback trace on, which prints each message in turn.
TEST_F(IOInputTest, ModuleFeedbackRecordsCrossWholeAndInOrder)
{
    auto record = [](std::vector<uint8_t> inBytes, uint32_t inLength) {
        // Zeroing the whole event matters because the comparison below covers the full structure.
        // A byte of the long record left behind in a later short one would show up as a
        // difference.
        IOToUIEvent event{};
        event.type = kUiEventModuleFeedback;
        event.length = inLength;
        std::copy(inBytes.begin(), inBytes.end(), event.data);
        return event;
    };
    // A short record's length is its four message bytes. The long record's length is 5, its
    // payload only, although nine bytes are stored.
    const std::vector<IOToUIEvent> expected = {
        record({0x36, 3, 1, 0}, 4),
        record({0xB6, 3, 5, 0, 0x11, 0x12, 0x13, 0x14, 0x15}, 5),
        record({0x36, 4, 2, 0}, 4),
        record({0x36, 3, 7, 1}, 4),
    };
    for (uint8_t trace : {0, 1}) {
        gTraceModuleFeedback = trace;
        // The third byte of the 0xB6 message gives its payload length, 5. The 0xEE after that odd
        // payload belongs to no record and has to be skipped for the next 0x36 to be found.
        mDriver->QueueInput(IODRIVER_DSP_LINK, {0x36, 3, 1, 0, 0xB6, 3, 5, 0, 0x11, 0x12, 0x13, 0x14, 0x15, 0xEE, 0x36,
                                                4, 2, 0, 0x36, 3, 7, 1});
        testing::internal::CaptureStdout();
        mIO->RunCycle();
        const std::string console = testing::internal::GetCapturedStdout();
        // The trace is switched off before the assertions, because a failing ASSERT leaves the
        // test at once and would otherwise leave it on.
        gTraceModuleFeedback = 0;
        const std::vector<IOToUIEvent> events = TakeEvents();
        ASSERT_EQ(expected.size(), events.size());
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(0, std::memcmp(&expected[i], &events[i], sizeof(IOToUIEvent))) << "event " << i << ", trace " << int(trace);
        // The trace shows the first four bytes of each message, so the long one's payload is not
        // printed.
        EXPECT_EQ(trace ? "MODULE_FEEDBACK: 0x36 0x03 0x01 0x00\nMODULE_FEEDBACK: 0xb6 0x03 0x05 0x00\n"
                          "MODULE_FEEDBACK: 0x36 0x04 0x02 0x00\nMODULE_FEEDBACK: 0x36 0x03 0x07 0x01\n"
                        : "",
                  console);
    }
}

TEST_F(IOInputTest, KeyboardKeysBecomeMidiEventsOtherCardMessagesStay)
{
    mMidi->AddMidiListener(&mListener);
    // The low four bits of a header give the body length. 0x20 has no body, and 0x23 announces
    // three bytes, 0x90 0x3C 0x64, of which the last comes in the next cycle. The 0x12 message
    // after it has a two-byte body and gives no event.
    mDriver->QueueInput(IODRIVER_KBD_LINK, {0x20, 0x23, 0x90, 0x3C});
    mIO->RunCycle();
    mDriver->QueueInput(IODRIVER_KBD_LINK, {0x64, 0x12, 0x04, 0x05});
    mIO->RunCycle();
    const std::vector<IOToUIEvent> events = TakeEvents();
    ASSERT_EQ(1u, events.size());
    EXPECT_EQ(kUiEventMidi, events[0].type);
    EXPECT_EQ(0x903C6400u, GetEventWord(events[0]));
}

namespace {

TEST_F(IOInputTest, InfoRepliesReachTheExchangeWhichSendsTheNextRequestInTheSameCycle)
{
    DspInfoMessageHandler::ResetAll();
    DspInfoMessageHandler::StartInfoRequest(0x35u | 4u << 8 | 1u << 24);
    // Starting the exchange puts its first request in the output buffer. Emptying that link leaves
    // the follow-up request as the only thing Written can find.
    gIODriverOutputBuffer.SetSize(IODRIVER_DSP_LINK, 0);
    mDriver->QueueInput(IODRIVER_DSP_LINK, {0xB9, 4, 8, 0x80, 1, 2, 3, 4, 5, 6, 7, 8});
    mIO->RunCycle();
    const uint8_t* image = DspInfoMessageHandler::GetDspInfoImage(1);
    // The ninth byte is compared as well, to show that the eight-byte reply wrote nothing past its
    // end.
    EXPECT_EQ(std::vector<uint8_t>(image, image + 9), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 0}));
    // The follow-up repeats the first request except for its third byte, which has moved from 0 to
    // 2.
    EXPECT_EQ(Written(0, IODRIVER_DSP_LINK), (std::vector<uint8_t>{0x80, 4, 0x35, 4, 2, 1}));
    // No reply for five beats: the IO manager's time-out reports it.
    DspInfoMessageHandler handler;
    // The beats go to a local handler, yet they have to count for the exchange that mIO looks at
    // in TimeOut.
    for (int beat = 0; beat < 5; ++beat)
        handler.OnHeartBeat();
    testing::internal::CaptureStdout();
    mIO->TimeOut();
    EXPECT_NE(testing::internal::GetCapturedStdout().find("RackZantrelIOManager::TimeOut() EXPIRED\n"), std::string::npos);
    DspInfoMessageHandler::ResetAll();
}

}  // namespace
