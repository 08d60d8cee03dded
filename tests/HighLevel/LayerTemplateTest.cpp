// The layer template through the patch page: the module adder and its limit, the removal question and
// the outputs rule, the module editor container, and the choices of the adder and the model popup.
#include <gtest/gtest.h>

#include "HighLevel/CModuleAdder.h"
#include "HighLevel/DiagramDialog.h"
#include "HighLevel/SynthModuleDialog.h"
#include "HighLevel/ValueDisplayerDialog.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/Plan/PlanManager.h"
#include "tests/HighLevel/DiagramFixture.h"

namespace UC {
namespace {

using DiagramPrograms::Module;
using DiagramPrograms::Voice;
using FrameTest::DiagramFixture;

// The tests drive the real patch page together with the message popup and the module adder, both
// reached through GetInstance. Whatever one step leaves open is therefore still open at the next,
// which is why the tests close or dismiss popups between checks.
class LayerTemplateTest : public DiagramFixture
{
protected:
    // The cast is unchecked and relies on page 15 being the diagram page.
    static CDiagramDialog* Patch() { return static_cast<CDiagramDialog*>(Pages()->GetPageDialog(15)); }
    void ShowPatch()
    {
        Pages()->EnablePatchPage(true);
        Pages()->SetPage(15);
    }
    static ValueDisplayerDialog* Popup() { return ValueDisplayerDialog::GetInstance(); }
    // The adder belongs to the diagram, not to the page, so a test can inspect it after the page
    // has opened it.
    static CModuleAdder& Adder() { return SynthDiagram::GetInstance().GetModuleAdder(); }
    // A voice of inCount modules: the outputs, oscillators and filters, then envelopes.
    static Voice VoiceOf(int32_t inCount)
    {
        Voice voice;
        // Module 22, the first output, comes first, so a voice of one module or more has an
        // output. The table holds 21 ids, and a larger inCount would read past its end. The ids
        // are distinct because each names a single slot of the program.
        const int32_t ids[] = {22, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
        for (int32_t i = 0; i < inCount; ++i)
            voice.mModules.push_back({ids[i], 0});
        return voice;
    }
};

// The two loads sit on either side of the limit: with 19 modules there is room for one more and
// the adder opens, with 20 the request ends in the message instead.
TEST_F(LayerTemplateTest, TheAdderOpensBelowTwentyVoiceModulesAndTheLimitIsToldOtherwise)
{
    Load(VoiceOf(19));
    ShowPatch();
    Diagram().SetCursor(4, 3);
    Patch()->OpenModuleAdder(Patch());
    EXPECT_TRUE(Adder().IsOpenPopup());
    EXPECT_EQ(124, Adder().GetBounds().x);
    // Closed by hand, so that the closed state checked after the second load comes from the
    // refusal.
    Adder().ClosePopup();

    Load(VoiceOf(20));
    ShowPatch();
    Patch()->OpenModuleAdder(Patch());
    EXPECT_FALSE(Adder().IsOpenPopup());
    EXPECT_TRUE(Popup()->IsShown());
    EXPECT_STREQ("Too many modules in program!", Popup()->GetCaptionText());
}

// An output may go only when no later one is present: 23 is refused while 24 exists and accepted
// once it is the last. Output 22 is refused even when it stands alone, and a module that is no
// output, such as 10, is not bound by the order. Id -1, no module, is refused without a message.
TEST_F(LayerTemplateTest, OnlyTheLastOutputCanBeRemovedAndOutputOneNever)
{
    ShowPatch();
    const struct
    {
        int8_t module;
        std::vector<Module> present;
        bool removable;
        const char* message;
    } cases[] = {
        {-1, {}, false, nullptr},
        {22, {{22, 0}}, false, "Output1 cannot be removed."},
        {23, {{22, 0}, {23, 0}, {24, 0}}, false, "Only last output can be removed."},
        {23, {{22, 0}, {23, 0}}, true, nullptr},
        {24, {{22, 0}, {23, 0}, {24, 0}, {25, 0}}, false, "Only last output can be removed."},
        {25, {{22, 0}, {23, 0}, {24, 0}, {25, 0}}, true, nullptr},
        {10, {{10, 0}}, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.module));
        DiagramPrograms::Build(Program(1), Voice{c.present, {}});
        // The popup is shared by all cases. A message left from the previous case would make the
        // silent ones fail, as when the accepted 23 follows the refused one.
        Popup()->Dismiss();
        EXPECT_EQ(c.removable, Patch()->CanRemoveModule(c.module));
        if (c.message != nullptr) {
            EXPECT_TRUE(Popup()->IsShown());
            EXPECT_STREQ(c.message, Popup()->GetCaptionText());
        } else {
            EXPECT_FALSE(Popup()->IsShown());
        }
    }
}

TEST_F(LayerTemplateTest, TheRemovalQuestionStartsOnOkAndOnlyOkRemoves)
{
    Load(DiagramPrograms::FilterVoice());
    ShowPatch();
    Diagram().SetCursor(0, 4);  // the filter
    Patch()->AskRemoveModule();
    CSmallPrompt& prompt = Diagram().GetRemovePrompt();
    ASSERT_TRUE(prompt.IsOpenPopup());
    EXPECT_EQ(90, prompt.GetBounds().x);
    EXPECT_EQ(60, prompt.GetBounds().y);
    EXPECT_EQ(CPrompt::kOkItem, prompt.GetFocus());
    prompt.Answer(0);
    // Type 0 is a valid model, so this shows that the filter is still there; an absent module
    // reads as -1, as checked after the second answer.
    EXPECT_EQ(0, Program(1).GetModuleType(10)) << "Cancel leaves the program as it was";

    // The question is asked anew because the first answer has already been given.
    Patch()->AskRemoveModule();
    prompt.Answer(1);
    EXPECT_EQ(-1, Program(1).GetModuleType(10));
    EXPECT_EQ(-1, SynthDiagram::GetInstance().GetSelectedModule());
    EXPECT_EQ(0, Program(1).GetConnections().GetConnectionsNumber()) << "every cable of the voice ran to the filter";
}

TEST_F(LayerTemplateTest, ChoosingFromTheAdderAddsTheModelAtTheCursor)
{
    Load(DiagramPrograms::FilterVoice());
    ShowPatch();
    Diagram().SetCursor(2, 2);
    Patch()->OpenModuleAdder(Patch());
    Adder().SetSelectedIndex(2);  // "Oscillator"
    // Two events make one choice. The first names the adder's entry, 2, and gets the submenu
    // filled with that kind's models; the second carries only the position within the submenu, so
    // the kind has to come from the first step.
    Patch()->OnMenuEvent(CLayerTemplate::kAdderMenu, kMenuSubMenuOpening, 2);
    ASSERT_EQ(5, Adder().GetTypeSubmenu()->GetItemCount());
    Patch()->OnMenuEvent(CLayerTemplate::kAdderTypeMenu, kMenuChosen, 1);  // "Wexa1700"
    EXPECT_EQ(1, Program(1).GetModuleType(3)) << "the first free oscillator, in the Wexa model";
    EXPECT_EQ(3, Program(1).GetGridCellModuleId(2, 2));
    EXPECT_EQ(3, Patch()->GetSelectedModule());

    // "RingMod" is plain and takes its only model.
    Diagram().SetCursor(3, 2);
    Adder().Fill();
    // An entry without a submenu is chosen straight from the adder's own menu. Position 10 counts
    // in the list that Fill has just built, and the module added is 34.
    Patch()->OnMenuEvent(CLayerTemplate::kAdderMenu, kMenuChosen, 10);
    EXPECT_EQ(1, Program(1).GetModuleType(34));
}

TEST_F(LayerTemplateTest, AChoiceThatStandsForNoModuleIsRefused)
{
    Load(DiagramPrograms::FilterVoice());
    ShowPatch();
    Adder().Fill();
    const int32_t modules = Program(1).GetVoiceModuleCount();
    // Loading may already have sent messages, so the record is emptied here; anything found in it
    // afterwards would come from the refused choices.
    mLink.mSent.clear();
    // A menu whose items are all disabled reports its item count.
    Patch()->OnMenuEvent(CLayerTemplate::kAdderMenu, kMenuChosen, Adder().GetItemCount());
    Patch()->OnMenuEvent(CLayerTemplate::kAdderMenu, kMenuChosen, -1);
    EXPECT_EQ(modules, Program(1).GetVoiceModuleCount());
    EXPECT_TRUE(mLink.mSent.empty());
}

// The menu position is not the type number: position 1 gives type 2 for module 14, and position 4
// gives type 7 for module 1. The choice has to be translated through the list of the selected
// kind.
TEST_F(LayerTemplateTest, TheModelPopupOffersTheModelsOfTheSelectedKind)
{
    Load(Voice{{{22, 0}, {1, 0}, {14, 0}}, {{1, 0, 22, 0}, {14, 0, 22, 1}}});
    ShowPatch();
    int32_t row = 0;
    int32_t column = 0;
    ASSERT_TRUE(Diagram().FindCell(14, row, column));
    Diagram().SetCursor(row, column);
    Patch()->OpenModuleTypeMenu();
    CPopupMenu& popup = Diagram().GetTypePopup();
    ASSERT_TRUE(popup.IsOpenPopup());
    ASSERT_EQ(2, popup.GetItemCount());
    EXPECT_STREQ("ZR-46 ILAL", popup.GetItemText(1));
    popup.ClosePopup();
    Patch()->OnMenuEvent(CLayerTemplate::kTypeMenu, kMenuChosen, 1);
    EXPECT_EQ(2, Program(1).GetModuleType(14));

    ASSERT_TRUE(Diagram().FindCell(1, row, column));
    Diagram().SetCursor(row, column);
    Patch()->OpenModuleTypeMenu();
    // The same popup object served module 14 with two entries, so five here also shows that
    // opening replaces the old list.
    ASSERT_EQ(5, popup.GetItemCount());
    EXPECT_STREQ("TOVRIN3", popup.GetItemText(4));
    popup.ClosePopup();
    Patch()->OnMenuEvent(CLayerTemplate::kTypeMenu, kMenuChosen, 4);
    EXPECT_EQ(7, Program(1).GetModuleType(1));

    ASSERT_TRUE(Diagram().FindCell(22, row, column));
    Diagram().SetCursor(row, column);
    Patch()->OpenModuleTypeMenu();
    EXPECT_FALSE(popup.IsOpenPopup()) << "an amplifier has no models";
}

// An editor page for every module, as the registry will hand them out.
class TestEditor : public SynthModuleDialog
{
public:
    TestEditor() : SynthModuleDialog(nullptr)
    {
        SetWidth(150);
        SetHeight(100);
        // The test reads this title back as "Osc 2", the text followed by the instance number.
        SetTitle("Osc", true);
    }
};

// Replaces only the editor lookup, so the page's own opening and closing logic runs against a
// single editor shared by every module that has one.
class PatchWithEditors : public CDiagramDialog
{
public:
    TestEditor mEditor;

protected:
    SynthModuleDialog* FindModuleDialog(int32_t inModuleId, int32_t, int32_t* outInstance, int32_t) override
    {
        *outInstance = CPresetManager::GetModuleInstance(inModuleId) + 1;
        // The instance is written even when no editor is returned. It counts from one: module 2 is
        // told as instance 2.
        return inModuleId == 22 ? nullptr : &mEditor;
    }
};

// The steps build on each other: open module 2, switch to 1, press 1 again to close. Module 22 is
// then tried with the container closed, so staying closed means that nothing was opened.
TEST_F(LayerTemplateTest, TheOpenModulesEditorClosesWhenItsModuleIsPressedAgain)
{
    Load(DiagramPrograms::FilterVoice());
    PatchWithEditors page;
    page.SetPosition(Point{0, 18});
    page.OpenModuleDialog(2, 0);
    ASSERT_TRUE(page.GetContainer().IsOpenPopup());
    EXPECT_EQ(2, page.GetContainer().GetModuleId());
    EXPECT_EQ(2, page.mEditor.GetInstanceNumber());
    EXPECT_STREQ("Osc 2", page.mEditor.GetTitleLabel()->GetText());
    EXPECT_EQ(80, page.GetContainer().GetBounds().x);

    page.OpenModuleDialog(1, 0);
    EXPECT_TRUE(page.GetContainer().IsOpenPopup());
    EXPECT_EQ(1, page.GetContainer().GetModuleId()) << "another module switches the editor";

    page.OpenModuleDialog(1, 0);
    EXPECT_FALSE(page.GetContainer().IsOpenPopup()) << "the open module only closes";

    page.OpenModuleDialog(22, 0);
    EXPECT_FALSE(page.GetContainer().IsOpenPopup()) << "a module without editor opens nothing";

    page.OpenModuleDialog(10, 0);
    ASSERT_TRUE(page.GetContainer().IsOpenPopup());
    // The key goes to the editor, not to the container, so the container closes only if the editor
    // passes the event on.
    page.mEditor.HandleEvent(189, 1);
    EXPECT_FALSE(page.GetContainer().IsOpenPopup()) << "EXIT on the editor closes the container";
}

}  // namespace
}  // namespace UC
