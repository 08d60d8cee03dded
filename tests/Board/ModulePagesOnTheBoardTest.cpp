// The product's module pages opened from the rack on the simulated board: the picture of each page,
// Enter and a turn of the main encoder reaching the DSP peer as a parameter message of the module,
// the oscillator section's encoder changing the shown oscillator's shape and the filter section's
// the shown filter's type, which switches the enable state where the focus stays, and the wavetable
// list opened, moved in and paged through.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "HighLevel/CPresetManager.h"
#include "SharedSources/MacroStructDefs.h"
#include "tests/Board/RunnerSessionFixture.h"
#include "tests/HighLevel/RackPrograms.h"
#include "tests/LowLevel/DisplayGolden.h"

namespace {

#ifdef RZ_RZBOARD

constexpr int kProgram = 6;
constexpr int kEnter = 190;
constexpr int kExit = 189;
constexpr int kDown = 205;
constexpr int kLeft = 206;
constexpr int kRight = 207;
constexpr int kRackGroup = 171;
constexpr int kMainEncoder = 64;
// The section encoders of the oscillator and the filter section: the section module's shape (12)
// and type (11).
constexpr int kOscillatorEncoder = 94;
constexpr int kFilterEncoder = 95;
// The page opens at 3000 ms.
constexpr int kOpened = 3000;

// One module of each page, with the family of the frequency shifter.
const std::vector<UC::DiagramPrograms::Module> kModules = {{22, 0}, {7, 0},  {12, 0}, {21, 0}, {24, 0}, {28, 0},
                                                           {33, 0}, {35, 4}, {40, 0}, {42, 0}, {44, 0}};

class ModulePagesOnTheBoardTest : public RunnerSessionFixture
{
protected:
    void SetUp() override
    {
        RunnerSessionFixture::SetUp();
        std::ofstream(mRoot + "/mnt/Bin/Debug.conf") << "EnableFullAccess 1\n";
    }

    // Program 6 of the modules, edited, with the oscillator section on oscillator 7 and the filter
    // section on filter 3.
    void WriteProgram(const std::function<void(UC::CProgramPreset&)>& inEdit = {}, int inNumber = kProgram)
    {
        UC::CProgramPreset& scratch = *UC::CPresetManager::GetProgram(4);
        UC::DiagramPrograms::Voice voice;
        voice.mModules = kModules;
        UC::RackPrograms::Build(scratch, voice);
        scratch.GetMacroRecord()[3] = 0;
        uint8_t* chunk = reinterpret_cast<uint8_t*>(scratch.GetMacroRecord());
        UC::MacroStructDefs::SetMacroAssigned(chunk, 0, 0);
        UC::MacroStructDefs::SetModuleIndex(chunk, 0, 6);
        UC::MacroStructDefs::SetMacroAssigned(chunk, 1, 0);
        UC::MacroStructDefs::SetModuleIndex(chunk, 1, 2);
        if (inEdit)
            inEdit(scratch);
        ASSERT_TRUE(UC::DiagramPrograms::WriteFile(
            scratch, mRoot + "/mnt/DataFiles/Programs/P" + std::to_string(inNumber), "Module pages"));
        scratch.ResetProgram(false);
    }

