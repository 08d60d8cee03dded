// The DSP dispatch on the IO thread: the readiness masks and flag, the end of a load, status and
// error reports with their names, the version forwarded to the host, module feedback for the UI
// thread and the replies handed to the test and update handler on channel 5.
#include <gtest/gtest.h>

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/SequencerMgr.h"

#include <string>
#include <vector>

#include "HighLevel/CDebug2Dialog.h"
#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CPresetManager.h"
#include "tests/RackZantrel_specific/IOCycleFixture.h"

using namespace UC;

namespace {

// The tests run the dispatch on their own thread: each message goes straight into the IO manager,
// so its effect can be checked as soon as the call returns. Text output is read through a capture,
// events through the fixture's queue and handed-on replies through a recording callback.
class DspDispatchTest : public IOCycleFixture
{
protected:
    void Dispatch(std::vector<uint8_t> inBytes)
    {
        // The event is zeroed first, so data past the copied bytes reads as 0. The copy does not
        // check the size; a message must fit the event's data array.
        IOToUIEvent message{};
        message.length = static_cast<uint32_t>(inBytes.size());
        std::copy(inBytes.begin(), inBytes.end(), message.data);
        mIO->ProcessDspMessage(message);
    }
    std::string Console(const std::vector<std::vector<uint8_t>>& inMessages)
    {
        // One capture spans the whole batch, so the result is the joined output in dispatch order,
        // and an empty string means that no message printed.
        testing::internal::CaptureStdout();
        for (const std::vector<uint8_t>& message : inMessages)
            Dispatch(message);
        return testing::internal::GetCapturedStdout();
    }

