// The demo player over a fake preset manager: the events it makes of hand-made MIDI files (tempo,
// times, note window, slot masks, controllers through the mappings, pitch bend), the sort, the
// event cache, the previews, and playback on the clock ticks with Start and Stop around it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/DemoPlayer.h"
#include "HighLevel/DemoPlayerPresets.h"
#include "HighLevel/DspLinkSender.h"
#include "HighLevel/LedMgr.h"
#include "HighLevel/MidiFileReader.h"
#include "HighLevel/MidiMapping.h"
#include "HighLevel/PageManager.h"
#include "HighLevel/PresetHeaderRecords.h"
#include "LowLevel/LowLevelIOMgr.h"
#include "LowLevel/ThreadOwnership.h"
#include "Platform/Host/VirtualClock.h"
#include "Platform/Paths.h"
#include "SharedSources/ByteOrder.h"
#include "tests/HighLevel/DspMessageRecorder.h"
#include "tests/HighLevel/MidiFileTestBytes.h"

using namespace UC;
using namespace MidiFileBytes;

namespace {

// Answers the player from plain fields that a test fills in directly, and logs the loads and the
// routing, module and parameter queries so that a test can check what was asked. Slots count from
// 1 in the mappings and in the bits of the masks, where bit 0 is slot 1, but from 0 in
// SetMultiSlot.
class FakePresets : public DemoPlayerPresets
{
public:
    int32_t GetCurrentPresetNumber() override { return mCurrent; }
    // Both kinds of load go into one list and change the current number, so a test sees their
    // order and the player later reads back what it loaded.
    void LoadMulti(int32_t inNumber) override
    {
        mLoads.push_back(inNumber);
        mCurrent = inNumber;
    }
    void LoadPreset(int32_t inNumber) override
    {
        mLoads.push_back(inNumber);
        mCurrent = inNumber;
    }
    // fetch_sub gives the value before the subtraction: a count of 3 answers true three times and
    // then false, and stays false as the counter runs below zero. With mLoadingForever set the
    // counter is not touched.
    bool IsLoading() override { return mLoadingForever || mLoadingPolls.fetch_sub(1) > 0; }
    // The question is logged before the answer, which lets a test prove that a route was not asked
    // for at all.
    uint32_t GetSlotsForMidiEvent(int32_t inChannel, int32_t inStatus, int32_t inFirstData) override
    {
        mRoutingAsked.push_back({inChannel, inStatus, inFirstData});
        return mChannelMask[inChannel & 15];
    }
    uint32_t GetSlotsOfZone(int32_t inZone) override { return mZoneMask[inZone & 3]; }
    // A number without a record gives null, the case of a slot whose program is not there.
    const uint8_t* GetProgramInfo(int32_t inNumber) override
    {
        auto it = mPrograms.find(inNumber);
        return it != mPrograms.end() ? it->second.data() : nullptr;
    }
    const uint8_t* GetMultiInfo(int32_t) override { return mMultiInfo; }
    const int16_t* GetZonesChunk() override { return mZones; }
    // The returned pointer goes into a map node, so it stays valid while further mappings are
    // added.
    const MidiCCEntry* GetCCEntry(int32_t inSlot, int32_t inCC) override
    {
        auto it = mEntries.find({inSlot, inCC});
        return it != mEntries.end() ? &it->second : nullptr;
    }
    // Every module gets the id 40, which a test then finds again in the parameter query that
    // follows.
    int32_t GetModuleId(int32_t inLevel, int32_t inKind, int32_t inInstance) override
    {
        mModuleAsked.push_back({inLevel, inKind, inInstance});
        return 40;
    }
    // The query is logged and answered with null, so a parameter change ends here and leaves its
    // trace in mParameterAsked.
    UIParameter* GetParameter(int32_t inSlot, int32_t inModuleId, int32_t inIndex) override
    {
        mParameterAsked.push_back({inSlot, inModuleId, inIndex});
        return nullptr;
    }

    // Indexing the map creates the record if need be; it is zeroed again on each call, so nothing
    // but the type byte is left set.
    void SetProgramType(int32_t inNumber, uint8_t inType)
    {
        mPrograms[inNumber].fill(0);
        mPrograms[inNumber][kProgramInfoType] = inType;
    }
    // The zone number is stored one higher than the index SetZone takes: 1 puts the slot on zone
    // index 0, and 3 on index 2.
    void SetMultiSlot(int32_t inSlot, int32_t inProgram, int16_t inZone)
    {
        SetLE16(mMultiInfo + kMultiInfoPrograms + 2 * inSlot, static_cast<uint16_t>(inProgram));
        mZones[kSlotZoneWord + inSlot] = inZone;
    }
    // Both note bounds belong to the zone, so 48 to 59 is one full octave.
    void SetZone(int32_t inZone, bool inActive, int16_t inLow, int16_t inHigh)
    {
        mZones[ZoneWord(inZone, kZoneActive)] = inActive ? 1 : 0;
        mZones[ZoneWord(inZone, kZoneLoNote)] = inLow;
        mZones[ZoneWord(inZone, kZoneHiNote)] = inHigh;
    }
    // The entry is built from its 8-byte form, with the kind in bytes 0 and 3 and the parameter as
    // a little-endian number in bytes 4 to 7.
    void Map(int32_t inSlot, int32_t inCC, uint8_t inKind, uint8_t inInstance, uint8_t inLevel, uint32_t inParameter)
    {
        uint8_t bytes[8] = {inKind, inInstance, inLevel, inKind, 0, 0, 0, 0};
        SetLE32(bytes + 4, inParameter);
        mEntries[{inSlot, inCC}] = MidiCCEntry::FromBytes(bytes);
    }

