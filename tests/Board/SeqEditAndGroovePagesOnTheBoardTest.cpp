// The SEQ1 to SEQ3 pages and the GROOVE page through the runner, on a root with bank files of
// default patterns (bank A's first pattern seeded with steps): the pages as golden images, the
// edited sequence and half, the connection popup, and a pattern change that waits for the DSP's
// step clock.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "HighLevel/CProgramPreset.h"
#include "HighLevel/SeqPattern.h"
#include "HighLevel/SeqPatternRecord.h"
#include "HighLevel/SequenceManager.h"
#include "Generated/KALVEX/ModulesConf.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/SequencerConversions.h"
#include "tests/Board/SeededBanksFixture.h"
#include "tests/LowLevel/DisplayGolden.h"

namespace {

#ifdef RZ_RZBOARD

using Bytes = std::vector<uint8_t>;

constexpr int kSequencerGroup = 173;
constexpr int kGroovePage = 160;
constexpr int kAllPage = 161;
constexpr int kSeq1Page = 162;
constexpr int kSeq2Page = 163;
constexpr int kSeq3Page = 164;
constexpr int kSteps = 167;
constexpr int kBankDown = 166;
constexpr int kLeft = 206;
constexpr int kRight = 207;
constexpr int kDown = 205;
constexpr int kEnter = 190;
constexpr int kExit = 189;
constexpr int kUnlock = 141;
constexpr int kShowCurrent = 136;
constexpr int kPatternChangeSync = 12;

class SeqEditAndGroovePagesOnTheBoardTest : public SeededBanksFixture
{
protected:
    // Boots, leaves the owner dialog, runs inBefore, and shows a sequencer page.
    std::string Session(int inPage, const std::string& inScript, const std::string& inBefore = "")
    {
        const std::string out =
            Run(BootScript() + inBefore + Press(1600, kSequencerGroup) + Press(1800, inPage) + inScript);
        EXPECT_EQ(std::string::npos, out.find("Sanitizer")) << out;
        return out;
    }
    // The parameter messages (0xD4) for (target, module) received from inFromMs to inToMs.
    static std::vector<std::string> ParameterMessages(const std::string& inOut, int inTarget, int inModule,
                                                      int inFromMs, int inToMs)
    {
        char head[16];
        std::snprintf(head, sizeof head, ": d4 %02x %02x", inTarget, inModule);
        std::vector<std::string> found;
        for (const std::string& line : Lines(inOut, "dsp received at ")) {
            const int at = std::stoi(line.substr(line.find("dsp received at ") + 16));
            if (at >= inFromMs && at < inToMs && line.find(head) != std::string::npos)
                found.push_back(line.substr(line.find(head) + 2, 3 * 8));
        }
        return found;
    }
    // The count and word indexes ("01 ww 00 00 00") of the parameter message of pattern parameter
    // inParameter, as the module's conversion names its word.
    static std::string StepWordText(int inParameter)
    {
        std::vector<uint8_t> bytes(static_cast<size_t>(UC::ModulesConf::GetModuleBlockSize(UC::KIND_SEQUENCE)));
        UC::ModuleDspBlock block(bytes.data(), static_cast<int32_t>(bytes.size()));
        UC::ParametersHelpers::ParameterToDspResult result;
        UC::ParametersHelpers::SqceParameterToDsp(1, inParameter, result, block);
        char text[16];
        std::snprintf(text, sizeof text, "%02x %02x %02x %02x %02x", result.Count(), result.mWordIndexes[0],
                      result.mWordIndexes[1], result.mWordIndexes[2], result.mWordIndexes[3]);
        return text;
    }
    // With the step clock running (200 ms a step, 16 steps: a wrap every 3.2 s from 2000 ms) and
    // "Pattern Change Sync" 2, pattern 6 chosen at 2900 ms waits for the wrap at 5200 ms. From the
    // menu: left to the bank overview (A), down twice to the pattern overview, five right.
    static std::string ChoosePatternSixWhilePlaying()
    {
        return At(2000, "seqclock start 1 200 16") + Press(2100, kLeft) +
               Presses(2200, {kDown, kDown, kRight, kRight, kRight, kRight, kRight}) + Press(2900, kEnter);
    }
    // The pixels of a rectangle of a shot.
    Screen Inside(const std::string& inShot, int inX, int inY, int inW, int inH) const
    {
        const Screen screen = ReadShot(inShot);
        Screen area;
        for (int y = inY; y < inY + inH && !screen.empty(); ++y)
            area.insert(area.end(), screen.begin() + y * 320 + inX, screen.begin() + y * 320 + inX + inW);
        return area;
    }
    bool SameShots(const std::string& inA, const std::string& inB) const { return ReadShot(inA) == ReadShot(inB); }
    // The same but for the quantise label's rounded corners, which blend again each time the label
    // is drawn over itself (closing the popup redraws it; a page shown anew draws it once).
    bool SameShotsButTheQuantiseLabel(const std::string& inA, const std::string& inB) const
    {
        Screen a = ReadShot(inA);
        Screen b = ReadShot(inB);
        if (a.size() != b.size() || a.empty())
            return false;
        for (int y = 183; y <= 194; ++y)
            for (int x = 146; x <= 215; ++x)
                a[y * 320 + x] = b[y * 320 + x];
        return a == b;
    }
};

TEST_F(SeqEditAndGroovePagesOnTheBoardTest, TheSeqPagesAsImagesAndStepsSwapsTheHalvesAndBack)
{
    const std::string script = Shot(2100, "seq1") + Press(2200, kSteps) + Shot(2500, "seq1second") +
                               Press(2600, kSteps) + Shot(2900, "seq1again") + Press(3000, kSeq2Page) +
                               Shot(3300, "seq2") + Press(3400, kSeq3Page) + Shot(3700, "seq3") + At(3800, "end");
    Session(kSeq1Page, script);
    ExpectGolden("seq1", "SeqBoardSeq1Page", "steps 1-16 large, the lower legend, five knobs, Connect");
    ExpectGolden("seq1second", "SeqBoardSeq1PageSecondHalf", "steps 17-32 large, the upper legend");
    // Inside the step editor (its rounded corners blend into what was drawn before).
    EXPECT_TRUE(Inside("seq1", 7, 26, 213, 169) == Inside("seq1again", 7, 26, 213, 169))
        << "STEPS twice gives the first layout back";
    ExpectGolden("seq2", "SeqBoardSeq2Page");
    ExpectGolden("seq3", "SeqBoardSeq3Page");
}

TEST_F(SeqEditAndGroovePagesOnTheBoardTest, ShowingSeq2UnlockedMakesTheStepEncoderEditSequenceTwo)
{
    // Unlocked: SEQ1 then SEQ2, encoder 77 each time; locked: SEQ2 leaves pattern mode alone.
    const std::string unlocked = Session(kSeq1Page,
                                         Turn(2000, 77, 1) + Press(2200, kSeq2Page) + Turn(2500, 77, 1) +
                                             At(2800, "dsp log") + At(2900, "end"),
                                         Press(1500, kUnlock));
    const std::vector<std::string> first = ParameterMessages(unlocked, 1, 72, 2000, 2200);
    const std::vector<std::string> second = ParameterMessages(unlocked, 1, 72, 2500, 2800);
    ASSERT_EQ(1u, first.size()) << unlocked;
    ASSERT_EQ(1u, second.size()) << unlocked;
    // Step 1 of sequence s is parameter 21 + 45 s of module 72: one word, named by its index.
    EXPECT_EQ(StepWordText(21), first[0].substr(9, 14)) << "step 1 of sequence 1: (1, 72, 21)";
    EXPECT_EQ(StepWordText(66), second[0].substr(9, 14)) << "step 1 of sequence 2: (1, 72, 66)";
    const std::string locked =
        Session(kSeq2Page, Turn(2000, 77, 1) + At(2300, "dsp log") + At(2400, "end"));
    EXPECT_TRUE(ParameterMessages(locked, 1, 72, 2000, 2300).empty()) << "pattern mode stays\n" << locked;
}

TEST_F(SeqEditAndGroovePagesOnTheBoardTest, ConnectOpensTheSubsequencePopupAndThePageKeyTogglesIt)
{
    // The focus starts on the menu: left to the step editor's Attack knob, down to "Connect". On
    // the page of the current sequence the page key only toggles the popup; from another page it
    // shows the sequence's page with the popup open.
    const std::string script = Press(2000, kLeft) + Press(2100, kDown) + Press(2200, kEnter) + Shot(2500, "open") +
                               Press(2600, kExit) + Shot(2900, "closed") + Press(3000, kShowCurrent) +
                               Shot(3300, "again") + Press(3400, kShowCurrent) + Shot(3700, "closedAgain") +
                               Press(3800, kGroovePage) + Press(4100, kShowCurrent) + Shot(4400, "fromGroove") +
                               At(4500, "end");
    Session(kSeq2Page, script, Press(1500, kUnlock));
    ExpectGolden("open", "SeqBoardSeq2Connections", "\"Subsequence 2\" at (50, 50), the second row's text focused");
    EXPECT_FALSE(SameShots("open", "closed"));
    EXPECT_TRUE(SameShotsButTheQuantiseLabel("open", "again")) << "the page key opens the same popup";
    EXPECT_TRUE(SameShotsButTheQuantiseLabel("closed", "closedAgain")) << "and closes it again";
    ExpectGolden("fromGroove", "SeqBoardSeq1ConnectionsFromGroove",
                 "GROOVE chose pattern mode, so the key goes on to SEQ1 and opens \"Subsequence 1\"");
}

TEST_F(SeqEditAndGroovePagesOnTheBoardTest, BankDownOnAGivesPOnTheGroovePage)
{
    Session(kGroovePage, Shot(2100, "groove") + Press(2200, kBankDown) + Shot(2500, "bankP") + At(2600, "end"));
    ExpectGolden("groove", "SeqBoardGroovePage", "bank A and pattern 1 red, the loop off");
    ExpectGolden("bankP", "SeqBoardGroovePageBankP", "bank P red, its patterns empty");
}

TEST_F(SeqEditAndGroovePagesOnTheBoardTest, AWaitingPatternBlinksUntilTheDspReportsTheChange)
{
    ASSERT_TRUE(SetSettingInEeprom(kGlobalSettings, kPatternChangeSync, 2));
    const std::string script = ChoosePatternSixWhilePlaying() + At(3000, "dsp log") + Shot(3010, "red") +
                               Shot(3250, "white") + Shot(5500, "committed") + At(5600, "seqclock stop 1") +
                               At(5700, "end");
    const std::string out = Session(kGroovePage, script);
    EXPECT_EQ(1, Sent(out, "c7 01 01 44 00 3e 00 00", 2900) - Sent(out, "c7 01 01 44 00 3e 00 00", 3000)) << "the chunk at once\n" << out;
    ExpectGolden("red", "SeqBoardGrooveWaitRed", "pattern 1 red, pattern 6 red with the frame");
    ExpectGolden("white", "SeqBoardGrooveWaitWhite", "pattern 1 red, pattern 6 white");
    ExpectGolden("committed", "SeqBoardGrooveCommitted", "pattern 1 grey again, pattern 6 red");
}

TEST_F(SeqEditAndGroovePagesOnTheBoardTest, LeavingDuringTheWaitDrawsNoBlinkOverTheNextPage)
{
    ASSERT_TRUE(SetSettingInEeprom(kGlobalSettings, kPatternChangeSync, 2));
    const std::string script = ChoosePatternSixWhilePlaying() + Press(3000, kAllPage) + Shot(3300, "all") +
                               Shot(3540, "allLater") + Press(3600, kGroovePage) + Shot(3900, "back") +
                               Shot(4140, "backLater") + At(4300, "seqclock stop 1") + At(4500, "end");
    Session(kGroovePage, script);
    ExpectGolden("all", "SeqBoardAllPageWhileAPatternWaits", "no box of the GROOVE page");
    EXPECT_TRUE(SameShots("all", "allLater")) << "the blink draws nothing over the ALL page";
    EXPECT_FALSE(SameShots("back", "backLater")) << "back on GROOVE the waiting box blinks";
}

TEST_F(SeqEditAndGroovePagesOnTheBoardTest, TheHalvingSwitchFlashesTheLoopValuesForNineTicks)
{
    // From the menu: left to the bank overview, down three times to the loop switch, right twice
    // to "/2". Enter at 2900 ms raises the division; the UI heart beat ticks every 60 ms.
    const std::string script = Press(2100, kLeft) + Presses(2200, {kDown, kDown, kDown, kRight, kRight}) +
                               Shot(2800, "beforeFlash") + Press(2900, kEnter) + Shot(2990, "flash") +
                               Shot(3640, "flashOver") + At(3700, "end");
    Session(kGroovePage, script);
    ExpectGolden("flash", "SeqBoardLoopFlash", "\"1/4\" and \"4\" red, the \"/2\" switch lit");
    ExpectGolden("flashOver", "SeqBoardLoopFlashOver", "both values black again, the switch dark");
}

TEST_F(SeqEditAndGroovePagesOnTheBoardTest, TheStepClockStoppingDuringTheWaitCommitsTheChangeOnThePage)
{
    // The stop report arrives on the IO thread; the commit and its notification reach the page on
    // the UI thread.
    ASSERT_TRUE(SetSettingInEeprom(kGlobalSettings, kPatternChangeSync, 2));
    const std::string script = ChoosePatternSixWhilePlaying() + At(3100, "seqclock stop 1") + Shot(3400, "stopped") +
                               Shot(3640, "stoppedLater") + At(3700, "end");
    Session(kGroovePage, script);
    EXPECT_TRUE(PageArea(ReadShot("stopped")) == PageArea(ReadShot("stoppedLater"))) << "no blink once committed";
    std::string error;
    const Screen committed = UC::DisplayTest::ReadPng(UC::DisplayTest::GoldenPath("SeqBoardGrooveCommitted.png"), error);
    EXPECT_TRUE(PageArea(ReadShot("stopped")) == PageArea(committed)) << "pattern 1 white again, pattern 6 red " << error;
}

TEST_F(SeqEditAndGroovePagesOnTheBoardTest, AProgramLoadWithTheGroovePageShownRebindsItsParts)
{
    WriteProgram(1, [](UC::CProgramPreset&) {});
    const std::string script = Shot(2000, "before") + Load(2100, 1) + Shot(3000, "loaded") + Press(3100, kBankDown) +
                               Shot(3400, "bankP") + At(3500, "end");
    const std::string out = Session(kGroovePage, script);
    ExpectGolden("bankP", "SeqBoardGroovePageAfterLoadBankP", "the loaded program's slot on bank P");
}

TEST_F(SeqEditAndGroovePagesOnTheBoardTest, AfterASlotChangeTheAttackKnobEditsTheNewSlotsPattern)
{
    // Multi 1100 plays programs 1 and 2 on slots 1 and 2; 194 makes slot 2 current. On SEQ1 the
    // focus goes from the menu to the Attack knob, Enter edits it and the encoder turns it.
    WriteProgram(1, [](UC::CProgramPreset&) {});
    WriteProgram(2, [](UC::CProgramPreset&) {});
    WriteMulti(1100, {1, 2});
    std::string script = Load(1500, 1100) + Press(2000, kSequencerGroup) + Press(2200, kSeq1Page) +
                         Press(2400, kLeft) + Press(2500, kEnter) + Turn(2700, 64, 1) + Press(2800, kExit);
    // Back on SEQ1 the page remembers the step editor, and the editor its Attack knob.
    script += Press(3000, 194) + Press(3400, kSequencerGroup) + Press(3600, kSeq1Page) + Press(3900, kEnter) + Turn(4100, 64, 1) + At(4300, "dsp log") + At(4400, "end");
    const std::string out = Run(BootScript() + script);
    EXPECT_EQ(std::string::npos, out.find("Sanitizer")) << out;
    EXPECT_EQ(1u, ParameterMessages(out, 1, 72, 2700, 2800).size()) << "slot 1's pattern\n" << out;
    EXPECT_EQ(1u, ParameterMessages(out, 2, 72, 4100, 4300).size()) << "slot 2's pattern";
    EXPECT_TRUE(ParameterMessages(out, 1, 72, 4100, 4300).empty());
}

#endif

}  // namespace
