// The messages of a load as the UI thread posts them: what goes at once and what is scheduled, in
// order, for a program and for a multi, the slot check of a multi, and the entries that do nothing.
#include <gtest/gtest.h>

#include "HighLevel/CProgramPreset.h"
#include "HighLevel/Controllers/HardControllerManager.h"
#include "HighLevel/DspLoadEstimate.h"
#include "HighLevel/LedMgr.h"
#include "RackZantrel_specific/RackZantrelIOManager.h"
#include "SharedSources/PresetManagerDef.h"
#include "SharedSources/CommandCode.h"
#include "tests/HighLevel/PresetStoreFixture.h"

using namespace UC;

namespace {

// Runs loads against a test board and reads back what was posted to the DSP and panel rings. The
// load state is held in statics of CPresetManager, so TearDown puts it back by hand.
class PresetLoadSequenceTest : public PresetStoreFixture
{
protected:
    void SetUp() override
    {
        PresetStoreFixture::SetUp();
        CPresetManager::sCurrentPresetNumber = 1;
        CGlobalSettings::mSettings[1 * 17 + 2] = 1;  // the global MIDI channel
        // The console stays captured for the whole test and TearDown ends the capture. Google Test
        // allows one stdout capture at a time, so a test that reads the text itself must start a
        // new capture afterwards.
        testing::internal::CaptureStdout();
    }
    void TearDown() override
    {
        mConsole = testing::internal::GetCapturedStdout();
        // The loader is a static pointer and would still be called by a later test that expects
        // none.
        CPresetManager::SetProgramFileLoader(nullptr);
        CPresetManager::sCurrentMode = 0;
        CPresetManager::sLoadInProgress = 0;
        CPresetManager::sPendingPresetNumber = -1;
        PresetStoreFixture::TearDown();
    }

    // The preset-load messages of the posts (NEW_PRESET, PRESET_END, CLEAR_SLOT), the others
    // counted as one "block" entry between them.
    static std::vector<Posted> Handshake(const std::vector<Posted>& inPosts)
    {
        // Reduces the posts to the messages that mark the stages of a load. The top bit is masked
        // before comparing, so 0xA3 counts as code 0x23. A kept message is cut to four bytes,
        // which drops the load figures of a slot's end. A run of other messages becomes one {0}
        // entry carrying the scheduled flag of the first of them, so the expected lists don't
        // depend on how many chunks a slot takes.
        std::vector<Posted> kept;
        for (const Posted& post : inPosts) {
            const uint8_t code = post.bytes[0] & 0x7F;
            if (code == CommandCode_NEW_PRESET || code == CommandCode_PRESET_END || code == CommandCode_CLEAR_SLOT)
                kept.push_back({post.scheduled, Bytes(post.bytes.begin(), post.bytes.begin() + 4)});
            else if (kept.empty() || kept.back().bytes != Bytes{0})
                kept.push_back({post.scheduled, Bytes{0}});
        }
        return kept;
    }

    // The LED bank messages the UI thread posted to the panel, as {value, bank select}.
    std::vector<Bytes> TakePanelPosts()
    {
        // Empties the panel ring and returns what was in it. Each message is copied before Pop
        // gives up its entry. Tests also call this and ignore the result, to discard posts made
        // during their preparation.
        std::vector<Bytes> posts;
        IOMessageRing& ring = mBoard->Manager().GetRing(IODRIVER_UIHW_LINK);
        int link = 0;
        const uint8_t* data = nullptr;
        int length = 0;
        bool scheduled = false;
        while (ring.PeekData(&link, &data, &length, &scheduled) == 0) {
            posts.push_back(Bytes(data, data + length));
            ring.Pop();
        }
        return posts;
    }
    // The four slot keys as a multi leaves them: slot 1 blinking, slot 3 lit.
    static void LightSlotKeysAsAMulti()
    {
        LedMgr* leds = LedMgr::GetInstance();
        leds->SetLed(LedMgr::kFirstSlotLed, true, false, false);
        leds->SetBlink(LedMgr::kFirstSlotLed, 8);
        leds->SetLed(LedMgr::kFirstSlotLed + 2, true, false, false);
    }
    static void PutSlotKeysOut()
    {
        // The blink is stopped before the LED is set dark, for each of the slots, so no key is
        // left blinking.
        for (int32_t slot = 0; slot < TOTAL_SLICE_NUMBER; ++slot) {
            LedMgr::GetInstance()->StopBlink(LedMgr::kFirstSlotLed + slot, false, false);
            LedMgr::GetInstance()->SetLed(LedMgr::kFirstSlotLed + slot, false, false, false);
        }
    }

