// The screen frame on the simulated board, through the runner: the first display asks for the
// owner name, the name typed on the panel lands in the EEPROM, the group buttons light one group
// LED each at the panel peer, SAVE is modal, and under "Memory Protect" SAVE does nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/Board/RunnerSessionFixture.h"
#include "tests/LowLevel/DisplayGolden.h"

namespace {

#ifdef RZ_RZBOARD

// Each test builds one timed script of key presses and readings, runs it in a single go through
// Boot, and only then checks the returned text and the screenshots left under mRoot. Script times
// are in milliseconds, so a reading has to come late enough for the press before it to have taken
// effect. The owner dialog is open once the instrument has started, so a script begins by typing
// into it or closing it; group buttons are pressed after that.
class ScreenFrameOnTheBoardTest : public RunnerSessionFixture
{
protected:
    // Boots the instrument; the first multi's load ends with the first full redraw.
    std::string Boot(const std::string& inScript)
    {
        // The setup lines all carry time 0 and stand ahead of inScript, so the tests' own times
        // count from the start.
        return Run("at 0 library\n" + Modules() + "at 0 start rackzantrel\n" + inScript);
    }

    // A press at inMs and its release 50 ms later.
    static std::string Press(int inMs, int inId)
    {
        // Press(1400, 178) gives "at 1400 panel 178 1 0" and "at 1450 panel 178 0 0"; presses
        // closer than 50 ms would overlap.
        return "at " + std::to_string(inMs) + " panel " + std::to_string(inId) + " 1 0\n" + "at " +
               std::to_string(inMs + 50) + " panel " + std::to_string(inId) + " 0 0\n";
    }
};

TEST_F(ScreenFrameOnTheBoardTest, TheFirstDisplayAsksForTheOwnerAndTheTypedNameLandsInTheEeprom)
{
    // The screenshot at 1300 comes before the first key, so it shows the dialog untouched. Key 171
    // is group 3 (168 + 3) and can only light its LED if the dialog has closed by 2000.
    const std::string out = Boot("at 1300 screenshot " + mRoot + "/owner.png\n" + Press(1400, 178) +
                                Press(1600, 190) + Press(1800, 190) + Press(2000, 171) +
                                "at 2200 eeprom 352 12\n"
                                "at 2200 leds\n"
                                "at 2300 end\n");
    std::string error;
    const std::vector<UC::Colour> screen = UC::DisplayTest::ReadPng(mRoot + "/owner.png", error);
    // An empty picture would compare equal to an empty golden, so this must stop the test first.
    ASSERT_FALSE(screen.empty()) << error << out;
    // MAIN shows the board's first multi, so the picture is the board's own.
    const std::string goldenPath = UC::DisplayTest::GoldenPath("FrameBoardOwnerNameOverMain.png");
    if (UC::DisplayTest::Updating())
        UC::DisplayTest::WritePng(goldenPath, screen);
    const std::vector<UC::Colour> golden = UC::DisplayTest::ReadPng(goldenPath, error);
    EXPECT_TRUE(screen == golden) << "the owner dialog over MAIN with \"?\" in edit mode " << error;
    // Byte 352 is 0x0160, which is how the output line names it.
    const std::vector<std::string> eeprom = Lines(out, "eeprom 0x0160:");
    ASSERT_EQ(1u, eeprom.size()) << out;
    // Key 2 gives its first letter; the rest of record 3 is the terminating zeros.
    EXPECT_EQ("eeprom 0x0160: 41 00 00 00 00 00 00 00 00 00 00 00", eeprom[0]);
    const std::vector<std::string> leds = Lines(out, "led banks 0..7:");
    ASSERT_EQ(1u, leds.size()) << out;
    EXPECT_EQ(0u, leds[0].find("led banks 0..7: 08 00")) << "group 3 shows once the dialog has closed";
}

TEST_F(ScreenFrameOnTheBoardTest, ExitWhileTypingStoresTheText)
{
    // No Enter is pressed here: 167 alone has to close the dialog and keep the letter.
    const std::string out = Boot(Press(1400, 178) + Press(1600, 167) + "at 1800 eeprom 352 12\nat 1900 end\n");
    const std::vector<std::string> eeprom = Lines(out, "eeprom 0x0160:");
    ASSERT_EQ(1u, eeprom.size()) << out;
    EXPECT_EQ("eeprom 0x0160: 41 00 00 00 00 00 00 00 00 00 00 00", eeprom[0]);
}

TEST_F(ScreenFrameOnTheBoardTest, EachGroupButtonShowsItsPageWithOneGroupLedLit)
{
    std::string script = Press(1400, 167) + "at 1550 leds\n";
    for (int group = 0; group < 8; ++group) {
        // Group 7 is pressed at 3700 and read at 3900, which still leaves room before the end at
        // 4200.
        const int at = 1600 + 300 * group;
        script += Press(at, 168 + group);
        script += "at " + std::to_string(at + 200) + " screenshot " + mRoot + "/group" + std::to_string(group) +
                  ".png\nat " + std::to_string(at + 200) + " leds log\n";
    }
    const std::string out = Boot(script + "at 4200 end\n");
    std::vector<LedLook> looks = LedLooks(out);
    ASSERT_EQ(9u, looks.size()) << out;
    EXPECT_EQ(0u, looks[0].banks.find("led banks 0..7: 01")) << "the first load lit MAIN's group: " << looks[0].banks;
    // Dropping the reading taken before any group button makes looks[group] line up with the group
    // number.
    looks.erase(looks.begin());
    for (int group = 0; group < 8; ++group) {
        char expected[8];
        // Group 3 gives "08" and group 7 gives "80".
        std::snprintf(expected, sizeof expected, "%02x", 1u << group);
        EXPECT_EQ(0u, looks[group].banks.find(std::string("led banks 0..7: ") + expected)) << looks[group].banks;
        // Comparing the whole list also fails on a repeated message with the right value.
        EXPECT_EQ(std::vector<std::string>{expected}, looks[group].groupBank) << "one message of the group bank";
        std::string error;
        const std::vector<UC::Colour> screen =
            UC::DisplayTest::ReadPng(mRoot + "/group" + std::to_string(group) + ".png", error);
        ASSERT_FALSE(screen.empty()) << error;
        const std::string name = "FrameBoardGroup" + std::to_string(group);
        if (UC::DisplayTest::Updating()) {
            UC::DisplayTest::WritePng(UC::DisplayTest::GoldenPath(name + ".png"), screen);
            continue;
        }
        EXPECT_TRUE(screen == UC::DisplayTest::ReadPng(UC::DisplayTest::GoldenPath(name + ".png"), error))
            << name << " " << error;
    }
}

TEST_F(ScreenFrameOnTheBoardTest, SaveIsModalUntilItsPopupCallsBack)
{
    // Key 171 is pressed twice, at 1800 with the popup open and at 2300 after 167 has closed it,
    // so only the popup can explain a difference.
    std::string script = Press(1400, 167) + "at 1550 leds log\n" + Press(1600, 188) + Press(1800, 171) +
                         "at 2000 leds log\n" + Press(2100, 167) + Press(2300, 171) + "at 2500 leds log\n";
    const std::string out = Boot(script + "at 2600 end\n");
    const std::vector<LedLook> looks = LedLooks(out);
    ASSERT_EQ(3u, looks.size()) << out;
    EXPECT_TRUE(looks[1].groupBank.empty()) << "the group button is dead while SAVE's popup is open: " << looks[1].banks;
    EXPECT_EQ(0u, looks[2].banks.find("led banks 0..7: 08")) << "EXIT made the popup call back with 6: " << looks[2].banks;
}

TEST_F(ScreenFrameOnTheBoardTest, UnderMemoryProtectSaveOpensNothing)
{
    // The setting must be in the EEPROM before Boot; the dump at byte 14 then proves it was still
    // on after the run.
    ASSERT_TRUE(SetSettingInEeprom(kGlobalSettings, 7, 1)) << "Memory Protect on";
    const std::string out = Boot(Press(1400, 167) + Press(1600, 188) + Press(1800, 171) + "at 2000 leds\n" +
                                 "at 2100 eeprom 14 2\nat 2200 end\n");
    ASSERT_EQ((std::vector<std::string>{"eeprom 0x000e: 01 00"}), Lines(out, "eeprom 0x000e:")) << out;
    const std::vector<std::string> leds = Lines(out, "led banks 0..7:");
    ASSERT_EQ(1u, leds.size()) << out;
    EXPECT_EQ(0u, leds[0].find("led banks 0..7: 08")) << "no save popup locked the group buttons: " << leds[0];
}

#endif

}  // namespace