    // The number current before any load; stopping a song is expected to load it again.
    int32_t mCurrent = 7;
    std::vector<int32_t> mLoads;
    std::atomic<int> mLoadingPolls{0};
    bool mLoadingForever = false;
    uint32_t mChannelMask[16] = {};
    uint32_t mZoneMask[4] = {};
    std::map<int32_t, std::array<uint8_t, kProgramInfoSize>> mPrograms;
    uint8_t mMultiInfo[kMultiInfoSize] = {};
    int16_t mZones[kZonesChunkWords] = {};
    std::map<std::pair<int32_t, int32_t>, MidiCCEntry> mEntries;
    std::vector<std::array<int32_t, 3>> mRoutingAsked;
    std::vector<std::array<int32_t, 3>> mModuleAsked;
    std::vector<std::array<int32_t, 3>> mParameterAsked;
};

using Message = std::vector<uint8_t>;

// The player is a single instance that outlives each test, as do the global settings and the two
// global pointers. SetUp therefore gives it a known state and TearDown puts back what was there,
// with a fresh temporary folder as the root for all device paths.
class DemoPlayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp writes the folder's name over the X letters, so the template has to be a
        // writable array and not a pointer to a literal.
        char root[] = "/tmp/rz-demo-XXXXXX";
        ASSERT_NE(mkdtemp(root), nullptr);
        mRoot = root;
        Platform::SetRoot(mRoot);
        std::filesystem::create_directories(mRoot + "/mnt/DataFiles/Demo");
        // The tests call Start and Stop, which belong to the UI thread, and Tick, which belongs to
        // the IO thread, from one and the same thread.
        SetThreadAssertionsEnabled(false);
        SetDspLinkSender(&mLink);
        mLowLevel.reset(new LowLevelIOMgr());
        gLowLevelIOMgr = mLowLevel.get();
        mLoadDone = CGlobalSettings::mLoadDone;
        CGlobalSettings::mLoadDone = 1;
        mStartupTempo = CGlobalSettings::GetSystemParameter(0, 13);
        CGlobalSettings::SetSystemParameter(0, 13, 100);
        // All bytes 0xFF make each program number 0xFFFF, an empty slot, so a multi starts without
        // programs until SetMultiSlot is called.
        std::memset(mPresets.mMultiInfo, 0xFF, sizeof mPresets.mMultiInfo);
        Player().ClearForNewRun();
        Player().SetPresets(&mPresets);
    }
    void TearDown() override
    {
        // The player is cleared while the presets, the link and the IO manager are still there,
        // and only then is each detached. The fixture's members die after TearDown, and a pointer
        // left in the player would refer to a destroyed object in the next test.
        Player().ClearForNewRun();
        Player().SetPresets(nullptr);
        CGlobalSettings::SetSystemParameter(0, 13, mStartupTempo);
        CGlobalSettings::mLoadDone = mLoadDone;
        gLowLevelIOMgr = nullptr;
        mLowLevel.reset();
        SetDspLinkSender(nullptr);
        std::error_code error;
        std::filesystem::remove_all(mRoot, error);
    }

    static DemoPlayer& Player() { return *DemoPlayer::GetInstance(); }
    std::string Host(const std::string& inPath) const { return mRoot + inPath; }
    // Names are relative to /mnt/DataFiles/. The assertion sits in a helper, so a failed write
    // leaves the helper but not the test that called it.
    void WriteSong(const std::string& inName, const Bytes& inBytes) const
    {
        ASSERT_TRUE(WriteFile(Host("/mnt/DataFiles/" + inName), inBytes)) << inName;
    }
    // A file that cannot be opened gives an empty result, which the size checks of the callers
    // then report.
    Bytes FileBytes(const std::string& inPath) const
    {
        std::ifstream file(Host(inPath), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    // Goes straight to the parser, without song selection. Events add to the list already there,
    // so a test that parses several files clears the list between them.
    bool Parse(const Bytes& inBytes)
    {
        WriteSong("Demo/Parse.mid", inBytes);
        return Player().ParseMidiFile("/mnt/DataFiles/Demo/Parse.mid");
    }
    // The list as (time, message bytes up to the length).
    static std::vector<std::pair<uint32_t, Message>> Events()
    {
        std::vector<std::pair<uint32_t, Message>> events;
        for (const DemoEvent* node = Player().GetFirstEvent(); node != nullptr; node = node->mNext)
            events.push_back({node->mTime, Message(node->mMessage, node->mMessage + node->mLength)});
        return events;
    }
    // Returns the messages of one side but empties the whole record, so the other side's messages
    // are lost with it. A test that needs both has to look at mLink.mSent first.
    std::vector<Message> TakeSent(bool inFromIO)
    {
        std::vector<Message> sent;
        for (const DspMessageRecorder::Sent& one : mLink.mSent)
            if (one.fromIO == inFromIO)
                sent.push_back(one.bytes);
        mLink.mSent.clear();
        return sent;
    }
    // The song started and its first tick: what it sends on the IO thread.
    std::vector<Message> StartAndTickOnce()
    {
        // What Start sends is thrown away before the tick, so the result holds just what that one
        // tick released.
        Player().Start();
        mLink.mSent.clear();
        Player().Tick();
        return TakeSent(true);
    }
    int SongEndsPosted()
    {
        IOToUIEvent events[IOEventMailbox::kMaxEventsPerTick];
        int ends = 0;
        const int count = mLowLevel->GetMailbox().Read(events);
        // The comparison adds 0 or 1, and a song end counts only with its single data byte 0.
        // Reading takes the events out of the mailbox, so a second call counts what came since.
        for (int i = 0; i < count; ++i)
            ends += events[i].type == kUiEventSongEnd && events[i].length == 1 && events[i].data[0] == 0;
        return ends;
    }
    // Runs a UI-thread operation that sleeps on its own thread while the clock moves.
    static void RunOnClock(const std::function<void()>& inOperation)
    {
        // Time is virtual here, so a sleeping operation would wait forever unless somebody moves
        // the clock. The worker runs the operation while the calling thread advances the time in
        // 10 ms steps, 100000 of them at most, or 1000 virtual seconds.
        std::atomic<bool> done{false};
        std::atomic<bool> registered{false};
        std::thread worker([&] {
            Platform::Host::RegisterCurrentThread();
            registered = true;
            inOperation();
            Platform::Host::UnregisterCurrentThread();
            done = true;
        });
        // The clock must not move before the worker is registered with it, or the first steps
        // would pass without the worker being known.
        while (!registered)
            std::this_thread::yield();
        for (int step = 0; step < 100000 && !done; ++step)
            Platform::Host::AdvanceBy(10 * Platform::kNsPerMs);
        worker.join();
    }

    std::string mRoot;
    FakePresets mPresets;
    DspMessageRecorder mLink;
    std::unique_ptr<LowLevelIOMgr> mLowLevel;
    uint8_t mLoadDone = 0;
    int16_t mStartupTempo = 0;
};

Bytes OneTrack(uint16_t inDivision, const Bytes& inEvents)
{
    // Format 0 with a single track; the division is the number of file ticks in a quarter.
    return Concat({Header(0, 1, inDivision), Track(inEvents)});
}

TEST_F(DemoPlayerTest, TempoFromTheLastTempoEventAndKeptBetweenFiles)
{
    struct Case
    {
        Bytes events;
        uint32_t tempo;
    };
    // The tempo is 60000000 divided by the microseconds of a quarter, cut to a whole number:
    // 700000 gives 85.7 and so 85. The cases depend on their order, since ClearEvents leaves the
    // tempo alone and the fifth one expects the 85 of the fourth.
    const Case cases[] = {
        {{}, 120},  // the tempo after start-up
        {Tempo(0, 500000), 120},
        {Tempo(0, 400000), 150},
        {Tempo(0, 700000), 85},
        {{0, 0x90, 60, 1}, 85},  // no tempo event: the one read before
        {Concat({Tempo(0, 400000), Tempo(96, 0)}), 150},  // 0 is ignored
        {Concat({Tempo(0, 1000000), Tempo(960, 250000)}), 240},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Parse(OneTrack(96, c.events)));
        EXPECT_EQ(c.tempo, Player().GetTempo()) << Player().GetEventCount();
        Player().ClearEvents();
    }
}

