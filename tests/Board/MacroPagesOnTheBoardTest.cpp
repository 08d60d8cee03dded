// The macro pages and the hardware-surface popup on the simulated board, through the runner: fixture
// programs and a multi written into the root and loaded with the numeric keys, the panel peer's keys,
// pots and encoders, the DSP peer's log and the LCD against golden images.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/PresetHeaderRecords.h"
#include "SharedSources/ByteOrder.h"
#include "SharedSources/MacroStructDefs.h"
#include "tests/Board/RunnerSessionFixture.h"
#include "tests/LowLevel/DisplayGolden.h"

namespace {

#ifdef RZ_RZBOARD

using UC::CProgramPreset;

constexpr int kEnvGroup = 3;
constexpr int kFourEnvelopes = 401;   // envelope 2 of type word 2; the ENV section on its macro
constexpr int kNoEnvelope = 402;      // the ENV section on its macro
constexpr int kEnvOnModule = 403;     // four envelopes; the ENV section on envelope 1
constexpr int kEnvOnSecond = 404;     // four envelopes; the ENV section on envelope 2
constexpr int kTwoPrograms = 1100;    // slot 1 the four envelopes, slot 2 no envelope
// The DSP parameter messages of envelope 1 in slot 1: (14, 8), (14, 9), (14, 11), (14, 10).
constexpr const char* kEnvelopeOneWords[] = {"d4 01 0e 01 03", "d4 01 0e 01 04", "d4 01 0e 01 06", "d4 01 0e 01 05"};

class MacroPagesOnTheBoardTest : public RunnerSessionFixture
{
protected:
    void SetUp() override
    {
        RunnerSessionFixture::SetUp();
        WriteProgram(kFourEnvelopes, 4, true);
        WriteProgram(kNoEnvelope, 0, true);
        WriteProgram(kEnvOnModule, 4, false);
        WriteProgram(kEnvOnSecond, 4, false, 1);
        WriteMulti(kTwoPrograms, {kFourEnvelopes, kNoEnvelope});
    }

