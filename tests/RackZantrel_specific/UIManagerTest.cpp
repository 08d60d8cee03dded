// The UI thread's side: dispatch by event type, the batch merge, module feedback, preset loads, the
// exception handler and the 60 ms loop on virtual time.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "HighLevel/CPresetManager.h"
#include "HighLevel/Controllers/HardControllerManager.h"
#include "HighLevel/PageManager.h"
#include "HighLevel/SequencerMgr.h"
#include "LowLevel/CSynthException.h"
#include "LowLevel/CDisplay.h"
#include "LowLevel/DrawEngine.h"
#include "LowLevel/ReportAssert.h"
#include "LowLevel/UIHeartBeatManager.h"
#include "Platform/Host/VirtualClock.h"
#include "RackZantrel_specific/RackZantrelUIManager.h"
#include "SharedSources/ByteOrder.h"
#include "tests/LowLevel/DisplayTestSupport.h"
#include "tests/RackZantrel_specific/IOCycleFixture.h"

using namespace UC;
using namespace UC::Platform;

namespace {

// The event starts zeroed, so bytes past the word are 0. The length is set independently of the
// word: a test can claim 3 bytes or 0x105 and see which length the handler is given.
IOToUIEvent Event(uint32_t inType, uint32_t inWord = 0, uint32_t inLength = 4)
{
    IOToUIEvent event{};
    event.type = inType;
    event.length = inLength;
    SetEventWord(event, inWord);
    return event;
}

// Packs a panel event: 0xA5 in the top byte, the id in bits 16 to 23, the nibble in bits 8 to 11.
// Control(140, 1) gives 0xA58C0100, as 140 is 0x8C. An id above 255 would spill into the 0xA5
// byte.
IOToUIEvent Control(int inId, int inNibble)
{
    return Event(kUiEventControl, 0xA5000000u | static_cast<uint32_t>(inId) << 16 | static_cast<uint32_t>(inNibble) << 8);
}

// Returns a copy, so a test can draw into the same memory again and compare the result with the
// earlier picture.
std::vector<Colour> Screen()
{
    return std::vector<Colour>(DisplayTest::FrameBufferMemory(), DisplayTest::FrameBufferMemory() + kScreenPixels);
}

struct RecordingController : public HardController
{
    explicit RecordingController(uint8_t inId) : HardController(inId) {}
    void UIThreadProcessValue(int16_t inValue) override { values.push_back(inValue); }
    std::vector<int16_t> values;
};

struct CountingUIListener : public UIHeartBeatListener
{
    // Atomic because the thread test reads the count while the UI thread is still running.
    std::atomic<int> beats{0};
    void OnUIHeartBeat() override { ++beats; }
};

class UIManagerTest : public IOCycleFixture
{
protected:
    void SetUp() override
    {
        IOCycleFixture::SetUp();
        mUI.reset(new RackZantrelUIManager(mLowLevel.get(), kSchedPolicyOther, 0));
        // The three channels share one handler and one context, so mCalls holds the calls of all
        // of them in dispatch order.
        mUI->Subscribe(Record, 0, this);
        mUI->Subscribe(Record, 1, this);
        mUI->Subscribe(Record, 5, this);
    }

    void TearDown() override
    {
        // The manager was given a raw pointer to the fixture's low level, so it goes before the
        // base class tears that down.
        mUI.reset();
        IOCycleFixture::TearDown();
    }

    // Logs "channel:length:first byte" before it looks at the throw settings, so an event whose
    // handler throws still shows up in mCalls. The first byte is the low byte of the event word.
    static void Record(int inChannel, const uint8_t* inData, uint32_t inLength, void* inContext)
    {
        UIManagerTest* test = static_cast<UIManagerTest*>(inContext);
        test->mCalls.push_back(std::to_string(inChannel) + ":" + std::to_string(inLength) + ":" + std::to_string(inData[0]));
        if (test->mThrowOnByte >= 0 && inData[0] == test->mThrowOnByte) {
            // The throw must stay on the line directly below this one: the error screen test
            // compares the drawn line number with this value.
            test->mThrowLine = __LINE__ + 1;
            UC_THROW("handler failed");
        }
        // An int is no exception class, so this throw reaches the manager's handler for unknown
        // exceptions instead of the one that draws file and line.
        if (test->mThrowUnknownOnByte >= 0 && inData[0] == test->mThrowUnknownOnByte)
            throw 7;
    }

