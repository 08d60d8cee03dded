// The settings store over the EEPROM records: initialisation of a blank EEPROM, the version and
// marker checks, bad record content, the machine type, round trips, the UID counter, the global
// block, the USB routing, the curve files and the debug file.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/DebugConfFile.h"
#include "HighLevel/UIParameter/UIParameterAddress.h"
#include "SharedSources/SysexMessage.h"
#include "tests/HighLevel/SettingsBoard.h"

using namespace UC;
using Bytes = std::vector<uint8_t>;
using Words = std::vector<uint16_t>;

namespace {

// Word i of the record at EEPROM address 0, which is also parameter i of kSystemKindGlobal. Word 0
// is the record version that Load checks, word 3 must lie in 0..48, word 4 is the tune setting and
// word 6 the brightness step.
const Words kGlobalDefaults = {10, 1, 1, 24, 8128, 0, 6, 0, 1, 0, 0, 57, 2, 120, 0, 0};
// Record at address 512. Word 1 follows the machine type (1 on the keyboard model, 0 on the
// desktop model), so this table fits the keyboard model. Word 2 is the channel, 1..16.
const Words kKeyboardMidiDefaults = {0, 1, 1, 1, 0, 1, 0, 0, 0};
// Record at address 1536: five velocity points as x, y pairs in words 0..9, three aftertouch
// points in words 10..15, and a last word that is 3 on the keyboard model and 0 on the desktop
// model.
const Words kKeyboardModelCurves = {0,     0, 4064, 4064, 8128, 8128,  12192, 12192, 16256,
                                    16256, 0, 0,    8128, 8128, 16256, 16256, 3};
// Record at address 2304: eight marker words, then word 8 as the calibrated flag (0 here, so
// IsCalibrated() is false), then eight calibration values.
const Words kCalibrationDefaults = {0x2586, 0xCAFE, 0x8869, 0xCACA, 0x7841, 0xFADE, 0x120B, 0xAFFE, 0,
                                    278,    464,    674,    294,    688,    54,     568,    1033};

// GoogleTest builds a new fixture, and with it a new board, for every test. CGlobalSettings is
// used through static calls, so a test reaches a known state by calling Start() or Restart()
// before it reads settings.
class SettingsTest : public ::testing::Test
{
protected:
    // The default argument gives TEST_F the default constructor it needs, while
    // DesktopSettingsTest can still pass false.
    explicit SettingsTest(bool inKeyboardModel = true) : mBoard(inKeyboardModel) {}

    // The application's start: the debug file, then the load; the console it printed.
    std::string Start()
    {
        // GoogleTest allows one stdout capture at a time, so Start() and Restart() must not be
        // called while a test has its own capture open.
        testing::internal::CaptureStdout();
        // The debug file goes first because its switches, such as StartUpDebugTrace, have to be
        // known while Load runs.
        CGlobalSettings::ReadDebugConf();
        CGlobalSettings::Load(true, false);
        return testing::internal::GetCapturedStdout();
    }

    // The EEPROM image and the board's files survive the restart, so whatever a test poked or
    // saved before it is what the new start reads.
    std::string Restart()
    {
        mBoard.Restart();
        return Start();
    }

    // Reads the EEPROM image, not the loaded settings. inAddress counts bytes and inCount counts
    // 16-bit words: word 2 of the record at 512 is read from 516.
    Words RecordWords(int inAddress, int inCount) const
    {
        Words words;
        for (int i = 0; i < inCount; ++i)
            words.push_back(mBoard.EepromWord(inAddress + 2 * i));
        return words;
    }

    // The loaded counterpart of RecordWords: it asks CGlobalSettings, so a value set but not yet
    // saved shows up here and not there.
    Words KindValues(int inKind, int inCount) const
    {
        Words values;
        // The cast keeps the low 16 bits, so a marker such as 0xCAFE compares equal even if it
        // comes back as a negative number.
        for (int i = 0; i < inCount; ++i)
            values.push_back(static_cast<uint16_t>(CGlobalSettings::GetSystemParameter(inKind, i)));
        return values;
    }

    TestSupport::SettingsBoard mBoard;
};

class DesktopSettingsTest : public SettingsTest
{
protected:
    // TEST_F needs a constructor without arguments, so the desktop choice is fixed here.
    DesktopSettingsTest() : SettingsTest(false) {}
};

}  // namespace

TEST_F(SettingsTest, ABlankEepromGetsTheMarkersTheVersionAndTheDefaults)
{
    // Both fills count as blank. With 0xFF the zero words expected below must really have been
    // written; with 0x00 the same holds for the non-zero ones.
    for (uint8_t blank : {uint8_t{0xFF}, uint8_t{0x00}}) {
        mBoard.FillEeprom(blank);
        Restart();
        const std::string what = blank ? "0xFF" : "0x00";
        // Words are stored low byte first: 0xFE, 0xCA is the word 0xCAFE.
        EXPECT_EQ(
            Bytes({0xFE, 0xCA, 0x86, 0x25, 0xCA, 0xCA, 0x69, 0x88, 0xDE, 0xFA, 0x41, 0x78, 0xFE, 0xAF, 0x0B, 0x12}),
            mBoard.EepromBytes(320, 16))
            << what;
        // The calibration record starts with the same marker words, but with the two words of each
        // pair exchanged: 0x2586, 0xCAFE here against 0xCAFE, 0x2586 at 320. The two blocks can't
        // stand in for each other.
        EXPECT_EQ(
            Bytes({0x86, 0x25, 0xFE, 0xCA, 0x69, 0x88, 0xCA, 0xCA, 0x41, 0x78, 0xDE, 0xFA, 0x0B, 0x12, 0xFE, 0xAF}),
            mBoard.EepromBytes(2304, 16))
            << what;
        EXPECT_EQ(0, mBoard.EepromWord(2048)) << what << ": reboot mode";
        EXPECT_EQ(1, mBoard.EepromWord(2080)) << what << ": machine type";
        EXPECT_EQ(kGlobalDefaults, RecordWords(0, 16)) << what;
        EXPECT_EQ(kKeyboardMidiDefaults, RecordWords(512, 9)) << what;
        EXPECT_EQ(kKeyboardModelCurves, RecordWords(1536, 17)) << what;
        EXPECT_EQ(kCalibrationDefaults, RecordWords(2304, 17)) << what;
        EXPECT_EQ(Bytes(12, 0), mBoard.EepromBytes(352, 12)) << what << ": empty owner name";
        // The record and the loaded values are checked separately, since a set-up could write good
        // defaults to the EEPROM and still leave other values in memory.
        EXPECT_EQ(kGlobalDefaults, KindValues(kSystemKindGlobal, 16)) << what;
        EXPECT_EQ(kCalibrationDefaults, KindValues(kSystemKindCalibration, 17)) << what;
        EXPECT_FALSE(CGlobalSettings::IsCalibrated()) << what;
        EXPECT_TRUE(CGlobalSettings::IsKeyboardModel()) << what;
        EXPECT_EQ(60, mBoard.LastBacklight()) << what << ": brightness 6 as 60 percent";
    }
}