TEST_F(DemoPlayerTest, TimesAreTicksOf24AQuarterTruncated)
{
    mPresets.mChannelMask[0] = 1;
    // Division 100: tick 199 is quarter 1.99, 47.76 ticks.
    ASSERT_TRUE(Parse(OneTrack(100, {0, 0x90, 60, 100, 0x81, 0x47, 0x80, 60, 0, 1, 0x90, 61, 0, 0x82, 0x2C, 0x91, 62, 5})));
    // The delta 0x81 0x47 is 1 * 128 + 71 = 199. One more file tick makes 200, exactly two
    // quarters or 48 ticks, and 0x82 0x2C adds 300, so the last note is at file tick 500, or 5 *
    // 24 = 120.
    const auto events = Events();
    ASSERT_EQ(4u, events.size());
    EXPECT_EQ(0u, events[0].first);
    EXPECT_EQ(47u, events[1].first);
    // The low four bits of the status carry the slot mask in place of the MIDI channel, here slot
    // 1; the leading 18 marks a MIDI event message.
    EXPECT_EQ((Message{18, 0x81, 60, 0}), events[1].second);
    EXPECT_EQ((Message{18, 0x81, 61, 0}), events[2].second) << "velocity 0 is a note-off";
    EXPECT_EQ(48u, events[2].first);
    EXPECT_EQ((Message{18, 0x90, 62, 5}), events[3].second) << "a channel no slot takes still makes a node";
    EXPECT_EQ(120u, events[3].first);
}

TEST_F(DemoPlayerTest, ATimePastTheTickCounterIsItsLastTick)
{
    // Division 1: 3 * 2^21 quarters are 150994944 ticks; 0x0FFFFFFF quarters more are past 2^32 ticks.
    ASSERT_TRUE(Parse(OneTrack(1, {0x83, 0x80, 0x80, 0x00, 0x90, 60, 100, 0xFF, 0xFF, 0xFF, 0x7F, 0x80, 60, 0})));
    const auto events = Events();
    ASSERT_EQ(2u, events.size());
    EXPECT_EQ(150994944u, events[0].first);
    // The sum is 274726911 quarters or 6593445864 ticks. Cut to 32 bits it would be 2298478568, a
    // moment far too early; the conversion stops at the highest value instead.
    EXPECT_EQ(UINT32_MAX, events[1].first);
}

TEST_F(DemoPlayerTest, NotesMoveIntoTheWindowByOctavesOrAreDropped)
{
    struct Case
    {
        int32_t low, high, note;
        int32_t expected;  // -1: dropped
    };
    // 72 goes down by 60 to 48, and 30 goes up by 42 to 54. In 126..127 the note 0 climbs to 120
    // and then to 132, which is past the last MIDI note, so it is dropped. With a window narrower
    // than an octave a note can jump over it, as the last case shows.
    const Case cases[] = {
        {48, 59, 72, 48}, {48, 59, 30, 54}, {48, 59, 59, 59}, {48, 59, 48, 48}, {0, 127, 0, 0},
        {0, 5, 130, -1},  {120, 127, 5, 125}, {126, 127, 0, -1}, {60, 60, 96, 60},
        {60, 60, 61, 61},  // down to 49, then up again: the window is not checked after the moves
    };
    for (const Case& c : cases) {
        Player().SetNoteWindow(c.low, c.high);
        Player().OnNoteOn(0.0f, 0, c.note, 90);
        const auto events = Events();
        if (c.expected < 0) {
            EXPECT_TRUE(events.empty()) << c.note << " in " << c.low << ".." << c.high;
        } else {
            ASSERT_EQ(1u, events.size()) << c.note << " in " << c.low << ".." << c.high;
            EXPECT_EQ(c.expected, events[0].second[2]) << c.note << " in " << c.low << ".." << c.high;
        }
        // Clearing the list leaves the window as it is; the next round sets its own.
        Player().ClearEvents();
    }
}

TEST_F(DemoPlayerTest, SlotMasksByChannelOrByZone)
{
    mPresets.mChannelMask[3] = 0x6;
    mPresets.mZoneMask[2] = 0x9;
    Player().OnNoteOn(0.0f, 3, 64, 80);
    // Once a zone is set, its mask replaces the routing by channel: 0x9 gives status 0x99, where
    // channel 3 gave 0x96. The note-off takes the same mask and keeps its own velocity of 70.
    Player().SetZone(2);
    Player().OnNoteOn(0.0f, 3, 64, 80);
    Player().OnNoteOff(0.0f, 3, 64, 70);
    const auto events = Events();
    ASSERT_EQ(3u, events.size());
    EXPECT_EQ((Message{18, 0x96, 64, 80}), events[0].second);
    EXPECT_EQ((Message{18, 0x99, 64, 80}), events[1].second);
    EXPECT_EQ((Message{18, 0x89, 64, 70}), events[2].second);
    ASSERT_EQ(1u, mPresets.mRoutingAsked.size()) << "a zone routes without the channel";
    EXPECT_EQ((std::array<int32_t, 3>{3, 0x90, 64}), mPresets.mRoutingAsked[0]);
}

