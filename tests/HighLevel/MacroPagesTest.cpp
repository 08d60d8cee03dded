// The four macro pages over the product's own template: their target lists, ticking a target, the
// control type, an empty group, the LFO group's two-axis module, and the knobs after a slot change;
// and the hardware-surface popup that the section selectors and buttons drive.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "HighLevel/CMacroEnvDialog.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/CMacroLFODialog.h"
#include "HighLevel/CMacroOscDialog.h"
#include "HighLevel/CMacroSelectDialog.h"
#include "HighLevel/UIParameter/MacroUIParameter.h"
#include "LowLevel/CKnob1.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CLabelController.h"
#include "LowLevel/CMacroPopup.h"
#include "LowLevel/Font.h"
#include "LowLevel/Plan/PlanManager.h"
#include "SharedSources/MacroStructDefs.h"
#include "tests/HighLevel/ScreenFrameFixture.h"
#include "tests/LowLevel/DisplayGolden.h"

namespace UC {
namespace {

constexpr int kEnvGroup = 3;
// Ids from 128 up are handled as buttons by Key() and lower ones as turning controls, so the
// selector takes a step count and the button a press.
constexpr int kEnvSelector = 68;
constexpr int kEnvButton = 211;

// A panel control through its controller, as the UI thread hands it on.
void Key(uint8_t inControlId, int16_t inValue = 1)
{
    HardController* controller = HardControllerManager::GetInstance()->GetHardController(inControlId);
    ASSERT_NE(nullptr, controller) << int(inControlId);
    controller->UIThreadProcessValue(inValue);
    // A button also gets its release, the value 0. A turning control must not, since its value is
    // a step count and it has no released state.
    if (inControlId >= 128)
        controller->UIThreadProcessValue(0);
}

// Beats are dispatched by hand, so the popup's countdown moves by an exact number of ticks and
// does not depend on real time.
void Ticks(int inCount)
{
    for (int tick = 0; tick < inCount; ++tick)
        UIHeartBeatManager::GetInstance()->DispatchHeartBeat();
}

// Slot 1 holds envelopes 1 to 4 (envelope 2 of type word 2); slot 2 no envelope; both every other
// voice module of the product's own template.
class MacroPagesTest : public FrameTest::ScreenFrameFixture
{
protected:
    void SetUp() override
    {
        ScreenFrameFixture::SetUp();
        CGlobalSettings::SetOwnerName("Tester");
        for (int32_t slot = 1; slot <= 2; ++slot) {
            Empty(slot);
            for (int32_t module = 14; module <= 21; ++module)
                Record(slot, module)[3] = (slot == 1 && module < 18) ? 0 : -1;
        }
        Record(1, 15)[3] = 2;
        // Parameters are made after all record changes, including the type of module 15 just
        // above, and the ranges come last.
        for (int32_t slot = 1; slot <= 2; ++slot)
            UIParameterManager::GetInstance()->InitSlotParameters(slot);
        UIParameterManager::GetInstance()->InitAllRanges();
        CPresetManager::sCurrentSlot = 1;
        Pages()->SetPage(0);
    }
    void TearDown() override
    {
        // The popup goes first, so that the keys sent below reach the pages and not a popup left
        // open by a test.
        Pages()->HideMacroSelect();
        // The pages live for the process: each leaves with its focus back on the list.
        for (PageId page = 28; page <= 31; ++page) {
            // A page has to be on show before it can receive a key. If its list still holds the
            // input, key 189 takes it out of the list before selection and focus are reset.
            Pages()->SetPage(page);
            if (PlanManager::GetInstance()->IsInPlanStack(Page(page)->GetTargetList()))
                Key(189);
            Page(page)->SelectGraphic(-1);
            Page(page)->SetFocus(0, true);
        }
        Pages()->SetPage(0);
        Pages()->SetSubPageForTab(27, 7);
        for (int32_t slot = 1; slot <= 2; ++slot)
            Empty(slot);
        CPresetManager::sCurrentSlot = 1;
        ScreenFrameFixture::TearDown();
    }