// A power cut during the first boot's set-up, after each of its writes in turn: the next boot
// leaves every record with its defaults, as an uncut first boot does.
TEST_F(SettingsTest, AFirstBootCutAfterAnyWriteEndsWithTheDefaultsAtTheNextBoot)
{
    // Byte limit of the compared image; it lies above the records these tests address, the last of
    // which starts at 2304.
    constexpr int kRecordsEnd = 4096;
    mBoard.FillEeprom(0xFF);
    // The log is emptied after the fill, so it holds just the writes of the first boot, in their
    // order.
    mBoard.ClearEepromWrites();
    Restart();
    // Copied before the second Restart(), whose own writes must not join the sequence that is
    // replayed. That second boot gives the reference image, because the cut runs below are also
    // judged after a further boot.
    const std::vector<TestSupport::SettingsBoard::EepromWrite> writes = mBoard.EepromWrites();
    Restart();
    const Bytes defaults = mBoard.EepromBytes(0, kRecordsEnd);
    ASSERT_FALSE(writes.empty());
    // Cut 0 is a power loss before the first write and cut writes.size() an uncut boot, hence the
    // <=.
    for (size_t cut = 0; cut <= writes.size(); ++cut) {
        SCOPED_TRACE("cut after write " + std::to_string(cut));
        mBoard.FillEeprom(0xFF);
        // Replays the first writes of the log onto a blank image, two bytes at a time with the low
        // byte first: 0xFE, 0xCA becomes 0xCAFE. The shift binds tighter than the |, so no
        // brackets are needed.
        for (size_t w = 0; w < cut; ++w)
            for (size_t b = 0; b + 1 < writes[w].bytes.size(); b += 2)
                mBoard.SetEepromWord(writes[w].address + static_cast<int>(b),
                                     static_cast<uint16_t>(writes[w].bytes[b] | writes[w].bytes[b + 1] << 8));
        const std::string console = Restart();
        EXPECT_EQ(defaults, mBoard.EepromBytes(0, kRecordsEnd));
        // A MIDI record left at 0xFFFF would fail the 1..16 channel check and print this line. Its
        // absence shows that the record was set up again before being read, not patched value by
        // value.
        EXPECT_EQ(std::string::npos, console.find("Bad MIDI setting")) << console;
    }
}

TEST_F(SettingsTest, SettingsSetSavedAndReloadedComeBackEqual)
{
    Start();
    // Every value set here differs from its default (30 against 24, channel 9 against 1), so a
    // reload that fell back to the defaults would fail the comparison.
    CGlobalSettings::SetSystemParameter(kSystemKindGlobal, 3, 30);
    CGlobalSettings::SetSystemParameter(kSystemKindGlobal, 13, 200);
    CGlobalSettings::SetSystemParameter(kSystemKindMidi, 2, 9);
    CGlobalSettings::SetSystemParameter(kSystemKindMidi, 6, 1);
    CGlobalSettings::SetSystemParameter(kSystemKindKeyboard, 5, 7000);
    CGlobalSettings::SetSystemParameter(kSystemKindCalibration, 10, 470);
    // Word 8 is the calibrated flag, which IsCalibrated() has to report after the restart.
    CGlobalSettings::SetSystemParameter(kSystemKindCalibration, 8, 1);
    // SetSystemParameter needs a save call for its kind to reach the EEPROM. The owner name, the
    // last mode, the last preset and the UID counter have no such call: their own functions write
    // them.
    CGlobalSettings::SaveGlobalSettings();
    CGlobalSettings::SaveMidiSettings();
    CGlobalSettings::SaveKeyboardSettings();
    CGlobalSettings::SaveCalibrationSettings();
    CGlobalSettings::SetOwnerName("Alice");
    CGlobalSettings::SetLastMode(1);
    CGlobalSettings::SetLastPreset(1003);
    uint8_t uid[8];
    CGlobalSettings::GenerateUID(uid);
    CGlobalSettings::GenerateUID(uid);
    // Snapshots are taken before Restart(), which replaces the loaded values.
    const Words global = KindValues(kSystemKindGlobal, 16);
    const Words midi = KindValues(kSystemKindMidi, 9);
    const Words keyboard = KindValues(kSystemKindKeyboard, 17);
    const Words calibration = KindValues(kSystemKindCalibration, 17);
    const uint32_t counter = CGlobalSettings::GetUIDCounter();

    Restart();
    EXPECT_EQ(global, KindValues(kSystemKindGlobal, 16));
    EXPECT_EQ(midi, KindValues(kSystemKindMidi, 9));
    EXPECT_EQ(keyboard, KindValues(kSystemKindKeyboard, 17));
    EXPECT_EQ(calibration, KindValues(kSystemKindCalibration, 17));
    EXPECT_TRUE(CGlobalSettings::IsCalibrated());
    char owner[12];
    CGlobalSettings::GetOwnerName(owner);
    EXPECT_STREQ("Alice", owner);
    EXPECT_EQ(1, CGlobalSettings::GetLastMode());
    EXPECT_EQ(1003, CGlobalSettings::GetLastPreset());
    // The counter is wider than its one-word record, so just the low 16 bits can be compared after
    // a restart.
    EXPECT_EQ(counter & 0xFFFF, CGlobalSettings::GetUIDCounter()) << "the counter's low half persists";
}