    std::string mConsole;
};

// Stands for the program reader: one scheduled record for the slot it fills.
int32_t SimpleRecordLoader(CProgramPreset& ioProgram, const char*, int32_t inNumber, bool, int32_t)
{
    // The record names its slot and the low byte of the program number: program 7 read into slot 1
    // gives {0x10, 1, 0, 7}. Tests search for these four bytes to prove which program went where.
    const uint8_t record[4] = {0x10, ioProgram.GetSlot(), 0, static_cast<uint8_t>(inNumber)};
    CPresetManager::PostDspMessage(record, sizeof record, true);
    return 0;
}

TEST_F(PresetLoadSequenceTest, AProgramLoadSendsNewPresetAtOnceAndTheRestScheduledInOrder)
{
    CPresetManager::SetProgramFileLoader(SimpleRecordLoader);
    // The figures are given shifted up by eight bits, and the slot's end message carries them
    // without those bits, low byte first: 0x1234 << 8 arrives as 0x34, 0x12 and 0x0567 << 8 as
    // 0x67, 0x05.
    SetDspLoadFigures(0, 0x1234 << 8, 0x0567 << 8);
    RunOnClock([] { EXPECT_EQ(7, CPresetManager::LoadPreset(7)); });
    const std::vector<Posted> posts = TakeDspPosts();
    // NEW_PRESET alone bypasses the schedule. Then come the blocks, the end of slot 1 (0x81, the
    // slot number with its top bit set), a CLEAR_SLOT for slots 2 to 4, which a program does not
    // use, and the end of the whole preset with slot byte 0.
    EXPECT_EQ((std::vector<Posted>{{false, {0x21, 0x00, 0, 7}},
                                   {true, {0}},
                                   {true, {0xA3, 0x81, 0, 7}},
                                   {true, {0x4A, 2, 0, 0}},
                                   {true, {0x4A, 3, 0, 0}},
                                   {true, {0x4A, 4, 0, 0}},
                                   {true, {0xA3, 0x00, 0, 7}}}),
              Handshake(posts));
    // The multi chunk, the zones chunk, then the slot's record; the per-slot end carries the figures.
    ASSERT_GE(posts.size(), 4u);
    EXPECT_EQ(0xC8, posts[1].bytes[0]);
    EXPECT_EQ(82, posts[1].bytes[8 + 6]) << "module 82 in the block's descriptor";
    EXPECT_EQ(0xC8, posts[2].bytes[0]);
    EXPECT_EQ((Bytes{0x10, 1, 0, 7}), posts[3].bytes);
    EXPECT_EQ((Bytes{0xA3, 0x81, 0, 7, 0x34, 0x12, 0x67, 0x05}), posts[4].bytes);
    EXPECT_FALSE(CPresetManager::IsMultiMode());
    // The slot index of GetMultiSlotProgram counts from 0, while the messages count slots from 1.
    // -1 stands for an empty slot.
    EXPECT_EQ(7, CPresetManager::GetMultiSlotProgram(CPresetManager::GetCurrentMulti().mMultiInfo, 0));
    EXPECT_EQ(-1, CPresetManager::GetMultiSlotProgram(CPresetManager::GetCurrentMulti().mMultiInfo, 1));
}

TEST_F(PresetLoadSequenceTest, AMultiLoadsItsValidSlotsAndClearsTheOthers)
{
    CPresetManager::SetProgramFileLoader(SimpleRecordLoader);
    UseProgram(0, "Init", 1);
    UseProgram(5, "Five", 50);
    UseProgram(9, "Nine", 90);
    uint8_t image[MAX_MULTI_SIZE];
    // The multi's info block starts 13 bytes into the file image, after the magic. Offsets such as
    // kMultiInfoSlotUIDs are relative to this pointer and not to the image.
    uint8_t* info = image + 13;
    CPresetManager::MakeDefaultMultiImage(image, sizeof image, nullptr);
    CPresetManager::SetMultiSlotProgram(info, 1, 5);
    // Slot UIDs take 8 bytes each, so offset 8 belongs to slot 2. With the UID of program 5 copied
    // there, the slot passes the check and is loaded.
    std::memcpy(info + kMultiInfoSlotUIDs + 8, CPresetManager::GetProgramInfo(5) + kProgramInfoUID, 8);
    CPresetManager::SetMultiSlotProgram(info, 2, 9);  // with an empty UID: no longer that program
    // Multi file 4 is preset 1004, as multi numbers start at 1000. The image buffer is larger than
    // a file, so 329 bytes of it are written.
    WriteBytes(MultiFilePath(4), Bytes(image, image + 329));
    RunOnClock([] { CPresetManager::LoadPreset(1004); });
    const std::vector<Posted> posts = TakeDspPosts();
    const std::vector<Posted> handshake = Handshake(posts);
    // The preset number travels high byte first: 1004 is 0x03EC. Slots 1 and 2 each send their
    // block followed by their own end message, 0x81 and 0x82. The rejected slot 3 is cleared
    // exactly like slot 4, which was empty from the start.
    EXPECT_EQ((std::vector<Posted>{{false, {0x21, 0x00, 0x03, 0xEC}},
                                   {true, {0}},
                                   {true, {0xA3, 0x81, 0x03, 0xEC}},
                                   {true, {0}},
                                   {true, {0xA3, 0x82, 0x03, 0xEC}},
                                   {true, {0x4A, 3, 0, 0}},
                                   {true, {0x4A, 4, 0, 0}},
                                   {true, {0xA3, 0x00, 0x03, 0xEC}}}),
              handshake);
    EXPECT_TRUE(CPresetManager::IsMultiMode());
    EXPECT_EQ(-1, CPresetManager::GetMultiSlotProgram(CPresetManager::GetCurrentMulti().mMultiInfo, 2));
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStdout().find("CPresetManager::ClearMultiSlot([3])"));
    // Reading the console ended the capture from SetUp; a new one is needed for TearDown to
    // finish.
    testing::internal::CaptureStdout();
}

