// The ZR46 rack panel on the simulated board: a ZR46 program loaded from its file shows the panel with
// MOD SELECT highlighted; the arrows and the encoder walk the highlight by the panel's tables; Enter
// opens each section's zoom page at its place (the runner's dialog list) and Exit returns to the
// same highlight. The matrix page's rows reach the DSP peer as connections of their own tags, which
// their knobs edit, and leave every other connection alone, also on a full list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "HighLevel/CPresetManager.h"
#include "HighLevel/GUIConnectionManager.h"
#include "SharedSources/CommandCode.h"
#include "ZantrelLibAudioV2/Common/Connections/ConnectionManager.h"
#include "tests/Board/RunnerSessionFixture.h"
#include "tests/HighLevel/DiagramPrograms.h"
#include "tests/HighLevel/ZR46Programs.h"

namespace {

#ifdef RZ_RZBOARD

constexpr int kProgram = 7;
constexpr int kRackGroup = 171;
constexpr int kEnter = 190;
constexpr int kExit = 189;
constexpr int kUp = 204;
constexpr int kDown = 205;
constexpr int kLeft = 206;
constexpr int kRight = 207;
constexpr UC::Colour kOrange = 0x7EE9;
constexpr UC::Colour kPanelGrey = 0x2528;

// The mini panels' places in the panel, by navigation index; the panel stands at (0, 18).
constexpr int kPanelX[13] = {4, 74, 132, 211, 274, 4, 55, 102, 132, 200, 233, 274, 4};
constexpr int kPanelY[13] = {8, 8, 8, 8, 8, 76, 76, 76, 76, 76, 76, 76, 133};

class ZR46RackOnTheBoardTest : public RunnerSessionFixture
{
protected:
    void SetUp() override
    {
        RunnerSessionFixture::SetUp();
        UC::CProgramPreset& scratch = *UC::CPresetManager::GetProgram(4);
        ZR46Programs::Build(4);
        ASSERT_TRUE(UC::DiagramPrograms::WriteFile(
            scratch, mRoot + "/mnt/DataFiles/Programs/P" + std::to_string(kProgram), "ZR46 fixture"));
        scratch.ResetProgram(false);
        scratch.RecountVoiceModules();
        scratch.GetProgramInfo().SetSynthType(0);
    }

    // Boots, loads the ZR46 program and shows RACK by 2400 ms; under the sanitized builds the runner
    // reports nothing.
    std::string RunOnRack(const std::string& inScript, int inProgram = kProgram)
    {
        const std::string out = Run(BootScript() + "at 1500 preset " + std::to_string(inProgram) + "\n" +
                                    Press(2100, kRackGroup) + inScript);
        EXPECT_EQ(out.find("Sanitizer"), std::string::npos) << out;
        EXPECT_EQ(out.find("runtime error"), std::string::npos) << out;
        return out;
    }
    // The messages of a code (without the long-message bit) that the DSP peer received in
    // [inFromMs, inUntilMs).
    static std::vector<DspMessage> Received(const std::string& inOut, uint8_t inCode, double inFromMs,
                                            double inUntilMs)
    {
        std::vector<DspMessage> messages;
        for (const DspMessage& message : DspReceived(inOut))
            if (!message.bytes.empty() && (message.bytes[0] & 0x7F) == inCode && message.ms >= inFromMs &&
                message.ms < inUntilMs)
                messages.push_back(message);
        return messages;
    }
    // The count of DSP messages logged in [inFromMs, inUntilMs) whose first byte, without the
    // long-message bit, is inCode.
    static int CountDsp(const std::string& inOut, int inCode, int inFromMs, int inUntilMs)
    {
        return static_cast<int>(Received(inOut, static_cast<uint8_t>(inCode), inFromMs, inUntilMs).size());
    }
    // A corner of mini panel i's frame, which no widget covers.
    static UC::Colour FrameFill(const std::vector<UC::Colour>& inScreen, int inIndex)
    {
        return inScreen[static_cast<size_t>(18 + kPanelY[inIndex] + 1) * 320 + kPanelX[inIndex] + 1];
    }
    // The one highlighted mini panel of a screenshot; -1 for none, -2 for more than one.
    int Highlighted(const std::string& inShot) const
    {
        const std::vector<UC::Colour> screen = ReadShot(inShot);
        if (screen.empty())
            return -3;
        int found = -1;
        for (int i = 0; i < 13; ++i) {
            const UC::Colour fill = FrameFill(screen, i);
            if (fill == kOrange)
                found = found == -1 ? i : -2;
            else if (fill != kPanelGrey)
                return -4;
        }
        return found;
    }

