// The Dravik rack panel: the arrows over the eight panels, the push and the module keys opening and
// closing the zoom pages at their places, the knobs following the current slot, the output panel's
// idle knob, and the red shapes kept on top of the focused panel and its neighbours.
#include <gtest/gtest.h>

#include "HighLevel/Template/Dravik/CDravikDialog.h"
#include "HighLevel/Template/Dravik/CDravikDialogPanels.h"
#include "HighLevel/Template/Dravik/CDravikModules.h"
#include "LowLevel/TemplateKnobs.h"
#include "tests/HighLevel/DravikFixture.h"
#include "tests/LowLevel/DisplayGolden.h"

namespace UC {
namespace {

using FrameTest::DravikFixture;

// Drives a CDravikDialog through key events, direct selections and module numbers, then reads back
// its focus, the top plan, its knobs' parameters and the pixels it drew. The fixture gives four
// layers the Dravik template and builds the panel; Show hands the plan list a bare pointer to it,
// so tests that send keys or look at pixels call Show first. An open zoom page is one more plan
// above the panel, which is why a test compares the plan count with the one taken before any page
// opened.
constexpr int32_t kLeft = 206;
constexpr int32_t kRight = 207;
constexpr int32_t kUp = 204;
constexpr int32_t kDown = 205;
constexpr int32_t kEnter = 190;

class DravikRackPanelTest : public DravikFixture
{
protected:
    void SetUp() override
    {
        DravikFixture::SetUp();
        for (uint32_t layer = 0; layer < 4; ++layer)
            TemplateManager::GetInstance().SetLayerTemplate(layer, SYNTH_TYPE_DRAVIK);
        // Built after the base SetUp, which creates the module dialogs and puts the modules whose
        // parameters the panel shows into the four slots.
        mPanel.reset(new CDravikDialog());
        mPanel->SetPosition(Point{0, 18});
    }
    void TearDown() override
    {
        // The plan list may still hold the raw pointer pushed by Show, so it is emptied before the
        // panel is destroyed; the other order would leave it pointing at a dead dialog.
        PlanManager::GetInstance()->PopAllPlans(false);
        mPanel.reset();
        for (uint32_t layer = 0; layer < 4; ++layer)
            TemplateManager::GetInstance().SetLayerTemplate(layer, SYNTH_TYPE_KALVEX);
        DravikFixture::TearDown();
    }
    // Shown as the RACK page shows it.
    void Show(int8_t inFocus)
    {
        Pages()->SetPage(0);
        PlanManager::GetInstance()->PushPlan(mPanel.get(), kPlanActivate);
        mPanel->SetFocus(inFocus, false);
    }
    static std::string Place(NaviguableGraphic* inDialog)
    {
        const Rect r = inDialog->GetBounds();
        return std::to_string(r.x) + "," + std::to_string(r.y);
    }

