// Keyboard-zone processing of the I/O driver: what the host receives for each keyboard event by
// keyboard mode, global channel, zones, transpose, octave shift and filters.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Board/Kernel/Kernel.h"
#include "Drivers/IODriver/IODZones.h"
#include "Drivers/IODriver/IODriverGlobals.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Fields follow the order of the braces in the tests, so {1, 0, 127, 12} is channel 1, keys 0 to
// 127, transpose +12. The channel counts from 1: channel 1 appears as status nibble 0 on the wire.
// A filter left at 1 lets its events through, and a test sets it to 0 to block them.
struct Zone
{
    int channel, lo, hi, transpose;
    int aftertouch = 1, pitchbend = 1, modwheel = 1, expression = 1, footswitch = 1, ribbon = 1;
};

class IODZonesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The message path, held notes, settings, zones and debug flags are globals that outlive a
        // test, so each one starts from cleared state. Zeroed settings mean local off with channel
        // 0, and zeroed zones are inactive.
        IODriverGlobals_InitMessagePath();
        IODZones_ClearNotes();
        std::memset(gMidiSettings, 0, sizeof(gMidiSettings));
        std::memset(&gZonesConfig, 0, sizeof(gZonesConfig));
        gDebugFlags = 0;
    }
    void LocalOff(int inChannel)
    {
        gMidiSettings[IODRIVER_MIDI_KEYBOARD_MODE] = 0;
        gMidiSettings[IODRIVER_MIDI_GLOBAL_CHANNEL] = int16_t(inChannel);
    }
    void LocalOn() { gMidiSettings[IODRIVER_MIDI_KEYBOARD_MODE] = 1; }
    void SetZone(int inZone, const Zone& inZoneValues, bool inActive = true)
    {
        int16_t* w = &gZonesConfig.words[IODRIVER_ZONE_FIRST_WORD + IODRIVER_ZONE_WORDS * inZone];
        // The order here is the word layout of a zone in the configuration: channel, active, key
        // range, transpose, the six filters and a closing zero. A value moved here would reach the
        // driver as another setting.
        const int values[IODRIVER_ZONE_WORDS] = {
            inZoneValues.channel,   inActive,
            inZoneValues.lo,        inZoneValues.hi,
            inZoneValues.transpose, inZoneValues.aftertouch,
            inZoneValues.pitchbend, inZoneValues.modwheel,
            inZoneValues.expression, inZoneValues.footswitch,
            inZoneValues.ribbon,    0};
        for (int i = 0; i < IODRIVER_ZONE_WORDS; ++i)
            w[i] = int16_t(values[i]);
    }
    // A MIDI message from the card: the count is its length.
    void Key(Bytes inMidi)
    {
        // Byte 0 is the count and the MIDI bytes follow, so the array has room for three at most.
        // A longer vector would write past its end.
        uint8_t message[4] = {uint8_t(inMidi.size()), 0, 0, 0};
        std::memcpy(message + 1, inMidi.data(), inMidi.size());
        ApplyZonesParameters(message, &gMuxKbdUc);
    }
    // Drains the ring that ApplyZonesParameters fills. Messages are removed as they are read, so a
    // second call in a test returns just what was sent since the first.
    std::vector<Bytes> Sent()
    {
        std::vector<Bytes> sent;
        for (;;) {
            uint8_t bytes[IOD_MSG_RING_SIZE];
            unsigned length = 0;
            MessageRingBuff_Read(&gKbdMsgBuf, &length, bytes);
            // A length of zero means the ring is empty and ends the loop.
            if (length == 0)
                return sent;
            sent.emplace_back(bytes, bytes + length);
        }
    }
};

}  // namespace

TEST_F(IODZonesTest, LocalOffSendsEverythingOnTheGlobalChannel)
{
    // Channel 10 becomes nibble 9. The incoming low nibble is no channel but an octave shift
    // around 8: 0x9A gives (10 - 8) * 12 = 24, so key 60 goes out as 84 (0x54), and 0x86 gives
    // -24, so it goes out as 36 (0x24).
    LocalOff(10);
    SetZone(0, {1, 0, 127, 12});  // zones do not matter in local off
    Key({0x98, 0x3C, 0x40});       // shift nibble 8: none
    Key({0x9A, 0x3C, 0x40});       // +24
    Key({0x86, 0x3C, 0x00});       // -24
    Key({0xB8, 0x07, 0x64});       // volume goes out too
    Key({0xD8, 0x20});
    EXPECT_EQ((std::vector<Bytes>{{0x99, 0x3C, 0x40}, {0x99, 0x54, 0x40}, {0x89, 0x24, 0x00}, {0xB9, 0x07, 0x64}, {0xD9, 0x20}}),
              Sent());
}