    // The module's tile on the rack: the modules in ascending id order, eight a row.
    static int Tile(int inModule)
    {
        std::vector<int> ids;
        for (const UC::DiagramPrograms::Module& module : kModules)
            ids.push_back(module.mId);
        std::sort(ids.begin(), ids.end());
        return static_cast<int>(std::find(ids.begin(), ids.end(), inModule) - ids.begin());
    }
    // Boots, loads program 6, shows RACK, walks to the module's tile and opens its page by 3000 ms.
    std::string RunOnPage(int inModule, const std::string& inScript)
    {
        return Run(BootScript() + "at 1500 preset " + std::to_string(kProgram) + "\n" + Press(2100, kRackGroup) +
                   WalkTo(inModule, kOpened) + inScript);
    }
    // From the rack's first tile to the module's, and Enter there at inEnterMs.
    static std::string WalkTo(int inModule, int inEnterMs)
    {
        std::vector<int> keys(static_cast<size_t>(Tile(inModule) / 8), kDown);
        keys.insert(keys.end(), static_cast<size_t>(Tile(inModule) % 8), kRight);
        keys.push_back(kEnter);
        std::string walk;
        for (size_t i = 0; i < keys.size(); ++i)
            walk += Press(inEnterMs - 50 * static_cast<int>(keys.size() - 1 - i), keys[i], 20);
        return walk;
    }
    static std::string Hex(int inByte)
    {
        char text[4];
        std::snprintf(text, sizeof text, "%02x", inByte & 0xFF);
        return text;
    }
    // The parameter messages of the module of slot 1 received from inFromMs up to inToMs, in the
    // one "dsp log" a script ends with.
    static int ParameterMessages(const std::string& inOut, int inModule, int inFromMs, int inToMs = 1 << 30)
    {
        const std::string bytes = "d4 01 " + Hex(inModule);
        return Sent(inOut, bytes, inFromMs) - Sent(inOut, bytes, inToMs);
    }
    // The values (the low byte of the 32-bit value after the eight header bytes) of the module's
    // parameter messages, in the order received.
    static std::vector<int> ParameterValues(const std::string& inOut, int inModule)
    {
        std::vector<int> values;
        const std::string bytes = ": d4 01 " + Hex(inModule) + " ";
        for (const std::string& line : Lines(inOut, "dsp received at ")) {
            const size_t at = line.find(bytes);
            if (at != std::string::npos && line.size() > at + 2 + 3 * 8 + 2)
                values.push_back(std::stoi(line.substr(at + 2 + 3 * 8, 2), nullptr, 16));
        }
        return values;
    }
};

TEST_F(ModulePagesOnTheBoardTest, EachPageOpensFromTheRackAsItsPicture)
{
    struct Case
    {
        int mModule;
        const char* mGolden;
        std::function<void(UC::CProgramPreset&)> mEdit;
    };
    const Case cases[] = {
        {7, "ModuleBoardOscillatorSaw", {}},
        {7, "ModuleBoardOscillatorSquarePwm",
         [](UC::CProgramPreset& p) {
             p.SetModuleWord(7, 12, 1);
             p.SetModuleWord(7, 20, 1);
         }},
        {12, "ModuleBoardFilter", {}},
        {21, "ModuleBoardEnvelope", {}},
        {24, "ModuleBoardOutput", {}},
        {28, "ModuleBoardLfo", {}},
        {33, "ModuleBoardMixer", {}},
        {35, "ModuleBoardFrequencyShifter", {}},
        {40, "ModuleBoardWaveTable", {}},
        {42, "ModuleBoardToneWheels", {}},
        {44, "ModuleBoardCVModulator", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mGolden);
        WriteProgram(c.mEdit);
        const std::string out = RunOnPage(c.mModule, Shot(kOpened + 300, "page") + At(kOpened + 400, "end"));
        ASSERT_FALSE(ReadShot("page").empty()) << out;
        ExpectGolden("page", c.mGolden, "opened from the rack");
    }
}

TEST_F(ModulePagesOnTheBoardTest, EnterAndAnEncoderTurnSendTheFocusedParameterToTheDsp)
{
    for (int module : {7, 12, 21, 28, 33, 40, 42, 44}) {
        SCOPED_TRACE(module);
        WriteProgram();
        const std::string out = RunOnPage(module, Press(kOpened + 200, kEnter) + Turn(kOpened + 500, kMainEncoder, 1) +
                                                      At(kOpened + 800, "dsp log") + At(kOpened + 900, "end"));
        EXPECT_EQ(0, ParameterMessages(out, module, kOpened, kOpened + 500)) << "before the turn";
        EXPECT_LE(1, ParameterMessages(out, module, kOpened + 500)) << out;
    }
}

TEST_F(ModulePagesOnTheBoardTest, TheSectionEncoderSwitchesTheOscillatorsRuleWhereTheFocusStays)
{
    WriteProgram();
    // Down to the fine knob, then SAW to SQUARE from the oscillator section.
    const std::string out = RunOnPage(7, Presses(kOpened + 100, {kDown, kDown}) + Shot(kOpened + 400, "saw") +
                                             Turn(kOpened + 500, kOscillatorEncoder, 1) + Shot(kOpened + 800, "square") +
                                             At(kOpened + 900, "end"));
    const Screen saw = ReadShot("saw");
    const Screen square = ReadShot("square");
    ASSERT_FALSE(saw.empty() || square.empty()) << out;
    EXPECT_NE(PageArea(saw), PageArea(square)) << "the width knob and the PWM switch are enabled";
    ExpectGolden("square", "ModuleBoardOscillatorSquare", "SQUARE from the section encoder, the focus on fine");
}

TEST_F(ModulePagesOnTheBoardTest, TheSectionEncoderSwitchesTheFiltersNotchWhereTheFocusStays)
{
    WriteProgram([](UC::CProgramPreset& p) { p.SetModuleWord(12, 11, 6); });
    const std::string out = RunOnPage(12, Presses(kOpened + 100, {kDown}) + Shot(kOpened + 400, "highpass") +
                                              Turn(kOpened + 500, kFilterEncoder, 1) + Shot(kOpened + 800, "notch") +
                                              At(kOpened + 900, "end"));
    const Screen highpass = ReadShot("highpass");
    const Screen notch = ReadShot("notch");
    ASSERT_FALSE(highpass.empty() || notch.empty()) << out;
    EXPECT_NE(PageArea(highpass), PageArea(notch));
    ExpectGolden("notch", "ModuleBoardFilterNotch", "NOTCH from the section encoder, the focus on frequency");
}

TEST_F(ModulePagesOnTheBoardTest, TheWaveTableListOpensAtTheTableAndSendsEachMove)
{
    WriteProgram([](UC::CProgramPreset& p) { p.SetModuleWord(40, 12, 40); });
    // Down three times to the table field, Enter, the list; down; Exit.
    const std::string out =
        RunOnPage(40, Presses(kOpened + 100, {kDown, kDown, kDown}) + Press(kOpened + 400, kEnter) +
                          Shot(kOpened + 600, "list") + Press(kOpened + 700, kDown) + Press(kOpened + 1000, kExit) +
                          Shot(kOpened + 1200, "closed") + At(kOpened + 1300, "dsp log") + At(kOpened + 1400, "end"));
    ASSERT_FALSE(ReadShot("list").empty()) << out;
    ExpectGolden("list", "ModuleBoardWaveTableList", "the list at (85, 85) on entry 40");
    EXPECT_EQ(0, ParameterMessages(out, 40, kOpened + 400, kOpened + 700)) << "opening sends nothing";
    EXPECT_EQ(1, ParameterMessages(out, 40, kOpened + 700, kOpened + 1000)) << "down sends 41 at once: " << out;
    EXPECT_EQ(std::vector<int>{41}, ParameterValues(out, 40));
    EXPECT_EQ(0, ParameterMessages(out, 40, kOpened + 1000)) << "Exit sends nothing more";
}

TEST_F(ModulePagesOnTheBoardTest, TenPageDownsFromTableZeroEndOnTheLastAndAnEleventhSendsNothing)
{
    WriteProgram();
    std::string script = Presses(kOpened + 100, {kDown, kDown, kDown}) + Press(kOpened + 400, kEnter) +
                         Press(kOpened + 500, kLeft);
    for (int i = 0; i < 10; ++i)
        script += Press(kOpened + 700 + 100 * i, kRight);
    script += Press(kOpened + 1800, kRight) + At(kOpened + 2000, "dsp log") + At(kOpened + 2100, "end");
    const std::string out = RunOnPage(40, script);
    EXPECT_EQ(0, ParameterMessages(out, 40, kOpened + 500, kOpened + 700)) << "page up on page 0 sends nothing";
    EXPECT_EQ(10, ParameterMessages(out, 40, kOpened + 700, kOpened + 1800)) << out;
    EXPECT_EQ((std::vector<int>{8, 16, 24, 32, 40, 48, 56, 64, 72, 95}), ParameterValues(out, 40)) << "the tenth sends 95";
    EXPECT_EQ(0, ParameterMessages(out, 40, kOpened + 1800)) << "the eleventh";
}

TEST_F(ModulePagesOnTheBoardTest, AfterASlotChangeTheShifterEditsThatSlotsModule35)
{
    // Multi 1100: program 400 on slot 1 with the scale at "Exp", program 401 on slot 2 at "500". The
    // rack keeps its focus on the shifter's tile over the slot change.
    WriteProgram({}, 400);
    WriteProgram([](UC::CProgramPreset& p) { p.SetModuleWord(35, 9, 3); }, 401);
    WriteMulti(1100, {400, 401, -1, -1});
    constexpr int kSlotTwoButton = 194;
    const int second = 4000;
    const std::string out =
        Run(BootScript() + "at 1500 preset 1100\n" + Press(2100, kRackGroup) + WalkTo(35, kOpened) +
            Shot(kOpened + 300, "slot1") + Press(kOpened + 400, kExit) + Press(kOpened + 600, kSlotTwoButton) +
            Press(kOpened + 800, kRackGroup) + Press(second, kEnter) + Shot(second + 300, "slot2") +
            Press(second + 400, kEnter) + Turn(second + 600, kMainEncoder, 1) + At(second + 900, "dsp log") +
            At(second + 1000, "end"));
    EXPECT_EQ(1u, Lines(out, "preset manager: current preset 1100").size()) << out;
    const Screen first = ReadShot("slot1");
    const Screen other = ReadShot("slot2");
    ASSERT_FALSE(first.empty() || other.empty()) << out;
    EXPECT_NE(PageArea(first), PageArea(other)) << "the scale of slot 2's shifter shows";
    ExpectGolden("slot2", "ModuleBoardFrequencyShifterSlot2", "slot 2's shifter, its scale at \"500\"");
    EXPECT_LE(1, Sent(out, "d4 02 23", second + 600)) << "the turn edits slot 2's module 35: " << out;
    EXPECT_EQ(0, Sent(out, "d4 01 23", second)) << "not slot 1's";
}

#endif

}  // namespace