    // The connections of the ADD_CONNECTION messages, as "source:port -> destination:port tag T amount A".
    static std::vector<std::string> Added(const std::vector<DspMessage>& inMessages)
    {
        std::vector<std::string> added;
        for (const DspMessage& message : inMessages) {
            uint16_t words[UC::kConnectionEntryWords] = {};
            const int32_t size = static_cast<int32_t>(message.bytes.size());
            for (int32_t w = 0; w < UC::kConnectionEntryWords && 5 + 2 * w < size; ++w)
                words[w] = static_cast<uint16_t>(message.bytes[4 + 2 * w] | message.bytes[5 + 2 * w] << 8);
            UC::ConnectionDescriptor c;
            added.push_back(!UC::ChunkWordsToConnectionDescriptor(c, words, 0)
                                ? "undecodable"
                                : std::to_string(c.GetOutputModuleId()) + ":" + std::to_string(c.GetOutputPort()) +
                                      " -> " + std::to_string(c.GetInputModuleId()) + ":" +
                                      std::to_string(c.GetInputPort()) + " tag " + std::to_string(c.GetTag()) +
                                      " amount " + std::to_string(c.GetAmount()));
        }
        return added;
    }
    // The connection indices (the fourth byte) of the messages.
    static std::vector<int> Indices(const std::vector<DspMessage>& inMessages)
    {
        std::vector<int> indices;
        for (const DspMessage& message : inMessages)
            indices.push_back(message.bytes.size() > 3 ? message.bytes[3] : -1);
        return indices;
    }

    // Program inNumber: the ZR46 fixture program with the connections inExtra adds to it.
    void WriteZR46Program(int inNumber, const std::function<void(UC::GUIConnectionManager&)>& inExtra)
    {
        WriteProgram(inNumber, [&](UC::CProgramPreset& ioProgram) {
            ZR46Programs::Build(1);
            inExtra(ioProgram.GetConnections());
        });
    }
    // Connections of tag 8 and above until the list holds inCount.
    static void FillTo(UC::GUIConnectionManager& ioConnections, int32_t inCount)
    {
        for (int32_t n = 0; ioConnections.GetConnectionsNumber() < inCount; ++n)
            ASSERT_GE(ioConnections.CreateConnection(14 + n % 4, 0, 8 + n / 32 % 8, 10 + n / 4 % 4, 1 + n / 16 % 2, 0,
                                                     0, 1),
                      0);
    }

    // A script on the matrix page, opened from MOD SELECT at 2400, one step every 200 ms; Mark() is the
    // time of the next step, so that the messages of each step can be told apart.
    class MatrixScript
    {
    public:
        MatrixScript() { Key(kEnter); }
        MatrixScript& Key(int inId, int inTimes = 1)
        {
            for (int i = 0; i < inTimes; ++i) {
                mText += Press(mMs, inId);
                mMs += 200;
            }
            return *this;
        }
        MatrixScript& Turn(int inSteps)
        {
            mText += ZR46RackOnTheBoardTest::Turn(mMs, inSteps);
            mMs += 200;
            return *this;
        }
        // Enter on the focused cell, item inItem of its menu (which opens on its first), Enter.
        MatrixScript& Pick(int inItem)
        {
            Key(kEnter);
            for (int rest = inItem; rest > 0; rest -= 7)
                Turn(std::min(rest, 7));
            return Key(kEnter);
        }
        MatrixScript& Command(const std::string& inCommand)
        {
            mText += At(mMs, inCommand);
            mMs += 200;
            return *this;
        }
        int Mark() const { return mMs; }
        std::string Text() const { return mText + At(mMs + 300, "dsp log") + At(mMs + 400, "end"); }

