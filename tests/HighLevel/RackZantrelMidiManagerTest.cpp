// The main program's MIDI manager: mapped control changes on the IO thread, bank select and program
// change with their deferred load, listeners, preset stepping and the external-control silence.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "HighLevel/CDebug2Dialog.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/LinkSend.h"
#include "HighLevel/MidiMapping.h"
#include "HighLevel/PresetHeaderRecords.h"
#include "LowLevel/MidiListener.h"
#include "LowLevel/UIHeartBeatManager.h"
#include "ParameterModelFixture.h"
#include "RackZantrel_specific/RackZantrelMidiManager.h"
#include "SharedSources/PresetManagerDef.h"

using namespace UC;

namespace {

constexpr int kMidiKind = 1;

// Packs a message as the manager expects it: status in the top byte, then the two data bytes, with
// the low byte zero. A note on, 0x90 with 60 and 100, becomes 0x903C6400. Routing later replaces
// the status's channel with a slot mask and puts the channel in the low byte.
uint32_t Word(uint8_t inStatus, uint8_t inData1, uint8_t inData2 = 0)
{
    return static_cast<uint32_t>(inStatus) << 24 | static_cast<uint32_t>(inData1) << 16 | static_cast<uint32_t>(inData2) << 8;
}

// Stands in for the host connection and keeps a copy of the bytes sent on link 0 from the IO
// thread. Other sends, including blocking ones, which are forwarded with the IO flag false, report
// 0 but are not recorded.
struct RecordingLink : LinkSender
{
    int Send(int inLink, const uint8_t* inData, int inLength, bool inFromIOThread) override
    {
        if (inLink == 0 && inFromIOThread)
            mSent.emplace_back(inData, inData + inLength);
        return 0;
    }
    int SendBlocking(int inLink, const uint8_t* inData, int inLength) override { return Send(inLink, inData, inLength, false); }
    std::vector<std::vector<uint8_t>> mSent;
};

class RackZantrelMidiManagerTest : public ParameterModelFixture
{
protected:
    void SetUp() override
    {
        ParameterModelFixture::SetUp();
        CGlobalSettings::mLoadDone = 1;
        UIHeartBeatManager::GetInstance()->Reset();
        SetMidi(2, 1);  // global channel 1
        SetMidi(3, 1);  // control changes received
        SetMidi(5, 1);  // program changes received
        CPresetManager::sCurrentPresetNumber = 42;
        CPresetManager::sExternalControl = 0;
        // A load in progress keeps the asked number as the pending preset, which the test can see.
        CPresetManager::sLoadInProgress = 1;
        CPresetManager::sPendingPresetNumber = -1;
    }

    void TearDown() override
    {
        UIHeartBeatManager::GetInstance()->Reset();
        CPresetManager::sLoadInProgress = 0;
        CPresetManager::sPendingPresetNumber = -1;
        // Clears settings 0 to 8, more than SetUp writes, because tests also change local control
        // (1) and setting 4. The settings are global and would carry over into other tests.
        for (int i = 0; i < 9; ++i)
            SetMidi(i, 0);
        ParameterModelFixture::TearDown();
    }

    // Writes straight into the settings memory through the returned address. The manager therefore
    // meets a new value when it next reads the setting.
    static void SetMidi(int inIndex, int16_t inValue) { *CGlobalSettings::GetSystemParameterAddress(kMidiKind, inIndex) = inValue; }

    // What reaches the UI thread goes through the listeners and the program-change logic.
    void Receive(uint32_t inWord)
    {
        // Works on a copy because the IO thread rewrites the word in place. The UI thread must get
        // the rewritten form: 0xC0 with program 5 enters as 0xC0050000 and is passed on as
        // 0xC1050000, and only if the IO thread asks for it.
        uint32_t word = inWord;
        if (mMidi.IOThreadProcessMIDIEvent(&word, 0))
            mMidi.UIThreadProcessMIDIEvent(word);
    }

    // Calls the manager's heartbeat directly, so delays are counted in ticks and do not depend on
    // real time.
    void Ticks(int inCount)
    {
        for (int i = 0; i < inCount; ++i)
            mMidi.OnUIHeartBeat();
    }

    RackZantrelMidiManager mMidi{nullptr, nullptr};
};

}  // namespace