TEST_F(IODZonesTest, NothingGoesOutWithoutAValidChannel)
{
    Key({0x98, 0x3C, 0x40});  // settings as at load: local off, channel 0
    // Valid channels run from 1 to 16, so 0 and 17 test both sides of the range, first as the
    // global channel and then as zone channels.
    LocalOff(17);
    Key({0x98, 0x3C, 0x40});
    LocalOn();
    SetZone(0, {0, 0, 127, 0});
    SetZone(1, {17, 0, 127, 0});
    Key({0x98, 0x3C, 0x40});
    Key({0xE8, 0x00, 0x40});
    Key({0x88, 0x3C, 0x00});
    EXPECT_TRUE(Sent().empty());
}

TEST_F(IODZonesTest, SplitZonesSendEachKeyOnItsZonesChannel)
{
    LocalOn();
    SetZone(0, {1, 0, 59, 0});
    SetZone(1, {2, 60, 127, 0});
    Key({0x98, 64, 0x50});
    // The note array is indexed by zone and by the key as played. An entry is nonzero while the
    // key is held in that zone and returns to 0 on release.
    EXPECT_EQ(0x81, gNoteArray[1][64]);
    EXPECT_EQ(0, gNoteArray[0][64]);
    Key({0x88, 64, 0x10});
    EXPECT_EQ((std::vector<Bytes>{{0x91, 64, 0x50}, {0x81, 64, 0x10}}), Sent());
    EXPECT_EQ(0, gNoteArray[1][64]);
}

TEST_F(IODZonesTest, OverlappingZonesSendTwiceAndReleaseBoth)
{
    LocalOn();
    // Zone 1 stays inactive between the two. Each zone covering the key sends its own message, in
    // zone order: 60 on channel 1, then 60 + 12 = 72 on channel 3.
    SetZone(0, {1, 0, 127, 0});
    SetZone(2, {3, 0, 127, 12});
    Key({0x98, 60, 0x40});
    Key({0x88, 60, 0x00});
    EXPECT_EQ((std::vector<Bytes>{{0x90, 60, 0x40}, {0x92, 72, 0x40}, {0x80, 60, 0x00}, {0x82, 72, 0x00}}), Sent());
}

TEST_F(IODZonesTest, NoteOffMatchesTheNoteOnAfterSettingsChange)
{
    LocalOn();
    SetZone(0, {1, 0, 127, 2});
    Key({0x98, 60, 0x40});
    // While the key is held: another transpose, another channel, the zone switched off, and an
    // octave shift on the card.
    SetZone(0, {5, 0, 127, -7}, false);
    // Nibble 9 shifts by +12, so a release worked out from the current settings would be key 60 +
    // 12 - 7 = 65 on channel 5, or nothing for an inactive zone. Either way 62 would keep sounding
    // at the host, so the release has to follow what the note-on sent.
    Key({0x89, 60, 0x00});
    EXPECT_EQ((std::vector<Bytes>{{0x90, 62, 0x40}, {0x80, 62, 0x00}}), Sent());
}

TEST_F(IODZonesTest, KeysOutsideTheMidiRangeAreNotSent)
{
    LocalOn();
    SetZone(0, {1, 0, 127, 12});
    SetZone(1, {2, 0, 127, 0});
    Key({0x98, 120, 0x40});  // 132 on zone 0: not sent; 120 on zone 1
    // The held key is recorded for zone 0 although its note-on was not sent. The release must
    // clear the entry without sending a note-off for 132.
    EXPECT_EQ(0x80, gNoteArray[0][120]);
    Key({0x88, 120, 0x00});
    EXPECT_EQ((std::vector<Bytes>{{0x91, 120, 0x40}, {0x81, 120, 0x00}}), Sent());
    EXPECT_EQ(0, gNoteArray[0][120]);
    // Nibble 0 gives (0 - 8) * 12 = -96, so key 5 ends at -91, or at -79 with the transpose of
    // zone 0.
    Key({0x90, 5, 0x40});     // shift -96 from the card: below 0 on both zones
    Key({0x98, 0x85, 0x40});  // a key byte above 127 is not a note at all
    LocalOff(1);
    // Local off checks the range as well: 100 + 84 = 184 is dropped, for the press and for its
    // release.
    Key({0x9F, 100, 0x40});  // +84
    Key({0x8F, 100, 0x00});
    EXPECT_TRUE(Sent().empty());
}

