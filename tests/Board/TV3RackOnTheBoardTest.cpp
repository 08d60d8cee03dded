// The TV3 rack panel on the simulated board: a TV3 program loaded from its file, RACK shows the
// panel with CTRL focused, the arrows and the encoder walk the sections, Enter opens the zoom pages
// at their places, and the pages' controls reach the DSP peer.
#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "HighLevel/CPresetManager.h"
#include "tests/Board/RunnerSessionFixture.h"
#include "tests/HighLevel/TV3Programs.h"
#include "tests/LowLevel/DisplayGolden.h"

namespace {

#ifdef RZ_RZBOARD

constexpr int kProgram = 7;
constexpr int kRackGroup = 171;
constexpr int kEncoder = 64;
constexpr int kEnter = 190;
constexpr int kExit = 189;
constexpr int kUp = 204, kDown = 205, kLeft = 206, kRight = 207;

// The sections' panels inside the rack panel, by navigation index; the panel stands at (0, 18).
struct PanelPlace
{
    int x, y, w, h;
};
const PanelPlace kSections[13] = {
    {3, 16, 43, 40},   {45, 16, 51, 40},  {95, 16, 77, 40},   {171, 16, 61, 40}, {231, 16, 87, 40},
    {3, 58, 27, 40},   {29, 58, 28, 40},  {56, 58, 85, 40},   {140, 58, 32, 40}, {171, 58, 80, 40},
    {250, 58, 68, 40}, {3, 100, 66, 32},  {3, 134, 53, 46},
};
const PanelPlace kDecorations[5] = {{68, 100, 41, 32}, {108, 100, 36, 32}, {143, 100, 55, 32}, {197, 100, 61, 32},
                                    {257, 100, 61, 32}};

class TV3RackOnTheBoardTest : public RunnerSessionFixture
{
protected:
    void SetUp() override
    {
        RunnerSessionFixture::SetUp();
        WriteProgram(kProgram, [](UC::CProgramPreset& ioProgram) { UC::TV3Programs::Build(ioProgram); });
    }

