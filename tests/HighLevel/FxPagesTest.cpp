// The FX pages: the slot record a kind change writes, the kind menu, the summary and LEDs, the
// editor pages' bindings and moves, the delay's link and ping-pong, the equaliser's bands, and the
// pictures of the ten editor pages.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <thread>
#include <string>
#include <vector>

#include "HighLevel/CDelayDialog.h"
#include "HighLevel/CEQDialog.h"
#include "HighLevel/CFxDialog.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/Controllers/EncoderController.h"
#include "HighLevel/Controllers/HardControllerManager.h"
#include "HighLevel/DspParameterMessages.h"
#include "HighLevel/EffectSlotRecord.h"
#include "HighLevel/FxKindPages.h"
#include "HighLevel/PresetDisplayNames.h"
#include "HighLevel/Template/Template.h"
#include "HighLevel/Template/TemplateManager.h"
#include "HighLevel/ValueDisplayerDialog.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CLabelController.h"
#include "LowLevel/CPopupMenu.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/KnobControl.h"
#include "LowLevel/Plan/PlanManager.h"
#include "tests/HighLevel/DspMessageRecorder.h"
#include "tests/HighLevel/ScreenFrameFixture.h"
#include "tests/LowLevel/DisplayGolden.h"

namespace UC {
namespace {

// Checks the FX pages from the panel down to the DSP messages. A kind change through a slot's
// container rewrites that slot's record in program 1, rebuilds its parameters, sends the slot to
// the DSPs and updates the page and its LED. FxPagesTest sets the shared managers up anew for each
// test and records what goes to the panel and to the DSPs; the tests empty those recorders before
// a step whose messages they count. FxKnobDetentTest builds on it: it turns editor controls with
// the main encoder and compares each message with the stored word, and the block of a choice with
// that of a reload.
constexpr uint16_t K = 0x7777;  // a word the rewrite keeps

// The managers are shared by the whole process, so SetUp puts the program slots, parameters and
// template into a known state for each test. Tests that change the template or the mixer's mode
// word rely on that or set the word back themselves.
class FxPagesTest : public FrameTest::ScreenFrameFixture
{
protected:
    void SetUp() override
    {
        ScreenFrameFixture::SetUp();
        CGlobalSettings::SetOwnerName("Tester");
        CPresetManager::sCurrentSlot = 1;
        CPresetManager::sCurrentMode = 0;
        CProgramPreset* programs[TOTAL_SLICE_NUMBER];
        for (int32_t slot = 0; slot < TOTAL_SLICE_NUMBER; ++slot) {
            // The array counts from 0 and GetProgram from 1, so programs[0] is program 1, the one
            // all the helpers below work on.
            programs[slot] = CPresetManager::GetProgram(slot + 1);
            programs[slot]->LoadProgramFile(nullptr, -1, false, false);
        }
        // The order matters: the old parameters go first, Init gets programs that have been
        // loaded, and the parameters of a slot are made before their ranges.
        UIParameterManager::GetInstance()->ClearForNewRun();
        UIParameterManager::GetInstance()->Init(programs);
        for (int32_t slot = 0; slot < TOTAL_SLICE_NUMBER; ++slot) {
            // InitSlotParameters takes the program's number, from 1, while InitSlotRanges below
            // takes the index, from 0.
            UIParameterManager::GetInstance()->InitSlotParameters(slot + 1);
            UIParameterManager::GetInstance()->InitSlotRanges(slot);
        }
        TemplateManager::GetInstance().SetLayerTemplate(0, SYNTH_TYPE_KALVEX);
        SetDspLinkSender(&mLink);
        Pages()->SetPage(0);
        // Both recorders are emptied last, so nothing that SetUp itself sent shows up in a test's
        // counts.
        PanelMessages();
        DspMessages();
    }
    void TearDown() override
    {
        TemplateManager::GetInstance().SetLayerTemplate(0, SYNTH_TYPE_KALVEX);
        // The recorder is a member of the fixture and dies with it, so the sender must not go on
        // pointing to it.
        SetDspLinkSender(nullptr);
        ScreenFrameFixture::TearDown();
    }

    static CProgramPreset& Program() { return *CPresetManager::GetProgram(1); }
    // FX slots 0 to 2 have the pages 24 to 26. The cast relies on that, so inSlot must stay in
    // this range.
    static CFxDialog* Fx(int32_t inSlot) { return static_cast<CFxDialog*>(Pages()->GetPageDialog(24 + inSlot)); }
    static CFxContainer& Container(int32_t inSlot) { return Fx(inSlot)->GetContainer(); }
    // The menu index is the position in kFxKindList and also the number of the container's page,
    // so one index serves for the menu, the kind and the editor.
    static CFxModuleDialog* Editor(int32_t inSlot, int32_t inMenuIndex) { return Container(inSlot).GetPage(inMenuIndex); }
    static EffectSlotRecord Record(int32_t inSlot) { return EffectSlotRecord::FromWords(Program().GetEffectRecord(inSlot)); }
    static UIParameter* Parameter(int32_t inModule, int32_t inWord)
    {
        return UIParameterManager::GetInstance()->GetUIParameter(1, inModule, inWord);
    }
    // A value set on the UI thread and heard by the listeners, as a panel control does it.
    static void Turn(int32_t inSlot, int32_t inWord, int16_t inValue)
    {
        // The slot's parameters belong to module kFxFirstModuleId + inSlot, so slot 0 is module
        // 60. A word that the slot's present kind does not have gives null and ends the helper
        // with a failure.
        UIParameter* parameter = Parameter(kFxFirstModuleId + inSlot, inWord);
        ASSERT_NE(nullptr, parameter) << inWord;
        parameter->SetValue(inValue, 0, 0, false);
        // The listeners run within this call, so the rebinding and copying of the delay page are
        // done when Turn returns.
        parameter->NotifyListeners();
    }
    // The slot's kind changed and FX page s shown.
    void Choose(int32_t inSlot, int32_t inMenuIndex)
    {
        // The kind changes first, so the page already opens on the editor of the new kind.
        Container(inSlot).ChangeEffect(inMenuIndex);
        Pages()->SetPage(24 + inSlot);
    }
    // A navigation key as the plane stack hands it to the current plan.
    static void Key(uint8_t inControlId)
    {
        // Value 1 is the press and 0 the release. The stack's current plan gets them, so an open
        // menu takes the key before the page does.
        PlanManager::GetInstance()->UIThreadProcessControl(inControlId, 1);
        PlanManager::GetInstance()->UIThreadProcessControl(inControlId, 0);
    }
    // What the UI thread posted to the DSPs since the last call.
    std::vector<std::vector<uint8_t>> DspMessages()
    {
        std::vector<std::vector<uint8_t>> messages;
        for (const DspMessageRecorder::Sent& sent : mLink.mSent)
            messages.push_back(sent.bytes);
        // Emptied on each call, so a call made just before a step throws the older messages away
        // and the next call returns that step's alone.
        mLink.mSent.clear();
        return messages;
    }

