// The SETTING page, its tabs and the wheels and ribbon calibration on the simulated board, through
// the runner: the LCD against golden images, the EEPROM records, the backlight, the DSP, USB and
// keyboard-card peers' logs.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/Board/RunnerSessionFixture.h"

namespace {

#ifdef RZ_RZBOARD

constexpr int kEncoder = 64;
constexpr int kEnter = 190;
constexpr int kExit = 189;
constexpr int kUp = 204;
constexpr int kDown = 205;
constexpr int kLeft = 206;
constexpr int kRight = 207;
constexpr int kHomeGroup = 168;
constexpr int kSettingKey = 162;

// EEPROM addresses of the records.
constexpr int kRecord0 = 0;
constexpr int kRecord3 = 352;
constexpr int kRecord5 = 512;
constexpr int kRecord6 = 1536;
constexpr int kRecord9 = 2304;

using Words = std::vector<int>;

class SettingsPagesOnTheBoardTest : public RunnerSessionFixture
{
protected:
    void KeyboardModel() { std::ofstream(mRoot + "/mnt/Bin/Keyboard.conf") << "Keyboard model\n"; }

    // The SETTING page from the home group.
    static std::string OpenSetting(int inMs) { return Press(inMs, kHomeGroup) + Press(inMs + 200, kSettingKey); }
    // inDelta encoder detents, one a message 20 ms apart.
    static std::string Detents(int inMs, int inDelta)
    {
        return Turns(inMs, inDelta < 0 ? -1 : 1, inDelta < 0 ? -inDelta : inDelta, 20);
    }
    static std::string Eeprom(int inMs, int inAddress, int inWords)
    {
        return At(inMs, "eeprom " + std::to_string(inAddress) + " " + std::to_string(2 * inWords));
    }

