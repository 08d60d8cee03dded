// Which slots a MIDI event reaches: program mode on the global channel and local control; multi
// mode by each slot's zone (range, enables, channel, local) and its slice's control channel.
#include <gtest/gtest.h>

#include <cstring>

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/PresetHeaderRecords.h"

using namespace UC;

namespace {

// These are status bytes with the channel nibble at zero; the channel is passed to
// GetSlotsForMidiEvent as a separate argument.
constexpr int32_t kNoteOn = 0x90;
constexpr int32_t kControl = 0xB0;
constexpr int32_t kProgramChange = 0xC0;

// Each test sets up the current multi and the global settings, then asks which slots an event
// reaches. That state is static and outlives a test, so SetUp builds it afresh and TearDown resets
// the settings and the mode.
class MidiSlotRoutingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Setting(1) = 1;  // local control on
        // Settings, zones and slices count channels from 1, events from 0, so global channel 1
        // matches an event on channel 0.
        Setting(2) = 1;  // global channel 1
        CurrentMultiRecord& multi = CPresetManager::GetCurrentMulti();
        std::memset(&multi, 0, sizeof multi);
        // Fills the cleared chunks with the defaults the tests lean on, such as the zone enables
        // being on; the tests mostly switch single fields off.
        CPresetManager::InitMultiChunks(multi.mMultiChunk, multi.mZonesChunk);
        for (int32_t slot = 0; slot < 4; ++slot)
            CPresetManager::SetMultiSlotProgram(multi.mMultiInfo, slot, -1);
        CPresetManager::sCurrentMode = CPresetManager::kProgramMode;
    }
    void TearDown() override
    {
        Setting(1) = 0;
        Setting(2) = 0;
        CPresetManager::sCurrentMode = CPresetManager::kProgramMode;
    }
    // The settings form one flat array with 17 entries to a group, so Setting(2) is entry 1 * 17 +
    // 2 = 19.
    static std::atomic<int16_t>& Setting(int inIndex) { return CGlobalSettings::mSettings[1 * 17 + inIndex]; }
    static int16_t& Zone(int32_t inZone, int32_t inField)
    {
        // Zones are indexed from 0 here, while the slot's zone word counts from 1 and uses 0 for
        // no zone. Zone(0, ...) is therefore the zone that Place calls 1.
        return CPresetManager::GetCurrentMulti().mZonesChunk[ZoneWord(inZone, inField)];
    }
    // Slot s (0..3) holds a program, in zone z (1..4), its slice listening on control channel c.
    static void Place(int32_t inSlot, int16_t inZone, int16_t inCtrlChannel)
    {
        CurrentMultiRecord& multi = CPresetManager::GetCurrentMulti();
        CPresetManager::SetMultiSlotProgram(multi.mMultiInfo, inSlot, 10 + inSlot);
        multi.mZonesChunk[kSlotZoneWord + inSlot] = inZone;
        multi.mMultiChunk[MultiSliceWord(inSlot, kSliceCtrlMidiChan)] = inCtrlChannel;
    }
    // Slot 1 in zone 1 (channel 1, notes 0..59), slot 2 in zone 2 (channel 1, notes 60..127).
    static void SplitKeyboard()
    {
        // The slices get different control channels, 1 and 2, while both zones share channel 1, so
        // a test can tell which of the two channels routed an event.
        CPresetManager::sCurrentMode = CPresetManager::kMultiMode;
        Place(0, 1, 1);
        Place(1, 2, 2);
        // The zone's other fields keep their defaults, including its low note of 0 and its channel
        // 1.
        Zone(0, kZoneHiNote) = 59;
        Zone(1, kZoneMidiChannel) = 1;
        Zone(1, kZoneActive) = 1;
        Zone(1, kZoneLoNote) = 60;
    }
};

struct Case
{
    const char* what;
    int32_t channel;
    int32_t status;
    int32_t data;
    bool local;
    // One bit for each slot, slot 1 in bit 0: 2 is slot 2 alone, 3 is slots 1 and 2, and 15 is all
    // four.
    uint32_t slots;
};

void ExpectCases(const std::vector<Case>& inCases)
{
    // EXPECT does not stop at a failure, so the remaining cases still run and each failure prints
    // its own text.
    for (const Case& c : inCases)
        EXPECT_EQ(c.slots, CPresetManager::GetSlotsForMidiEvent(c.channel, c.status, c.data, c.local)) << c.what;
}

TEST_F(MidiSlotRoutingTest, ProgramModeListensOnTheGlobalChannel)
{
    // Program mode answers with bit 0 or nothing. A local event ignores the channel number, so
    // channel 5 still plays as long as local control is on.
    ExpectCases({{"note on channel 0", 0, kNoteOn, 60, false, 1},
                 {"note on channel 1", 1, kNoteOn, 60, false, 0},
                 {"local note", 5, kNoteOn, 60, true, 1}});
    Setting(1) = 0;
    ExpectCases({{"local note without local control", 5, kNoteOn, 60, true, 0}});
}

