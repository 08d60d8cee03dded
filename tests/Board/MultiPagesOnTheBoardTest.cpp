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
constexpr int kEncoder = 64;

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
    // The DSP messages received at or after inFromMs, in order, from their first bytes on.
    static std::vector<std::string> Received(const std::string& inOut, int inFromMs)
    {
        std::vector<std::string> messages;
        for (const std::string& line : Lines(inOut, "dsp received at ")) {
            const size_t at = line.find("dsp received at ") + 16;
            if (std::stoi(line.substr(at)) >= inFromMs)
                messages.push_back(line.substr(line.find(": ", at) + 2));
        }
        return messages;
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
    std::string SplitTwoZones() const
    {
        return Press(1600, kMultiGroup) + Press(1800, kZonesPlace) + Press(2000, kConfigPlace) + Press(2200, kDown) +
               Press(2400, kEnter) + Shot(2800, "zones") + At(2900, "ioctls") + At(2900, "dsp log");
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
    ExpectGolden("zones", "ZonesPageSplitTwoZones");
}

TEST_F(MultiPagesOnTheBoardTest, SplitTwoZonesOnTheDesktopModelSendsTheZoneWordsWithoutIoctls)
{
    const std::string out = Run(BootScript() + SplitTwoZones() + At(3000, "end"));
    EXPECT_GT(Sent(out, "d4 00 51", 2400), 0) << out;
    EXPECT_TRUE(ZonesIoctls(out, 2400).empty()) << out;
}

TEST_F(MultiPagesOnTheBoardTest, FromProgramModeRightAndOkMakeAMultiWhoseBrowserLoadsOntoSlotTwo)
{
    WriteDefaultProgram(5);
    WriteDefaultProgram(6);
    const std::string script = BootScript() + At(1500, "preset 5") + Press(1900, kMultiGroup) + Shot(2050, "slots-program") +
                               Press(2100, kRight) + Press(2300, kEnter) + Shot(2450, "browser") + Press(2500, kDown) +
                               Press(2700, kEnter) + Shot(3400, "slots-multi") + Press(3500, kDown) +
                               Press(3600, kDown) + Press(3700, kEnter) + Turn(3800, 1) + At(4200, "dsp log") + At(4300, "end");
    const std::string out = Run(script);
    const std::vector<std::string> sent = Received(out, 2700);
    size_t panic = 0;
    while (panic < sent.size() && sent[panic].find("2d 00 00 00") != 0)
        ++panic;
    ASSERT_LT(panic, sent.size()) << out;
    size_t load = panic;
    while (load < sent.size() && sent[load].find("21 82") != 0)
        ++load;
    EXPECT_LT(load, sent.size()) << "the new preset of slot 2 follows the PANIC\n" << out;
    EXPECT_GT(Sent(out, "d4 00 52", 3800), 0) << "the slot's transposition\n" << out;
    ExpectGolden("slots-program", "SlotsPageProgramMode");
    ExpectGolden("slots-multi", "SlotsPageMultiMode");
}

TEST_F(MultiPagesOnTheBoardTest, ACCAssignedOnTheMidiPageDrivesItsParameterUntilNone)
{
    WriteDefaultProgram(5);
    // The MIDI page (group 7, place 7), the CC list from CC 2 down to CC 20 past the fixed 4, 6 and 16.
    std::string script = BootScript() + At(1500, "preset 5") + Press(1900, 175) + Press(2000, 167) + Press(2100, kDown) +
                         Press(2200, kEnter);
    for (int step = 0; step < 15; ++step)
        script += Press(2300 + 50 * step, kDown, 20);
    // Enter opens the module menu; the first module, its parameter menu, its first parameter.
    script += Press(3100, kEnter) + Press(3200, kDown) + Press(3300, kEnter) +
              Press(3400, kEnter);
    script += At(3600, "midi 0xB0 20 64");
    // "None" clears it.
    script += Press(3800, kEnter) + Press(3900, kEnter) + At(4100, "midi 0xB0 20 100") +
              At(4400, "dsp log") + At(4500, "end");
    const std::string out = Run(script);
    EXPECT_GT(Sent(out, "d4 01", 3600) - Sent(out, "d4 01", 3800), 0) << "CC 20 sets the parameter\n" << out;
    EXPECT_EQ(0, Sent(out, "d4 01", 4100)) << out;
}

#endif

}  // namespace
