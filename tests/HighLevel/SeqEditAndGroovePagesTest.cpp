// The SEQ1 to SEQ3 step editors, the GROOVE page's overviews and its loop panel over the four slots,
// with bank files of default (empty) patterns under a temporary root.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "HighLevel/CSeq16Steps.h"
#include "HighLevel/CSeqBankPreview.h"
#include "HighLevel/CSeqEditDialog.h"
#include "HighLevel/CSeqEditLeftDialog.h"
#include "HighLevel/CSeqGrooveDialog.h"
#include "HighLevel/CSeqLoop.h"
#include "HighLevel/CSeqPatternPreview.h"
#include "HighLevel/SeqPatternRecord.h"
#include "HighLevel/SequenceManager.h"
#include "HighLevel/SequencerMgr.h"
#include "LowLevel/CKnob1.h"
#include "LowLevel/CLabelController.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/KalvexHardwareSwitch.h"
#include "LowLevel/ThreadOwnership.h"
#include "LowLevel/UIHeartBeatManager.h"
#include "Platform/Paths.h"
#include "tests/HighLevel/SequencerPageFixture.h"

namespace UC {
namespace ConnectionPageTest {
namespace {

// Drives the loop panel, the three step editors and the groove page's bank and pattern overviews,
// and checks what they show against the sequencer of the current slot. Input reaches them as
// parameter changes, control events or menu bar keys, and results are read back from labels, box
// colours, switch lamps and the sequencer's own state. Flashing and blinking advance only when a
// test dispatches heartbeats, so timing is counted in ticks and not in real time. The sequencers,
// the heartbeat manager and the current slot are shared between tests, so the fixture puts them
// back before and after each one.
constexpr int32_t kSettings = SequencerMgr::kSettingsModuleId;
constexpr int32_t kSelection = SequencerMgr::kSelectionModuleId;
// Word of the settings module that holds the pattern length in steps; the loop length test writes
// 16, 12 and 13 to it.
constexpr int32_t kPatternLengthWord = 13;
// Index of a system parameter, not of a slot parameter. With the value 2 a pattern chosen during
// playback waits instead of switching at once; the teardown sets it back to 0.
constexpr int kPatternChangeSyncSetting = 12;
constexpr Colour kRed = CSeqPreview::kRed;
constexpr Colour kWhite = CSeqPreview::kWhite;
// The colour the loop panel's texts return to after a flash, and the frame colour of a bank box
// whose bank has content.
constexpr Colour kBlack = 0x0000;

// What the tests change here is reached through static accessors and outlives the fixture object,
// so a test that alters more shared state needs a matching reset in TearDown.
class SeqEditAndGroovePagesTest : public SequencerPageFixture
{
protected:
    void SetUp() override
    {
        SetUpSequencerPages("/tmp/rz-seqgroove-XXXXXX");
        // Drops heartbeat listeners left from earlier, so the IsRegistered checks and tick counts
        // see only what the test itself starts.
        UIHeartBeatManager::GetInstance()->Reset();
        EnableMessages();
        // Comes last so that whatever building the pages sent is not counted as the test's own
        // traffic.
        mDsp.mSent.clear();
    }
    void TearDown() override
    {
        // Listeners go first: several tests register panels that live on the test's stack and are
        // gone by now.
        UIHeartBeatManager::GetInstance()->Reset();
        CGlobalSettings::SetSystemParameter(0, kPatternChangeSyncSetting, 0);
        // All slots are put back, not just the current one, because a test may move sCurrentSlot
        // and the playing state, loop and working pattern belong to each slot's own instance.
        for (int slot = 0; slot < SequencerMgr::kSlotCount; ++slot) {
            SequencerMgr::GetSlotInstance(slot)->SetPlaying(false, false);
            SequencerMgr::GetSlotInstance(slot)->SetLoopOff(false);
            SequencerMgr::GetSlotInstance(slot)->ResetWorkingPattern();
        }
        CPresetManager::sCurrentSlot = 1;
        TearDownSequencerPages();
    }

