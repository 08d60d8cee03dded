// The FX pages on the simulated board, through the runner: programs typed on the numeric keys, the
// FX group and its soft keys, the effect menu, the slot sent to the DSPs, the effect LEDs at the
// panel peer, and the template that locks a slot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/Board/RunnerSessionFixture.h"
#include "tests/LowLevel/DisplayGolden.h"

namespace {

#ifdef RZ_RZBOARD

using Bytes = std::vector<uint8_t>;

constexpr size_t kSynthTypeByte = 11 + 32;  // behind the magic, in the program header
constexpr int kEffectKindByte = 23;

class FxPagesOnTheBoardTest : public RunnerSessionFixture
{
protected:
    void SetUp() override
    {
        RunnerSessionFixture::SetUp();
        std::filesystem::create_directories(mRoot + "/mnt/DataFiles/Programs");
        // P1: the default program, three empty slots; P2: the same for the ZR46 template; P3: slot 0
        // holds kind 25, none of the ten.
        const Bytes program = DefaultProgram();
        ASSERT_FALSE(program.empty());
        WriteProgram(1, program);
        Bytes zr46 = program;
        zr46[kSynthTypeByte] = 2;
        WriteProgram(2, zr46);
        Bytes flanger = program;
        const size_t slot0 = FindEffectSlot(flanger, 0);
        ASSERT_NE(std::string::npos, slot0);
        flanger[slot0 + kEffectKindByte] = 25;
        WriteProgram(3, flanger);
    }

