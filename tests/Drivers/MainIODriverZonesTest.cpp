// Keyboard notes through MainIODriver: from the keyboard card behind the FPGA, raw into the
// keyboard area of the read record, and rewritten by the MIDI settings and zones to the USB
// controller, without interleaving with the main program's USB messages.
#include <string>

#include "Drivers/IODriver/IODriverRecords.h"
#include "tests/Drivers/MainIODriverFixture.h"

using namespace UC;
using namespace IODriverTesting;

namespace {

// The channel counts from 1, and both ends of the key range belong to the zone.
struct ZoneSetting
{
    int channel, lo, hi, transpose;
};

class MainIODriverZonesTest : public MainIODriverFixture
{
protected:
    // Mode 1 is local on, where the zones apply, and mode 0 is local off, where the global channel
    // applies. The array lives only until the return, so the driver has to copy it during the
    // call.
    int SetMidi(int inMode, int inChannel)
    {
        int16_t settings[IODRIVER_MIDI_SETTINGS_WORDS] = {0};
        settings[IODRIVER_MIDI_KEYBOARD_MODE] = int16_t(inMode);
        settings[IODRIVER_MIDI_GLOBAL_CHANNEL] = int16_t(inChannel);
        return Ioctl(IODRIVER_IOCTL_MIDI_CHANNELS, reinterpret_cast<unsigned long>(settings));
    }
    // Active zones with every filter open; the other zones off.
    int SetZones(const std::vector<ZoneSetting>& inZones)
    {
        // The record size is in bytes and the words are 16 bits, hence the division. Zones not
        // listed stay zero, which makes them inactive. The list must not be longer than the record
        // has zones.
        int16_t record[IODRIVER_ZONES_RECORD_SIZE / 2] = {0};
        for (size_t z = 0; z < inZones.size(); ++z) {
            int16_t* w = &record[IODRIVER_ZONE_FIRST_WORD + IODRIVER_ZONE_WORDS * z];
            const int values[] = {inZones[z].channel, 1, inZones[z].lo, inZones[z].hi, inZones[z].transpose, 1, 1, 1, 1, 1, 1, 0};
            for (int i = 0; i < IODRIVER_ZONE_WORDS; ++i)
                w[i] = int16_t(values[i]);
        }
        return Ioctl(IODRIVER_IOCTL_ZONES_CONFIG, reinterpret_cast<unsigned long>(record));
    }
    std::vector<Bytes> ToHost()
    {
        std::vector<Bytes> messages;
        // Taking the messages empties the controller's list, so each call returns what arrived
        // since the one before.
        for (const auto& message : mBoard.UsbController().TakeReceived())
            messages.push_back(message.bytes);
        return messages;
    }
};

}  // namespace

TEST_F(MainIODriverZonesTest, NoteGoesRawToTheProgramAndThroughTheZonesToTheHost)
{
    ASSERT_EQ(0, SetMidi(1, 1));
    ASSERT_EQ(0, SetZones({{1, 0, 59, 0}, {2, 60, 127, 0}}));
    mKeyboard.NoteOn(64, 100);
    // The program sees the card's own bytes: the head byte 0x23 and status 0x98, whose nibble 8
    // means no octave shift. The zones change only the copy for the host, where key 64 falls in
    // the second zone and leaves on channel 2.
    EXPECT_EQ((Bytes{0x23, 0x98, 64, 100}), ReadAtTick().areas[IODRIVER_KBD_LINK]);
    EXPECT_EQ((std::vector<Bytes>{{0x91, 64, 100}}), ToHost());
    mKeyboard.NoteOff(64);
    // Aftertouch belongs to no key, so the host gets it once for each zone channel, although no
    // note is held any more.
    mKeyboard.ChannelAftertouch(0x30);
    EXPECT_EQ((Bytes{0x23, 0x88, 64, 0, 0x22, 0xD8, 0x30}), ReadAtTick().areas[IODRIVER_KBD_LINK]);
    EXPECT_EQ((std::vector<Bytes>{{0x81, 64, 0}, {0xD0, 0x30}, {0xD1, 0x30}}), ToHost());
}