TEST_F(RackZantrelMidiManagerTest, AMappedControlChangeSetsItsParameterAndTheDspHearsIt)
{
    Manager()->InitSlotParameters(1);
    constexpr int32_t kModule = 57;
    constexpr int32_t kIndex = 12;
    UIParameter* parameter = Parameter(1, kModule, kIndex);
    ASSERT_NE(nullptr, parameter);
    Manager()->GetManager(1, kModule)->InitModuleRanges(kModule);
    const int32_t level = CPresetManager::GetModuleLevel(kModule);
    const ModuleKind kind = CPresetManager::GetModuleKind(1, kModule, false);
    const int32_t instance = CPresetManager::GetModuleInstance(kModule);
    // A mapping entry stores level, kind and instance, not the module's id. Unless the three lead
    // back to module 57, the control change would reach some other module.
    ASSERT_EQ(kModule, CPresetManager::GetModuleId(level, kind, instance));
    // The index in the table is the controller number, so entry 7 answers the 0xB0, 7 messages
    // below.
    MidiCCEntry& entry = Program(1).GetMidiMapping().mEntries[7];
    const uint8_t bytes[8] = {static_cast<uint8_t>(kind), static_cast<uint8_t>(instance), static_cast<uint8_t>(level),
                              static_cast<uint8_t>(CPresetManager::GetModuleKind(1, kModule, true)), kIndex, 0, 0, 0};
    entry = MidiCCEntry::FromBytes(bytes);
    // Discards what the DSPs were sent during the preparation, so the next Take holds the effect
    // of the control change alone.
    mDsp.Take();

    // The parameter is set from the IO thread (without storing, and so without an echo) and the
    // DSPs get its new value.
    mMidi.RegisterHostCallbacks();
    RecordingLink usb;
    SetLinkSender(&usb);
    SetMidi(4, 1);
    uint32_t word = Word(0xB0, 7, 64);
    EXPECT_TRUE(mMidi.IOThreadProcessMIDIEvent(&word, 0));
    EXPECT_EQ(0xB1074000u, word) << "type, slot mask 1, data, channel 0";
    auto sent = mDsp.Take();
    ASSERT_FALSE(sent.empty());
    EXPECT_TRUE(sent.back().fromIO);
    word = Word(0xB0, 7, 127);
    mMidi.IOThreadProcessMIDIEvent(&word, 0);
    const auto other = mDsp.Take();
    ASSERT_FALSE(other.empty());
    EXPECT_NE(sent.back().bytes, other.back().bytes) << "another value reaches the DSPs";
    EXPECT_TRUE(usb.mSent.empty());

    // A change of the same parameter from the panel is echoed to the host on the slot's channel.
    CPresetManager::GetCurrentMulti().mMultiChunk[MultiSliceWord(0, kSliceCtrlMidiChan)] = 3;
    parameter->SetValueFromIO(8128, 0, 0, false, false);
    ASSERT_EQ(1u, usb.mSent.size());
    EXPECT_EQ((std::vector<uint8_t>{0xB2, 7, 63}), usb.mSent[0]);
    // The recorder is a local object, so the sender is reset while it still exists. Otherwise
    // later sends would go through a dangling pointer.
    SetLinkSender(nullptr);
    mDsp.Take();

    // Not assignable, no listener: neither applied nor posted.
    word = Word(0xB0, 120, 10);
    EXPECT_FALSE(mMidi.IOThreadProcessMIDIEvent(&word, 0));
    EXPECT_TRUE(mDsp.Take().empty());
    // An unmapped controller is not posted either.
    word = Word(0xB0, 8, 10);
    EXPECT_FALSE(mMidi.IOThreadProcessMIDIEvent(&word, 0));
}

TEST_F(RackZantrelMidiManagerTest, BankSelectAndProgramChangeLoadTheChosenPresetFourTicksLater)
{
    // Bank select gives the hundreds and the program change the rest: 3 * 100 + 5 = 305. The
    // number then waits, so three ticks must show nothing and the fourth the load.
    Receive(Word(0xB0, 0, 3));
    Receive(Word(0xC0, 5));
    EXPECT_EQ(305, mMidi.GetPendingProgramChange());
    Ticks(3);
    EXPECT_EQ(-1, CPresetManager::sPendingPresetNumber.load());
    Ticks(1);
    EXPECT_EQ(305, CPresetManager::sPendingPresetNumber.load()) << "the preset manager was asked to load 305";

    // Without a new bank select: the current hundred; above 99: 99.
    Receive(Word(0xC0, 5));
    EXPECT_EQ(5, mMidi.GetPendingProgramChange());
    Receive(Word(0xC0, 120));
    EXPECT_EQ(99, mMidi.GetPendingProgramChange());
}

