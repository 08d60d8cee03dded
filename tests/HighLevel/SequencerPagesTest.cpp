// The sequencer pages over the four slots with bank files of default patterns under a temporary
// root: the prompt's kinds, the pattern save popup, the right-hand menu, the ALL page and the
// arpeggiator page.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "HighLevel/CSeq16Steps.h"
#include "HighLevel/CSeqAll32Steps.h"
#include "HighLevel/CSeqAllDialog.h"
#include "HighLevel/CSeqArpegioDialog.h"
#include "HighLevel/CSeqPrompt.h"
#include "HighLevel/CSeqRightMenu.h"
#include "HighLevel/CSequenceSaveDialog.h"
#include "HighLevel/PresetFiles.h"
#include "HighLevel/PresetHeaderRecords.h"
#include "HighLevel/SeqPatternRecord.h"
#include "HighLevel/SequenceManager.h"
#include "HighLevel/SequencerMgr.h"
#include "LowLevel/CArpeggioBitmapSlider.h"
#include "LowLevel/CDisplay.h"
#include "LowLevel/CLabelController.h"
#include "LowLevel/CRectangleBar.h"
#include "LowLevel/ThreadOwnership.h"
#include "Platform/Paths.h"
#include "tests/HighLevel/SequencerPageFixture.h"
#include "tests/LowLevel/DisplayGolden.h"

namespace UC {
namespace ConnectionPageTest {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr int kBankC = 2;
constexpr int kBankI = 8;
constexpr int kBankP = 15;
// The records of a bank file lie end to end, so pattern p starts at byte p * kRecordBytes; the
// delete test finds I7 at 6 * kRecordBytes.
constexpr int kRecordBytes = SeqPatternRecord::kBytes;
// Lies outside banks 0 to 15, so a header byte with this value matches no bank that the tests use.
constexpr int32_t kNoPattern = 0xFF;

// Tests edit a slot's working pattern through a direct reference, drive the dialogs with control
// events, and then look at three places: the library in memory, the bank file on disk and the
// messages recorded in mDsp. The popup and the menu are reached through Pages(), and mode, slot
// and preset number are static state, so a test must put what it needs in place before it opens a
// dialog.
class SequencerPagesTest : public SequencerPageFixture
{
protected:
    // The base set-up comes first because it provides the temporary root, the library and the
    // working patterns. The message log is cleared last, so that nothing sent during set-up is
    // counted by a test.
    void SetUp() override
    {
        SetUpSequencerPages("/tmp/rz-seqpages-XXXXXX");
        // No header names a pattern unless a test says so.
        for (int32_t n = 0; n < CPresetManager::kProgramHeaderRecords; ++n) {
            // A header names a pattern by bank and number together, so both bytes are overwritten.
            ProgramHeaderRecord(n)[kProgramInfoBank] = kNoPattern;
            ProgramHeaderRecord(n)[kProgramInfoPattern] = kNoPattern;
        }
        for (int32_t n = 0; n < CPresetManager::kMultiHeaderRecords; ++n)
            std::memset(MultiHeaderRecord(n) + kMultiInfoBanks, kNoPattern, 8);
        // Program 400 is the current one in the tests that start from here. A header at index 400
        // is therefore the program's own claim on a pattern, while one at index 12 is another
        // program's claim, and the popup treats the two differently.
        CPresetManager::SetCurrentPresetNumber(400);
        EnableMessages();
        mDsp.mSent.clear();
    }
    void TearDown() override
    {
        // A test that stops at a failed ASSERT can leave the popup open, so it is closed here
        // whatever the test did.
        Pages()->GetSequenceSaveDialog()->CloseSaveDialog();
        // This system parameter is the memory protection that the menu test switches on; left at 1
        // it would keep DELETE greyed in a later test.
        CGlobalSettings::SetSystemParameter(0, 7, 0);
        // Done before TearDownSequencerPages, which empties programs and deletes the library.
        for (int slot = 0; slot < SequencerMgr::kSlotCount; ++slot)
            SequencerMgr::GetSlotInstance(slot)->ResetWorkingPattern();
        CPresetManager::SetCurrentPresetNumber(1);
        TearDownSequencerPages();
    }

