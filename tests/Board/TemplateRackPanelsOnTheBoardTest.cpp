// The Wexa and Dravik rack panels on the simulated board: a program of each template loaded, page
// RACK shows its panel, Enter on a mini panel opens its page where the runner's "dialogs" command
// finds it, the Wexa panel's picture, and the Dravik matrix rows as the DSP peer gets them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "HighLevel/CProgramPreset.h"
#include "HighLevel/GUIConnectionManager.h"
#include "ZantrelLibAudioV2/Common/Connections/ConnectionManager.h"
#include "tests/Board/RunnerSessionFixture.h"
#include "tests/LowLevel/DisplayGolden.h"

namespace {

#ifdef RZ_RZBOARD

constexpr int kProgram = 7;
constexpr int kRackGroup = 171;
constexpr int kEnter = 190;
constexpr int kRight = 207;
constexpr int kDown = 205;

class TemplateRackPanelsOnTheBoardTest : public RunnerSessionFixture
{
protected:
    // inConnections: what the program holds beside its modules' own connections.
    using Connections = std::function<void(UC::GUIConnectionManager&)>;
    std::string RunOnRack(uint32_t inSynthType, const std::string& inScript, const Connections& inConnections = {})
    {
        WriteProgram(kProgram, [inSynthType, &inConnections](UC::CProgramPreset& ioProgram) {
            ioProgram.GetProgramInfo().SetSynthType(inSynthType);
            for (int module : {1, 2, 3, 10, 14, 15, 30, 31, 53, 22})
                ioProgram.AddModule(module, 0, -1, -1);
            if (inConnections)
                inConnections(ioProgram.GetConnections());
        });
        return Run(BootScript() + "at 1500 preset " + std::to_string(kProgram) + "\n" + Press(2100, kRackGroup) +
                   inScript);
    }