TEST_F(RackZantrelMidiManagerTest, QuickChangesLoadOnlyTheLastOne)
{
    // The hundred now comes from the current preset 200, so the three changes ask for 201, 202 and
    // 203. Each one restarts the wait: five ticks pass in all before the last check for -1, yet
    // nothing has loaded, as no change was left alone for four.
    CPresetManager::sCurrentPresetNumber = 200;
    Receive(Word(0xC0, 1));
    Ticks(1);
    Receive(Word(0xC0, 2));
    Ticks(1);
    Receive(Word(0xC0, 3));
    Ticks(3);
    EXPECT_EQ(-1, CPresetManager::sPendingPresetNumber.load());
    Ticks(1);
    EXPECT_EQ(203, CPresetManager::sPendingPresetNumber.load());
    // Set back by hand, so that a second load would be seen. Eight ticks are twice the waiting
    // time.
    CPresetManager::sPendingPresetNumber = -1;
    Ticks(8);
    EXPECT_EQ(-1, CPresetManager::sPendingPresetNumber.load()) << "nothing more is loaded";
}

TEST_F(RackZantrelMidiManagerTest, OtherChannelsAndExternalControlChangeNothing)
{
    for (int32_t mode : {0, 1}) {
        CPresetManager::sCurrentMode = mode;
        // Channel 2 in the rewritten words: bank select 3, then program change 5.
        mMidi.UIThreadProcessMIDIEvent(0xBu << 28 | 1u << 24 | 0u << 16 | 3u << 8 | 1);
        mMidi.UIThreadProcessMIDIEvent(0xCu << 28 | 1u << 24 | 5u << 16 | 1);
        EXPECT_EQ(-1, mMidi.GetBankSelect()) << mode;
        EXPECT_EQ(-1, mMidi.GetPendingProgramChange()) << mode;
    }
    CPresetManager::sCurrentMode = 0;

    CPresetManager::sExternalControl = 1;
    uint32_t word = Word(0xC0, 5);
    EXPECT_FALSE(mMidi.IOThreadProcessMIDIEvent(&word, 0));
    EXPECT_EQ(0, mMidi.GetActivityTicks(0)) << "the marks stay dark";
    CPresetManager::sExternalControl = 0;
    word = Word(0x90, 60, 100);
    mMidi.IOThreadProcessMIDIEvent(&word, 0);
    // Index 0 is the mark for all events and index 1 the one for slot 1. A mark is lit for four
    // ticks and counts down with the heartbeat, so Ticks(4) puts it out.
    EXPECT_EQ(4, mMidi.GetActivityTicks(0));
    EXPECT_EQ(4, mMidi.GetActivityTicks(1));
    Ticks(4);
    EXPECT_EQ(0, mMidi.GetActivityTicks(1));
}

TEST_F(RackZantrelMidiManagerTest, TheMidiTraceShowsTheWordAndWhatTheRoutingMadeOfIt)
{
    TraceCategorySwitch& lowLevelIO = CDebug2Dialog::GetTraceCategory(kTraceLowLevIO);
    TraceCategorySwitch& ioManager = CDebug2Dialog::GetTraceCategory(kTraceIoMgrMsg);
    lowLevelIO.on = 1;
    ioManager.mask = CDebug2Dialog::kMidiTraceMaskBit;
    testing::internal::CaptureStdout();
    uint32_t word = Word(0x90, 60, 100);
    const bool toUi = mMidi.IOThreadProcessMIDIEvent(&word, 0);
    uint32_t clock = 0xF8000000u;
    const bool clockToUi = mMidi.IOThreadProcessMIDIEvent(&clock, 0);
    const std::string out = testing::internal::GetCapturedStdout();
    // Both switches are global and are set back before the checks, so a failing check cannot leave
    // the trace on for later tests.
    lowLevelIO.on = 0;
    ioManager.mask = 0;
    EXPECT_FALSE(toUi);
    EXPECT_FALSE(clockToUi);
    EXPECT_EQ(0x913C6400u, word) << "routed as without the trace";
    EXPECT_EQ("MIDI Event = 903C6400\n"
              "  >IOThreadProcessMIDIEvent() - chnl midi msg rcvd\n  >  midi_channel = 0\n  >  data1 = 60\n"
              "  >  data2 = 100\n  >>>calculated prog mask is 0x01\n  >Reformatted MIDI event with mask = 0x913C6400\n\n"
              "MIDI Event = F8000000\n",
              out) << "a system message shows its word only";
    EXPECT_EQ(4, mMidi.GetActivityTicks(1));
}

