// The program pages MIXER, VORTAN, LFO 1 and LFO 2 on the simulated board, through the runner: fixture
// programs written into the root and loaded with the numeric keys, a picture of each page, the Ser/Par
// item's DSP messages and page texts, the play mode's second row, pot 14 moving OUT 1, and on VORTAN and
// LFO 2 a connection added through the popups, RANDOM, the sync and the OUTPUT row's port popup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HighLevel/Template/Template.h"
#include "tests/Board/RunnerSessionFixture.h"
#include "tests/LowLevel/DisplayGolden.h"

namespace {

#ifdef RZ_RZBOARD

using UC::CProgramPreset;

// Fixture programs: the FX routing word (59, 23) serial, parallel and 7; serial in a template that
// refuses the routing; the play mode (57, 4) mono and poly with legato on; Filter 1 added.
constexpr int kSerial = 501;
constexpr int kParallel = 502;
constexpr int kFxModeSeven = 507;
constexpr int kRefusingTemplate = 508;
constexpr int kMono = 511;
constexpr int kPoly = 512;
constexpr int kFilterOne = 520;
constexpr int kOutputOne = 522;
// The routing word's DSP message, its value following.
constexpr const char* kRoutingMessage = "d4 01 3b 01 12 00 00 00";

class ProgramPagesOnTheBoardTest : public RunnerSessionFixture
{
protected:
    void SetUp() override
    {
        RunnerSessionFixture::SetUp();
        const struct
        {
            int number;
            int16_t routing;
        } routings[] = {{kSerial, 0}, {kParallel, 1}, {kFxModeSeven, 7}};
        for (const auto& fixture : routings)
            WriteProgram(fixture.number, [&](CProgramPreset& program) { program.SetModuleWord(59, 23, fixture.routing); });
        WriteProgram(kRefusingTemplate, [](CProgramPreset& program) {
            program.SetModuleWord(59, 23, 0);
            program.GetProgramInfo().SetSynthType(UC::SYNTH_TYPE_ZR46);
        });
        WriteProgram(kMono, [](CProgramPreset& program) { program.SetModuleWord(57, 4, 4); });
        WriteProgram(kPoly, [](CProgramPreset& program) {
            program.SetModuleWord(57, 4, 0);
            program.SetModuleWord(57, 9, 1);
        });
        WriteProgram(kFilterOne, [](CProgramPreset& program) { program.SetModuleType(10, 0); });
        WriteProgram(kOutputOne, [](CProgramPreset& program) { program.SetModuleType(22, 0); });
    }
    // Boots, leaves the owner dialog and loads the preset with its four digits; then the program
    // group's first page (MIXER).
    // Under the sanitizer builds the runner's reports come with its output and fail the session.
    std::string Session(int inPreset, const std::string& inScript)
    {
        const std::string out = Run(BootScript() + Load(1500, inPreset) + Press(2000, 170) + inScript);
        EXPECT_NE(std::string::npos, out.find("current preset " + std::to_string(inPreset))) << out;
        EXPECT_EQ(std::string::npos, out.find("Sanitizer")) << out;
        return out;
    }
    // On VORTAN: Out X, Enter, "Add Connection", "Filter 1", "FM" (the first entry of each popup), Enter.
    static std::string AddFmToFilterOneOnOutX(int inMs) { return Presses(inMs, {205, 190, 190, 190, 190}); }
    // The shape field in edit mode, turned by the encoder (64) one step at a time, past its last entry.
    static std::string TurnShapeToTheEnd(int inMs, int inSteps)
    {
        std::string script = Press(inMs, 190);
        for (int i = 0; i < inSteps; ++i)
            script += At(inMs + 100 + 50 * i, "panel 64 1 0");
        return script;
    }
    // The page area right of the level block: the FX block, the volume and the menu, without the FX
    // and volume blocks' left edge, whose corner pixels blend with what the level block drew last.
    static Screen RightOfLevelBlock(const Screen& inScreen)
    {
        const Screen page = PageArea(inScreen);
        Screen right;
        for (size_t row = 0; row + 320 <= page.size(); row += 320)
            right.insert(right.end(), page.begin() + row + 155, page.begin() + row + 320);
        return right;
    }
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
    // The serial fixture on page 8, Ser/Par to parallel and back, twice.
    const std::string out = Session(kSerial, Press(2100, 160) + Shot(2300, "ProgramBoardMixerSerial") + Press(2400, 167) +
                                                 Shot(2600, "ProgramBoardMixerParallel") + Press(2700, 167) +
                                                 Shot(2900, "serialAgain") + Press(3000, 167) + Press(3200, 167) +
                                                 Shot(3400, "serialThird") + At(3500, "dsp log") + At(3600, "end"));
    const std::vector<std::string> routing = Received(out, kRoutingMessage);
    ASSERT_EQ(4u, routing.size()) << out;
    for (size_t i = 0; i < routing.size(); ++i)
        EXPECT_EQ(0u, routing[i].find(std::string(kRoutingMessage) + (i % 2 == 0 ? " 01" : " 00") + " 00 00 00")) << routing[i];
    ExpectGolden("ProgramBoardMixerSerial", "ProgramBoardMixerSerial", "\"Serial\", \"D/W\", the sends grey");
    ExpectGolden("ProgramBoardMixerParallel", "ProgramBoardMixerParallel", "\"Parallel\", \"Ret\", the sends enabled");
    // Each redraw looks as the one before: the blocks' rounded corners do not darken.
    const Screen again = PageArea(ReadShot("serialAgain"));
    ASSERT_FALSE(again.empty());
    EXPECT_TRUE(again == PageArea(ReadShot("serialThird")));
}

TEST_F(ProgramPagesOnTheBoardTest, TheParallelAndSevenFixturesShowWhatTheirRoutingMeans)
{
    // Loaded parallel, the FX block, the volume and the menu look as after the toggle (the level
    // block keeps its focus where the toggle found it). A stored 7 reads as serial there, and the
    // toggle stores 1; the level block's sends, which only 0 disables, are enabled by 7.
    Session(kSerial, Press(2100, 160) + Shot(2300, "serial") + Press(2400, 167) + Shot(2600, "toggled") + At(2700, "end"));
    Session(kParallel, Press(2100, 160) + Shot(2300, "parallel") + At(2400, "end"));
    const std::string out =
        Session(kFxModeSeven, Press(2100, 160) + Shot(2300, "seven") + Press(2400, 167) + At(2600, "dsp log") + At(2700, "end"));
    const Screen parallel = RightOfLevelBlock(ReadShot("parallel"));
    ASSERT_FALSE(parallel.empty());
    EXPECT_TRUE(parallel == RightOfLevelBlock(ReadShot("toggled")));
    EXPECT_TRUE(RightOfLevelBlock(ReadShot("seven")) == RightOfLevelBlock(ReadShot("serial"))) << "7 reads as serial";
    ExpectGolden("seven", "ProgramBoardMixerSeven", "\"Serial\", the sends of the level block enabled");
    const std::vector<std::string> routing = Received(out, kRoutingMessage);
    ASSERT_EQ(1u, routing.size()) << out;
    EXPECT_EQ(0u, routing[0].find(std::string(kRoutingMessage) + " 01 00 00 00")) << routing[0];
}

TEST_F(ProgramPagesOnTheBoardTest, ATemplateThatRefusesTheRoutingSaysSoAndSendsNothing)
{
    const std::string out = Session(kRefusingTemplate, Press(2100, 160) + Shot(2300, "before") + Press(2400, 167) +
                                                           At(2500, "valuepopup") + Shot(2550, "refused") +
                                                           At(2600, "dsp log") + At(2700, "end"));
    const std::vector<std::string> popups = Lines(out, "value popup: ");
    ASSERT_EQ(1u, popups.size()) << out;
    EXPECT_NE(std::string::npos, popups[0].find("shown \"Not allowed in this template\"")) << popups[0];
    EXPECT_EQ(0, Sent(out, kRoutingMessage, 2400)) << out;
    EXPECT_TRUE(Received(out, kRoutingMessage).empty());
    ExpectGolden("refused", "ProgramBoardMixerRefused");
}

TEST_F(ProgramPagesOnTheBoardTest, ThePlayModeGivesTheMenusSecondRowLegatoOrPolyphony)
{
    // The menu beside LFO 1: mono shows "Legato" and a grey detune, and sends nothing of its own;
    // poly shows "Polyphony" and its first Update sends legato off (a header message).
    const std::string mono = Session(kMono, Press(2100, 164) + Shot(2300, "mono") + At(2400, "dsp log") + At(2500, "end"));
    const std::string poly = Session(kPoly, Press(2100, 164) + Shot(2300, "poly") + At(2400, "dsp log") + At(2500, "end"));
    ExpectGolden("mono", "ProgramBoardMenuMono", "\"Legato\", detune disabled");
    ExpectGolden("poly", "ProgramBoardMenuPoly", "\"Polyphony\", detune enabled");
    EXPECT_EQ(0, Sent(mono, "d4 01 39", 2100)) << mono;
    EXPECT_EQ(1, Sent(poly, "d4 01 39", 2100)) << poly;
}

// The last Enter closes the popups, which updates the page and rebuilds its menus before the choice
// reaches it: the connection offered is still the one added.
TEST_F(ProgramPagesOnTheBoardTest, VortanOutXAddsAnFmConnectionToFilterOne)
{
    const std::string out = Session(kFilterOne, Press(2100, 163) + AddFmToFilterOneOnOutX(2300) + Shot(2900, "added") +
                                                    At(3000, "dsp log") + At(3100, "end"));
    EXPECT_EQ(1, Sent(out, "8f", 2300)) << "one ADD_CONNECTION: " << out;
    // Slot 1's connection at the pair's default amount, 4064.
    EXPECT_EQ(1, Sent(out, "8f 01 00 00 00 01 2a 00 02 03 01 00 04 00 01 00 e0 0f", 2300)) << out;
    ExpectGolden("added", "ProgramBoardVortanOutXToFilterOneFm", "the row lists the new connection");
}

TEST_F(ProgramPagesOnTheBoardTest, AnEncoderOnAConnectionAmountStillDrivesItAfterTheNextConnectionIsAdded)
{
    // Out X's new FM connection: Right to its amount, assign button 1 (212), one step of encoder 1
    // (69); then Out Y takes an FM connection to filter 1 too and encoder 1 steps again.
    const std::string out =
        Session(kFilterOne, Press(2100, 163) + AddFmToFilterOneOnOutX(2300) + Press(2950, 207) + Press(3050, 212) +
                                At(3300, "panel 69 1 0") + Presses(3400, {206, 204, 190, 190, 190, 190}) +
                                At(4200, "panel 69 1 0") + At(4500, "dsp log") + At(4600, "end"));
    ASSERT_EQ(2, Sent(out, "8f 01", 2300)) << "two ADD_CONNECTION: " << out;
    std::vector<std::vector<uint8_t>> amounts;
    for (const DspMessage& message : DspReceived(out))
        if (message.ms >= 3300 && message.bytes.size() == 6 && message.bytes[0] == 0x8D)
            amounts.push_back(message.bytes);
    // From the default 4064 one step to 4620, then on to 5280 on the same connection.
    const std::vector<std::vector<uint8_t>> expected = {{0x8D, 1, 0, 0, 0x0C, 0x12}, {0x8D, 1, 0, 0, 0xA0, 0x14}};
    EXPECT_EQ(expected, amounts) << out;
}

TEST_F(ProgramPagesOnTheBoardTest, RandomIsTheLastShapeAndIsStoredAsFiveOnVortanAndLfoTwo)
{
    // VORTAN: down from Out Y three times reaches LFO A's shape.
    const std::string vortan = Session(kFilterOne, Press(2100, 163) + Presses(2300, {205, 205, 205}) +
                                                       TurnShapeToTheEnd(2700, 3) + At(3200, "dsp log") + At(3300, "end"));
    // From SINE: TRI, then RANDOM, where a further step stays. (56, 7) is the module's DSP parameter 8.
    EXPECT_EQ(1, Sent(vortan, "d4 01 38 01 08 00 00 00 03 00", 2700)) << vortan;
    EXPECT_EQ(2, Sent(vortan, "d4 01 38 01 08 00 00 00 05 00", 2700)) << vortan;
    // LFO 2: down from Freq three times reaches the shape; (54, 9) is DSP parameter 5.
    const std::string lfo = Session(kOutputOne, Press(2100, 165) + Presses(2200, {205, 205, 205}) +
                                                    TurnShapeToTheEnd(2600, 3) + At(3200, "dsp log") + At(3300, "end"));
    EXPECT_EQ(1, Sent(lfo, "d4 01 36 01 05 00 00 00 03 00", 2600)) << lfo;
    EXPECT_EQ(2, Sent(lfo, "d4 01 36 01 05 00 00 00 05 00", 2600)) << lfo;
}

TEST_F(ProgramPagesOnTheBoardTest, VortanSyncTurnedOnThePageRedrawsTheThreeRates)
{
    // Down from Out Y twice reaches Sync; Enter and one encoder step turn it on.
    const std::string out = Session(kFilterOne, Press(2100, 163) + Presses(2300, {205, 205}) + Shot(2550, "free") +
                                                    Press(2600, 190) + At(2700, "panel 64 1 0") + Press(2800, 190) +
                                                    Shot(2950, "synced") + At(3000, "dsp log") + At(3100, "end"));
    // One message sets the module's three sync parameters.
    EXPECT_EQ(1, Sent(out, "d4 01 38 03 0a 18 26 00 00 00 80 3f 00 00 80 3f 00 00 80 3f", 2600)) << out;
    EXPECT_FALSE(ReadShot("free") == ReadShot("synced"));
    ExpectGolden("synced", "ProgramBoardVortanSynced", "the three rates as tempo divisions");
}

TEST_F(ProgramPagesOnTheBoardTest, TheLfoOutputRowOffersOutputOnesAmAndPanButNotItsEnvelopeInput)
{
    // LFO 2's shape, right to the OUTPUT row, Enter, "Add Connection", "Output 1": its port popup.
    Session(kOutputOne, Press(2100, 165) + Presses(2200, {205, 205, 205, 207, 190, 190, 190}) + Shot(3000, "ports") +
                            At(3100, "end"));
    ExpectGolden("ports", "ProgramBoardLfoTwoOutputPorts", "AM and PAN listed, ENV not");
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
