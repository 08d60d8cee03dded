// The PERF page on the simulated board, through the runner: the desktop model's part, the keyboard
// model's (booted with /mnt/Bin/Keyboard.conf) in each ribbon mode as the encoder turns it, the moves
// passing over hidden controls, key learn of the base note from the card and from MIDI, and the moves
// between the part and the menu.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/Board/RunnerSessionFixture.h"

namespace {

#ifdef RZ_RZBOARD

// The controller-input module's (58) parameter messages of slot 1: the ribbon's words travel packed in one.
constexpr const char* kRibbonMessage = "d4 01 3a";
// The slot buttons of slots 1 and 2, the home and program group buttons, and the PERF soft key.
constexpr int kSlotOne = 192;
constexpr int kSlotTwo = 194;
constexpr int kHomeGroup = 168;
constexpr int kProgramGroup = 170;
constexpr int kPerfPage = 161;

class PerformancePageOnTheBoardTest : public RunnerSessionFixture
{
protected:
    // Boots (as the keyboard model when asked), leaves the owner dialog, opens the program group and
    // the PERF page.
    std::string Session(bool inKeyboard, const std::string& inScript)
    {
        if (inKeyboard)
            std::ofstream(mRoot + "/mnt/Bin/Keyboard.conf") << "Keyboard model\n";
        const std::string out = Run(BootScript() + Press(1600, 170) + Press(1700, 161) + inScript);
        EXPECT_EQ(std::string::npos, out.find("Sanitizer")) << out;
        return out;
    }
    // The mode value (the part's first entry) one step on with the encoder, in and out of edit mode.
    static std::string NextMode(int inMs) { return Press(inMs, 190) + At(inMs + 100, "panel 64 1 0") + Press(inMs + 200, 190); }
    // In SELF TRIGGER from the mode value: right to the velocity knob (over the hidden zero position),
    // down to the base note (over the hidden return to zero), Enter: key learn.
    static std::string LearnBaseNote(int inMs)
    {
        std::string script;
        for (int step = 0; step < 2; ++step)
            script += NextMode(inMs + 300 * step);
        return script + Presses(inMs + 700, {207, 205, 190});
    }
};

TEST_F(PerformancePageOnTheBoardTest, TheDesktopModelShowsTheFourControllerRows)
{
    Session(false, Shot(1900, "PerfBoardDesktop") + At(2000, "end"));
    ExpectGolden("PerfBoardDesktop", "PerfBoardDesktop",
                 "Pitch Bend, Mod Wheel, Expr. Pedal, Aftertouch, the picture, the menu");
}

TEST_F(PerformancePageOnTheBoardTest, TheKeyboardModelShowsTheRibbonControlsOfEachModeAsTheEncoderTurnsIt)
{
    const char* const modes[4] = {"PerfBoardPitchBend", "PerfBoardModulation", "PerfBoardSelfTrigger", "PerfBoardOff"};
    std::string script = Shot(1900, modes[0]);
    for (int mode = 1; mode < 4; ++mode)
        script += NextMode(1700 + 400 * mode) + Shot(1700 + 400 * mode + 350, modes[mode]);
    const std::string out = Session(true, script + At(3500, "dsp log") + At(3600, "end"));
    for (const char* mode : modes)
        ExpectGolden(mode, mode);
    EXPECT_LE(3, Sent(out, kRibbonMessage, 2000)) << "each turn sends the ribbon's words: " << out;
}

TEST_F(PerformancePageOnTheBoardTest, TheArrowsPassOverTheControlsTheModeHides)
{
    // PITCH BEND: down from the mode reaches Quantize, right from there the range (over the hidden
    // ribbon row). SELF TRIGGER: right from the mode reaches the velocity knob.
    Session(true, Presses(1900, {205, 207}) + Shot(2150, "PerfBoardRange") + Presses(2200, {204, 204, 206, 206}) +
                      NextMode(2700) + NextMode(3000) + Press(3300, 207) + Shot(3450, "PerfBoardVelocityKnob") +
                      At(3500, "end"));
    ExpectGolden("PerfBoardRange", "PerfBoardRange", "the range value focused");
    ExpectGolden("PerfBoardVelocityKnob", "PerfBoardVelocityKnob", "the velocity knob focused");
}

TEST_F(PerformancePageOnTheBoardTest, EnterOnTheBaseNoteLearnsAKeyFromTheCardOrMidiAndExitStopsIt)
{
    const std::string card = Session(true, LearnBaseNote(1900) + At(3100, "valuepopup") + At(3200, "key on 64 100") +
                                               Shot(3400, "PerfBoardLearnedE3") + Press(3500, 189) +
                                               At(3700, "key on 70 100") + At(3800, "midi 0x90 0x48 0x40") +
                                               At(4000, "dsp log") + At(4100, "end"));
    const std::vector<std::string> popups = Lines(card, "value popup: ");
    ASSERT_EQ(1u, popups.size()) << card;
    EXPECT_NE(std::string::npos, popups[0].find("shown \"Use the keyboard to set key value\"")) << popups[0];
    EXPECT_LE(1, Sent(card, kRibbonMessage, 3200)) << card;
    EXPECT_EQ(0, Sent(card, kRibbonMessage, 3600)) << "learning stopped: " << card;
    ExpectGolden("PerfBoardLearnedE3", "PerfBoardLearnedE3", "base note E3, learning");

    const std::string midi =
        Session(true, LearnBaseNote(1900) + At(3200, "midi 0x90 0x48 0x40") + Shot(3400, "PerfBoardLearnedC4") +
                          At(3500, "dsp log") + At(3600, "end"));
    EXPECT_LE(1, Sent(midi, kRibbonMessage, 3200)) << midi;
    ExpectGolden("PerfBoardLearnedC4", "PerfBoardLearnedC4", "base note C4 from MIDI");
}

TEST_F(PerformancePageOnTheBoardTest, RightFromAPartReachesTheMenuAndLeftComesBack)
{
    // Desktop, on the pitch-bend row's list: without a connection its knob and amount value are
    // disabled, so one arrow right reaches the menu; left: the part again.
    Session(false, Press(1900, 207) + Shot(2300, "PerfBoardMenu") + Press(2400, 206) +
                       Shot(2550, "PerfBoardBack") + At(2600, "end"));
    ExpectGolden("PerfBoardMenu", "PerfBoardMenu", "the menu's first entry focused");
    ExpectGolden("PerfBoardBack", "PerfBoardBack", "the part focused again");
}

TEST_F(PerformancePageOnTheBoardTest, OneExitAndOneArrowHaveOneEffectEach)
{
    // Enter on the mode value and Exit: edit mode left, the focus stays on the mode value; one arrow
    // down moves one entry, to Quantize.
    Session(true, Shot(1900, "start") + Press(2000, 190) + Press(2200, 189) + Shot(2350, "exited") + Press(2400, 205) +
                      Shot(2550, "PerfBoardOneDown") + At(2600, "end"));
    EXPECT_TRUE(PageArea(ReadShot("exited")) == PageArea(ReadShot("start")));
    ExpectGolden("PerfBoardOneDown", "PerfBoardOneDown", "Quantize focused");
}

TEST_F(PerformancePageOnTheBoardTest, AConnectionMadeOnSlotTwoLeavesSlotOnesUnconnectedRowUnbound)
{
    // Multi 1100 plays programs 1 and 2, neither with a connection from the controller inputs. On
    // slot 2's page: Enter on the Pitch Bend list, "Add Connection", Mono Lfo 1, its first port.
    WriteProgram(1, [](UC::CProgramPreset&) {});
    WriteProgram(2, [](UC::CProgramPreset&) {});
    WriteMulti(1100, {1, 2});
    const std::string onSlotTwo = Press(2100, kSlotTwo) + Press(2300, kProgramGroup) + Press(2400, kPerfPage) +
                                  Shot(2600, "slot2") + Presses(2700, {190, 190, 190, 190}) + Shot(3200, "connected");
    // Back on slot 1, then out of the page and in again.
    const std::string back = Press(3300, kSlotOne) + Press(3500, kProgramGroup) + Press(3600, kPerfPage) +
                             Shot(3800, "slot1") + Press(3900, kHomeGroup) + Press(4100, kProgramGroup) +
                             Press(4200, kPerfPage) + Shot(4400, "again") + At(4500, "end");
    Session(false, At(1500, "preset 1100") + onSlotTwo + back);
    ASSERT_FALSE(PageArea(ReadShot("slot2")) == PageArea(ReadShot("connected"))) << "the row shows the connection";

    // The same page of slot 1 when no connection was ever made.
    Session(false, At(1500, "preset 1100") + Press(2100, kSlotTwo) + Press(2300, kProgramGroup) + Press(2400, kPerfPage) +
                       Press(3300, kSlotOne) + Press(3500, kProgramGroup) + Press(3600, kPerfPage) +
                       Shot(3800, "fresh") + At(3900, "end"));
    const Screen fresh = PageArea(ReadShot("fresh"));
    ASSERT_FALSE(fresh.empty());
    EXPECT_TRUE(PageArea(ReadShot("slot1")) == fresh) << "slot 1's rows after the slot change";
    EXPECT_TRUE(PageArea(ReadShot("again")) == fresh) << "and after re-entering the page";
}

#endif

}  // namespace
