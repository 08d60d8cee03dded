// The ZR46 rack panel on the simulated board: a ZR46 program loaded from its file shows the panel with
// MOD SELECT highlighted; the arrows and the encoder walk the highlight by the panel's tables; Enter
// opens each section's zoom page at its place (the runner's dialog list) and Exit returns to the
// same highlight.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "HighLevel/CPresetManager.h"
#include "tests/Board/RunnerSessionFixture.h"
#include "tests/HighLevel/DiagramPrograms.h"
#include "tests/HighLevel/ZR46Programs.h"

namespace {

#ifdef RZ_RZBOARD

constexpr int kProgram = 7;
constexpr int kRackGroup = 171;
constexpr int kEnter = 190;
constexpr int kExit = 189;
constexpr int kUp = 204;
constexpr int kDown = 205;
constexpr int kLeft = 206;
constexpr int kRight = 207;
constexpr UC::Colour kOrange = 0x7EE9;
constexpr UC::Colour kPanelGrey = 0x2528;

// The mini panels' places in the panel, by navigation index; the panel stands at (0, 18).
constexpr int kPanelX[13] = {4, 74, 132, 211, 274, 4, 55, 102, 132, 200, 233, 274, 4};
constexpr int kPanelY[13] = {8, 8, 8, 8, 8, 76, 76, 76, 76, 76, 76, 76, 133};

class ZR46RackOnTheBoardTest : public RunnerSessionFixture
{
protected:
    void SetUp() override
    {
        RunnerSessionFixture::SetUp();
        UC::CProgramPreset& scratch = *UC::CPresetManager::GetProgram(4);
        ZR46Programs::Build(4);
        ASSERT_TRUE(UC::DiagramPrograms::WriteFile(
            scratch, mRoot + "/mnt/DataFiles/Programs/P" + std::to_string(kProgram), "ZR46 fixture"));
        scratch.ResetProgram(false);
        scratch.RecountVoiceModules();
        scratch.GetProgramInfo().SetSynthType(0);
    }

    // Boots, loads the ZR46 program and shows RACK by 2400 ms; under the sanitized builds the runner
    // reports nothing.
    std::string RunOnRack(const std::string& inScript)
    {
        const std::string out = Run(BootScript() + "at 1500 preset " + std::to_string(kProgram) + "\n" +
                                    Press(2100, kRackGroup) + inScript);
        EXPECT_EQ(out.find("Sanitizer"), std::string::npos) << out;
        EXPECT_EQ(out.find("runtime error"), std::string::npos) << out;
        return out;
    }
    static std::string Turn(int inMs, int inSteps)
    {
        return At(inMs, "panel 64 " + std::to_string(inSteps) + " 0");
    }
    // The DSP messages logged in [inFromMs, inUntilMs) whose first byte, without the long-message bit,
    // is inCode.
    static int CountDsp(const std::string& inOut, int inCode, int inFromMs, int inUntilMs)
    {
        int count = 0;
        std::istringstream in(inOut);
        for (std::string line; std::getline(in, line);) {
            const size_t at = line.find("dsp received at ");
            const size_t colon = line.find(" ms: ");
            if (at == std::string::npos || colon == std::string::npos)
                continue;
            const int ms = std::atoi(line.c_str() + at + 16);
            if (ms < inFromMs || ms >= inUntilMs)
                continue;
            count += (static_cast<int>(std::stoul(line.substr(colon + 5, 2), nullptr, 16)) & 0x7F) == inCode ? 1 : 0;
        }
        return count;
    }
    // A corner of mini panel i's frame, which no widget covers.
    static UC::Colour FrameFill(const std::vector<UC::Colour>& inScreen, int inIndex)
    {
        return inScreen[static_cast<size_t>(18 + kPanelY[inIndex] + 1) * 320 + kPanelX[inIndex] + 1];
    }
    // The one highlighted mini panel of a screenshot; -1 for none, -2 for more than one.
    int Highlighted(const std::string& inShot) const
    {
        const std::vector<UC::Colour> screen = ReadShot(inShot);
        if (screen.empty())
            return -3;
        int found = -1;
        for (int i = 0; i < 13; ++i) {
            const UC::Colour fill = FrameFill(screen, i);
            if (fill == kOrange)
                found = found == -1 ? i : -2;
            else if (fill != kPanelGrey)
                return -4;
        }
        return found;
    }
};

TEST_F(ZR46RackOnTheBoardTest, TheFirstDisplayHighlightsModSelect)
{
    const std::string out = RunOnRack(Shot(2400, "rack") + "at 2500 dialogs\nat 2600 end\n");
    ExpectGolden("rack", "ZR46RackBoard", "the ZR46 rack panel, MOD SELECT orange");
    EXPECT_EQ(Highlighted("rack"), 0) << out;
    EXPECT_EQ(Lines(out, "dialog 0: CZR46Dialog at (0, 18) 320 x 186").size(), 1u) << out;
}

TEST_F(ZR46RackOnTheBoardTest, TheArrowsAndTheEncoderFollowThePanelsTables)
{
    const std::string script =
        Press(2400, kLeft) + Shot(2500, "left") + Press(2600, kRight) + Shot(2700, "right") +
        Turn(2800, -1) + Shot(2900, "before-first") + Presses(3000, {kRight, kRight}) + Shot(3300, "vcf") +
        Presses(3400, {kUp, kDown}) + Shot(3700, "vcf-stays") + Presses(3800, {kLeft, kLeft, kLeft}) +
        Shot(4200, "porta") + Turn(4300, 1) + Shot(4400, "after-last") + Press(4500, kRight) +
        Shot(4600, "round") + "at 4700 end\n";
    const std::string out = RunOnRack(script);
    EXPECT_EQ(Highlighted("left"), 12) << out;
    EXPECT_EQ(Highlighted("right"), 0);
    EXPECT_EQ(Highlighted("before-first"), 0) << "the encoder stops at MOD SELECT";
    EXPECT_EQ(Highlighted("vcf"), 2);
    EXPECT_EQ(Highlighted("vcf-stays"), 2) << "up and down stay on VCF";
    EXPECT_EQ(Highlighted("porta"), 12);
    EXPECT_EQ(Highlighted("after-last"), 12) << "the encoder stops at Porta";
    EXPECT_EQ(Highlighted("round"), 0) << "right of Porta is MOD SELECT";
}

TEST_F(ZR46RackOnTheBoardTest, EnterOnEachPanelOpensItsPageAtItsPlaceAndExitKeepsTheHighlight)
{
    const char* const opened[13] = {
        "ZR46MatrixMod at (1, 4) 162 x 158",    "CZR46Vco_FULL at (20, 4) 260 x 170",
        "CZR46Vcf_FULL at (55, 4) 202 x 160",   "CZR46Vca_FULL at (140, 4) 160 x 172",
        "CZR46Touch1 at (195, 4) 105 x 172",    "CZR46RingMod_FULL at (20, 55) 155 x 103",
        "CZR46SubOsc_FULL at (35, 55) 176 x 96", "CZR46Feet at (83, 55) 97 x 80",
        "CZR46Preset at (80, 55) 200 x 80",     "CZR46Mix at (165, 55) 130 x 90",
        "CZR46Touch2 at (175, 50) 140 x 106",   "CZR46KbdCtrl at (175, 50) 124 x 92",
        "CZR46Porta at (1, 45) 212 x 158",
    };
    std::string script;
    for (int i = 0; i < 13; ++i) {
        const int t = 2400 + 600 * i;
        script += Press(t, kEnter) + At(t + 150, "dialogs") + Press(t + 250, kExit) +
                  Shot(t + 450, "back" + std::to_string(i)) + Press(t + 500, kRight);
    }
    const std::string out = RunOnRack(script + "at 10300 end\n");
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(Lines(out, std::string("dialog 1: ") + opened[i]).size(), 1u) << opened[i] << "\n" << out;
        EXPECT_EQ(Highlighted("back" + std::to_string(i)), i) << "after " << opened[i];
    }
}