    private:
        std::string mText;
        int mMs = 2400;
    };
};

TEST_F(ZR46RackOnTheBoardTest, TheFirstDisplayHighlightsModSelect)
{
    const std::string out = RunOnRack(Shot(2400, "rack") + "at 2500 dialogs\nat 2600 end\n");
    ExpectGolden("rack", "ZR46RackBoard", "the ZR46 rack panel, MOD SELECT orange");
    EXPECT_EQ(Highlighted("rack"), 0) << out;
    EXPECT_EQ(Lines(out, "dialog 0: CZR46Dialog at (0, 18) 320 x 186").size(), 1u) << out;
}

// The program's file holds its sub oscillator (LFO 1, module 53) of type 0; its first load plays it
// with the template's type: the last block of module 53 the DSP peer receives carries type 2.
TEST_F(ZR46RackOnTheBoardTest, TheFirstLoadSendsTheSubOscillatorWithTheTemplatesType)
{
    const std::string out = RunOnRack("at 2400 dsp log\nat 2500 end\n");
    std::vector<uint8_t> last;
    for (const DspMessage& message : Received(out, UC::CommandCode_NATIVE_PRESET_CHUNK, 1500, 2400))
        if (message.bytes.size() > 20 && message.bytes[8 + 6] == 53)
            last = message.bytes;
    ASSERT_FALSE(last.empty()) << out;
    EXPECT_EQ(2, last[16]) << "block word 2, the LFO's type";
}

TEST_F(ZR46RackOnTheBoardTest, TheArrowsAndTheEncoderFollowThePanelsTables)
{
    const std::string script =
        Press(2400, kLeft) + Shot(2500, "left") + Press(2600, kRight) + Shot(2700, "right") +
        Turn(2800, -1) + Shot(2900, "before-first") + Presses(3000, {kRight, kRight}) + Shot(3300, "vcf") +
        Presses(3400, {kUp, kDown}) + Shot(3700, "vcf-stays") + Presses(3800, {kLeft, kLeft, kLeft}) +
        Shot(4200, "porta") + Turn(4300, 1) + Shot(4400, "after-last") + Press(4500, kRight) +
        Shot(4600, "round") + "at 4700 end\n";
    const std::string out = RunOnRack(script);
    EXPECT_EQ(Highlighted("left"), 12) << out;
    EXPECT_EQ(Highlighted("right"), 0);
    EXPECT_EQ(Highlighted("before-first"), 0) << "the encoder stops at MOD SELECT";
    EXPECT_EQ(Highlighted("vcf"), 2);
    EXPECT_EQ(Highlighted("vcf-stays"), 2) << "up and down stay on VCF";
    EXPECT_EQ(Highlighted("porta"), 12);
    EXPECT_EQ(Highlighted("after-last"), 12) << "the encoder stops at Porta";
    EXPECT_EQ(Highlighted("round"), 0) << "right of Porta is MOD SELECT";
}

TEST_F(ZR46RackOnTheBoardTest, EnterOnEachPanelOpensItsPageAtItsPlaceAndExitKeepsTheHighlight)
{
    const char* const opened[13] = {
        "ZR46MatrixMod at (1, 4) 162 x 158",    "CZR46Vco_FULL at (20, 4) 260 x 170",
        "CZR46Vcf_FULL at (55, 4) 202 x 160",   "CZR46Vca_FULL at (140, 4) 160 x 172",
        "CZR46Touch1 at (195, 4) 105 x 172",    "CZR46RingMod_FULL at (20, 55) 155 x 103",
        "CZR46SubOsc_FULL at (35, 55) 176 x 96", "CZR46Feet at (83, 55) 97 x 80",
        "CZR46Preset at (80, 55) 200 x 80",     "CZR46Mix at (165, 55) 130 x 90",
        "CZR46Touch2 at (175, 50) 140 x 106",   "CZR46KbdCtrl at (175, 50) 124 x 92",
        "CZR46Porta at (1, 45) 212 x 158",
    };
    std::string script;
    for (int i = 0; i < 13; ++i) {
        const int t = 2400 + 600 * i;
        script += Press(t, kEnter) + At(t + 150, "dialogs") + Press(t + 250, kExit) +
                  Shot(t + 450, "back" + std::to_string(i)) + Press(t + 500, kRight);
    }
    const std::string out = RunOnRack(script + "at 10300 end\n");
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(Lines(out, std::string("dialog 1: ") + opened[i]).size(), 1u) << opened[i] << "\n" << out;
        EXPECT_EQ(Highlighted("back" + std::to_string(i)), i) << "after " << opened[i];
    }
}

