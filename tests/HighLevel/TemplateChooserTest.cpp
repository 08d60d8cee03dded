// The template chooser: its list and descriptions, the advice lines that follow the audio-input
// setting, the confirmation prompt, and the load of the chosen starting program.
#include <gtest/gtest.h>

#include <string>

#include "HighLevel/CTemplateDialog.h"
#include "HighLevel/CTemplatePrompt.h"
#include "HighLevel/Template/TemplateManager.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CSimpleMenu.h"
#include "tests/HighLevel/DiagramFixture.h"

namespace UC {
namespace {

using FrameTest::DiagramFixture;

// The index passed to the system parameter calls; the tests use 0 for off and 1 for on.
constexpr int kAudioInAutoStart = 9;

// Holds page 7 open with auto start off, the state in which the advice lines can appear, and puts
// the changed global state back afterwards.
class TemplateChooserTest : public DiagramFixture
{
protected:
    void SetUp() override
    {
        DiagramFixture::SetUp();
        // The setting is global, so its value is kept here before being overwritten and TearDown
        // can restore it.
        mAutoStart = CGlobalSettings::GetSystemParameter(0, kAudioInAutoStart);
        CGlobalSettings::SetSystemParameter(0, kAudioInAutoStart, 0);
        // Item 0 is a disabled heading, which makes item 1 the first entry that can be chosen.
        Page()->GetList()->SetSelectedIndex(1);
        Pages()->SetPage(7);
    }
    void TearDown() override
    {
        CGlobalSettings::SetSystemParameter(0, kAudioInAutoStart, mAutoStart);
        // A confirmed load leaves its template in layer 0, for example 3 for Dravik, so the layer
        // returns to template 0 for the next test.
        TemplateManager::GetInstance().SetLayerTemplate(0, 0);
        DiagramFixture::TearDown();
    }
    static CTemplateDialog* Page() { return static_cast<CTemplateDialog*>(Pages()->GetPageDialog(7)); }
    // Moves the list's selection to the item and reports the move as the list does.
    static void MoveTo(int32_t inItem)
    {
        Page()->GetList()->SetSelectedIndex(inItem);
        Page()->OnMenuEvent(0, kMenuMovedDown, inItem);
    }
    static bool AdviceShown()
    {
        bool shown = true;
        for (int32_t i = 0; i < CTemplateDialog::kAdviceLines; ++i)
            shown = shown && Page()->GetAdviceLine(i)->IsVisible();
        return shown;
    }
    static std::string Line(int32_t inIndex) { return Page()->GetDescriptionLine(inIndex)->GetText(); }

    int16_t mAutoStart = 0;
};

TEST_F(TemplateChooserTest, TheListHoldsTheStartingPointsInThreeGroups)
{
    const struct
    {
        const char* text;
        bool enabled;
    } items[] = {{"-- Kalvex --", false},      {"Empty Program", true},   {"Simple Program", true},
                 {"Standard Synth.", true},    {"Organ", true},           {"", false},
                 {"-- Templates --", false},   {"Dravik", true},          {"", false},
                 {"-- Audio In Fx --", false}, {"Stereo Filters", true},  {"Crazy Fx", true}};
    CSimpleMenu* list = Page()->GetList();
    // Asserted, not just expected, because the loop below reads twelve entries from both the table
    // and the list.
    ASSERT_EQ(12, list->GetItemCount());
    for (int32_t i = 0; i < 12; ++i) {
        EXPECT_STREQ(items[i].text, list->GetItemText(i));
        EXPECT_EQ(items[i].enabled, list->GetItem(i)->enabled != 0) << i;
        // An item's value equals its index, headings and blank rows included, which lets MoveTo
        // pass the same number for both.
        EXPECT_EQ(i, list->GetItemValue(i));
    }
    MoveTo(1);
    EXPECT_EQ("An empty program.", Line(0));
    EXPECT_EQ("Nice to create a new", Line(4));
    EXPECT_EQ("", Line(9));
}

TEST_F(TemplateChooserTest, TheAdviceLinesShowForTheAudioProgramsWhileAutoStartIsOff)
{
    // SetUp switched auto start off, so an audio program must bring up all the advice lines.
    MoveTo(10);  // "Stereo Filters"
    EXPECT_TRUE(AdviceShown());
    EXPECT_EQ("An effect program", Line(0));
    EXPECT_STREQ("to set the \"Audio IN", Page()->GetAdviceLine(1)->GetText());
    MoveTo(4);  // "Organ"
    EXPECT_FALSE(Page()->GetAdviceLine(0)->IsVisible());
    EXPECT_EQ("the drawbars!", Line(7));
    EXPECT_EQ("", Line(8)) << "a line the table does not give is emptied";

    // The setting changes before the move, because it is the move to another item that updates the
    // advice.
    CGlobalSettings::SetSystemParameter(0, kAudioInAutoStart, 1);
    MoveTo(11);
    EXPECT_FALSE(Page()->GetAdviceLine(0)->IsVisible());
    EXPECT_EQ("something else.", Line(8));
}

TEST_F(TemplateChooserTest, ExitIsLeftToThePageManager)
{
    // A false result means that the page did not consume the key.
    EXPECT_FALSE(Page()->HandleEvent(189, 1));
}

TEST_F(TemplateChooserTest, DravikAsksForADravikTemplateAndCancelLoadsNothing)
{
    // The program files must exist before an item is chosen, so a failed write ends the test here.
    ASSERT_TRUE(DiagramPrograms::WriteStartingPrograms(Program(4), mRoot));
    MoveTo(7);
    // Choosing an item only opens the prompt; the load waits for its answer.
    Page()->OnMenuEvent(0, kMenuChosen, 7);
    CTemplatePrompt* prompt = Page()->GetPrompt();
    ASSERT_TRUE(prompt->IsOpenPopup());
    EXPECT_STREQ("a new Dravik template?", prompt->GetLine(1));
    EXPECT_EQ(50, prompt->GetBounds().x);
    EXPECT_EQ(30, prompt->GetBounds().y);
    // Emptied just before the answer, so anything found in it afterwards was sent because of the
    // answer.
    mLink.mSent.clear();
    prompt->Answer(0);
    EXPECT_TRUE(mLink.mSent.empty());
    EXPECT_EQ(7, Pages()->GetCurrentPageId());

    MoveTo(2);
    Page()->OnMenuEvent(0, kMenuChosen, 2);
    // Item 2 stands under the Kalvex heading, so the prompt's text must change with the item and
    // not keep the earlier name.
    EXPECT_STREQ("a new Kalvex template?", prompt->GetLine(1));
    prompt->Answer(0);
}

TEST_F(TemplateChooserTest, OkLoadsTheStartingProgramWithItsTemplateAndShowsGroupThree)
{
    ASSERT_TRUE(DiagramPrograms::WriteStartingPrograms(Program(4), mRoot));
    MoveTo(7);
    Page()->OnMenuEvent(0, kMenuChosen, 7);
    mLink.mSent.clear();
    // Answer 1 confirms: the program is loaded, layer 0 takes template 3 and the display moves to
    // page group 3.
    Page()->GetPrompt()->Answer(1);
    EXPECT_EQ(3, Program(1).GetModuleType(1)) << "the Dravik oscillator of Templates/dravik";
    EXPECT_EQ(3, Program(1).GetModuleType(10));
    EXPECT_EQ(3u, TemplateManager::GetInstance().GetLayerTemplateId(0));
    EXPECT_EQ(3, Pages()->GetPageGroup());
    EXPECT_FALSE(mLink.mSent.empty()) << "the program's blocks went to the DSPs";
}

}  // namespace
}  // namespace UC