// The matrix page through its own menus (each menu opens on its first item): source "Velocity"
// (item 7), destination "HPF I cut-off" (item 4) make one connection, which the DSP peer receives;
// "LPF I cut-off" (item 8) replaces it; "OFF" removes it and makes none; after "HPF I cut-off" again,
// the unsettled destination 14 removes it and makes none.
TEST_F(ZR46RackOnTheBoardTest, AMatrixRowReachesTheDspPeerAndIsReplacedOrRemovedByTheNextChoice)
{
    constexpr int kAdd = 15;
    constexpr int kRemove = 16;
    const std::string script = Press(2400, kEnter) + Press(2600, kEnter) + Turn(2800, 7) + Press(3000, kEnter) +
                               Press(3200, kRight) + Press(3400, kEnter) + Turn(3600, 4) + Press(3800, kEnter) +
                               "at 4100 dialogs\n" + Press(4400, kEnter) + Turn(4600, 4) + Turn(4700, 4) +
                               Press(4800, kEnter) + Press(5400, kEnter) + Press(5600, kEnter) + Press(6200, kEnter) +
                               Turn(6400, 4) + Press(6600, kEnter) + Press(7200, kEnter) + Turn(7400, 7) +
                               Turn(7500, 7) + Press(7600, kEnter) + Shot(8100, "matrix") + "at 8200 dsp log\nat 8300 end\n";
    const std::string out = RunOnRack(script);
    EXPECT_EQ(Lines(out, "dialog 1: ZR46MatrixMod at (1, 4) 162 x 158").size(), 1u) << out;
    const struct
    {
        const char* what;
        int from, until, adds, removes;
    } steps[] = {
        {"a source alone", 2400, 3800, 0, 0}, {"HPF I cut-off", 3800, 4400, 1, 0}, {"LPF I cut-off", 4800, 5400, 1, 1},
        {"OFF", 5600, 6200, 0, 1},           {"HPF I cut-off again", 6600, 7200, 1, 0},
        {"destination 14", 7600, 8200, 0, 1},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(CountDsp(out, kAdd, step.from, step.until), step.adds) << step.what;
        EXPECT_EQ(CountDsp(out, kRemove, step.from, step.until), step.removes) << step.what;
    }
}

#endif  // RZ_RZBOARD

}  // namespace