    // Zeroes whole records, with the room counted in 16-bit words. It makes every module present
    // with type 0 and does not remove it, which is why SetUp() writes -1 for the envelopes.
    static void Empty(int32_t inSlot)
    {
        CProgramPreset* program = CPresetManager::GetProgram(inSlot);
        for (int32_t id = 0; id < MAX_MODULE_ID; ++id)
            if (int16_t* record = program->GetModule(id))
                std::memset(record, 0, 2 * static_cast<size_t>(CProgramPreset::GetModuleRoom(id)));
    }
    static int16_t* Record(int32_t inSlot, int32_t inModule) { return CPresetManager::GetProgram(inSlot)->GetModule(inModule); }
    static uint8_t* Chunk(int32_t inSlot = 1) { return reinterpret_cast<uint8_t*>(Record(inSlot, 65)); }
    static CMacroDialogBaseClass* Page(PageId inPage)
    {
        return static_cast<CMacroDialogBaseClass*>(Pages()->GetPageDialog(inPage));
    }
    static std::vector<std::string> Lines(CMacroDialogBaseClass* inPage)
    {
        std::vector<std::string> lines;
        CMacroPopup* list = inPage->GetTargetList();
        // Ticked lines get the prefix "[x] ", so one comparison of strings covers both the order
        // of the candidates and their ticks.
        for (int32_t i = 0; i < list->GetItemCount(); ++i)
            lines.push_back(std::string(list->GetItem(i)->checked ? "[x] " : "") + list->GetItemText(i));
        return lines;
    }
    static MacroUIParameter* Macro(int32_t inTarget, int32_t inModule, int32_t inIndex)
    {
        return dynamic_cast<MacroUIParameter*>(UIParameterManager::GetInstance()->GetUIParameter(inTarget, inModule, inIndex));
    }
    static void ExpectGolden(const std::string& inName)
    {
#ifdef RZ_HAVE_PNG
        DisplayTest::ExpectGolden(inName);
#else
        (void)inName;
#endif
    }
};

TEST_F(MacroPagesTest, EachPageShowsItsTitleKnobsAndTheCandidatesOfTheProgram)
{
    const struct
    {
        PageId page;
        const char* golden;
        std::vector<std::string> lines;
    } pages[] = {
        {28, "MacroPageOsc",
         {"Program 1:", "Osc 1", "Osc 2", "Osc 3", "Osc 4", "Osc 5", "Osc 6", "Osc 7", "Osc 8", "Osc 9", "WT Osc 1",
          "WT Osc 2", "WT Osc 3", "WT Osc 4", "ToneWheel 1", "ToneWheel 2"}},
        {29, "MacroPageFilter", {"Program 1:", "Filter 1", "Filter 2", "Filter 3", "Filter 4"}},
        {30, "MacroPageLfo",
         {"Program 1:", "Mono Lfo 1", "Mono Lfo 2", "Vortan X", "Vortan Y", "Poly Lfo 1", "Poly Lfo 2", "Poly Lfo 3",
          "Poly Lfo 4"}},
        {31, "MacroPageEnv", {"Program 1:", "Envelope 1", "Envelope 2", "Envelope 3", "Envelope 4"}},
    };
    for (const auto& p : pages) {
        Pages()->SetPage(p.page);
        EXPECT_EQ(Lines(Page(p.page)), p.lines) << p.page;
        EXPECT_EQ(1, Page(p.page)->GetTargetList()->GetSelectedIndex());
        EXPECT_STREQ("Absolute", Page(p.page)->GetControlTypeField()->GetText());
        ExpectGolden(p.golden);
    }
    const CMacroPopup* lfo = Page(30)->GetTargetList();
    EXPECT_EQ(2, lfo->GetItem(3)->third) << "Vortan X is the third candidate";
    EXPECT_EQ(3, lfo->GetItem(4)->third) << "Vortan Y the fourth";
    EXPECT_EQ(0, Page(28)->GetTargetList()->GetItem(0)->enabled) << "the program line is disabled";
}

TEST_F(MacroPagesTest, ValidatingAnEnvelopeTicksItSetsTheMaskAndDrivesItsParametersAndAgainUndoesAllThree)
{
    Pages()->SetPage(31);
    // Key 190 first moves the input into the list and changes no tick. Pressed again inside the
    // list, it toggles the selected line, here Envelope 1.
    Key(190);
    ASSERT_TRUE(PlanManager::GetInstance()->IsCurrentPlan(Page(31)->GetTargetList())) << "the list takes the input";
    Key(190);
    EXPECT_EQ(Lines(Page(31))[1], "[x] Envelope 1");
    EXPECT_EQ(MacroStructDefs::ReadTargetMask(Chunk(), kEnvGroup), 1u);
    // The tick has reached all three places: the list line, bit 0 of the stored mask and the
    // macro's target, which is parameter 8 of module 14. The second validation has to undo the
    // same three.
    EXPECT_EQ(Macro(1, 97, 0)->GetTargetAt(0), UIParameterManager::GetInstance()->GetUIParameter(1, 14, 8));
    ExpectGolden("MacroPageEnvTicked");
    Key(190);
    EXPECT_EQ(Lines(Page(31))[1], "Envelope 1");
    EXPECT_EQ(MacroStructDefs::ReadTargetMask(Chunk(), kEnvGroup), 0u);
    EXPECT_EQ(Macro(1, 97, 0)->CountTargets(), 0);

    Key(189);
    EXPECT_FALSE(Page(31)->IsEditing()) << "leaving the list ends edit mode";
    EXPECT_FALSE(PlanManager::GetInstance()->IsInPlanStack(Page(31)->GetTargetList()));
    // A page shown again takes its ticks from the stored mask.
    MacroStructDefs::WriteTargetMask(Chunk(), kEnvGroup, 1u << 3);
    Pages()->SetPage(0);
    Pages()->SetPage(31);
    EXPECT_EQ(Lines(Page(31))[4], "[x] Envelope 4");
}

TEST_F(MacroPagesTest, TheEncoderOnTheControlTypeGivesRelativeKeepsItAndOneTurnLeftAbsolute)
{
    Pages()->SetPage(31);
    // Key 207 moves the focus from the list to the control type, and key 190 then starts editing.
    // Without edit mode the encoder would not be changing this field.
    Key(207);
    EXPECT_EQ(1, Page(31)->GetFocus());
    Key(190);
    ASSERT_TRUE(Page(31)->IsEditing());
    // The turns build on each other. After the first one the type is 1, further turns right are
    // held there, even a turn of 2, and a single turn left gives 0. No extra turns are stored up
    // that would have to be undone first.
    const struct
    {
        int16_t turn;
        const char* text;
        uint8_t type;
    } turns[] = {{1, "Relative", 1}, {1, "Relative", 1}, {2, "Relative", 1}, {-1, "Absolute", 0}};
    for (const auto& t : turns) {
        Key(64, t.turn);
        EXPECT_STREQ(t.text, Page(31)->GetControlTypeField()->GetText()) << t.turn;
        EXPECT_EQ(t.type, MacroStructDefs::GetControlType(Chunk(), kEnvGroup));
        // The last of the six envelope macros is checked, which shows that the mode does not stop
        // at the first one.
        EXPECT_EQ(t.type, Macro(1, 97, 5)->GetMode());
    }
}

TEST_F(MacroPagesTest, AProgramWithoutEnvelopesListsNoEnvAndValidatingChangesNothing)
{
    CPresetManager::sCurrentSlot = 2;
    Pages()->SetPage(31);
    EXPECT_EQ(Lines(Page(31)), (std::vector<std::string>{"Program 2:", "No Env"}));
    // The copy covers the first 90 bytes of slot 2's macro record, so a key that changed the mask,
    // the control type or another setting in it would be noticed.
    const std::vector<uint8_t> before(Chunk(2), Chunk(2) + 90);
    Key(190);
    Key(190);
    Key(204);
    Key(190);
    EXPECT_EQ(Lines(Page(31)), (std::vector<std::string>{"Program 2:", "No Env"}));
    EXPECT_EQ(std::vector<uint8_t>(Chunk(2), Chunk(2) + 90), before);
    for (int32_t p = 0; p < 6; ++p)
        EXPECT_EQ(Macro(2, 97, p)->CountTargets(), 0);
}

TEST_F(MacroPagesTest, TheKnobsFollowTheCurrentSlotsMacros)
{
    auto* env = static_cast<CMacroEnvDialog*>(Page(31));
    Pages()->SetPage(31);
    for (int32_t k = 0; k < CMacroEnvDialog::kKnobCount; ++k)
        EXPECT_EQ(env->GetKnob(k)->GetControlledParameter(), Macro(1, 97, k)) << k;
    // The slot changes while another page is showing, and the knobs pick up slot 2's macros when
    // the page opens again.
    Pages()->SetPage(0);
    CPresetManager::sCurrentSlot = 2;
    Pages()->SetPage(31);
    for (int32_t k = 0; k < CMacroEnvDialog::kKnobCount; ++k)
        EXPECT_EQ(env->GetKnob(k)->GetControlledParameter(), Macro(2, 97, k)) << k;
    auto* lfo = static_cast<CMacroLFODialog*>(Page(30));
    EXPECT_EQ(lfo->GetKnob(0)->GetControlledParameter(), nullptr) << "a page not yet shown binds nothing";
}

TEST_F(MacroPagesTest, TheEnvSelectorKeepsThePopupWithItsLastTextAndItClosesTwentyTicksLater)
{
    // The selector starts at candidate 0, so three turns of one step end at candidate 3, Envelope
    // 4.
    MacroStructDefs::SetModuleIndex(Chunk(), kEnvGroup, 0);
    Pages()->SetPage(31);
    Key(kEnvSelector, 1);
    CMacroSelectDialog* popup = Pages()->GetMacroSelectDialog();
    ASSERT_TRUE(PlanManager::GetInstance()->IsInPlanStack(popup));
    EXPECT_EQ(72, popup->GetBounds().x);
    EXPECT_EQ(87, popup->GetBounds().y);
    // The pauses of 8 ticks are shorter than the popup's 20, so it stays open between the turns.
    // By the end of the next 19 ticks, 35 have passed since the first turn, so the popup can still
    // be open only because each turn started the countdown again.
    Ticks(8);
    Key(kEnvSelector, 1);
    Ticks(8);
    Key(kEnvSelector, 1);
    EXPECT_STREQ("Prog 1 - Envelope 4", popup->GetText());
    ExpectGolden("MacroSelectOverEnv");
    Ticks(19);
    EXPECT_TRUE(PlanManager::GetInstance()->IsInPlanStack(popup));
    Ticks(1);
    EXPECT_FALSE(PlanManager::GetInstance()->IsInPlanStack(popup)) << "20 ticks after the last turn";
    ExpectGolden("MacroSelectClosedOverEnv");
}

TEST_F(MacroPagesTest, ASecondShowRedrawsOnlyTheTargetLabel)
{
    Pages()->ShowMacroSelect("Prog 1 - Envelope 1", true);
    CMacroSelectDialog* popup = Pages()->GetMacroSelectDialog();
    const Rect label = popup->GetTargetLabel()->GetBounds();
    Colour* lcd = DisplayTest::FrameBufferMemory();
    // The whole frame is filled with one marker colour after the first show. A pixel that no
    // longer holds 0x1234 was drawn by the second show.
    for (int i = 0; i < kScreenPixels; ++i)
        lcd[i] = 0x1234;
    Pages()->ShowMacroSelect("Prog 1 - Envelope 2", true);
    bool insideChanged = false;
    bool outsideChanged = false;
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            const bool inside = x >= label.x && x < label.x + label.w && y >= label.y && y < label.y + label.h;
            const bool changed = lcd[y * kScreenWidth + x] != 0x1234;
            (inside ? insideChanged : outsideChanged) |= changed;
        }
    EXPECT_TRUE(insideChanged);
    EXPECT_FALSE(outsideChanged);
    EXPECT_EQ(CMacroSelectDialog::kDisplayTicks, popup->GetCountdown());
}

TEST_F(MacroPagesTest, ASectionButtonClosesThePopupAndThePageHearsEventFiveBeforeTheMacroPageOpens)
{
    // With the section set to its macro, the button leads to macro page 31. The flag must be
    // written before the key, because the key handling reads it.
    MacroStructDefs::SetMacroAssigned(Chunk(), kEnvGroup, 1);
    Pages()->ShowMacroSelect("MACRO Envelope", true);
    // The count is taken before the key, so the check below proves that exactly one page event
    // came from it.
    const int events = Pages()->GetPageEventCount();
    Key(kEnvButton);
    EXPECT_FALSE(PlanManager::GetInstance()->IsInPlanStack(Pages()->GetMacroSelectDialog()));
    EXPECT_EQ(events + 1, Pages()->GetPageEventCount());
    EXPECT_EQ(5, Pages()->GetLastPageEvent().code);
    EXPECT_EQ(31, Pages()->GetPageId()) << "a section on its macro opens its macro page";
    // The closed popup must also leave the heartbeat list, or its countdown would keep running
    // while it is hidden.
    EXPECT_FALSE(UIHeartBeatManager::GetInstance()->IsRegistered(Pages()->GetMacroSelectDialog()));
}

TEST_F(MacroPagesTest, ALongTargetNameIsCutToThePopupsWidth)
{
    const char* name = "Prog 1 - a very long target name that does not fit";
    Pages()->ShowMacroSelect(name, true);
    CLabel* label = Pages()->GetMacroSelectDialog()->GetTargetLabel();
    const std::string shown = label->GetText();
    EXPECT_LT(shown.size(), std::strlen(name));
    // The shown text must be an unchanged beginning of the name, with no dots or other mark added
    // at the cut.
    EXPECT_EQ(0u, std::string(name).find(shown));
    // The room for text is 175 - 6 = 169 pixels. The shown part fits into it, and with one more
    // character of the name it would not, so the cut is as late as the width allows.
    EXPECT_LE(Font::GetTextWidth(2, label->mText), 175 - 6);
    EXPECT_GT(Font::GetTextWidth(2, (shown + name[shown.size()]).c_str()), 175 - 6);
}

}  // namespace
}  // namespace UC
