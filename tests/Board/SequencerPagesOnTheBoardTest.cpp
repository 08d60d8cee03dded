// The sequencer's ALL and arpeggiator pages through the runner, on a root with bank files of
// default patterns (bank A's first pattern seeded with steps): the pages as golden images, the bank
// keys with the new pattern's chunk at the DSP peer, the arpeggiator's mode at the DSP peer, and the
// pattern save popup with what it leaves in the bank file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "HighLevel/SeqPattern.h"
#include "HighLevel/SeqPatternRecord.h"
#include "HighLevel/SequenceManager.h"
#include "tests/Board/SeededBanksFixture.h"

namespace {

#ifdef RZ_RZBOARD

using Bytes = std::vector<uint8_t>;

constexpr int kSequencerGroup = 173;
constexpr int kAllPage = 161;
constexpr int kArpeggiatorPage = 165;
constexpr int kBankDown = 166;
constexpr int kBankUp = 167;
constexpr int kDown = 205;
constexpr int kRight = 207;
constexpr int kEnter = 190;
constexpr int kSave = 188;
constexpr int kBankI = 8;
constexpr int kBankP = 15;
constexpr int kUnlock = 141;
constexpr int kRecord = UC::SeqPatternRecord::kBytes;

class SequencerPagesOnTheBoardTest : public SeededBanksFixture
{
protected:
    // Boots, leaves the owner dialog and shows a sequencer page.
    std::string Session(int inPage, const std::string& inScript)
    {
        const std::string out = Run(BootScript() + Press(1600, kSequencerGroup) + Press(1800, inPage) + inScript);
        EXPECT_EQ(std::string::npos, out.find("Sanitizer")) << out;
        return out;
    }
    Bytes BankFile(int inBank) const
    {
        std::ifstream file(mRoot + UC::SequenceManager::GetBankFilePath(inBank), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    // The DSP messages received from inFromMs to inToMs that begin with the bytes.
    static int Received(const std::string& inOut, const std::string& inBytes, int inFromMs, int inToMs)
    {
        return Sent(inOut, inBytes, inFromMs) - Sent(inOut, inBytes, inToMs);
    }

};

// The first chunk of a sequence pattern (module kind 68) for target 1.
constexpr const char* kPatternChunk = "c7 01 01 44 00 3e 00 00";

TEST_F(SequencerPagesOnTheBoardTest, TheAllPageStepsTheBankBothWaysAndEachBankSendsItsPattern)
{
    const std::string out = Session(kAllPage, Press(2200, kBankDown) + Shot(2500, "bankP") + Press(2600, kBankUp) +
                                                  Shot(2900, "bankA") + At(3000, "dsp log") + At(3100, "end"));
    EXPECT_EQ(1, Received(out, kPatternChunk, 2200, 2600)) << "BANK- on A loads P1\n" << out;
    EXPECT_EQ(1, Received(out, kPatternChunk, 2600, 3000)) << "BANK+ on P loads A1";
    ExpectGolden("bankP", "SeqBoardAllPageBankP", "bank P: flat bars, \"EMPTY\" grey");
    ExpectGolden("bankA", "SeqBoardAllPage",
                 "A1's steps, RESET and RAND grey in pattern mode, \"DELETE\" grey while locked");
}

TEST_F(SequencerPagesOnTheBoardTest, TheArpeggiatorPageAndItsModeSwitchOnTheEncoder)
{
    // The mode switch (right of on/off) is selected with Enter; the encoder then moves (1, 69, 9).
    const std::string out = Session(kArpeggiatorPage, Shot(2100, "arp") + Press(2200, kRight) + Press(2400, kEnter) +
                                                          Turn(2600, 1) + At(2900, "dsp log") + At(3000, "end"));
    ExpectGolden("arp", "SeqBoardArpeggiatorPage", "the three switches, their legends and the rate");
    EXPECT_EQ(0, Received(out, "d4 01 45", 1800, 2600)) << "moving the focus sends nothing\n" << out;
    EXPECT_EQ(1, Received(out, "d4 01 45", 2600, 2900)) << out;
}

TEST_F(SequencerPagesOnTheBoardTest, SaveAsFromAFactoryPatternWritesOnlyThePatternBytesOfTheFirstEmptyUserPattern)
{
    // The menu's focus starts on BANK: two BANK+ give bank C, the pattern row's encoder pattern 3;
    // six rows down is SAVE.
    std::string script = Press(2100, kBankUp) + Press(2300, kBankUp) + Press(2500, kDown) + Press(2600, kEnter) +
                         Turn(2700, 1) + Turn(2800, 1) + Press(2900, kEnter);
    script += Presses(3000, {kDown, kDown, kDown, kDown, kDown, kDown}) + Press(3700, kEnter) + Shot(4000, "popup");
    script += Press(4100, kSave) + Shot(4400, "saved") + At(4500, "end");
    const Bytes before = BankFile(kBankI);
    Session(kAllPage, script);
    ExpectGolden("popup", "SeqBoardSavePopupFactory", "\"Sequence C3:\", Save As on I1 in edit mode, Save and Swap grey");
    ExpectGolden("saved", "SeqBoardAfterSave", "the menu on I1 with \"DELETE\" (grey while locked)");
    const Bytes after = BankFile(kBankI);
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i < after.size(); ++i) {
        const bool patternByte = i < kRecord && (i == 42 || i == 43 || i >= 48);
        if (!patternByte) {
            ASSERT_EQ(before[i], after[i]) << "byte " << i;
        }
    }
    EXPECT_FALSE(before == after) << "I1 holds C3's pattern, no longer flagged empty";
}

TEST_F(SequencerPagesOnTheBoardTest, DeleteAsksAboutAnUnusedUserPatternAndOkWritesTheDefaultRecordBack)
{
    // Unlocked (141) before the page is shown, the sequencer leaves pattern mode: RESET and RAND
    // are enabled and the menu's focus starts on RESET. BANK- gives P1; nine rows down is SAVE,
    // which stores P1 in place; one row further DELETE asks kind 5 with the focus on Ok.
    const Bytes before = BankFile(kBankP);
    std::string script = Shot(2000, "unlocked") + Press(2100, kBankDown) +
                         Presses(2400, {kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown}) +
                         Press(3400, kEnter) + Press(3600, kSave) + Shot(3800, "saved");
    script += Press(3900, kDown) + Press(4000, kEnter) + Shot(4300, "question") + Press(4400, kEnter) +
              At(4800, "dsp log") + At(4900, "end");
    const std::string out = Run(BootScript() + Press(1500, kUnlock) + Press(1600, kSequencerGroup) +
                                Press(1800, kAllPage) + script);
    EXPECT_EQ(std::string::npos, out.find("Sanitizer")) << out;
    ExpectGolden("unlocked", "SeqBoardAllPageSequenceMode", "RESET and RAND enabled, the focus on RESET");
    ExpectGolden("question", "SeqBoardDeleteQuestion", "\"Delete the pattern ?\", Ok and Cancel");
    EXPECT_TRUE(before == BankFile(kBankP)) << "saved, then deleted: the default record again";
    EXPECT_GE(Received(out, kPatternChunk, 4400, 4800), 1) << "the empty pattern at the DSP\n" << out;
}

#endif

}  // namespace
