// The sequencer controller: RAND and RESET on one half, the waiting pattern change and its LEDs,
// the loop division, swaps, the host's step access, the panel controls and the start notes.
#include <gtest/gtest.h>

#include "Board/Sim/DataPartition.h"
#include "HighLevel/CGlobalSettings.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "HighLevel/LedMgr.h"
#include "HighLevel/LinkSend.h"
#include "HighLevel/PageManager.h"
#include "HighLevel/SequenceManager.h"
#include "HighLevel/SequencerMgr.h"
#include "HighLevel/ValueDisplayerDialog.h"
#include "LowLevel/ThreadOwnership.h"
#include "Platform/Paths.h"
#include "tests/HighLevel/ParameterModelFixture.h"

using namespace UC;

namespace {

// Records what goes onto the driver links.
class LinkLog : public LinkSender
{
public:
    int Send(int inLink, const uint8_t* inData, int inLength, bool) override
    {
        // The bytes are copied, so a test can read the message after the sender's buffer is gone.
        // The order of the entries is the order of sending.
        mSent.push_back({inLink, std::vector<uint8_t>(inData, inData + inLength)});
        return 0;
    }
    // Both ways of sending land in the same list, so a test need not know which one the sequencer
    // uses.
    int SendBlocking(int inLink, const uint8_t* inData, int inLength) override { return Send(inLink, inData, inLength, false); }
    std::vector<std::pair<int, std::vector<uint8_t>>> mSent;
};

// A fixed draw sequence for RAND.
int sDrawCount = 0;
// Stands in for the seeding function, so that nothing disturbs the counted draws.
void NoSeed() {}
int CountingDraw()
{
    // Gives 0, 7919, 15838, 23757, 31676, then 39595 - 32768 = 6827. As 7919 is odd, no value
    // repeats within 32768 draws. SetUp puts the counter back to 0, so a test's draws do not
    // depend on the tests before it.
    return (sDrawCount++ * 7919) % 32768;
}

// Runs the four slots' sequencers on real programs and a temporary set of bank files, with link
// traffic logged and random draws fixed. Programs are counted from 1 and sequencers from 0, so
// GetSlotInstance(0) works on Program(1). The sequencers outlive a test, so SetUp has to bring
// each of them back to a known state.
class SequencerMgrTest : public ParameterModelFixture
{
protected:
    void SetUp() override
    {
        ParameterModelFixture::SetUp();
        // The value popup shows messages once the first display is done, and an owner name keeps
        // that display from opening the (modal) owner dialog.
        CGlobalSettings::SetOwnerName("Test");
        if (!PageManager::GetInstance()->IsFirstDisplayDone())
            PageManager::GetInstance()->ShowPage();
        char root[] = "/tmp/rz-sequencer-XXXXXX";
        ASSERT_NE(mkdtemp(root), nullptr);
        mRoot = root;
        mPreviousRoot = Platform::Root();
        Platform::SetRoot(mRoot);
        // The bank files have to exist under the new root before the library is built again, or it
        // would report them as missing and hold default patterns.
        Board::DataPartition::WriteMissingBankFiles();
        SequenceManager::DeleteInstance();
        // The tests call the IO thread's and the UI thread's methods from one thread, which
        // ownership checks would object to.
        SetThreadAssertionsEnabled(false);
        // Set ahead of the program resets, so that anything they send goes into the log.
        SetLinkSender(&mLinks);
        for (int32_t slot = 1; slot <= 4; ++slot)
            Program(slot).ResetProgram(false);
        Build();
        for (int32_t target = 1; target <= 4; ++target)
            Manager()->InitSlotParameters(target);
        // Kept because a test changes this global setting; TearDown writes it back.
        mSyncSetting = CGlobalSettings::GetSystemParameter(0, 12);
        for (int slot = 0; slot < SequencerMgr::kSlotCount; ++slot) {
            SequencerMgr* sequencer = SequencerMgr::GetSlotInstance(slot);
            sequencer->AttachProgramData();
            sequencer->ResetWorkingPattern();
            sequencer->ResetAfterLoad();
            // The half can be toggled but not set directly, so it is asked for first; an
            // unconditional toggle would show the wrong half in every second case.
            if (sequencer->IsSecondHalf())
                sequencer->ToggleHalf();
            sequencer->SelectTrigRow();
            sequencer->SetLoopDivision(0);
            sequencer->SetDivisionAllowed(true);
        }
        SequencerMgr::SetRandomSource(NoSeed, CountingDraw);
        sDrawCount = 0;
    }
    void TearDown() override
    {
        // Removes the test's draw functions, so later code does not go on with the counted
        // sequence.
        SequencerMgr::SetRandomSource(nullptr, nullptr);
        // The slots' sequencers live for the run: each shows steps 1 to 16 again.
        for (int slot = 0; slot < SequencerMgr::kSlotCount; ++slot)
            if (SequencerMgr::GetSlotInstance(slot)->IsSecondHalf())
                SequencerMgr::GetSlotInstance(slot)->ToggleHalf();
        CGlobalSettings::SetSystemParameter(0, 12, mSyncSetting);
        CGlobalSettings::SetSystemParameter(0, 10, 0);
        // The sender points to mLinks, a member of this fixture, so it has to be unhooked before
        // the fixture is destroyed.
        SetLinkSender(nullptr);
        // The thread checks are off as the process starts them.
        SetThreadAssertionsEnabled(false);
        SequenceManager::DeleteInstance();
        Platform::SetRoot(mPreviousRoot);
        std::filesystem::remove_all(mRoot);
        ParameterModelFixture::TearDown();
    }