    DspMessageRecorder mLink;
    // The messages of a code for a module (byte 2) or a kind (byte 3).
    static int Count(const std::vector<std::vector<uint8_t>>& inMessages, uint8_t inCode, int32_t inModuleOrKind)
    {
        int count = 0;
        // The length is checked first because bytes 2 and 3 are read. A parameter message (0xD4)
        // is matched by its module in byte 2, a chunk piece (0xC7) by its kind in byte 3. A
        // message that matches in both counts once.
        for (const std::vector<uint8_t>& m : inMessages)
            if (m.size() > 4 && m[0] == inCode && (m[2] == inModuleOrKind || m[3] == inModuleOrKind))
                ++count;
        return count;
    }
    // Looks at the last panel message only. With no message at all the answer is false for either
    // inOn, so a test that expects the LED to be off also proves that a message went out.
    static bool LedOn(const std::vector<std::vector<uint8_t>>& inMessages, bool inOn)
    {
        // LED 28 is bit 5 of bank 3 (select byte 0x08).
        return !inMessages.empty() && inMessages.back().size() == 2 && inMessages.back()[1] == 0x08 &&
               ((inMessages.back()[0] & 0x20) != 0) == inOn;
    }
};

// Each kind is written over a record full of K, so the table shows both which words a kind change
// sets and which it leaves alone. The three slots must give the same words, apart from the slot
// number in the two headers.
TEST_F(FxPagesTest, AKindChangeWritesTheRecordsHeaderAndDefaultsAndKeepsTheBytesBehindTheInnerRecord)
{
    struct Case
    {
        int32_t mMenuIndex;
        uint16_t mWords[40];
    };
    // Header words 0 to 9 and the inner header 10 to 13 are checked apart; here words 14 to 39.
    const Case cases[] = {
        {0, {0, 0, 0, 16256, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K}},
        {1, {0, 0, 0, 16256, 16256, 7, 2, 0, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K}},
        {2, {0, 0, 0, 16256, 8128, 8128, 8128, 0, 16256, 8128, 0, 0, K, K, K, K, K, K, K, K, K, K, K, K, K, K}},
        {3, {0, 0, 0, 16256, 16256, 8192, 8192, 8192, 8192, 0, 0, 0, 8192, 0, 1, 0, 0, K, K, K, K, K, K, K, K, K}},
        {4, {0, 0, 0, 16256, 0, 0, 8128, 2, 0, 0, 0, 0, 0, 0, K, K, K, K, K, K, K, K, K, K, K, K}},
        {5, {0, 0, 0, 16256, 16256, 0, 0, 0, 8128, 0, 8128, 0, 0, 8128, 0, 8128, 0, 0, 0, 0, 0, 0, 0, 16256, 0, 0}},
        {6, {0, 0, 0, 16256, 8128, 8528, 0, 8128, 8128, 8128, 8128, 8128, 8128, K, K, K, K, K, K, K, K, K, K, K, K, K}},
        {7, {0, 0, 0, 16256, 16256, 8128, 8128, 8128, 8128, 8128, 8128, 8128, 8128, 8128, 8128, 0, 0, 0, 0, 0, K, K,
             K, K, K, K}},
        {8, {0, 0, 0, 16256, 16256, 12000, 12000, 14000, 14000, 0, 0, 0, K, K, K, K, K, K, K, K, K, K, K, K, K, K}},
        {9, {0, 0, 0, 16256, 8128, 0, 0, 0, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K}},
    };
    // Sizes in words, counted from word 10, where the inner record begins. BitCrusher has 12, so
    // it covers words 10 to 21 and K starts at 22; Dual Phaser has 30 and reaches word 39. Index 0
    // differs: 7 words end at word 16, but word 17 gets 16256 too.
    const uint8_t innerSizes[] = {7, 12, 16, 21, 18, 30, 17, 24, 16, 12};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mMenuIndex);
        for (int32_t slot = 0; slot < 3; ++slot) {
            int16_t* words = Program().GetEffectRecord(slot);
            // Filled from word 3 on, so header words 3 to 6 hold a wrong value beforehand and pass
            // only if the kind change writes them.
            for (int32_t w = 3; w < 40; ++w)
                words[w] = static_cast<int16_t>(K);
            Container(slot).ChangeEffect(c.mMenuIndex);
            const EffectSlotRecord record = Record(slot);
            const uint8_t kind = static_cast<uint8_t>(kFxKindList[c.mMenuIndex]);
            const uint8_t header[] = {1, 1, static_cast<uint8_t>(slot), 49, 40, 0, 1, 0, 0, 0, 0, 0, 0, 0};
            for (int32_t b = 0; b < 14; ++b)
                EXPECT_EQ(header[b], record.GetByte(b)) << "byte " << b;
            EXPECT_EQ(kind == 22 ? 1 : 0, record.GetWord(7));
            EXPECT_EQ(0xFFFF, record.GetWord(8));
            EXPECT_EQ(0, record.GetWord(9));
            // The inner record begins at byte 20, which is word 10. Byte 23 is the kind and byte
            // 24 the size from the list above.
            const uint8_t inner[] = {3, 1, static_cast<uint8_t>(slot), kind, innerSizes[c.mMenuIndex], 0, 0xFF, 0xFF};
            for (int32_t b = 0; b < 8; ++b)
                EXPECT_EQ(inner[b], record.GetByte(20 + b)) << "byte " << 20 + b;
            for (int32_t w = 14; w < 40; ++w)
                EXPECT_EQ(c.mWords[w - 14], record.GetWord(w)) << "slot " << slot << " word " << w;
            EXPECT_EQ(kind, Program().GetEffectKind(slot));
        }
    }
}

// Dual Phaser fills the record up to word 39 and BitCrusher then writes only up to word 21. What
// follows is still Dual Phaser's default data, with the test's 1234 in word 30, the ninth value of
// the list. The words behind a short kind can thus hold values of an earlier one.
TEST_F(FxPagesTest, ABitCrusherAfterADualPhaserKeepsWords22To39)
{
    Container(0).ChangeEffect(5);
    Program().GetEffectRecord(0)[30] = 1234;
    Container(0).ChangeEffect(1);
    const int16_t expected[] = {8128, 0, 8128, 0, 0, 8128, 0, 8128, 1234, 0, 0, 0, 0, 0, 0, 16256, 0, 0};
    for (int32_t w = 22; w < 40; ++w)
        EXPECT_EQ(expected[w - 22], Program().GetEffectRecord(0)[w]) << w;
}