// Every load sets the preset and the mode: the session record is written only when one of them
// differs from what the EEPROM holds (read at start or written since). A marker poked into the
// image shows whether a write happened.
TEST_F(SettingsTest, TheLastSessionIsWrittenOnlyWhenItChanges)
{
    constexpr int kModeWord = 256;
    constexpr int kPresetWord = 258;
    constexpr uint16_t kMarker = 0x5A5A;
    Start();
    CGlobalSettings::SetLastMode(1);
    CGlobalSettings::SetLastPreset(1003);
    EXPECT_EQ(Words({1, 1003}), RecordWords(kModeWord, 2));
    // The poke goes behind the store's back, so the store still takes 1003 as the EEPROM's
    // content. Both setters write the record that holds this word, so the marker catches a
    // needless write from either of them.
    mBoard.SetEepromWord(kPresetWord, kMarker);
    CGlobalSettings::SetLastPreset(1003);
    CGlobalSettings::SetLastMode(1);
    EXPECT_EQ(kMarker, mBoard.EepromWord(kPresetWord)) << "the same session is not written again";
    CGlobalSettings::SetLastPreset(1004);
    // The changed preset overwrites the marker, which also proves that the poked address is the
    // one the store uses.
    EXPECT_EQ(Words({1, 1004}), RecordWords(kModeWord, 2));
    mBoard.SetEepromWord(kModeWord, kMarker);
    CGlobalSettings::SetLastMode(0);
    EXPECT_EQ(Words({0, 1004}), RecordWords(kModeWord, 2)) << "a new mode writes the whole record";

    Restart();
    EXPECT_EQ(1004, CGlobalSettings::GetLastPreset());
    // The first set after a start is the critical one: the value to compare with has to come from
    // the load, as nothing has been written in this run yet.
    mBoard.SetEepromWord(kPresetWord, kMarker);
    CGlobalSettings::SetLastPreset(1004);
    EXPECT_EQ(kMarker, mBoard.EepromWord(kPresetWord)) << "the session read at start is known";
}

TEST_F(SettingsTest, AWrongVersionResetsAndLeavesTheOtherRecordsUnread)
{
    Start();
    // Written after the first Start(), so the trace is switched on from the Restart() below, whose
    // console is checked.
    mBoard.WriteFile("/mnt/Bin/Debug.conf", "StartUpDebugTrace 1\n");
    // The records get values other than their defaults, so that the reset can be told from records
    // that were just left alone.
    CGlobalSettings::SetSystemParameter(kSystemKindMidi, 2, 9);
    CGlobalSettings::SaveMidiSettings();
    CGlobalSettings::SetOwnerName("Bob");
    // Word 0 is the version. The words poked next, counter 77, mode 1 and preset 1100, are
    // plausible values that a load ignoring the version would take over.
    mBoard.SetEepromWord(0, 9);
    mBoard.SetEepromWord(128, 77);
    mBoard.SetEepromWord(256, 1);
    mBoard.SetEepromWord(258, 1100);
    const std::string console = Restart();
    EXPECT_NE(std::string::npos, console.find("Bad Version of Global Settings. Found 9 instead of 10. Resetting.\n"));
    EXPECT_EQ(10, mBoard.EepromWord(0));
    EXPECT_EQ(1, CGlobalSettings::GetSystemParameter(kSystemKindMidi, 2)) << "MIDI settings reset";
    EXPECT_EQ(1, mBoard.EepromWord(512 + 4));
    EXPECT_EQ(0u, CGlobalSettings::GetUIDCounter()) << "counter record not read";
    EXPECT_NE(1100, CGlobalSettings::GetLastPreset()) << "last-preset record not read";
    char owner[12];
    CGlobalSettings::GetOwnerName(owner);
    EXPECT_STREQ("", owner);
    EXPECT_EQ(Bytes(12, 0), mBoard.EepromBytes(352, 12)) << "the reset writes the empty owner name";
    // Memory and EEPROM differ here on purpose: the counter in use is 0 while its record still
    // holds 77.
    EXPECT_EQ(77, mBoard.EepromWord(128)) << "the reset leaves the counter record";
}

TEST_F(SettingsTest, ValuesOutsideTheirRangeGiveTheDefaultAndAConsoleLine)
{
    Start();
    // Addresses are the record's start plus twice the parameter index, so this is global parameter
    // 3. Each poke breaks one value and leaves its neighbours valid, which shows that a bad value
    // is replaced alone, without a reset of the record.
    mBoard.SetEepromWord(0 + 2 * 3, 300);
    mBoard.SetEepromWord(0 + 2 * 6, 99);
    mBoard.SetEepromWord(512 + 2 * 2, 0);
    mBoard.SetEepromWord(1536 + 2 * 4, 20000);
    mBoard.SetEepromWord(256, 7);
    const std::string console = Restart();
    EXPECT_EQ(24, CGlobalSettings::GetSystemParameter(kSystemKindGlobal, 3));
    EXPECT_EQ(6, CGlobalSettings::GetSystemParameter(kSystemKindGlobal, 6));
    EXPECT_EQ(1, CGlobalSettings::GetSystemParameter(kSystemKindMidi, 2));
    EXPECT_EQ(8128, CGlobalSettings::GetSystemParameter(kSystemKindKeyboard, 4));
    // The backlight is driven with the replaced value, 6 as 60 percent, and not with the stored
    // 99.
    EXPECT_EQ(60, mBoard.LastBacklight());
    EXPECT_NE(std::string::npos, console.find("Bad global setting 3: 300 is outside 0..48, default 24 used\n"));
    EXPECT_NE(std::string::npos, console.find("Bad MIDI setting 2: 0 is outside 1..16, default 1 used\n"));
    EXPECT_NE(std::string::npos, console.find("Bad last-preset record"));
    EXPECT_EQ(0, CGlobalSettings::GetLastMode());
    EXPECT_EQ(0, CGlobalSettings::GetLastPreset());
}

