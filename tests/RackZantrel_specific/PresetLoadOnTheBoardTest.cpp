// A preset load end to end on the simulated board: the start-up's last state asks for the first
// multi, the UI thread loads it, the IO thread holds the scheduled messages until the DSP peer has
// reported every slot ready to load, the peer closes each slot and reports the preset loaded; a
// request that comes during a load is loaded after it, the last one winning.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Board/Peers/DspPeer.h"
#include "Board/Sim/SimBoard.h"
#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/ControlAssignmentMap.h"
#include "HighLevel/PresetFiles.h"
#include "HighLevel/PresetHeaderRecords.h"
#include "HighLevel/StartUpUtils.h"
#include "LowLevel/LowLevelIOMgr.h"
#include "Platform/Host/VirtualClock.h"
#include "RackZantrel_specific/RackZantrelIOManager.h"
#include "RackZantrel_specific/RackZantrelMidiManager.h"
#include "RackZantrel_specific/RackZantrelUIManager.h"
#include "SharedSources/ByteOrder.h"
#include "SharedSources/PresetManagerDef.h"
#include "tests/RackZantrel_specific/PresetBoardFixture.h"
#include "tests/Support/RuntimeReset.h"

using namespace UC;
using Bytes = std::vector<uint8_t>;
using Entry = Board::CDspPeer::LogEntry;

namespace {

// None of the codes Handshake keeps, so the records posted by the loader stay out of the expected
// handshake lists; the tests look for them with Find instead.
constexpr uint8_t kRecordCode = 0x10;

// Stands for the program reader: one scheduled record for the slot it fills.
int32_t SimpleRecordLoader(CProgramPreset& ioProgram, const char*, int32_t inNumber, bool, int32_t)
{
    // Program 5 in slot 2 gives 10 02 00 05. The cast keeps just the low byte of the number, so
    // program numbers that differ by a multiple of 256 would look the same in the log.
    const uint8_t record[4] = {kRecordCode, ioProgram.GetSlot(), 0, static_cast<uint8_t>(inNumber)};
    // Posted as a scheduled message, the record falls under the hold the tests check: it may reach
    // the peer only after the last slot has reported ready.
    CPresetManager::PostDspMessage(record, sizeof record, true);
    return 0;
}

// The base fixture takes the loader and the prepared files from the two overrides, and the tests
// then steer the board by load events and virtual time. They judge a load by the peer's log, one
// timeline of received and sent messages: 0x21 with the preset number opens a load, 0x5B reports
// slots ready, 0x23 or 0x4A ends or clears each slot, 0x5C confirms a loaded slot and 0x5D the
// whole preset.
class PresetLoadOnTheBoardTest : public PresetBoardFixture
{
protected:
    CPresetManager::ProgramFileLoader Loader() override { return SimpleRecordLoader; }

    // Program 0 and 5 with their UIDs; multi 1000 plays program 0 in slot 1 and program 5 in slot
    // 2, slot 3 names program 9 whose UID is no longer the one stored.
    void PrepareRoot() override
    {
        // A table of 1000 records of 64 bytes, one for each program number; the UID is stored
        // little-endian at the same offset in each record.
        Bytes programs(64000, 0);
        // All ones is also the UID the multi stores for its empty slot 4. This fill has to come
        // before the three real UIDs, which overwrite their records.
        for (int n = 0; n < 1000; ++n)
            SetLE32(&programs[n * 64 + kProgramInfoUID + 4], 0xFFFFFFFFu);
        SetLE32(&programs[0 * 64 + kProgramInfoUID + 4], 10);
        SetLE32(&programs[5 * 64 + kProgramInfoUID + 4], 15);
        // The multi written below stores 77 for program 9 while this table says 19; the mismatch
        // is what makes the load clear slot 3 instead of filling it.
        SetLE32(&programs[9 * 64 + kProgramInfoUID + 4], 19);
        Write("/mnt/DataFiles/ProgramsHeaders.kvx", programs);
        Write("/mnt/DataFiles/MultiHeaders.kvx", Bytes(26112, 0xFF));
        WriteMulti("/mnt/DataFiles/Multis/M0", {0, 5, 9, -1}, {10, 15, 77, 0xFFFFFFFFu});
    }
    // The argument is a bit mask with bit 0 for slot 1, so 0x08 is slot 4 and 0x0F all four slots
    // at once. The message enters at the audio FPGA and not through the peer, so it leaves no
    // entry in the peer's log; the tests that compare log sizes rely on that.
    void ReportReadyToLoad(uint8_t inSlots)
    {
        const uint8_t message[4] = {Board::CDspPeer::kProgReadyToLoad, inSlots, 0, 0};
        mBoard->AudioFpga().SendFromDsp(message, sizeof message);
    }