    void WriteWholeBank(int inBank, const std::vector<uint8_t>& inBytes) const
    {
        // Opening for output empties the file first, so the given bytes become the complete bank.
        // A library that is already loaded does not notice; it has to be deleted and built again.
        std::ofstream file(Platform::HostPath(SequenceManager::GetBankFilePath(inBank)), std::ios::binary);
        file.write(reinterpret_cast<const char*>(inBytes.data()), static_cast<std::streamsize>(inBytes.size()));
    }
    static SequencerMgr& Sequencer() { return *SequencerMgr::GetSlotInstance(0); }
    static SeqPattern& Working()
    {
        // A reference to the live working pattern in the program of slot 1: writing through it
        // edits the slot, and assigning it to a SeqPattern takes a snapshot.
        return *reinterpret_cast<SeqPattern*>(Sequencer().GetWorkingPattern(nullptr));
    }
    static int16_t* Settings(int32_t inWord) { return Program(1).GetModuleWordPtr(SequencerMgr::kSettingsModuleId, inWord); }
    // Brings the first slot's sequencer into the state in which the step controls edit inSequence;
    // while locked, they choose patterns instead.
    static void EditSequence(int inSequence)
    {
        Sequencer().SetLocked(false);
        Sequencer().SelectSequence(inSequence);
    }
    static uint16_t Step(int inSequence, int inStep)
    {
        // inStep counts from 0 to 31 over both halves, so steps 17 to 32 of the panel are 16 to 31
        // here.
        return Working().GetWord(SeqPattern::SequenceWordIndex(inSequence, SeqPattern::kFirstStep + inStep));
    }
    static uint16_t Row(int inSequence, int inWord) { return Working().GetWord(SeqPattern::SequenceWordIndex(inSequence, inWord)); }
    static LedMgr& Leds() { return *LedMgr::GetInstance(); }

