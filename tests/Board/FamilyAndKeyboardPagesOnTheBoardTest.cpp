// The keyboard-follow editor, the joystick mixer page and the Dravik, Wexa, ZR46 and Tovrin
// single-module pages opened from the rack on the simulated board: the picture of each page, the
// editor's tabs, its mode switch and key learning as the DSP peer sees them, and the mixer's point
// editing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "HighLevel/CPresetManager.h"
#include "tests/Board/RunnerSessionFixture.h"
#include "tests/HighLevel/RackPrograms.h"
#include "tests/LowLevel/DisplayGolden.h"

namespace {

#ifdef RZ_RZBOARD

constexpr int kProgram = 7;
constexpr int kEnter = 190;
constexpr int kExit = 189;
constexpr int kUp = 204;
constexpr int kDown = 205;
constexpr int kLeft = 206;
constexpr int kRight = 207;
constexpr int kRackGroup = 171;
constexpr int kMainEncoder = 64;
constexpr int kOpened = 3000;

using ModuleList = std::vector<UC::DiagramPrograms::Module>;

// The product's keyboard and joystick mixer beside an output.
const ModuleList kProductModules = {{0, 0}, {22, 0}, {36, 0}};
// One module of each single-module page, with an output.
const ModuleList kFamilyModules = {{22, 0}, {3, 3}, {11, 3}, {2, 1}, {10, 1}, {34, 1},
                                {4, 2},  {13, 2}, {15, 2}, {5, 7}, {12, 7}};

class FamilyAndKeyboardPagesOnTheBoardTest : public RunnerSessionFixture
{
protected:
    void SetUp() override
    {
        RunnerSessionFixture::SetUp();
        std::ofstream(mRoot + "/mnt/Bin/Debug.conf") << "EnableFullAccess 1\n";
    }

    void WriteProgram(const ModuleList& inModules)
    {
        mModules = inModules;
        UC::CProgramPreset& scratch = *UC::CPresetManager::GetProgram(4);
        UC::DiagramPrograms::Voice voice;
        voice.mModules = inModules;
        UC::RackPrograms::Build(scratch, voice);
        ASSERT_TRUE(UC::DiagramPrograms::WriteFile(
            scratch, mRoot + "/mnt/DataFiles/Programs/P" + std::to_string(kProgram), "Pages"));
        scratch.ResetProgram(false);
    }
    // The module's tile on the rack: the modules in ascending id order, eight a row.
    int Tile(int inModule) const
    {
        std::vector<int> ids;
        for (const UC::DiagramPrograms::Module& module : mModules)
            ids.push_back(module.mId);
        std::sort(ids.begin(), ids.end());
        return static_cast<int>(std::find(ids.begin(), ids.end(), inModule) - ids.begin());
    }
    // Boots, loads the program, shows RACK, walks to the module's tile and opens its page by 3000 ms.
    std::string RunOnPage(int inModule, const std::string& inScript)
    {
        std::vector<int> keys(static_cast<size_t>(Tile(inModule) / 8), kDown);
        keys.insert(keys.end(), static_cast<size_t>(Tile(inModule) % 8), kRight);
        keys.push_back(kEnter);
        std::string walk;
        for (size_t i = 0; i < keys.size(); ++i)
            walk += Press(kOpened - 50 * static_cast<int>(keys.size() - 1 - i), keys[i], 20);
        return Run(BootScript() + "at 1500 preset " + std::to_string(kProgram) + "\n" + Press(2100, kRackGroup) +
                   walk + inScript);
    }
    // The keyboard module's curve messages of slot 1 from inFromMs on, in the order received: the
    // two bytes after the eight header bytes, which carry the curve's low and high notes.
    static std::vector<std::pair<int, int>> LowHigh(const std::string& inOut, int inFromMs)
    {
        std::vector<std::pair<int, int>> values;
        const std::string bytes = ": d4 01 00 ";
        for (const std::string& line : Lines(inOut, "dsp received at ")) {
            const size_t at = line.find(bytes);
            const int ms = std::stoi(line.substr(line.find("dsp received at ") + 16));
            const size_t low = at + 2 + 3 * 8;
            if (ms >= inFromMs && at != std::string::npos && line.size() > low + 5)
                values.emplace_back(std::stoi(line.substr(low, 2), nullptr, 16),
                                    std::stoi(line.substr(low + 3, 2), nullptr, 16));
        }
        return values;
    }