TEST_F(DemoPlayerTest, ControllersGoDirectOrThroughTheMappingsOfTheSlotsTheyReach)
{
    mPresets.mChannelMask[0] = 0x3;  // slots 1 and 2
    mPresets.mChannelMask[5] = 0x0;
    // The parameter is given as 0x0105 to show that only its low byte, 0x05, gets into the
    // message.
    mPresets.Map(2, 7, 12, 1, 2, 0x0105);
    mPresets.Map(3, 7, 9, 0, 1, 4);  // slot 3 is not reached
    mPresets.Map(1, 74, 0xFF, 0xFF, 0xFF, 0);  // unassigned
    // Controllers 1, 4, 33, 36, 120 and 123 pass as MIDI messages with the mask, while 7, 10 and
    // 74 need a mapping on a slot that the channel reaches. The value is multiplied by 128 and
    // stored low byte first: 100 becomes 12800, 0x3200, and 127 becomes 0x3F80. Unlike a note, a
    // controller that reaches no slot makes no event.
    const struct
    {
        int32_t channel, controller, value;
        std::vector<Message> expected;
    } cases[] = {
        {0, 0, 5, {}},
        {0, 1, 64, {{18, 0xB3, 1, 64}}},
        {5, 1, 64, {}},
        {0, 33, 1, {{18, 0xB3, 33, 1}}},
        {0, 4, 2, {{18, 0xB3, 4, 2}}},
        {0, 36, 3, {{18, 0xB3, 36, 3}}},
        {0, 120, 0, {{18, 0xB3, 120, 0}}},
        {0, 123, 0, {{18, 0xB3, 123, 0}}},
        {0, 7, 100, {{12, 2, 2, 12, 1, 0x05, 0x00, 0x32}}},
        {0, 7, 127, {{12, 2, 2, 12, 1, 0x05, 0x80, 0x3F}}},
        {5, 7, 100, {}},
        {0, 74, 100, {}},
        {0, 10, 100, {}},
    };
    for (const auto& c : cases) {
        // One quarter is 24 ticks, the time that each event made here must carry.
        Player().OnControlChange(1.0f, c.channel, c.controller, c.value);
        std::vector<Message> made;
        for (const auto& event : Events()) {
            made.push_back(event.second);
            EXPECT_EQ(24u, event.first);
        }
        EXPECT_EQ(c.expected, made) << "CC " << c.controller << " on channel " << c.channel;
        Player().ClearEvents();
    }
}

TEST_F(DemoPlayerTest, PitchBendValuesAndAnEmptyMask)
{
    // The bend maps to 8192 + bend * 8192, split into two 7-bit halves with the low one first: 0.5
    // gives 12288, so 0x00 and 0x60. The largest input is 8191/8192, which reaches 16383, the top
    // of the range. Channel 9 reaches no slot, and still each bend makes an event with an empty
    // mask.
    const struct
    {
        float bend;
        Message expected;
    } cases[] = {
        {0.0f, {18, 0xE0, 0x00, 0x40}},
        {-1.0f, {18, 0xE0, 0x00, 0x00}},
        {8191.0f / 8192.0f, {18, 0xE0, 0x7F, 0x7F}},
        {0.5f, {18, 0xE0, 0x00, 0x60}},
    };
    for (const auto& c : cases) {
        Player().OnPitchBend(0.0f, 9, c.bend);
        ASSERT_EQ(1, Player().GetEventCount());
        EXPECT_EQ(c.expected, Events()[0].second) << c.bend;
        Player().ClearEvents();
    }
}

TEST_F(DemoPlayerTest, TheSortOrdersByTimeAndKeepsFileOrderForEqualTimes)
{
    mPresets.mChannelMask[0] = 1;
    // With 24 file ticks to a quarter, file times and player ticks are the same. The note numbers
    // serve as labels: the first track puts 2 and 3 at 48 and 4 at 72, the second puts 5 and 6 at
    // 24 and 7 at 72.
    const Bytes first = Concat({{0, 0x90, 1, 1, 48, 0x90, 2, 1, 0, 0x90, 3, 1}, {24, 0x90, 4, 1}});
    const Bytes second = {24, 0x90, 5, 1, 0, 0x90, 6, 1, 48, 0x90, 7, 1};
    ASSERT_TRUE(Parse(Concat({Header(1, 2, 24), Track(first), Track(second)})));
    std::vector<std::pair<uint32_t, int>> order;
    for (const auto& event : Events())
        order.push_back({event.first, event.second[2]});
    // At 72 the note of the first track comes before that of the second, so the sort has to be
    // stable across tracks as well as within one.
    const std::vector<std::pair<uint32_t, int>> expected = {{0, 1}, {24, 5}, {24, 6}, {48, 2}, {48, 3}, {72, 4}, {72, 7}};
    EXPECT_EQ(expected, order);
}

TEST_F(DemoPlayerTest, TheCacheOfAHundredEventsIs1604BytesAndServesWithoutItsMidiFile)
{
    mPresets.mChannelMask[0] = 1;
    Bytes events = Tempo(0, 400000);
    // Fifty pairs of note-on and note-off make the hundred events, each 12 file ticks after the
    // one before.
    for (int i = 0; i < 50; ++i)
        Append(events, {12, 0x90, uint8_t(40 + i % 40), 100, 12, 0x80, uint8_t(40 + i % 40), 0});
    WriteSong("Demo/Demo3.mid", OneTrack(96, events));
    ASSERT_TRUE(Player().SelectSong(2));
    // Selecting a song loads its multi, numbered 1095 plus the song's index.
    EXPECT_EQ((std::vector<int32_t>{1097}), mPresets.mLoads);
    const auto parsed = Events();
    ASSERT_EQ(100u, parsed.size());
    const Bytes cache = FileBytes("/mnt/DataFiles/Demo/Demo3.dat");
    // The file is a 4-byte tempo and then 16 bytes for each event: the length in 4 bytes, 8 bytes
    // of message and the time in 4. For 100 events that is 4 + 1600.
    ASSERT_EQ(1604u, cache.size());
    EXPECT_EQ(150u, GetLE32(cache.data()));
    EXPECT_EQ(4u, GetLE32(&cache[4]));
    EXPECT_EQ((Bytes{18, 0x91, 40, 100}), Bytes(&cache[8], &cache[12]));
    EXPECT_EQ(3u, GetLE32(&cache[16])) << "12 ticks of 96 a quarter";
    // A leftover temporary file would mean that the cache was not put in place under its final
    // name.
    EXPECT_FALSE(std::filesystem::exists(Host("/mnt/DataFiles/Demo/Demo3.dat.tmp")));

    Player().Stop(false);
    // Sets the tempo to 120, so that the 150 checked below can have come from nowhere but the
    // cache. With the MIDI file gone the events have no other source either.
    Player().OnTempo(0.0f, 500000);
    std::filesystem::remove(Host("/mnt/DataFiles/Demo/Demo3.mid"));
    ASSERT_TRUE(Player().SelectSong(2));
    EXPECT_EQ(parsed, Events());
    EXPECT_EQ(150u, Player().GetTempo()) << "the cache's tempo";
}