TEST_F(PresetLoadSequenceTest, AMultiWhoseSlotsNoLongerMatchPlaysProgramZeroInSlotOne)
{
    CPresetManager::SetProgramFileLoader(SimpleRecordLoader);
    UseProgram(0, "Init", 1);
    uint8_t image[MAX_MULTI_SIZE];
    CPresetManager::MakeDefaultMultiImage(image, sizeof image, nullptr);
    SetLE32(image + 13 + kMultiInfoSlotUIDs + 4, 77);  // slot 1's UID differs from program 0's
    WriteBytes(MultiFilePath(0), Bytes(image, image + 329));
    RunOnClock([] { CPresetManager::LoadPreset(1000); });
    const std::vector<Posted> posts = TakeDspPosts();
    bool slotOneRecord = false;
    // The whole message is compared: slot 1, program 0. A record for another slot or program would
    // not count.
    for (const Posted& post : posts)
        slotOneRecord = slotOneRecord || post.bytes == Bytes{0x10, 1, 0, 0};
    EXPECT_TRUE(slotOneRecord) << "program 0 read into slot 1";
    // The multi in memory has to agree with what is playing, so the UID of slot 1 must now be that
    // of program 0 and no longer the 77 from the file.
    EXPECT_TRUE(CPresetManager::ProgramHasUID(0, CPresetManager::GetCurrentMulti().mMultiInfo + kMultiInfoSlotUIDs));
}