// The IO thread routes the MIDI words of an input area as batches that read the routing settings
// (local control, global channel, mode) at their start: a setting changed between two batches acts
// on the next one. A batch ends after a control change; its activity marks are lit when it ends.
TEST_F(RackZantrelMidiManagerTest, EachBatchRoutesByTheSettingsReadAtItsStart)
{
    // The outcome of one batch: how many words were taken, all the words after routing, including
    // those not taken, and for the taken ones whether the UI thread gets them.
    struct Routed
    {
        int count;
        std::vector<uint32_t> words;
        std::vector<bool> posts;
    };
    // The vector comes by value because routing rewrites the words in place, and the caller's
    // comparison needs the changed copy. The post array has room for 8 words, which limits what a
    // test may pass in one call.
    const auto route = [this](std::vector<uint32_t> inWords, int inSource) {
        bool post[8] = {};
        const int count = mMidi.IOThreadProcessMIDIEvents(inWords.data(), post, static_cast<int>(inWords.size()), inSource);
        return Routed{count, inWords, std::vector<bool>(post, post + count)};
    };
    constexpr int kUsb = 0;
    constexpr int kCard = 1;
    SetMidi(1, 1);  // local control on

    // Program mode, global channel 1: channel 0 from the host, any channel from the card reach slot 1.
    // The control change (hold) ends the batch: the note after it is left for the next one.
    const Routed first = route({Word(0x90, 60, 100), Word(0x91, 60, 100), Word(0xE0, 0, 64), 0xF8000000u, Word(0xC0, 5),
                                Word(0xB0, 64, 127), Word(0x90, 61, 100)},
                               kUsb);
    EXPECT_EQ(6, first.count);
    // The second digit is the slot mask and the low byte the channel. Channel 1 is not the global
    // channel, so its note gets mask 0: 0x903C6401. The clock message passes unchanged, and the
    // seventh word stays as it was given because the batch ended before it.
    EXPECT_EQ((std::vector<uint32_t>{0x913C6400u, 0x903C6401u, 0xE1004000u, 0xF8000000u, 0xC1050000u, 0xB1407F00u, Word(0x90, 61, 100)}),
              first.words);
    EXPECT_EQ((std::vector<bool>{false, false, false, false, true, true}), first.posts)
        << "a program change from the host and the hold pedal go to the UI thread";
    // From the card the channel does not matter: a note on channel index 8 still gets mask 1, and
    // the 8 is kept in the low byte.
    EXPECT_EQ(0x913C6408u, route({Word(0x98, 60, 100)}, kCard).words[0]);

    SetMidi(2, 2);  // global channel 2
    EXPECT_EQ((std::vector<uint32_t>{0x903C6400u, 0x913C6401u}), route({Word(0x90, 60, 100), Word(0x91, 60, 100)}, kUsb).words);
    // With local control off, the same card note gets mask 0 and plays no slot.
    SetMidi(1, 0);  // local control off
    EXPECT_EQ(0x903C6408u, route({Word(0x98, 60, 100)}, kCard).words[0]);
    SetMidi(1, 1);

    // Multi mode: slot 1 takes notes 0..59 and slot 2 notes 60..127, both on channel 1.
    const CurrentMultiRecord saved = CPresetManager::GetCurrentMulti();
    CurrentMultiRecord& multi = CPresetManager::GetCurrentMulti();
    CPresetManager::InitMultiChunks(multi.mMultiChunk, multi.mZonesChunk);
    for (int32_t slot = 0; slot < 4; ++slot)
        CPresetManager::SetMultiSlotProgram(multi.mMultiInfo, slot, slot < 2 ? 10 + slot : -1);
    multi.mZonesChunk[kSlotZoneWord] = 1;
    multi.mZonesChunk[kSlotZoneWord + 1] = 2;
    multi.mZonesChunk[ZoneWord(0, kZoneHiNote)] = 59;
    multi.mZonesChunk[ZoneWord(1, kZoneMidiChannel)] = 1;
    multi.mZonesChunk[ZoneWord(1, kZoneActive)] = 1;
    multi.mZonesChunk[ZoneWord(1, kZoneLoNote)] = 60;
    CPresetManager::sCurrentMode = CPresetManager::kMultiMode;
    // Lets the marks lit by the earlier batches run out, so that those checked below come from the
    // next batch alone.
    Ticks(4);
    const Routed split = route({Word(0x90, 59, 100), Word(0x90, 60, 100), Word(0x91, 60, 100), Word(0xB0, 64, 127)}, kUsb);
    // Notes are split between the slots at 60: 59 gets mask 1 and 60 gets mask 2. The note on
    // channel index 1 matches no zone. The hold pedal has no note to split by and goes to both
    // slots, mask 1 + 2 = 3, hence 0xB3.
    EXPECT_EQ((std::vector<uint32_t>{0x913B6400u, 0x923C6400u, 0x903C6401u, 0xB3407F00u}), split.words);
    EXPECT_EQ((std::vector<bool>{false, false, false, true}), split.posts);
    EXPECT_EQ((std::vector<uint8_t>{4, 4, 4, 0, 0}),
              (std::vector<uint8_t>{mMidi.GetActivityTicks(0), mMidi.GetActivityTicks(1), mMidi.GetActivityTicks(2),
                                    mMidi.GetActivityTicks(3), mMidi.GetActivityTicks(4)}))
        << "the marks of all events and of slots 1 and 2";
    SetMidi(1, 0);
    EXPECT_EQ(0x903C6408u, route({Word(0x98, 60, 100)}, kCard).words[0]) << "local control off in a multi";
    CPresetManager::sCurrentMode = CPresetManager::kProgramMode;
    CPresetManager::GetCurrentMulti() = saved;
}