// A song replaced after its cache was written (the new file is the newer one) plays its own notes,
// and its cache is written anew.
TEST_F(DemoPlayerTest, AReplacedSongPlaysItsNewNotesNotItsOlderCache)
{
    mPresets.mChannelMask[0] = 1;
    const std::string song = "/mnt/DataFiles/Demo/Demo3.mid";
    const std::string cache = "/mnt/DataFiles/Demo/Demo3.dat";
    WriteSong("Demo/Demo3.mid", OneTrack(96, {0, 0x90, 40, 100}));
    ASSERT_TRUE(Player().SelectSong(2));
    ASSERT_EQ(4u + 16u, FileBytes(cache).size());
    Player().Stop(false);

    WriteSong("Demo/Demo3.mid", OneTrack(96, {0, 0x90, 70, 100}));
    // The file's time is moved two seconds past the cache's by hand, since two writes in quick
    // succession can get the same time stamp and the newer file would then not be recognised.
    std::filesystem::last_write_time(Host(song), std::filesystem::last_write_time(Host(cache)) + std::chrono::seconds(2));
    ASSERT_TRUE(Player().SelectSong(2));
    // Playing the song, and not just looking at the list, shows that the new note is the one that
    // gets to the link.
    const std::vector<Message> sent = StartAndTickOnce();
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ((Message{18, 0x91, 70, 100}), sent[0]) << "the new song's note";
    const Bytes rewritten = FileBytes(cache);
    ASSERT_EQ(4u + 16u, rewritten.size());
    EXPECT_EQ((Bytes{18, 0x91, 70, 100}), Bytes(&rewritten[8], &rewritten[12])) << "its cache anew";
    Player().Stop(false);
}

TEST_F(DemoPlayerTest, CacheRecordsOfAnotherLengthOrForNoSlotAreDropped)
{
    // Two of the six records survive. Length 5 and length 0 are no valid lengths, and the messages
    // starting with 12 carry their slot in the second byte, where 0 and 5 lie outside 1 to 4.
    Bytes cache(4 + 16 * 6, 0);
    SetLE32(cache.data(), 0);  // tempo 0 keeps the tempo
    const struct
    {
        uint32_t length;
        Bytes message;
    } records[] = {
        {4, {18, 0x91, 60, 100}}, {5, {18, 0x91, 61, 100}}, {8, {12, 0, 1, 1, 1, 1, 0, 0}},
        {8, {12, 5, 1, 1, 1, 1, 0, 0}}, {8, {12, 4, 1, 2, 3, 4, 5, 6}}, {0, {}},
    };
    for (size_t k = 0; k < 6; ++k) {
        SetLE32(&cache[4 + 16 * k], records[k].length);
        std::copy(records[k].message.begin(), records[k].message.end(), cache.begin() + 8 + 16 * k);
        // The times rise with the index, so the two records that are left keep their order.
        SetLE32(&cache[16 + 16 * k], static_cast<uint32_t>(k));
    }
    cache.resize(cache.size() + 7, 0xEE);  // a partial record at the end
    // With no MIDI file next to it, the cache alone has to serve the song.
    WriteSong("Demo/Demo1.dat", cache);
    ASSERT_TRUE(Player().SelectSong(0));
    const auto events = Events();
    ASSERT_EQ(2u, events.size());
    EXPECT_EQ((Message{18, 0x91, 60, 100}), events[0].second);
    EXPECT_EQ((Message{12, 4, 1, 2, 3, 4, 5, 6}), events[1].second);
    EXPECT_EQ(120u, Player().GetTempo());

    Player().Stop(false);
    WriteSong("Demo/Demo1.dat", {});
    EXPECT_FALSE(Player().SelectSong(0)) << "an empty cache";
}

TEST_F(DemoPlayerTest, MoreEventsThanACacheHoldsPlayWithoutACache)
{
    mPresets.mChannelMask[0] = 1;
    Bytes events;
    // A cache of 12500 events would take 4 + 16 * 12500 = 200004 bytes. Going without one is no
    // failure: the selection succeeds and the list is complete.
    for (int i = 0; i < 12500; ++i)
        Append(events, {0, 0x90, 60, 1});
    WriteSong("Demo/Demo2.mid", OneTrack(96, events));
    EXPECT_TRUE(Player().SelectSong(1));
    EXPECT_EQ(12500, Player().GetEventCount());
    EXPECT_FALSE(std::filesystem::exists(Host("/mnt/DataFiles/Demo/Demo2.dat")));
}