    static Bytes DefaultProgram()
    {
        std::ifstream file(std::string(RZ_SOURCE_DIR) + "/tests/HighLevel/programs/default.kvx", std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    // The record of module 60 + s: level 1, version 1, instance s, kind 49, 40 words.
    static size_t FindEffectSlot(const Bytes& inProgram, uint8_t inSlot)
    {
        const Bytes header = {1, 1, inSlot, 49, 40, 0};
        for (size_t i = 0; i + header.size() <= inProgram.size(); ++i)
            if (std::equal(header.begin(), header.end(), inProgram.begin() + static_cast<std::ptrdiff_t>(i)))
                return i;
        return std::string::npos;
    }
    void WriteProgram(int inNumber, const Bytes& inBytes)
    {
        std::ofstream file(mRoot + "/mnt/DataFiles/Programs/P" + std::to_string(inNumber), std::ios::binary);
        file.write(reinterpret_cast<const char*>(inBytes.data()), static_cast<std::streamsize>(inBytes.size()));
    }

    // Boots, leaves the owner dialog, types program inNumber (0 to 9) on the numeric keys and shows FX 1.
    std::string Run(int inNumber, const std::string& inScript)
    {
        const std::string boot = BootScript() +
                                 Press(1500, 176) + Press(1600, 176) + Press(1700, 176) + Press(1800, 176 + inNumber) +
                                 Press(2600, 174) + Press(2700, 160);
        return RunnerSessionFixture::Run(boot + inScript);
    }
    // The DSP messages the log shows as received at or after inFromMs.
    static std::vector<std::string> DspReceived(const std::string& inOut, double inFromMs, const std::string& inStart)
    {
        std::vector<std::string> found;
        for (const std::string& line : Lines(inOut, "dsp received at ")) {
            const double at = std::atof(line.c_str() + std::string("dsp received at ").size());
            const size_t colon = line.find(": ");
            if (at >= inFromMs && colon != std::string::npos && line.compare(colon + 2, inStart.size(), inStart) == 0)
                found.push_back(line);
        }
        return found;
    }
    // The byte of LED bank 3, which holds LED 28 at bit 5, in a "leds" line.
    static int Bank3(const std::string& inLedsLine)
    {
        const std::string prefix = "led banks 0..7: ";
        return std::strtol(inLedsLine.substr(prefix.size() + 9, 2).c_str(), nullptr, 16);
    }
};

TEST_F(FxPagesOnTheBoardTest, TheDefaultProgramsFirstSlotTakesADelayAndThenBypass)
{
    std::string script = Shot(2900, "Select") + Press(3000, 190) + Shot(3200, "EffectMenu");
    for (int i = 0; i < 3; ++i)
        script += Press(3300 + 100 * i, 205);
    script += Press(3600, 190) + Shot(3900, "Delay") + "at 3900 leds\n";
    script += Press(4000, 161) + Press(4200, 190) + Shot(4400, "Fx2Menu") + Press(4500, 189);
    script += Press(4700, 160) + Press(4900, 203) + Shot(5100, "Fx1MenuByButton") + Press(5200, 190) +
              Shot(5400, "Bypass") + "at 5400 leds\nat 5500 dsp log\nat 5600 end\n";
    const std::string out = Run(1, script);
    ExpectGolden("Select", "FxBoardSelect", "FX 1 shows the empty slot's page");
    ExpectGolden("EffectMenu", "FxBoardEffectMenu", "Enter opens the kind menu at the container plus (10, 10)");
    ExpectGolden("Delay", "FxBoardDelay", "the delay page, \"Delay\" and \"On\" in red");
    ExpectGolden("Fx2Menu", "FxBoardFx2Menu", "FX 2's menu offers no second delay");
    ExpectGolden("Fx1MenuByButton", "FxBoardFx1MenuByButton", "FX 1's page button on FX 1 opens its menu");
    ExpectGolden("Bypass", "FxBoardBypass", "\"Off\" in grey");

    const std::vector<std::string> pieces = DspReceived(out, 3600, "c7 01 01 31 00");
    EXPECT_FALSE(pieces.empty()) << "native chunk pieces of slot 0 (target 1, level 1, kind 49, instance 0)\n" << out;
    const std::vector<std::string> leds = Lines(out, "led banks 0..7:");
    ASSERT_EQ(2u, leds.size()) << out;
    EXPECT_EQ(0x20, Bank3(leds[0]) & 0x20) << "LED 28 on with the delay: " << leds[0];
    EXPECT_EQ(0, Bank3(leds[1]) & 0x20) << "and off with Bypass: " << leds[1];
}

TEST_F(FxPagesOnTheBoardTest, TheBypassButtonPressedWhileTheKindChanges)
{
    // Delay chosen on FX 1 while its bypass button is pressed in the same cycles, then once more alone.
    std::string script = Press(2900, 190);
    for (int i = 0; i < 3; ++i)
        script += Press(3000 + 100 * i, 205);
    script += Press(3300, 190) + Press(3300, 202) + "at 3500 leds\n" + Press(3600, 202) +
              "at 3800 leds\n" + Shot(3800, "BypassButton") + "at 3900 end\n";
    const std::string out = Run(1, script);
    const std::vector<std::string> leds = Lines(out, "led banks 0..7:");
    ASSERT_EQ(2u, leds.size()) << out;
    EXPECT_NE(Bank3(leds[0]) & 0x20, Bank3(leds[1]) & 0x20) << "the button flips the delay's LED: " << leds[0]
                                                            << " then " << leds[1];
    ExpectGolden("BypassButton", "FxBoardBypassButton", "the summary follows the bypass button");
}

TEST_F(FxPagesOnTheBoardTest, AZR46ProgramLocksTheFirstSlotAndSendsNothing)
{
    std::string script = Press(2900, 190);
    for (int i = 0; i < 3; ++i)
        script += Press(3000 + 100 * i, 205);
    script += Press(3300, 190) + Shot(3500, "Locked") + "at 3600 dsp log\nat 3700 end\n";
    const std::string out = Run(2, script);
    ExpectGolden("Locked", "FxBoardLocked", "\"This FX is locked in this template\" in the value popup");
    EXPECT_TRUE(DspReceived(out, 3300, "c7 01 01 31").empty()) << out;
    EXPECT_TRUE(DspReceived(out, 3300, "d4 01 3c").empty()) << out;
}

TEST_F(FxPagesOnTheBoardTest, ASlotOfAKindThatIsNoneOfTheTenShowsTheEmptySlotPage)
{
    const std::string out = Run(3, Shot(2900, "Kind25") + "at 3000 end\n");
    ExpectGolden("Kind25", "FxBoardKind25", "the empty slot's page with the kind's short name in the summary");
    EXPECT_EQ(std::string::npos, out.find("mDialogs[mCurrentTabNmr]")) << out;
}

#endif

}  // namespace