// A fresh library has no file for the start-up multi: with nothing loaded before, the multi takes
// the empty multi's chunks (its zones let the notes through); after another multi, a missing file
// leaves that multi as it was.
TEST_F(PresetLoadSequenceTest, AMultiWithoutItsFilePlaysTheEmptyMultiAtStartUpAndElseStaysAsItWas)
{
    CPresetManager::SetProgramFileLoader(SimpleRecordLoader);
    UseProgram(0, "Init", 1);
    CurrentMultiRecord expected;
    CPresetManager::InitMultiChunks(expected.mMultiChunk, expected.mZonesChunk);
    RunOnClock([] { CPresetManager::LoadPreset(1000); });
    // This is a reference, so the checks after the second load see the multi as it is then. The
    // copy called before, taken further down, is what keeps the old state for comparison.
    const CurrentMultiRecord& multi = CPresetManager::GetCurrentMulti();
    EXPECT_EQ(0, std::memcmp(expected.mZonesChunk, multi.mZonesChunk, sizeof expected.mZonesChunk));
    EXPECT_EQ(0, CPresetManager::GetMultiSlotProgram(multi.mMultiInfo, 0)) << "slot 1 plays program 0";
    bool slotOneRecord = false;
    for (const Posted& post : TakeDspPosts())
        slotOneRecord = slotOneRecord || post.bytes == Bytes{0x10, 1, 0, 0};
    EXPECT_TRUE(slotOneRecord);

    // A marker byte that the empty multi's chunk need not contain. If the second load filled in
    // the empty chunks again, the comparison with the copy would show it.
    CPresetManager::GetCurrentMulti().mZonesChunk[5] = 77;
    const CurrentMultiRecord before = CPresetManager::GetCurrentMulti();
    RunOnClock([] { CPresetManager::LoadPreset(1001); });
    EXPECT_EQ(0, std::memcmp(before.mZonesChunk, multi.mZonesChunk, sizeof before.mZonesChunk));
    // The number moves on to 1001 even though the contents stay those of the previous multi.
    EXPECT_EQ(1001, CPresetManager::sCurrentPresetNumber.load());
    TakeDspPosts();
}

// A program number without a file: the slot holds the empty program under the number asked for.
TEST_F(PresetLoadSequenceTest, AProgramWithoutItsFileIsNamedByTheNumberAskedFor)
{
    // The slot begins under a different number, so a load that kept the old one would show up as
    // 500 instead of 502.
    CPresetManager::GetProgram(1)->SetProgramNumber(500);
    RunOnClock([] { CPresetManager::LoadPreset(502); });
    EXPECT_EQ(502, CPresetManager::GetProgram(1)->GetProgramNumber());
    EXPECT_EQ(502, CPresetManager::sCurrentPresetNumber.load());
    TakeDspPosts();
}

TEST_F(PresetLoadSequenceTest, ALoadPutsTheSlotKeysOutInOneBankMessageBeforeTheFilesAreRead)
{
    CPresetManager::SetProgramFileLoader(SimpleRecordLoader);
    UseProgram(0, "Init", 1);
    uint8_t image[MAX_MULTI_SIZE];
    CPresetManager::MakeDefaultMultiImage(image, sizeof image, nullptr);
    std::memcpy(image + 13 + kMultiInfoSlotUIDs, CPresetManager::GetProgramInfo(0) + kProgramInfoUID, 8);
    WriteBytes(MultiFilePath(0), Bytes(image, image + 329));
    // One program and one multi go through the same checks. The keys are lit anew in each round,
    // and the posts from lighting them are thrown away, so what remains in the ring comes from the
    // load itself.
    for (int preset : {7, 1000}) {
        LightSlotKeysAsAMulti();
        TakePanelPosts();
        RunOnClock([preset] { CPresetManager::LoadPreset(preset); });
        for (int32_t slot = 0; slot < TOTAL_SLICE_NUMBER; ++slot) {
            EXPECT_EQ(LedMgr::kSteady, LedMgr::GetInstance()->GetBlinkPeriod(LedMgr::kFirstSlotLed + slot)) << preset;
            EXPECT_FALSE(LedMgr::GetInstance()->IsLit(LedMgr::kFirstSlotLed + slot)) << preset;
        }
        // Bank 3 (select 0x08) holds the slot keys in bits 3 to 0. A multi load also lights the group
        // key of the page it shows when the browser's group is on screen.
        std::vector<Bytes> slotBank;
        for (const Bytes& post : TakePanelPosts())
            if (post.size() == 2 && post[1] == 0x08)
                slotBank.push_back(post);
        // Exactly one message for the bank means the keys went out together and not one by one.
        // The assertion also guards the access to the first element on the next line.
        ASSERT_EQ(1u, slotBank.size()) << preset;
        EXPECT_EQ(0, slotBank[0][0] & 0x0F) << preset;
    }
    CPresetManager::sCurrentMode = 0;
    PutSlotKeysOut();
}