TEST_F(DemoPlayerTest, SelectSongFailures)
{
    testing::internal::CaptureStdout();
    EXPECT_FALSE(Player().SelectSong(4)) << "no MIDI file and no cache";
    // A failed selection is not undone, so song mode and the loaded multi remain until Stop is
    // called.
    EXPECT_TRUE(Player().IsSongMode()) << "the multi is loaded and song mode on";
    EXPECT_EQ((std::vector<int32_t>{1099}), mPresets.mLoads);
    // An index past the last song is reported as an assertion on the console and refused, which
    // the captured output has to show.
    EXPECT_FALSE(Player().SelectSong(7));
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, console.find("ASSERT: 0")) << console;
    // The cache cannot be written where its folder is missing; the list is complete all the same.
    std::filesystem::create_directories(Host("/mnt/DataFiles/Other"));
    mPresets.mChannelMask[0] = 1;
    WriteSong("Demo/Demo6.mid", OneTrack(96, {0, 0x90, 60, 1}));
    chmod(Host("/mnt/DataFiles/Demo").c_str(), 0555);
    // A user with full rights can write to the folder in spite of its mode. The probe finds that
    // out, and the check is then skipped because the cache write would succeed.
    const bool writable = WriteFile(Host("/mnt/DataFiles/Demo/probe"), {1});
    if (!writable) {
        Player().Stop(false);
        // False here means that the cache could not be written; the one event is in the list
        // nevertheless.
        EXPECT_FALSE(Player().SelectSong(5));
        EXPECT_EQ(1, Player().GetEventCount());
    }
    // TearDown can delete the folder's contents only when it is writable again.
    chmod(Host("/mnt/DataFiles/Demo").c_str(), 0755);
}

TEST_F(DemoPlayerTest, AProgramPreviewTakesTheFileOfItsType)
{
    // Type 200 stands for a value outside the known ones, which falls back to the same file as 14
    // and 15.
    const struct
    {
        uint8_t type;
        const char* file;
    } cases[] = {
        {0, "Demo/Preview_Ambient.mid"}, {5, "Demo/Preview_bells_FM.mid"}, {12, "Demo/Preview_Sequence_FX.mid"},
        {14, "Demo/Preview_Piano_other.mid"}, {15, "Demo/Preview_Piano_other.mid"}, {200, "Demo/Preview_Piano_other.mid"},
    };
    mPresets.mCurrent = 12;
    mPresets.mZoneMask[0] = 1;
    for (const auto& c : cases) {
        mPresets.SetProgramType(12, c.type);
        EXPECT_FALSE(Player().LoadPreview()) << "missing " << c.file;
        WriteSong(c.file, OneTrack(96, {0, 0x90, 130, 1}));
        // A window of the single note 60 is set on purpose: the preview has to replace it with 0
        // to 127, where 130 goes down one octave to 118.
        Player().SetNoteWindow(60, 60);
        ASSERT_TRUE(Player().LoadPreview()) << c.file;
        ASSERT_EQ(1, Player().GetEventCount());
        EXPECT_EQ((Message{18, 0x91, 118, 1}), Events()[0].second) << "window 0 to 127, zone 0";
        Player().Stop(false);
        // Later types share a file with earlier ones, so it has to go before the next round checks
        // that a missing file is refused.
        std::filesystem::remove(Host("/mnt/DataFiles/" + std::string(c.file)));
    }
}