    // Looked up anew at each call, so it follows a change of sCurrentSlot; a stored reference
    // would stay with the old slot.
    static SequencerMgr& Sequencer() { return *SequencerMgr::GetCurrentInstance(); }
    // Resolves against the current slot at the time of the call. The pointer does not survive
    // ClearForNewRun, so a test that rebuilds the parameters must ask again.
    static UIParameter* Parameter(int32_t inModule, int32_t inIndex)
    {
        return Manager()->GetUIParameter(CPresetManager::GetCurrentSlot(), inModule, inIndex);
    }
    // Stores the value, then refreshes the parameter. The assertion sits in a void helper, so a
    // missing parameter ends this call and marks the test failed, but the calling test runs on.
    static void Set(int32_t inModule, int32_t inIndex, int16_t inValue)
    {
        UIParameter* parameter = Parameter(inModule, inIndex);
        ASSERT_NE(parameter, nullptr);
        parameter->SetValue(inValue, 0, 1, false);
        parameter->Refresh(false, 0);
    }
    // One dispatch is one tick for each registered listener; nothing else in these tests is meant
    // to advance a flash or a blink.
    static void Ticks(int inCount)
    {
        for (int n = 0; n < inCount; ++n)
            UIHeartBeatManager::GetInstance()->DispatchHeartBeat();
    }
    // Sequences count from 0, so 0, 1 and 2 give pages 19, 20 and 21. The cast result is
    // dereferenced unchecked: another index must not be passed.
    static CSeqEditDialog& SeqPage(int32_t inSequence)
    {
        return *dynamic_cast<CSeqEditDialog*>(Pages()->GetPageDialog(19 + inSequence));
    }
    static CSeqGrooveDialog& GroovePage() { return *dynamic_cast<CSeqGrooveDialog*>(Pages()->GetPageDialog(23)); }
    static std::string Text(const CLabel* inLabel) { return inLabel->GetText(); }
    static Point Place(CGraphic* inGraphic) { return Point{inGraphic->GetBounds().x, inGraphic->GetBounds().y}; }

};

// A listener that only counts, beside the panel on the same parameter.
struct CountingListener : UIParameterListener
{
    void ParameterChanged(UIParameter*, int16_t) override { ++notified; }
    int notified = 0;
};

// A panel that counts its draws.
class CountedLoop : public CSeqLoop
{
public:
    void Draw() override
    {
        ++draws;
        CSeqLoop::Draw();
    }
    int draws = 0;
};

// ---- The loop panel

TEST_F(SeqEditAndGroovePagesTest, TheLoopLengthIsTheHalvedSequenceRoundedUpOrTheDspsLengthWithTheLoopOn)
{
    // One pattern length with the text expected for divisions 0 to 4.
    struct Case
    {
        int16_t length;
        const char* shown[5];
    };
    // The expected value is length / 2^(division + 1). A whole result shows one number; a fraction
    // shows the value rounded up, then down; anything below 1 shows "1". Length 13 gives 6.5,
    // 3.25, 1.625, 0.8 and 0.4, hence "7-6", "4-3", "2-1", "1", "1".
    const Case cases[] = {
        {16, {"8", "4", "2", "1", "1"}},
        {12, {"6", "3", "2-1", "1", "1"}},
        {13, {"7-6", "4-3", "2-1", "1", "1"}},
    };
    CSeqLoop loop;
    loop.Initialize();
    UIParameter* division = Parameter(kSettings, SequencerMgr::kLoopDivisionWord);
    ASSERT_NE(division, nullptr);
    for (const Case& c : cases) {
        Set(kSettings, kPatternLengthWord, c.length);
        for (int16_t d = 0; d < 5; ++d) {
            SCOPED_TRACE(testing::Message() << c.length << " / division " << d);
            // Hands the division straight to the panel, so the parameter's stored value stays as
            // it was and only the panel's handling is tested.
            loop.OnParameterChanged(division, d);
            EXPECT_EQ(c.shown[d], Text(loop.GetLengthLabel()));
            // A division is allowed exactly while the text is not "1". Length 16 therefore allows
            // divisions 0 to 2 (8, 4, 2) and refuses 3 and 4.
            EXPECT_EQ(std::string(c.shown[d]) != "1", Sequencer().IsDivisionAllowed());
        }
    }
    // With the loop on, the length the DSP reported, whatever the division.
    Sequencer().SetLoopOn();
    // 5 is not a result of any length and division above, so the label can only have taken it from
    // the reported length.
    Sequencer().SetLoopLength(5);
    for (int16_t d : {0, 2, 4}) {
        loop.OnParameterChanged(division, d);
        EXPECT_EQ("5", Text(loop.GetLengthLabel())) << d;
    }
}

TEST_F(SeqEditAndGroovePagesTest, AnUnchangedLoopModeDrawsNothingAndUnbindingKeepsOtherListeners)
{
    CountedLoop loop;
    loop.Initialize();
    loop.SetActive(true);
    UIParameter* mode = Parameter(kSettings, SequencerMgr::kLoopOnOffWord);
    ASSERT_NE(mode, nullptr);
    CountingListener other;
    mode->AddListener(&other);
    loop.Update();
    // The number of draws an update takes is not fixed here, just that there is at least one; the
    // later checks count from this baseline.
    const int afterUpdate = loop.draws;
    EXPECT_GE(afterUpdate, 1);
    // The panel compares with the last mode it saw. Update left it at 0, so 0 again must cost no
    // draw, and the following 1 exactly one.
    loop.OnParameterChanged(mode, 0);
    EXPECT_EQ(afterUpdate, loop.draws) << "loop mode 0 again";
    loop.OnParameterChanged(mode, 1);
    EXPECT_EQ(afterUpdate + 1, loop.draws);
    EXPECT_EQ(kRed, loop.GetModeValue()->mTextColour);
    EXPECT_EQ(1, loop.GetSwitch(CSeqLoop::kLoopSwitch)->mOn);
    loop.OnParameterChanged(mode, 1);
    EXPECT_EQ(afterUpdate + 1, loop.draws) << "loop mode 1 again";

    loop.UnbindParameters();
    const int before = other.notified;
    // Notifies by hand to show who is still bound: the counter must rise by one while the draw
    // count stands still.
    mode->NotifyListeners();
    EXPECT_EQ(before + 1, other.notified) << "the other listener is still there";
    EXPECT_EQ(afterUpdate + 1, loop.draws) << "the panel is not";
    // The listener lives on this test's stack while the parameter lives on, so it has to be
    // removed before the scope ends.
    mode->RemoveListener(&other);
}

// One full flash runs as follows: ticks 1 to 9 lit, tick 10 dark again, tick 11 counter back to 0
// and heartbeat registration dropped.
TEST_F(SeqEditAndGroovePagesTest, ADivisionFlashesNineTicksAndRestartsOnlyInItsFirstFiveTicks)
{
    CSeqLoop loop;
    loop.Initialize();
    loop.Update();
    UIParameter* division = Parameter(kSettings, SequencerMgr::kLoopDivisionWord);
    ASSERT_NE(division, nullptr);
    KalvexHardwareSwitch* half = loop.GetSwitch(CSeqLoop::kHalfSwitch);
    KalvexHardwareSwitch* timesTwo = loop.GetSwitch(CSeqLoop::kTimesTwoSwitch);
    // Raising the division flashes the "/2" side.
    loop.OnParameterChanged(division, 2);
    // The side is chosen at the change itself, before any tick; the colours and the lamp follow
    // with the first tick.
    EXPECT_EQ(CSeqLoop::kHalfSwitch, loop.GetFlashingSwitch());
    Ticks(1);
    EXPECT_EQ(kRed, loop.GetDivisionValue()->mTextColour);
    EXPECT_EQ(kRed, loop.GetLengthLabel()->mTextColour);
    EXPECT_EQ(1, half->mOn);
    Ticks(8);
    EXPECT_EQ(1, half->mOn) << "tick 9";
    Ticks(1);
    EXPECT_EQ(kBlack, loop.GetDivisionValue()->mTextColour);
    EXPECT_EQ(kBlack, loop.GetLengthLabel()->mTextColour);
    EXPECT_EQ(0, half->mOn);
    // The lamp is already off at tick 10, but the panel still listens. This extra tick ends the
    // flash, and a new one can then start from 0.
    Ticks(1);
    EXPECT_EQ(0, loop.GetFlashCounter());
    EXPECT_FALSE(UIHeartBeatManager::GetInstance()->IsRegistered(&loop));

    // Lowered at tick 3: the flash starts again on the times-two side.
    loop.OnParameterChanged(division, 3);
    Ticks(3);
    // Three ticks in is still inside the first five, so the counter goes back to 0 and the lamp of
    // the old side goes off at once. Without that, both switches could stay lit.
    loop.OnParameterChanged(division, 1);
    EXPECT_EQ(0, loop.GetFlashCounter());
    EXPECT_EQ(0, half->mOn);
    EXPECT_EQ(CSeqLoop::kTimesTwoSwitch, loop.GetFlashingSwitch());
    Ticks(1);
    EXPECT_EQ(1, timesTwo->mOn);
    // Changed at tick 7: the running flash goes on.
    Ticks(6);
    // 1 to 2 is a raise and would pick the "/2" side, yet the times-two flash keeps its side and
    // its count. The new value is still remembered, which the last check of this test relies on.
    loop.OnParameterChanged(division, 2);
    EXPECT_EQ(7, loop.GetFlashCounter());
    EXPECT_EQ(CSeqLoop::kTimesTwoSwitch, loop.GetFlashingSwitch());
    // 7 + 4 = 11, the same end tick as for an undisturbed flash.
    Ticks(4);
    EXPECT_EQ(0, loop.GetFlashCounter());
    // The last division seen is 2: the same value again starts nothing.
    loop.OnParameterChanged(division, 2);
    EXPECT_FALSE(UIHeartBeatManager::GetInstance()->IsRegistered(&loop));
}

TEST_F(SeqEditAndGroovePagesTest, EnterOnTheLoopSwitchTurnsTheLoopOffAndShowsTheValue)
{
    CSeqLoop loop;
    loop.Initialize();
    loop.Update();
    loop.SetFocus(CSeqLoop::kLoopSwitch, true);
    // The loop is turned on directly at the sequencer, so the Enter event below has something to
    // turn off.
    Sequencer().SetLoopOn();
    // Closed first, so that finding it shown afterwards proves the event opened it.
    ValueDisplayerDialog::GetInstance()->Close();
    // 190 is Enter and 189 is Exit; the second argument is 1 for a press and 0 for a release.
    EXPECT_TRUE(loop.HandleEvent(190, 1));
    EXPECT_FALSE(Sequencer().IsLoopOn());
    EXPECT_EQ(0, loop.GetSwitch(CSeqLoop::kLoopSwitch)->mOn);
    EXPECT_TRUE(ValueDisplayerDialog::GetInstance()->IsShown());
    EXPECT_EQ("Seq - loop on off", Message());
    EXPECT_TRUE(loop.HandleEvent(189, 1)) << "Exit is taken";
    EXPECT_FALSE(loop.HandleEvent(190, 0)) << "a release does nothing";
}

// ---- The step editors

TEST_F(SeqEditAndGroovePagesTest, ASeqPageSelectsItsSequenceOnlyWhenUnlockedAndFollowsTheSlot)
{
    CSeqEditDialog& page = SeqPage(1);
    Sequencer().SetLocked(true);
    // Index 3 lies past the three sequences 0 to 2 and stands for pattern mode, the state the
    // locked page must leave alone.
    Sequencer().SelectSequence(3);
    page.Update();
    EXPECT_TRUE(Sequencer().IsPatternMode()) << "locked: the selection stays";
    Sequencer().SetLocked(false);
    page.Update();
    EXPECT_FALSE(Sequencer().IsPatternMode());
    EXPECT_EQ(1, Sequencer().GetCurrentSequence());
    // Listed in knob order, which is not word order: knobs 0 to 4 hold words 56, 58, 57, 55 and
    // 65.
    const int32_t words[5] = {45 + 11, 45 + 13, 45 + 12, 45 + 10, 45 + 20};
    for (int32_t slot : {1, 3}) {
        CPresetManager::sCurrentSlot = slot;
        // The knobs are bound again by the update, not by the slot change itself, so it has to
        // come after sCurrentSlot is set.
        page.Update();
        for (int32_t k = 0; k < 5; ++k) {
            UIParameter* bound = page.GetStepEditor()->GetKnob(k)->GetUIParameter();
            ASSERT_NE(bound, nullptr) << k;
            EXPECT_EQ(slot, bound->GetTarget()) << k;
            EXPECT_EQ(SequencerMgr::kPatternModuleId, bound->GetModuleId()) << k;
            EXPECT_EQ(words[k], bound->GetParameterId()) << k;
        }
        UIParameter* quantize = page.GetStepEditor()->GetQuantizeValue()->GetUIParameter();
        ASSERT_NE(quantize, nullptr);
        EXPECT_EQ(slot, quantize->GetTarget());
        EXPECT_EQ(19, quantize->GetParameterId());
    }
}

TEST_F(SeqEditAndGroovePagesTest, TheEditedHalfSwapsTheViewsAndTheSameHalfAgainDoesNotRelayout)
{
    CSeqEditDialog& page = SeqPage(0);
    CSeqEditLeftDialog& editor = *page.GetStepEditor();
    page.Update();
    // Offsets are taken from the editor's own place on the screen, so the expected positions hold
    // wherever the page puts it.
    const Point origin = Place(&editor);
    auto at = [&](int16_t inX, int16_t inY) {
        return Point{static_cast<int16_t>(origin.x + inX), static_cast<int16_t>(origin.y + inY)};
    };
    // Checks a whole arrangement at once: the edited half has layout 2 and the other layout 1,
    // both views change place, and of the two sets of legends, frame and arrow just the one of the
    // edited half is visible.
    auto expectHalf = [&](int32_t inHalf) {
        SCOPED_TRACE(inHalf);
        EXPECT_EQ(inHalf, editor.GetShownHalf());
        EXPECT_EQ(inHalf == 0 ? 2 : 1, editor.GetSteps(0)->GetLayout());
        EXPECT_EQ(inHalf == 0 ? 1 : 2, editor.GetSteps(1)->GetLayout());
        const Point first = inHalf == 0 ? at(4, 3) : at(67, 3);
        const Point second = inHalf == 0 ? at(67, 71) : at(4, 42);
        EXPECT_EQ(first.x, Place(editor.GetSteps(0)).x);
        EXPECT_EQ(first.y, Place(editor.GetSteps(0)).y);
        EXPECT_EQ(second.x, Place(editor.GetSteps(1)).x);
        EXPECT_EQ(second.y, Place(editor.GetSteps(1)).y);
        for (int32_t set = 0; set < 2; ++set) {
            const bool shown = set == inHalf;
            EXPECT_EQ(shown, editor.GetLegend(set, 0)->IsVisible()) << set;
            EXPECT_EQ(shown, editor.GetLegend(set, 1)->IsVisible()) << set;
            EXPECT_EQ(shown, editor.GetFrame(set)->IsVisible()) << set;
            EXPECT_EQ(shown, editor.GetArrow(set)->IsVisible()) << set;
        }
        EXPECT_EQ(inHalf == 0 ? "1 - 16" : "17 - 32", Text(editor.GetLegend(inHalf, 1)));
    };
    expectHalf(0);
    EXPECT_TRUE(page.HasCustomMenuBarItem(7));
    EXPECT_FALSE(page.HasCustomMenuBarItem(6));
    EXPECT_EQ("STEPS", std::string(page.GetMenuBarItemText(7)));
    Pages()->SetPage(19);
    page.OnMenuBarItemPressed(7);
    expectHalf(1);
    page.OnMenuBarItemPressed(7);
    expectHalf(0);
    // The same half again lays nothing out: a view moved aside stays there.
    editor.GetSteps(0)->SetPosition(at(100, 100));
    editor.SetShownHalf(0);
    EXPECT_EQ(at(100, 100).x, Place(editor.GetSteps(0)).x);
    editor.SetShownHalf(1);
    editor.SetShownHalf(0);
    expectHalf(0);
}

TEST_F(SeqEditAndGroovePagesTest, ConnectOpensTheSequencesOutputsAndClosesThemAgain)
{
    Pages()->SetPage(20);
    CSeqEditDialog& page = SeqPage(1);
    CSeqEditLeftDialog& editor = *page.GetStepEditor();
    CKalvexConnectionDialog& popup = *editor.GetConnectionPopup();
    editor.SetFocus(CSeqEditLeftDialog::kConnectItem, true);
    editor.HandleEvent(190, 1);
    ASSERT_TRUE(popup.IsOpenPopup());
    EXPECT_FALSE(editor.IsEditing()) << "Connect enters no edit mode";
    EXPECT_EQ("Subsequence 2", Text(popup.GetPageTitle()));
    // Each sequence s owns output bits s, s + 3 and s + 6. For sequence 1 these are bits 1, 4 and
    // 7: 0x002 + 0x010 + 0x080 = 0x092. Sequences 0 and 2 give 0x049 and 0x124 in the same way.
    EXPECT_EQ(0x092, popup.GetOutputMask());
    EXPECT_EQ(50, popup.GetBounds().x);
    EXPECT_EQ(50, popup.GetBounds().y);
    // Entry 2, the first row's polarity, is disabled without a connection: the focus takes the
    // next enabled entry, the second row's text.
    EXPECT_FALSE(popup.GetElement(0)->GetPolarityControl()->IsEnabled());
    EXPECT_EQ(3, popup.GetFocus());
    // Selecting the Connect item while its popup is open closes it, so the item works as a toggle.
    editor.SelectGraphic(CSeqEditLeftDialog::kConnectItem);
    EXPECT_FALSE(popup.IsOpenPopup());
    // The page key's event toggles it too.
    page.OnPageEvent(SequencerMgr::kPageEventSeqShowCurrent, 0, 0);
    EXPECT_TRUE(popup.IsOpenPopup());
    page.OnPageEvent(SequencerMgr::kPageEventSeqShowCurrent, 0, 0);
    EXPECT_FALSE(popup.IsOpenPopup());
    // Sequences 1 and 3 list their own outputs.
    for (int32_t s : {0, 2}) {
        CKalvexConnectionDialog& other = *SeqPage(s).GetStepEditor()->GetConnectionPopup();
        SeqPage(s).ToggleConnectionPopup();
        EXPECT_EQ(s == 0 ? 0x049 : 0x124, other.GetOutputMask());
        EXPECT_EQ(s == 0 ? "Subsequence 1" : "Subsequence 3", Text(other.GetPageTitle()));
        // Closed again before the next sequence's turn, so no popup stays open into the next pass
        // or the next test.
        SeqPage(s).ToggleConnectionPopup();
        EXPECT_FALSE(other.IsOpenPopup());
    }
}

// ---- The GROOVE page

TEST_F(SeqEditAndGroovePagesTest, TheGroovePageChoosesPatternModeAndItsBankKeysWrap)
{
    CSeqGrooveDialog& page = GroovePage();
    Sequencer().SetLocked(false);
    // Starts from a selected sequence, so that pattern mode after the update is the page's doing.
    Sequencer().SelectSequence(1);
    page.Update();
    EXPECT_TRUE(Sequencer().IsPatternMode());
    EXPECT_EQ("BANK-", std::string(page.GetMenuBarItemText(6)));
    EXPECT_EQ("BANK+", std::string(page.GetMenuBarItemText(7)));
    // The sixteen banks run from 0 (A) to 15 (P). This step counts on bank 0 being current at the
    // start, which the working state after setup gives.
    page.OnMenuBarItemPressed(6);
    EXPECT_EQ(15, Sequencer().GetCurrentBank()) << "BANK- on A";
    page.OnMenuBarItemPressed(7);
    EXPECT_EQ(0, Sequencer().GetCurrentBank()) << "BANK+ on P";
}

TEST_F(SeqEditAndGroovePagesTest, AWaitingPatternBlinksAndTheCommitMakesItSteadilyRed)
{
    CSeqGrooveDialog& page = GroovePage();
    CSeqPatternPreview& patterns = *page.GetPatternPreview();
    Sequencer().SetCurrentBankAndPattern(8, 1);
    // Pattern 1 of bank I holds content; the rest are empty.
    SeqPattern stored = SeqPattern::Default();
    // Zero in this word marks the pattern as having content. The default pattern counts as empty,
    // so this alone changes its box colour.
    stored.SetWord(SeqPattern::kEmptyWord, 0);
    *SequenceManager::GetInstance()->GetPattern(8, 1) = stored;
    page.Update();
    EXPECT_EQ(kRed, patterns.GetBox(1)->mFillColour);
    EXPECT_EQ(CSeqPreview::kEmptyFill, patterns.GetBox(2)->mFillColour);
    EXPECT_EQ(CSeqPreview::kEmptyFrame, patterns.GetBox(2)->mFrameColour);

    // Both are needed before the choice below: with the sync setting at 2 and the sequencer
    // playing, the choice waits instead of being carried out at once.
    CGlobalSettings::SetSystemParameter(0, kPatternChangeSyncSetting, 2);
    Sequencer().SetPlaying(true, false);
    patterns.SetFocus(5, true);
    patterns.HandleEvent(190, 1);
    EXPECT_EQ(5, patterns.GetCursor());
    EXPECT_FALSE(patterns.IsSteady());
    // The pattern still playing is remembered so that its box can stay red and be given back its
    // content colour at the commit.
    EXPECT_EQ(1, patterns.GetRemembered());
    EXPECT_EQ(kRed, patterns.GetBox(1)->mFillColour) << "the old pattern still plays";
    EXPECT_TRUE(UIHeartBeatManager::GetInstance()->IsRegistered(&patterns));
    // The blink has a period of eight ticks: red at tick 0, white at 4, red again at 8. Pattern 5
    // is empty, so the white comes from the blink and not from its content.
    for (int tick = 0; tick < 9; ++tick) {
        Ticks(1);
        if (tick % 8 == 0) {
            EXPECT_EQ(kRed, patterns.GetBox(5)->mFillColour) << tick;
        } else if (tick % 8 == 4) {
            EXPECT_EQ(kWhite, patterns.GetBox(5)->mFillColour) << tick;
        }
    }
    // The commit: the old box back to its content colour, the new one steadily red.
    Sequencer().SetPlaying(false, false);
    EXPECT_TRUE(patterns.IsSteady());
    EXPECT_FALSE(UIHeartBeatManager::GetInstance()->IsRegistered(&patterns));
    // White because pattern 1 has content; an empty one would go back to the empty fill.
    EXPECT_EQ(kWhite, patterns.GetBox(1)->mFillColour);
    EXPECT_EQ(kRed, patterns.GetBox(5)->mFillColour);
    EXPECT_EQ(0, patterns.GetBlinkCounter());
}

TEST_F(SeqEditAndGroovePagesTest, ABankIsWhiteOnceOnePatternIsStoredAndTheBankChoiceRecoloursThePatterns)
{
    CSeqGrooveDialog& page = GroovePage();
    CSeqBankPreview& banks = *page.GetBankPreview();
    CSeqPatternPreview& patterns = *page.GetPatternPreview();
    page.Initialize();
    page.Update();
    EXPECT_EQ(CSeqPreview::kEmptyFill, banks.GetBox(9)->mFillColour);
    EXPECT_EQ(CSeqPreview::kEmptyFrame, banks.GetBox(9)->mFrameColour);
    SeqPattern stored = SeqPattern::Default();
    stored.SetWord(SeqPattern::kEmptyWord, 0);
    *SequenceManager::GetInstance()->GetPattern(9, 4) = stored;
    // Storing a pattern in the manager does not repaint the overview; the box colours are worked
    // out again on the update.
    page.Update();
    EXPECT_EQ(kWhite, banks.GetBox(9)->mFillColour);
    EXPECT_EQ(kBlack, banks.GetBox(9)->mFrameColour);
    // Not playing: choosing bank J shows its patterns, the stored one white.
    banks.SetFocus(9, true);
    banks.HandleEvent(190, 1);
    EXPECT_EQ(9, Sequencer().GetCurrentBank());
    EXPECT_EQ(kRed, banks.GetBox(9)->mFillColour);
    EXPECT_EQ(CSeqPreview::kEmptyFill, banks.GetBox(0)->mFillColour) << "bank A back to its colour";
    EXPECT_EQ(9, patterns.GetShownBank());
    // White and not red: pattern 4 is stored but not the selected one. Its empty neighbour 3 shows
    // that the colours belong to bank J's patterns one by one.
    EXPECT_EQ(kWhite, patterns.GetBox(4)->mFillColour);
    EXPECT_EQ(CSeqPreview::kEmptyFill, patterns.GetBox(3)->mFillColour);
}

TEST_F(SeqEditAndGroovePagesTest, TheOverviewsDropTheHandlesOfDestroyedParametersBeforeUnbinding)
{
    CSeqGrooveDialog& page = GroovePage();
    page.Update();
    CSeqPatternPreview& patterns = *page.GetPatternPreview();
    ASSERT_NE(patterns.GetHandle(0), nullptr);
    // The slot's parameters go; the program comes back with new ones.
    Manager()->ClearForNewRun();
    // The handles must already be null here. A pointer kept to a destroyed parameter would be used
    // by the unbinding that follows.
    for (int32_t n = 0; n < 3; ++n)
        EXPECT_EQ(nullptr, patterns.GetHandle(n)) << n;
    // Unbinding with nothing left to unbind has to pass without touching the old parameters, for
    // both overviews and the loop panel.
    page.GetBankPreview()->UnbindParameters();
    patterns.UnbindParameters();
    page.GetLoop()->UnbindParameters();
    for (int32_t slot = 1; slot <= 4; ++slot)
        Manager()->InitSlotParameters(slot);
    // The next refresh listens to the new ones.
    page.Update();
    // Compares with a fresh lookup, which proves the handle points to the rebuilt parameter and
    // not to an earlier one.
    EXPECT_EQ(Parameter(kSelection, 0), patterns.GetHandle(0));
}

}  // namespace
}  // namespace ConnectionPageTest
}  // namespace UC