// One kind change has to reach the record, the parameters, the DSPs, the LED, the page event and
// the summary. The way back to index 0 then checks that each of these is undone.
TEST_F(FxPagesTest, AKindChangeRebuildsTheSlotParametersSendsTheSlotAndLightsItsLed)
{
    Pages()->SetPage(24);
    PanelMessages();
    const int events = Pages()->GetPageEventCount();
    Container(0).ChangeEffect(3);
    const std::vector<std::vector<uint8_t>> dsp = DspMessages();
    EXPECT_GT(Count(dsp, 0xC7, 49), 0) << "native chunk pieces of kind 49";
    for (const std::vector<uint8_t>& m : dsp) {
        if (m[0] == 0xC7) {
            // Byte 4 is the slot's index, so a piece for another slot would fail here.
            EXPECT_EQ(0, m[4]) << "instance 0: module 60";
        }
    }
    ASSERT_NE(nullptr, Parameter(60, 28)) << "the delay's words exist";
    // Word 28 is the delay's link word. Its value of 1 is the default that the kind change has
    // just written to the record.
    EXPECT_EQ(1, Parameter(60, 28)->GetValue());
    EXPECT_TRUE(LedOn(PanelMessages(), true));
    EXPECT_EQ(events + 1, Pages()->GetPageEventCount());
    EXPECT_EQ(3, Pages()->GetLastPageEvent().code);
    EXPECT_STREQ("On", Fx(0)->GetSummary().GetOnOffLabel(0)->GetText());
    EXPECT_EQ(CFxSummary::kOnColour, Fx(0)->GetSummary().GetOnOffLabel(0)->mTextColour);

    Container(0).ChangeEffect(0);
    // The delay's parameters are gone after the change, so a UIParameter pointer fetched before a
    // kind change must not be used after it.
    EXPECT_EQ(nullptr, Parameter(60, 28)) << "the bypass kind has no words of its own";
    EXPECT_EQ(1, Program().GetEffectBypass(0));
    EXPECT_TRUE(LedOn(PanelMessages(), false));
    EXPECT_STREQ("No Fx", Fx(0)->GetSummary().GetKindLabel(0)->GetText());
    EXPECT_STREQ("Off", Fx(0)->GetSummary().GetOnOffLabel(0)->GetText());
    EXPECT_EQ(CFxSummary::kOffColour, Fx(0)->GetSummary().GetCircle(0)->mFillColour);
}

// Menu items 2, 3, 6 and 8 (chorus, delay, rotary speaker and reverb) can be in one slot at a time
// and are disabled in all three menus, that of the slot holding them included. The other kinds may
// repeat, as {1, 1, 1} and {7, 7, 3} show.
TEST_F(FxPagesTest, SingleInstanceKindsAreDisabledInEveryMenuWhileAnySlotHoldsThem)
{
    struct Case
    {
        int32_t mKinds[3];
        std::vector<int32_t> mDisabled;
    };
    const Case cases[] = {
        {{0, 0, 0}, {}},
        {{2, 0, 0}, {2}},
        {{1, 1, 1}, {}},
        {{3, 8, 6}, {3, 6, 8}},
        {{4, 5, 9}, {}},
        {{7, 7, 3}, {3}},
    };
    Pages()->SetPage(24);
    for (const Case& c : cases) {
        for (int32_t slot = 0; slot < 3; ++slot)
            Container(slot).ChangeEffect(c.mKinds[slot]);
        for (int32_t menu = 0; menu < 3; ++menu) {
            Container(menu).OpenEffectMenu();
            CPopupMenu* popup = Container(menu).GetEffectMenu();
            std::vector<int32_t> disabled;
            // Collected in menu order, so the kinds {3, 8, 6} give {3, 6, 8} whichever slot holds
            // which.
            for (int32_t i = 0; i < kFxKindCount; ++i)
                if (!popup->GetItem(i)->enabled)
                    disabled.push_back(i);
            EXPECT_EQ(c.mDisabled, disabled) << c.mKinds[0] << " " << c.mKinds[1] << " " << c.mKinds[2] << " menu " << menu;
            // Closed before the next container opens its own menu, so the menus do not pile up on
            // the plan stack.
            PlanManager::GetInstance()->ClosePlan(popup);
        }
    }
}

TEST_F(FxPagesTest, TheMenuOpensAtTheContainerPlusTenAndAChoiceChangesTheSlotAndRedraws)
{
    Pages()->SetPage(24);
    Key(190);
    CPopupMenu* menu = Container(0).GetEffectMenu();
    ASSERT_TRUE(PlanManager::GetInstance()->IsCurrentPlan(menu)) << "Enter on the title opens the menu";
    // The menu opens ten pixels right of and below the container, so (12, 35) puts the container
    // at (2, 25).
    EXPECT_EQ(12, menu->GetBounds().x);
    EXPECT_EQ(35, menu->GetBounds().y);
    EXPECT_STREQ("Rotary Speaker", menu->GetItemText(6));
    const int shows = Pages()->GetShowPageCount();
    // The menu starts at the kind the slot has, item 0, so three times Down reaches item 3, the
    // delay.
    for (int i = 0; i < 3; ++i)
        Key(205);
    Key(190);
    EXPECT_EQ(KIND_DELAY, Program().GetEffectKind(0));
    EXPECT_EQ(shows + 1, Pages()->GetShowPageCount()) << "a full redraw";
    EXPECT_TRUE(PlanManager::GetInstance()->IsCurrentPlan(Editor(0, 3))) << "the delay page takes the input";
}

TEST_F(FxPagesTest, ATemplateThatLocksTheSlotShowsItsMessageAndChangesNothing)
{
    // This template locks the first slot but not the third. TearDown brings the usual template
    // back.
    TemplateManager::GetInstance().SetLayerTemplate(0, SYNTH_TYPE_ZR46);
    Pages()->SetPage(24);
    // The record's 80 bytes are its 40 words. Copying all of them shows that a refused choice
    // leaves no partial change.
    const std::vector<uint8_t> before(reinterpret_cast<uint8_t*>(Program().GetEffectRecord(0)),
                                      reinterpret_cast<uint8_t*>(Program().GetEffectRecord(0)) + 80);
    DspMessages();
    // The menu's event is sent directly, as if item 3 had been chosen, so the refusal is that of
    // the event handler.
    Container(0).OnMenuEvent(0, kMenuChosen, 3);
    EXPECT_STREQ("This FX is locked in this template", ValueDisplayerDialog::GetInstance()->GetCaptionText());
    EXPECT_EQ(before, std::vector<uint8_t>(reinterpret_cast<uint8_t*>(Program().GetEffectRecord(0)),
                                           reinterpret_cast<uint8_t*>(Program().GetEffectRecord(0)) + 80));
    EXPECT_TRUE(DspMessages().empty());
    Container(2).OnMenuEvent(0, kMenuChosen, 3);
    EXPECT_EQ(KIND_DELAY, Program().GetEffectKind(2)) << "the third slot is free";
}

