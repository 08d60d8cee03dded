// The Wexa rack panel: the arrows over the 15 mini panels, Enter opening the ring modulator's page or
// the work-in-progress page (and nothing on Pre, or on EnvFol before any page), the VCO1 sliders
// bound to the current slot, the focused panel's frame, and the page's picture.
#include <gtest/gtest.h>

#include <string>

#include "HighLevel/ModuleDialogs.h"
#include "HighLevel/SynthModuleDialog.h"
#include "HighLevel/Template/TemplateManager.h"
#include "HighLevel/Template/Wexa/CWexaDialog.h"
#include "HighLevel/Template/Wexa/CWexaDialogPanels.h"
#include "HighLevel/Template/Wexa/CWexaWorkInProgress.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/CWexaBitmapSliderSmall.h"
#include "LowLevel/Plan/PlanManager.h"
#include "tests/HighLevel/DiagramFixture.h"
#include "tests/LowLevel/DisplayGolden.h"

namespace UC {
namespace {

using FrameTest::DiagramFixture;

// Steers the rack by focus index and key, and reads the result from the focus, the plan stack, the
// slider bindings and the frame colours. Most tests use the rack dialog owned by the template
// manager, which is shared between tests; those about opening pages build a CWexaDialog of their
// own, so that no page counts as opened yet. SetUp gives all four layers the Wexa template, and
// TearDown empties the plan stack and returns them to Kalvex. ShowRack must clear the focus before
// it shows the page, or the last test's focus would carry over.
constexpr int32_t kLeft = 206;
constexpr int32_t kRight = 207;
constexpr int32_t kUp = 204;
constexpr int32_t kDown = 205;
constexpr int32_t kEnter = 190;

class WexaRackPanelTest : public DiagramFixture
{
protected:
    void SetUp() override
    {
        DiagramFixture::SetUp();
        // The module pages must be registered before a panel is constructed, because a panel takes
        // its ring modulator page from the registry at that moment.
        CreateModuleDialogs();
        for (uint32_t layer = 0; layer < 4; ++layer)
            TemplateManager::GetInstance().SetLayerTemplate(layer, SYNTH_TYPE_WEXA);
    }
    void TearDown() override
    {
        // This also closes a page left open by a test that an ASSERT ended early.
        PlanManager::GetInstance()->PopAllPlans(false);
        for (uint32_t layer = 0; layer < 4; ++layer)
            TemplateManager::GetInstance().SetLayerTemplate(layer, SYNTH_TYPE_KALVEX);
        DiagramFixture::TearDown();
    }
    static CWexaDialog* Rack()
    {
        // The cast is unchecked: it relies on the Wexa template's rack dialog being a CWexaDialog.
        return static_cast<CWexaDialog*>(TemplateManager::GetInstance().GetTemplate(SYNTH_TYPE_WEXA)->GetRackDialog());
    }
    // The panel lives for the run: each test starts it without a focus.
    static void ShowRack(int8_t inFocus)
    {
        Rack()->SetFocus(CDialog::kNoFocus, true);
        Pages()->SetPage(14);
        Rack()->SetFocus(inFocus, false);
    }
    static NaviguableGraphic* Top()
    {
        // The top plan is the last one, so at least one must be on the stack; with none the index
        // would be -1.
        PlanManager* plans = PlanManager::GetInstance();
        return plans->GetPlanDialog(plans->GetPlanCount() - 1);
    }
    // Position and size as one text, such as "85,95 150x42", let a single comparison report all
    // four numbers on failure.
    static std::string Place(NaviguableGraphic* inDialog)
    {
        const Rect r = inDialog->GetBounds();
        return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" + std::to_string(r.h);
    }
    // A slot with oscillator 1, its parameters built.
    static void WithOscillator(int32_t inSlot)
    {
        // The module goes in first, since the parameters are built from the modules the slot
        // holds.
        Program(inSlot).AddModule(1, 0, -1, -1);
        UIParameterManager::GetInstance()->InitSlotParameters(inSlot);
    }
};

TEST_F(WexaRackPanelTest, TheArrowsFollowTheNavigationTable)
{
    // The neighbours come from a table and cannot be computed from the index: Up from 0 and Down
    // from 2 both land on 11, and Right from 14 wraps round to 0.
    const struct
    {
        int8_t from;
        int32_t key;
        int8_t to;
    } cases[] = {
        {13, kRight, 14}, {14, kRight, 0}, {11, kDown, 0}, {0, kUp, 11},  {0, kLeft, 14},
        {7, kDown, 8},    {8, kUp, 7},     {2, kDown, 11}, {10, kRight, 11}, {12, kUp, 4},
    };
    ShowRack(0);
    for (const auto& c : cases) {
        // The start is set anew for each case, so one wrong move does not spoil the cases after
        // it.
        Rack()->SetFocus(c.from, false);
        Rack()->HandleEvent(c.key, 1);
        // The int conversion prints the panel as a number; an int8_t would be streamed as a
        // character.
        EXPECT_EQ(c.to, Rack()->GetFocus()) << "from " << int(c.from) << " key " << c.key;
    }
}

// A panel of its own, built after the registry as the template manager's is in the program.
TEST_F(WexaRackPanelTest, EnterOpensTheRingModPageOrTheWorkInProgressPageAndEnvFolReopensTheLast)
{
    ShowRack(0);
    CWexaDialog panel;
    const auto enter = [&panel](int8_t inPanel) {
        panel.SetFocus(inPanel, true);
        panel.HandleEvent(kEnter, 1);
    };
    // Plans are counted relative to this base, as the rack page below already takes part in the
    // stack.
    const int32_t base = PlanManager::GetInstance()->GetPlanCount();
    enter(CWexaDialog::kPre);
    enter(CWexaDialog::kEnvFol);
    EXPECT_EQ(base, PlanManager::GetInstance()->GetPlanCount()) << "Pre, and EnvFol before any page, open nothing";

    enter(CWexaDialog::kRingMod);
    ASSERT_NE(nullptr, panel.GetRingModPage());
    EXPECT_EQ(panel.GetRingModPage(), sModuleDialogs[CWexaDialog::kRingModEntry]);
    EXPECT_EQ(static_cast<NaviguableGraphic*>(panel.GetRingModPage()), Top());
    EXPECT_EQ(0, Top()->GetPosition().x);
    EXPECT_EQ(0, Top()->GetPosition().y);
    PlanManager::GetInstance()->CloseTopPopup(false);

    enter(6);
    NaviguableGraphic* progress = Top();
    ASSERT_EQ(static_cast<NaviguableGraphic*>(panel.GetWorkInProgressPage()), progress);
    EXPECT_EQ("85,95 150x42", Place(progress));
    PlanManager::GetInstance()->CloseTopPopup(false);
    EXPECT_EQ(base, PlanManager::GetInstance()->GetPlanCount());

    // Panel 6 was entered after the ring modulator, so the last page is the work-in-progress one
    // and EnvFol must bring back that same object at the same place.
    enter(CWexaDialog::kEnvFol);
    EXPECT_EQ(progress, Top()) << "EnvFol opens the page opened last";
    EXPECT_EQ("85,95 150x42", Place(Top()));
    PlanManager::GetInstance()->CloseTopPopup(false);
}

TEST_F(WexaRackPanelTest, WithoutARingModPageTheRingModPanelOpensNothing)
{
    // The entry is empty only while the panel is constructed, and nothing in between can return
    // early and leave it so. Putting it back does not give this panel a page, since it looked only
    // once.
    SynthModuleDialog* saved = sModuleDialogs[CWexaDialog::kRingModEntry];
    sModuleDialogs[CWexaDialog::kRingModEntry] = nullptr;
    CWexaDialog panel;
    sModuleDialogs[CWexaDialog::kRingModEntry] = saved;
    const int32_t base = PlanManager::GetInstance()->GetPlanCount();
    panel.SetFocus(CWexaDialog::kRingMod, true);
    panel.SelectGraphic(CWexaDialog::kRingMod);
    // A ring modulator panel that opened nothing must not count as the last page either.
    panel.SelectGraphic(CWexaDialog::kEnvFol);
    EXPECT_EQ(base, PlanManager::GetInstance()->GetPlanCount());
    EXPECT_EQ(nullptr, panel.GetOpenedPage());
}

TEST_F(WexaRackPanelTest, TheVco1SlidersFollowTheCurrentSlotAndRestWithoutOscillatorOne)
{
    WithOscillator(1);
    WithOscillator(2);
    CWexaMiniPanel* vco1 = Rack()->GetPanel(3);
    const struct
    {
        int32_t slot;
    } slots[] = {{2}, {1}};
    // Both slots hold the same module and parameter ids, so only the target tells the bindings
    // apart. Slot 1 comes last, which leaves the sliders bound to it for the check of slot 3
    // below.
    for (const auto& s : slots) {
        CPresetManager::sCurrentSlot = s.slot;
        Rack()->Update();
        // The order is descending: slider 0 holds parameter 10 and slider 1 holds parameter 9.
        const int32_t expected[2] = {10, 9};
        for (int32_t i = 0; i < 2; ++i) {
            UIParameter* bound = vco1->GetHorizontalSlider(i)->GetUIParameter();
            ASSERT_NE(nullptr, bound) << s.slot << " slider " << i;
            EXPECT_EQ(s.slot, bound->GetTarget());
            EXPECT_EQ(1, bound->GetModuleId());
            EXPECT_EQ(expected[i], bound->GetParameterId());
        }
    }
    for (int32_t panel = 0; panel < CWexaDialog::kPanelCount; ++panel) {
        for (int32_t i = 0; i < CWexaMiniPanel::kMaxHorizontalSliders; ++i) {
            CWexaBitmapSliderSmall* slider = Rack()->GetPanel(panel)->GetHorizontalSlider(i);
            // A panel may have fewer sliders than the maximum, in which case the getter returns
            // null for the rest.
            if (panel != 3 && slider != nullptr) {
                EXPECT_EQ(nullptr, slider->GetUIParameter()) << "panel " << panel << " binds nothing";
            }
        }
    }

    // Slot 3 holds no oscillator 1: the sliders let go of slot 1's parameters, and nothing is reported.
    WidgetTest::AssertCapture asserts;
    CPresetManager::sCurrentSlot = 3;
    Rack()->Update();
    EXPECT_EQ(nullptr, vco1->GetHorizontalSlider(0)->GetUIParameter());
    EXPECT_EQ(nullptr, vco1->GetHorizontalSlider(1)->GetUIParameter());
    EXPECT_TRUE(asserts.Nothing());
}

TEST_F(WexaRackPanelTest, TheFocusedPanelsFrameTakesTheHighlightColour)
{
    ShowRack(4);
    EXPECT_EQ(CWexaDialog::kHighlightColour, Rack()->GetPanel(4)->GetFrame()->mForegroundColour);
    // Right moves the focus from 4 to 5, so two frames must change: the one left goes back to the
    // plain colour and the one entered is highlighted.
    Rack()->HandleEvent(kRight, 1);
    EXPECT_EQ(CWexaDialog::kPanelColour, Rack()->GetPanel(4)->GetFrame()->mForegroundColour);
    EXPECT_EQ(CWexaDialog::kHighlightColour, Rack()->GetPanel(5)->GetFrame()->mForegroundColour);
}

TEST_F(WexaRackPanelTest, TheRackPagePicture)
{
    WithOscillator(1);
    ShowRack(3);
    // Drawn whole: a focus change before redraws only the panels it touches.
    Rack()->Draw();
#ifdef RZ_HAVE_PNG
    // The comparison needs PNG support; a build without it only checks that drawing the page runs
    // through.
    DisplayTest::ExpectGolden("WexaRackPanel");
#endif
}

}  // namespace
}  // namespace UC