TEST_F(DemoPlayerTest, AMultiPreviewPlaysOnePhrasePerActiveZoneByItsGroup)
{
    const char* const phrases[] = {"Demo/MultiSequence.mid", "Demo/MultiPad.mid", "Demo/MultiKeyboard.mid", "Demo/MultiBass.mid"};
    // Each phrase can be told by its velocity, 10 plus its group, and by its time: 4 * group file
    // ticks of 96 a quarter are exactly group ticks of the player.
    for (int group = 0; group < 4; ++group)
        WriteSong(phrases[group], OneTrack(96, {uint8_t(4 * group), 0x90, 72, uint8_t(10 + group), 0, 0x90, 30, uint8_t(10 + group)}));
    mPresets.mCurrent = 1010;
    for (int z = 0; z < 4; ++z)
        mPresets.mZoneMask[z] = 1u << z;
    // Each type belongs to a group, and the lowest group among a zone's slots decides the phrase.
    // Types 10, 11 and 9 stand for groups 1, 0 and 2, so group 0 wins; 7 alone gives group 3.
    struct Case
    {
        const char* name;
        std::vector<uint8_t> types;  // of the slots on zone 1 (index 0), the rest empty
        int group;                   // -1: nothing
    } cases[] = {
        {"Bass and Pad", {2, 10}, 1},        {"Percussive with a Pad and a Lead", {10, 11, 9}, 0},
        {"Lead and Guitar", {7, 9}, 2},      {"Guitar alone", {7}, 3},
        {"Other", {14}, 0},                  {"no program", {}, -1},
    };
    for (const Case& c : cases) {
        std::memset(mPresets.mMultiInfo, 0xFF, sizeof mPresets.mMultiInfo);
        std::memset(mPresets.mZones, 0, sizeof mPresets.mZones);
        mPresets.SetZone(0, true, 48, 59);
        for (size_t s = 0; s < c.types.size(); ++s) {
            mPresets.SetProgramType(static_cast<int32_t>(100 + s), c.types[s]);
            mPresets.SetMultiSlot(static_cast<int32_t>(s), static_cast<int32_t>(100 + s), 1);
        }
        // A multi without programs still loads successfully, with an empty list.
        ASSERT_TRUE(Player().LoadPreview()) << c.name;
        const auto events = Events();
        if (c.group < 0) {
            EXPECT_TRUE(events.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(2u, events.size()) << c.name;
        EXPECT_EQ((Message{18, 0x91, 48, uint8_t(10 + c.group)}), events[0].second) << c.name << ": 72 down to 48";
        EXPECT_EQ((Message{18, 0x91, 54, uint8_t(10 + c.group)}), events[1].second) << c.name << ": 30 up to 54";
        Player().Stop(false);
    }
    // Two zones: each its phrase and its window, sorted together; an inactive zone plays nothing.
    std::memset(mPresets.mMultiInfo, 0xFF, sizeof mPresets.mMultiInfo);
    std::memset(mPresets.mZones, 0, sizeof mPresets.mZones);
    mPresets.SetZone(0, true, 0, 127);
    mPresets.SetZone(2, true, 60, 71);
    mPresets.SetZone(3, false, 0, 127);
    // Type 2 gives zone 0 the phrase of group 3 at tick 3, and type 10 gives zone 2 the phrase of
    // group 1 at tick 1. After the sort, zone 2 therefore comes first. Its window of 60 to 71
    // turns 72 into 60 and 30 into 66, while zone 0 leaves both notes alone.
    mPresets.SetProgramType(100, 2);
    mPresets.SetProgramType(101, 10);
    mPresets.SetProgramType(102, 11);
    mPresets.SetMultiSlot(0, 100, 1);
    mPresets.SetMultiSlot(1, 101, 3);
    mPresets.SetMultiSlot(2, 102, 4);
    ASSERT_TRUE(Player().LoadPreview());
    std::vector<std::pair<uint32_t, Message>> expected = {
        {1, {18, 0x94, 60, 11}}, {1, {18, 0x94, 66, 11}}, {3, {18, 0x91, 72, 13}}, {3, {18, 0x91, 30, 13}}};
    EXPECT_EQ(expected, Events());
    Player().Stop(false);
    // A phrase that is missing: false, and nothing is left in the list.
    std::filesystem::remove(Host("/mnt/DataFiles/Demo/MultiPad.mid"));
    // The phrase of zone 0 is still there, yet one missing phrase empties the whole list, so no
    // half of a preview is left to play.
    EXPECT_FALSE(Player().LoadPreview());
    EXPECT_EQ(0, Player().GetEventCount());
    mPresets.mCurrent = 1300;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(Player().LoadPreview());
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStdout().find("ASSERT: 0"));
}

TEST_F(DemoPlayerTest, StartAndStopOfASongSendTheSongModeTempoAndLed)
{
    mPresets.mChannelMask[0] = 1;
    WriteSong("Demo/Demo1.mid", OneTrack(96, Concat({Tempo(0, 400000), {0, 0x90, 60, 100}})));
    ASSERT_TRUE(Player().SelectSong(0));
    mLink.mSent.clear();
    testing::internal::CaptureStdout();
    // Start has to wait through three polls before the load counts as finished. It sleeps between
    // them, hence the run on the moving clock.
    mPresets.mLoadingPolls = 3;
    RunOnClock([] { Player().Start(); });
    EXPECT_EQ("Before While\nAfter While\n", testing::internal::GetCapturedStdout());
    EXPECT_TRUE(Player().IsPlaying());
    EXPECT_TRUE(LedMgr::GetInstance()->GetLed(54));
    std::vector<Message> posted = TakeSent(false);
    ASSERT_EQ(3u, posted.size());
    EXPECT_EQ((Message{90, 1, 0, 0}), posted[0]);
    // The top bit of the first byte is masked off, so the check holds whether or not it is set.
    EXPECT_EQ(0x54, posted[1][0] & 0x7F) << "the tempo parameter (SET_NATIVE_PARAM)";
    EXPECT_EQ(0x54, posted[2][0] & 0x7F) << "the synchronisation parameter";

    // The page manager is shared by all tests, so its counter is compared with the value before
    // Stop and not with a fixed number.
    const int before = PageManager::GetInstance()->GetPageEventCount();
    Player().Stop(true);
    posted = TakeSent(false);
    ASSERT_EQ(4u, posted.size());
    EXPECT_EQ((Message{90, 0, 0, 0}), posted[0]);
    EXPECT_EQ((Message{45, 0, 0, 0}), posted[1]);
    EXPECT_EQ((std::vector<int32_t>{1095, 7}), mPresets.mLoads) << "the preset before the song comes back";
    EXPECT_FALSE(LedMgr::GetInstance()->GetLed(54));
    EXPECT_EQ(before + 1, PageManager::GetInstance()->GetPageEventCount());
    EXPECT_EQ(0, PageManager::GetInstance()->GetLastPageEvent().code);
    EXPECT_EQ(-1, PageManager::GetInstance()->GetLastPageEvent().a);
    EXPECT_FALSE(Player().IsSongMode());
    EXPECT_EQ(0, Player().GetEventCount());

    // A preview stops with page event 2 and loads nothing.
    Player().Stop(false);
    EXPECT_EQ(2, PageManager::GetInstance()->GetLastPageEvent().code);
    EXPECT_EQ((std::vector<int32_t>{1095, 7}), mPresets.mLoads);
    EXPECT_EQ(2u, TakeSent(false).size()) << "tempo and synchronisation only";
}

TEST_F(DemoPlayerTest, ALoadThatNeverEndsKeepsTheSongFromStarting)
{
    WriteSong("Demo/Demo1.mid", OneTrack(96, {0, 0x90, 60, 100}));
    ASSERT_TRUE(Player().SelectSong(0));
    mLink.mSent.clear();
    mPresets.mLoadingForever = true;
    testing::internal::CaptureStdout();
    // The wait gives up after a limited virtual time, so the test returns quickly. Neither the LED
    // nor any message may announce a song that did not start.
    RunOnClock([] { Player().Start(); });
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, console.find("the song does not start")) << console;
    EXPECT_FALSE(Player().IsPlaying());
    EXPECT_FALSE(LedMgr::GetInstance()->GetLed(54));
    EXPECT_TRUE(TakeSent(false).empty());
}

TEST_F(DemoPlayerTest, TicksReleaseDueEventsFourATickAndTheEndAfter192)
{
    mPresets.mChannelMask[0] = 1;
    // Five notes at tick 0, one at tick 47 (quarter 1.99), one parameter change at tick 48.
    mPresets.Map(1, 7, 12, 1, 2, 3);
    // The last delta of 1 brings the controller to file tick 200, which is tick 48. The mapping on
    // slot 1 makes it a parameter change and not a MIDI message.
    ASSERT_TRUE(Parse(OneTrack(100, {0, 0x90, 1, 1, 0, 0x90, 2, 1, 0, 0x90, 3, 1, 0, 0x90, 4, 1, 0, 0x90, 5, 1, 0x81, 0x47,
                                     0x90, 6, 1, 1, 0xB0, 7, 64})));
    Player().Start();
    mLink.mSent.clear();
    std::vector<size_t> perTick;
    std::vector<int> ends;
    // Both queues are emptied on every tick, so each entry of the two lists belongs to its own
    // tick. The loop covers ticks 0 to 241, and 241 is the first that may report the end.
    for (int tick = 0; tick < 48 + 194; ++tick) {
        Player().Tick();
        perTick.push_back(TakeSent(true).size());
        ends.push_back(SongEndsPosted());
    }
    // Five notes are due at once but a tick releases four at most, so the fifth goes out one tick
    // late.
    EXPECT_EQ(4u, perTick[0]);
    EXPECT_EQ(1u, perTick[1]);
    for (int tick = 2; tick < 47; ++tick)
        EXPECT_EQ(0u, perTick[tick]) << tick;
    EXPECT_EQ(1u, perTick[47]);
    EXPECT_EQ(0u, perTick[48]) << "a parameter change goes to its parameter, not the link";
    ASSERT_EQ(1u, mPresets.mParameterAsked.size());
    EXPECT_EQ((std::array<int32_t, 3>{1, 40, 3}), mPresets.mParameterAsked[0]);
    // The module is looked up by level 2, kind 12 and instance 1, and the id 40 it gets goes into
    // the parameter query together with slot 1.
    EXPECT_EQ((std::array<int32_t, 3>{2, 12, 1}), mPresets.mModuleAsked[0]);
    for (int tick = 48; tick < 48 + 193; ++tick)
        EXPECT_EQ(0, ends[tick]) << tick;
    EXPECT_EQ(1, ends[48 + 193]) << "the 193rd tick after the last event";
    Player().Tick();
    EXPECT_EQ(1, SongEndsPosted()) << "and again on every tick until stopped";
    // Stop ends the repeated report, and a tick after it posts nothing.
    Player().Stop(false);
    Player().Tick();
    EXPECT_EQ(0, SongEndsPosted());
}