TEST_F(FxPagesTest, AKindThatIsNoneOfTheTenShowsTheEmptySlotPage)
{
    // Word 11 holds bytes 22 and 23, the slot in the low byte and the kind in the high byte. 90 <<
    // 8 | 1 is 0x5A01: kind 90 in slot 1. Writing the word directly goes round ChangeEffect, as a
    // kind outside the menu has no index there.
    Program().GetEffectRecord(0)[11] = static_cast<int16_t>(KIND_FLANGER << 8);
    Program().GetEffectRecord(1)[11] = static_cast<int16_t>(90 << 8 | 1);
    Pages()->SetPage(24);
    EXPECT_EQ(0, Container(0).GetCurrentTabIndex());
    EXPECT_TRUE(PlanManager::GetInstance()->IsCurrentPlan(Editor(0, 0)));
    EXPECT_STRNE("", Fx(0)->GetSummary().GetKindLabel(0)->GetText()) << "kind 25 has its table name";
    EXPECT_STREQ("", Fx(0)->GetSummary().GetKindLabel(1)->GetText()) << "kind 90 has none";
}

// A bypass press has two halves: ToggleFxBypass changes the record, and control 200 on the UI
// thread then raises the page event and updates label and LED. A page button shows its FX page,
// and pressed again on that page it opens the kind menu.
TEST_F(FxPagesTest, TheBypassAndPageButtonsOfThePanel)
{
    Choose(1, 2);
    HardControllerManager* manager = HardControllerManager::GetInstance();
    PanelMessages();
    const int events = Pages()->GetPageEventCount();
    manager->ToggleFxBypass(1, true);
    EXPECT_EQ(1, Program().GetEffectBypass(1));
    manager->UIThreadProcessControl(200, 1);
    EXPECT_EQ(events + 1, Pages()->GetPageEventCount());
    EXPECT_STREQ("Off", Fx(1)->GetSummary().GetOnOffLabel(1)->GetText());
    const std::vector<std::vector<uint8_t>> leds = PanelMessages();
    ASSERT_FALSE(leds.empty());
    // The LED of slot 1 is mask 0x10, next to the 0x20 of slot 0 in the same bank byte.
    EXPECT_EQ(0, leds.back()[0] & 0x10) << "LED 29 (bank 3 bit 4) off";

    manager->UIThreadProcessControl(203, 1);
    EXPECT_EQ(24, Pages()->GetPageId()) << "FX 1's button shows FX 1";
    manager->UIThreadProcessControl(203, 1);
    EXPECT_EQ(4, Pages()->GetLastPageEvent().code);
    EXPECT_TRUE(PlanManager::GetInstance()->IsCurrentPlan(Container(0).GetEffectMenu()));
    // Key 189 closes the menu, so the next page button works on the page again.
    Key(189);
    manager->UIThreadProcessControl(221, 1);
    EXPECT_EQ(26, Pages()->GetPageId());
}

// One thread toggles the bypass words while this one replaces the kinds of the same slots.
// Afterwards the kinds must be the last ones chosen and each bypass word a plain 0 or 1, so
// neither side may leave a half-written record.
TEST_F(FxPagesTest, BypassButtonsOnTheIOThreadDuringKindChanges)
{
    // The IO side of the bypass buttons sends nothing here: only the record and the parameters are shared.
    SetDspLinkSender(nullptr);
    Pages()->SetPage(24);
    std::atomic<bool> done{false};
    // Nothing between here and join may leave the function, so there is no ASSERT: destroying a
    // thread that is still joinable ends the program.
    std::thread io([&done] {
        for (int round = 0; !done.load(); ++round)
            HardControllerManager::GetInstance()->ToggleFxBypass(round % 3, true);
    });
    for (int round = 0; round < 60; ++round)
        Container(round % 3).ChangeEffect(1 + round % 9);
    done.store(true);
    io.join();
    for (int32_t slot = 0; slot < 3; ++slot) {
        // The last three rounds, 57 to 59, decide the end state: 57 % 9 is 3, so slot 0 ends with
        // index 4, slot 1 with 5 and slot 2 with 6.
        EXPECT_EQ(kFxKindList[1 + (57 + slot) % 9], Program().GetEffectKind(slot));
        EXPECT_TRUE(Program().GetEffectBypass(slot) == 0 || Program().GetEffectBypass(slot) == 1);
    }
    SetDspLinkSender(&mLink);
}

TEST_F(FxPagesTest, DryWetFollowsTheMixerWordInSerialModeAndIsDisabledAtFullScaleInParallel)
{
    // These are the pages with a Dry/Wet knob. The empty slot page, distortion and the equaliser
    // are not among them.
    const int32_t pages[] = {1, 2, 3, 5, 6, 8, 9};
    for (int32_t slot = 0; slot < 3; ++slot) {
        for (int32_t menu : pages) {
            // Module 59's word 23 is the mode, 0 for serial and 1 for parallel. It is put back to
            // serial before the page is shown, because the pass before left it at 1.
            Program().GetModule(59)[23] = 0;
            Choose(slot, menu);
            CFxModuleDialog* page = Editor(slot, menu);
            ASSERT_NE(nullptr, Parameter(59, 25 + slot));
            // The knob is found by the parameter it is bound to, which works in serial mode only:
            // in parallel mode the binding is gone. Its index is therefore looked up first and
            // used again after the switch.
            int32_t dryWet = -1;
            for (int32_t i = 0; i < page->GetControlCount(); ++i)
                if (page->GetBoundParameter(i) == Parameter(59, 25 + slot))
                    dryWet = i;
            ASSERT_GE(dryWet, 0) << "slot " << slot << " page " << menu;
            EXPECT_TRUE(page->GetControlGraphic(dryWet)->IsEnabled());
            Program().GetModule(59)[23] = 1;
            // The mode word was written straight into the program's memory, so the page has to be
            // shown again to take it up.
            Pages()->ShowPage();
            EXPECT_EQ(nullptr, page->GetBoundParameter(dryWet));
            EXPECT_FALSE(page->GetControlGraphic(dryWet)->IsEnabled());
            // 191 is the position a knob takes at a value of 16256, so the unbound knob stands at
            // full scale.
            EXPECT_EQ(191, page->GetControl(dryWet)->GetValuePosition());
        }
    }
    Program().GetModule(59)[23] = 0;
}

TEST_F(FxPagesTest, ValueBoxesShowADashUntilTheirParameterNotifiesThem)
{
    Container(0).ChangeEffect(2);
    // A second chorus page of its own, not the one the container shows, so nothing has updated it
    // yet and the boxes still have their first text.
    CChorusDialog chorus(&Container(0));
    EXPECT_STREQ("-", dynamic_cast<CLabelController*>(chorus.GetControlGraphic(6))->GetText());
    chorus.Update();
    EXPECT_STREQ("OFF", dynamic_cast<CLabelController*>(chorus.GetControlGraphic(6))->GetText());
    EXPECT_STREQ("Sinus", dynamic_cast<CLabelController*>(chorus.GetControlGraphic(7))->GetText());
}