    // The batch as the merge leaves it, as "type:word".
    std::vector<std::string> Merge(std::vector<IOToUIEvent> inEvents)
    {
        // ProcessEventBatch works in place and updates count, so the vector is taken by value and
        // only its first count entries are read back afterwards.
        int count = static_cast<int>(inEvents.size());
        mUI->ProcessEventBatch(inEvents.data(), &count);
        std::vector<std::string> kept;
        for (int i = 0; i < count; ++i) {
            char text[24];
            std::snprintf(text, sizeof(text), "%u:%08X", inEvents[static_cast<size_t>(i)].type,
                          GetEventWord(inEvents[static_cast<size_t>(i)]));
            kept.push_back(text);
        }
        return kept;
    }

    // Runs one UI cycle on the calling thread: takes at most one batch from the mailbox and hands
    // it to RunCycle. What does not fit stays queued for the next call.
    void Step()
    {
        IOToUIEvent events[UIManager::kBatchSize];
        mUI->RunCycle(events, mLowLevel->GetMailbox().Read(events));
    }

    std::unique_ptr<RackZantrelUIManager> mUI;
    std::vector<std::string> mCalls;
    // -1 switches the throw off, since a data byte is 0 to 255. The same holds for
    // mThrowUnknownOnByte.
    int mThrowOnByte = -1;
    int mThrowLine = 0;
    int mThrowUnknownOnByte = -1;
};

}  // namespace

// Sysex events are not merged, so each of the 20 must show up as a call; the last carries byte 19.
TEST_F(UIManagerTest, TwentyEventsAreHandledAsSixteenThenFour)
{
    for (uint8_t i = 0; i < 20; ++i)
        mLowLevel->GetMailbox().Post(Event(kUiEventSysex, i, 3));
    Step();
    EXPECT_EQ(16u, mCalls.size());
    Step();
    ASSERT_EQ(20u, mCalls.size());
    EXPECT_EQ("1:3:19", mCalls.back());
}

TEST_F(UIManagerTest, EventsGoToTheirChannelsAndHandlers)
{
    // The length 0x105 reaches the handler as 5, so bit 8 is not passed on. The feedback word
    // 0x00090036 shows its low byte, 0x36 or 54. The DSP message and the unknown type 77 must
    // cause no call on the three channels.
    IOToUIEvent sysex = Event(kUiEventSysex, 42, 0x105);
    IOToUIEvent feedback = Event(kUiEventModuleFeedback, 0x00090036u, 4);
    for (const IOToUIEvent& event : {Event(kUiEventMidi, 0x90), sysex, feedback, Event(kUiEventDspMessage, 1), Event(77, 1),
                                     Event(kUiEventRedrawPage)})
        mLowLevel->GetMailbox().Post(event);
    // The page manager is a shared instance, so the test checks the increase of its count and not
    // an absolute number.
    const int redraws = PageManager::GetInstance()->GetShowPageCount();
    Step();
    EXPECT_EQ((std::vector<std::string>{"0:4:144", "1:5:42", "5:4:54"}), mCalls);
    EXPECT_EQ(redraws + 1, PageManager::GetInstance()->GetShowPageCount());
}

TEST_F(UIManagerTest, BatchMergeKeepsTheNewestOfEachTargetInArrivalOrder)
{
    // The older event for id 5 is removed and the newer one keeps its own place, so id 7 now comes
    // first.
    EXPECT_EQ((std::vector<std::string>{"2:A5070000", "2:A5050000"}),
              Merge({Control(5, 0), Control(7, 0), Control(5, 0)}));
    // Id 140 keeps both events: merging them would lose the press and leave only the release.
    EXPECT_EQ((std::vector<std::string>{"2:A58C0100", "2:A58C0000"}), Merge({Control(140, 1), Control(140, 0)}));
    // Equal events for id 64 collapse into one that still carries 1; the values are not added up
    // to 2.
    EXPECT_EQ((std::vector<std::string>{"2:A5400100", "2:A5410F00"}),
              Merge({Control(64, 1), Control(64, 1), Control(65, 15)}));
    EXPECT_EQ((std::vector<std::string>{"17:00000000", "0:B1070100"}),
              Merge({Event(kUiEventRedrawPage), Event(kUiEventMidi, 0xB1070000), Event(kUiEventRedrawPage),
                     Event(kUiEventMidi, 0xB1070100)}));
    // Control changes 6 and 38 are never merged; other controllers and types are kept apart.
    EXPECT_EQ(4u, Merge({Event(kUiEventMidi, 0xB1060000), Event(kUiEventMidi, 0xB1060100), Event(kUiEventMidi, 0xB1260000),
                         Event(kUiEventMidi, 0xB1260100)})
                      .size());
    // The two 0xE1 events collapse to the newer one, and so do the two for controller 7, while
    // controller 1 stays. The survivors stand where the newest of each arrived.
    EXPECT_EQ((std::vector<std::string>{"0:B1010000", "0:E1000000", "0:B1070100"}),
              Merge({Event(kUiEventMidi, 0xB1010000), Event(kUiEventMidi, 0xE1001000), Event(kUiEventMidi, 0xB1070000),
                     Event(kUiEventMidi, 0xE1000000), Event(kUiEventMidi, 0xB1070100)}));
    // Even two identical sysex events both survive.
    EXPECT_EQ(3u, Merge({Event(kUiEventSysex, 1), Event(kUiEventSysex, 1), Event(kUiEventLoadPreset, 1)}).size());
}