    std::unique_ptr<CDravikDialog> mPanel;
};

TEST_F(DravikRackPanelTest, TheArrowsFollowTheNavigationTable)
{
    // The moves are not symmetric: down from 4 lands on 7, but up from 7 goes to 2. At the ends,
    // left from 0 and right from 7, the focus stays where it is.
    const struct
    {
        int8_t from;
        int32_t key;
        int8_t to;
    } cases[] = {
        {1, kRight, 2}, {0, kDown, 2}, {7, kUp, 2}, {1, kDown, 5}, {0, kLeft, 0}, {7, kRight, 7},
        {3, kUp, 0},    {6, kUp, 1},   {4, kDown, 7}, {5, kLeft, 4},
    };
    Show(0);
    for (const auto& c : cases) {
        mPanel->SetFocus(c.from, false);
        mPanel->HandleEvent(c.key, 1);
        EXPECT_EQ(c.to, mPanel->GetFocus()) << "from " << int(c.from) << " key " << c.key;
    }
}

TEST_F(DravikRackPanelTest, ThePushAndTheModuleKeysOpenAndCloseTheZoomPages)
{
    Show(CDravikDialog::kOscillatorPanel);
    const int32_t base = PlanManager::GetInstance()->GetPlanCount();
    mPanel->HandleEvent(kEnter, 1);
    ASSERT_EQ(static_cast<NaviguableGraphic*>(mPanel->GetPage(3)), Top());
    EXPECT_NE(nullptr, dynamic_cast<CDravOsc*>(Top()));
    EXPECT_EQ("35,15", Place(Top()));
    EXPECT_FALSE(mPanel->IsEditing()) << "the panel never edits";
    // Module 2 belongs to the page that Enter opened, so its key acts as a toggle and takes the
    // page off again.
    mPanel->SelectPanelOfModule(2);
    EXPECT_EQ(base, PlanManager::GetInstance()->GetPlanCount()) << "oscillator 2's key closes its page";

    // Modules 10, 14 and 15 share page 5 and therefore its place. Each round opens and closes its
    // page, so the next one starts from the base count.
    const struct
    {
        int32_t module;
        int32_t page;
        const char* place;
    } keys[] = {{10, 5, "100,20"}, {14, 5, "100,20"}, {15, 5, "100,20"}, {22, 6, "140,41"}, {53, 1, "120,40"}};
    for (const auto& k : keys) {
        mPanel->SelectPanelOfModule(k.module);
        ASSERT_EQ(static_cast<NaviguableGraphic*>(mPanel->GetPage(k.page)), Top()) << k.module;
        EXPECT_EQ(k.place, Place(Top())) << k.module;
        mPanel->SelectPanelOfModule(k.module);
        EXPECT_EQ(base, PlanManager::GetInstance()->GetPlanCount()) << k.module << " pressed again closes it";
    }
    mPanel->SelectPanelOfModule(0);
    EXPECT_EQ(base, PlanManager::GetInstance()->GetPlanCount()) << "the keyboard opens nothing";
    mPanel->SelectGraphic(8);
    mPanel->SelectGraphic(-1);
    EXPECT_EQ(base, PlanManager::GetInstance()->GetPlanCount()) << "a selection outside 0 to 7 is ignored";
}

TEST_F(DravikRackPanelTest, TheKnobsFollowTheCurrentSlotAndTheOutputsLowerKnobNever)
{
    // Target 0 is meant literally, and there the parameter number grows with the slot: 9 for slot
    // 1, 18 for slot 2. Target 1 just marks a parameter of the current slot, whose number stays
    // the same.
    const struct
    {
        int32_t panel, knob, target, module, parameter;
    } bound[] = {
        {2, 0, 0, 82, 9}, {2, 1, 1, 57, 12}, {3, 0, 1, 1, 7},   {3, 4, 1, 3, 10},
        {4, 3, 1, 30, 11}, {5, 2, 1, 44, 7},  {6, 0, 1, 59, 7}, {7, 0, 1, 57, 7},
    };
    for (int32_t slot : {1, 2}) {
        CPresetManager::sCurrentSlot = slot;
        mPanel->Update();
        for (const auto& b : bound) {
            UIParameter* parameter = mPanel->GetPanel(b.panel)->GetKnob(b.knob)->GetUIParameter();
            ASSERT_NE(nullptr, parameter) << b.panel << "/" << b.knob;
            EXPECT_EQ(b.target == 0 ? 0 : slot, parameter->GetTarget()) << b.panel << "/" << b.knob;
            EXPECT_EQ(b.module, parameter->GetModuleId()) << b.panel << "/" << b.knob;
            EXPECT_EQ(b.target == 0 ? b.parameter * slot : b.parameter, parameter->GetParameterId());
        }
        EXPECT_EQ(nullptr, mPanel->GetPanel(6)->GetKnob(1)->GetUIParameter());
    }
}

TEST_F(DravikRackPanelTest, TheRedShapesStayOnTopOfTheFocusedPanels)
{
    Show(2);
    mPanel->SetFocus(3, false);
    // The overlay's top-left corner is (0, 34) in the panel, 18 lines below the screen's top; each
    // pixel looked at lies inside the focused panel or a neighbour that the focus redrew.
    const Point reds[] = {{40, 18}, {191, 5}, {191, 15}, {191, 25}};
    for (const Point& red : reds)
        EXPECT_EQ(0x6D25, DisplayTest::FrameBufferMemory()[(red.x + 10) + 320 * (34 + 18 + red.y + 3)] & 0x7FFF)
            << red.x << "," << red.y;
    EXPECT_EQ(CDravikMiniPanel::kHighlightColour, mPanel->GetPanel(3)->GetFrame()->mBackgroundColour);
    EXPECT_EQ(CDravikMiniPanel::kHighlightColour, mPanel->GetPanel(3)->GetKnob(0)->mBackgroundColour);
    // Panel 2 had the focus from Show, so losing it must bring the normal colour back.
    EXPECT_EQ(CDravikMiniPanel::kNormalColour, mPanel->GetPanel(2)->GetFrame()->mBackgroundColour);
    mPanel->Draw();
    mPanel->SetFocus(3, false);
#ifdef RZ_HAVE_PNG
    DisplayTest::ExpectGolden("DravikRackPanel");
#endif
}

}  // namespace
}  // namespace UC