// Focus 0 is the title and control i has focus i + 1. The keys are 204 up, 205 down, 206 left and
// 207 right, and each row starts from the title.
TEST_F(FxPagesTest, TheArrowsMoveAlongEachPagesShape)
{
    struct Move
    {
        int32_t mMenuIndex;
        std::vector<uint8_t> mKeys;  // from the title
        int8_t mFocus;
    };
    const Move moves[] = {
        {2, {207, 207, 207, 207, 207, 207, 207, 207}, 8},  // Right cycles the chorus page
        {2, {205, 205, 205}, 7},                             // knob, knob below, Sync
        {2, {205, 205, 205, 205}, 0},                        // value boxes lead to the title
        {6, {207}, 0},                                       // Rotary Speaker: Right from the title does nothing
        {6, {205}, 1},
        {6, {205, 207, 207}, 3},
        {4, {205, 205}, 1},                                  // Distortion: Down stays on the drive knob
        {4, {207}, 2},
        {1, {206}, 3},                                       // BitCrusher: Left from the title to Dry/Wet
        {5, {205, 205, 205}, 9},                             // Dual Phaser columns
        {5, {204}, 12},
        {9, {205, 205, 207}, 5},                             // Ring Modulator
        {0, {205, 207, 206, 204}, 0},                        // the empty slot page has the title only
        {3, {205, 205, 205, 205}, 0},                        // Delay: three rows down, then the title
    };
    for (const Move& m : moves) {
        Choose(0, m.mMenuIndex);
        CFxModuleDialog* page = Editor(0, m.mMenuIndex);
        page->SetFocus(0, false);
        for (uint8_t key : m.mKeys)
            Key(key);
        EXPECT_EQ(m.mFocus, page->GetFocus()) << "page " << m.mMenuIndex << " after " << m.mKeys.size() << " keys";
        // Leaving the FX page after each row makes Choose open it afresh for the next one.
        Pages()->SetPage(0);
    }
}

// Enter connects the focused control's parameter to the main encoder and a second Enter takes it
// off. Here that is the first control of the reverb page, word 19 of module 60.
TEST_F(FxPagesTest, EnterEditsAControlAndASecondEnterStops)
{
    Choose(0, 8);
    CFxModuleDialog* reverb = Editor(0, 8);
    reverb->SetFocus(0, false);
    Key(205);
    Key(190);
    EXPECT_TRUE(reverb->IsEditing());
    EXPECT_EQ(Parameter(60, 19), HardControllerManager::GetInstance()->GetMainEncoderParameter());
    Key(190);
    EXPECT_FALSE(reverb->IsEditing());
    EXPECT_EQ(nullptr, HardControllerManager::GetInstance()->GetMainEncoderParameter());
}

TEST_F(FxPagesTest, ParallelModeSkipsTheDryWetKnob)
{
    Program().GetModule(59)[23] = 1;
    Choose(0, 2);
    CFxModuleDialog* chorus = Editor(0, 2);
    chorus->SetFocus(0, false);
    // Five times Right goes from the title to FeedBack, focus 5. The sixth would reach the Dry/Wet
    // knob at focus 6, which is disabled in parallel mode, so it lands on 7.
    for (int i = 0; i < 6; ++i)
        Key(207);
    EXPECT_EQ(7, chorus->GetFocus()) << "from FeedBack past Dry/Wet to Sync";
    Program().GetModule(59)[23] = 0;
}

// Delay: the knob bindings (Time1, Feedback1, Time2, Feedback2) and the Link box after each step.
TEST_F(FxPagesTest, TheDelayRebindsItsSecondRowByLinkAndPingPong)
{
    // mWord is the word that is turned, or -1 for a check without a change. mBound lists the words
    // behind Time1, Feedback1, Time2 and Feedback2, and mCopies tells whether channel 2 takes over
    // the words of channel 1.
    struct Step
    {
        int32_t mWord;
        int16_t mValue;
        int32_t mBound[4];
        bool mCopies;
        bool mLinkEnabled;
    };
    // Each row goes on from the state the row before left, so the order is part of the test.
    // Linked, the second row of knobs works on words 19 and 21 of channel 1; unlinked, on 20 and
    // 22. Ping-pong has its own time, word 20, but shares feedback word 21.
    const Step steps[] = {
        {-1, 0, {19, 21, 19, 21}, false, true},  // fresh: linked
        {28, 0, {19, 21, 20, 22}, true, true},   // unlinked: channel 1 copied into channel 2
        {28, 1, {19, 21, 19, 21}, false, true},
        {28, 0, {19, 21, 20, 22}, true, true},
        {28, 0, {19, 21, 20, 22}, false, true},  // a second 0 copies nothing
        {29, 1, {19, 21, 20, 22}, false, true},  // Sync rebinds nothing
        {30, 1, {19, 21, 20, 21}, false, false}, // ping-pong, link unchanged
        {30, 0, {19, 21, 20, 22}, false, true},  // ping-pong off: the unlinked form again
    };
    Choose(0, 3);
    CFxModuleDialog* delay = Editor(0, 3);
    int16_t* record = Program().GetEffectRecord(0);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.mWord);
        // Written straight into the record before each step, different for the two channels:
        // channel 1 has 3000 and 4000, channel 2 has 100 and 200. Afterwards words 20 and 22 tell
        // whether a copy took place.
        record[19] = 3000;
        record[21] = 4000;
        record[20] = 100;
        record[22] = 200;
        // Drops older messages, so that the count below holds only what this step sends.
        DspMessages();
        if (step.mWord >= 0)
            Turn(0, step.mWord, step.mValue);
        const std::vector<std::vector<uint8_t>> sent = DspMessages();
        const int32_t controls[] = {CDelayDialog::kTime1, CDelayDialog::kFeedback1, CDelayDialog::kTime2,
                                    CDelayDialog::kFeedback2};
        for (int32_t i = 0; i < 4; ++i) {
            ASSERT_NE(nullptr, delay->GetBoundParameter(controls[i])) << i;
            EXPECT_EQ(step.mBound[i], delay->GetBoundParameter(controls[i])->GetParameterId()) << "knob " << i;
        }
        EXPECT_EQ(step.mCopies ? 3000 : 100, record[20]);
        EXPECT_EQ(step.mCopies ? 4000 : 200, record[22]);
        const int parameterMessages = Count(sent, 0xD4, 60);
        // Unlinking sends three messages: the link word and the two copied words. Other changes
        // send one, and the first row, which turns nothing, sends none.
        EXPECT_EQ((step.mWord >= 0 ? 1 : 0) + (step.mCopies ? 2 : 0), parameterMessages)
            << "the set word, and the copied words as they stand";
        EXPECT_EQ(step.mLinkEnabled, delay->GetControlGraphic(CDelayDialog::kLink)->IsEnabled());
        EXPECT_EQ(step.mLinkEnabled, delay->GetLabel(7)->IsEnabled());
    }
}