TEST_F(PresetLoadSequenceTest, ANewMultiAndAClearedSlotWithRefreshRebindTheControllersAndANewMultiItsLeds)
{
    HardControllerManager* controllers = HardControllerManager::GetInstance();
    // The fine mode that every rebinding of the controllers turns off.
    const struct { bool refresh; bool fineAfter; } cases[] = {{false, true}, {true, false}};
    for (const auto& c : cases) {
        // Fine mode serves as a probe: it is switched on before the call, and finding it off
        // afterwards proves that the controllers were rebound. Without refresh it must stay on.
        controllers->SetEncoderFineMode(true, false);
        RunOnClock([&] { CPresetManager::ClearMultiSlot(2, c.refresh, false, true); });
        EXPECT_EQ(c.fineAfter, controllers->IsEncoderFineMode()) << "refresh " << c.refresh;
    }
    // The last case switched fine mode off, so it has to be on again before NewMulti can be seen
    // to turn it off.
    controllers->SetEncoderFineMode(true, false);
    UseProgram(7, "Seven", 7);
    CPresetManager::SetMultiSlotProgram(CPresetManager::GetCurrentMulti().mMultiInfo, 0, 7);
    CPresetManager::NewMulti();
    EXPECT_FALSE(controllers->IsEncoderFineMode());
    EXPECT_EQ(8, LedMgr::GetInstance()->GetBlinkPeriod(LedMgr::kFirstSlotLed)) << "slot 1 is the current slot of the multi";
    CPresetManager::sCurrentMode = 0;
    // The current slot is not among the statics this class's TearDown resets, so it is put back
    // here together with the mode and the slot LEDs.
    CPresetManager::sCurrentSlot = 1;
    PutSlotKeysOut();
    TakePanelPosts();
}

TEST_F(PresetLoadSequenceTest, NumbersOutsideThePresetsAndLoadsInProgress)
{
    // A refused number leaves the current preset alone: LoadPreset returns that preset's number, 1
    // here, and nothing is posted. The highest number tried, 1256, is as invalid as a negative
    // one.
    EXPECT_EQ(1, CPresetManager::LoadPreset(1256));
    EXPECT_EQ(1, CPresetManager::LoadPreset(-1));
    EXPECT_TRUE(TakeDspPosts().empty());
    // Only a loaded audio FPGA marks a load in progress; while one runs, the last request waits.
    mBoard->Manager().SetFpgaAuLoaded(true);
    // Starts a load of preset 3 without finishing it. The two requests that follow return at once,
    // and the second replaces the first, so preset 1 is pending and 4 is forgotten.
    EXPECT_TRUE(CPresetManager::BeginPresetLoad(3));
    EXPECT_EQ(1, CPresetManager::sLoadInProgress.load());
    EXPECT_EQ(1, CPresetManager::LoadPreset(4));
    EXPECT_EQ(1, CPresetManager::LoadPreset(1));
    EXPECT_EQ(1, CPresetManager::GetPendingPresetNumber()) << "a repeat of the loading preset waits too";
    CPresetManager::RetryPendingPreset();
    EXPECT_EQ(1, CPresetManager::GetPendingPresetNumber()) << "kept while the load runs";
    EXPECT_TRUE(TakeDspPosts().empty());
}