    ModuleList mModules;
};

TEST_F(FamilyAndKeyboardPagesOnTheBoardTest, EachPageOpensFromTheRackAsItsPicture)
{
    struct Case
    {
        const ModuleList* mModules;
        int mModule;
        const char* mGolden;
    };
    const Case cases[] = {
        {&kProductModules, 0, "FamilyBoardKeyboardFollow"}, {&kProductModules, 36, "FamilyBoardJoyMixer"},
        {&kFamilyModules, 3, "FamilyBoardDravikOsc"},       {&kFamilyModules, 11, "FamilyBoardDravikFilter"},
        {&kFamilyModules, 2, "FamilyBoardWexaVco"},         {&kFamilyModules, 10, "FamilyBoardWexaVcf"},
        {&kFamilyModules, 34, "FamilyBoardWexaRingMod"},    {&kFamilyModules, 4, "FamilyBoardZR46Vco"},
        {&kFamilyModules, 13, "FamilyBoardZR46Vcf"},        {&kFamilyModules, 15, "FamilyBoardZR46Env"},
        {&kFamilyModules, 5, "FamilyBoardTovrinOsc"},       {&kFamilyModules, 12, "FamilyBoardTovrinFilter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mGolden);
        WriteProgram(*c.mModules);
        const std::string out = RunOnPage(c.mModule, Shot(kOpened + 300, "page") + At(kOpened + 400, "end"));
        ASSERT_FALSE(ReadShot("page").empty()) << out;
        ExpectGolden("page", c.mGolden, "opened from the rack");
    }
}

TEST_F(FamilyAndKeyboardPagesOnTheBoardTest, EnterOnATabShowsItsCurvePageAndFocusesTheNextTab)
{
    WriteProgram(kProductModules);
    // The focus opens on "KF2", the first enabled tab; one step right is "KF3".
    const std::string out = RunOnPage(0, Presses(kOpened + 100, {kRight}) + Shot(kOpened + 400, "kf3") +
                                             Press(kOpened + 500, kEnter) + Shot(kOpened + 800, "curve3") +
                                             At(kOpened + 900, "end"));
    ASSERT_FALSE(ReadShot("curve3").empty()) << out;
    EXPECT_NE(PageArea(ReadShot("kf3")), PageArea(ReadShot("curve3")));
    ExpectGolden("curve3", "FamilyBoardKeyboardFollowCurve3", "KF3 grey, KF4 focused, curve page 2");
}

TEST_F(FamilyAndKeyboardPagesOnTheBoardTest, SwitchingCurveThreesModePlacesLowAndHighAtTheDsp)
{
    WriteProgram(kProductModules);
    // KF3, down into its curve page (the mode value), Enter, then the encoder: II, back to I, and I again.
    const std::string out =
        RunOnPage(0, Presses(kOpened + 100, {kRight, kEnter, kDown, kEnter}) +
                         Turn(kOpened + 600, kMainEncoder, 1) + Shot(kOpened + 800, "modeII") +
                         Turn(kOpened + 1000, kMainEncoder, -1) + Turn(kOpened + 1400, kMainEncoder, -1) +
                         At(kOpened + 1700, "dsp log") + At(kOpened + 1800, "end"));
    ASSERT_FALSE(ReadShot("modeII").empty()) << out;
    using Notes = std::pair<int, int>;
    const std::vector<Notes> two = LowHigh(out, kOpened + 600);
    ExpectGolden("modeII", "FamilyBoardKeyboardFollowModeII", "curve 3 in mode II: slope 1 and 2, low 50, high 63");
    ASSERT_FALSE(two.empty()) << out;
    EXPECT_EQ(Notes(0, 127), two.front()) << "before the presets";
    EXPECT_NE(two.end(), std::find(two.begin(), two.end(), Notes(50, 63))) << out;
    const std::vector<Notes> back = LowHigh(out, kOpened + 1000);
    const std::vector<Notes> again = LowHigh(out, kOpened + 1400);
    ASSERT_FALSE(back.empty()) << out;
    EXPECT_NE(back.end(), std::find(back.begin(), back.end(), Notes(0, 63))) << "low first, then high";
    EXPECT_EQ(Notes(0, 127), back.back());
    // The mode at its minimum again: low and high stay where they are.
    for (const Notes& notes : again)
        EXPECT_EQ(Notes(0, 127), notes);
}

// Curve 3 in mode I: down from the mode to Low, down to the axis note, right skips the hidden slope 1
// for the slope. Back to the mode, II with the encoder: down from Low skips the hidden axis note for
// slope 1. Each shot is taken well after its key, once the UI tick has drawn the move.
TEST_F(FamilyAndKeyboardPagesOnTheBoardTest, EachModeSkipsTheControlsItHidesOnThePanel)
{
    WriteProgram(kProductModules);
    std::string script = Presses(kOpened + 100, {kRight, kEnter, kDown});
    script += Press(kOpened + 500, kDown) + Press(kOpened + 700, kDown) + Shot(kOpened + 850, "axis") +
              Press(kOpened + 900, kRight) + Shot(kOpened + 1050, "modeIRight");
    // Up twice and left reach the mode again; Enter, one step to II, Enter.
    script += Presses(kOpened + 1100, {kUp, kUp, kLeft}) + Press(kOpened + 1500, kEnter) +
              Turn(kOpened + 1600, kMainEncoder, 1) + Press(kOpened + 1700, kEnter);
    script += Press(kOpened + 1900, kDown) + Shot(kOpened + 2050, "low") + Press(kOpened + 2100, kDown) +
              Shot(kOpened + 2250, "modeIIDown");
    const std::string out = RunOnPage(0, script + At(kOpened + 2400, "end"));
    ASSERT_FALSE(ReadShot("modeIIDown").empty()) << out;
    EXPECT_FALSE(ReadShot("axis") == ReadShot("modeIRight"));
    EXPECT_FALSE(ReadShot("low") == ReadShot("modeIIDown"));
    ExpectGolden("modeIRight", "FamilyBoardKeyboardFollowModeIRightFromAxis", "mode I: the slope focused");
    ExpectGolden("modeIIDown", "FamilyBoardKeyboardFollowModeIIDownFromLow", "mode II: slope 1 focused");
}

TEST_F(FamilyAndKeyboardPagesOnTheBoardTest, EnterOnLowLearnsAHostNoteUntilExit)
{
    WriteProgram(kProductModules);
    const std::string out = RunOnPage(0, Presses(kOpened + 100, {kDown, kDown, kEnter}) +
                                             At(kOpened + 500, "midi 0x90 0x3C 0x40") + Shot(kOpened + 700, "learned") +
                                             Press(kOpened + 800, kExit) + At(kOpened + 1000, "midi 0x90 0x48 0x40") +
                                             At(kOpened + 1300, "dsp log") + At(kOpened + 1400, "end"));
    ASSERT_FALSE(ReadShot("learned").empty()) << out;
    const std::vector<std::pair<int, int>> learned = LowHigh(out, kOpened + 400);
    ASSERT_EQ(1u, learned.size()) << "one note learned, none after Exit: " << out;
    EXPECT_EQ(60, learned[0].first);
    ExpectGolden("learned", "FamilyBoardKeyboardFollowLearned", "low C3 learned on curve 1");
}

TEST_F(FamilyAndKeyboardPagesOnTheBoardTest, OnTheKeyboardModelAKeyOfTheCardIsLearnedToo)
{
    std::ofstream(mRoot + "/mnt/Bin/Keyboard.conf") << "Keyboard model\n";
    WriteProgram(kProductModules);
    const std::string out = RunOnPage(0, Presses(kOpened + 100, {kDown, kDown, kEnter}) +
                                             At(kOpened + 500, "key on 64 100") + Press(kOpened + 800, kExit) +
                                             At(kOpened + 1000, "key on 70 100") + At(kOpened + 1300, "dsp log") +
                                             At(kOpened + 1400, "end"));
    const std::vector<std::pair<int, int>> learned = LowHigh(out, kOpened + 400);
    ASSERT_FALSE(learned.empty()) << out;
    for (const auto& notes : learned)
        EXPECT_EQ(64, notes.first) << "the card's key, nothing after Exit";
}

TEST_F(FamilyAndKeyboardPagesOnTheBoardTest, TheMixersPointEditorTakesTheArrowsAndTheEncoderUntilEnter)
{
    WriteProgram(kProductModules);
    // Down to the point editor, Enter, then up, right and an encoder turn step the points.
    const std::string out =
        RunOnPage(36, Presses(kOpened + 100, {kDown, kEnter}) + Shot(kOpened + 400, "first") +
                          Presses(kOpened + 500, {kUp, kRight}) + Turn(kOpened + 800, kMainEncoder, 1) +
                          Shot(kOpened + 1000, "fourth") + Presses(kOpened + 1100, {kEnter, kUp}) +
                          Shot(kOpened + 1400, "focus") + At(kOpened + 1500, "end"));
    ASSERT_FALSE(ReadShot("focus").empty()) << out;
    EXPECT_NE(PageArea(ReadShot("first")), PageArea(ReadShot("fourth"))) << "another point is selected";
    ExpectGolden("fourth", "FamilyBoardJoyMixerFourthPoint", "point edit, the fourth point red, the focus kept");
    ExpectGolden("focus", "FamilyBoardJoyMixerEnvSwitch", "point edit ended, up from the editor to the env switch");
}

#endif

}  // namespace