// While linked, both time knobs are bound to word 19, so one value moves both to 191, their top
// position.
TEST_F(FxPagesTest, ALinkedDelayMovesBothTimeKnobs)
{
    Choose(0, 3);
    CFxModuleDialog* delay = Editor(0, 3);
    Turn(0, 19, 16256);
    EXPECT_EQ(191, delay->GetControl(CDelayDialog::kTime1)->GetValuePosition());
    EXPECT_EQ(191, delay->GetControl(CDelayDialog::kTime2)->GetValuePosition());
}

// The first 0 unlinks the channels while the page is shown. The second arrives with another page
// up and with no linked state in between, so it is no change of the link and must not overwrite
// channel 2.
TEST_F(FxPagesTest, LinkOffSeenOffThePageCopiesOnlyAfterALinkedPass)
{
    Choose(0, 3);
    Turn(0, 28, 0);
    Pages()->SetPage(0);
    int16_t* record = Program().GetEffectRecord(0);
    record[19] = 5000;
    record[20] = 111;
    Turn(0, 28, 0);
    EXPECT_EQ(111, record[20]) << "the delay page stays registered off the page and copies nothing";
}

TEST_F(FxPagesTest, TheEqualiserEnablesTheKnobsOfTheBandsThatAreOn)
{
    Choose(0, 7);
    CFxModuleDialog* eq = Editor(0, 7);
    // Returns the enabled knobs in the order of their control indices, and the expected lists
    // below are written in that order.
    auto enabled = [eq]() {
        std::vector<int32_t> knobs;
        for (int32_t i = CEQDialog::kLowFrequency; i <= CEQDialog::kMid2Width; ++i)
            if (eq->GetControlGraphic(i)->IsEnabled())
                knobs.push_back(i);
        return knobs;
    };
    EXPECT_TRUE(enabled().empty()) << "a fresh equaliser has every band off";
    Key(205);
    Key(205);
    EXPECT_EQ(1, eq->GetFocus()) << "Down from the LOW switch finds no enabled knob";
    // Word 31 switches the second middle band. Words 29 and 30, turned below, switch the low and
    // the first middle band, and each switch enables its own band's knobs only.
    Turn(0, 31, 1);
    EXPECT_EQ((std::vector<int32_t>{CEQDialog::kMid2Frequency, CEQDialog::kMid2Gain, CEQDialog::kMid2Width}), enabled());
    EXPECT_STREQ("ON", dynamic_cast<CLabelController*>(eq->GetControlGraphic(CEQDialog::kMid2Switch))->GetText());
    Turn(0, 29, 1);
    Turn(0, 30, 1);
    Turn(0, 31, 0);
    EXPECT_EQ((std::vector<int32_t>{CEQDialog::kLowFrequency, CEQDialog::kMid1Frequency, CEQDialog::kLowGain,
                                    CEQDialog::kMid1Gain, CEQDialog::kMid1Width}),
              enabled());
    // Down from the LOW and the MED 1 gain knobs both land on the MED 1 width knob.
    for (const std::vector<uint8_t>& keys : {std::vector<uint8_t>{205, 205, 205}, std::vector<uint8_t>{207, 205, 205, 205}}) {
        Pages()->ShowPage();
        for (uint8_t key : keys)
            Key(key);
        // The + 1 turns the control index into a focus number, because focus 0 is the title.
        EXPECT_EQ(CEQDialog::kMid1Width + 1, eq->GetFocus());
    }
}

TEST_F(FxPagesTest, TheEditorPagesPictures)
{
    const char* names[] = {"Select", "BitCrusher", "Chorus", "Delay", "Distortion",
                           "DualPhaser", "Rotary", "ParamEQ", "Reverb", "RingMod"};
    for (int32_t menu = 0; menu < kFxKindCount; ++menu) {
        SCOPED_TRACE(names[menu]);
        Choose(0, menu);
        // The focus is put on the title so that the highlight is in the same place in each
        // picture.
        Editor(0, menu)->SetFocus(0, false);
        DisplayTest::ExpectGolden(std::string("FxPage") + names[menu]);
    }
    // Parallel mode disables the Dry/Wet knob, so the chorus page gets a second picture for that
    // look.
    Program().GetModule(59)[23] = 1;
    Choose(0, 2);
    Editor(0, 2)->SetFocus(0, false);
    DisplayTest::ExpectGolden("FxPageChorusParallel");
    Program().GetModule(59)[23] = 0;
}

}  // namespace
}  // namespace UC

namespace UC {
namespace {

constexpr uint8_t kMainEncoder = 64;
constexpr int32_t kEffectWordShift = 10;  // an effect's own words follow the slot's ten
constexpr int32_t kMaxDetents = 20000;    // more than any range needs at one step a detent

// A knob whose conversion is quantised, so that neighbouring detents send the same words.
struct QuantisedKnob
{
    // The position in the kind menu, not the kind's own number.
    int32_t mMenuIndex;
    // The word's index in the slot's record, which is also the parameter's id in the slot's
    // module.
    int32_t mWord;
    const char* mReason;
};
// An entry only drops the check that two neighbouring detents send different words. The value
// still has to move at each detent, and the message still has to be the conversion of the stored
// word.
constexpr QuantisedKnob kQuantisedKnobs[] = {
    {9, 19, "the ring modulator's attack curve reaches its ceiling before the top detent"},
    {9, 20, "the ring modulator's release, the same curve"},
};

bool IsQuantised(int32_t inMenuIndex, int32_t inWord)
{
    for (const QuantisedKnob& q : kQuantisedKnobs)
        if (q.mMenuIndex == inMenuIndex && q.mWord == inWord)
            return true;
    return false;
}

// The popup's caption of a knob: the kind's short name and the parameter's name, or the mixer's
// Dry/Wet of the slot.
std::string ExpectedCaption(int32_t inSlot, ModuleKind inKind, const UIParameter* inParameter)
{
    // The mixer's parameter belongs to no kind, so its caption is built from the slot's number:
    // slot 0 gives "Prog - FX1 DRY WET:".
    if (inParameter->GetModuleId() == kFxMixerModuleId)
        return "Prog - FX" + std::to_string(inSlot + 1) + " DRY WET:";
    const char* module = PresetDisplayNames::GetModuleKindShortName(inKind);
    // The names of a kind are counted from its own first word, so word 19 asks for name 9.
    const char* name =
        PresetDisplayNames::GetKindParameterName(inKind, inParameter->GetParameterId() - kEffectWordShift);
    // A missing name becomes "(null)", because a std::string must not be built from a null
    // pointer.
    return std::string(module != nullptr ? module : "(null)") + " - " + (name != nullptr ? name : "(null)") + ":";
}

// Adds what is needed to turn a control through the main encoder detent by detent. It works in
// coarse mode and puts the former mode back, because the controller manager is shared with the
// other tests.
class FxKnobDetentTest : public FxPagesTest
{
protected:
    void SetUp() override
    {
        FxPagesTest::SetUp();
        mFineMode = HardControllerManager::GetInstance()->IsEncoderFineMode();
        HardControllerManager::GetInstance()->SetEncoderFineMode(false, false);  // coarse detents
    }
    void TearDown() override
    {
        // The popup is closed while the parameter it shows is still there, before the base class
        // takes the rest down.
        ValueDisplayerDialog::GetInstance()->Dismiss();
        HardControllerManager::GetInstance()->SetEncoderFineMode(mFineMode, false);
        FxPagesTest::TearDown();
    }