TEST_F(IODZonesTest, FirstZoneOfAChannelDecidesItsControllers)
{
    // A controller event concerns a whole channel and not a key. When two zones share a channel it
    // is sent once at most, and the filter of the lower zone decides.
    LocalOn();
    Zone blocked{1, 0, 127, 0};
    blocked.pitchbend = 0;
    Zone passing{1, 0, 127, 0};
    SetZone(0, blocked);
    SetZone(1, passing);
    Key({0xE8, 0x00, 0x40});
    EXPECT_TRUE(Sent().empty());
    SetZone(0, passing);
    SetZone(1, blocked);
    // A zone on another channel gets its own copy, so the result holds one message for channel 1,
    // in spite of its two zones, and one for channel 4.
    SetZone(3, {4, 0, 127, 0});
    Key({0xE8, 0x00, 0x40});
    EXPECT_EQ((std::vector<Bytes>{{0xE0, 0x00, 0x40}, {0xE3, 0x00, 0x40}}), Sent());
}

TEST_F(IODZonesTest, FiltersCoverTheirEventsOnly)
{
    struct Case
    {
        uint8_t status, data1;
        int Zone::*flag;  // null: no flag covers it
    };
    const Case cases[] = {
        {0xA0, 60, &Zone::aftertouch}, {0xD0, 0, &Zone::aftertouch}, {0xE0, 0, &Zone::pitchbend},
        {0xB0, 1, &Zone::modwheel},    {0xB0, 33, &Zone::modwheel},  {0xB0, 4, &Zone::expression},
        {0xB0, 36, &Zone::expression}, {0xB0, 64, &Zone::footswitch}, {0xB0, 16, &Zone::ribbon},
        {0xB0, 48, &Zone::ribbon},     {0xB0, 49, &Zone::ribbon},    {0xB0, 7, nullptr},
        {0xC0, 3, nullptr},            {0xF0, 0, nullptr},
    };
    // Each case starts with all filters open, then closes the one flag that should cover the
    // event. The new zone in each round keeps a closed flag from carrying over to the next case.
    for (const Case& c : cases) {
        Zone zone{1, 0, 127, 0};
        SetZone(0, zone);
        // An event that no flag covers counts as disabled even with all filters open. Volume,
        // controller 7, is therefore blocked by zones, while local off sends it.
        EXPECT_EQ(c.flag ? 0 : 1, DisabledEventForZone(0, c.status, c.data1)) << int(c.status) << "/" << int(c.data1);
        if (c.flag) {
            // Member access binds tighter than the pointer-to-member operator, so this clears the
            // field of zone that c.flag selects.
            zone.*c.flag = 0;
            SetZone(0, zone);
            EXPECT_EQ(1, DisabledEventForZone(0, c.status, c.data1)) << int(c.status) << "/" << int(c.data1);
        }
    }
    EXPECT_EQ(1, DisabledEventForZone(4, 0xE0, 0));
}

TEST_F(IODZonesTest, RawDebugModePassesMessagesUnchanged)
{
    LocalOn();
    // The status keeps its shift nibble 8, and the note goes out although no zone is active, so
    // both the rewriting and the zone selection are bypassed.
    gDebugFlags = IOD_DEBUG_KBD_RAW_TO_USB;
    Key({0x98, 60, 0x40});
    EXPECT_EQ((std::vector<Bytes>{{0x98, 60, 0x40}}), Sent());
}

TEST_F(IODZonesTest, ZoneLogLinesShowMessageAndQueueStatus)
{
    UC::Board::Kernel::ClearLog();
    LocalOn();
    SetZone(1, {2, 0, 127, 0});
    gDebugFlags = IOD_DEBUG_LOG_ZONES;
    Key({0x98, 0x40, 0x40});
    const std::string log = UC::Board::Kernel::LogText();
    // The logged word is the count 3 followed by the three message bytes. The second line shows
    // the message as rewritten for channel 2, with status 0x91.
    EXPECT_NE(std::string::npos, log.find("AZP 0x03984040\n")) << log;
    EXPECT_NE(std::string::npos, log.find("Z1_ON: 0x03914040 ST 0 FLA 0x81\n")) << log;
}

TEST_F(IODZonesTest, ParsedCardStreamReachesTheZones)
{
    LocalOff(1);
    IODKbdParser parser;
    IODKbdParser_Init(&parser);
    // In the head byte the high nibble is the type and the low nibble the number of bytes that
    // follow, so 0x23 announces three MIDI bytes. The note is cut after its key byte, and the
    // parser has to keep the partial message until the next call.
    const uint8_t first[] = {0x23, 0x98, 0x3C};
    const uint8_t second[] = {0x40, 0x14, 0x01, 0x05, 0x12, 0x34, 0x24, 0x98, 0x3C, 0x40, 0x00, 0x22, 0xD8, 0x10};
    IOD_ParseAndApplyZonesParameters(first, sizeof(first), &parser, &gMuxKbdUc);
    IOD_ParseAndApplyZonesParameters(second, sizeof(second), &parser, &gMuxKbdUc);
    // The key-time report is not MIDI; the 4-byte type-2 message does not fit a rewrite.
    EXPECT_EQ((std::vector<Bytes>{{0x90, 0x3C, 0x40}, {0xD0, 0x10}}), Sent());
}