    // Boots, loads the TV3 program and shows RACK by 2400 ms.
    std::string RunOnRack(const std::string& inScript)
    {
        return Run(BootScript() + "at 1500 preset " + std::to_string(kProgram) + "\n" + Press(2100, kRackGroup) +
                   inScript);
    }
    // A pixel of a panel's fill that no widget covers, and no focus frame of a neighbour: the middle
    // of its bottom row inside the frame.
    static UC::Colour FillOf(const std::vector<UC::Colour>& inScreen, const PanelPlace& inPanel)
    {
        return inScreen[static_cast<size_t>(18 + inPanel.y + inPanel.h - 2) * 320 + inPanel.x + inPanel.w / 2];
    }
    // The one orange section of a screenshot, -1 for none or several; no decoration is ever orange.
    int FocusedSection(const std::string& inShot) const
    {
        const std::vector<UC::Colour> screen = ReadShot(inShot);
        if (screen.empty())
            return -2;
        int focused = -1;
        for (int i = 0; i < 13; ++i)
            if (FillOf(screen, kSections[i]) == 0x7DE7)
                focused = focused == -1 ? i : -3;
        for (const PanelPlace& decoration : kDecorations)
            if (FillOf(screen, decoration) != 0x3DEC)
                return -4;
        return focused;
    }
    // The connection-amount messages of slot 1 that the DSP peer received from inFromMs to inToMs:
    // (connection index, amount), in order.
    static std::vector<std::pair<int, int>> Amounts(const std::string& inOut, int inFromMs, int inToMs)
    {
        std::vector<std::pair<int, int>> amounts;
        for (const std::string& line : Lines(inOut, "dsp received at ")) {
            const size_t at = line.find("dsp received at ") + 16;
            const int ms = std::stoi(line.substr(at));
            const size_t bytes = line.find(": 8d 01 00 ");
            if (ms < inFromMs || ms >= inToMs || bytes == std::string::npos)
                continue;
            unsigned index = 0, low = 0, high = 0;
            if (std::sscanf(line.c_str() + bytes + 11, "%x %x %x", &index, &low, &high) == 3)
                amounts.emplace_back(static_cast<int>(index), static_cast<int>(low | high << 8));
        }
        return amounts;
    }
};

// The connections of the fixture program by index: 2:0 -> 1:0, 53:0 -> 1:0, 53:0 -> 2:0.
constexpr int kCrossMod = 0, kLfoToVco1 = 1, kLfoToVco2 = 2;

TEST_F(TV3RackOnTheBoardTest, TheFirstDisplayFocusesCtrlAndTheArrowsFollowTheNeighbourTables)
{
    // Each step: the key pressed, then the section expected focused.
    const struct
    {
        int key;
        int focus;
    } steps[] = {
        {kRight, 1},  {kRight, 2},  {kRight, 3},  {kDown, 9},   {kUp, 3},     {kUp, 3},     {kRight, 4},
        {kRight, 4},  {kDown, 10},  {kLeft, 9},   {kLeft, 8},   {kUp, 2},     {kDown, 7},   {kUp, 1},
        {kDown, 6},   {kUp, 0},     {kLeft, 0},   {kDown, 5},   {kDown, 11},  {kUp, 5},     {kRight, 6},
        {kDown, 11},  {kLeft, 11},  {kRight, 11}, {kDown, 12},  {kUp, 11},    {kUp, 5},     {kRight, 6},
        {kRight, 7},  {kDown, 11},  {kUp, 5},     {kRight, 6},  {kRight, 7},  {kRight, 8},  {kDown, 11},
        {kUp, 5},     {kRight, 6},  {kRight, 7},  {kRight, 8},  {kRight, 9},  {kDown, 11},  {kUp, 5},
        {kRight, 6},  {kRight, 7},  {kRight, 8},  {kRight, 9},  {kRight, 10}, {kDown, 11},
    };
    std::string script = Shot(2400, "first");
    int ms = 2500;
    for (size_t i = 0; i < std::size(steps); ++i, ms += 100)
        script += Press(ms, steps[i].key) + Shot(ms + 70, "step" + std::to_string(i));
    const std::string out = RunOnRack(script + At(ms, "end"));
    ASSERT_EQ(FocusedSection("first"), 0) << Lines(out, "ASSERT").size();
    const std::vector<UC::Colour> first = ReadShot("first");
    // The focus frame around CTRL goes with the focus: CTRL's edge looks different once LFO has it.
    const std::vector<UC::Colour> moved = ReadShot("step0");
    int framed = 0;
    for (int x = 0; x < 48; ++x)
        for (int y = 32; y < 36; ++y)
            framed += first[static_cast<size_t>(y) * 320 + x] != moved[static_cast<size_t>(y) * 320 + x];
    EXPECT_GT(framed, 40) << "the focus frame surrounds CTRL";
    ExpectGolden("first", "TV3RackBoard", "CTRL orange inside the focus frame");
    for (size_t i = 0; i < std::size(steps); ++i)
        EXPECT_EQ(FocusedSection("step" + std::to_string(i)), steps[i].focus) << "step " << i;
}

TEST_F(TV3RackOnTheBoardTest, TheEncoderWalksZeroToTwelveAndStopsAtBothEnds)
{
    std::string script = Turn(2400, -1) + Shot(2470, "back");
    for (int i = 0; i < 14; ++i)
        script += Turn(2500 + 100 * i, 1) + Shot(2570 + 100 * i, "turn" + std::to_string(i));
    const std::string out = RunOnRack(script + At(4000, "end"));
    EXPECT_EQ(FocusedSection("back"), 0) << out;
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(FocusedSection("turn" + std::to_string(i)), i < 12 ? i + 1 : 12) << "turn " << i;
}

TEST_F(TV3RackOnTheBoardTest, EnterOpensThePagesAtTheirPlacesAndExitKeepsTheFocus)
{
    const std::string script = Presses(2400, {kRight, kRight, kRight, kDown}) + Press(2900, kEnter) +
                               At(3100, "dialogs") + Shot(3150, "env1") + Press(3200, kExit) + At(3400, "dialogs") +
                               Shot(3450, "closed") + Presses(3500, {kDown, kDown}) + Press(3800, kEnter) +
                               At(4000, "dialogs") + At(4100, "end");
    const std::string out = RunOnRack(script);
    const std::vector<std::string> counts = Lines(out, "dialogs: ");
    ASSERT_EQ(counts.size(), 3u) << out;
    EXPECT_NE(counts[0].find("dialogs: 2 open"), std::string::npos) << counts[0];
    EXPECT_EQ(Lines(out, "dialog 1: CTV3ZoomENV1 at (100, 78) 186 x 99").size(), 1u) << out;
    EXPECT_NE(counts[1].find("dialogs: 1 open"), std::string::npos) << counts[1];
    EXPECT_EQ(FocusedSection("closed"), 9);
    EXPECT_EQ(Lines(out, "dialog 1: CTV3ZoomPERFCTRL at (50, 50) 220 x 135").size(), 1u) << out;
}

TEST_F(TV3RackOnTheBoardTest, TheCrossModulationSliderAtTheBottomGivesAmountZero)
{
    // VCO-1's page opens with its cross-modulation slider focused; Enter edits it.
    const std::string script = Presses(2400, {kRight, kRight, kRight}) + Press(2800, kEnter) + Press(3000, kEnter) +
                               Turns(3100, -7, 60) + At(5200, "dsp log") + At(5300, "end");
    const std::string out = RunOnRack(script);
    const std::vector<std::pair<int, int>> amounts = Amounts(out, 3100, 5200);
    ASSERT_FALSE(amounts.empty()) << out;
    for (const auto& amount : amounts)
        EXPECT_EQ(amount.first, kCrossMod);
    EXPECT_EQ(amounts.back().second, 0) << "the template's range is unipolar: the bottom is amount 0";
    for (size_t i = 1; i < amounts.size(); ++i)
        EXPECT_LE(amounts[i].second, amounts[i - 1].second);
}

// The switch steps 0, 1, 2, 0 with the value key while it is focused; the depth slider moves between.
TEST_F(TV3RackOnTheBoardTest, TheVcoModSwitchRoutesTheDepthAcrossAReload)
{
    const std::string script =
        Presses(2400, {kRight, kRight}) + Press(2600, kEnter) + Press(2800, kEnter) + Turns(2900, 7, 3) +
        Press(3300, kEnter) + Presses(3400, {kRight, kRight}) + Press(3600, kEnter) +  // 79:7 := 1
        Presses(3800, {kLeft, kLeft}) + Press(4000, kEnter) + Turns(4100, 7, 5) + Press(4300, kEnter) +
        Presses(4400, {kRight, kRight}) + Press(4600, kEnter) + Press(4800, kEnter) +  // 2, then 0
        Presses(5000, {kLeft, kLeft}) + Press(5200, kEnter) + Turns(5300, -7, 5) + Press(5500, kEnter) +
        Press(5600, kExit) + At(5800, "preset " + std::to_string(kProgram)) + Press(6500, kRackGroup) +
        Press(6800, kEnter) + Press(7000, kEnter) + Turns(7100, 7, 5) + At(7500, "dsp log") + At(7600, "end");
    const std::string out = RunOnRack(script);
    const auto only = [](const std::vector<std::pair<int, int>>& inAmounts, int inIndex) {
        std::vector<int> values;
        for (const auto& amount : inAmounts)
            if (amount.first == inIndex)
                values.push_back(amount.second);
        return values;
    };
    // At 1 both LFO amounts take the depth, and follow it together.
    const std::vector<std::pair<int, int>> atOne = Amounts(out, 3600, 4300);
    ASSERT_FALSE(only(atOne, kLfoToVco1).empty()) << out;
    EXPECT_EQ(only(atOne, kLfoToVco1), only(atOne, kLfoToVco2));
    EXPECT_GT(only(atOne, kLfoToVco1).front(), 0);
    EXPECT_GE(only(atOne, kLfoToVco1).size(), 6u) << "the switch, then each turn";
    EXPECT_TRUE(only(atOne, kCrossMod).empty());
    // At 0 the VCO-2 amount goes to 0 and stays; the depth moves VCO-1's alone.
    const std::vector<std::pair<int, int>> atZero = Amounts(out, 4800, 5600);
    ASSERT_FALSE(only(atZero, kLfoToVco2).empty()) << out;
    for (int amount : only(atZero, kLfoToVco2))
        EXPECT_EQ(amount, 0);
    EXPECT_GE(only(atZero, kLfoToVco1).size(), 5u);
    // After the reload the stored switch (0) routes the rebuilt connections the same way.
    const std::vector<std::pair<int, int>> reloaded = Amounts(out, 7100, 7500);
    EXPECT_GE(only(reloaded, kLfoToVco1).size(), 5u) << out;
    EXPECT_TRUE(only(reloaded, kLfoToVco2).empty());
}

#endif  // RZ_RZBOARD

}  // namespace