TEST_F(UIManagerTest, PanelEventsReachTheirControllerWithTheDecodedValue)
{
    RecordingController pot(3);
    RecordingController encoder(70);
    RecordingController button(140);
    HardControllerManager* manager = HardControllerManager::GetInstance();
    // The table belongs to a shared manager and the recorders are locals, so the old pointers go
    // back right after the step; otherwise the table would point at dead objects once the test
    // returns.
    HardController* const saved[] = {manager->mHardControllers[3], manager->mHardControllers[70],
                                     manager->mHardControllers[140]};
    manager->mHardControllers[3] = &pot;
    manager->mHardControllers[70] = &encoder;
    manager->mHardControllers[140] = &button;
    for (const IOToUIEvent& event : {Event(kUiEventControl, 0xA5030FFFu), Event(kUiEventControl, 0xA5460F00u),
                                     Event(kUiEventControl, 0xA58C0100u), Event(kUiEventControl, 0xA58C0000u),
                                     Event(kUiEventControl, 0xA5990100u)})
        mLowLevel->GetMailbox().Post(event);
    Step();
    manager->mHardControllers[3] = saved[0];
    manager->mHardControllers[70] = saved[1];
    manager->mHardControllers[140] = saved[2];
    // 0xFFF is 4095 and arrives as 4095 * 4 = 16380. The encoder's nibble 0xF arrives as -1, a
    // signed 4-bit value. The button gets its 1 and its 0, unmerged.
    EXPECT_EQ((std::vector<int16_t>{16380}), pot.values);
    EXPECT_EQ((std::vector<int16_t>{-1}), encoder.values);
    EXPECT_EQ((std::vector<int16_t>{1, 0}), button.values);
}

TEST_F(UIManagerTest, ModuleFeedbackReachesTheSequencers)
{
    // The current slot counts from 1 and GetSlotInstance from 0, so slot 2 is instance 1 and slot
    // 3 is instance 2.
    CPresetManager::sCurrentSlot = 2;
    SequencerMgr* current = SequencerMgr::GetSlotInstance(1);
    SequencerMgr* third = SequencerMgr::GetSlotInstance(2);
    for (const IOToUIEvent& event : {Event(kUiEventModuleFeedback, 0x02200336u), Event(kUiEventModuleFeedback, 0x01400336u),
                                     Event(kUiEventModuleFeedback, 0x00030436u)})
        mLowLevel->GetMailbox().Post(event);
    // The events are only queued so far, so 16 is the starting value that the step has to change.
    current->SetLoopLength(16);
    Step();
    // 32 is the 0x20 of the first word, whose top byte is 2. The 0x40 of the second word, with top
    // byte 1, must not end up in this sequencer.
    EXPECT_EQ(32, current->GetLoopLength());
    EXPECT_EQ(3u, mCalls.size());
    // A slot value outside 1 to 4 is dropped and reaches no sequencer.
    mLowLevel->GetMailbox().Post(Event(kUiEventModuleFeedback, 0x00090436u));
    // Looking up an instance outside 0 to 3 would print the assertion text, so its absence shows
    // that slot 9 was dropped before the lookup.
    testing::internal::CaptureStdout();
    Step();
    EXPECT_EQ(std::string::npos, testing::internal::GetCapturedStdout().find("ASSERT: (inSlot >= 0) && (inSlot < 4)"));
    EXPECT_TRUE(third->IsChangeCommitted());
}

TEST_F(UIManagerTest, LoadPresetEventAndThePendingPresetRetry)
{
    IOToUIEvent load = Event(kUiEventLoadPreset);
    SetLE16(load.data, 1001);
    // With a load marked as running, the event can only leave its number pending. The second step
    // has no event and must keep that number; once the flag is cleared, the next step retries it
    // by itself.
    CPresetManager::sLoadInProgress = 1;
    mLowLevel->GetMailbox().Post(load);
    Step();
    EXPECT_EQ(1001, CPresetManager::GetPendingPresetNumber());
    Step();
    EXPECT_EQ(1001, CPresetManager::GetPendingPresetNumber());
    CPresetManager::sLoadInProgress = 0;
    // The load pauses after each slot it clears: the step runs on a thread of its own while the
    // clock moves.
    std::atomic<int> stage{0};
    std::thread ui([&] {
        // The clock has to know this thread before time moves, which is why stage becomes 1 only
        // after the registration and the test waits for that.
        Host::RegisterCurrentThread();
        stage = 1;
        testing::internal::CaptureStdout();
        Step();
        testing::internal::GetCapturedStdout();
        Host::UnregisterCurrentThread();
        stage = 2;
    });
    while (stage == 0)
        std::this_thread::yield();
    // Each tick lets a pausing load go on; the loop ends early once the step is done and gives up
    // after 10 virtual seconds.
    for (int tick = 0; tick < 1000 && stage != 2; ++tick)
        Host::AdvanceBy(10 * kNsPerMs);
    ui.join();
    EXPECT_EQ(-1, CPresetManager::GetPendingPresetNumber());
    EXPECT_EQ(1001, CPresetManager::sCurrentPresetNumber.load());
}