    // Index of the first entry from inFrom on whose leading bytes are inPrefix; -1 for none.
    static int Find(const std::vector<Entry>& inLog, const Bytes& inPrefix, bool inSent = false, size_t inFrom = 0)
    {
        // The size test stands before std::equal, which would otherwise read past the end of an
        // entry shorter than the prefix.
        for (size_t i = inFrom; i < inLog.size(); ++i)
            if (inLog[i].sent == inSent && inLog[i].bytes.size() >= inPrefix.size() &&
                std::equal(inPrefix.begin(), inPrefix.end(), inLog[i].bytes.begin()))
                return static_cast<int>(i);
        return -1;
    }
    // The preset-load messages received (NEW_PRESET, PRESET_END, CLEAR_SLOT) or the handshake
    // replies sent, first four bytes each, from inFrom on.
    static std::vector<Bytes> Handshake(const std::vector<Entry>& inLog, bool inSent, size_t inFrom = 0)
    {
        std::vector<Bytes> kept;
        for (size_t i = inFrom; i < inLog.size(); ++i) {
            if (inLog[i].sent != inSent)
                continue;
            const Bytes& bytes = inLog[i].bytes;
            // The top bit is masked off so that 0xA3 and 0x23 count as the same message. An empty
            // entry gets code 0, which the list below does not hold.
            const uint8_t code = bytes.empty() ? 0 : bytes[0] & 0x7F;
            if (code == 0x21 || code == 0x23 || code == 0x4A || code == 0x5B || code == 0x5C || code == 0x5D)
                kept.emplace_back(bytes.begin(), bytes.begin() + std::min<size_t>(4, bytes.size()));
        }
        return kept;
    }

};

TEST_F(PresetLoadOnTheBoardTest, StartingWithAPreparedRootLoadsTheFirstMulti)
{
    Start();
    // The peer's 0x5D entry shows just that the report was sent. Waiting for sLoadInProgress as
    // well makes sure the manager has ended the load before its state is read below.
    ASSERT_TRUE(RunUntil([&] { return Find(Log(), {0x5D}, true) >= 0 && CPresetManager::sLoadInProgress == 0; }));
    const std::vector<Entry> log = Log();
    // The preset number travels high byte first: 1000 is 0x03E8.
    const int newPreset = Find(log, {0x21, 0x00, 0x03, 0xE8});
    ASSERT_GE(newPreset, 0);
    // The second byte of 0xA3 is 0x80 plus the slot for a slot's end, and 0 for the end of the
    // whole preset. Slots 1 and 2 are filled; slot 3 is cleared for its stale UID and slot 4
    // because the multi names no program there.
    EXPECT_EQ((std::vector<Bytes>{{0x21, 0x00, 0x03, 0xE8},
                                  {0xA3, 0x81, 0x03, 0xE8},
                                  {0xA3, 0x82, 0x03, 0xE8},
                                  {0x4A, 3, 0, 0},
                                  {0x4A, 4, 0, 0},
                                  {0xA3, 0x00, 0x03, 0xE8}}),
              Handshake(log, false));
    // Each of the four slots reports ready with its own bit, but only the two filled ones are
    // confirmed with 0x5C; a cleared slot gets no such reply.
    EXPECT_EQ((std::vector<Bytes>{{0x5B, 0x01, 0, 0},
                                  {0x5B, 0x02, 0, 0},
                                  {0x5B, 0x04, 0, 0},
                                  {0x5B, 0x08, 0, 0},
                                  {0x5C, 0x01, 0, 0},
                                  {0x5C, 0x02, 0, 0},
                                  {0x5D, 0, 0, 0}}),
              Handshake(log, true));
    // Handshake splits the two directions, so the order between a received and a sent message can
    // be checked only by their indices in the common log.
    EXPECT_GT(Find(log, {0x5D}, true), Find(log, {0xA3, 0x00, 0x03, 0xE8})) << "loaded after the top-level end";
    // NEW_PRESET went out alone; every scheduled message came after the last ready report.
    const int lastReady = Find(log, {0x5B, 0x08}, true);
    for (int i = newPreset + 1; i < lastReady; ++i)
        EXPECT_TRUE(log[static_cast<size_t>(i)].sent) << "nothing received before every slot was ready: " << i;
    // A record that never arrived gives -1 and fails this check too, as -1 lies below the index of
    // the last ready report.
    EXPECT_GE(Find(log, {kRecordCode, 1, 0, 0}), lastReady);
    EXPECT_GE(Find(log, {kRecordCode, 2, 0, 5}), lastReady);
    EXPECT_EQ(-1, Find(log, {kRecordCode, 3})) << "slot 3's program no longer has the stored UID";
    EXPECT_TRUE(CPresetManager::IsMultiMode());
    // Numbers from 1000 on are multis, so 1000 is the multi stored in file M0; the numbers below
    // are single programs.
    EXPECT_EQ(1000, CPresetManager::sCurrentPresetNumber.load());
    EXPECT_EQ(1000, CGlobalSettings::GetLastPreset());
}

TEST_F(PresetLoadOnTheBoardTest, ScheduledMessagesWaitForEverySlotAndALaterRequestWins)
{
    // Has to come before Start, because the start-up itself asks for the first preset. From here
    // the test plays the ready reports by hand.
    mBoard->Dsp().SetAnswersPresetLoads(false);
    Start();
    ASSERT_TRUE(RunUntil([&] { return Find(Log(), {0x21, 0x00, 0x03, 0xE8}) >= 0; }));
    // Held: nothing after NEW_PRESET while no slot is ready, nor with three of four.
    ASSERT_TRUE(RunUntil([&] { return CPresetManager::GetPendingPresetNumber() == -1; }, 20));
    // Gives any message that slipped through the hold enough virtual time to show up in the log.
    Platform::Host::AdvanceBy(300 * Platform::kNsPerMs);
    // The count of entries up to and including NEW_PRESET; a log of just this size means nothing
    // has followed it.
    const size_t afterNewPreset = static_cast<size_t>(Find(Log(), {0x21, 0x00, 0x03, 0xE8})) + 1;
    EXPECT_EQ(afterNewPreset, Log().size());
    // Both requests come while preset 1000 is loading. There is room for one waiting number, so 7
    // replaces 3.
    PostLoadEvent(3);
    PostLoadEvent(7);
    Platform::Host::AdvanceBy(200 * Platform::kNsPerMs);
    EXPECT_EQ(7, CPresetManager::GetPendingPresetNumber());
    // The three masks add up to 0x07, which leaves slot 4's bit missing.
    ReportReadyToLoad(0x01);
    ReportReadyToLoad(0x02);
    ReportReadyToLoad(0x04);
    Platform::Host::AdvanceBy(200 * Platform::kNsPerMs);
    EXPECT_EQ(afterNewPreset, Log().size()) << "three slots ready: still held";
    EXPECT_EQ(1, CPresetManager::sLoadInProgress.load());
    // Switched on before the last report, since the messages that report releases need the peer's
    // 0x5C and 0x5D replies, and the load of 7 needs its ready reports as well.
    mBoard->Dsp().SetAnswersPresetLoads(true);
    const Platform::Nanoseconds lastReport = Platform::Host::Now();
    ReportReadyToLoad(0x08);
    // sLoadInProgress alone would not tell which of the two loads has ended, so the top-level end
    // of preset 7 must be in the log too.
    ASSERT_TRUE(RunUntil([&] {
        return Find(Log(), {0xA3, 0x00, 0x00, 0x07}) >= 0 && CPresetManager::sLoadInProgress == 0;
    }));
    const std::vector<Entry> log = Log();
    // This index is the first entry after NEW_PRESET; its time proves that the last report, and
    // not an earlier one, opened the hold.
    EXPECT_GE(log[afterNewPreset].timeNs, lastReport);
    const int seven = Find(log, {0x21, 0x00, 0x00, 0x07});
    ASSERT_GT(seven, 0);
    // First the rest of multi 1000, then preset 7 from its own NEW_PRESET on. A single program
    // fills slot 1 and has the other three cleared.
    EXPECT_EQ((std::vector<Bytes>{{0xA3, 0x81, 0x03, 0xE8},
                                  {0xA3, 0x82, 0x03, 0xE8},
                                  {0x4A, 3, 0, 0},
                                  {0x4A, 4, 0, 0},
                                  {0xA3, 0x00, 0x03, 0xE8},
                                  {0x21, 0x00, 0x00, 0x07},
                                  {0xA3, 0x81, 0x00, 0x07},
                                  {0x4A, 2, 0, 0},
                                  {0x4A, 3, 0, 0},
                                  {0x4A, 4, 0, 0},
                                  {0xA3, 0x00, 0x00, 0x07}}),
              Handshake(log, false, afterNewPreset));
    // No 0x5B appears for the first load, as the test reported those slots itself. The four listed
    // belong to preset 7, which is confirmed with a single 0x5C for slot 1.
    EXPECT_EQ((std::vector<Bytes>{{0x5C, 0x01, 0, 0},
                                  {0x5C, 0x02, 0, 0},
                                  {0x5D, 0, 0, 0},
                                  {0x5B, 0x01, 0, 0},
                                  {0x5B, 0x02, 0, 0},
                                  {0x5B, 0x04, 0, 0},
                                  {0x5B, 0x08, 0, 0},
                                  {0x5C, 0x01, 0, 0},
                                  {0x5D, 0, 0, 0}}),
              Handshake(log, true, afterNewPreset));
    EXPECT_GT(seven, Find(log, {0x5D}, true)) << "the next load starts after the first one ended";
    EXPECT_EQ(-1, Find(log, {0x21, 0x00, 0x00, 0x03})) << "the earlier request was overwritten";
    EXPECT_FALSE(CPresetManager::IsMultiMode());
    EXPECT_EQ(7, CPresetManager::sCurrentPresetNumber.load());
    EXPECT_EQ(-1, CPresetManager::GetPendingPresetNumber());
}

TEST_F(PresetLoadOnTheBoardTest, ARepeatOfTheLoadingPresetIsLoadedAgainAfterIt)
{
    mBoard->Dsp().SetAnswersPresetLoads(false);
    Start();
    ASSERT_TRUE(RunUntil([&] { return Find(Log(), {0x21, 0x00, 0x03, 0xE8}) >= 0; }));
    Platform::Host::AdvanceBy(300 * Platform::kNsPerMs);
    // The same number as the load still held, which a comparison with the loading preset could
    // wrongly drop as already done.
    PostLoadEvent(1000);
    Platform::Host::AdvanceBy(200 * Platform::kNsPerMs);
    EXPECT_EQ(1000, CPresetManager::GetPendingPresetNumber()) << "not taken for done while the first runs";
    mBoard->Dsp().SetAnswersPresetLoads(true);
    ReportReadyToLoad(0x0F);
    // The search for the second NEW_PRESET starts one entry after the first, so a single load of
    // 1000 cannot satisfy it. The other two conditions wait until that second load is over and
    // nothing is queued.
    ASSERT_TRUE(RunUntil([&] {
        const std::vector<Entry> log = Log();
        const int first = Find(log, {0x21, 0x00, 0x03, 0xE8});
        return Find(log, {0x21, 0x00, 0x03, 0xE8}, false, static_cast<size_t>(first) + 1) >= 0 &&
               CPresetManager::sLoadInProgress == 0 && CPresetManager::GetPendingPresetNumber() == -1;
    }));
}

TEST_F(PresetLoadOnTheBoardTest, TheRunnerPrintsTheLog)
{
    Start();
    ASSERT_TRUE(RunUntil([&] { return Find(Log(), {0x5D}, true) >= 0; }));
    const std::vector<Entry> log = Log();
    const int newPreset = Find(log, {0x21, 0x00, 0x03, 0xE8});
    const std::string line = Board::CDspPeer::FormatLogEntry(log[static_cast<size_t>(newPreset)]);
    EXPECT_EQ(0u, line.find("received at ")) << line;
    EXPECT_NE(std::string::npos, line.find(" ms: 21 00 03 e8")) << line;
    // The entry right after NEW_PRESET is the peer's first ready report, since nothing else is
    // received before all slots are ready; so it has to print as sent.
    EXPECT_EQ(0u, Board::CDspPeer::FormatLogEntry(log[static_cast<size_t>(newPreset) + 1]).find("sent at "));
}

}  // namespace