    // The bytes of the last whole block of effect slot inSlot that went out in native-chunk pieces
    // (on a change or as an added module), empty when none did.
    std::vector<uint8_t> SentBlock(int32_t inSlot)
    {
        std::vector<uint8_t> block;
        std::vector<uint8_t> whole;
        for (const DspMessageRecorder::Sent& sent : mLink.mSent) {
            const std::vector<uint8_t>& m = sent.bytes;
            if (m.size() < 8 || (m[0] != (kNativePresetChunkCode | kLongMessageBit) &&
                                 m[0] != (kNativeAddModuleCode | kLongMessageBit)) ||
                m[1] != 1 || m[3] != KIND_EFFECT || m[4] != inSlot)
                continue;
            // Byte 7 is 0 in the first piece of a block and byte 6 is 1 in the last; the data
            // starts at byte 8. A piece with both is a whole block by itself. A new first piece
            // drops a block that was left unfinished, so only complete ones are returned.
            if (m[7] == 0)
                block.clear();
            block.insert(block.end(), m.begin() + 8, m.end());
            if (m[6] == 1)
                whole = block;
        }
        // The recorder is emptied here, so the next call sees only blocks that were sent after
        // this one.
        mLink.mSent.clear();
        return whole;
    }
    struct Detent
    {
        std::vector<DspMessageRecorder::Sent> mIO;  // what the encoder's IO half sent
        std::vector<DspMessageRecorder::Sent> mUI;  // what its UI half and the listeners sent
    };
    // One detent of the main encoder as the panel router hands it on: the IO half sets the value
    // and sends it, the UI half refreshes the parameter and shows it in the value popup.
    Detent TurnMainEncoder(int16_t inDirection)
    {
        HardController* encoder = HardControllerManager::GetInstance()->GetHardController(kMainEncoder);
        Detent detent;
        mLink.mSent.clear();
        encoder->IOThreadProcessValue(inDirection);
        // Swapping with the empty list takes the messages and empties the recorder at once, so
        // those of the UI half are kept apart from those of the IO half.
        detent.mIO.swap(mLink.mSent);
        encoder->UIThreadProcessValue(inDirection);
        detent.mUI.swap(mLink.mSent);
        return detent;
    }