// The matrix page through its own menus (each menu opens on its first item): source "Velocity"
// (item 7), destination "HPF I cut-off" (item 4) make one connection, which the DSP peer receives;
// "LPF I cut-off" (item 8) replaces it; "OFF" removes it and makes none; after "HPF I cut-off" again,
// the unsettled destination 14 removes it and makes none.
TEST_F(ZR46RackOnTheBoardTest, AMatrixRowReachesTheDspPeerAndIsReplacedOrRemovedByTheNextChoice)
{
    constexpr int kAdd = 15;
    constexpr int kRemove = 16;
    const std::string script = Press(2400, kEnter) + Press(2600, kEnter) + Turn(2800, 7) + Press(3000, kEnter) +
                               Press(3200, kRight) + Press(3400, kEnter) + Turn(3600, 4) + Press(3800, kEnter) +
                               "at 4100 dialogs\n" + Press(4400, kEnter) + Turn(4600, 4) + Turn(4700, 4) +
                               Press(4800, kEnter) + Press(5400, kEnter) + Press(5600, kEnter) + Press(6200, kEnter) +
                               Turn(6400, 4) + Press(6600, kEnter) + Press(7200, kEnter) + Turn(7400, 7) +
                               Turn(7500, 7) + Press(7600, kEnter) + Shot(8100, "matrix") + "at 8200 dsp log\nat 8300 end\n";
    const std::string out = RunOnRack(script);
    EXPECT_EQ(Lines(out, "dialog 1: ZR46MatrixMod at (1, 4) 162 x 158").size(), 1u) << out;
    const struct
    {
        const char* what;
        int from, until, adds, removes;
    } steps[] = {
        {"a source alone", 2400, 3800, 0, 0}, {"HPF I cut-off", 3800, 4400, 1, 0}, {"LPF I cut-off", 4800, 5400, 1, 1},
        {"OFF", 5600, 6200, 0, 1},           {"HPF I cut-off again", 6600, 7200, 1, 0},
        {"destination 14", 7600, 8200, 0, 1},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(CountDsp(out, kAdd, step.from, step.until), step.adds) << step.what;
        EXPECT_EQ(CountDsp(out, kRemove, step.from, step.until), step.removes) << step.what;
    }
}

// Source and destination items of the matrix page's menus.
enum : int { kSourceSubOsc = 5, kSourceVelocity = 7 };
enum : int { kNoiseLevel = 1, kHpfICutOff = 4, kLpfICutOff = 8, kVcaILevel = 12 };

// A row's new connection as the DSP peer receives it: the row's tag (row + 2) and amount 16256; the
// knob, entered and turned, sends the amount of that same connection.
TEST_F(ZR46RackOnTheBoardTest, ARowsNewConnectionCarriesItsTagAndAmountAndItsKnobEditsIt)
{
    const struct
    {
        int row, source, destination;
        const char* added;
    } cases[] = {
        {0, kSourceVelocity, kHpfICutOff, "0:5 -> 10:1 tag 2 amount 16256"},
        // Beside the template's own 53:0 -> 22:2 of tag 0, which stays.
        {2, kSourceSubOsc, kVcaILevel, "53:0 -> 22:2 tag 4 amount 16256"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.added);
        MatrixScript script;
        script.Key(kDown, c.row).Pick(c.source).Key(kRight);
        const int join = script.Mark();
        script.Pick(c.destination);
        const int knob = script.Mark();
        script.Key(kLeft).Key(kEnter).Turn(-2).Key(kExit);
        const std::string out = RunOnRack(script.Text());
        const std::vector<DspMessage> adds = Received(out, UC::kDspAddConnection, 2400, 1e9);
        ASSERT_EQ(Added(adds), std::vector<std::string>{c.added}) << out;
        EXPECT_GE(adds[0].ms, join);
        EXPECT_TRUE(Received(out, UC::kDspRemoveConnection, 2400, 1e9).empty()) << out;
        const std::vector<DspMessage> amounts = Received(out, UC::kDspSetConnectionAmount, knob, 1e9);
        ASSERT_FALSE(amounts.empty()) << "the knob edits the amount\n" << out;
        for (const DspMessage& amount : amounts) {
            EXPECT_EQ(Indices({amount}), Indices(adds)) << "the amount of the row's connection";
            ASSERT_GE(amount.bytes.size(), 6u);
            EXPECT_NE(amount.bytes[4] | amount.bytes[5] << 8, 16256);
        }
    }
}