    // Matrix rows 0 (velocity to the three oscillators' FM) and 5 (the filter envelope to the cutoff).
    static void TaggedRows(UC::GUIConnectionManager& ioConnections)
    {
        for (int oscillator = 1; oscillator <= 3; ++oscillator)
            ioConnections.CreateConnection(0, 5, 6, oscillator, 0, 8000, 0, 0);
        ioConnections.CreateConnection(15, 0, 11, 10, 1, 8000, 0, 0);
    }
    // 79 connections in all, the added ones on tags 0 to 5, which belong to no row of the matrix.
    static void OneShortOfFull(UC::GUIConnectionManager& ioConnections)
    {
        for (int tag = 0; tag < 6; ++tag)
            for (int input = 0; input < 4; ++input)
                for (int port = 1; port <= 5 && ioConnections.GetConnectionsNumber() < 79; ++port)
                    ioConnections.CreateConnection(0, port, tag, 14, input, 8128, 0, 1);
        ASSERT_EQ(79, ioConnections.GetConnectionsNumber());
    }
};

TEST_F(TemplateRackPanelsOnTheBoardTest, TheWexaPanelOpensTheWorkInProgressPage)
{
    const std::string out =
        RunOnRack(1, "at 2300 dialogs\n" + Shot(2350, "wexa") + Presses(2400, {kRight, kRight, kRight}) +
                         Press(2800, kEnter) + "at 3000 dialogs\nat 3100 end\n");
    const std::vector<std::string> rack = Lines(out, ": CWexaDialog at (0, 18) 320 x 182");
    EXPECT_EQ(2u, rack.size()) << out;
    EXPECT_EQ(1u, Lines(out, ": CWexaWorkInProgress at (85, 95) 150 x 42").size()) << out;
    ExpectGolden("wexa", "WexaRackBoard", "the Wexa rack panel");
}

TEST_F(TemplateRackPanelsOnTheBoardTest, TheDravikPanelOpensTheOscillatorPage)
{
    const std::string out = RunOnRack(3, Presses(2300, {kDown, kRight}) + Press(2600, kEnter) +
                                             "at 2800 dialogs\nat 2900 end\n");
    EXPECT_EQ(1u, Lines(out, ": CDravikDialog at (0, 18) 318 x 182").size()) << out;
    EXPECT_EQ(1u, Lines(out, ": CDravOsc at (35, 15) 180 x 180").size()) << out;
}

// The ENV section's first pot in a Dravik program: the value popup names the envelope as the
// template does.
TEST_F(TemplateRackPanelsOnTheBoardTest, ADravikParametersValuePopupShowsTheTemplatesNames)
{
    const std::string out = RunOnRack(3, At(2400, "panel 8 8 0") + At(2500, "valuepopup") + At(2600, "end"));
    const std::vector<std::string> popups = Lines(out, "value popup: ");
    ASSERT_EQ(1u, popups.size()) << out;
    EXPECT_NE(std::string::npos, popups[0].find("\"OutEnv - attack")) << popups[0];
}

// The ADD_CONNECTION messages the DSP peer received, as "source:port -> destination:port tag T
// amount A polarity P", and the count of SET_CONNECTION_AMOUNT messages after a time.
struct DspView
{
    std::vector<std::string> adds;
    int amountsAfter = 0;
    int amountsLater = 0;
};

DspView ReadDsp(const std::vector<std::string>& inLines, double inAmountsFrom, double inLaterFrom)
{
    DspView view;
    for (const std::string& line : inLines) {
        std::istringstream text(line.substr(line.find("dsp received at ") + 16));
        double ms = 0;
        std::string word;
        text >> ms >> word;
        std::vector<uint8_t> bytes;
        while (text >> word && word[0] != '(')
            bytes.push_back(static_cast<uint8_t>(std::strtoul(word.c_str(), nullptr, 16)));
        if (!bytes.empty() && (bytes[0] & 0x7F) == UC::kDspSetConnectionAmount && ms >= inAmountsFrom)
            ++(ms >= inLaterFrom ? view.amountsLater : view.amountsAfter);
        if (bytes.size() < 20 || bytes[0] != 0x8F)
            continue;
        uint16_t words[UC::kConnectionEntryWords];
        for (int32_t w = 0; w < UC::kConnectionEntryWords; ++w)
            words[w] = static_cast<uint16_t>(bytes[4 + 2 * w] | bytes[5 + 2 * w] << 8);
        UC::ConnectionDescriptor c;
        if (UC::ChunkWordsToConnectionDescriptor(c, words, 0))
            view.adds.push_back(std::to_string(c.GetOutputModuleId()) + ":" + std::to_string(c.GetOutputPort()) +
                                " -> " + std::to_string(c.GetInputModuleId()) + ":" + std::to_string(c.GetInputPort()) +
                                " tag " + std::to_string(c.GetTag()) + " amount " + std::to_string(c.GetAmount()) +
                                " polarity " + std::to_string(c.GetPolarity()));
    }
    return view;
}

// On the matrix page: row 2's source "Lfo" (entry 8) and destination "VCO12 FM" (entry 21), then
// the row's knob turned: the DSP peer gets both connections and two amounts for the one turn, also
// after the page was closed and opened again.
TEST_F(TemplateRackPanelsOnTheBoardTest, TheMatrixRowReachesTheDspPeerAsTwoConnections)
{
    std::string script = Press(2300, kEnter) + Presses(2500, {kDown, kDown}) + Press(2900, kEnter);
    script += Presses(3100, std::vector<int>(8, kDown)) + Press(4000, kEnter);
    script += Presses(4200, {kRight}) + Press(4400, kEnter) + Presses(4600, std::vector<int>(21, kDown)) +
              Press(6800, kEnter);
    script += Presses(7000, {206}) + Press(7200, kEnter) + At(7400, "panel 64 2 0") + "at 7600 dialogs\n";
    // Edit mode left, the page closed and opened again (a rebind), the knob turned once more.
    script += Presses(7800, {189, 189}) + Press(8100, kEnter) + Press(8300, kEnter) + At(8500, "panel 64 2 0") +
              "at 8600 dialogs\nat 8700 dsp log\nat 8800 end\n";
    const std::string out = RunOnRack(3, script);
    const DspView dsp = ReadDsp(Lines(out, "dsp received at "), 7400, 8500);
    EXPECT_EQ((std::vector<std::string>{"53:0 -> 1:0 tag 8 amount 16256 polarity 1",
                                        "53:0 -> 2:0 tag 8 amount 16256 polarity 1"}),
              dsp.adds)
        << out;
    EXPECT_EQ(2, dsp.amountsAfter) << out;
    EXPECT_EQ(2, dsp.amountsLater) << "still two after the page was opened again\n" << out;
}

// A program of 79 connections: row 4's "Lfo" to "VCO123 PWM" takes the one place left, so the DSP
// peer gets that connection alone, the row says "OFF" under "Too Many Connections!", and the page
// opened again shows what the row holds, "VCO1 PWM".
TEST_F(TemplateRackPanelsOnTheBoardTest, AFullListTakesOneConnectionOfTheRowAndSaysSo)
{
    std::string script = Press(2300, kEnter) + Presses(2500, std::vector<int>(4, kDown)) + Press(3000, kEnter);
    script += Presses(3200, std::vector<int>(8, kDown)) + Press(4100, kEnter);
    script += Presses(4300, {kRight}) + Press(4500, kEnter) + Presses(4700, std::vector<int>(24, kDown)) +
              Press(7200, kEnter) + Shot(7400, "full");
    // Once the message is gone, the page closed and opened again: its Update reads the list.
    script += Press(10000, 189) + "at 10200 dialogs\n" + Press(10300, kEnter) + "at 10500 dialogs\n" +
              Shot(10600, "row") + "at 10700 dsp log\nat 10800 end\n";
    const std::string out = RunOnRack(3, script, OneShortOfFull);
    EXPECT_EQ(1u, Lines(out, ": CDravMod at (20, 15)").size()) << "closed, then open again\n" << out;
    EXPECT_EQ((std::vector<std::string>{"53:0 -> 1:2 tag 10 amount 16256 polarity 1"}),
              ReadDsp(Lines(out, "dsp received at "), 0, 0).adds)
        << out;
    ExpectGolden("full", "DravikMatrixBoardFull", "\"Too Many Connections!\" over row 4's \"OFF\"");
    ExpectGolden("row", "DravikMatrixBoardFullRow", "row 4 as \"Lfo\" and \"VCO1 PWM\"");
}

// A loaded program's tagged connections show as rows when the matrix page opens.
TEST_F(TemplateRackPanelsOnTheBoardTest, ALoadedProgramsMatrixRowsShowOnThePage)
{
    const std::string out = RunOnRack(3, Press(2300, kEnter) + Shot(2500, "matrix") + "at 2600 end\n", TaggedRows);
    ExpectGolden("matrix", "DravikMatrixBoardRows", "rows 0 and 5 from the program's tagged connections");
}

#endif  // RZ_RZBOARD

}  // namespace