    LinkLog mLinks;
    std::string mRoot;
    std::string mPreviousRoot;
    int16_t mSyncSetting = 2;
};

TEST_F(SequencerMgrTest, TheSlotProgramsCarryTheSequencerRecordsAndSelectionParameters)
{
    ASSERT_NE(Sequencer().GetWorkingPattern(nullptr), nullptr);
    ASSERT_NE(Settings(SequencerMgr::kPatternLengthWord), nullptr);
    for (int parameter : {0, 1, 2})
        EXPECT_NE(Parameter(1, SequencerMgr::kSelectionModuleId, parameter), nullptr) << parameter;
    int32_t size = 0;
    Sequencer().GetWorkingPattern(&size);
    // 286 bytes are 143 words, so index 142 is the last one GetStepValue answers; 143 and -1 give
    // null.
    EXPECT_EQ(size, 286);
    EXPECT_NE(Sequencer().GetStepValue(142), nullptr);
    EXPECT_EQ(Sequencer().GetStepValue(143), nullptr);
    EXPECT_EQ(Sequencer().GetStepValue(-1), nullptr);
}

TEST_F(SequencerMgrTest, QuantisedRandGivesOnlyTheTableValuesAndLeavesTheOtherHalf)
{
    *Settings(SequencerMgr::kFirstQuantizeWord) = 1;
    EditSequence(0);
    // A snapshot by value, needed because RAND changes the working pattern in place.
    const SeqPattern before = Working();
    Sequencer().RandomizeSteps();
    std::set<int> allowed;
    for (int offset : {0, 12, -12, 24, -24, 7, -5, -2, 14, -9, 3, -17})
        allowed.insert(8128 + offset * 8128 / 24);
    std::set<int> seen;
    for (int s = 0; s < 16; ++s) {
        EXPECT_EQ(allowed.count(Step(0, s)), 1u) << s << ": " << Step(0, s);
        seen.insert(Step(0, s));
    }
    // Being in the table is not enough, as one value repeated sixteen times would pass; this asks
    // for at least three different ones.
    EXPECT_GT(seen.size(), 2u);
    for (int s = 16; s < 32; ++s)
        EXPECT_EQ(Step(0, s), 0x2000);
    // Each of these rows has two words, one bit per step; the second word belongs to steps 17 to
    // 32, which are not shown and must not change.
    for (int word : {SeqPattern::kGateRow + 1, SeqPattern::kAccentRow + 1, SeqPattern::kGlideRow + 1})
        EXPECT_EQ(Row(0, word), before.GetWord(SeqPattern::SequenceWordIndex(0, word)));
    // Sequences 1 and 2 lie one after the other with 45 words each, so 90 words or 180 bytes have
    // to be the same as before.
    EXPECT_FALSE(std::memcmp(Working().Bytes() + 2 * SeqPattern::SequenceWordIndex(1, 0),
                             before.Bytes() + 2 * SeqPattern::SequenceWordIndex(1, 0), 2 * 90));

    // Unquantised: two draws below 8128 each.
    *Settings(SequencerMgr::kFirstQuantizeWord) = 0;
    Sequencer().RandomizeSteps();
    for (int s = 0; s < 16; ++s)
        EXPECT_LE(Step(0, s), 2 * 8127);
}

TEST_F(SequencerMgrTest, ResetOfTheSecondHalfLeavesSteps1To16)
{
    EditSequence(1);
    Sequencer().ToggleHalf();
    // Each step gets a value of its own, 100 to 131, so a cleared step and a kept one can be told
    // apart.
    for (int s = 0; s < 32; ++s)
        Working().SetWord(SeqPattern::SequenceWordIndex(1, SeqPattern::kFirstStep + s), static_cast<uint16_t>(100 + s));
    Working().SetWord(SeqPattern::SequenceWordIndex(1, SeqPattern::kGateRow), 0x1234);
    // The second words of the rows start from values that differ from the cleared state, so a row
    // that was skipped shows up. The first gate word, 0x1234, must stay.
    Working().SetWord(SeqPattern::SequenceWordIndex(1, SeqPattern::kGateRow + 1), 0x0F0F);
    Working().SetWord(SeqPattern::SequenceWordIndex(1, SeqPattern::kAccentRow + 1), 0x00FF);
    Sequencer().ClearSteps();
    for (int s = 0; s < 16; ++s)
        EXPECT_EQ(Step(1, s), 100 + s);
    for (int s = 16; s < 32; ++s)
        EXPECT_EQ(Step(1, s), 8128);
    EXPECT_EQ(Row(1, SeqPattern::kGateRow), 0x1234);
    EXPECT_EQ(Row(1, SeqPattern::kGateRow + 1), 0xFFFF);
    EXPECT_EQ(Row(1, SeqPattern::kAccentRow + 1), 0);
    EXPECT_EQ(Row(1, SeqPattern::kGlideRow + 1), 0);
    for (int s = 16; s < 32; ++s)
        EXPECT_TRUE(Sequencer().IsTrigStep(1, s));
}

TEST_F(SequencerMgrTest, AChangeChosenWhilePlayingBlinksUntilCommittedOrStopped)
{
    CGlobalSettings::SetSystemParameter(0, 12, 2);
    // The first pass commits the change while the sequence plays, the second after the IO thread
    // has reported a stop.
    for (const bool byStop : {false, true}) {
        // Chooses and commits pattern 0, because the first pass ends on pattern 5 and both passes
        // need the same start.
        Sequencer().SetCurrentBankAndPattern(8, 0);
        Sequencer().CommitPatternChange(0);
        Sequencer().RefreshStepLeds(false);
        EXPECT_FALSE(Sequencer().SetPlayPosition(1, 0));
        ASSERT_TRUE(Sequencer().IsPlaying());
        Sequencer().ToggleStep(0);
        EXPECT_TRUE(Sequencer().IsChangeCommitted()) << "the pattern that plays is not chosen again";

        // SetUp leaves the sequencer locked, where a step button chooses a pattern. The choice
        // becomes current and pending at once, while the shown pattern stays 0 until the commit.
        Sequencer().ToggleStep(5);
        EXPECT_FALSE(Sequencer().IsChangeCommitted());
        EXPECT_EQ(Sequencer().GetCurrentPattern(), 5);
        EXPECT_EQ(Sequencer().GetShownPattern(), 0);
        EXPECT_EQ(Sequencer().GetPendingPattern(), 5);
        // Pattern n has LED 31 + n, so pattern 5 blinks on 36 while the playing pattern 0 stays
        // steady on 31.
        EXPECT_TRUE(Leds().GetLed(36));
        EXPECT_EQ(Leds().GetBlinkPeriod(36), 8);
        // The play position inverts the LED of its step, so with the position at step 0 the lit
        // LED of pattern 0 may be dark.
        EXPECT_TRUE(Leds().GetLed(31) || Sequencer().GetShownPlayStep() == 0);
        EXPECT_EQ(Leds().GetBlinkPeriod(31), LedMgr::kSteady);

        if (byStop) {
            // The IO thread's stop leaves the commit to the UI thread.
            EXPECT_TRUE(Sequencer().SetPlayPosition(1, -1));
            EXPECT_FALSE(Sequencer().IsChangeCommitted());
            EXPECT_TRUE(Leds().GetLed(31)) << "-1 refreshes the step LEDs";
        }
        Sequencer().CommitPatternChange(0);
        EXPECT_TRUE(Sequencer().IsChangeCommitted());
        EXPECT_EQ(Leds().GetBlinkPeriod(36), LedMgr::kSteady);
        EXPECT_TRUE(Leds().GetLed(36));
        EXPECT_FALSE(Leds().GetLed(31));
        EXPECT_EQ(Sequencer().GetShownPattern(), 5);
        // Stops the pass that committed while playing, so the next one starts from a standstill.
        Sequencer().SetPlaying(false, false);
    }
    // A stop on the UI thread commits at once.
    Sequencer().SetPlayPosition(1, 3);
    Sequencer().ToggleStep(7);
    EXPECT_FALSE(Sequencer().IsChangeCommitted());
    Sequencer().SetPlaying(false, false);
    EXPECT_TRUE(Sequencer().IsChangeCommitted());
}

TEST_F(SequencerMgrTest, ThePlayPositionInvertsOneStepLedOfTheShownHalf)
{
    EditSequence(0);
    // The trigger row is selected in SetUp, so the LEDs show the gate bits: step 0 lit and step 1
    // dark. The hidden half has all its bits set, so showing it by mistake would light LED 32.
    Working().SetWord(SeqPattern::SequenceWordIndex(0, SeqPattern::kGateRow), 0x0001);
    Working().SetWord(SeqPattern::SequenceWordIndex(0, SeqPattern::kGateRow + 1), 0xFFFF);
    Sequencer().RefreshStepLeds(false);
    Sequencer().SetPlayPosition(1, 0);
    // Step 0 is lit by its gate, so the play position turns it off; at the next position step 1 is
    // dark and turns on, while step 0 gets its own state back.
    EXPECT_FALSE(Leds().GetLed(31));
    Sequencer().SetPlayPosition(1, 1);
    EXPECT_TRUE(Leds().GetLed(31)) << "restored";
    EXPECT_TRUE(Leds().GetLed(32));
    // Step 17 is the second of the hidden half, 17 - 16 = 1, and would fall on LED 32 if the half
    // were ignored. The LED has to go back to its gate state instead.
    Sequencer().SetPlayPosition(1, 17);
    EXPECT_FALSE(Leds().GetLed(32));
    EXPECT_EQ(Sequencer().GetShownPlayStep(), -1) << "the hidden half is not shown";
    EXPECT_FALSE(Leds().GetLed(32));
}

TEST_F(SequencerMgrTest, TheLoopDivisionStopsAtFourAndAtALoopOfOneStep)
{
    UIParameter* division = Parameter(1, SequencerMgr::kSettingsModuleId, SequencerMgr::kLoopDivisionWord);
    ASSERT_NE(division, nullptr);
    // The division is set both as the program's parameter and in the sequencer, because the checks
    // look at both after the increase.
    division->SetValue(4, 0, 1, false);
    Sequencer().SetLoopDivision(4);
    Sequencer().IncreaseLoopDivision();
    // 4 is the upper end, so the increase leaves both values as they were.
    EXPECT_EQ(division->GetValue(), 4);
    EXPECT_EQ(Sequencer().GetLoopDivision(), 4);

    division->SetValue(1, 0, 1, false);
    Sequencer().SetLoopDivision(1);
    Sequencer().IncreaseLoopDivision();
    EXPECT_EQ(division->GetValue(), 2);
    // With a loop of one step there is nothing left to divide, although division 2 is still below
    // the limit of 4. The request is refused with a message and the parameter stays at 2.
    Sequencer().SetLoopLength(1);
    Sequencer().IncreaseLoopDivision();
    EXPECT_STREQ(ValueDisplayerDialog::GetInstance()->GetCaptionText(), "The loop can't be divided anymore!");
    EXPECT_EQ(division->GetValue(), 2);
    Sequencer().SetLoopDivision(0);
    // 0 is the lowest division and stands for 1/2, so going down from it leads to the message.
    Sequencer().DecreaseLoopDivision();
    EXPECT_STREQ(ValueDisplayerDialog::GetInstance()->GetCaptionText(), "1/2 is the minimal division!");
}

TEST_F(SequencerMgrTest, ASwapOfAPlaceWithItselfWritesNothing)
{
    // With the file gone, a save to this bank would print the "fout" report, so its absence shows
    // that the swap did not try to write.
    std::filesystem::remove(Platform::HostPath(SequenceManager::GetBankFilePath(9)));
    const std::string console = Console([] { Sequencer().SwapPatterns(9, 2, 9, 2); });
    EXPECT_EQ(console.find("fout"), std::string::npos);
    SeqPattern stored = SeqPattern::Default();
    stored.SetWord(SeqPattern::kEmptyWord, 0);
    SequenceManager::GetInstance()->StorePattern(stored.Bytes(), 10, 1);
    // Place (10, 1) has content and (10, 2) is empty, so a true swap moves the empty flag as well
    // as the pattern.
    Sequencer().SwapPatterns(10, 1, 10, 2);
    EXPECT_TRUE(SequenceManager::GetInstance()->IsPatternEmpty(10, 1));
    EXPECT_FALSE(SequenceManager::GetInstance()->IsPatternEmpty(10, 2));
}

// A reset program names pattern A1: its working pattern is A1 of the library, so a step encoder's
// detent moves a step from A1's value, not from an empty record's.
TEST_F(SequencerMgrTest, AResetSlotsStepEncoderStepsFromPatternAOnesValues)
{
    // Differs from the default step 8192 and from 0, so the value can only have come from A1.
    constexpr uint16_t kStoredStep = 12000;
    SeqPattern a1 = SeqPattern::Default();
    // The empty flag of Default() stays set, so A1 counts as empty and its step must still reach
    // the slot.
    a1.SetWord(SeqPattern::SequenceWordIndex(0, SeqPattern::kFirstStep), kStoredStep);
    const SeqPatternRecord record = SeqPatternRecord::Build(a1);
    std::vector<uint8_t> bank(record.mBytes, record.mBytes + sizeof(record.mBytes));
    const SeqPatternRecord empty = SeqPatternRecord::Build(SeqPattern::Default());
    // Fills up records 1 to 15, so that the bank has its full length and the load does not meet
    // the end of the file.
    for (int p = 1; p < SequenceManager::kPatternsPerBank; ++p)
        bank.insert(bank.end(), empty.mBytes, empty.mBytes + sizeof(empty.mBytes));
    WriteWholeBank(0, bank);
    // The library was loaded from the old bank file; a new instance reads the one just written.
    SequenceManager::DeleteInstance();
    // Zeroed so that values left from SetUp cannot pass for the result of the reset.
    std::memset(Sequencer().GetWorkingPattern(nullptr), 0, SeqPattern::kBytes);
    Program(1).ResetProgram(false);
    EXPECT_EQ(kStoredStep, Step(0, 0));
    EXPECT_EQ(0, std::memcmp(SequenceManager::GetInstance()->GetPattern(0, 0)->Bytes(), Working().Bytes(),
                             SeqPattern::kBytes));
    // The step's parameter as the step encoder drives it: one detent is a relative step of 1.
    UIParameter* step = Parameter(1, SequencerMgr::kPatternModuleId, SeqPattern::SequenceWordIndex(0, SeqPattern::kFirstStep));
    ASSERT_NE(step, nullptr);
    step->SetValue(1, 1, 64, false);
    // Both values are widened to int, so a downward move gives a negative number. A detent counted
    // from an empty record would give about 8192 - 12000, or -12000 from zero, and fail the lower
    // bound.
    const int moved = Step(0, 0) - kStoredStep;
    EXPECT_GT(moved, 0) << "one detent up from A1's step";
    EXPECT_LT(moved, 1000);
}

TEST_F(SequencerMgrTest, StepEncodersLockAndPageKeys)
{
    PageManager* pages = PageManager::GetInstance();
    // A step encoder turned while the sequencer is locked changes nothing visible here but asks
    // for the Lock key, which is control 141 and toggles the lock.
    Sequencer().UIThreadProcessControl(77, 1);
    EXPECT_STREQ(ValueDisplayerDialog::GetInstance()->GetCaptionText(), "Press \"Lock\" button to unlock!");
    Sequencer().UIThreadProcessControl(141, 1);
    EXPECT_FALSE(Sequencer().IsLocked());
    EXPECT_FALSE(Leds().GetLed(53));
    // Sequences are numbered 0 to 2, so 3 leaves none chosen, and the encoder asks for one
    // although the lock is off.
    Sequencer().SelectSequence(3);
    Sequencer().UIThreadProcessControl(80, -1);
    EXPECT_STREQ(ValueDisplayerDialog::GetInstance()->GetCaptionText(), "Select sequence to edit.");
    // Each press of the page key goes one page on, passing over 22, and after 23 the row starts
    // again at 19.
    for (int expected : {19, 20, 21, 23, 19}) {
        Sequencer().UIThreadProcessControl(137, 1);
        EXPECT_EQ(pages->GetCurrentPageId(), expected);
    }
    Sequencer().UIThreadProcessControl(141, 1);
    EXPECT_TRUE(Sequencer().IsLocked());
    EXPECT_TRUE(Sequencer().IsPatternMode());
    // Locking also returns to pattern mode and moves from page 19, where the presses ended, to
    // page 23.
    EXPECT_EQ(pages->GetCurrentPageId(), 23);
    Sequencer().UIThreadProcessControl(137, 0);
    EXPECT_TRUE(Sequencer().IsLocked()) << "a release is ignored";
}

// The LED manager's refresh of all LEDs brings the current slot's sequencer LEDs: lock, mode or
// sequence, the current pattern's step, play and the active tracks.
TEST_F(SequencerMgrTest, TheRefreshOfAllLedsShowsTheCurrentSlotsSequencer)
{
    CPresetManager::sCurrentSlot = 1;
    Sequencer().SetCurrentBankAndPattern(1, 2);
    *Settings(SequencerMgr::kOnOffWord) = 1;
    Working().SetWord(SeqPattern::SequenceWordIndex(1, SeqPattern::kSeqActive), 1);
    Working().SetWord(SeqPattern::SequenceWordIndex(0, SeqPattern::kSeqActive), 0);
    Working().SetWord(SeqPattern::SequenceWordIndex(2, SeqPattern::kSeqActive), 0);
    // The LEDs are switched off beforehand, so the ones found lit were set by the refresh itself.
    for (int led = 16; led <= 53; ++led)
        Leds().SetLed(led, false, false, false);
    LedMgr::GetInstance()->UpdateAllLeds();
    // In order: lock, pattern mode, the step of pattern 2 (31 + 2), play, and the active track 1
    // (16 + 1).
    for (int led : {53, 19, 33, 48, 17})
        EXPECT_TRUE(Leds().GetLed(led)) << led;
    for (int led : {16, 18, 20, 31, 32, 52})
        EXPECT_FALSE(Leds().GetLed(led)) << led;
    EditSequence(1);
    *Settings(SequencerMgr::kOnOffWord) = 0;
    LedMgr::GetInstance()->UpdateAllLeds();
    // Choosing sequence 1 for editing lights 21 in place of the pattern mode LED 19, the lock LED
    // goes out, and play follows the on/off word, now 0.
    EXPECT_TRUE(Leds().GetLed(21) && Leds().GetLed(52));
    EXPECT_FALSE(Leds().GetLed(53) || Leds().GetLed(19) || Leds().GetLed(48));
}

// A slot whose start note is unanswered is not started again, and its one stop note carries the
// key it was started on.
TEST_F(SequencerMgrTest, EachStartNoteGetsOneStopNoteOnItsKey)
{
    SequencerMgr& second = *SequencerMgr::GetSlotInstance(1);
    *Program(2).GetModuleWordPtr(SequencerMgr::kSettingsModuleId, SequencerMgr::kOnOffWord) = 1;
    // Setting 10 switches automatic start on and setting 11 is the key the start note is sent on.
    CGlobalSettings::SetSystemParameter(0, 10, 1);
    CGlobalSettings::SetSystemParameter(0, 11, 57);
    mLinks.mSent.clear();
    second.SendSequenceStart(false);
    // The first start note is still unanswered, so this call must send nothing.
    second.SendSequenceStart(false);
    EXPECT_TRUE(second.IsStartNoteOutstanding());
    // The key setting changes between start and stop. A stop note on 60 would leave the note on 57
    // sounding, so the sequencer has to remember the key it used.
    CGlobalSettings::SetSystemParameter(0, 11, 60);
    second.StopSequence(false);
    second.StopSequence(false);
    // The shared settings are put back before the checks, because a failing ASSERT leaves the test
    // at once.
    CGlobalSettings::SetSystemParameter(0, 11, 57);
    CGlobalSettings::SetSystemParameter(0, 10, 0);
    *Program(2).GetModuleWordPtr(SequencerMgr::kSettingsModuleId, SequencerMgr::kOnOffWord) = 0;
    ASSERT_EQ(mLinks.mSent.size(), 2u);
    // MIDI note on (0x9n) for key 57 at full velocity, answered below by note off (0x8n) on the
    // same channel. The second slot uses channel nibble 2; the third slot, in the next test, uses
    // 4.
    EXPECT_EQ(mLinks.mSent[0].second, (std::vector<uint8_t>{18, 0x92, 57, 127}));
    EXPECT_EQ(mLinks.mSent[1].second, (std::vector<uint8_t>{18, 0x82, 57, 0}));
    EXPECT_FALSE(second.IsStartNoteOutstanding());
}

TEST_F(SequencerMgrTest, ThePlaySwitchSendsTheStartAndStopNotesOnlyWithAutoStart)
{
    SequencerMgr& third = *SequencerMgr::GetSlotInstance(2);
    int16_t* onOff = Program(3).GetModuleWordPtr(SequencerMgr::kSettingsModuleId, SequencerMgr::kOnOffWord);
    CGlobalSettings::SetSystemParameter(0, 11, 57);
    for (const int autoStart : {1, 0}) {
        CGlobalSettings::SetSystemParameter(0, 10, static_cast<int16_t>(autoStart));
        mLinks.mSent.clear();
        *onOff = 1;
        // The on/off word is written before the control is processed: the handler acts on the new
        // state, so 1 leads to the start note and 0 to the stop note.
        third.UIThreadProcessControl(131, 1);
        *onOff = 0;
        third.UIThreadProcessControl(131, 1);
        if (autoStart) {
            ASSERT_EQ(mLinks.mSent.size(), 2u);
            EXPECT_EQ(mLinks.mSent[0].second, (std::vector<uint8_t>{18, 0x94, 57, 127}));
            EXPECT_EQ(mLinks.mSent[1].second, (std::vector<uint8_t>{18, 0x84, 57, 0}));
        } else {
            // Without automatic start the same two presses send nothing on the links.
            EXPECT_TRUE(mLinks.mSent.empty());
        }
    }
}

}  // namespace
