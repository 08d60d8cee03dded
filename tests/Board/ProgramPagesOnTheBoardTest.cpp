// The program pages MIXER, VORTAN, LFO 1 and LFO 2 on the simulated board, through the runner: a
// picture of each page, the Ser/Par item's DSP messages and page texts, and pot 14 moving OUT 1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/Board/RunnerSessionFixture.h"
#include "tests/LowLevel/DisplayGolden.h"

namespace {

#ifdef RZ_RZBOARD

class ProgramPagesOnTheBoardTest : public RunnerSessionFixture
{
protected:
    // Boots the instrument, leaves the owner-name dialog and adds Filter 1.
    std::string Boot(const std::string& inScript)
    {
        return Run(BootScript() +
                   "at 1500 module add 10 0\n" + inScript);
    }
    // The hex bytes of every message the DSPs received that starts with inHead ("d4 01 3b").
    static std::vector<std::string> Received(const std::string& inOut, const std::string& inHead)
    {
        std::vector<std::string> messages;
        const std::string mark = "dsp received ";
        for (const std::string& line : Lines(inOut, mark + inHead))
            messages.push_back(line.substr(line.find(mark) + mark.size()));
        return messages;
    }
};

TEST_F(ProgramPagesOnTheBoardTest, SerParSwitchesTheRoutingAndSendsItsWord)
{
    // Page 8 in serial, Ser/Par to parallel, Ser/Par back to serial.
    const std::string out = Boot(Press(1600, 170) + Press(1700, 160) + Shot(1900, "ProgramBoardMixerSerial") +
                                 Press(2000, 167) + Shot(2200, "ProgramBoardMixerParallel") + Press(2300, 167) + At(2500, "dsp log") + At(2600, "end"));
    const std::vector<std::string> routing = Received(out, "d4 01 3b 01 12 00 00 00");
    ASSERT_EQ(2u, routing.size()) << out;
    EXPECT_EQ(0u, routing[0].find("d4 01 3b 01 12 00 00 00 01 00 00 00")) << routing[0];
    EXPECT_EQ(0u, routing[1].find("d4 01 3b 01 12 00 00 00 00 00 00 00")) << routing[1];
    ExpectGolden("ProgramBoardMixerSerial", "ProgramBoardMixerSerial");
    ExpectGolden("ProgramBoardMixerParallel", "ProgramBoardMixerParallel");
}

TEST_F(ProgramPagesOnTheBoardTest, PotFourteenMovesOutOnesSliderOnTheMixerPage)
{
    std::string script = At(1550, "preset 1") + Press(1600, 170) + Press(1700, 160);
    for (int step = 0; step < 6; ++step)
        script += At(1800 + 50 * step, "panel 14 " + std::to_string(8 - step) + " 0");
    const std::string out = Boot(script + Shot(2300, "ProgramBoardMixerPot14") + At(2400, "dsp log") + At(2500, "end"));
    // Loaded as a program, slot 1's pots 14 to 17 drive the four levels: "SLICE1 LEVEL" is the mixer's
    // DSP parameter 2.
    EXPECT_LE(5u, Received(out, "d4 01 3b 01 02 00 00 00").size()) << "each move a 0xD4 of (59, 7): " << out;
    ExpectGolden("ProgramBoardMixerPot14", "ProgramBoardMixerPot14");
}

TEST_F(ProgramPagesOnTheBoardTest, PotsFourteenToSeventeenMovingThroughPageChangesKeepTheRunWhole)
{
    // The sanitizer builds watch this one: the IO thread moves the levels while the UI thread
    // switches among the program pages, whose menus stay registered with the play mode.
    std::string script = At(1550, "preset 1") + Press(1600, 170);
    const int pages[] = {160, 163, 164, 165, 162, 160};
    for (int step = 0; step < 24; ++step) {
        const int at = 1700 + 40 * step;
        script += At(at, "panel " + std::to_string(14 + step % 4) + " " + std::to_string(2 + step % 9) + " 0");
        if (step % 4 == 0)
            script += Press(at + 10, pages[step / 4]);
    }
    const std::string out = Boot(script + At(2800, "dsp log") + At(2900, "print pages done") + At(3000, "end"));
    EXPECT_NE(std::string::npos, out.find("pages done")) << out;
    EXPECT_LE(4u, Received(out, "d4 01 3b 01").size()) << out;
}

TEST_F(ProgramPagesOnTheBoardTest, PicturesOfTheVortanAndLfoPages)
{
    const std::string out = Boot(Press(1600, 170) + Press(1700, 163) + Shot(1900, "ProgramBoardVortan") +
                                 Press(2000, 164) + Shot(2200, "ProgramBoardLfo1") + Press(2300, 165) +
                                 Shot(2500, "ProgramBoardLfo2") + Press(2600, 162) + Shot(2800, "ProgramBoard2DEnv") +
                                 At(2900, "end"));
    for (const char* name : {"ProgramBoardVortan", "ProgramBoardLfo1", "ProgramBoardLfo2", "ProgramBoard2DEnv"})
        ExpectGolden(name, name);
}

#endif

}  // namespace