    // Sequencer slots count from 0, whereas sCurrentSlot and the slot argument of Manager() count
    // from 1: Sequencer(2) belongs to current slot 3.
    static SequencerMgr& Sequencer(int inSlot = 0) { return *SequencerMgr::GetSlotInstance(inSlot); }
    static SequenceManager& Library() { return *SequenceManager::GetInstance(); }
    // The slot is read at the moment of the call, so a pointer fetched before a slot change still
    // refers to the former slot.
    static UIParameter* Parameter(int32_t inModule, int32_t inIndex)
    {
        return Manager()->GetUIParameter(CPresetManager::GetCurrentSlot(), inModule, inIndex);
    }
    // Step 1 of sequence 1 of a slot's working pattern.
    static int16_t& FirstStep(int inSlot)
    {
        // The result refers to the live word. Assigning to it edits the working pattern alone,
        // leaving the library and the bank file as they were, which makes it a good marker for
        // whether a later save took place.
        return *Sequencer(inSlot).GetStepValue(SeqPattern::SequenceWordIndex(0, SeqPattern::kFirstStep));
    }
    // Reads the library's copy, not the working pattern. The two differ after an edit until the
    // pattern is stored.
    static uint16_t LibraryFirstStep(int inBank, int inPattern)
    {
        return Library().GetPattern(inBank, inPattern)->GetWord(SeqPattern::SequenceWordIndex(0, SeqPattern::kFirstStep));
    }
    // Program n's header names the pattern.
    static void Names(int32_t inProgram, int inBank, int inPattern)
    {
        ProgramHeaderRecord(inProgram)[kProgramInfoBank] = static_cast<uint8_t>(inBank);
        ProgramHeaderRecord(inProgram)[kProgramInfoPattern] = static_cast<uint8_t>(inPattern);
    }
    static void FillUserBanks()
    {
        // A kEmptyWord of 0 marks a pattern as holding content. The one prepared pattern is
        // assigned over each library entry from I1 to P16 in memory; no store is called, so the
        // bank files keep their default records.
        SeqPattern used = SeqPattern::Default();
        used.SetWord(SeqPattern::kEmptyWord, 0);
        for (int b = kBankI; b <= kBankP; ++b)
            for (int p = 0; p < SequenceManager::kPatternsPerBank; ++p)
                *Library().GetPattern(b, p) = used;
    }
    // Reads the whole file anew on each call, so a copy taken before an action can be compared
    // with one taken after it. A file that cannot be opened gives an empty vector, and two of
    // those compare equal; the save test therefore checks the size first.
    Bytes BankFile(int inBank) const
    {
        std::ifstream file(Platform::HostPath(SequenceManager::GetBankFilePath(inBank)), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    // The sequence chunks (71) sent for a target since the last look.
    int PatternChunks(int inTarget)
    {
        // Targets count from 1, so target 1 is Sequencer(0). The size test comes first because
        // byte 3 is read. Clearing the log drops messages of other kinds too, and a second call
        // with nothing sent in between returns 0.
        int count = 0;
        for (const auto& sent : mDsp.mSent)
            if (sent.bytes.size() > 3 && sent.bytes[0] == (0x80 | 71) && sent.bytes[1] == inTarget && sent.bytes[3] == 68)
                ++count;
        mDsp.mSent.clear();
        return count;
    }

    CSequenceSaveDialog& SavePopup() { return *Pages()->GetSequenceSaveDialog(); }
    CSequenceSaveDialog& OpenSavePopup()
    {
        Pages()->OpenSaveSequenceDialog();
        return SavePopup();
    }
    // As the tests use them, 190 presses the focused item, 189 is Exit, 206 and 207 move the focus
    // back and on, and 64 is a turn whose sign in inValue gives the direction.
    static void Key(CDialog& ioDialog, int32_t inControl, int32_t inValue = 1) { ioDialog.HandleEvent(inControl, inValue); }
    // Calls the popup's edit handler directly instead of going through HandleEvent as Key does.
    static void Save(CSequenceSaveDialog& ioPopup) { ioPopup.HandleEditEvent(188, 1); }
    static std::string Text(const CLabel* inLabel) { return inLabel->GetText(); }

    // Page numbers 18 and 22 select the ALL page and the arpeggiator page; the casts depend on
    // these numbers staying with those classes.
    static CSeqAllDialog& AllPage() { return *dynamic_cast<CSeqAllDialog*>(Pages()->GetPageDialog(18)); }
    static CSeqRightMenu& Menu() { return *AllPage().GetRightMenu(); }
    static CSeqArpegioDialog& ArpPage() { return *dynamic_cast<CSeqArpegioDialog*>(Pages()->GetPageDialog(22)); }

};

// ---- The prompt

TEST_F(SequencerPagesTest, EachPromptKindShowsItsLinesAndOnlyTheNoticeHidesCancel)
{
    struct Case
    {
        int32_t kind;
        const char* lines[3];
        bool cancel;
    };
    // Kinds with fewer lines follow kinds with three, and a kind with Cancel follows the one
    // without. A text line or a hidden button carried over from the previous kind would therefore
    // show up as a failure.
    const Case cases[] = {
        {1, {"Destination Pattern already exists", "AND is used by at least a program", "Overwrite it anyway?"}, true},
        {2, {"Destination Mapping is used by", "at least one program.", "Overwrite it anyway?"}, true},
        {3, {"At least one of the patterns", "is used by a program", "Swapping will break this assignment"}, true},
        {6, {"Current pattern can't be deleted", "It is a Factory pattern", ""}, false},
        {4, {"At least a program uses this pattern", "Delete anyway ?", ""}, true},
        {5, {"Delete the pattern ?", "", ""}, true},
    };
    // One prompt for all kinds, in this order: kind 4 comes right after kind 6.
    CSeqPrompt prompt(3, nullptr, nullptr, 0x1234);
    EXPECT_EQ(170, prompt.GetBounds().w);
    EXPECT_EQ(70, prompt.GetBounds().h);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        prompt.SetPromptKind(c.kind);
        for (int32_t i = 0; i < 3; ++i)
            EXPECT_EQ(c.lines[i], std::string(prompt.GetLine(i)));
        EXPECT_EQ(c.cancel, prompt.GetCancelLabel()->IsVisible());
        // Visibility and enabling are separate states of the label, and the notice has to switch
        // off both.
        EXPECT_EQ(c.cancel, prompt.GetCancelLabel()->IsEnabled());
    }
}

TEST_F(SequencerPagesTest, ExitOnThePromptAnswersZeroAndTheNoticeFocusesOk)
{
    std::vector<std::pair<uint32_t, uint8_t>> answers;
    auto log = [](uint32_t inUserValue, uint8_t inChoice, void* inContext) {
        static_cast<std::vector<std::pair<uint32_t, uint8_t>>*>(inContext)->emplace_back(inUserValue, inChoice);
    };
    // The 4 is the user value that the callback hands back with each answer; it is not a prompt
    // kind. It stays 4 after the kind is set to 6 below.
    CSeqPrompt prompt(4, log, &answers, 0x1234);
    prompt.mFocusOkFirst = true;
    prompt.OpenPrompt(nullptr, nullptr);
    ASSERT_TRUE(prompt.IsOpenPopup());
    Key(prompt, 189);
    EXPECT_FALSE(prompt.IsOpenPopup());
    prompt.SetPromptKind(6);
    // With the flag off, focus on Ok can only come from the notice itself having no Cancel to go
    // to.
    prompt.mFocusOkFirst = false;
    prompt.OpenPrompt(nullptr, nullptr);
    EXPECT_EQ(CPrompt::kOkItem, prompt.GetFocus()) << "the notice has only Ok";
    Key(prompt, 207);
    EXPECT_EQ(CPrompt::kOkItem, prompt.GetFocus());
    Key(prompt, 190);
    // The first pair is Exit with choice 0, the second is Ok with choice 1. The arrow key in
    // between adds no answer.
    EXPECT_EQ((std::vector<std::pair<uint32_t, uint8_t>>{{4, 0}, {4, 1}}), answers);
}

// ---- The save popup

TEST_F(SequencerPagesTest, AFactoryPatternOpensOnSaveAsAtTheFirstEmptyUserPattern)
{
    // A factory pattern cannot be rewritten in place, so Save and Swap are disabled and Save As is
    // the choice left.
    Sequencer().SetCurrentBankAndPattern(kBankC, 2);
    Library().GetPattern(kBankI, 0)->SetWord(SeqPattern::kEmptyWord, 0);
    CSequenceSaveDialog& popup = OpenSavePopup();
    ASSERT_TRUE(popup.IsOpenPopup());
    EXPECT_TRUE(popup.IsSaveAsChosen());
    EXPECT_FALSE(popup.GetSaveBox()->IsEnabled());
    EXPECT_FALSE(popup.GetSwapBox()->IsEnabled());
    EXPECT_EQ("Sequence C3:", Text(popup.GetTitle()));
    EXPECT_EQ("I", Text(popup.GetBankValue())) << "I1 holds content: the first empty one is I2";
    EXPECT_EQ("2", Text(popup.GetPatternValue()));
    EXPECT_EQ("- EMPTY -", Text(popup.GetEmptyState()));
    EXPECT_EQ(CSequenceSaveDialog::kBankItem, popup.GetFocus());
    // Save As opens already in edit mode on the bank, which is why closing such a popup takes two
    // Exits: one to leave editing, one to close.
    EXPECT_TRUE(popup.IsEditing());
    // Only the popup's inside: what earlier tests left around it, and its corners that blend into
    // that, are blanked.
    const Rect bounds = popup.GetBounds();
    // The area is inset by 4 pixels on each side, hence 4 added to the origin and 8 taken from the
    // size. The casts are needed because the sums are int and brace initialisation does not allow
    // narrowing.
    const Rect area{static_cast<int16_t>(bounds.x + 4), static_cast<int16_t>(bounds.y + 4),
                    static_cast<int16_t>(bounds.w - 8), static_cast<int16_t>(bounds.h - 8)};
    // Pixels are stored row by row, 320 to a row, so pixel (x, y) is at y * 320 + x. Writing 0
    // outside the area makes the picture independent of the test order.
    Colour* screen = DisplayTest::FrameBufferMemory();
    for (int y = 0; y < 234; ++y)
        for (int x = 0; x < 320; ++x)
            if (x < area.x || x >= area.x + area.w || y < area.y || y >= area.y + area.h)
                screen[y * 320 + x] = 0;
    DisplayTest::ExpectGolden("SequenceSavePopupFactory");
}

TEST_F(SequencerPagesTest, SaveRewritesOnlyThatRecordsPatternBytesAndMakesItCurrent)
{
    std::vector<std::pair<int, int>> calls;
    // A separate popup with a logging callback shows the codes it reports; the one owned by the
    // pages reports to them instead.
    CSequenceSaveDialog popup(
        [](uint8_t inCode, uint8_t inUser, void* inContext) {
            static_cast<std::vector<std::pair<int, int>>*>(inContext)->emplace_back(inCode, inUser);
        },
        &calls, 0, 0);
    Sequencer().SetCurrentBankAndPattern(kBankC, 2);
    FirstStep(0) = 1234;
    const Bytes before = BankFile(kBankI);
    ASSERT_EQ(SequenceManager::kBankFileBytes, static_cast<int>(before.size()));
    // Preparing comes before opening, as it sets up the destination: with all user patterns empty
    // this is I1.
    popup.PrepareToOpen();
    popup.OpenPopupWithMargin();
    // Drops whatever opening reported, so the list below holds only what the save causes.
    calls.clear();
    Save(popup);
    EXPECT_FALSE(popup.IsOpenPopup());
    EXPECT_EQ((std::vector<std::pair<int, int>>{{6, 0}, {0, 0}}), calls) << "the closing, then the store";
    const Bytes after = BankFile(kBankI);
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i < after.size(); ++i) {
        // The destination is record 0, so a change is allowed only below kRecordBytes, and there
        // only in bytes 42, 43 and from 48 on. Bytes 0 to 41 and 44 to 47 of the record, and the
        // fifteen records after it, must come through untouched.
        const bool patternByte = i < kRecordBytes && (i == 42 || i == 43 || i >= 48);
        if (!patternByte) {
            ASSERT_EQ(before[i], after[i]) << "byte " << i;
        }
    }
    // The loop above would also pass if nothing had been written, so this makes sure that the
    // pattern bytes did change.
    EXPECT_NE(Bytes(before.begin() + 48, before.begin() + kRecordBytes), Bytes(after.begin() + 48, after.begin() + kRecordBytes));
    EXPECT_EQ(1234, LibraryFirstStep(kBankI, 0));
    EXPECT_FALSE(Library().IsPatternEmpty(kBankI, 0));
    EXPECT_FALSE(Sequencer().IsWorkingPatternEmpty());
    // The sequencer has moved from C3 to the place of the copy, so further edits belong to I1.
    EXPECT_EQ(kBankI, Sequencer().GetCurrentBank());
    EXPECT_EQ(0, Sequencer().GetCurrentPattern());
}

TEST_F(SequencerPagesTest, TheDestinationStepsStopAtTheFirstUserBankAtPAndAtOneAndSixteen)
{
    Sequencer().SetCurrentBankAndPattern(kBankC, 2);
    CSequenceSaveDialog& popup = OpenSavePopup();
    ASSERT_EQ("I", Text(popup.GetBankValue()));
    Key(popup, 64, -1);
    EXPECT_EQ("I", Text(popup.GetBankValue())) << "never into a factory bank";
    for (int i = 0; i < 9; ++i)
        Key(popup, 64, 5);
    EXPECT_EQ("P", Text(popup.GetBankValue())) << "one step per turn, P at most";
    // Pressing the bank item moves the focus on to the pattern item, still in edit mode.
    Key(popup, 190);
    ASSERT_EQ(CSequenceSaveDialog::kPatternItem, popup.GetFocus());
    Key(popup, 64, -3);
    EXPECT_EQ("1", Text(popup.GetPatternValue()));
    // Fifteen turns lead from 1 to 16, and the remaining five must neither wrap nor go beyond it.
    for (int i = 0; i < 20; ++i)
        Key(popup, 64, 1);
    EXPECT_EQ("16", Text(popup.GetPatternValue()));
    Key(popup, 189);
    EXPECT_TRUE(popup.IsOpenPopup()) << "the first Exit leaves edit mode";
    Key(popup, 189);
    EXPECT_FALSE(popup.IsOpenPopup());
    EXPECT_FALSE(Pages()->IsModalPopupOpen());
}

TEST_F(SequencerPagesTest, OverwritingAPatternAnotherProgramNamesAsksFirstAndCancelKeepsThePopup)
{
    // I4 is claimed by program 12 and I5 only by the current program 400, so one test covers both
    // the save that asks and the save that does not.
    Sequencer().SetCurrentBankAndPattern(kBankI, 3);
    Names(12, kBankI, 3);
    Names(400, kBankI, 4);
    FirstStep(0) = 77;
    CSequenceSaveDialog& popup = OpenSavePopup();
    // A user pattern opens on Save in place, unlike a factory pattern, which opens on Save As.
    ASSERT_FALSE(popup.IsSaveAsChosen());
    EXPECT_FALSE(popup.GetBankValue()->IsEnabled()) << "in place there is nothing to choose";
    EXPECT_TRUE(Pages()->IsModalPopupOpen());
    Save(popup);
    CSeqPrompt& prompt = popup.GetPrompt();
    ASSERT_TRUE(prompt.IsOpenPopup());
    EXPECT_EQ("Destination Pattern already exists", std::string(prompt.GetLine(0)));
    EXPECT_EQ(CPrompt::kOkItem, prompt.GetFocus());
    // The focus starts on Ok, the first item. 206 cannot move it further back and 207 moves it to
    // Cancel, so the press that follows answers Cancel.
    Key(prompt, 206);
    Key(prompt, 207);
    Key(prompt, 190);
    EXPECT_TRUE(popup.IsOpenPopup()) << "Cancel leaves the popup open";
    EXPECT_TRUE(Pages()->IsModalPopupOpen());
    // The marker 77 is still only in the working pattern, so the refused save has not reached the
    // library.
    EXPECT_NE(77, LibraryFirstStep(kBankI, 3));
    // The pattern only the current program names is stored without a question.
    Key(popup, 189);
    EXPECT_FALSE(popup.IsOpenPopup());
    EXPECT_FALSE(Pages()->IsModalPopupOpen()) << "Exit reports 6 and the modal lock ends";
    Sequencer().SetCurrentBankAndPattern(kBankI, 4);
    FirstStep(0) = 78;
    Save(OpenSavePopup());
    EXPECT_FALSE(popup.GetPrompt().IsOpenPopup());
    EXPECT_EQ(78, LibraryFirstStep(kBankI, 4));
    EXPECT_FALSE(Pages()->IsModalPopupOpen());
}

TEST_F(SequencerPagesTest, SwappingTheCurrentProgramsPatternAsksKindThreeAndOkSwaps)
{
    Sequencer().SetCurrentBankAndPattern(kBankI, 0);
    Names(400, kBankI, 0);
    // Three values keep the sources apart: 555 is in I2, 99 is an unsaved edit of I1, and I1's
    // library copy still has its default step.
    Library().GetPattern(kBankI, 1)->SetWord(SeqPattern::SequenceWordIndex(0, SeqPattern::kFirstStep), 555);
    FirstStep(0) = 99;
    CSequenceSaveDialog& popup = OpenSavePopup();
    popup.SetFocus(CSequenceSaveDialog::kSwapItem, true);
    // Pressing the Swap item checks it, unchecks Save and moves the focus to the bank, so the next
    // press reaches the pattern number.
    Key(popup, 190);
    ASSERT_TRUE(popup.IsSwapping());
    EXPECT_EQ(1, popup.GetSwapBox()->mChecked);
    EXPECT_EQ(0, popup.GetSaveBox()->mChecked);
    EXPECT_EQ(CSequenceSaveDialog::kBankItem, popup.GetFocus());
    Key(popup, 190);
    Key(popup, 64, 1);
    ASSERT_EQ("2", Text(popup.GetPatternValue()));
    // The only program naming I1 is the current one. That is no obstacle to a plain save, but a
    // swap moves the content away from the place the program names, so it has to ask.
    EXPECT_TRUE(popup.NeedsConfirmation());
    Save(popup);
    CSeqPrompt& prompt = popup.GetPrompt();
    ASSERT_TRUE(prompt.IsOpenPopup());
    EXPECT_EQ("At least one of the patterns", std::string(prompt.GetLine(0)));
    Key(prompt, 190);
    EXPECT_FALSE(popup.IsOpenPopup());
    EXPECT_EQ(555, LibraryFirstStep(kBankI, 0)) << "I2's content moved to I1";
    EXPECT_EQ(99, LibraryFirstStep(kBankI, 1)) << "the working pattern went to I2";
    // The current pattern follows the content: the sequencer now stands on I2, where its working
    // pattern was stored.
    EXPECT_EQ(1, Sequencer().GetCurrentPattern());
    EXPECT_FALSE(Pages()->IsModalPopupOpen());
}

TEST_F(SequencerPagesTest, InMultiModeSaveStoresTheWorkingPatternOfTheCurrentSlot)
{
    CPresetManager::sCurrentMode = CPresetManager::kMultiMode;
    // Slot 3 here is sequencer index 2. The 11 put into the first slot is a decoy: a save that
    // ignored the current slot would store 11 instead of 33.
    CPresetManager::sCurrentSlot = 3;
    Sequencer(2).SetCurrentBankAndPattern(kBankI, 4);
    FirstStep(0) = 11;
    FirstStep(2) = 33;
    CSequenceSaveDialog& popup = OpenSavePopup();
    EXPECT_EQ(2u, popup.GetSlotIndex());
    EXPECT_EQ("Sequence I5:", Text(popup.GetTitle()));
    Save(popup);
    EXPECT_EQ(33, LibraryFirstStep(kBankI, 4));
    // The save-program popup's own instance keeps its slot.
    CSequenceSaveDialog own(nullptr, nullptr, -1, 0);
    // The current slot is still 3, so the 0 shows that a popup built on its own does not take its
    // slot from there.
    EXPECT_EQ(0u, own.GetSlotIndex());
}

TEST_F(SequencerPagesTest, WithEveryUserPatternInUseSaveAsShowsNoPlaceAndStoresNothing)
{
    FillUserBanks();
    Sequencer().SetCurrentBankAndPattern(kBankC, 2);
    // Taken after the library was filled in memory, so an accidental save of that content would
    // show as a difference in the file.
    const Bytes before = BankFile(kBankI);
    CSequenceSaveDialog& popup = OpenSavePopup();
    EXPECT_EQ("", Text(popup.GetBankValue()));
    EXPECT_EQ("", Text(popup.GetPatternValue()));
    Key(popup, 64, 1);
    EXPECT_EQ("", Text(popup.GetBankValue()));
    Save(popup);
    EXPECT_TRUE(popup.IsOpenPopup()) << "nothing stored, nothing to report";
    EXPECT_EQ(before, BankFile(kBankI));
    EXPECT_EQ(kBankC, Sequencer().GetCurrentBank());
    // Even without a destination the popup opens in edit mode, so it takes two Exits to close.
    Key(popup, 189);
    Key(popup, 189);
    EXPECT_FALSE(popup.IsOpenPopup());
    EXPECT_FALSE(Pages()->IsModalPopupOpen());
}

// ---- The right-hand menu

TEST_F(SequencerPagesTest, TheLastRowReadsEmptyOnAnEmptyPatternAndIsGreyedByTheGuards)
{
    struct Case
    {
        const char* what;
        int bank;
        bool content;
        bool memoryProtect;
        bool locked;
        const char* text;
        bool enabled;
    };
    // The content row is the only one where DELETE is enabled. The three rows after it each change
    // one condition of it, so each guard is shown to be enough by itself.
    const Case cases[] = {
        {"empty", kBankI, false, false, false, "EMPTY", false},
        {"content", kBankI, true, false, false, "DELETE", true},
        {"memory protect", kBankI, true, true, false, "DELETE", false},
        {"locked", kBankI, true, false, true, "DELETE", false},
        {"factory bank", kBankC, true, false, false, "DELETE", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Choosing a pattern also takes over its empty state, so a mark set for the previous row
        // does not last and has to be set again.
        Sequencer().SetCurrentBankAndPattern(c.bank, 0);
        if (c.content)
            Sequencer().MarkPatternNotEmpty();
        Sequencer().SetLocked(c.locked);
        CGlobalSettings::SetSystemParameter(0, 7, c.memoryProtect ? 1 : 0);
        Menu().Update();
        const CLabel* last = Menu().GetItemLabel(CSeqRightMenu::kDeleteItem);
        EXPECT_EQ(c.text, Text(last));
        EXPECT_EQ(c.enabled, last->IsEnabled());
    }
    // After a SAVE the stored pattern is no longer empty.
    CGlobalSettings::SetSystemParameter(0, 7, 0);
    Sequencer().SetLocked(false);
    Sequencer().SetCurrentBankAndPattern(kBankI, 5);
    Menu().Update();
    ASSERT_EQ("EMPTY", Text(Menu().GetItemLabel(CSeqRightMenu::kDeleteItem)));
    Save(OpenSavePopup());
    // There is no Update between the save and this check, so the save itself has to refresh the
    // row.
    EXPECT_EQ("DELETE", Text(Menu().GetItemLabel(CSeqRightMenu::kDeleteItem)));
}

TEST_F(SequencerPagesTest, DeleteOfAUsedPatternAsksKindFourOkClearsItAndCancelKeepsIt)
{
    Sequencer().SetLocked(false);
    Sequencer().SetCurrentBankAndPattern(kBankI, 6);
    FirstStep(0) = 4321;
    // Storing first gives the file a non-default I7, so that both keeping it and clearing it can
    // be seen in the bytes.
    Sequencer().StoreCurrentPattern(false);
    Names(12, kBankI, 6);
    const Bytes stored = BankFile(kBankI);
    Menu().Update();
    Menu().SetFocus(CSeqRightMenu::kDeleteItem, true);
    // Cancel goes first because it must leave the pattern, and the claim on it, in place for the
    // second pass, where Ok clears it.
    for (uint8_t choice : {0, 1}) {
        SCOPED_TRACE(choice);
        mDsp.mSent.clear();
        Key(Menu(), 190);
        CSeqPrompt& prompt = Menu().GetPrompt();
        ASSERT_TRUE(prompt.IsOpenPopup());
        EXPECT_EQ("At least a program uses this pattern", std::string(prompt.GetLine(0)));
        EXPECT_EQ(CPrompt::kOkItem, prompt.GetFocus());
        if (choice == 0)
            Key(prompt, 207);
        Key(prompt, 190);
        EXPECT_FALSE(prompt.IsOpenPopup());
        if (choice == 0) {
            EXPECT_EQ(stored, BankFile(kBankI)) << "Cancel leaves the file";
            // PatternChunks also empties the log, but the second pass clears it again before its
            // own key press.
            EXPECT_EQ(0, PatternChunks(1));
        }
    }
    EXPECT_TRUE(Library().IsPatternEmpty(kBankI, 6));
    EXPECT_TRUE(Sequencer().IsWorkingPatternEmpty());
    const SeqPatternRecord empty = SeqPatternRecord::Build(SeqPattern::Default());
    const Bytes file = BankFile(kBankI);
    // I7 is record 6 and ends where record 7 begins. As in the save test, the comparison starts at
    // byte 48 of the record.
    EXPECT_EQ(Bytes(empty.mBytes + 48, empty.mBytes + kRecordBytes),
              Bytes(file.begin() + 6 * kRecordBytes + 48, file.begin() + 7 * kRecordBytes))
        << "the default record, flagged empty";
    // The log was last cleared at the start of the Ok pass, so whatever is counted here was sent
    // by the deletion.
    EXPECT_GE(PatternChunks(1), 1) << "the DSP gets the empty pattern";
}

TEST_F(SequencerPagesTest, OkOnTheFactoryNoticeChangesNothingAndAnUnusedPatternAsksKindFive)
{
    Sequencer().SetLocked(false);
    Sequencer().SetCurrentBankAndPattern(kBankC, 1);
    Sequencer().MarkPatternNotEmpty();
    FirstStep(0) = 222;
    const Bytes factory = BankFile(kBankC);
    // Called directly because the DELETE row is disabled in a factory bank and a key press could
    // not be relied on to reach the prompt.
    Menu().AskDelete();
    CSeqPrompt& prompt = Menu().GetPrompt();
    ASSERT_TRUE(prompt.IsOpenPopup());
    EXPECT_EQ("Current pattern can't be deleted", std::string(prompt.GetLine(0)));
    Key(prompt, 190);
    EXPECT_EQ(222, FirstStep(0));
    EXPECT_EQ(factory, BankFile(kBankC));
    // No header names I10, so the question is the plain one. The prompt is the same object as
    // before, now with another text.
    Sequencer().SetCurrentBankAndPattern(kBankI, 9);
    Menu().AskDelete();
    EXPECT_EQ("Delete the pattern ?", std::string(prompt.GetLine(0)));
    Key(prompt, 189);
}

TEST_F(SequencerPagesTest, SyncChoosesTheRateWordAndALengthOrModeChangeEndsTheLoop)
{
    Menu().Update();
    CLabelController* rate = Menu().GetValue(CSeqRightMenu::kRateItem);
    UIParameter* sync = Parameter(SequencerMgr::kSettingsModuleId, 16);
    ASSERT_NE(sync, nullptr);
    // On comes first and off second, so the rate is seen to move to word 11 and back to word 10.
    for (int16_t on : {1, 0}) {
        sync->SetValue(on, 0, 1, false);
        sync->Refresh(false, 0);
        ASSERT_NE(rate->GetUIParameter(), nullptr);
        EXPECT_EQ(on != 0 ? 11 : 10, rate->GetUIParameter()->GetParameterId()) << on;
    }
    for (int32_t word : {13, 15}) {
        SCOPED_TRACE(word);
        // Switched on again for each word, since the change of the first one has already ended the
        // loop.
        Sequencer().SetLoopOn();
        ASSERT_TRUE(Sequencer().IsLoopOn());
        UIParameter* parameter = Parameter(SequencerMgr::kSettingsModuleId, word);
        parameter->SetValue(1, 1, 1, false);
        parameter->Refresh(false, 0);
        EXPECT_FALSE(Sequencer().IsLoopOn());
    }
    // The menu's own update does not end the loop.
    Sequencer().SetLoopOn();
    Menu().Update();
    EXPECT_TRUE(Sequencer().IsLoopOn());
    // Ends the loop so that it does not run on into the tests that follow.
    Sequencer().SetLoopOff(false);
}

// ---- The ALL page

TEST_F(SequencerPagesTest, TheBankKeysWrapAtBothEndsAndLoadThePattern)
{
    CSeqAllDialog& page = AllPage();
    EXPECT_TRUE(page.HasCustomMenuBarItem(6));
    EXPECT_FALSE(page.HasCustomMenuBarItem(5));
    EXPECT_EQ("BANK-", std::string(page.GetMenuBarItemText(6)));
    EXPECT_EQ("BANK+", std::string(page.GetMenuBarItemText(7)));
    mDsp.mSent.clear();
    page.OnMenuBarItemPressed(6);
    // The working pattern starts in bank 0, so one step down wraps to 15, and the step up from 15
    // wraps back to 0. Each count of chunks clears the log, so each key has to send its own.
    EXPECT_EQ(kBankP, Sequencer().GetCurrentBank()) << "BANK- on A";
    EXPECT_GE(PatternChunks(1), 1);
    page.OnMenuBarItemPressed(7);
    EXPECT_EQ(0, Sequencer().GetCurrentBank()) << "BANK+ on P";
    EXPECT_GE(PatternChunks(1), 1);
    // A slot without parameters has no bank to step.
    Manager()->ClearForNewRun();
    // Comes last because clearing the manager takes away the parameters that the earlier steps
    // need.
    page.OnMenuBarItemPressed(7);
    EXPECT_EQ(0, PatternChunks(1));
}

TEST_F(SequencerPagesTest, TheBlocksFollowTheirWordsAndResetAndRandWaitForSequenceMode)
{
    CSeqAllDialog& page = AllPage();
    // The blocks take child places 1 to 3, in sequence order, and nothing follows them at place 4.
    for (int32_t s = 0; s < 3; ++s)
        ASSERT_EQ(page.GetBlock(s), page.GetChild(s + 1));
    EXPECT_EQ(nullptr, page.GetChild(4));
    page.Update();
    UIParameter* quantize = page.GetBlock(1)->GetQuantizeValue()->GetUIParameter();
    ASSERT_NE(quantize, nullptr);
    EXPECT_EQ(55, quantize->GetModuleId());
    EXPECT_EQ(19, quantize->GetParameterId());
    EXPECT_EQ(1, quantize->GetTarget());
    // A menu that has not been updated yet must already have both rows greyed, whatever the
    // sequencer's mode.
    CSeqRightMenu fresh(0);
    EXPECT_FALSE(fresh.GetItemLabel(CSeqRightMenu::kResetItem)->IsEnabled());
    EXPECT_FALSE(fresh.GetItemLabel(CSeqRightMenu::kRandItem)->IsEnabled());
    EXPECT_FALSE(Menu().GetItemLabel(CSeqRightMenu::kResetItem)->IsEnabled()) << "pattern mode";
    Sequencer().SetPatternMode(false);
    // The event is handed to the page directly, and the page passes the changed mode on to its
    // menu.
    page.OnPageEvent(SequencerMgr::kPageEventSeqState, 0, 0);
    EXPECT_TRUE(Menu().GetItemLabel(CSeqRightMenu::kResetItem)->IsEnabled());
    EXPECT_TRUE(Menu().GetItemLabel(CSeqRightMenu::kRandItem)->IsEnabled());
    // RESET acts on the half of the sequence that the controller last edited.
    FirstStep(0) = 3;
    Menu().SetFocus(CSeqRightMenu::kResetItem, true);
    Key(Menu(), 190);
    // Only a change from the marker 3 is checked, not the value that RESET writes.
    EXPECT_NE(3, FirstStep(0));
}

TEST_F(SequencerPagesTest, EachBarOfTheBlocksHearsItsStepItsRowBitsTheGateAndThePatternLength)
{
    // Words that differ from step to step, row to row and sequence to sequence, so that a bar bound
    // to a word of another step, row, half or sequence shows another value.
    constexpr SeqPattern::SequenceWord kRows[] = {SeqPattern::kAccentRow, SeqPattern::kGlideRow, SeqPattern::kGateRow};
    // The values run from 1000 to 5007, and no two of the 96 steps share one: 97 divides neither
    // 500 nor 1000, so a shift of sequence cannot be made up by a shift of step.
    for (int s = 0; s < 3; ++s) {
        for (int i = 0; i < SeqPattern::kStepCount; ++i)
            *Sequencer().GetStepValue(SeqPattern::SequenceWordIndex(s, SeqPattern::kFirstStep + i)) =
                static_cast<int16_t>(1000 + 500 * s + 97 * i);
        // The factor 1 + s + 3 * r runs from 1 to 9, one for each pair of sequence and row. The
        // largest product exceeds an int16_t and turns negative in the cast, which does no harm
        // because the words are only read bit by bit.
        for (int r = 0; r < 3; ++r)
            for (int half = 0; half < 2; ++half)
                *Sequencer().GetStepValue(SeqPattern::SequenceWordIndex(s, kRows[r] + half)) =
                    static_cast<int16_t>(0x1234 * (1 + s + 3 * r) + 0x0F0F * half);
    }
    *CPresetManager::GetProgram(1)->GetModuleWordPtr(SequencerMgr::kSettingsModuleId, 13) = 21;  // the pattern length
    CSeqAllDialog& page = AllPage();
    // The words were written straight into memory, so the bars take them up through this update.
    page.Update();
    const int16_t length = Parameter(SequencerMgr::kSettingsModuleId, 13)->GetValue();
    for (int s = 0; s < 3; ++s) {
        for (int half = 0; half < 2; ++half) {
            const CSeq16Steps* view = page.GetBlock(s)->GetSteps(half);
            for (int i = 0; i < CSeq16Steps::kBarCount; ++i) {
                const CRectangleBar* bar = view->GetBar(i);
                // A block shows 32 steps in two views of 16 bars: bar 2 of the second view is step
                // 18, and its flags are bit 2 of the second word of each row.
                const int step = 16 * half + i;
                const auto rowBit = [&](int inRow) {
                    const int32_t word = SeqPattern::SequenceWordIndex(s, kRows[inRow] + half);
                    return (Parameter(SequencerMgr::kPatternModuleId, word)->GetValue() >> i) & 1;
                };
                SCOPED_TRACE(testing::Message() << "sequence " << s << " step " << step);
                UIParameter* stepWord = Parameter(SequencerMgr::kPatternModuleId,
                                                  SeqPattern::SequenceWordIndex(s, SeqPattern::kFirstStep + step));
                EXPECT_EQ(bar->GetValuePosition(), stepWord->GetValue());
                // Checked against the number as well as the parameter, so a bar and a parameter
                // that agree on a wrong word still fail.
                EXPECT_EQ(bar->GetValuePosition(), 1000 + 500 * s + 97 * step);
                EXPECT_EQ(bar->mFlagA, rowBit(0));
                EXPECT_EQ(bar->mFlagB, rowBit(1));
                EXPECT_EQ(bar->mGateOn, rowBit(2));
                // The length counts steps, so with 21 steps 0 to 20 are in the loop and steps 21
                // to 31 are marked as outside.
                EXPECT_EQ(bar->mOutOfLoop, length <= step ? 1 : 0);
            }
        }
    }
}

// After a slot change the bars hear the new slot's words only: a later change of the old slot's step
// word leaves them showing the new slot's value.
TEST_F(SequencerPagesTest, AfterASlotChangeTheBarsLetGoOfTheOldSlotsStepWords)
{
    const int32_t word = SeqPattern::SequenceWordIndex(0, SeqPattern::kFirstStep);
    UIParameter* first = Manager()->GetUIParameter(1, SequencerMgr::kPatternModuleId, word);
    UIParameter* second = Manager()->GetUIParameter(2, SequencerMgr::kPatternModuleId, word);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    first->SetValue(1000, 0, 0, false);
    second->SetValue(3000, 0, 0, false);
    CSeqAllDialog& page = AllPage();
    page.Update();
    // The same bar object is watched throughout; a slot change binds it to other words and does
    // not replace it.
    const CRectangleBar* bar = page.GetBlock(0)->GetSteps(0)->GetBar(0);
    ASSERT_EQ(bar->GetValuePosition(), first->GetValue());
    CPresetManager::sCurrentSlot = 2;
    page.Update();
    EXPECT_EQ(bar->GetValuePosition(), second->GetValue());
    first->SetValue(9000, 0, 0, false);
    // The listeners are told explicitly, so a bar still bound to slot 1 would jump to 9000 here.
    first->NotifyListeners();
    EXPECT_EQ(bar->GetValuePosition(), second->GetValue()) << "the old slot's word is let go";
    // Unbinding lets go of the slot the view was bound to, whichever slot is current by then.
    CPresetManager::sCurrentSlot = 1;
    page.GetBlock(0)->GetSteps(0)->UnbindParameters();
    second->SetValue(5000, 0, 0, false);
    second->NotifyListeners();
    // 3000 is the last value heard from slot 2. A bar still bound there would show 5000, and one
    // bound to slot 1 would show 9000.
    EXPECT_EQ(bar->GetValuePosition(), 3000) << "unbound from slot 2";
}

// ---- The arpeggiator page

TEST_F(SequencerPagesTest, TheArpeggiatorFollowsTheCurrentSlotAndRedrawsItsSwitchesWhole)
{
    CSeqArpegioDialog& page = ArpPage();
    // Slot 3's mode at its top, slot 1's at its bottom.
    for (int8_t slot : {int8_t{1}, int8_t{3}}) {
        UIParameter* mode = Manager()->GetUIParameter(slot, 69, 9);
        ASSERT_NE(mode, nullptr);
        // The two slots get opposite ends of the range, so their switch positions must differ if
        // each is read from its own slot.
        mode->SetValue(slot == 3 ? mode->GetMax() : mode->GetMin(), 0, 1, false);
    }
    // The words of the three switches in order; the switch at index 1 is the mode set above.
    const int32_t words[] = {7, 9, 10};
    int32_t modePosition[2] = {};
    for (int8_t slot : {int8_t{1}, int8_t{3}}) {
        SCOPED_TRACE(slot);
        CPresetManager::sCurrentSlot = slot;
        page.Update();
        for (int32_t i = 0; i < 3; ++i) {
            UIParameter* bound = page.GetSwitch(i)->GetUIParameter();
            ASSERT_NE(bound, nullptr);
            EXPECT_EQ(slot, bound->GetTarget());
            EXPECT_EQ(69, bound->GetModuleId());
            EXPECT_EQ(words[i], bound->GetParameterId());
        }
        EXPECT_EQ(12, page.GetRate()->GetUIParameter()->GetParameterId());
        // The comparison serves as the index: slot 1 goes to entry 0 and slot 3 to entry 1.
        modePosition[slot == 3] = page.GetSwitch(1)->GetValuePosition();
    }
    EXPECT_LT(modePosition[0], modePosition[1]) << "each slot's own value";
    page.Deactivate();
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(-1, page.GetSwitch(i)->GetValuePosition()) << i;
    page.Update();
    // Slot 3 is still current after the loop, so the position must be the one recorded for it.
    EXPECT_EQ(modePosition[1], page.GetSwitch(1)->GetValuePosition());
}

}  // namespace
}  // namespace ConnectionPageTest
}  // namespace UC