    struct Handed
    {
        int channel;
        std::vector<uint8_t> bytes;
    };
    // The context is the vector to append to. The bytes are copied here, so a record does not
    // depend on the caller's buffer after the call.
    static void Record(int inChannel, const uint8_t* inData, uint32_t inLength, void* inContext)
    {
        static_cast<std::vector<Handed>*>(inContext)->push_back({inChannel, std::vector<uint8_t>(inData, inData + inLength)});
    }
};

TEST_F(DspDispatchTest, ReadinessOfAllFourSlotsSetsTheFlagAndPresetLoadedEndsTheLoad)
{
    Dispatch({0x5B, 0x03, 0, 0});
    // Sending 0x03 again shows that slots are collected as bits and not counted: 0x3 | 0x3 is
    // still 0x3, and bits 2 and 3 are missing.
    Dispatch({0x5B, 0x03, 0, 0});
    EXPECT_FALSE(mIO->IsAllProgReadyToLoad()) << "0x3 twice is two slots";
    // 0xFC cut to its low four bits is 0xC, and 0x3 | 0xC gives the full mask 0xF.
    Dispatch({0x5B, 0xFC, 0, 0});
    EXPECT_TRUE(mIO->IsAllProgReadyToLoad()) << "only the low four bits count";
    EXPECT_EQ(0xFu, gProgReadyToLoadMask.load());
    // 0x15 loses its bit 4 in the same way and leaves 0x5.
    Dispatch({0x5C, 0x15, 0, 0});
    EXPECT_EQ(0x5u, gProgReadyMask.load());
    CPresetManager::sLoadInProgress = 1;
    Dispatch({0x5D, 0, 0, 0});
    EXPECT_FALSE(mIO->IsAllProgReadyToLoad());
    EXPECT_EQ(0, CPresetManager::sLoadInProgress.load());
    Dispatch({0x5D, 0, 0, 0});
    EXPECT_FALSE(mIO->IsAllProgReadyToLoad()) << "cleared also when it was not set";
    gTracePresetLoad = 1;
    // The trace shows 2 for the second message, not 7, which would be its union with the 5 stored
    // earlier.
    EXPECT_EQ("++UC PROG_READY_TO_LOAD f\n++UC ALL PROG_READY_TO_LOAD\n++UC PROG_READY 2\n++UC PRESET_LOADED\n",
              Console({{0x5B, 0x0F, 0, 0}, {0x5C, 0x02, 0, 0}, {0x5D, 0, 0, 0}}));
}

TEST_F(DspDispatchTest, StatusReportsAndErrorNames)
{
    EXPECT_EQ("#### DSP READY\n", Console({{0x34, 1, 0, 0}}));
    EXPECT_EQ("#### DSP ERROR (4/23) PROCESS_CMD/INVALID_COMMAND_CODE\n", Console({{0x34, 3, 4, 23}}));
    // The backslashes keep the question marks before the slash from forming a trigraph, which
    // would turn the expected text into something else.
    EXPECT_EQ("#### DSP ERROR (41/0) ?\?\?\?/?\?\?\?\n", Console({{0x34, 3, 41, 0}}));
    EXPECT_EQ("#### DSP ERROR (38/47) UPDATE_FLASH/VOICE_INFO_DOUBLE_FREE\n", Console({{0x34, 3, 38, 47}}));
    // 0xFF and 0xFE read as signed bytes are -1 and -2; unsigned they would print as 255 and 254.
    EXPECT_EQ("#### DSP ERROR (-1/-2) ?\?\?\?/?\?\?\?\n", Console({{0x34, 3, 0xFF, 0xFE}})) << "arguments are signed";
    EXPECT_EQ("", Console({{0x34, 9, 0, 0}, {0x34, 6, 0, 0}, {0x77, 1, 2, 3}})) << "other kinds and codes are ignored";
    gTraceDspStatus = 1;
    EXPECT_EQ("DSP_STATUS: 0x34 0x02 0x05 0x06\n", Console({{0x34, 2, 5, 6}}));
    EXPECT_EQ("DEPRECATED MAPPED_VALUE MESSAGE\n", Console({{0x13, 0, 0, 0}}));
}

TEST_F(DspDispatchTest, TheDspVersionGoesToTheHost)
{
    CGlobalSettings::mSettings[1] = 5;  // the device id
    // Build, minor and major are bytes 4, 5 and 6 of the message: 7, 2 and 1.
    EXPECT_EQ("DSP_VERSION: Build=0x07 Minor=0x02 Major=0x01\n", Console({{0xA9, 0, 4, 0, 7, 2, 1, 0}}));
    const uint8_t payload[4] = {7, 2, 1, 0};
    SysexMessage expected;
    BuildSysexMessage(expected, 41, payload, 4, 5, true);
    // The frame's sequence byte is the process counter's; the rest must match.
    expected.bytes[kSysexOffsetSequence] = gIODriverOutputBuffer.Data(IODRIVER_USB_LINK)[kSysexOffsetSequence];
    const uint8_t* area = gIODriverOutputBuffer.Data(IODRIVER_USB_LINK);
    // The sizes must agree before the bytes are compared, because the comparison below reads
    // expected.length bytes from the output area.
    ASSERT_EQ(static_cast<int>(expected.length), gIODriverOutputBuffer.Size(IODRIVER_USB_LINK));
    EXPECT_EQ(std::vector<uint8_t>(expected.bytes, expected.bytes + expected.length),
              std::vector<uint8_t>(area, area + expected.length));
    // The output buffer is global, so the frame is dropped here and does not stay queued after the
    // test.
    gIODriverOutputBuffer.SetSize(IODRIVER_USB_LINK, 0);
}

TEST_F(DspDispatchTest, ModuleFeedbackForTheUIThreadAndRepliesForTheHandler)
{
    Dispatch({0x36, 3, 12, 1});
    Dispatch({0x36, 1, 5, 1});
    Dispatch({0x36, 4, 2, 0});
    Dispatch({0x36, 7, 2, 0});
    const std::vector<IOToUIEvent> events = TakeEvents();
    ASSERT_EQ(2u, events.size()) << "kinds 3 and 4 only";
    EXPECT_EQ(static_cast<uint32_t>(kUiEventModuleFeedback), events[0].type);
    EXPECT_EQ(3, events[0].data[1]);
    EXPECT_EQ(4, events[1].data[1]);
    std::vector<Handed> handed;
    Dispatch({0x08, 1, 2, 3});  // before a handler is set: nothing
    mIO->SetDspMessageHandler(Record, &handed);
    for (uint8_t code : {0x08, 0x8B, 0x2E, 0xAF, 0x30, 0x38, 0x39})
        Dispatch({code, 1, 2, 3});
    ASSERT_EQ(5u, handed.size()) << "the test and update replies, not the info replies";
    for (const Handed& one : handed)
        EXPECT_EQ(5, one.channel);
    EXPECT_EQ((std::vector<uint8_t>{0x8B, 1, 2, 3}), handed[1].bytes);
    // The handler's context is the local vector, so it is detached before that vector goes out of
    // scope.
    mIO->SetDspMessageHandler(nullptr, nullptr);
}

TEST_F(DspDispatchTest, AStopWithAWaitingPatternChangeHandsTheCommitToTheUIThread)
{
    CPresetManager::sCurrentSlot = 1;
    // Slots count from 1 in the messages and in sCurrentSlot but from 0 here: instance 0 belongs
    // to slot 1.
    SequencerMgr* sequencer = SequencerMgr::GetSlotInstance(0);
    const int16_t sync = CGlobalSettings::GetSystemParameter(0, 12);
    CGlobalSettings::SetSystemParameter(0, 12, 2);
    Dispatch({0x36, 1, 0xFF, 1});
    ASSERT_FALSE(sequencer->IsPlaying());
    // 40 lies above 31, and 0xFD is -3 as a signed byte, below the -1 that means stop.
    Dispatch({0x36, 1, 40, 1});
    Dispatch({0x36, 1, 0xFD, 1});
    EXPECT_FALSE(sequencer->IsPlaying()) << "positions outside -1..31 are dropped";
    Dispatch({0x36, 1, 3, 2});
    EXPECT_FALSE(sequencer->IsPlaying()) << "slot 2 is not current";
    Dispatch({0x36, 1, 3, 1});
    EXPECT_TRUE(sequencer->IsPlaying());
    EXPECT_EQ(sequencer->GetShownPlayStep(), 3);
    testing::internal::CaptureStdout();
    sequencer->LoadPattern(0, 1, false);
    testing::internal::GetCapturedStdout();
    ASSERT_FALSE(sequencer->IsChangeCommitted());
    // Emptying the queue first makes the single event counted below the one the stop produced.
    TakeEvents();
    Dispatch({0x36, 1, 0xFF, 1});
    EXPECT_FALSE(sequencer->IsPlaying());
    EXPECT_FALSE(sequencer->IsChangeCommitted()) << "the IO thread does not commit";
    const std::vector<IOToUIEvent> events = TakeEvents();
    ASSERT_EQ(1u, events.size());
    EXPECT_EQ(static_cast<uint32_t>(kUiEventModuleFeedback), events[0].type);
    EXPECT_EQ((std::vector<uint8_t>{0x36, 4, 1, 1}), std::vector<uint8_t>(events[0].data, events[0].data + 4));
    // The test commits in place of the UI thread, so the waiting change does not outlive it.
    sequencer->CommitPatternChange(0);
    CGlobalSettings::SetSystemParameter(0, 12, sync);
}

}  // namespace