TEST_F(PresetLoadSequenceTest, TheWaitForTheOperationInProgressEndsWithAReportWhenTheDspsNeverAnswer)
{
    // The flag is set by hand and nothing in this test answers for the DSPs, so the wait can end
    // only by running out of time.
    CPresetManager::sLoadInProgress = 1;
    bool ended = true;
    const Platform::Nanoseconds start = Platform::Host::Now();
    RunOnClock([&] { ended = CPresetManager::WaitForLoadEnd(); });
    EXPECT_FALSE(ended);
    // The time is taken from the platform's clock and converted from milliseconds to nanoseconds.
    // It checks that the wait did not give up early.
    EXPECT_GE(Platform::Host::Now() - start, CPresetManager::kReadyWaitMs * Platform::kNsPerMs);
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStdout().find("no PRESET_LOADED from the DSPs"));
    testing::internal::CaptureStdout();
    CPresetManager::sLoadInProgress = 0;
    // With the flag cleared, the wait returns true and does not need the clock to be driven.
    EXPECT_TRUE(CPresetManager::WaitForLoadEnd());
}

TEST_F(PresetLoadSequenceTest, AFullRingIsWaitedOnAndReportedWhenItStaysFull)
{
    const uint8_t message[4] = {0x10, 0, 0, 0};
    IOMessageRing& ring = mBoard->Manager().GetRing(IODRIVER_DSP_LINK);
    // Fills the ring until fewer than two slots are free. The next post already treats that as
    // full and fails with -1 after its wait.
    while (ring.FreeSlots() >= 2)
        CPresetManager::PostDspMessage(message, 4, true);
    int32_t result = 0;
    RunOnClock([&] { result = CPresetManager::PostDspMessage(message, 4, true); });
    EXPECT_EQ(-1, result);
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStdout().find("DSP ring full, 1 load messages lost"));
    testing::internal::CaptureStdout();
    // Room made while the post waits: the message goes in.
    std::atomic<bool> draining{false};
    // The helper thread registers with the platform because it sleeps on the platform's clock, and
    // unregisters before it ends. It pops a single message after 30 ms, which is enough room for
    // the waiting post.
    std::thread drain([&] {
        Platform::Host::RegisterCurrentThread();
        draining = true;
        Platform::SleepForNs(30 * Platform::kNsPerMs);
        ring.Pop();
        Platform::Host::UnregisterCurrentThread();
    });
    // The post must not start before the helper is registered, so the main thread yields until the
    // flag is set.
    while (!draining)
        std::this_thread::yield();
    RunOnClock([&] { result = CPresetManager::PostDspMessage(message, 4, true); });
    // The thread uses the ring and the flag by reference, so it has to finish before these locals
    // go out of scope.
    drain.join();
    EXPECT_EQ(0, result);
}

}  // namespace

namespace {

TEST_F(PresetLoadSequenceTest, TheDefaultPresetIsTheFirstMultiOrWithLastPresetOnTheLastOne)
{
    // LoadADefaultPreset does not load by itself but leaves an event for the UI. This reads the
    // mailbox, insists on exactly one event and returns its two data bytes, low byte first: 0x9C,
    // 0x01 is 412. Reading also empties the mailbox for the next call.
    const auto posted = [&] {
        IOToUIEvent events[IOEventMailbox::kMaxEventsPerTick];
        const int count = mBoard->Manager().GetMailbox().Read(events);
        EXPECT_EQ(1, count);
        EXPECT_EQ(static_cast<uint32_t>(kUiEventLoadPreset), events[0].type);
        EXPECT_EQ(2u, events[0].length);
        return static_cast<int>(GetLE16(events[0].data));
    };
    // A last preset is stored from the start, so the first result of 1000 shows that the stored
    // number is ignored while the setting is off.
    CGlobalSettings::SetLastPreset(412);
    CPresetManager::LoadADefaultPreset();
    EXPECT_EQ(1000, posted());
    CGlobalSettings::mSettings[5] = 1;  // "Last Preset On"
    CPresetManager::LoadADefaultPreset();
    EXPECT_EQ(412, posted());
    CGlobalSettings::mSettings[5] = 2;
    CPresetManager::LoadADefaultPreset();
    EXPECT_EQ(1000, posted()) << "only the value 1 means on";
    // The settings are static and outlive the test, so the option is switched off again.
    CGlobalSettings::mSettings[5] = 0;
}

}  // namespace