// Connections of tags 0, 1 and 8 on the list (a load keeps tag 1 for the second of two between one
// output and input): replacing row 0's connection and then choosing "Noise level" remove only the
// row's own (tag 2, at the index its add message gave) and never those, nor the template's.
TEST_F(ZR46RackOnTheBoardTest, NoiseLevelAndReplacingRemoveOnlyTheRowsOwnConnection)
{
    constexpr int kTagged = 8;
    int others[3] = {-1, -1, -1};
    WriteZR46Program(kTagged, [&](UC::GUIConnectionManager& ioConnections) {
        others[0] = ioConnections.CreateConnection(14, 0, 0, 11, 2, 66, 0, 1);
        others[1] = ioConnections.CreateConnection(14, 0, 1, 11, 2, 77, 0, 1);
        others[2] = ioConnections.CreateConnection(14, 0, 8, 11, 2, 88, 0, 1);
    });
    for (int other : others)
        ASSERT_GE(other, 0);
    MatrixScript script;
    script.Pick(kSourceVelocity).Key(kRight);
    const int hpf = script.Mark();
    script.Pick(kHpfICutOff);
    const int lpf = script.Mark();
    script.Pick(kLpfICutOff);
    const int noise = script.Mark();
    script.Pick(kNoiseLevel);
    const int end = script.Mark();
    const std::string out = RunOnRack(script.Text(), kTagged);

    const std::vector<DspMessage> first = Received(out, UC::kDspAddConnection, hpf, lpf);
    ASSERT_EQ(Added(first), std::vector<std::string>{"0:5 -> 10:1 tag 2 amount 16256"}) << out;
    const std::vector<int> own = Indices(first);
    EXPECT_TRUE(Received(out, UC::kDspRemoveConnection, 2400, lpf).empty()) << out;
    const std::vector<DspMessage> second = Received(out, UC::kDspAddConnection, lpf, noise);
    EXPECT_EQ(Added(second), std::vector<std::string>{"0:5 -> 11:1 tag 2 amount 16256"});
    EXPECT_EQ(Indices(Received(out, UC::kDspRemoveConnection, lpf, noise)), own) << "LPF I cut-off replaces it";
    EXPECT_TRUE(Received(out, UC::kDspAddConnection, noise, 1e9).empty()) << "Noise level makes none";
    EXPECT_EQ(Indices(Received(out, UC::kDspRemoveConnection, noise, end)), Indices(second))
        << "Noise level removes it";
    EXPECT_TRUE(Received(out, UC::kDspRemoveConnection, end, 1e9).empty());
}

// A tag-3 connection that the page did not make is row 1's: after a choice in another row the row's
// knob edits its amount, and row 1's next choice removes it. A load keeps every tag, so the program
// holds 58:2 -> 13:1 four times with tags 0 to 3 and the fourth loads as tag 3.
// A program's own connection of tag 3 is row 1's when the page opens: the cells name its ends, the
// knob edits it, and a new source for the row keeps the program's destination.
TEST_F(ZR46RackOnTheBoardTest, ATagThreeConnectionOfTheProgramIsRowOnesWhenThePageOpens)
{
    constexpr int kTagThree = 8;
    int elsewhere = -1;
    WriteZR46Program(kTagThree, [&](UC::GUIConnectionManager& ioConnections) {
        for (int32_t tag = 0; tag < 4; ++tag)
            ASSERT_GE(ioConnections.CreateConnection(58, 2, tag, 13, 1, 100, 0, 1), 0);
        elsewhere = ioConnections.GetConnectionIndex(58, 2, 3, 13, 1);
    });
    ASSERT_GE(elsewhere, 0);
    MatrixScript script;
    script.Key(kDown).Key(kRight);
    const int knob = script.Mark();
    script.Key(kEnter).Turn(2).Key(kExit).Key(kLeft);
    const int source = script.Mark();
    script.Pick(kSourceVelocity).Key(kRight).Key(kRight);
    const int destination = script.Mark();
    script.Pick(kHpfICutOff);
    const std::string out = RunOnRack(script.Text(), kTagThree);

    const std::vector<DspMessage> amounts = Received(out, UC::kDspSetConnectionAmount, knob, source);
    ASSERT_FALSE(amounts.empty()) << "row 1's knob is bound\n" << out;
    for (const DspMessage& amount : amounts)
        EXPECT_EQ(Indices({amount}), std::vector<int>{elsewhere});
    EXPECT_TRUE(Received(out, UC::kDspRemoveConnection, 2400, source).empty()) << "the knob removes nothing";
    EXPECT_EQ(Indices(Received(out, UC::kDspRemoveConnection, source, destination)), std::vector<int>{elsewhere})
        << out;
    EXPECT_EQ(Added(Received(out, UC::kDspAddConnection, 2400, 1e9)),
              (std::vector<std::string>{"0:5 -> 13:1 tag 3 amount 16256", "0:5 -> 10:1 tag 3 amount 16256"}));
}