TEST_F(UIManagerTest, ExceptionIsDrawnTheRestOfTheBatchSkippedAndTheLoopGoesOn)
{
    DisplayTest::FrameBufferDouble frameBuffer;
    DrawEngine::Configure();
    CountingUIListener listener;
    UIHeartBeatManager::GetInstance()->AddListener(&listener);
    mThrowOnByte = 1;
    for (uint8_t i = 1; i <= 3; ++i)
        mLowLevel->GetMailbox().Post(Event(kUiEventSysex, i, 1));
    testing::internal::CaptureStdout();
    Step();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ((std::vector<std::string>{"1:1:1"}), mCalls);
    // The exception leaves the cycle before the heartbeat, so events 2 and 3 and the beat are all
    // skipped.
    EXPECT_EQ(0, listener.beats.load());
    // The error screen of that exception with the UI thread's extra text.
    const std::vector<Colour> drawn = Screen();
    // The expected report is drawn over the same memory, starting from the same cursor position as
    // the first one. If the manager drew the same thing, the picture does not change.
    CDisplay::ResetReportCursor();
    CDisplay::DrawErrorReport(GetSoftwareVersionText(), "UI THREAD: EXCEPTION", __FILE__, mThrowLine, "handler failed");
    EXPECT_TRUE(drawn == Screen());

    mLowLevel->GetMailbox().Post(Event(kUiEventSysex, 4, 1));
    Step();
    EXPECT_EQ("1:1:4", mCalls.back());
    EXPECT_EQ(1, listener.beats.load());

    mThrowUnknownOnByte = 5;
    mLowLevel->GetMailbox().Post(Event(kUiEventSysex, 5, 1));
    const std::vector<Colour> before = Screen();
    Step();
    const std::vector<Colour> unknown = Screen();
    // The old picture is put back first so that the expected text lands on the same background as
    // the manager's text.
    std::copy(before.begin(), before.end(), DisplayTest::FrameBufferMemory());
    CDisplay::DrawText(Point{0, 0}, "UI THREAD: UNKNOWN EXCEPTION", 0);
    EXPECT_TRUE(unknown == Screen());
    // Guards against a pass where neither side drew anything.
    EXPECT_FALSE(unknown == before);
    UIHeartBeatManager::GetInstance()->RemoveListener(&listener);
}

TEST_F(UIManagerTest, ThreadTicksEvery60msAndTakesSixteenEventsATick)
{
    CountingUIListener listener;
    UIHeartBeatManager::GetInstance()->AddListener(&listener);
    testing::internal::CaptureStdout();
    ASSERT_EQ(0, mUI->Start());
    // The thread must be asleep in its first wait before the clock moves, or its 60 ms would start
    // from a later time.
    ASSERT_TRUE(Host::WaitQuiescent());
    for (uint8_t i = 0; i < 20; ++i)
        mLowLevel->GetMailbox().Post(Event(kUiEventSysex, i, 1));
    Host::AdvanceBy(59 * kNsPerMs);
    EXPECT_EQ(0u, mCalls.size());
    Host::AdvanceBy(1 * kNsPerMs);
    // mCalls has no lock, so it is read only after the UI thread has gone back to sleep.
    ASSERT_TRUE(Host::WaitQuiescent());
    EXPECT_EQ(16u, mCalls.size());
    Host::AdvanceBy(60 * kNsPerMs);
    ASSERT_TRUE(Host::WaitQuiescent());
    EXPECT_EQ(20u, mCalls.size());
    EXPECT_EQ(2, listener.beats.load());
    mUI->RequestStop();
    // The sleeping loop wakes only when virtual time moves; without this step Join would wait for
    // a thread that cannot notice the stop request.
    Host::AdvanceBy(60 * kNsPerMs);
    mUI->Join();
    testing::internal::GetCapturedStdout();
    // Removed after the join, when no beat can be under way, and before the local listener goes
    // out of scope.
    UIHeartBeatManager::GetInstance()->RemoveListener(&listener);
}
