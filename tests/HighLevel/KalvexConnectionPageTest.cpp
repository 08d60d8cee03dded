// The product connection page: the rows laid out for the module's ports and masks, the titles, the
// colours by synth type, the way out, and the pictures of a few modules' pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HighLevel/SynthModuleDialogInterface.h"
#include "LowLevel/CKnob1.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/SkinColours.h"
#include "tests/HighLevel/ConnectionPageFixture.h"
#include "tests/LowLevel/DisplayGolden.h"

namespace UC {
namespace ConnectionPageTest {
namespace {

constexpr int32_t kJoyMixer = 36;
constexpr int32_t kSequencer = 55;
constexpr int32_t kProgInputs = 58;

// Counts the close notices a page sends to the owner set with SetOwnerDialog, so that a test can
// tell one notice from two.
class ClosingOwner : public SynthModuleDialogInterface
{
public:
    void CloseModuleDialog() override { ++mCloses; }
    int mCloses = 0;
};

class KalvexConnectionPageTest : public ConnectionPageFixture
{
protected:
    // The port labels of the rows in use, "in:" or "out:" before each.
    static std::vector<std::string> Rows(CKalvexConnectionDialog* inPage)
    {
        // Elements are read in index order and unused ones are passed over, so the result shows
        // order and direction but not the element index.
        std::vector<std::string> rows;
        for (int32_t i = 0; i < inPage->GetNumberOfElements(); ++i) {
            CConnectionDialogElement* row = inPage->GetElement(i);
            if (row->IsInUse())
                rows.push_back(std::string(row->mDirection == CConnectionDialogElement::kInputRow ? "in:" : "out:") +
                               row->GetPortLabel()->GetText());
        }
        return rows;
    }
    static Point At(CGraphic* inGraphic) { return inGraphic->GetPosition(); }
};

TEST_F(KalvexConnectionPageTest, RowsFollowThePortListsInputsFirstAndTheFreeRowsAreHiddenAndDisabled)
{
    CKalvexConnectionDialog* page = OpenPage(kFilter1, 100, 20);
    EXPECT_EQ((std::vector<std::string>{"in:AUDIO", "in:FM", "in:RM", "in:AM", "out:AUDIO"}), Rows(page));
    EXPECT_EQ(4, page->GetInputRowCount());
    EXPECT_EQ(1, page->GetOutputRowCount());
    // x0 = 105, y0 = 30: inputs from y0 + 15, the outputs' title and rows 15 lower.
    EXPECT_EQ(105, At(page->GetInputsTitle()).x);
    EXPECT_EQ(30, At(page->GetInputsTitle()).y);
    // Rows stand 15 apart: element 3 is at 45 + 3 × 15 = 90, the outputs' title takes the next
    // step at 105 and the first output row follows at 120. The title uses a step of height but no
    // element index, so that output is element 4.
    EXPECT_EQ(45, At(page->GetElement(0)).y);
    EXPECT_EQ(90, At(page->GetElement(3)).y);
    EXPECT_EQ(105, At(page->GetOutputsTitle()).y);
    EXPECT_EQ(120, At(page->GetElement(4)).y);
    EXPECT_TRUE(page->GetInputsTitle()->IsVisible());
    EXPECT_TRUE(page->GetOutputsTitle()->IsVisible());
    for (int32_t i = 5; i < page->GetNumberOfElements(); ++i) {
        EXPECT_FALSE(page->GetElement(i)->IsVisible()) << i;
        EXPECT_FALSE(page->GetElement(i)->GetConnectionLabel()->IsEnabled()) << i;
    }
}

TEST_F(KalvexConnectionPageTest, AModuleWithoutInputsShowsOutputsWhereInputsWouldStand)
{
    CKalvexConnectionDialog* page = OpenPage(kProgInputs, 100, 20);
    EXPECT_EQ((std::vector<std::string>{"out:Pitch Bend", "out:Pressure", "out:Mod Wheel", "out:Expr. Pedal"}),
              Rows(page));
    EXPECT_FALSE(page->GetInputsTitle()->IsVisible());
    EXPECT_TRUE(page->GetOutputsTitle()->IsVisible());
    // With no input rows the outputs' title moves up to y = 30, where the filter page opened at
    // the same position has its inputs' title, and element 0 is an output.
    EXPECT_EQ(30, At(page->GetOutputsTitle()).y);
    EXPECT_EQ(45, At(page->GetElement(0)).y);
}

TEST_F(KalvexConnectionPageTest, TheJoystickMixerListsItsAudioInputsInReverse)
{
    ASSERT_EQ(0, Program().AddModule(kJoyMixer, 0, -1, -1));
    CKalvexConnectionDialog* page = OpenPage(kJoyMixer);
    EXPECT_EQ((std::vector<std::string>{"in:TRIG", "in:Audio A", "in:Audio B", "in:Audio C", "in:Audio D", "in:Mod X",
                                        "in:Mod Y", "out:AUDIO"}),
              Rows(page));
    // The labels alone do not show the reversal: the row that reads Audio A is the second on the
    // page, yet it stands for port 3. Code that took the row index for the port would address
    // another input.
    EXPECT_EQ(3, page->GetElement(1)->GetPort());
}

TEST_F(KalvexConnectionPageTest, TheSequencerWithMaskOx049ShowsOneOfEachOutputTypeOnASmallerPage)
{
    CKalvexConnectionDialog* page = Make<CKalvexConnectionDialog>();
    page->SetModule(kSequencer);
    // The argument works as a mask of outputs, whatever the method is called: 0x049 has bits 0, 3
    // and 6 set, and three outputs remain. Both setters come before Rebuild.
    page->SetHighlightColour(0x049);
    page->Rebuild();
    // The hidden TRIG input takes its mask bit and no row.
    EXPECT_EQ((std::vector<std::string>{"out:ACCENT 1", "out:Out 1", "out:Trig 1"}), Rows(page));
    EXPECT_EQ(165, page->GetBounds().w);
    EXPECT_EQ(110, page->GetBounds().h);
    EXPECT_EQ(110, page->GetPanel()->GetBounds().h);
    EXPECT_EQ(gSeqColorSoft, page->GetPanel()->mColour);
    EXPECT_EQ(gSeqTextColor, page->GetElement(0)->GetPortLabel()->mTextColour);
    // Another module gets the full page back.
    page->SetModule(kFilter1);
    // No Rebuild comes between, so SetModule itself restores the size.
    EXPECT_EQ(175, page->GetBounds().h);
}

TEST_F(KalvexConnectionPageTest, ThePageTakesTheColoursOfItsModulesSynthType)
{
    // The table covers types 0 to 4 and 7. Type 2 takes the second title colour of its skin, and
    // type 4 has fixed values instead of named skin colours.
    const struct
    {
        int16_t type;
        Colour panel;
        Colour label;
    } cases[] = {
        {0, gKalvexModuleColor2, gKalvexModuleTitle}, {1, gWexaModuleColor2, gWexaModuleTitle},
        {2, gZR46ModuleColor2, gZR46ModuleTitle2},    {3, gDravikModuleColor2, gDravikModuleTitle},
        {4, 0x4A52, 0x7FFF},                          {7, gTovrinModuleColor2, gTovrinModuleTitle},
    };
    // The type is set in the program before a new page is made for each case, so no colour can
    // carry over from the type before.
    for (const auto& c : cases) {
        Program().SetModuleType(kOsc1, c.type);
        CKalvexConnectionDialog* page = Make<CKalvexConnectionDialog>();
        page->SetModule(kOsc1);
        page->Rebuild();
        EXPECT_EQ(c.panel, page->GetPanel()->mColour) << c.type;
        EXPECT_EQ(c.panel, page->GetElement(0)->GetAmountKnob()->mBackgroundColour) << c.type;
        EXPECT_EQ(c.label, page->GetElement(0)->GetPortLabel()->mTextColour) << c.type;
        EXPECT_EQ(c.label, page->GetInputsTitle()->mTextColour) << c.type;
    }
}

TEST_F(KalvexConnectionPageTest, TheArrowsSkipTheHiddenRows)
{
    CKalvexConnectionDialog* page = OpenPage(kFilter1);
    // Focus counts graphics, three to a row: row 3 starts at 3 × 3 = 9 and the output row, row 4,
    // at 12. Event 205 moves down and 204 up.
    page->SetFocus(9, false);
    page->HandleEvent(205, 1);
    EXPECT_EQ(12, page->GetFocus()) << "down from row 3 to the output row";
    page->HandleEvent(205, 1);
    EXPECT_EQ(12, page->GetFocus()) << "nothing below the last row in use";
    page->HandleEvent(204, 1);
    EXPECT_EQ(9, page->GetFocus());
}

TEST_F(KalvexConnectionPageTest, ExitOutsideEditModeTellsTheOwnerOnceAndCloseClosesThePopup)
{
    ASSERT_GE(Connect(kMonoLfo1, 0, kFilter1, 1), 0);
    CKalvexConnectionDialog* page = OpenPage(kFilter1);
    ClosingOwner owner;
    page->SetOwnerDialog(&owner);
    // Graphic 4 is the second graphic of row 1 (3 + 1), the amount knob of the filter input that
    // was just connected.
    page->SetFocus(4, false);
    page->SelectGraphic(4);
    ASSERT_TRUE(page->IsEditing()) << "the knob is edited";
    page->HandleEvent(189, 1);
    EXPECT_EQ(0, owner.mCloses) << "EXIT leaves the edit first";
    EXPECT_FALSE(page->IsEditing());
    page->HandleEvent(189, 1);
    EXPECT_EQ(1, owner.mCloses);
    // Close notifies the owner too, so the count rises from 1 to 2. An owner must accept more than
    // one notice from the same page.
    page->Close();
    EXPECT_EQ(2, owner.mCloses);
    EXPECT_FALSE(page->IsOpen());
}

TEST_F(KalvexConnectionPageTest, TheTitleTextsShowTheirLabels)
{
    CKalvexConnectionDialog* page = Make<CKalvexConnectionDialog>();
    EXPECT_FALSE(page->GetPageTitle()->IsVisible());
    page->SetTitleText("STEP 1");
    page->SetInputsText("In:");
    page->SetOutputsText("Out:");
    EXPECT_TRUE(page->GetPageTitle()->IsVisible());
    EXPECT_STREQ("STEP 1", page->GetPageTitle()->GetText());
    EXPECT_STREQ("In:", page->GetInputsTitle()->GetText());
    EXPECT_STREQ("Out:", page->GetOutputsTitle()->GetText());
}

struct PictureCase
{
    const char* golden;
    int32_t module;
    int16_t type;  // -1: the module is not added
    // Passed to SetHighlightColour. 0x03FF has the ten low bits set; 0x049 is the mask of the
    // sequencer test above.
    uint16_t outputMask;
};

TEST_F(KalvexConnectionPageTest, PicturesOfTheProductPage)
{
    const PictureCase cases[] = {
        {"ConnectionPageFilter1", kFilter1, -1, 0x03FF},
        {"ConnectionPageOscillatorType1", 2, 1, 0x03FF},
        {"ConnectionPageJoystickMixer", kJoyMixer, 0, 0x03FF},
        {"ConnectionPageSequencer", kSequencer, -1, 0x049},
    };
    // Filter inputs 0 and 1 are connected before the first picture, which shows that module. The
    // cases share one program, so a module added for one is still there for the next.
    ASSERT_GE(Connect(kMonoLfo1, 0, kFilter1, 1), 0);
    ASSERT_GE(Connect(kOsc1, 0, kFilter1, 0), 0);
    for (const PictureCase& c : cases) {
        if (c.type >= 0) {
            ASSERT_EQ(0, Program().AddModule(c.module, c.type, -1, -1)) << c.golden;
        }
        // The whole screen is cleared for each case; otherwise pixels of the previous page could
        // end up in the next comparison.
        CDisplay::SetBackgroundColour(0);
        CDisplay::DrawRectangle(Rect{0, 0, kScreenWidth, kScreenHeight}, kDrawFill);
        CKalvexConnectionDialog* page = Make<CKalvexConnectionDialog>();
        page->SetPosition(Point{80, 25});
        page->SetModule(c.module);
        page->SetHighlightColour(c.outputMask);
        page->Rebuild();
        // Drawn without the plane stack, so that the menu bar's state is not in the picture.
        page->SetActive(true);
        page->Draw();
        DisplayTest::ExpectGolden(c.golden);
    }
}

}  // namespace
}  // namespace ConnectionPageTest
}  // namespace UC