// A row made on the page and the program loaded again unsaved: the page shows what it shows on a
// fresh load of that program, which has no such connection.
TEST_F(ZR46RackOnTheBoardTest, AfterAnUnsavedReloadTheMatrixPageShowsWhatAFreshLoadShows)
{
    constexpr int kLibraryZR46 = 992;
    MatrixScript fresh;
    fresh.Command("screenshot " + mRoot + "/fresh.png");
    RunOnRack(fresh.Text(), kLibraryZR46);
    MatrixScript reloaded;
    reloaded.Pick(kSourceVelocity).Key(kRight).Pick(kHpfICutOff).Key(kLeft).Key(kLeft);
    reloaded.Key(kExit).Command("preset " + std::to_string(kLibraryZR46)).Key(kEnter);
    reloaded.Command("screenshot " + mRoot + "/reloaded.png");
    const std::string out = RunOnRack(reloaded.Text(), kLibraryZR46);
    EXPECT_EQ(CountDsp(out, UC::kDspAddConnection, 2400, 1e9), 1) << out;
    const Screen shown = ReadShot("reloaded");
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(shown == ReadShot("fresh"));
}

// Six rows made on the page, the program saved as 400, another program loaded and 400 loaded back:
// the file holds one connection of each row's tag, and row 0 chosen again removes the reloaded
// connection of tag 2 before it adds its new one, so the slot holds one connection of that tag.
TEST_F(ZR46RackOnTheBoardTest, SixMatrixRowsSavedAndReloadedStayTheRowsOwn)
{
    constexpr int kOther = 8;
    constexpr int kSaved = 400;
    WriteZR46Program(kOther, [](UC::GUIConnectionManager&) {});
    constexpr int kHpfIICutOff = 5;
    constexpr int kLpfIICutOff = 9;
    constexpr int kVcaIILevel = 13;
    MatrixScript script;
    // Rows alternate between source first and destination first, so that every move skips the row's
    // knob while it is still disabled.
    script.Pick(kSourceVelocity).Key(kRight).Pick(kHpfICutOff);
    script.Key(kDown).Pick(kLpfICutOff).Key(kLeft).Pick(kSourceVelocity);
    script.Key(kDown).Pick(kSourceVelocity).Key(kRight).Pick(kVcaILevel);
    script.Key(kDown).Pick(kHpfIICutOff).Key(kLeft).Pick(kSourceVelocity);
    script.Key(kDown).Pick(kSourceVelocity).Key(kRight).Pick(kLpfIICutOff);
    script.Key(kDown).Pick(kVcaIILevel).Key(kLeft).Pick(kSourceVelocity);
    script.Key(kExit).Key(188).Key(188).Command("preset " + std::to_string(kOther))
        .Command("preset " + std::to_string(kSaved)).Key(kRackGroup).Key(kEnter).Key(kUp, 5);
    const int again = script.Mark();
    script.Pick(kSourceVelocity).Command("screenshot " + mRoot + "/reloaded.png");
    const std::string out = RunOnRack(script.Text());
    EXPECT_EQ(1u, Lines(out, "preset manager: current preset " + std::to_string(kSaved)).size()) << out;

    UC::CProgramPreset& scratch = *UC::CPresetManager::GetProgram(4);
    std::ifstream file(mRoot + "/mnt/DataFiles/Programs/P" + std::to_string(kSaved), std::ios::binary);
    const std::vector<uint8_t> image((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_GT(image.size(), static_cast<size_t>(UC::kProgramMagicSize)) << out;
    ASSERT_EQ(0, scratch.ParseProgram(image.data() + UC::kProgramMagicSize,
                                      static_cast<int32_t>(image.size()) - UC::kProgramMagicSize, false, false));
    std::vector<int> perTag(16, 0);
    for (int32_t i = 0; i < scratch.GetConnections().GetConnectionsNumber(); ++i)
        ++perTag[static_cast<size_t>(scratch.GetConnections().GetConnection(i).GetTag())];
    scratch.ResetProgram(false);
    for (int tag = 2; tag <= 7; ++tag)
        EXPECT_EQ(1, perTag[static_cast<size_t>(tag)]) << "tag " << tag;

    const std::vector<DspMessage> removed = Received(out, UC::kDspRemoveConnection, again, 1e9);
    EXPECT_EQ(1u, removed.size()) << "the reloaded row 0 connection goes\n" << out;
    EXPECT_EQ(Added(Received(out, UC::kDspAddConnection, again, 1e9)),
              std::vector<std::string>{"0:5 -> 10:1 tag 2 amount 16256"});
    ExpectGolden("reloaded", "ZR46MatrixBoardReloaded", "six rows, six knobs bound");
}

// A full list of 80: the row's own connection among them is replaced; 80 others refuse the row with
// the message, send nothing and leave the knob unbound (Enter then opens the source menu instead).
TEST_F(ZR46RackOnTheBoardTest, AFullListReplacesTheRowsOwnAndRefusesARowAmongEightyOthers)
{
    constexpr int kFull = 8;
    {
        SCOPED_TRACE("79 others and the row's own");
        WriteZR46Program(kFull, [](UC::GUIConnectionManager& ioConnections) { FillTo(ioConnections, 79); });
        MatrixScript script;
        script.Pick(kSourceVelocity).Key(kRight).Pick(kHpfICutOff);
        const int replace = script.Mark();
        script.Pick(kLpfICutOff).Command("valuepopup");
        const std::string out = RunOnRack(script.Text(), kFull);
        const std::vector<DspMessage> made = Received(out, UC::kDspAddConnection, 2400, replace);
        ASSERT_EQ(Added(made), std::vector<std::string>{"0:5 -> 10:1 tag 2 amount 16256"}) << out;
        EXPECT_EQ(Indices(Received(out, UC::kDspRemoveConnection, replace, 1e9)), Indices(made));
        EXPECT_EQ(Added(Received(out, UC::kDspAddConnection, replace, 1e9)),
                  std::vector<std::string>{"0:5 -> 11:1 tag 2 amount 16256"});
        const std::vector<std::string> popup = Lines(out, "value popup: ");
        ASSERT_EQ(popup.size(), 1u) << out;
        EXPECT_EQ(popup[0].find("Too Many Connections!"), std::string::npos) << popup[0];
    }
    {
        SCOPED_TRACE("80 others");
        WriteZR46Program(kFull, [](UC::GUIConnectionManager& ioConnections) { FillTo(ioConnections, 80); });
        MatrixScript script;
        script.Pick(kSourceVelocity).Key(kRight).Pick(kHpfICutOff).Command("valuepopup");
        const int knob = script.Mark();
        script.Key(kLeft).Key(kEnter).Turn(2).Key(kExit);
        const std::string out = RunOnRack(script.Text(), kFull);
        EXPECT_TRUE(Received(out, UC::kDspAddConnection, 2400, 1e9).empty()) << out;
        EXPECT_TRUE(Received(out, UC::kDspRemoveConnection, 2400, 1e9).empty()) << out;
        EXPECT_TRUE(Received(out, UC::kDspSetConnectionAmount, knob, 1e9).empty()) << "the knob stays unbound";
        const std::vector<std::string> popup = Lines(out, "value popup: ");
        ASSERT_EQ(popup.size(), 1u) << out;
        EXPECT_NE(popup[0].find("shown \"Too Many Connections!\""), std::string::npos) << popup[0];
    }
}

#endif  // RZ_RZBOARD

}  // namespace
