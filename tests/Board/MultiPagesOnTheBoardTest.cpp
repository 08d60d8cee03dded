// The multi slots and zones pages and the MIDI page on the simulated board, through the runner: a
// zone layout's parameters and I/O driver ioctls on both models, a new multi from program mode, a
// slot's transposition, a CC assigned on the MIDI page and played from the USB peer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/Board/RunnerSessionFixture.h"

namespace {

#ifdef RZ_RZBOARD

constexpr int kMultiGroup = 172;
constexpr int kZonesPlace = 161;
constexpr int kConfigPlace = 163;
constexpr int kDown = 205;
constexpr int kRight = 207;
constexpr int kEnter = 190;

class MultiPagesOnTheBoardTest : public RunnerSessionFixture
{
protected:
    void UseKeyboardModel()
    {
        std::filesystem::create_directories(mRoot + "/mnt/Bin");
        std::ofstream(mRoot + "/mnt/Bin/Keyboard.conf") << "Keyboard model\n";
    }
    void WriteDefaultProgram(int inNumber)
    {
        std::filesystem::create_directories(mRoot + "/mnt/DataFiles/Programs");
        std::filesystem::copy_file(std::string(RZ_SOURCE_DIR) + "/tests/HighLevel/programs/default.kvx",
                                   mRoot + "/mnt/DataFiles/Programs/P" + std::to_string(inNumber));
    }
    // The ZONES_CONFIG ioctls at or after inFromMs.
    static std::vector<std::string> ZonesIoctls(const std::string& inOut, int inFromMs)
    {
        std::vector<std::string> calls;
        for (const std::string& line : Lines(inOut, "ioctl IODRIVER_IOCTL_ZONES_CONFIG in cycle")) {
            const size_t at = line.find(" at ", line.find("in cycle")) + 4;
            if (std::stoi(line.substr(at)) >= inFromMs)
                calls.push_back(line);
        }
        return calls;
    }
    // "Split (2 zones)" from the ZONES page's CONFIG menu, chosen at 2400 ms.
    static std::string SplitTwoZones()
    {
        return Press(1600, kMultiGroup) + Press(1800, kZonesPlace) + Press(2000, kConfigPlace) + Press(2200, kDown) +
               Press(2400, kEnter) + At(2900, "ioctls") + At(2900, "dsp log");
    }
};

TEST_F(MultiPagesOnTheBoardTest, SplitTwoZonesSendsTheZoneWordsAndOneIoctlALocalStepOnTheKeyboardModel)
{
    UseKeyboardModel();
    const std::string out = Run(BootScript() + SplitTwoZones() + At(3000, "end"));
    EXPECT_GT(Sent(out, "d4 00 51", 2400), 0) << out;
    const std::vector<std::string> calls = ZonesIoctls(out, 2400);
    ASSERT_EQ(4u, calls.size()) << out;
    // The last one, at zone D's Local step: zone B (words 15 to 18) already on channel 1, on, 60 to 127.
    EXPECT_NE(std::string::npos, calls.back().find("01 00 01 00 3c 00 7f 00")) << calls.back();
}

TEST_F(MultiPagesOnTheBoardTest, SplitTwoZonesOnTheDesktopModelSendsTheZoneWordsWithoutIoctls)
{
    const std::string out = Run(BootScript() + SplitTwoZones() + At(3000, "end"));
    EXPECT_GT(Sent(out, "d4 00 51", 2400), 0) << out;
    EXPECT_TRUE(ZonesIoctls(out, 2400).empty()) << out;
}

#endif

}  // namespace
