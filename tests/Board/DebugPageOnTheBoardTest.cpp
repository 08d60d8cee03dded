// The DEBUG2 page on the simulated board, through the runner: with the audio FPGA's start left to the
// page, its "LOAD" item continues the start-up and is then disabled.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/Board/RunnerSessionFixture.h"

namespace {

#ifdef RZ_RZBOARD

class DebugPageOnTheBoardTest : public RunnerSessionFixture
{
};

// "LOAD" is the soft key of place 2 (162); DEBUG2 is place 7 (167) on the home page with EnableDebug2.
TEST_F(DebugPageOnTheBoardTest, LoadContinuesTheStartUpOnceAndIsThenDisabled)
{
    std::filesystem::create_directories(mRoot + "/mnt/Bin");
    std::ofstream(mRoot + "/mnt/Bin/Debug.conf") << "EnableDebug2 1\nManualAudioFpgaStart 1\n";
    const std::string out = Run(BootScript() + Press(1700, 167) + Shot(1900, "before") + Press(2000, 162) +
                                Shot(2300, "after") + Press(2400, 162) + Shot(2600, "again") + At(2700, "end"));
    const std::vector<std::string> started = Lines(out, "start-up state 1 kSuSendStartAudioGate");
    ASSERT_EQ(1u, started.size()) << "the start-up waits for LOAD: " << out;
    EXPECT_GT(out.find("start-up state 1 kSuSendStartAudioGate"), out.find("[  2000.000 ms]"))
        << "and goes on when it is pressed: " << out;
    EXPECT_EQ(1u, Lines(out, "start-up state 13 kSuStartUpDone").size()) << out;
    EXPECT_EQ(1u, Lines(out, "audio fpga start commands 1,").size()) << "one START_FPGA, the second press does nothing";
    EXPECT_FALSE(ReadShot("before") == ReadShot("after")) << "LOAD greys out";
    EXPECT_TRUE(ReadShot("after") == ReadShot("again"));
    ExpectGolden("again", "DebugPageLoadDone", "the debug page with LOAD disabled");
}

#endif

}  // namespace