TEST_F(MainIODriverZonesTest, LocalOffUsesTheGlobalChannelAndTheOctaveShift)
{
    ASSERT_EQ(0, SetMidi(0, 10));
    ASSERT_EQ(0, SetZones({{1, 0, 59, 0}}));
    mKeyboard.NoteOn(60, 90);
    // The last argument is the octave shift, so key 60 goes out as 72. The zone set above ends at
    // key 59 and would pass none of these keys, which shows that local off ignores it.
    mKeyboard.NoteOn(60, 90, 1);
    mKeyboard.PolyAftertouch(60, 5);
    ReadAtTick();
    EXPECT_EQ((std::vector<Bytes>{{0x99, 60, 90}, {0x99, 72, 90}, {0xA9, 60, 5}}), ToHost());
}

TEST_F(MainIODriverZonesTest, TransposeChangedWhileHeldLeavesNoStuckNote)
{
    ASSERT_EQ(0, SetMidi(1, 1));
    ASSERT_EQ(0, SetZones({{1, 0, 127, 0}}));
    mKeyboard.NoteOn(60, 100);
    ReadAtTick();
    // The transpose changes between press and release. A release worked out from the new value
    // would be for key 72 and leave 60 sounding.
    ASSERT_EQ(0, SetZones({{1, 0, 127, 12}}));
    mKeyboard.NoteOff(60);
    ReadAtTick();
    EXPECT_EQ((std::vector<Bytes>{{0x90, 60, 100}, {0x80, 60, 0}}), ToHost());
}

TEST_F(MainIODriverZonesTest, KeysTransposedOutOfRangeAreNotSentNorReleased)
{
    ASSERT_EQ(0, SetMidi(1, 1));
    ASSERT_EQ(0, SetZones({{1, 0, 127, 100}}));
    // 60 + 100 = 160 lies above 127, so neither the press nor the release is sent. Key 20 becomes
    // 120 and goes out, which shows that the zone itself works.
    mKeyboard.NoteOn(60, 100);
    mKeyboard.NoteOff(60);
    mKeyboard.NoteOn(20, 100);
    ReadAtTick();
    EXPECT_EQ((std::vector<Bytes>{{0x90, 120, 100}}), ToHost());
}

TEST_F(MainIODriverZonesTest, NothingReachesTheHostBeforeTheMidiSettings)
{
    // After loading the mode is local off with channel 0, which is not valid, so nothing goes to
    // the host. The raw copy for the program does not depend on the settings.
    mKeyboard.NoteOn(60, 100);
    EXPECT_EQ((Bytes{0x23, 0x98, 60, 100}), ReadAtTick().areas[IODRIVER_KBD_LINK]);
    EXPECT_TRUE(ToHost().empty());
}

TEST_F(MainIODriverZonesTest, RefusedSettingsChangeNothing)
{
    ASSERT_EQ(0, SetMidi(0, 10));
    // A null argument makes the copy fail. The earlier channel 10 must stay in force, as status
    // 0x99 shows below.
    ASSERT_EQ(-1, Ioctl(IODRIVER_IOCTL_MIDI_CHANNELS, 0));
    ASSERT_EQ(-1, Ioctl(IODRIVER_IOCTL_ZONES_CONFIG, 0));
    mKeyboard.NoteOn(60, 100);
    ReadAtTick();
    EXPECT_EQ((std::vector<Bytes>{{0x99, 60, 100}}), ToHost());
}

TEST_F(MainIODriverZonesTest, KeyboardNoteWaitsForTheUsbMessageOnTheLine)
{
    ASSERT_EQ(0, SetMidi(0, 1));
    const Bytes sysex = {0xF0, 0x00, 0x3A, 0x7E, 0x11, 0x22, 0x33, 0x44, 0x55, 0xF7};
    OutputRecord record;
    record.Area(IODRIVER_USB_LINK, sysex);
    ASSERT_EQ(0, Write(record));
    Platform::Host::AdvanceBy(kMs);  // three bytes out
    // The note arrives with seven of the ten bytes still to go. A status byte placed between them
    // would break off the system exclusive message, so the note has to wait until 0xF7 is out. All
    // 13 bytes need about 4.2 ms, well within the 10 ms that follow.
    mKeyboard.NoteOn(60, 100);
    Platform::Host::AdvanceBy(10 * kMs);
    EXPECT_EQ((std::vector<Bytes>{sysex, {0x90, 60, 100}}), ToHost());
}
