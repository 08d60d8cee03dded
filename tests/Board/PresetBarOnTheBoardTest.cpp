// The preset bar on the simulated board, through the runner: numbers typed on the numeric keys
// load their preset (or nothing), a MIDI program change shows its preset in red until the load,
// and the MIDI mark lights at the next heartbeat and goes out four after the last message.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/Board/RunnerSessionFixture.h"
#include "tests/LowLevel/DisplayGolden.h"

namespace {

#ifdef RZ_RZBOARD

constexpr int kBarTop = 204;
constexpr int kBarEnd = 234;

class PresetBarOnTheBoardTest : public RunnerSessionFixture
{
protected:
    std::string Boot(const std::string& inScript)
    {
        // EXIT at 1400 closes the owner-name dialog of the first display.
        return Run(BootScript() + inScript);
    }


    // The four digits of a number on the numeric keys (176 is 0), 200 ms apart from inMs on.
    static std::string Type(int inMs, const char* inDigits)
    {
        std::string script;
        for (int i = 0; inDigits[i] != '\0'; ++i)
            script += Press(inMs + 200 * i, 176 + (inDigits[i] - '0'));
        return script;
    }


    // Lines 204 to 233 of a screenshot; every other line black.
    std::vector<UC::Colour> Bar(const std::string& inName) const
    {
        std::string error;
        std::vector<UC::Colour> screen = UC::DisplayTest::ReadPng(mRoot + "/" + inName + ".png", error);
        EXPECT_FALSE(screen.empty()) << error;
        for (int y = 0; y < UC::kScreenHeight && !screen.empty(); ++y)
            if (y < kBarTop || y >= kBarEnd)
                for (int x = 0; x < UC::kScreenWidth; ++x)
                    screen[y * UC::kScreenWidth + x] = 0;
        return screen;
    }

    static UC::Colour Pixel(const std::vector<UC::Colour>& inScreen, int inX, int inY)
    {
        return inScreen.empty() ? 0 : inScreen[inY * UC::kScreenWidth + inX];
    }

    static bool HasRedIn(const std::vector<UC::Colour>& inScreen, int inX0, int inX1, int inY0, int inY1)
    {
        for (int y = inY0; y < inY1 && !inScreen.empty(); ++y)
            for (int x = inX0; x < inX1; ++x)
                if (inScreen[y * UC::kScreenWidth + x] == 0x7C00)
                    return true;
        return false;
    }
};

TEST_F(PresetBarOnTheBoardTest, TypedNumbersLoadTheirMultiOrNothing)
{
    const std::string out = Boot(Type(1600, "1105") + "at 2500 dsp log\n" + Shot(2600, "after1105") +
                                 Type(2700, "1300") + Shot(3600, "after1300") + "at 3700 dsp log\nat 3800 end\n");
    // NEW_PRESET of the top level names the multi: 1105 is 0x0451.
    EXPECT_NE(std::string::npos, out.find("dsp received 21 00 04 51")) << out;
    EXPECT_EQ(std::string::npos, out.find("dsp received 21 00 05 14")) << "1300 loads nothing";
    EXPECT_NE(std::string::npos, out.find("preset manager: current preset 1105")) << out;
    EXPECT_TRUE(Bar("after1105") == Bar("after1300")) << "the entry shows the current number again";
}

TEST_F(PresetBarOnTheBoardTest, AProgramChangeShowsItsPresetInRedUntilTheLoad)
{
    // Program 12 in program mode, then program change 5 on the global channel: program 5.
    const std::string out =
        Boot(Type(1500, "0012") + "at 2500 midi 0xC0 0x05\n" + Shot(2580, "pending") + Shot(3100, "loaded") +
             "at 3200 end\n");
    EXPECT_NE(std::string::npos, out.find("CPresetManager::LoadProgram(5)")) << out;
    const std::vector<UC::Colour> pending = Bar("pending");
    EXPECT_TRUE(HasRedIn(pending, 149, 189, 207, 222)) << "the digits in red";
    EXPECT_FALSE(HasRedIn(Bar("loaded"), 149, 189, 207, 222)) << "the load's refresh shows them black";
    const std::string golden = UC::DisplayTest::GoldenPath("PresetBarBoardPendingProgramChange.png");
    if (UC::DisplayTest::Updating())
        UC::DisplayTest::WritePng(golden, pending);
    std::string error;
    EXPECT_TRUE(pending == UC::DisplayTest::ReadPng(golden, error)) << "lines 204 to 233 " << error;
}

TEST_F(PresetBarOnTheBoardTest, TheMidiMarkLightsAtTheNextHeartbeatAndGoesOutFourAfter)
{
    const std::string out = Boot(Shot(2480, "before") + "at 2500 midi 0x90 0x3C 0x40\n" + Shot(2590, "lit") +
                                 Shot(2660, "still") + Shot(2850, "out") + "at 2900 end\n");
    const UC::Colour background = Pixel(Bar("before"), 18, 212);
    EXPECT_NE(0x7C00, background);
    EXPECT_EQ(0x7C00, Pixel(Bar("lit"), 18, 212)) << out;
    EXPECT_EQ(0x7C00, Pixel(Bar("still"), 18, 212));
    EXPECT_EQ(background, Pixel(Bar("out"), 18, 212));
}

// A fresh library has no file for the start-up multi. Without a preset loaded by hand, a note on
// the global channel (from MIDI, and on the keyboard model from its own keys) reaches slot 1, whose
// mark lights beside the input mark, and a program change loads the preset of the current bank.
TEST_F(PresetBarOnTheBoardTest, AFreshRootsStartUpMultiPlaysNotesAndTakesAProgramChange)
{
    constexpr int kMarkRadius = 6;
    const struct
    {
        bool keyboard;
        const char* note;
    } cases[] = {{false, "midi 0x90 0x3C 0x40"}, {true, "key on 60 100"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        std::filesystem::remove_all(mRoot + "/mnt/DataFiles");
        std::filesystem::remove(mRoot + "/mnt/Bin/Keyboard.conf");
        if (c.keyboard)
            std::ofstream(mRoot + "/mnt/Bin/Keyboard.conf") << "Keyboard model\n";
        const std::string out = Boot(Shot(2480, "before") + At(2500, c.note) + Shot(2590, "lit") +
                                     At(2800, "midi 0xC0 0x05") + At(3400, "end"));
        ASSERT_FALSE(std::filesystem::exists(mRoot + "/mnt/DataFiles/Multis/M0")) << "the start-up multi has no file";
        const std::vector<UC::Colour> before = Bar("before");
        const std::vector<UC::Colour> lit = Bar("lit");
        ASSERT_EQ(before.size(), lit.size());
        int slotMark = 0;
        for (int y = kBarTop; y < kBarEnd; ++y)
            for (int x = 0; x < UC::kScreenWidth; ++x) {
                const bool inputMark = (x - 18) * (x - 18) + (y - 212) * (y - 212) <= kMarkRadius * kMarkRadius;
                slotMark += !inputMark && before[y * UC::kScreenWidth + x] != lit[y * UC::kScreenWidth + x] ? 1 : 0;
            }
        EXPECT_GT(slotMark, 0) << "slot 1's mark lights\n" << out;
        EXPECT_NE(std::string::npos, out.find("CPresetManager::LoadMulti(1005)")) << "program 5 of the multis' bank\n"
                                                                                << out;
    }
}

#endif

}  // namespace