    bool mFineMode = false;
    // The parameter message of the parameter's stored word, as its conversion builds it.
    static std::vector<uint8_t> MessageOfStoredWord(UIParameter* inParameter)
    {
        uint8_t message[kDspParameterMessageMaxBytes];
        // Built anew from the raw value that is stored now. If it equals the message that was
        // sent, the DSPs got the current word and not an older one.
        const int32_t length = PrepareDspParameterMessage(1, inParameter->GetModuleId(), inParameter->GetParameterId(),
                                                          inParameter->GetMainKernelAction()->GetRawValue(), message,
                                                          nullptr, nullptr);
        return std::vector<uint8_t>(message, message + length);
    }
    // Detents one way until the value stays. Each moves the value on and sends one parameter message
    // with words, the conversion of the new stored word, other than the last one; the popup shows
    // the parameter's name and value text, and a knob's needle follows to its end.
    void Sweep(int32_t inSlot, int32_t inMenuIndex, CFxModuleDialog* inEditor, int32_t inControl, int16_t inDirection)
    {
        // The control must already be in edit mode, so that the main encoder turns this very
        // parameter. An ASSERT in here ends only this sweep, and the caller goes on with the next
        // step.
        UIParameter* parameter = inEditor->GetBoundParameter(inControl);
        const bool knob = dynamic_cast<CFxKnob*>(inEditor->GetControlGraphic(inControl)) != nullptr;
        const bool quantised = IsQuantised(inMenuIndex, parameter->GetParameterId());
        const std::string caption = ExpectedCaption(inSlot, kFxKindList[inMenuIndex], parameter);
        ValueDisplayerDialog* popup = ValueDisplayerDialog::GetInstance();
        int16_t value = parameter->GetValue();
        int32_t position = inEditor->GetControl(inControl)->GetValuePosition();
        // The message of the value before the first detent, so that the first move is checked for
        // new words like the later ones.
        std::vector<uint8_t> previous = MessageOfStoredWord(parameter);
        for (int32_t d = 0; d < kMaxDetents; ++d) {
            const Detent detent = TurnMainEncoder(inDirection);
            const int16_t next = parameter->GetValue();
            SCOPED_TRACE("from " + std::to_string(value) + " to " + std::to_string(next));
            ASSERT_EQ(1u, detent.mIO.size()) << "one parameter message a detent";
            const std::vector<uint8_t>& sent = detent.mIO[0].bytes;
            ASSERT_GE(sent.size(), 8u);
            ASSERT_EQ(0xD4, sent[0]);
            ASSERT_EQ(1, sent[1]) << "program 1";
            ASSERT_EQ(parameter->GetModuleId(), sent[2]);
            ASSERT_NE(0, sent[3]) << "the message carries words";
            ASSERT_EQ(MessageOfStoredWord(parameter), sent) << "the conversion of the stored word";
            // The UI half need not send anything, so an empty list passes. Only parameter messages
            // are checked, as listeners may send others.
            for (const DspMessageRecorder::Sent& m : detent.mUI) {
                if (m.bytes[0] == 0xD4) {
                    ASSERT_NE(0, m.bytes[3]) << "a listener's message carries words";
                }
            }
            const std::string shown = popup->GetCaptionText();
            ASSERT_TRUE(popup->IsShown());
            // The popup may cut the caption, so a beginning of the full text is enough, as long as
            // it reaches past the " - ". For "Prog - FX1 DRY WET:" that mark is at index 4, so
            // more than 7 characters must be shown.
            ASSERT_GT(shown.size(), caption.find(" - ") + 3) << "the caption shows the name: " << shown;
            ASSERT_EQ(0, caption.compare(0, shown.size(), shown))
                << "\"" << shown << "\" is not the start of \"" << caption << "\"";
            const std::string text = parameter->GetValueText(true);
            // A parameter with a custom range has its text cut to kValueTextLength in the popup;
            // other texts must appear in full.
            ASSERT_EQ(parameter->HasCustomRange() ? text.substr(0, ValueDisplayerDialog::kValueTextLength) : text,
                      popup->GetValueText());
            const int32_t needle = inEditor->GetControl(inControl)->GetValuePosition();
            if (knob) {
                // Standing still is allowed, because a knob can have fewer positions than its
                // parameter has values. Only a move against the turn is an error.
                ASSERT_TRUE(inDirection > 0 ? needle >= position : needle <= position) << position << " " << needle;
            }
            position = needle;
            // The sweep ends with the first detent that leaves the value unchanged. That detent
            // still has to send its message and show the popup, so those checks come before this
            // line, and the checks that something moved come after it.
            if (next == value)
                break;
            ASSERT_EQ(inDirection > 0, next > value) << "the value moves the turn's way";
            if (!quantised) {
                ASSERT_NE(previous, sent) << "the words moved with the value";
            }
            previous = sent;
            value = next;
        }
        // Also catches a value that stuck halfway, which would have ended the loop in the same way
        // as reaching the end.
        EXPECT_EQ(inDirection > 0 ? parameter->GetMax() : parameter->GetMin(), value) << "the end of the range";
        if (knob) {
            EXPECT_EQ(inDirection > 0 ? KnobControl::kScale : 0, position) << "the needle at its end";
        }
    }
};

// Each kind chosen from the menu of each slot. The block the choice sends holds the kind (bytes 2
// and 8) and is the block that a load of the program saved at that moment sends, but for the flag
// bit 2 of byte 4 that a load sets. Before that load, every control of the kind's editor is edited
// with Enter and turned with the main encoder one detent at a time, down to its minimum and up to
// its maximum.
TEST_F(FxKnobDetentTest, EveryKindChosenFromTheMenuSendsTheBlockOfAReloadAndEveryDetentOfItsKnobsReachesTheDsps)
{
    // Taken from the first FX module and used for all three slots, so their blocks are expected to
    // have the same size.
    const int32_t blockSize = ModuleDspBlocks::GetBlockSize(kFxFirstModuleId);
    for (int32_t slot = 0; slot < 3; ++slot) {
        for (int32_t item = 0; item < kFxKindCount; ++item) {
            SCOPED_TRACE("slot " + std::to_string(slot) + " item " + std::to_string(item));
            for (int32_t other = 0; other < 3; ++other)
                Container(other).ChangeEffect(0);  // the single-instance kinds free again
            // Emptied after the slots were reset, so the block found below comes from the menu
            // choice and not from the change to index 0.
            mLink.mSent.clear();
            // Enter on the page's title opens the menu at "No Fx"; down to the kind and Enter.
            Pages()->SetPage(24 + slot);
            Key(190);
            // Item 3 takes Enter, three times Down and Enter. Item 0 is chosen while the slot
            // already has it, and even then the choice has to send the block.
            for (int32_t down = 0; down < item; ++down)
                Key(205);
            Key(190);
            ASSERT_EQ(kFxKindList[item], Program().GetEffectKind(slot));
            const ModuleKind kind = kFxKindList[item];
            const std::vector<uint8_t> chosen = SentBlock(slot);
            ASSERT_EQ(blockSize, static_cast<int32_t>(chosen.size())) << "the choice sends the slot's block";
            EXPECT_EQ(kind, chosen[2]) << "the descriptor's kind";
            EXPECT_EQ(kind, chosen[8]) << "the kind the record's conversion writes";
            std::vector<uint8_t> image(MAX_PROGRAM_SIZE);
            // Saved before any control is turned, since the sweeps below change the very record
            // that is compared after the reload.
            const int32_t size = Program().SerializeProgram(image.data(), static_cast<int32_t>(image.size()));

            // The switches come before what they enable (the equaliser's bands), and the delay's
            // link before the ping-pong that disables it: one pass reaches every control.
            CFxModuleDialog* editor = Editor(slot, item);
            ASSERT_NE(nullptr, editor);
            for (int32_t control = 0; control < editor->GetControlCount(); ++control) {
                UIParameter* parameter = editor->GetBoundParameter(control);
                ASSERT_NE(nullptr, parameter) << "control " << control << " is bound";
                SCOPED_TRACE("control " + std::to_string(control) + ", " + std::to_string(parameter->GetModuleId()) +
                             ":" + std::to_string(parameter->GetParameterId()));
                // The focus number is the control's index plus one. The check after it fails for a
                // disabled control, so the order of the controls has to enable each one before its
                // turn.
                editor->SetFocus(static_cast<int8_t>(control + 1), false);
                ASSERT_EQ(control + 1, editor->GetFocus()) << "the control is enabled";
                Key(190);
                ASSERT_EQ(parameter, HardControllerManager::GetInstance()->GetMainEncoderParameter());
                // Down first and then up, so the second sweep crosses the whole range and leaves
                // the control at its maximum. A switch therefore ends on, which enables the knobs
                // that come after it.
                Sweep(slot, item, editor, control, -1);
                // The popup's text at the minimum, copied because the next sweep changes it.
                const std::string low = ValueDisplayerDialog::GetInstance()->GetValueText();
                Sweep(slot, item, editor, control, +1);
                EXPECT_NE(low, ValueDisplayerDialog::GetInstance()->GetValueText()) << "the popup shows the value";
                // The second Enter ends the editing, so the encoder is free before the next
                // control takes it.
                Key(190);
                EXPECT_EQ(nullptr, HardControllerManager::GetInstance()->GetMainEncoderParameter());
            }

            // The program saved on choosing, loaded again.
            mLink.mSent.clear();
            // The saved image begins with kProgramMagicSize bytes that ParseProgram does not take,
            // so both the pointer and the length skip them.
            Program().ParseProgram(image.data() + kProgramMagicSize, size - kProgramMagicSize, true, false);
            const std::vector<uint8_t> reloaded = SentBlock(slot);
            ASSERT_EQ(chosen.size(), reloaded.size()) << "the load sends the slot's block";
            EXPECT_EQ(kind, reloaded[2]) << "the descriptor's kind after a load";
            EXPECT_EQ(4, reloaded[4] & 4) << "a load flags the slot";
            std::vector<uint8_t> unflagged = reloaded;
            // Byte 4 is taken from the first block, because a load sets bit 2 there and a menu
            // choice does not. All the other bytes have to agree, which also shows that the load
            // undid the turned knobs.
            unflagged[4] = chosen[4];
            EXPECT_EQ(unflagged, chosen) << "all bytes but the flags";
        }
    }
}

}  // namespace
}  // namespace UC