TEST_F(SettingsTest, AStoredCurveThatWouldDivideByZeroGivesTheDefaultCurve)
{
    Start();
    // Points 2 and 3 at the same x, velocity falling: equal key times.
    const uint16_t points[10] = {0, 0, 4064, 4064, 8128, 16256, 8128, 0, 16256, 16256};
    // Every coordinate lies within 0..16256, so the range check lets the points pass and it is the
    // check of the curve as a whole that has to reject them.
    for (int i = 0; i < 10; ++i)
        mBoard.SetEepromWord(1536 + 2 * i, points[i]);
    const std::string console = Restart();
    // Words 0..9 are the velocity points. One bad segment replaces all five, since mixing stored
    // and default points could form another bad curve.
    EXPECT_EQ(Words(kKeyboardModelCurves.begin(), kKeyboardModelCurves.begin() + 10),
              KindValues(kSystemKindKeyboard, 10));
    EXPECT_NE(std::string::npos, console.find("Bad velocity curve in the keyboard settings: default curve used\n"));
}

TEST_F(SettingsTest, ACurveEditedIntoADivisionByZeroSendsTheDefaultCurve)
{
    Start();
    // Together with the defaults these edits make points 2 and 3 (8128, 16256) and (8128, 0), the
    // same curve as in the stored case. The setter accepts it, since a curve edited value by value
    // may pass through such states; the check comes when it is sent.
    CGlobalSettings::SetSystemParameter(kSystemKindKeyboard, 5, 16256);
    CGlobalSettings::SetSystemParameter(kSystemKindKeyboard, 6, 8128);
    CGlobalSettings::SetSystemParameter(kSystemKindKeyboard, 7, 0);
    testing::internal::CaptureStdout();
    // With true the message goes straight to the link's output area. Calls from the UI side are
    // queued instead and show up in RingMessages().
    CGlobalSettings::SendVelocitySettingsToKeyboard(true);
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, console.find("Velocity curve refused"));
    const Bytes area = mBoard.OutputArea(IODRIVER_KBD_LINK);
    // After six leading bytes, each time is stored low byte first, followed by the velocity and a
    // zero byte: 0x00, 0x02 is 512 and 0xA8, 0x02 is 680.
    ASSERT_EQ(36u, area.size());
    // The default curve: t(4) = 512, v(4) = 127, then t(3) = 680.
    EXPECT_EQ(Bytes({0x00, 0x02, 127, 0, 0xA8, 0x02}), Bytes(area.begin() + 6, area.begin() + 12));
    // The refusal changes what is sent and not what is stored in memory, so the user's edit can go
    // on from the same points.
    EXPECT_EQ(8128, CGlobalSettings::GetSystemParameter(kSystemKindKeyboard, 6)) << "the edited points stay";
}

TEST_F(SettingsTest, RemovingTheMarkerFileSwitchesToTheDesktopModelAndKeepsTheMidiSettings)
{
    Start();
    CGlobalSettings::SetSystemParameter(kSystemKindMidi, 2, 5);
    CGlobalSettings::SaveMidiSettings();
    // The EEPROM still says keyboard model at this point. The marker file decides, and the load
    // has to bring the stored machine type and MIDI word 1 into line with it.
    std::remove(mBoard.HostFile("/mnt/Bin/Keyboard.conf").c_str());
    // Emptied so that the loop below sees the writes of the second start alone.
    mBoard.ClearEepromWrites();
    Restart();
    EXPECT_FALSE(CGlobalSettings::IsKeyboardModel());
    EXPECT_EQ(0, CGlobalSettings::GetSystemParameter(kSystemKindMidi, 1));
    EXPECT_EQ(0, mBoard.EepromWord(512 + 2));
    EXPECT_EQ(0, mBoard.EepromWord(2080));
    // Word 1 shares its record with the channel. The whole record is rewritten, so the stored
    // channel has to be loaded before the write or it would fall back to 1.
    EXPECT_EQ(5, CGlobalSettings::GetSystemParameter(kSystemKindMidi, 2)) << "rewriting record 5 keeps the channel";
    EXPECT_EQ(5, mBoard.EepromWord(512 + 4));
    bool wroteMidi = false, wroteType = false;
    for (const auto& write : mBoard.EepromWrites()) {
        wroteMidi |= write.address == 512;
        wroteType |= write.address == 2080;
    }
    EXPECT_TRUE(wroteMidi && wroteType);
    // And back through the DEBUG2 page's switch.
    testing::internal::CaptureStdout();
    // Takes effect at once: the file, the loaded model and MIDI word 1 in the EEPROM are checked
    // without a restart in between.
    CGlobalSettings::SetMachineType(true);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(mBoard.FileExists("/mnt/Bin/Keyboard.conf"));
    EXPECT_TRUE(CGlobalSettings::IsKeyboardModel());
    EXPECT_EQ(1, mBoard.EepromWord(512 + 2));
}

