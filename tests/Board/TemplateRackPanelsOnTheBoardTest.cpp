// The Wexa and Dravik rack panels on the simulated board: a program of each template loaded, page
// RACK shows its panel, Enter on a mini panel opens its page where the runner's "dialogs" command
// finds it, and the Wexa panel's picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HighLevel/CProgramPreset.h"
#include "tests/Board/RunnerSessionFixture.h"
#include "tests/LowLevel/DisplayGolden.h"

namespace {

#ifdef RZ_RZBOARD

constexpr int kProgram = 7;
constexpr int kRackGroup = 171;
constexpr int kEnter = 190;
constexpr int kRight = 207;
constexpr int kDown = 205;

class TemplateRackPanelsOnTheBoardTest : public RunnerSessionFixture
{
protected:
    std::string RunOnRack(uint32_t inSynthType, const std::string& inScript)
    {
        WriteProgram(kProgram, [inSynthType](UC::CProgramPreset& ioProgram) {
            ioProgram.GetProgramInfo().SetSynthType(inSynthType);
            for (int module : {1, 2, 3, 10, 14, 15, 30, 31, 53, 22})
                ioProgram.AddModule(module, 0, -1, -1);
        });
        return Run(BootScript() + "at 1500 preset " + std::to_string(kProgram) + "\n" + Press(2100, kRackGroup) +
                   inScript);
    }
};

TEST_F(TemplateRackPanelsOnTheBoardTest, TheWexaPanelOpensTheWorkInProgressPage)
{
    const std::string out =
        RunOnRack(1, "at 2300 dialogs\n" + Shot(2350, "wexa") + Presses(2400, {kRight, kRight, kRight}) +
                         Press(2800, kEnter) + "at 3000 dialogs\nat 3100 end\n");
    const std::vector<std::string> rack = Lines(out, ": CWexaDialog at (0, 18) 320 x 182");
    EXPECT_EQ(2u, rack.size()) << out;
    EXPECT_EQ(1u, Lines(out, ": CWexaWorkInProgress at (85, 95) 150 x 42").size()) << out;
    ExpectGolden("wexa", "WexaRackBoard", "the Wexa rack panel");
}

TEST_F(TemplateRackPanelsOnTheBoardTest, TheDravikPanelOpensTheOscillatorPage)
{
    const std::string out = RunOnRack(3, Presses(2300, {kDown, kRight}) + Press(2600, kEnter) +
                                             "at 2800 dialogs\nat 2900 end\n");
    EXPECT_EQ(1u, Lines(out, ": CDravikDialog at (0, 18) 318 x 182").size()) << out;
    EXPECT_EQ(1u, Lines(out, ": CDravOsc at (35, 15) 180 x 180").size()) << out;
}

#endif  // RZ_RZBOARD

}  // namespace