TEST_F(DemoPlayerTest, DataBytesAreMaskedBeforeAMidiEventAndOtherMessagesGoAsTheyAre)
{
    // Two records of 16 bytes follow the tempo. Their time fields stay 0, so both are due on the
    // first tick.
    Bytes cache(4 + 32, 0);
    SetLE32(cache.data(), 120);
    SetLE32(&cache[4], 4);
    const uint8_t note[4] = {18, 0x91, 0xBC, 0xFF};
    std::memcpy(&cache[8], note, 4);
    SetLE32(&cache[20], 4);
    const uint8_t other[4] = {45, 0, 0x80, 0x81};
    std::memcpy(&cache[24], other, 4);
    WriteSong("Demo/Demo7.dat", cache);
    ASSERT_TRUE(Player().SelectSong(6));
    const std::vector<Message> sent = StartAndTickOnce();
    ASSERT_EQ(2u, sent.size());
    // Clearing the top bit makes 0xBC into 0x3C and 0xFF into 0x7F, while the status byte keeps
    // its own. The second message does not start with 18 and keeps 0x80 and 0x81.
    EXPECT_EQ((Message{18, 0x91, 0x3C, 0x7F}), sent[0]);
    EXPECT_EQ((Message{45, 0, 0x80, 0x81}), sent[1]);
}

TEST_F(DemoPlayerTest, AMalformedFileLeavesTheEventsBeforeTheError)
{
    mPresets.mChannelMask[0] = 1;
    WriteSong("Demo/Bad.mid", Concat({Header(0, 1, 96), {'M', 'T', 'r', 'k', 0, 0, 0, 9, 0, 0x90, 60, 1, 0, 0xF1}}));
    // The exception passes through the parser to the caller, and the note read before the error is
    // still in the list. Whoever catches it has to clear the list.
    EXPECT_THROW(Player().ParseMidiFile("/mnt/DataFiles/Demo/Bad.mid"), ChunkException);
    EXPECT_EQ(1, Player().GetEventCount());
}

// The DSP link of the threads test: both threads hand it messages.
class LockedLink : public DspLinkSender
{
public:
    // Messages are counted and not stored, since the two threads call in at the same time and
    // atomic counters need no lock.
    void IO_PrepareMessage(const uint8_t*, int32_t) override { ++mFromIO; }
    int32_t UI_PostMessageToIO(const uint8_t*, int32_t, bool) override
    {
        ++mFromUI;
        return 0;
    }
    std::atomic<int> mFromIO{0};
    std::atomic<int> mFromUI{0};
};

TEST_F(DemoPlayerTest, StartPlayAndStopRepeatedWhileTicksArrive)
{
    // A cache of 24 notes over ticks 0 to 11, so that ticks run through the list and past its end.
    Bytes cache(4 + 16 * 24, 0);
    SetLE32(cache.data(), 120);
    for (uint32_t k = 0; k < 24; ++k) {
        SetLE32(&cache[4 + 16 * k], 4);
        const uint8_t note[4] = {18, 0x91, uint8_t(40 + k), 100};
        std::memcpy(&cache[8 + 16 * k], note, 4);
        // Halving the index puts two notes on each tick, below the limit of four, so no event is
        // held back.
        SetLE32(&cache[16 + 16 * k], k / 2);
    }
    WriteSong("Demo/Demo1.dat", cache);
    LockedLink link;
    // The link is set before the IO thread starts, because that thread may send from its first
    // tick on.
    SetDspLinkSender(&link);
    std::atomic<bool> done{false};
    // Plays the IO thread: it ticks without pause while the other thread selects, starts and
    // stops, so ticks fall into every stage of those calls.
    std::thread io([&] {
        while (!done.load()) {
            Player().Tick();
            std::this_thread::yield();
        }
    });
    testing::internal::CaptureStdout();
    RunOnClock([&] {
        for (int round = 0; round < 200; ++round) {
            // Songs and previews take turns, so the event list is rebuilt from a cache in one
            // round and from a MIDI file in the next.
            if (round % 2 == 0) {
                Player().SelectSong(0);
            } else {
                mPresets.mZoneMask[0] = 1;
                mPresets.mCurrent = 3;
                WriteSong("Demo/Preview_Ambient.mid", OneTrack(96, {0, 0x90, 60, 1, 24, 0x80, 60, 0}));
                Player().LoadPreview();
            }
            Player().Start();
            // Giving up the processor 0 to 6 times makes Stop arrive at different points of the
            // playback.
            for (int spin = 0; spin < round % 7; ++spin)
                std::this_thread::yield();
            Player().Stop(round % 3 != 0);
        }
    });
    // The IO thread must have ended before the link is changed back, as the local link dies with
    // this test.
    done = true;
    io.join();
    testing::internal::GetCapturedStdout();
    SetDspLinkSender(&mLink);
    EXPECT_FALSE(Player().IsPlaying());
    EXPECT_EQ(0, Player().GetEventCount());
    // Each of the 200 rounds ends in a Stop that posts at least the tempo and the synchronisation,
    // so the count has to be well over 200.
    EXPECT_GT(link.mFromUI.load(), 200);
}

}  // namespace
