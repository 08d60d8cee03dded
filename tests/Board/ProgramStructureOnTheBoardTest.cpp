// The patch page and the template chooser on the simulated board, with full access: the picture of
// a program without a stored layout, adding, changing and removing modules from the menu bar with
// the DSP peer's view of it, the cable pins, a crowded patch, the view mode, and the starting
// programs of page 7.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "HighLevel/CPresetManager.h"
#include "HighLevel/DspParameterMessages.h"
#include "tests/Board/RunnerSessionFixture.h"
#include "tests/HighLevel/DiagramPrograms.h"
#include "tests/LowLevel/DisplayGolden.h"

namespace {

#ifdef RZ_RZBOARD

using UC::DiagramPrograms::Voice;

constexpr int kProgram = 5;
constexpr int kAdd = 163;
constexpr int kRemove = 164;
constexpr int kChange = 165;
constexpr int kView = 167;
constexpr int kSelect = 190;
constexpr int kUp = 204;
constexpr int kDown = 205;
constexpr int kLeft = 206;
constexpr int kRight = 207;

struct DspLine
{
    int ms;
    std::vector<uint8_t> bytes;
};

class ProgramStructureOnTheBoardTest : public RunnerSessionFixture
{
protected:
    void SetUp() override
    {
        RunnerSessionFixture::SetUp();
        std::ofstream(mRoot + "/mnt/Bin/Debug.conf") << "EnableFullAccess 1\n";
    }

    // Writes the voice as program 5, with the stored cells given as (module, row, column).
    void WriteProgram(const Voice& inVoice, const std::vector<std::vector<int32_t>>& inCells = {})
    {
        UC::CProgramPreset& scratch = *UC::CPresetManager::GetProgram(4);
        UC::DiagramPrograms::Build(scratch, inVoice);
        for (const std::vector<int32_t>& cell : inCells)
            UC::DiagramPrograms::StoreCell(scratch, cell[0], cell[1], cell[2]);
        ASSERT_TRUE(UC::DiagramPrograms::WriteFile(
            scratch, mRoot + "/mnt/DataFiles/Programs/P" + std::to_string(kProgram), "Patch fixture"));
        scratch.ResetProgram(false);
    }

    // Boots, closes the owner question, loads program 5 and shows PATCH by 2400 ms.
    std::string RunOnPatch(const std::string& inScript)
    {
        return Run(BootScript() + "at 1500 preset " +
                   std::to_string(kProgram) + "\n" + Press(2100, 171) + Press(2300, 161) + inScript);
    }