    // The words of each "eeprom" look at inAddress, in order.
    static std::vector<Words> Records(const std::string& inOut, int inAddress, size_t inWords = 17)
    {
        char prefix[32];
        std::snprintf(prefix, sizeof prefix, "eeprom 0x%04X: ", inAddress);
        std::vector<Words> looks;
        for (const std::string& line : Lines(inOut, prefix)) {
            const size_t at = line.find(prefix) + std::string(prefix).size();
            std::vector<int> bytes;
            unsigned byte = 0;
            int used = 0;
            for (const char* p = line.c_str() + at; std::sscanf(p, "%x%n", &byte, &used) == 1; p += used)
                bytes.push_back(static_cast<int>(byte));
            Words words;
            for (size_t i = 0; i + 1 < bytes.size() && words.size() < inWords; i += 2)
                words.push_back(static_cast<int16_t>(bytes[i] | bytes[i + 1] << 8));
            looks.push_back(words);
        }
        return looks;
    }
    // The writes of each "eeprom log" look, as "ADDRESS LENGTH bytes", in order.
    static std::vector<std::vector<std::string>> WriteLooks(const std::string& inOut)
    {
        std::vector<std::vector<std::string>> looks(1);
        for (const std::string& line : Lines(inOut, "eeprom ")) {
            if (line.compare(0, 13, "eeprom write ") == 0)
                looks.back().push_back(line.substr(13));
            else if (line.compare(0, 12, "eeprom log: ") == 0)
                looks.emplace_back();
        }
        looks.pop_back();
        return looks;
    }
    // The lines of inOut that contain inPart and were printed at or after inFromMs.
    static int CountAfter(const std::string& inOut, const std::string& inPart, double inFromMs)
    {
        int count = 0;
        size_t from = 0;
        for (size_t end; (end = inOut.find('\n', from)) != std::string::npos; from = end + 1) {
            const std::string line = inOut.substr(from, end - from);
            double at = -1;
            if (line.find(inPart) != std::string::npos && std::sscanf(line.c_str(), "[ %lf ms]", &at) == 1 &&
                at >= inFromMs)
                ++count;
        }
        return count;
    }
    static std::vector<std::string> Popups(const std::string& inOut) { return Lines(inOut, "value popup: "); }
};

TEST_F(SettingsPagesOnTheBoardTest, TheSettingPageOfBothModels)
{
    Run(BootScript() + OpenSetting(2000) + Shot(2500, "SettingDesktop") + At(2600, "end"));
    ExpectGolden("SettingDesktop", "SettingPageDesktop", "four buttons, 2 x 2");
    TearDown();
    SetUp();
    KeyboardModel();
    Run(BootScript() + OpenSetting(2000) + Shot(2500, "SettingKeyboard") + At(2600, "end"));
    ExpectGolden("SettingKeyboard", "SettingPageKeyboard", "five buttons, 3 + 2");
}

// System 1 from the SETTING page: right from MIDI, Enter. With an owner name set the tab opens on
// Knob Mode.
class SystemOneOnTheBoardTest : public SettingsPagesOnTheBoardTest
{
protected:
    void SetUp() override
    {
        SettingsPagesOnTheBoardTest::SetUp();
        ASSERT_TRUE(SetSettingInEeprom(kRecord3, 0, 'A' | 'B' << 8));
        ASSERT_TRUE(SetSettingInEeprom(kRecord3, 1, 0));
    }
    static std::string OpenSystem1(int inMs) { return OpenSetting(inMs) + Presses(inMs + 400, {kRight, kEnter}); }
};

TEST_F(SystemOneOnTheBoardTest, AGlobalTuneEditReachesRecordZeroOnlyWithEnter)
{
    const std::string out = Run(BootScript() + OpenSystem1(2000) + Presses(2800, {kDown, kDown, kEnter}) +
                                Detents(3200, 1) + Eeprom(3400, kRecord0, 16) + Press(3500, kEnter) +
                                Eeprom(3800, kRecord0, 16) + At(3900, "end"));
    const std::vector<Words> looks = Records(out, kRecord0);
    ASSERT_EQ(2u, looks.size()) << out;
    EXPECT_EQ(8128, looks[0][4]) << "the turn is in memory only";
    EXPECT_GT(looks[1][4], 8128) << "Enter writes record 0";
}

TEST_F(SystemOneOnTheBoardTest, BrightnessThreeSetsTheBacklightDutyToThirtyPercent)
{
    const std::string out = Run(BootScript() + OpenSystem1(2000) + Presses(2800, {kDown, kDown, kDown, kDown, kEnter}) +
                                Detents(3400, -3) + At(3600, "backlight") + At(3700, "end"));
    EXPECT_NE(std::string::npos, out.find("backlight 30.0 %")) << out;
}

TEST_F(SystemOneOnTheBoardTest, LeavingByAPageKeyInEditModeWritesRecordZero)
{
    const std::string out = Run(BootScript() + OpenSystem1(2000) + Presses(2800, {kDown, kEnter}) + Detents(3200, 2) +
                                Press(3400, kHomeGroup) + Eeprom(3800, kRecord0, 16) + At(3900, "end"));
    const std::vector<Words> looks = Records(out, kRecord0);
    ASSERT_EQ(1u, looks.size()) << out;
    EXPECT_EQ(26, looks[0][3]) << "Global Transpose stored as the tab closes";
}

TEST_F(SettingsPagesOnTheBoardTest, AnEmptyOwnerNameIsEditedAsSystemOneOpensAndStoredOnLeaving)
{
    // The boot leaves the owner-name dialog with EXIT: no name. Key 2 types 'A' on the keypad.
    const std::string out = Run(BootScript() + OpenSetting(2000) + Presses(2400, {kRight, kEnter}) + Press(2800, 178) +
                                Press(3500, kHomeGroup) + Eeprom(3900, kRecord3, 6) + At(4000, "end"));
    const std::vector<Words> looks = Records(out, kRecord3);
    ASSERT_EQ(1u, looks.size()) << out;
    EXPECT_EQ('A', looks[0][0] & 0xFF) << "the typed character stored in record 3";
}

// The MIDI tab on the desktop model opens on the channel; down reaches MIDI In to USB Out.
TEST_F(SettingsPagesOnTheBoardTest, ARoutingFieldSendsOneUsbMessagePerStepBeforeRecordFive)
{
    const std::string out = Run(BootScript() + OpenSetting(2000) + Press(2400, kEnter) + Presses(2600, {kDown, kEnter}) +
                                Detents(2900, 1) + Eeprom(3000, kRecord5, 9) + Detents(3100, -1) + Eeprom(3200, kRecord5, 9) +
                                Press(3300, kEnter) + Eeprom(3600, kRecord5, 9) + At(3700, "end"));
    const std::vector<Words> looks = Records(out, kRecord5);
    ASSERT_EQ(3u, looks.size()) << out;
    EXPECT_EQ(0, looks[0][6]) << "record 5 not written by the step";
    EXPECT_EQ(0, looks[1][6]);
    EXPECT_EQ(1, CountAfter(out, "host receives f0 00 3a 7e", 2900) - CountAfter(out, "host receives f0 00 3a 7e", 3000))
        << out;
    EXPECT_EQ(1, CountAfter(out, "host receives f0 00 3a 7e", 3100) - CountAfter(out, "host receives f0 00 3a 7e", 3200));
    EXPECT_EQ(0, CountAfter(out, "host receives f0 00 3a 7e", 3300)) << "Enter sends nothing more";
}

TEST_F(SettingsPagesOnTheBoardTest, LeavingTheMidiOrSystemTwoTabByAPageKeyInEditModeWritesNoRecord)
{
    const std::string midi = Run(BootScript() + OpenSetting(2000) + Press(2400, kEnter) + Presses(2600, {kDown, kEnter}) +
                                 Detents(2900, 1) + Press(3100, kHomeGroup) + Eeprom(3500, kRecord5, 9) + At(3600, "end"));
    ASSERT_EQ(1u, Records(midi, kRecord5).size()) << midi;
    EXPECT_EQ(0, Records(midi, kRecord5)[0][6]);
    TearDown();
    SetUp();
    const std::string system2 = Run(BootScript() + OpenSetting(2000) + Presses(2400, {kDown, kEnter}) +
                                    Presses(2800, {kDown, kDown, kEnter}) + Detents(3200, 1) + Press(3400, kHomeGroup) +
                                    Eeprom(3800, kRecord0, 16) + At(3900, "end"));
    ASSERT_EQ(1u, Records(system2, kRecord0).size()) << system2;
    EXPECT_EQ(0, Records(system2, kRecord0)[0][15]) << "Invert Switch Pedal stays in memory";
}

TEST_F(SettingsPagesOnTheBoardTest, MClockBackToInternSendsTheStoredTempoOnce)
{
    const std::string out = Run(BootScript() + OpenSetting(2000) + Presses(2400, {kDown, kEnter}) + Press(2800, kEnter) +
                                Detents(3000, 1) + Detents(3200, -1) + Press(3400, kEnter) + At(3700, "dsp log") +
                                At(3800, "end"));
    // Parameter 4 of module 93 travels as the block's word 2, the tempo as the float 120.0.
    EXPECT_EQ(1, Sent(out, "d4 00 5d 01 02", 3000)) << out;
    EXPECT_EQ(1, Sent(out, "d4 00 5d 01 02 00 00 00 00 00 f0 42", 3200));
}

TEST_F(SettingsPagesOnTheBoardTest, KeyLearnTakesThePlayedNoteAndEnterStoresIt)
{
    KeyboardModel();
    const std::string out =
        Run(BootScript() + OpenSetting(2000) + Presses(2400, {kRight, kRight, kEnter}) +
            Presses(2800, {kDown, kDown, kDown, kDown, kEnter}) + At(3400, "key on 60 100") + At(3450, "key off 60") +
            Eeprom(3600, kRecord0, 16) + Shot(3650, "KeyLearn") + Press(3700, kEnter) + Eeprom(4000, kRecord0, 16) +
            At(4100, "end"));
    const std::vector<Words> looks = Records(out, kRecord0);
    ASSERT_EQ(2u, looks.size()) << out;
    EXPECT_EQ(57, looks[0][11]) << "learned in memory only";
    EXPECT_EQ(60, looks[1][11]);
    ExpectGolden("KeyLearn", "SettingSystem2KeyLearn", "Sequence Start Key reads C3");
}

TEST_F(SettingsPagesOnTheBoardTest, ResetWritesTheDefaultsSendsTheCurvesAndNothingElse)
{
    KeyboardModel();
    ASSERT_TRUE(SetSettingInEeprom(kRecord0, 4, 9000));
    ASSERT_TRUE(SetSettingInEeprom(kRecord5, 2, 5));
    ASSERT_TRUE(SetSettingInEeprom(kRecord6, 3, 5000));
    ASSERT_TRUE(SetSettingInEeprom(kRecord3, 0, 'A' | 'B' << 8));
    ASSERT_TRUE(SetSettingInEeprom(kRecord9, 9, 300));
    const std::string out = Run(BootScript() + OpenSetting(2000) + At(2300, "dsp log") + Presses(2400, {kLeft, kEnter}) +
                                Press(2700, kEnter) + Eeprom(3000, kRecord0, 16) + Eeprom(3000, kRecord5, 9) +
                                Eeprom(3000, kRecord6, 17) + Eeprom(3000, kRecord3, 6) + Eeprom(3000, kRecord9, 17) +
                                At(3100, "dsp log") + At(3200, "end"));
    ASSERT_EQ(1u, Records(out, kRecord0).size()) << out;
    EXPECT_EQ((Words{10, 1, 1, 24, 8128, 0, 6, 0, 1, 0, 0, 57, 2, 120, 0, 0}), Records(out, kRecord0)[0]);
    const Words midi = Records(out, kRecord5, 9)[0];
    EXPECT_EQ((Words{1, 1, 1, 0, 1, 0, 0, 0}), Words(midi.begin() + 1, midi.end()));
    EXPECT_EQ((Words{0, 0, 4064, 4064, 8128, 8128, 12192, 12192, 16256, 16256, 0, 0, 8128, 8128, 16256, 16256, 3}),
              Records(out, kRecord6)[0]);
    EXPECT_EQ(0, Records(out, kRecord3)[0][0]) << "owner name empty";
    EXPECT_EQ(300, Records(out, kRecord9)[0][9]) << "the calibration survives";
    EXPECT_EQ(1, CountAfter(out, "card receives velocity curve", 2700)) << out;
    EXPECT_EQ(1, CountAfter(out, "card receives aftertouch curve", 2700));
    EXPECT_EQ(0, Sent(out, "", 2700)) << "nothing to the DSPs";
    EXPECT_EQ(0, CountAfter(out, "host receives", 2700)) << "nothing to the USB controller";
}

// The velocity tab: down from MIDI on the keyboard model. Without full access it opens on the
// velocity Recall field.
class VelocityTabOnTheBoardTest : public SettingsPagesOnTheBoardTest
{
protected:
    void SetUp() override
    {
        SettingsPagesOnTheBoardTest::SetUp();
        KeyboardModel();
    }
    void WriteCurve(const std::string& inName, const std::vector<int16_t>& inWords)
    {
        std::vector<uint8_t> bytes;
        for (int16_t word : inWords) {
            bytes.push_back(static_cast<uint8_t>(word & 0xFF));
            bytes.push_back(static_cast<uint8_t>((word >> 8) & 0xFF));
        }
        Write("/mnt/DataFiles/KeyboardSettings/" + inName, bytes.data(), static_cast<int32_t>(bytes.size()));
    }
    static std::string OpenTab(int inMs) { return OpenSetting(inMs) + Presses(inMs + 400, {kDown, kEnter}); }
    // Recall... and the menu's item inItem.
    static std::string Recall(int inMs, int inItem)
    {
        std::vector<int> keys{kEnter};
        keys.insert(keys.end(), static_cast<size_t>(inItem), kDown);
        keys.push_back(kEnter);
        return Presses(inMs, keys);
    }
};

TEST_F(VelocityTabOnTheBoardTest, RecallingSoftReadsVelocityTwoWritesRecordSixAndSendsTheCurve)
{
    const std::vector<int16_t> soft{0, 0, 3000, 5000, 7000, 9000, 11000, 13000, 16256, 16256};
    WriteCurve("Velocity2", soft);
    const std::string out = Run(BootScript() + OpenTab(2000) + Recall(2800, 2) + Eeprom(3600, kRecord6, 17) +
                                Shot(3650, "VelocitySoft") + At(3700, "end"));
    ASSERT_EQ(1u, Records(out, kRecord6).size()) << out;
    const Words record = Records(out, kRecord6)[0];
    EXPECT_EQ(Words(soft.begin(), soft.end()), Words(record.begin(), record.begin() + 10));
    EXPECT_EQ(1, CountAfter(out, "card receives velocity curve (30 bytes)", 2800)) << out;
    ExpectGolden("VelocitySoft", "SettingVelocityTabSoft", "the recalled curve in the velocity editor");
}

TEST_F(VelocityTabOnTheBoardTest, AMissingOrShortFileLeavesTheCurveAndStillSendsIt)
{
    WriteCurve("Velocity4", {0, 0, 3000});
    const std::string out = Run(BootScript() + OpenTab(2000) + Recall(2800, 3) + Recall(3600, 4) +
                                Eeprom(4400, kRecord6, 17) + At(4500, "end"));
    ASSERT_EQ(1u, Records(out, kRecord6).size()) << out;
    const Words record = Records(out, kRecord6)[0];
    EXPECT_EQ((Words{0, 0, 4064, 4064}), Words(record.begin(), record.begin() + 4));
    EXPECT_EQ(1, CountAfter(out, "card receives velocity curve", 2800) - CountAfter(out, "card receives velocity curve", 3600))
        << "Hard, missing";
    EXPECT_EQ(1, CountAfter(out, "card receives velocity curve", 3600)) << "Wide, short";
}

TEST_F(VelocityTabOnTheBoardTest, AftertouchPointZeroStaysAtOutputZero)
{
    WriteCurve("Aftertouch1", {0, 5000, 8000, 9000, 16256, 16256});
    // Right from the velocity Recall reaches the aftertouch side.
    const std::string out = Run(BootScript() + OpenTab(2000) + Presses(2800, {kRight, kDown}) + Recall(3000, 1) +
                                Eeprom(3800, kRecord6, 17) + At(3900, "end"));
    ASSERT_EQ(1u, Records(out, kRecord6).size()) << out;
    const Words record = Records(out, kRecord6)[0];
    EXPECT_EQ((Words{0, 0, 8000, 9000, 16256, 16256}), Words(record.begin() + 10, record.begin() + 16));
    EXPECT_EQ(1, CountAfter(out, "card receives aftertouch curve (22 bytes)", 3000));
}

// Down from Recall to the curve, Enter: point edit; up selects point 1, which the joystick's
// horizontal axis (panel 22) moves.
TEST_F(VelocityTabOnTheBoardTest, PointEditingSendsEachMoveAndExitWritesRecordSixOnce)
{
    const std::string out = Run(BootScript() + OpenTab(2000) + Presses(2800, {kDown, kEnter}) + At(3000, "valuepopup") +
                                At(3050, "eeprom log") + Press(3100, kUp) + At(3300, "panel 22 15 255") +
                                Eeprom(3600, kRecord6, 17) + At(3600, "eeprom log") + Press(3700, kExit) +
                                Eeprom(4000, kRecord6, 17) + At(4500, "eeprom log") + At(4600, "end"));
    const std::vector<std::vector<std::string>> writes = WriteLooks(out);
    ASSERT_EQ(3u, writes.size()) << out;
    EXPECT_EQ(std::vector<std::string>{}, writes[1]) << "no write while the point moves";
    EXPECT_EQ((std::vector<std::string>{"0x0600 32 bytes", "0x0620 2 bytes"}), writes[2])
        << "record 6, its 34 bytes in two page writes, once";
    EXPECT_NE(std::string::npos, out.find("value popup: shown \"Use Joystick to move points\"")) << out;
    const std::vector<Words> looks = Records(out, kRecord6);
    ASSERT_EQ(2u, looks.size()) << out;
    EXPECT_EQ(4064, looks[0][2]) << "the move is in memory only";
    EXPECT_GT(looks[1][2], 4064) << "EXIT ends point editing and writes record 6";
    EXPECT_LE(1, CountAfter(out, "card receives velocity curve", 3300) - CountAfter(out, "card receives velocity curve", 3600))
        << "the move reaches the card at once";
}

TEST_F(VelocityTabOnTheBoardTest, WithFullAccessSensitiveStoresAftertouchTwoAndWritesNoRecord)
{
    std::filesystem::create_directories(mRoot + "/mnt/DataFiles/KeyboardSettings");
    std::string script = BootScript();
    for (int id : {176, 139, 155})
        script += At(1600 + (id == 176 ? 0 : id == 139 ? 10 : 20), "panel " + std::to_string(id) + " 1 0");
    for (int id : {176, 139, 155})
        script += At(1700, "panel " + std::to_string(id) + " 0 0");
    // The combination's numeric key starts a preset number: its load is over by 4000.
    // The tab opens on the velocity Save: right twice reaches the aftertouch Save.
    const std::string out = Run(script + OpenTab(4000) + Presses(4800, {kRight, kRight}) + At(4990, "eeprom log") +
                                Recall(5000, 2) + At(5800, "eeprom log") + At(5900, "end"));
    std::ifstream file(mRoot + "/mnt/DataFiles/KeyboardSettings/Aftertouch2", std::ios::binary);
    ASSERT_TRUE(file.good()) << out;
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(12u, bytes.size());
    const std::vector<std::vector<std::string>> writes = WriteLooks(out);
    ASSERT_EQ(2u, writes.size()) << out;
    EXPECT_EQ(std::vector<std::string>{}, writes[1]) << "storing a curve writes no EEPROM record";
}

// The calibration: the service combination held on the keyboard model.
class CalibrationOnTheBoardTest : public SettingsPagesOnTheBoardTest
{
protected:
    void SetUp() override
    {
        SettingsPagesOnTheBoardTest::SetUp();
        KeyboardModel();
    }
    static std::string OpenCalibration(int inMs)
    {
        std::string script;
        int at = inMs;
        for (int id : {148, 137, 160, 185})
            script += At(at += 10, "panel " + std::to_string(id) + " 1 0");
        at += 100;
        for (int id : {148, 137, 160, 185})
            script += At(at += 10, "panel " + std::to_string(id) + " 0 0");
        return script;
    }
    // One measurement: the card's answer scripted, then Enter.
    static std::string Measure(int inMs, int inPitch, int inMod, int inRibbon)
    {
        return At(inMs, "card raw " + std::to_string(inPitch) + " " + std::to_string(inMod) + " " +
                            std::to_string(inRibbon)) +
               Press(inMs, kEnter) + At(inMs + 180, "valuepopup");
    }
};

TEST_F(CalibrationOnTheBoardTest, ExitAtTheStartAbortsWithTheDefaultCalibrationNotCalibrated)
{
    ASSERT_TRUE(SetSettingInEeprom(kRecord9, 8, 1));
    ASSERT_TRUE(SetSettingInEeprom(kRecord9, 9, 300));
    const std::string out = Run(BootScript() + OpenCalibration(2000) + Press(2500, kExit) + At(2600, "valuepopup") +
                                Eeprom(2700, kRecord9, 17) + At(2800, "end"));
    EXPECT_NE(std::string::npos, out.find("value popup: shown \"Calibration Aborted\"")) << out;
    ASSERT_EQ(1u, Records(out, kRecord9).size());
    const Words record = Records(out, kRecord9)[0];
    EXPECT_EQ((Words{0, 278, 464, 674, 294, 688, 54, 568, 1033}), Words(record.begin() + 8, record.end()));
    EXPECT_EQ(1, CountAfter(out, "card receives calibration (48 bytes)", 2000)) << "the default calibration sent";
}

TEST_F(CalibrationOnTheBoardTest, AGoodRunStoresTheMeasurementsSendsThemAndShowsLiveValues)
{
    const std::string out =
        Run(BootScript() + OpenCalibration(2000) + Press(2400, kEnter) + Measure(2600, 500, 0, 0) +
            Measure(2800, 700, 0, 0) + Measure(3000, 300, 0, 0) + Measure(3200, 0, 680, 0) + Measure(3400, 0, 290, 0) +
            At(3550, "card midi 0xB8 49 127") + Measure(3600, 0, 0, 60) + Measure(3800, 0, 0, 560) +
            Measure(4000, 0, 0, 1030) + Press(4200, kEnter) + At(4400, "card midi 0xE8 0x10 0x40") +
            Shot(4500, "CalibrationDone") + Eeprom(4600, kRecord9, 17) + At(4700, "end"));
    const std::vector<std::string> popups = Popups(out);
    ASSERT_EQ(8u, popups.size()) << out;
    EXPECT_NE(std::string::npos, popups[0].find("OK, Pitch Center = 0x01F4"));
    EXPECT_NE(std::string::npos, popups[7].find("OK, Ribbon Max = 0x0406"));
    ASSERT_EQ(1u, Records(out, kRecord9).size());
    const Words record = Records(out, kRecord9)[0];
    EXPECT_EQ((Words{1, 300, 500, 700, 290, 680, 60, 560, 1030}), Words(record.begin() + 8, record.end()));
    EXPECT_EQ(2, CountAfter(out, "card receives calibration (48 bytes)", 2000)) << "the default, then the measured";
    EXPECT_EQ(1, CountAfter(out, "card receives calibration (48 bytes)", 4200));
    ExpectGolden("CalibrationDone", "CalibrationSuccessful", "the pitch wheel's live value 0x2010");
}

TEST_F(CalibrationOnTheBoardTest, MeasurementsThatFailTheirCheckAreRefused)
{
    struct Case
    {
        const char* what;
        std::vector<std::vector<int>> answers;  // pitch, modulation, ribbon
        const char* last;
    };
    const Case cases[] = {
        {"pitch maximum at the centre", {{500, 0, 0}, {500, 0, 0}}, "Invalid calibration: try again"},
        {"pitch minimum at the centre", {{500, 0, 0}, {700, 0, 0}, {500, 0, 0}}, "Invalid calibration: try again"},
        {"any modulation minimum", {{500, 0, 0}, {700, 0, 0}, {300, 0, 0}, {0, 600, 0}, {0, 900, 0}},
         "OK, Mod Min = 0x0384"},
        {"the ribbon not pressed",
         {{500, 0, 0}, {700, 0, 0}, {300, 0, 0}, {0, 600, 0}, {0, 100, 0}, {0, 0, 60}},
         "RIBBON NOT PRESSED!"},
    };
    for (const Case& c : cases) {
        std::string script = BootScript() + OpenCalibration(2000) + Press(2400, kEnter);
        for (size_t i = 0; i < c.answers.size(); ++i)
            script += Measure(2600 + 200 * static_cast<int>(i), c.answers[i][0], c.answers[i][1], c.answers[i][2]);
        const std::string out = Run(script + At(4000, "end"));
        const std::vector<std::string> popups = Popups(out);
        ASSERT_EQ(c.answers.size(), popups.size()) << c.what << out;
        EXPECT_NE(std::string::npos, popups.back().find(c.last)) << c.what << ": " << popups.back();
    }
}

// Over the velocity tab, whose curve editors hold both MIDI listener places: the tab closes first.
TEST_F(CalibrationOnTheBoardTest, OpenedOverTheVelocityTabItSeesTheRibbon)
{
    const std::string out =
        Run(BootScript() + OpenSetting(1600) + Presses(2000, {kDown, kEnter}) + OpenCalibration(2400) +
            Press(2800, kEnter) + Measure(3000, 500, 0, 0) + Measure(3200, 700, 0, 0) + Measure(3400, 300, 0, 0) +
            Measure(3600, 0, 680, 0) + Measure(3800, 0, 290, 0) + At(3950, "card midi 0xB8 49 127") +
            Measure(4000, 0, 0, 60) + At(4300, "end"));
    const std::vector<std::string> popups = Popups(out);
    ASSERT_EQ(6u, popups.size()) << out;
    EXPECT_NE(std::string::npos, popups.back().find("OK, Ribbon Min = 0x003C")) << popups.back();
}

TEST_F(CalibrationOnTheBoardTest, EnterTwiceWhileAnAnswerIsAwaitedSendsOneRequest)
{
    const std::string out = Run(BootScript() + OpenCalibration(2000) + Presses(2400, {kEnter, kEnter, kEnter}) +
                                At(2800, "end"));
    EXPECT_EQ(1, CountAfter(out, "card receives raw controller request", 2000)) << out;
}

#endif

}  // namespace