TEST_F(RackZantrelMidiManagerTest, AThirdListenerIsRefused)
{
    struct Listener : MidiListener
    {
        void OnMidiEvent(uint32_t) override {}
    } a, b, c;
    mMidi.AddMidiListener(&a);
    mMidi.AddMidiListener(&b);
    // The third listener is refused with a report that quotes the failed condition, and the count
    // stays at 2, so the two already registered are kept.
    const std::string console = Console([&] { mMidi.AddMidiListener(&c); });
    EXPECT_TRUE(Reported(console, "mMidiListenerCount < kMaxMidiListeners"));
    EXPECT_EQ(2, mMidi.GetMidiListenerCount());
}

TEST_F(RackZantrelMidiManagerTest, SteppingSkipsEmptyPresetsAndArmsNothingWhenAllAreEmpty)
{
    // Marks a preset as empty by filling the four bytes of its UID counter with 0xFF, or as used
    // by zeroing them. Multis and programs keep the counter at different offsets, so the number
    // decides which record is taken. The ASSERT leaves this lambda only, not the test.
    const auto setEmpty = [](int32_t inNumber, bool inEmpty) {
        const bool multi = inNumber >= PresetManagerDef::GetFactoryMultiStart();
        uint8_t* info = multi ? CPresetManager::GetMultiInfo(inNumber) : CPresetManager::GetProgramInfo(inNumber);
        ASSERT_NE(nullptr, info) << inNumber;
        std::memset(info + (multi ? kMultiInfoUID : kProgramInfoUID) + kPresetUIDCounterOffset, inEmpty ? 0xFF : 0, 4);
    };
    for (int32_t n = 0; n <= PresetManagerDef::GetUserProgramEnd(); ++n)
        setEmpty(n, true);
    for (int32_t n = PresetManagerDef::GetFactoryMultiStart(); n <= PresetManagerDef::GetUserMultiEnd(); ++n)
        setEmpty(n, true);
    // With programs and multis all empty there is nothing to find, so the search must end after
    // going round and leave no change pending.
    mMidi.SelectNextPreset(1, true, true, true);
    EXPECT_EQ(-1, mMidi.GetPendingProgramChange());

    setEmpty(40, false);
    // The search starts from the current preset 42 and tries 43 first. Preset 40 is the only one
    // in use, so it is found after passing the end and starting again from the beginning.
    mMidi.SelectNextPreset(1, true, true, true);
    EXPECT_EQ(40, mMidi.GetPendingProgramChange()) << "wrapped round from 43";
    // The step now counts from the pending 40 and not from the current 42. With the last two
    // arguments false an empty preset is accepted, so 40 - 1 = 39 is taken although it is empty.
    mMidi.SelectNextPreset(-1, true, false, false);
    EXPECT_EQ(39, mMidi.GetPendingProgramChange()) << "from the pending one, empty or not";
    setEmpty(40, true);
}