    // "dsp received at T ms: BYTES (tick N)" lines.
    static std::vector<DspLine> Received(const std::string& inOut)
    {
        std::vector<DspLine> lines;
        std::istringstream in(inOut);
        for (std::string line; std::getline(in, line);) {
            const size_t at = line.find("dsp received at ");
            const size_t colon = line.find(" ms:");
            const size_t tick = line.rfind(" (tick ");
            if (at == std::string::npos || colon == std::string::npos || tick == std::string::npos)
                continue;
            DspLine entry{std::atoi(line.c_str() + at + 16), {}};
            std::istringstream bytes(line.substr(colon + 4, tick - colon - 4));
            for (unsigned byte; bytes >> std::hex >> byte;)
                entry.bytes.push_back(static_cast<uint8_t>(byte));
            lines.push_back(entry);
        }
        return lines;
    }
    static std::vector<DspLine> After(const std::vector<DspLine>& inLines, int inMs)
    {
        std::vector<DspLine> after;
        for (const DspLine& line : inLines)
            if (line.ms >= inMs)
                after.push_back(line);
        return after;
    }
    static int CountOf(const std::vector<UC::Colour>& inScreen, UC::Colour inColour, int inTop, int inBottom)
    {
        int count = 0;
        for (int y = inTop; y <= inBottom; ++y)
            for (int x = 0; x < 320; ++x)
                count += inScreen[static_cast<size_t>(y) * 320 + x] == inColour ? 1 : 0;
        return count;
    }
};

TEST_F(ProgramStructureOnTheBoardTest, APatchWithoutStoredLayoutIsLaidOutFromItsConnections)
{
    WriteProgram(UC::DiagramPrograms::FilterVoice());
    const std::string out = RunOnPatch(Shot(2600, "patch") + "at 2700 end\n");
    ExpectGolden("patch", "PatchBoardWithoutStoredLayout", "amplifier, filter and two oscillators on the fixed grid");
    const std::vector<UC::Colour> screen = ReadShot("patch");
    ASSERT_FALSE(screen.empty()) << out;
    // Inside the boxes at x 7 and 277 of rows y 4, 42 and 80: the two oscillators in column 0 share
    // their model's colour, the empty cell below them has the dark one.
    const auto box = [&](int inX, int inY) { return screen[static_cast<size_t>(18 + inY + 3) * 320 + inX + 2]; };
    EXPECT_EQ(box(7, 4), box(7, 42));
    EXPECT_NE(box(7, 4), box(7, 80));
    EXPECT_EQ(box(7, 80), box(61, 4));
    EXPECT_NE(box(277, 4), box(277, 42)) << "output 1 placed, output 2 only named";
}

TEST_F(ProgramStructureOnTheBoardTest, AddingAWexaOscillatorSendsItsBlockBetweenDisableAndEnable)
{
    WriteProgram(UC::DiagramPrograms::FilterVoice());
    // RACK, shown first, left the cursor on its first tile, oscillator 1 at (1, 0): right to the empty
    // cell (1, 1); ADD; down twice to "Oscillator"; its submenu; "Wexa1700".
    const std::string script = Press(2600, kRight) + Press(2800, kAdd) + Presses(3000, {kDown, kDown, kRight, kDown}) +
                               Press(3500, kSelect) + Press(3900, 160) + Press(4100, 161) + Shot(4400, "added") +
                               "at 4500 dsp log\nat 4600 end\n";
    const std::string out = RunOnPatch(script);
    const std::vector<DspLine> sent = After(Received(out), 3500);
    ASSERT_GE(sent.size(), 3u) << out;
    EXPECT_EQ((std::vector<uint8_t>{20, 1, 0, 0}), sent[0].bytes);
    size_t i = 1;
    for (; i < sent.size() && sent[i].bytes.size() > 8 && sent[i].bytes[0] == (UC::kNativeAddModuleCode | 0x80); ++i) {
        EXPECT_EQ(1, sent[i].bytes[1]) << "slot 1";
        EXPECT_EQ(3, sent[i].bytes[3]) << "an oscillator";
        EXPECT_EQ(2, sent[i].bytes[4]) << "the third, the first free one";
    }
    EXPECT_GE(i, 2u) << "the descriptor and block went in at least one piece";
    ASSERT_LT(i, sent.size());
    EXPECT_EQ((std::vector<uint8_t>{21, 1, 0, 0}), sent[i].bytes);
    // Shown again, PATCH reads the stored layout: the Wexa oscillator stands in cell (1, 1).
    ExpectGolden("added", "PatchBoardAddedWexaOscillator", "OSC3 in the Wexa colour at row 1, column 1");
}

TEST_F(ProgramStructureOnTheBoardTest, ChangeRemovesOnlyTheConnectionsTheNewModelCannotTake)
{
    const Voice voice{{{22, 0}, {1, 0}, {2, 0}, {26, 0}, {14, 0}},
                      {{1, 0, 22, 0}, {26, 0, 1, 0}, {14, 0, 1, 1}, {26, 0, 1, 2}, {2, 1, 1, 3}, {1, 1, 2, 3}, {2, 0, 22, 2}}};
    WriteProgram(voice, {{22, 0, 5}, {1, 0, 0}, {2, 1, 0}, {26, 0, 2}, {14, 1, 2}});
    // CHANGE on oscillator 1, then "WEXA".
    const std::string out = RunOnPatch(Press(2600, kChange) + Press(2800, kDown) + Press(3000, kSelect) +
                                       "at 3300 dsp log\nat 3400 end\n");
    const std::vector<DspLine> sent = After(Received(out), 3000);
    ASSERT_GE(sent.size(), 4u) << out;
    int removals = 0;
    size_t i = 0;
    // REMOVE_CONNECTION reaches the DSPs with the long-message bit.
    for (; i < sent.size() && (sent[i].bytes[0] & 0x7F) == 16; ++i)
        ++removals;
    EXPECT_EQ(2, removals) << "the SYNC output and the SYNC input";
    ASSERT_LT(i, sent.size());
    EXPECT_EQ((std::vector<uint8_t>{20, 1, 0, 0}), sent[i].bytes);
    EXPECT_EQ(UC::kNativePresetChunkCode | 0x80, sent[i + 1].bytes[0]) << "the block, without a new descriptor";
    EXPECT_EQ((std::vector<uint8_t>{21, 1, 0, 0}), sent.back().bytes);
}

TEST_F(ProgramStructureOnTheBoardTest, RemovingOutputTwoWhileOutputThreeExistsIsRefused)
{
    WriteProgram(Voice{{{22, 0}, {23, 0}, {24, 0}, {10, 0}}, {{10, 0, 22, 0}, {10, 0, 23, 0}, {10, 0, 24, 0}}},
                 {{22, 0, 5}, {23, 1, 5}, {24, 2, 5}, {10, 1, 4}});
    // From (0, 0) to output 2 at (1, 5); REMOVE; Ok.
    const std::string script = Presses(2600, {kRight, kRight, kRight, kRight, kRight, kDown}) + Press(3300, kRemove) +
                               Press(3500, kSelect) + Shot(3700, "refused") + "at 3800 dsp log\nat 3900 end\n";
    const std::string out = RunOnPatch(script);
    for (const DspLine& line : After(Received(out), 3300))
        EXPECT_NE(34, line.bytes[0]) << "no module is removed";
    ExpectGolden("refused", "PatchBoardOnlyLastOutput", "\"Only last output can be removed.\" in the value popup");
}

TEST_F(ProgramStructureOnTheBoardTest, TheFourthCableIntoABoxEntersThirteenPixelsBelowItsTop)
{
    WriteProgram(Voice{{{22, 0}, {10, 0}, {14, 0}, {26, 0}, {27, 0}},
                       {{10, 0, 22, 0}, {14, 0, 22, 1}, {26, 0, 22, 2}, {27, 0, 22, 3}}},
                 {{22, 0, 5}, {10, 0, 4}, {14, 1, 4}, {26, 2, 4}, {27, 3, 4}});
    RunOnPatch(Shot(2600, "pins") + "at 2700 end\n");
    const std::vector<UC::Colour> screen = ReadShot("pins");
    ASSERT_FALSE(screen.empty());
    const int x = 277 - 1;
    const int top = 18 + 4;
    // Pins 8, 10, 6 and 12 plus one; the fourth cable is the second LFO's, a modulation cable.
    EXPECT_EQ(0x03E0, screen[static_cast<size_t>(top + 13) * 320 + x]);
    EXPECT_EQ(0x03E0, screen[static_cast<size_t>(top + 7) * 320 + x]);
    EXPECT_EQ(0x7C00, screen[static_cast<size_t>(top + 8) * 320 + x])
        << "the first cable runs straight from the filter's first pin into the audio input";
}

TEST_F(ProgramStructureOnTheBoardTest, ACrowdedPatchKeepsItsGapsAtEightSlots)
{
    WriteProgram(UC::DiagramPrograms::CrowdedVoice());
    RunOnPatch(Shot(2600, "crowded") + "at 2700 end\n");
    ExpectGolden("crowded", "PatchBoardCrowded", "the crowded patch routed with at most 8 slots");
    const std::vector<UC::Colour> screen = ReadShot("crowded");
    ASSERT_FALSE(screen.empty());
    // Gaps of 8 slots keep the amplifier column at x 277: its box starts there.
    const size_t row = static_cast<size_t>(18 + 4 + 3) * 320;
    EXPECT_NE(screen[row + 276 - 2], screen[row + 277 + 18]);
    EXPECT_EQ(screen[row + 277 + 2], screen[row + 277 + 18]);
}

TEST_F(ProgramStructureOnTheBoardTest, ViewModeOneOnAnEmptyBoxDrawsNoCable)
{
    WriteProgram(UC::DiagramPrograms::FilterVoice());
    // Right to the empty cell (0, 1), then VIEW.
    const std::string out = RunOnPatch(Shot(2500, "all") + Press(2600, kRight) + Press(2800, kView) +
                                       Shot(3100, "view") + "at 3200 end\n");
    const std::vector<UC::Colour> all = ReadShot("all");
    const std::vector<UC::Colour> view = ReadShot("view");
    ASSERT_FALSE(all.empty() || view.empty()) << out;
    EXPECT_GT(CountOf(all, 0x7C00, 20, 202), 0);
    EXPECT_EQ(0, CountOf(view, 0x7C00, 20, 202));
    EXPECT_EQ(0, CountOf(view, 0x03E0, 20, 202));
}

// Page 7 from the group of the browsers: group button 1, then NEW at place 2. The starting programs
// are the ones the runner's library writes.
class TemplateChooserOnTheBoardTest : public ProgramStructureOnTheBoardTest
{
protected:
    std::string RunOnNew(const std::string& inScript)
    {
        return Run(BootScript() + Press(1600, 169) +
                   Press(1800, 162) + inScript);
    }
};

TEST_F(TemplateChooserOnTheBoardTest, StereoFiltersShowsTheAdviceAndOrganHidesIt)
{
    // From "Empty Program" down to "Stereo Filters" (2, 3, 4, 7, 10), then up to "Organ" (7, 4).
    const std::string out = RunOnNew(Presses(2100, {kDown, kDown, kDown, kDown, kDown}) + Shot(2700, "stereo") +
                                     Presses(2800, {kUp, kUp}) + Shot(3100, "organ") + "at 3200 end\n");
    ExpectGolden("stereo", "NewBoardStereoFilters", "the Stereo Filters description with the advice lines");
    ExpectGolden("organ", "NewBoardOrgan", "the Organ description without the advice lines");
    EXPECT_FALSE(ReadShot("stereo") == ReadShot("organ")) << out;
}

TEST_F(TemplateChooserOnTheBoardTest, DravikAsksAndOkLoadsItsStartingProgram)
{
    // Down to "Dravik" (2, 3, 4, 7); validate; Cancel (the focus starts there); validate; left to Ok; Ok.
    const std::string script = Presses(2100, {kDown, kDown, kDown, kDown}) + Press(2600, kSelect) + Shot(2800, "ask") +
                               "at 2850 dsp log\n" + Press(2900, kSelect) + "at 3100 dsp log\n" + Press(3200, kSelect) +
                               Press(3400, kLeft) + Press(3600, kSelect) + "at 7000 dsp log\nat 7000 leds\nat 7100 end\n";
    const std::string out = RunOnNew(script);
    ExpectGolden("ask", "NewBoardDravikPrompt", "\"a new Dravik template?\"");
    const std::vector<DspLine> all = Received(out);
    for (const DspLine& line : all)
        EXPECT_FALSE(line.ms >= 2900 && line.ms < 3600) << "Cancel sends nothing";
    // The load of Templates/dravik: NEW_PRESET of slot 1, then its Dravik oscillator's block.
    bool newPreset = false;
    bool oscillator = false;
    for (const DspLine& line : After(all, 3600)) {
        newPreset = newPreset || (line.bytes.size() == 4 && line.bytes[0] == 0x21 && (line.bytes[1] & 0x0F) == 1);
        oscillator = oscillator || (newPreset && line.bytes.size() > 8 && ((line.bytes[0] & 0x7F) == UC::kNativeAddModuleCode ||
                                     (line.bytes[0] & 0x7F) == UC::kNativePresetChunkCode) &&
                                    line.bytes[1] == 1 && line.bytes[3] == 3 && line.bytes[4] == 0);
    }
    EXPECT_TRUE(newPreset) << out;
    EXPECT_TRUE(oscillator) << out;
    const std::vector<std::string> leds = Lines(out, "led banks 0..7:");
    ASSERT_FALSE(leds.empty()) << out;
    EXPECT_EQ(0u, leds.back().find("led banks 0..7: 08")) << "group 3 is shown: " << leds.back();
}

#endif

}  // namespace