    // The default program with inEnvelopes envelopes (the second of type word 2), no envelope target
    // ticked, absolute control, and the ENV section on its macro or on envelope 1.
    void WriteProgram(int inNumber, int inEnvelopes, bool inOnMacro, uint8_t inModuleIndex = 0)
    {
        RunnerSessionFixture::WriteProgram(inNumber, [&](CProgramPreset& program) {
            for (int module = 14; module <= 21; ++module)
                program.SetModuleType(module, module < 14 + inEnvelopes ? (module == 15 ? 2 : 0) : -1);
            // The default image marks its macro record absent (type word -1), which the file would leave out.
            program.GetMacroRecord()[3] = 0;
            uint8_t* chunk = reinterpret_cast<uint8_t*>(program.GetMacroRecord());
            UC::MacroStructDefs::SetMacroAssigned(chunk, kEnvGroup, inOnMacro ? 1 : 0);
            UC::MacroStructDefs::SetModuleIndex(chunk, kEnvGroup, inModuleIndex);
            UC::MacroStructDefs::WriteTargetMask(chunk, kEnvGroup, 0);
            UC::MacroStructDefs::SetControlType(chunk, kEnvGroup, 0);
        });
    }
    // Boots, leaves the owner dialog and loads the preset with its four digits.
    // Under the sanitizer builds the runner's reports come with its output and fail the session.
    std::string Session(int inPreset, const std::string& inScript)
    {
        const std::string out = Run(BootScript() +
                                    Load(1500, inPreset) + inScript);
        EXPECT_EQ(std::string::npos, out.find("Sanitizer")) << out;
        return out;
    }
    static std::string Turn(int inMs, int inId, int inDelta)
    {
        return At(inMs, "panel " + std::to_string(inId) + " " + std::to_string(inDelta & 0x0F) + " 0");
    }
    // A pot moved to half way.
    static std::string Pot(int inMs, int inId) { return At(inMs, "panel " + std::to_string(inId) + " 8 0"); }
    // ENV through the group button and its soft key.
    static std::string EnvPage(int inMs) { return Press(inMs, 175) + Press(inMs + 200, 164); }
};

TEST_F(MacroPagesOnTheBoardTest, TheGroupButtonAndItsSoftKeysShowTheFourMacroPages)
{
    std::string script = Press(2200, 175);
    const char* names[] = {"Osc", "Filter", "Lfo", "Env"};
    for (int i = 0; i < 4; ++i)
        script += Press(2400 + 200 * i, 161 + i) + Shot(2550 + 200 * i, names[i]);
    const std::string out = Session(kFourEnvelopes, script + At(3300, "end"));
    EXPECT_NE(std::string::npos, out.find("current preset 401")) << out;
    for (const char* name : names)
        ExpectGolden(name, std::string("MacroBoardPage") + name);
}

// A pot of the ENV section on its macro: the value popup names the macro and the parameter that
// the slot's template drives with it.
TEST_F(MacroPagesOnTheBoardTest, AMacroPotsValuePopupNamesTheMacroAndItsParameter)
{
    const std::string out = Session(kFourEnvelopes, Pot(2400, 8) + At(2500, "valuepopup") + At(2600, "end"));
    const std::vector<std::string> popups = Lines(out, "value popup: ");
    ASSERT_EQ(1u, popups.size()) << out;
    EXPECT_NE(std::string::npos, popups[0].find("\"Env Macro - attack")) << popups[0];
}

TEST_F(MacroPagesOnTheBoardTest, EnterOnEnvelopeOneTicksItAndItsPotsDriveItUntilEnterUndoesAllThree)
{
    std::string script = EnvPage(2200) + Press(2600, 190) + Press(2700, 190) + Shot(2800, "ticked");
    // Back on the page, the tick comes from the stored mask.
    script += Press(2900, 163) + Press(3000, 164) + Shot(3100, "again");
    script += Pot(3200, 8) + Pot(3300, 9) + Pot(3400, 10) + Pot(3500, 11);
    script += Press(3600, 190) + Press(3700, 190) + Shot(3800, "unticked");
    script += Press(3900, 163) + Press(4000, 164) + Shot(4100, "after");
    script += At(4200, "panel 8 12 0") + At(4300, "panel 9 12 0") + At(4400, "panel 10 12 0") + At(4500, "panel 11 12 0");
    const std::string out = Session(kFourEnvelopes, script + At(4600, "dsp log") + At(4700, "end"));
    ExpectGolden("ticked", "MacroBoardEnvTicked");
    ExpectGolden("again", "MacroBoardEnvTickedAgain");
    for (int pot = 0; pot < 4; ++pot) {
        EXPECT_LT(0, Sent(out, kEnvelopeOneWords[pot], 3200)) << "pot " << 8 + pot << "\n" << out;
        EXPECT_EQ(0, Sent(out, kEnvelopeOneWords[pot], 4200)) << "pot " << 8 + pot << " after the untick";
    }
    ExpectGolden("unticked", "MacroBoardEnvUnticked");
    ExpectGolden("after", "MacroBoardEnvUntickedAgain");
}

TEST_F(MacroPagesOnTheBoardTest, TheEncoderOnTheControlTypeGivesRelativeKeepsItAndTurnsBackToAbsolute)
{
    std::string script = EnvPage(2200) + Press(2600, 207) + Press(2700, 190) + Shot(2800, "absolute");
    script += Turn(2900, 64, 1) + Shot(3000, "relative") + Turn(3100, 64, 1) + Shot(3200, "kept");
    script += Turn(3300, 64, -1) + Shot(3400, "back");
    Session(kFourEnvelopes, script + At(3500, "end"));
    // The edit frame blinks, so each state has its own image.
    ExpectGolden("absolute", "MacroBoardEnvAbsoluteEditing");
    ExpectGolden("relative", "MacroBoardEnvRelative");
    ExpectGolden("kept", "MacroBoardEnvRelativeKept");
    ExpectGolden("back", "MacroBoardEnvAbsoluteAgain");
}

TEST_F(MacroPagesOnTheBoardTest, WithoutEnvelopesTheListSaysNoEnvAndValidatingChangesNothing)
{
    std::string script = EnvPage(2200) + Press(2600, 190) + Shot(2700, "open") + Press(2800, 190) + Shot(2900, "validated");
    script += Press(3000, 190) + Shot(3100, "again");
    const std::string out = Session(kNoEnvelope, script + At(3200, "end"));
    EXPECT_NE(std::string::npos, out.find("current preset 402")) << out;
    ExpectGolden("open", "MacroBoardNoEnv");
    ExpectGolden("validated", "MacroBoardNoEnvValidated");
    ExpectGolden("again", "MacroBoardNoEnvValidatedAgain");
}

TEST_F(MacroPagesOnTheBoardTest, AfterASlotChangeTheKnobsShowTheNewSlotsMacros)
{
    // Slot 1's attack macro moves to half way; slot 2's stays where its load left it.
    std::string script = EnvPage(2400) + Pot(2800, 8) + Shot(3000, "slot1");
    script += Press(3100, 194) + Press(3300, 175) + Press(3500, 164) + Shot(3700, "slot2");
    script += Press(3800, 192) + Press(4000, 175) + Press(4200, 164) + Shot(4400, "slot1again");
    const std::string out = Session(kTwoPrograms, script + At(4500, "end"));
    EXPECT_NE(std::string::npos, out.find("current preset 1100")) << out;
    ExpectGolden("slot1", "MacroBoardEnvSlot1");
    ExpectGolden("slot2", "MacroBoardEnvSlot2");
    EXPECT_TRUE(PageArea(ReadShot("slot1again")) == PageArea(ReadShot("slot1")));
}

TEST_F(MacroPagesOnTheBoardTest, ThreeSelectorTurnsKeepThePopupWithTheLastTextUntilTwentyTicksAfterTheLast)
{
    std::string script = Shot(2100, "before") + Turn(2200, 68, 1) + Turn(2500, 68, 1) + Turn(2800, 68, 1);
    script += Shot(2850, "popup") + Shot(3950, "still") + Shot(4100, "closed");
    Session(kEnvOnModule, script + At(4200, "end"));
    ExpectGolden("popup", "MacroBoardSurfacePopup");
    EXPECT_TRUE(ReadShot("still") == ReadShot("popup")) << "1.1 s after the last turn it is still up";
    EXPECT_TRUE(ReadShot("closed") == ReadShot("before")) << "20 ticks after the last turn it has gone";
}

TEST_F(MacroPagesOnTheBoardTest, ASectionButtonClosesThePopupAtOnce)
{
    // The turn moves the section to envelope 2 and shows the popup; the button opens envelope 2 as a
    // session that starts on envelope 2 does, and no popup is left over it.
    Session(kEnvOnModule, Turn(2200, 68, 1) + Shot(2300, "popup") + Press(2400, 211) + Shot(2500, "pressed") + At(2600, "end"));
    Session(kEnvOnSecond, Press(2400, 211) + Shot(2500, "plain") + At(2600, "end"));
    EXPECT_TRUE(ReadShot("pressed") != ReadShot("popup"));
    EXPECT_TRUE(PageArea(ReadShot("pressed")) == PageArea(ReadShot("plain"))) << "the popup closed on the press";
}

#endif

}  // namespace