TEST_F(SettingsTest, TheOwnerNameKeepsElevenCharacters)
{
    Start();
    CGlobalSettings::SetOwnerName("ABCDEFGHIJKLMNOPQRST");
    // Twelve bytes are eleven characters and the NUL, the same size as the record at 352.
    char owner[12];
    CGlobalSettings::GetOwnerName(owner);
    EXPECT_STREQ("ABCDEFGHIJK", owner);
    EXPECT_EQ(Bytes({'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 0}), mBoard.EepromBytes(352, 12));
    // A stored name without its NUL is cut at byte 11.
    for (int i = 0; i < 12; ++i)
        mBoard.SetEepromWord(352 + (i & ~1), 0x4141);
    Restart();
    CGlobalSettings::GetOwnerName(owner);
    // The record held twelve bytes of 'A' (0x41) and no end. Eleven come back because the last
    // byte is turned into the NUL, which keeps the string inside the caller's buffer.
    EXPECT_STREQ("AAAAAAAAAAA", owner);
}

TEST_F(SettingsTest, TheRebootModeRecord)
{
    Start();
    CGlobalSettings::SetRebootMode(REBOOT_WITH_FW_UPDATE);
    EXPECT_EQ(1, mBoard.EepromWord(2048));
    // The mode is read from the EEPROM at the call: the word poked below is seen without a
    // restart.
    EXPECT_EQ(REBOOT_WITH_FW_UPDATE, CGlobalSettings::GetRebootMode());
    // Any other value comes back as it stands (the update program treats it as update mode).
    mBoard.SetEepromWord(2048, 0xFFFF);
    // The word is read as a signed 16-bit number, so 0xFFFF gives -1 and is not forced into the
    // known modes.
    EXPECT_EQ(-1, CGlobalSettings::GetRebootMode());
}

TEST_F(SettingsTest, AFailingEepromIsShownAndTheDefaultsTakeOver)
{
    // Set before the first Start(), so no setting can come from an earlier successful read.
    mBoard.SetEepromFails(true);
    Start();
    EXPECT_EQ(kGlobalDefaults, KindValues(kSystemKindGlobal, 16));
    EXPECT_EQ(kCalibrationDefaults, KindValues(kSystemKindCalibration, 17));
    EXPECT_TRUE(CGlobalSettings::IsKeyboardModel()) << "the machine type still follows the marker file";
    EXPECT_TRUE(mBoard.EepromWrites().empty());
}

// There is no Start() here. The accessors print their assertion and return a value where an abort
// would end the run; the settings and the debug file each have their own loaded flag.
TEST_F(SettingsTest, AccessorsBeforeTheLoadReportAndGoOn)
{
    testing::internal::CaptureStdout();
    EXPECT_EQ(0, CGlobalSettings::GetSystemParameter(kSystemKindMidi, 4));
    EXPECT_FALSE(CGlobalSettings::GetStartUpDebugTrace());
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, console.find("ASSERT: mLoadDone"));
    EXPECT_NE(std::string::npos, console.find("inSystemKind = 1, inParameterIndice = 4\n"));
    EXPECT_NE(std::string::npos, console.find("ASSERT: mDebugLoadDone"));
}

TEST_F(SettingsTest, UIDsCountUpNeverRepeatInARunAndStoreTheLowHalf)
{
    // A blank EEPROM leaves the counter record at 0xFFFF; start from a zeroed one.
    mBoard.FillEeprom(0);
    Start();
    uint8_t first[8], second[8];
    CGlobalSettings::GenerateUID(first);
    CGlobalSettings::GenerateUID(second);
    // A UID is a four-byte prefix followed by the 32-bit counter, low byte first.
    EXPECT_EQ(Bytes({0xFE, 0xAF, 0x5B, 0x18, 0, 0, 0, 0}), Bytes(first, first + 8));
    EXPECT_EQ(Bytes({0xFE, 0xAF, 0x5B, 0x18, 1, 0, 0, 0}), Bytes(second, second + 8));
    // The record holds the next counter to give, not the last one given: after 0 and 1 it is 2.
    EXPECT_EQ(2, mBoard.EepromWord(128));

    // After a reset of the counter the values given in this run are skipped.
    CGlobalSettings::ResetUIDCounter();
    uint8_t again[8];
    testing::internal::CaptureStdout();
    CGlobalSettings::GenerateUID(again);
    // The counter is back at 0, but 0 and 1 went out in this run with the same prefix. Both are
    // passed over and 2 is the first free value.
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStdout().find("counter 0 was given before"));
    EXPECT_EQ(Bytes({0xFE, 0xAF, 0x5B, 0x18, 2, 0, 0, 0}), Bytes(again, again + 8));

    // With another factory prefix the counter may start over.
    uint8_t info[32] = {0x11, 0x22, 0x33, 0x44};
    CGlobalSettings::SetFactoryInfo(info);
    CGlobalSettings::ResetUIDCounter();
    CGlobalSettings::GenerateUID(again);
    EXPECT_EQ(Bytes({0x11, 0x22, 0x33, 0x44, 0, 0, 0, 0}), Bytes(again, again + 8));

    // Only the low 16 bits persist: the stored counter wraps to 0 after 65535.
    mBoard.SetEepromWord(128, 0xFFFF);
    Restart();
    CGlobalSettings::GenerateUID(again);
    // The prefix is the built-in one again, so the one given to SetFactoryInfo did not outlive the
    // restart.
    EXPECT_EQ(Bytes({0xFE, 0xAF, 0x5B, 0x18, 0xFF, 0xFF, 0, 0}), Bytes(again, again + 8));
    // In memory the counter goes on to 0x10000, so the UIDs of this run stay distinct, while the
    // record keeps its low half, 0.
    EXPECT_EQ(0x10000u, CGlobalSettings::GetUIDCounter());
    EXPECT_EQ(0, mBoard.EepromWord(128));
}

TEST_F(SettingsTest, TheGlobalBlockCarriesTheTuningPatternAndSendsOnlyOnceTheDspsAreReady)
{
    Start();
    // The block has an 8-byte header followed by 4-byte little-endian fields, so field 1 starts at
    // byte 12.
    const auto field = [](const uint8_t* inBlock, int inIndex) { return GetLE32(inBlock + 8 + 4 * inIndex); };
    CGlobalSettings::SetAndSendGlobalKernelSettingsParameters(true);
    const uint8_t* block = CPresetManager::GetModuleDescriptor(SYSEX_TARGET_TOP_LEVEL, MODULE_ID_KERNEL_SETTINGS);
    ASSERT_NE(nullptr, block);
    EXPECT_EQ(0x42F00000u, field(block, 0)) << "tempo 120.0";
    // Bit patterns are compared, not rounded numbers: exactly 440.0 would be 0x43DC0000, one step
    // higher. A change in the order of the float arithmetic can therefore fail here.
    EXPECT_EQ(0x43DBFFFFu, field(block, 1)) << "tune 439.99997";
    EXPECT_EQ(0x472C4400u, field(block, 2)) << "44100.0";
    EXPECT_EQ(0u, field(block, 3));
    EXPECT_EQ(0u, field(block, 4));
    EXPECT_EQ(2u, field(block, 5));
    EXPECT_EQ(1u, field(block, 6)) << "keyboard mode on the keyboard model";
    EXPECT_EQ(3u, field(block, 7)) << "duophonic aftertouch on the keyboard model";
    EXPECT_EQ(MODULE_ID_KERNEL_SETTINGS, block[6]);
    EXPECT_TRUE(mBoard.OutputArea(IODRIVER_DSP_LINK).empty()) << "DSPs not ready: nothing sent";
    const auto ioctls = mBoard.DriverIoctls();
    ASSERT_FALSE(ioctls.empty());
    EXPECT_EQ(IODRIVER_IOCTL_MIDI_CHANNELS, ioctls.back().request);
    // Nine 16-bit words, low byte first: the MIDI defaults 0, 1, 1, 1, 0, 1, 0, 0, 0. They go to
    // the driver even while the DSPs are not ready.
    EXPECT_EQ(Bytes({0, 0, 1, 0, 1, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}), ioctls.back().midiSettings);

    struct Tune
    {
        int16_t setting;
        uint32_t bits;
    };
    // The tune setting runs linearly from 420 at 0 to just under 460 at 16256. A quarter of the
    // way, 4064, gives 420 + 40 / 4 = 430, again one float step lower.
    for (const Tune& tune : {Tune{0, 0x43D20000}, Tune{16256, 0x43E5FFFF}, Tune{4064, 0x43D6FFFF}}) {
        CGlobalSettings::SetSystemParameter(kSystemKindGlobal, 4, tune.setting);
        uint8_t fields[kGlobalKernelFieldsSize];
        // Builds the fields without the 8-byte header, so the tune sits at byte 4 here and at byte
        // 12 in the block.
        CGlobalSettings::BuildGlobalKernelFields(fields);
        EXPECT_EQ(tune.bits, GetLE32(fields + 4)) << "tune " << tune.setting;
    }

    mBoard.Manager().SetDspReady(true);
    CGlobalSettings::SetAndSendGlobalKernelSettingsParameters(true);
    const Bytes dsp = mBoard.OutputArea(IODRIVER_DSP_LINK);
    // Two leading bytes, the 8-byte header and ten 4-byte fields. The second byte, 48, counts the
    // header and the fields but not the two leading bytes.
    ASSERT_EQ(2u + 8u + 40u, dsp.size());
    EXPECT_EQ(Bytes({0x80, 48, 0xC7, 0, 2, 64}), Bytes(dsp.begin(), dsp.begin() + 6));
}

TEST_F(SettingsTest, TheUsbRoutingGoesTwiceTheSecondTimeWithTheFactoryInformationRequest)
{
    Start();
    CGlobalSettings::SetSystemParameter(kSystemKindMidi, 6, 1);
    uint8_t record[7];
    CGlobalSettings::BuildMidiRoutingRecord(record);
    EXPECT_EQ(Bytes({0, 0, 0, 1, 1, 1, 0}), Bytes(record, record + 7));
    CGlobalSettings::UI_SendSettingsToUsb();
    // The UI variant queues its messages in the ring; the IO variant at the end writes to the
    // output area.
    const std::vector<Bytes> messages = mBoard.RingMessages(IODRIVER_USB_LINK);
    ASSERT_EQ(2u, messages.size());
    const Bytes routing = {0xF0, 0x00, 0x3A, 0x7E, 0x01, 0x00};
    // Nine header bytes, the seven of the routing record and the closing 0xF7. Byte 8 of the
    // header is the command.
    ASSERT_EQ(17u, messages[0].size());
    EXPECT_EQ(routing, Bytes(messages[0].begin(), messages[0].begin() + 6));
    EXPECT_EQ(9, messages[0][8]) << "MIDI_ROUTING";
    EXPECT_EQ(Bytes({0, 0, 0, 1, 1, 1, 0, 0xF7}), Bytes(messages[0].begin() + 9, messages[0].end()));
    // The second message is the same 17-byte routing with a 10-byte request behind it, nine header
    // bytes and 0xF7. The request's command is therefore at 17 + 8.
    ASSERT_EQ(27u, messages[1].size());
    EXPECT_EQ(Bytes(messages[0].begin() + 9, messages[0].end()),
              Bytes(messages[1].begin() + 9, messages[1].begin() + 17));
    EXPECT_EQ(42, messages[1][17 + 8]) << "GET_FACTORY_INFO";
    EXPECT_EQ(0xF7, messages[1].back());
    CGlobalSettings::IO_SendSettingsToUsb();
    EXPECT_EQ(17u + 27u, mBoard.OutputArea(IODRIVER_USB_LINK).size());
}

TEST_F(SettingsTest, CurveFilesRoundTripAndBadOnesGiveTheDefaultCurve)
{
    Start();
    CGlobalSettings::SetSystemParameter(kSystemKindKeyboard, 3, 3000);
    CGlobalSettings::SaveVelocityCurveFile(2);
    EXPECT_TRUE(mBoard.FileExists("/mnt/DataFiles/KeyboardSettings/Velocity2"));
    // Moved away from the saved 3000, so that a load that did nothing would show.
    CGlobalSettings::SetSystemParameter(kSystemKindKeyboard, 3, 4064);
    CGlobalSettings::LoadVelocityCurveFile(2);
    EXPECT_EQ(3000, CGlobalSettings::GetSystemParameter(kSystemKindKeyboard, 3));
    EXPECT_EQ(3000, mBoard.EepromWord(1536 + 6)) << "record 6 saved after the load";
    EXPECT_EQ(1u, mBoard.RingMessages(IODRIVER_KBD_LINK).size()) << "the curve sent from the UI thread";

    // A missing file leaves the curve, and still saves record 6 and sends it.
    mBoard.ClearEepromWrites();
    CGlobalSettings::LoadAftertouchCurveFile(1);
    EXPECT_EQ(8128, CGlobalSettings::GetSystemParameter(kSystemKindKeyboard, 12));
    ASSERT_EQ(1u, mBoard.EepromWrites().size());
    EXPECT_EQ(1536, mBoard.EepromWrites()[0].address);
    // One message again, although a curve was sent earlier: reading the ring takes out what it
    // returns.
    const std::vector<Bytes> sent = mBoard.RingMessages(IODRIVER_KBD_LINK);
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(Bytes({0x06, 26, 0x5A, 1, 0x17, 2}), Bytes(sent[0].begin(), sent[0].begin() + 6));

    struct BadFile
    {
        const char* what;
        std::string content;
    };
    // Ten words, low byte first, with points 2 and 3 at (8128, 16256) and (8128, 0). The length is
    // given because the content has zero bytes, at which a plain literal would end.
    const std::string steep("\x00\x00\x00\x00\xE0\x0F\xE0\x0F\xC0\x1F\x80\x3F\xC0\x1F\x00\x00\x80\x3F\x80\x3F", 20);
    // A short file changes no point.
    mBoard.WriteFile("/mnt/DataFiles/KeyboardSettings/Velocity4", std::string(12, '\0'));
    // Neither the default 4064 nor the file's 0, so the result tells whether the points were kept,
    // replaced by the default or read from the file.
    CGlobalSettings::SetSystemParameter(kSystemKindKeyboard, 3, 3000);
    CGlobalSettings::LoadVelocityCurveFile(4);
    EXPECT_EQ(3000, CGlobalSettings::GetSystemParameter(kSystemKindKeyboard, 3)) << "short";
    // A curve file is exactly 20 bytes. Two bytes too many, words of 0x7F7F (32639) and the
    // zero-division points each bring the default curve, unlike the short file, which keeps the
    // current one.
    for (const BadFile& bad : {BadFile{"long", std::string(22, '\0')},
                               BadFile{"out of range", std::string(20, '\x7F')}, BadFile{"divides by zero", steep}}) {
        mBoard.WriteFile("/mnt/DataFiles/KeyboardSettings/Velocity4", bad.content);
        CGlobalSettings::SetSystemParameter(kSystemKindKeyboard, 3, 3000);
        testing::internal::CaptureStdout();
        CGlobalSettings::LoadVelocityCurveFile(4);
        const std::string console = testing::internal::GetCapturedStdout();
        EXPECT_EQ(4064, CGlobalSettings::GetSystemParameter(kSystemKindKeyboard, 3)) << bad.what;
        EXPECT_NE(std::string::npos, console.find("Bad curve file /mnt/DataFiles/KeyboardSettings/Velocity4"))
            << bad.what;
    }
}

TEST(DebugConfFileTest, PairsAreReadAndBadNumbersGiveZero)
{
    struct Case
    {
        const char* what;
        std::string text;
        int key;
        int16_t value;
    };
    // Far longer than a real key. The pair has to be dropped as a whole, or its number would be
    // taken as the next key and shift the pairs after it.
    const std::string longKey(300, 'K');
    // Keys and numbers are separated by blanks or line ends alike. A word that is no number is not
    // used up by the key before it but read as the next key, so one missing number does not spoil
    // the pair that follows. A number must fill its whole word and fit in 16 bits: 12abc and 99999
    // both give 0.
    const Case cases[] = {
        {"one pair", "EnableDebug2 7\n", kDebugEnableDebug2, 7},
        {"pairs on one line", "Unknown 3 MeasureNativePresetLoadTime 2", kDebugMeasureNativePresetLoadTime, 2},
        {"negative", "StartUpDebugTrace -4", kDebugStartUpDebugTrace, -4},
        {"not a number", "EnableDebug2 abc\nStartUpDebugTrace 1", kDebugEnableDebug2, 0},
        {"after not a number", "EnableDebug2 abc\nStartUpDebugTrace 1", kDebugStartUpDebugTrace, 1},
        {"missing number", "EnableDebug2\nStartUpDebugTrace 1", kDebugStartUpDebugTrace, 1},
        {"missing at the end", "EnableDebug2 5 EnableDebug2", kDebugEnableDebug2, 0},
        {"beyond 16 bits", "EnableDebugDump 99999", kDebugEnableDebugDump, 0},
        {"trailing text", "EnableFullAccess 12abc", kDebugEnableFullAccess, 0},
        {"key too long", longKey + " 1 CheckConnectionIntegrity 3", kDebugCheckConnectionIntegrity, 3},
        {"last pair wins", "ManualAudioFpgaStart 1 ManualAudioFpgaStart 2", kDebugManualAudioFpgaStart, 2},
    };
    for (const Case& c : cases) {
        // New for each case, so a value from an earlier text can't pass for a parsed one.
        DebugConfValues values;
        testing::internal::CaptureStdout();
        DebugConfFile::Parse(c.text.data(), c.text.size(), values);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(c.value, values.values[c.key]) << c.what;
    }
    DebugConfValues values;
    const std::string bad = "EnableDebug2 abc";
    testing::internal::CaptureStdout();
    DebugConfFile::Parse(bad.data(), bad.size(), values);
    // The whole output is compared, so the leftover word "abc", which has no number either, must
    // not print a line of its own.
    EXPECT_EQ("Debug.conf: no number after \"EnableDebug2\", 0 used\n", testing::internal::GetCapturedStdout());
}

TEST_F(SettingsTest, TheDebugFileSetsTheSwitchesAndFullAccessOnlyWhenNonZero)
{
    mBoard.WriteFile("/mnt/Bin/Debug.conf", "EnableFullAccess 0\nEnableDebugDump 1\nManualAudioFpgaStart 1\n");
    Start();
    EXPECT_EQ(0, gFullAccess.load());
    EXPECT_EQ(1, gDebugDumpEnabled.load());
    EXPECT_TRUE(CGlobalSettings::GetManualAudioFpgaStart());
    EXPECT_FALSE(CGlobalSettings::GetEnableDebug2());
    mBoard.WriteFile("/mnt/Bin/Debug.conf", "EnableFullAccess 5\nCheckConnectionIntegrity 1\n");
    Restart();
    // Any non-zero number becomes 1: the file says 5.
    EXPECT_EQ(1, gFullAccess.load());
    EXPECT_EQ(1, gConnectionIntegrityCheck.load());
    // The second file doesn't name EnableDebugDump, so the switch must fall back to 0 and not keep
    // the 1 of the earlier start.
    EXPECT_EQ(0, gDebugDumpEnabled.load());
    std::remove(mBoard.HostFile("/mnt/Bin/Debug.conf").c_str());
    Restart();
    testing::internal::CaptureStdout();
    EXPECT_FALSE(CGlobalSettings::GetMeasureNativePresetLoadTime());
    // With the file gone, the getter must still not print the assertion seen when the debug file
    // was never read.
    EXPECT_EQ("", testing::internal::GetCapturedStdout()) << "a missing file still counts as read";
}

TEST_F(DesktopSettingsTest, TheDesktopModelSendsNoCurvesAndReportsTheCalibrationAsDone)
{
    Start();
    EXPECT_FALSE(CGlobalSettings::IsKeyboardModel());
    EXPECT_EQ(0, CGlobalSettings::GetSystemParameter(kSystemKindMidi, 1));
    EXPECT_EQ(0, CGlobalSettings::GetSystemParameter(kSystemKindKeyboard, 16));
    CGlobalSettings::SendVelocitySettingsToKeyboard(true);
    CGlobalSettings::SendAftertouchSettingsToKeyboard(false);
    // Nothing is sent, yet the result is 1, so a caller that waits for the calibration to be
    // delivered can go on.
    EXPECT_EQ(1, CGlobalSettings::SendCalibrationSettingsToKeyboard(true));
    // Both ways out are checked, because the calls above use the direct path (true) as well as the
    // queued one (false).
    EXPECT_TRUE(mBoard.OutputArea(IODRIVER_KBD_LINK).empty());
    EXPECT_TRUE(mBoard.RingMessages(IODRIVER_KBD_LINK).empty());
}

TEST_F(SettingsTest, RecordWritesFromTwoThreadsLandAtTheirOwnAddresses)
{
    Start();
    mBoard.ClearEepromWrites();
    constexpr int kWrites = 400;
    std::thread ui([] {
        // Successive presets differ, so the skip for an unchanged session does not reduce the
        // number of writes counted below.
        for (int i = 0; i < kWrites; ++i)
            CGlobalSettings::SetLastPreset(static_cast<int16_t>(i));
    });
    std::thread io([] {
        for (int i = 0; i < kWrites; ++i)
            CGlobalSettings::SetRebootMode(static_cast<int16_t>(i & 1));
    });
    // Both threads must have ended before the write log is read.
    ui.join();
    io.join();
    int lastSession = 0;
    int reboot = 0;
    for (const auto& write : mBoard.EepromWrites()) {
        // The session record is four bytes at 256 and the reboot mode two at 2048. If one thread's
        // address were mixed with the other's data, the pair of address and size would match
        // neither.
        if (write.address == 256 && write.bytes.size() == 4)
            ++lastSession;
        else if (write.address == 2048 && write.bytes.size() == 2)
            ++reboot;
        else
            ADD_FAILURE() << write.bytes.size() << " bytes written at " << write.address;
    }
    EXPECT_EQ(kWrites, lastSession);
    EXPECT_EQ(kWrites, reboot);
    // The last loop value is 399, which is also the preset left in the record; 399 & 1 gives the
    // reboot mode 1.
    EXPECT_EQ(kWrites - 1, mBoard.EepromWord(258));
    EXPECT_EQ(1, mBoard.EepromWord(2048));
}

TEST_F(SettingsTest, UIDsGeneratedOnTwoThreadsLeaveTheLastCounterInTheRecord)
{
    // A program save on the UI thread and the host's UID command on the IO thread: the record
    // must end with the counter after the last UID, or a restart hands out that UID again.
    mBoard.FillEeprom(0);
    Start();
    // Two times 3000 stays below 65536, so the record can be compared with the whole counter.
    constexpr int kUIDs = 3000;
    const auto generate = [] {
        // The buffer is local to each thread, which leaves the counter and its record as the
        // shared state under test.
        uint8_t uid[kPresetUIDSize];
        for (int i = 0; i < kUIDs; ++i)
            CGlobalSettings::GenerateUID(uid);
    };
    std::thread ui(generate);
    std::thread io(generate);
    ui.join();
    io.join();
    EXPECT_EQ(2u * kUIDs, CGlobalSettings::GetUIDCounter());
    // Counting and storing have to form one step. If one thread took 5 and the other 6, and the
    // first stored last, the record would end at 6 although 6 was already given.
    EXPECT_EQ(2 * kUIDs, mBoard.EepromWord(128));
}