TEST_F(MidiSlotRoutingTest, MultiModeNotesByZoneRange)
{
    SplitKeyboard();
    // Notes 59 and 60 lie on either side of the split. For local notes the first argument is an
    // octave field and not a channel, so it must not filter them.
    ExpectCases({{"note 60", 0, kNoteOn, 60, false, 2},
                 {"note 59", 0, kNoteOn, 59, false, 1},
                 {"note off 59", 0, 0x80, 59, false, 1},
                 {"note on another channel", 3, kNoteOn, 59, false, 0},
                 {"local note 60, octave field 8", 8, kNoteOn, 60, true, 2},
                 // The driver zones a local note on the key received, before the octave shift, and
                 // that is what plays: the slots follow it.
                 {"local note 50, octave field 9: key 50", 9, kNoteOn, 50, true, 1},
                 {"local note 60, octave field 7: key 60", 7, kNoteOn, 60, true, 2},
                 {"local note 120, field 15: key 120", 15, kNoteOn, 120, true, 2}});
    Zone(1, kZoneActive) = 0;
    // Note 70 lies in zone 2 alone, so switching that zone off leaves no slot.
    ExpectCases({{"an inactive zone takes no notes", 0, kNoteOn, 70, false, 0}});
}

TEST_F(MidiSlotRoutingTest, MultiModeControllersAftertouchAndPitchBendByTheirEnables)
{
    SplitKeyboard();
    // The enables are cleared alternately in the two zones, so each controller leaves a different
    // slot: modulation wheel off in zone 2 gives 1, ribbon off in zone 1 gives 2.
    Zone(1, kZoneEnModwheel) = 0;
    Zone(0, kZoneEnRibbon) = 0;
    Zone(1, kZoneEnPitchbend) = 0;
    Zone(0, kZoneEnAftertouch) = 0;
    Zone(1, kZoneEnFootswitch) = 0;
    // CC 64 follows the footswitch enable, while CC 4 has none of the cleared enables and reaches
    // both slots. CC 7 goes by the slice instead of the zone: channel 1 is control channel 2,
    // hence slot 2.
    ExpectCases({{"modulation wheel", 0, kControl, 1, false, 1},
                 {"modulation wheel LSB", 0, kControl, 33, false, 1},
                 {"ribbon 16", 0, kControl, 16, false, 2},
                 {"ribbon 49", 0, kControl, 49, false, 2},
                 {"foot controller", 0, kControl, 4, false, 3},
                 {"sustain", 0, kControl, 64, false, 1},
                 {"pitch bend", 0, 0xE0, 0, false, 1},
                 {"channel aftertouch", 0, 0xD0, 0, false, 2},
                 {"poly aftertouch", 0, 0xA0, 60, false, 2},
                 {"another controller goes by the slice channel", 1, kControl, 7, false, 2},
                 {"another controller, local", 5, kControl, 7, true, 3},
                 {"other status: zone channel", 0, 0xF0, 0, false, 3}});
}

TEST_F(MidiSlotRoutingTest, BankSelectAndProgramChange)
{
    SplitKeyboard();
    Place(2, 0, 3);  // a slot in no zone never takes anything
    // On the global channel the answer is all four slots, even slot 3 without a zone and slot 4
    // without a program. On a slice's own channel the slot must also be in a zone, so slot 3 gives
    // 0 there.
    ExpectCases({{"program change on the global channel", 0, kProgramChange, 5, false, 15},
                 {"bank select on the global channel", 0, kControl, 0, false, 15},
                 {"bank select LSB on the global channel", 0, kControl, 32, false, 15},
                 {"program change on slice 2's channel", 1, kProgramChange, 5, false, 2},
                 {"program change on slice 3's channel", 2, kProgramChange, 5, false, 0},
                 {"bank select on slice 2's channel", 1, kControl, 0, false, 2}});
}

TEST_F(MidiSlotRoutingTest, LocalEventsOnlyReachZonesThatTakeThem)
{
    SplitKeyboard();
    // Clearing this field blocks local events for zone 2 only; a note from outside on the zone's
    // channel still gets through.
    Zone(1, kZoneLocal) = 0;
    ExpectCases({{"local note in zone 2 with Local 0", 8, kNoteOn, 70, true, 0},
                 {"external note on its channel", 0, kNoteOn, 70, false, 2},
                 {"local sustain", 0, kControl, 64, true, 1}});
    // A slot-zone entry beyond the four zones names no zone.
    CPresetManager::GetCurrentMulti().mZonesChunk[kSlotZoneWord] = 9;
    // Note 10 lies in the range of zone 1, so the 0 comes from the zone number 9 and not from the
    // note.
    ExpectCases({{"slot 1 with zone 9", 0, kNoteOn, 10, false, 0}});
}

TEST_F(MidiSlotRoutingTest, SlotsOfAZone)
{
    // Slots 1 and 2 go to zone 1, slot 3 to zone 2 and slot 4 to none, which gives the masks 1 + 2
    // = 3 and 4.
    for (int32_t slot = 0; slot < 4; ++slot)
        Place(slot, static_cast<int16_t>(slot < 2 ? 1 : (slot == 2 ? 2 : 0)), 1);
    EXPECT_EQ(3u, CPresetManager::GetSlotsOfZone(0));
    EXPECT_EQ(4u, CPresetManager::GetSlotsOfZone(1));
    // The slot's zone word still says 1; removing the program is enough to take its bit out of the
    // mask.
    CPresetManager::SetMultiSlotProgram(CPresetManager::GetCurrentMulti().mMultiInfo, 1, -1);
    EXPECT_EQ(1u, CPresetManager::GetSlotsOfZone(0)) << "a slot without a program is in no zone";
}

}  // namespace
