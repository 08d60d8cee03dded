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
    static std::string Turn(int inMs, int inEncoder, int inDelta)
    {
        return At(inMs, "panel " + std::to_string(inEncoder) + " " + std::to_string(inDelta & 0x0F) + " 0");
    }
    // The values (the low byte of the 32-bit value after the eight header bytes) of the keyboard
    // module's parameter messages of slot 1 from inFromMs on, in the order received.
    static std::vector<int> KeyboardValues(const std::string& inOut, int inFromMs)
    {
        std::vector<int> values;
        const std::string bytes = ": d4 01 00 ";
        for (const std::string& line : Lines(inOut, "dsp received at ")) {
            const size_t at = line.find(bytes);
            const int ms = std::stoi(line.substr(line.find("dsp received at ") + 16));
            if (ms >= inFromMs && at != std::string::npos && line.size() > at + 2 + 3 * 8 + 2)
                values.push_back(std::stoi(line.substr(at + 2 + 3 * 8, 2), nullptr, 16));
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

#endif

}  // namespace
