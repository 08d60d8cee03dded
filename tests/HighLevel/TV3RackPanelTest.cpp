// The TV3 rack panel, its mini panels and its zoom pages over a TV3 program: the focus and its
// highlight walked by the arrows and the encoder, the pages opened at their places, the bindings to
// the current slot, the lamps, the unbound controls, and the VCO-1 knob's second parameter.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "HighLevel/CPresetManager.h"
#include "HighLevel/Controllers/HardControllerManager.h"
#include "HighLevel/ModuleDialogs.h"
#include "HighLevel/Template/TV3/CTV3ZoomPage.h"
#include "HighLevel/Template/TV3/CTovrinDialog.h"
#include "HighLevel/Template/TV3/CTovrinMiniPanel.h"
#include "HighLevel/Template/TemplateManager.h"
#include "LowLevel/CKnob1.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/CTV3Button.h"
#include "LowLevel/CTV3ModuleLabel.h"
#include "LowLevel/CTV3Slider.h"
#include "LowLevel/CTV3Switch.h"
#include "LowLevel/Plan/PlanManager.h"
#include "tests/HighLevel/DiagramFixture.h"
#include "tests/HighLevel/TV3Programs.h"
#include "tests/LowLevel/WidgetTestFixture.h"
#include "tests/LowLevel/DisplayGolden.h"

namespace UC {
namespace {

// The values serve as indexes: page numbers, focus values of the rack and rows of the expected
// tables, so their order must match the rack's. For the mini panels they hold from 0 to 11 only.
// kPerf is 12, but panels 12 to 16 are decorations, so its panel is number 17.
enum Section : int8_t { kCtrl, kLfo, kVcoMod, kVco1, kVco2, kMix, kHpf, kVcf, kVca, kEnv1, kEnv2, kArpeggio, kPerf };
// Control numbers as they reach UIThreadProcessControl. For the encoder the value that comes with
// it is the step, +1 or -1; for the keys the tests send 1.
constexpr int32_t kUp = 204, kDown = 205, kLeft = 206, kRight = 207, kEncoder = 64, kEnter = 190, kExit = 189;

// The rack dialog, its pages and the current slot outlive a single test, so a test may start from
// a known focus only because TearDown puts them back.
class TV3RackPanelTest : public FrameTest::DiagramFixture
{
protected:
    // Popups are closed first, while the rack and the TV3 template are still in place, then the
    // focus, the templates and the current slot are restored, and the base fixture is torn down
    // last.
    void TearDown() override
    {
        // A test that fails at an ASSERT returns early and may leave a zoom page open; closing
        // down to one plan removes it and keeps the bottom plan.
        while (Plans()->GetPlanCount() > 1)
            Plans()->CloseTopPopup(false);
        // The rack and its zoom pages live for the run: the next test's first showing focuses CTRL
        // again, and each page opens on its first control.
        Rack()->SetFocus(kCtrl, true);
        for (int32_t section = kCtrl; section <= kPerf; ++section) {
            Page(section)->SetFocus(0, true);
            Page(section)->SetFocus(CDialog::kNoFocus, true);
        }
        // LoadTV3 sets the templates of all four slots from their programs; this undoes it, so a
        // later test does not inherit TV3.
        for (uint32_t layer = 0; layer < 4; ++layer)
            TemplateManager::GetInstance().SetLayerTemplate(layer, SYNTH_TYPE_KALVEX);
        CPresetManager::sCurrentSlot = 1;
        DiagramFixture::TearDown();
    }

    static PlanManager* Plans() { return PlanManager::GetInstance(); }
    // The cast is unchecked: it relies on the TV3 template's rack dialog being a CTovrinDialog.
    // Page relies in the same way on each page being a CTV3ZoomPage.
    static CTovrinDialog* Rack()
    {
        return static_cast<CTovrinDialog*>(TemplateManager::GetInstance().GetTemplate(SYNTH_TYPE_TV3)->GetRackDialog());
    }
    static CTV3ZoomPage* Page(int32_t inSection) { return static_cast<CTV3ZoomPage*>(Rack()->GetPage(inSection)); }
    // The mini panel of a section: the decorations stand between ARPEGGIO and the performance controls.
    static CTovrinMiniPanel* Panel(int32_t inSection) { return Rack()->GetPanel(inSection == kPerf ? 17 : inSection); }

    // Slots 1 to inSlots hold the TV3 program and are loaded as a preset load brings them up.
    void LoadTV3(int32_t inSlots = 1)
    {
        for (int32_t slot = 1; slot <= inSlots; ++slot)
            TV3Programs::Build(Program(slot));
        // All four slots go through the template steps, not just those that were given the TV3
        // program, and PostLoad runs once after the last of them.
        for (int32_t slot = 0; slot < 4; ++slot) {
            CPresetManager::PrepareSlotTemplate(slot);
            CPresetManager::SetSlotTemplateFromProgram(slot);
        }
        CPresetManager::PostLoad(false);
        // Drops what the load itself sent, so a test that expects mSent to be empty sees only what
        // its own actions cause.
        mLink.mSent.clear();
    }
    // The result is null when the slot's program has no such parameter; tests compare against it
    // or check it before they use it. The arguments read as in the tests' notation: 79:28 is
    // module 79, index 28.
    static UIParameter* Parameter(int32_t inSlot, int32_t inModule, int32_t inIndex)
    {
        return UIParameterManager::GetInstance()->GetUIParameter(inSlot, inModule, inIndex);
    }
    // Sets the value and then calls the listeners explicitly, so bound widgets are told even when
    // the value is the one already held. The ASSERT leaves only this helper on a null parameter;
    // the calling test goes on.
    static void SetAndNotify(UIParameter* inParameter, int16_t inValue)
    {
        ASSERT_NE(inParameter, nullptr);
        inParameter->SetValue(inValue, 0, 0, false);
        inParameter->NotifyListeners();
    }
    // The key reaches the dialog on top, as the panel's navigation keys do.
    static void Key(int32_t inControl, int16_t inValue = 1) { Plans()->UIThreadProcessControl(inControl, inValue); }
    // The slot must be current before the page is set, because the widgets bind to the slot that
    // is current when the rack is shown. Calling it again with another slot binds them anew.
    void ShowRack(int32_t inSlot = 1)
    {
        CPresetManager::sCurrentSlot = inSlot;
        Pages()->SetPage(14);
    }
    // The frame's fill tells whether a panel is highlighted: 0x7DE7 is the orange of the focused
    // one, 0x3DEC the grey of the others.
    static Colour FillOf(CTovrinMiniPanel* inPanel) { return inPanel->GetFrameRectangle()->mBackgroundColour; }
    // Gives null when the widget is of another type. The lamp tests dereference the result
    // directly, so a widget that is not a CTV3Button at that index stops the run.
    template <typename T>
    static T* As(SimpleGraphicControl* inControl)
    {
        return dynamic_cast<T*>(inControl);
    }
};

TEST_F(TV3RackPanelTest, TheFirstRackPageFocusesCtrlInOrangeInsideTheFocusFrame)
{
    LoadTV3();
    ShowRack();
    ASSERT_EQ(Pages()->GetCurrentDialog(), Rack());
    EXPECT_EQ(Rack()->GetFocus(), kCtrl);
    EXPECT_EQ(FillOf(Panel(kCtrl)), 0x7DE7);
    EXPECT_EQ(FillOf(Panel(kLfo)), 0x3DEC);
    const Rect frame = Rack()->GetFocusFrame().GetBounds();
    const Rect ctrl = Panel(kCtrl)->GetBounds();
    // The rectangles are compared as vectors so that a failure prints all four numbers of both.
    EXPECT_EQ(std::vector<int>({frame.x, frame.y, frame.w, frame.h}), std::vector<int>({ctrl.x, ctrl.y, ctrl.w, ctrl.h}));
    EXPECT_EQ(std::vector<int>({ctrl.x, ctrl.y, ctrl.w, ctrl.h}), std::vector<int>({3, 34, 43, 40}));
    DisplayTest::ExpectGolden("TV3RackPanel");
}

// The neighbours are not symmetric, so each direction is listed by itself: HPF goes up to CTRL,
// but CTRL goes down to MIX. ARPEGGIO goes up to MIX, whichever panel led down to it. A move with
// no neighbour leaves the focus where it is.
TEST_F(TV3RackPanelTest, TheArrowsFollowTheNeighbourTables)
{
    LoadTV3();
    ShowRack();
    const struct
    {
        int8_t from;
        int32_t key;
        int8_t to;
    } moves[] = {
        {kVco1, kDown, kEnv1},     {kEnv1, kUp, kVco1},         {kHpf, kUp, kCtrl},        {kVcf, kUp, kLfo},
        {kVca, kUp, kVcoMod},      {kMix, kUp, kCtrl},          {kEnv2, kUp, kVco2},       {kCtrl, kDown, kMix},
        {kLfo, kDown, kHpf},       {kVcoMod, kDown, kVcf},      {kVco2, kDown, kEnv2},     {kMix, kDown, kArpeggio},
        {kHpf, kDown, kArpeggio},  {kVcf, kDown, kArpeggio},    {kVca, kDown, kArpeggio},  {kEnv1, kDown, kArpeggio},
        {kEnv2, kDown, kArpeggio}, {kArpeggio, kUp, kMix},      {kArpeggio, kDown, kPerf}, {kPerf, kUp, kArpeggio},
        {kArpeggio, kLeft, kArpeggio}, {kArpeggio, kRight, kArpeggio}, {kCtrl, kLeft, kCtrl}, {kVco2, kRight, kVco2},
        {kMix, kLeft, kMix},       {kEnv2, kRight, kEnv2},      {kPerf, kDown, kPerf},     {kPerf, kLeft, kPerf},
        {kPerf, kRight, kPerf},    {kVcf, kLeft, kHpf},         {kEnv1, kRight, kEnv2},
    };
    // Each move sets its own starting focus, so one wrong entry does not spoil those after it. The
    // int cast in the message prints the int8_t as a number and not as a character.
    for (const auto& move : moves) {
        Rack()->SetFocus(move.from, false);
        Key(move.key);
        EXPECT_EQ(Rack()->GetFocus(), move.to) << "from " << int(move.from) << " key " << move.key;
    }
    // The five sections of the upper row have nothing above them.
    for (int8_t upper : {kCtrl, kLfo, kVcoMod, kVco1, kVco2}) {
        Rack()->SetFocus(upper, false);
        Key(kUp);
        EXPECT_EQ(Rack()->GetFocus(), upper);
    }
    // The focus moved the highlight: the last panel left is grey again, the new one orange.
    Rack()->SetFocus(kVcf, false);
    Key(kUp);
    EXPECT_EQ(FillOf(Panel(kVcf)), 0x3DEC);
    EXPECT_EQ(FillOf(Panel(kLfo)), 0x7DE7);
}

TEST_F(TV3RackPanelTest, TheEncoderWalksTheSectionsAndStopsAtBothEnds)
{
    LoadTV3();
    ShowRack();
    // A step back from the first section must stay at 0 and not wrap round to 12.
    Key(kEncoder, -1);
    EXPECT_EQ(Rack()->GetFocus(), kCtrl);
    std::vector<int> walked = {Rack()->GetFocus()};
    // Twelve steps lead from 0 to 12; the two left over must stay there, which gives 12 three
    // times at the end of the list.
    for (int i = 0; i < 14; ++i) {
        Key(kEncoder, 1);
        walked.push_back(Rack()->GetFocus());
    }
    EXPECT_EQ(walked, std::vector<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 12, 12}));
    // No decoration is ever highlighted.
    for (int32_t decoration = 12; decoration <= 16; ++decoration)
        EXPECT_EQ(FillOf(Rack()->GetPanel(decoration)), 0x3DEC) << decoration;
}

TEST_F(TV3RackPanelTest, EnterOpensTheSectionsPageAtItsPlaceAndExitKeepsTheFocus)
{
    LoadTV3();
    ShowRack();
    const struct
    {
        int8_t section;
        int16_t x, y, w, h;
    } pages[] = {{kEnv1, 100, 78, 186, 99}, {kPerf, 50, 50, 220, 135}, {kCtrl, 10, 30, 86, 98}, {kVcf, 40, 78, 200, 100}};
    for (const auto& page : pages) {
        Rack()->SetFocus(page.section, false);
        Key(kEnter);
        // The test stops here if the page did not open, since the Exit below would otherwise go to
        // the rack.
        ASSERT_TRUE(Page(page.section)->IsOpenPopup()) << int(page.section);
        const Rect at = Page(page.section)->GetBounds();
        EXPECT_EQ(std::vector<int>({at.x, at.y, at.w, at.h}), std::vector<int>({page.x, page.y, page.w, page.h}));
        // Enter on the rack opens a page; it must not put the rack itself into editing.
        EXPECT_FALSE(Rack()->IsEditing());
        Key(kExit);
        EXPECT_FALSE(Page(page.section)->IsOpenPopup());
        EXPECT_EQ(Rack()->GetFocus(), page.section);
        EXPECT_EQ(FillOf(Panel(page.section)), 0x7DE7);
    }
}

TEST_F(TV3RackPanelTest, HighlightRecoloursTheFrameSlidersAndKnobsOnly)
{
    LoadTV3();
    ShowRack();
    const auto widgetColours = [](int32_t inSection) {
        std::vector<int> colours;
        // The walk ends at the first index for which GetWidget gives null. Widgets that are
        // neither slider, knob nor switch add nothing to the list. Lever colours are stored
        // negated, so a lever can't pass for a slider or knob.
        for (int32_t i = 0; SimpleGraphicControl* widget = Panel(inSection)->GetWidget(i); ++i) {
            if (auto* slider = dynamic_cast<CTV3Slider*>(widget))
                colours.push_back(slider->mBackgroundColour);
            else if (auto* knob = dynamic_cast<CKnob1*>(widget))
                colours.push_back(knob->mBackgroundColour);
            else if (auto* lever = dynamic_cast<CTV3Switch*>(widget))
                colours.push_back(-lever->mLeverColour);
        }
        return colours;
    };
    const int o = 0x7DE7, g = 0x3DEC, lever = -0x739C;
    Rack()->SetFocus(kVcf, false);
    EXPECT_EQ(FillOf(Panel(kVcf)), o);
    EXPECT_EQ(widgetColours(kVcf), std::vector<int>({o, o, o, o, o, lever, lever})) << "the key-follow slider too";
    // Moving the focus on to VCA must turn VCF's five sliders and knobs grey again, while its two
    // levers keep the same colour in both states.
    Rack()->SetFocus(kVca, false);
    EXPECT_EQ(FillOf(Panel(kVcf)), g);
    EXPECT_EQ(widgetColours(kVcf), std::vector<int>({g, g, g, g, g, lever, lever}));
    Rack()->SetFocus(kCtrl, false);
    EXPECT_EQ(widgetColours(kCtrl), std::vector<int>({o, lever}));
}

TEST_F(TV3RackPanelTest, TheArpeggioLampsShowOctaveAndMode)
{
    LoadTV3();
    // Both values are set before the rack is shown, so the lamps must take their state from the
    // parameters at binding and not from a later notification. Octave 2 lights the third of the
    // first four lamps, mode 0 the first of the last four: 0 0 1 0, 1 0 0 0.
    SetAndNotify(Parameter(1, 69, 10), 2);
    SetAndNotify(Parameter(1, 69, 9), 0);
    ShowRack();
    std::vector<int> lit;
    for (int32_t i = 1; i <= 8; ++i)
        lit.push_back(As<CTV3Button>(Panel(kArpeggio)->GetWidget(i))->mLit);
    EXPECT_EQ(lit, std::vector<int>({0, 0, 1, 0, 1, 0, 0, 0}));
    // The page's lamps: one RANGE lamp per octave 0 to 3, none at 4; one MODE lamp per mode.
    Rack()->SetFocus(kArpeggio, false);
    Key(kEnter);
    const auto pageLamps = [] {
        std::vector<int> lamps;
        for (int32_t nav = 1; nav <= 8; ++nav)
            lamps.push_back(As<CTV3Button>(Page(kArpeggio)->GetControl(nav))->mLit);
        return lamps;
    };
    // Row n lights lamp n and row 4 lights none. The mode check below uses rows 0 to 3 of the same
    // table.
    const std::vector<std::vector<int>> octaves = {
        {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}, {0, 0, 0, 0}};
    // The page stays open here, so each change has to reach the lamps through the notification
    // alone.
    for (int16_t octave = 0; octave <= 4; ++octave) {
        SetAndNotify(Parameter(1, 69, 10), octave);
        const std::vector<int> lamps = pageLamps();
        EXPECT_EQ(std::vector<int>(lamps.begin(), lamps.begin() + 4), octaves[octave]) << "octave " << octave;
    }
    for (int16_t mode = 0; mode <= 3; ++mode) {
        SetAndNotify(Parameter(1, 69, 9), mode);
        const std::vector<int> lamps = pageLamps();
        EXPECT_EQ(std::vector<int>(lamps.begin() + 4, lamps.end()), octaves[mode]) << "mode " << mode;
    }
    // Every RANGE button edits the one octave parameter.
    for (int8_t nav = 1; nav <= 4; ++nav)
        EXPECT_EQ(Page(kArpeggio)->GetControl(nav)->GetUIParameter(), Parameter(1, 69, 10));
}

TEST_F(TV3RackPanelTest, TheRackShowsTheSlotThatIsCurrentWhenItIsShown)
{
    LoadTV3(3);
    ASSERT_NE(Parameter(3, 14, 11), nullptr) << "slot 3 holds the TV3 program";
    ShowRack(2);
    // Widget 2 of the ENV 1 panel is the sustain slider, bound to 14:11. The pointer is kept over
    // the next ShowRack, as the widget stays and only its binding changes.
    SimpleGraphicControl* sustain = Panel(kEnv1)->GetWidget(2);
    EXPECT_EQ(sustain->GetUIParameter(), Parameter(2, 14, 11));
    ShowRack(3);
    for (int32_t section = kCtrl; section <= kPerf; ++section) {
        for (int32_t i = 0; SimpleGraphicControl* widget = Panel(section)->GetWidget(i); ++i) {
            // Widgets without a parameter are passed over; those with one must all belong to slot
            // 3, so a single binding left on slot 2 shows up.
            if (UIParameter* bound = widget->GetUIParameter()) {
                EXPECT_EQ(bound->GetTarget(), 3) << "section " << section << " widget " << i;
            }
        }
    }
    // A change of slot 2 no longer moves slot 3's slider.
    SetAndNotify(Parameter(3, 14, 11), 16256);
    const int32_t shown = sustain->GetValuePosition();
    SetAndNotify(Parameter(2, 14, 11), 0);
    EXPECT_EQ(sustain->GetValuePosition(), shown);
}

TEST_F(TV3RackPanelTest, ASustainChangeOnTheEnvelopePageShowsOnTheMiniSliderAfterClosing)
{
    LoadTV3();
    // Starting at 0 makes the later rise visible: the mini slider can match the page's top
    // position only if it took over the new value.
    SetAndNotify(Parameter(1, 14, 11), 0);
    ShowRack();
    Rack()->SetFocus(kEnv1, false);
    Key(kEnter);
    SimpleGraphicControl* pageSustain = Page(kEnv1)->GetControl(2);
    ASSERT_EQ(pageSustain->GetUIParameter(), Parameter(1, 14, 11));
    SetAndNotify(Parameter(1, 14, 11), 16256);
    const int32_t top = pageSustain->GetValuePosition();
    Key(kExit);
    SimpleGraphicControl* miniSustain = Panel(kEnv1)->GetWidget(2);
    // Guards the next comparison: two sliders that both stayed at 0 would be equal as well.
    EXPECT_NE(top, 0);
    EXPECT_EQ(miniSustain->GetValuePosition(), top);
    EXPECT_EQ(pageSustain->GetUIParameter(), nullptr) << "closing unbinds the page";
    // While the rack shows, a change moves the mini slider at once.
    SetAndNotify(Parameter(1, 14, 11), 0);
    EXPECT_EQ(miniSustain->GetValuePosition(), 0);
}

TEST_F(TV3RackPanelTest, TheEnvelopePagesShowSustainAndReleaseAsParametersElevenAndTen)
{
    LoadTV3();
    // Update binds to the current slot without the page being opened, so the slot is set by hand,
    // and UnbindParameters at the end of each round undoes the binding.
    CPresetManager::sCurrentSlot = 1;
    for (int32_t section : {kEnv1, kEnv2}) {
        const int32_t module = section == kEnv1 ? 14 : 15;
        Page(section)->Update();
        std::vector<int> indexes;
        for (int32_t nav = 0; nav < 4; ++nav)
            indexes.push_back(Page(section)->GetControl(nav)->GetUIParameter()->GetParameterId());
        // The controls stand in the order 8, 9, 11, 10: sustain is index 11 and comes before
        // release, index 10.
        EXPECT_EQ(indexes, std::vector<int>({8, 9, 11, 10})) << module;
        EXPECT_EQ(Page(section)->GetControl(0)->GetUIParameter()->GetModuleId(), module);
        Page(section)->UnbindParameters();
    }
}

// The pages' bindings: each control's parameter after Update, -1 for a control left unbound.
TEST_F(TV3RackPanelTest, EveryPageBindsItsControlsAndLeavesTheUnboundOnesInert)
{
    LoadTV3();
    CPresetManager::sCurrentSlot = 1;
    UIParameterManager* parameters = UIParameterManager::GetInstance();
    // Three of the expected entries, one on the VCO-1 page and two on the VCF page, are parameters
    // of a connection and not of a module, so they need this other lookup.
    const auto amount = [&](int s, int o, int d, int i) { return parameters->GetConnectionUIParameter(1, s, o, 0, d, i, 0); };
    const auto p = [](int m, int i) { return Parameter(1, m, i); };
    // One row per section in the order of the enum, one entry per control in navigation order. A
    // null marks a control that must stay unbound.
    const std::vector<std::vector<UIParameter*>> expected = {
        {p(59, 7), p(79, 12)},
        {p(53, 8), p(53, 13), p(79, 27)},
        {p(79, 8), p(79, 9), p(79, 7), p(79, 11), p(79, 10)},
        {amount(2, 0, 1, 0), p(1, 7), p(79, 28)},
        {p(79, 13), p(79, 14), p(2, 10), p(2, 9), p(79, 29)},
        {p(30, 7)},
        {p(10, 7)},
        {p(11, 7), p(11, 8), p(79, 15), amount(14, 0, 11, 1), p(79, 16), amount(53, 0, 11, 1), nullptr},
        {nullptr, p(79, 17)},
        {p(14, 8), p(14, 9), p(14, 11), p(14, 10), p(79, 18), nullptr},
        {p(15, 8), p(15, 9), p(15, 11), p(15, 10), p(79, 20)},
        {p(69, 12), p(69, 10), p(69, 10), p(69, 10), p(69, 10), p(69, 9), p(69, 9), p(69, 9), p(69, 9)},
        {p(79, 21), p(79, 22), p(79, 23), p(79, 24), p(79, 25), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
         nullptr, nullptr, nullptr},
    };
    for (int32_t section = kCtrl; section <= kPerf; ++section) {
        CTV3ZoomPage* page = Page(section);
        page->Update();
        std::vector<UIParameter*> bound;
        for (int32_t nav = 0; nav < page->GetNavigableCount(); ++nav)
            bound.push_back(page->GetControl(nav)->GetUIParameter());
        EXPECT_EQ(bound, expected[section]) << "section " << section;
        // The slot holds every parameter the page binds: only the unbound controls expect none.
        const int unbound[] = {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 9};
        // Without this count a parameter missing from the slot would be null in both lists, and
        // the comparison above would pass. For VCA the one null is control 0; for the performance
        // page nine of fourteen are null.
        EXPECT_EQ(std::count(expected[section].begin(), expected[section].end(), nullptr), unbound[section]) << section;
        page->UnbindParameters();
    }
    // An unbound control takes the focus; Enter and the value keys change nothing.
    Rack()->SetFocus(kVca, false);
    ShowRack();
    Rack()->SetFocus(kVca, false);
    // The first Enter opens the page, the second starts editing its control 0, which is unbound.
    // The main encoder then gets no parameter, and nothing is sent.
    Key(kEnter);
    Key(kEnter);
    EXPECT_EQ(Page(kVca)->GetFocus(), 0);
    EXPECT_TRUE(Page(kVca)->IsEditing());
    EXPECT_EQ(HardControllerManager::GetInstance()->GetMainEncoderParameter(), nullptr);
    EXPECT_TRUE(mLink.mSent.empty());
}

// A program that lacks the mixer (module 30) that the MIX controls bind: showing the rack and the
// page reports the missing parameter, and its controls stay unbound.
TEST_F(TV3RackPanelTest, AControlWhoseParameterTheProgramLacksIsReportedAndStaysUnbound)
{
    DiagramPrograms::Voice voice = TV3Programs::Voice();
    // The voice must hold module 30, since erasing at end() is not allowed. The changed voice is
    // built directly, because TV3Programs::Build takes the full one.
    voice.mModules.erase(std::find_if(voice.mModules.begin(), voice.mModules.end(),
                                      [](const DiagramPrograms::Module& m) { return m.mId == 30; }));
    DiagramPrograms::Build(Program(1), voice);
    for (int32_t slot = 0; slot < 4; ++slot) {
        CPresetManager::PrepareSlotTemplate(slot);
        CPresetManager::SetSlotTemplateFromProgram(slot);
    }
    CPresetManager::PostLoad(false);
    ASSERT_FALSE(Program(1).IsModulePresent(30));
    // The length is taken after the load, so the text searched below can only come from showing
    // the rack and updating the page.
    const size_t before = WidgetTest::ConsoleLog::Read().size();
    ShowRack();
    Page(kMix)->Update();
    const std::string console = WidgetTest::ConsoleLog::Read().substr(before);
    // The check inside the program writes its text to the console and lets the run go on, so the
    // test can look at the bindings afterwards.
    EXPECT_NE(console.find("ASSERT: inUIParameter != NULL"), std::string::npos) << console;
    EXPECT_EQ(nullptr, Page(kMix)->GetControl(0)->GetUIParameter());
    EXPECT_EQ(nullptr, Panel(kMix)->GetWidget(0)->GetUIParameter());
    Page(kCtrl)->Update();
    EXPECT_EQ(Parameter(1, 59, 7), Page(kCtrl)->GetControl(0)->GetUIParameter()) << "the others bind as usual";
    Page(kMix)->UnbindParameters();
    Page(kCtrl)->UnbindParameters();
}

// The performance page is left out because its controls do not form a single row; the next test
// covers it.
TEST_F(TV3RackPanelTest, TheArrowsStopAtBothEndsOfEveryRowPage)
{
    LoadTV3();
    ShowRack();
    for (int32_t section = kCtrl; section <= kArpeggio; ++section) {
        Rack()->SetFocus(static_cast<int8_t>(section), false);
        Key(kEnter);
        CTV3ZoomPage* page = Page(section);
        ASSERT_TRUE(page->IsOpenPopup()) << section;
        const int32_t last = page->GetNavigableCount() - 1;
        std::vector<int> walked;
        Key(kLeft);
        walked.push_back(page->GetFocus());
        // This sends one Right more than there are steps. On the CTRL page with two controls, last
        // is 1: Left gives 0, two Rights give 1 and 1, Up and Down stay at 1, so the walk is 0 1 1
        // 1 1. A page with one control gives 0 four times.
        for (int32_t i = 0; i <= last; ++i) {
            Key(kRight);
            walked.push_back(page->GetFocus());
        }
        Key(kUp);
        walked.push_back(page->GetFocus());
        Key(kDown);
        walked.push_back(page->GetFocus());
        std::vector<int> expected = {0};
        for (int32_t i = 1; i <= last; ++i)
            expected.push_back(i);
        expected.insert(expected.end(), {last, last, last});
        EXPECT_EQ(walked, expected) << "section " << section;
        EXPECT_EQ(Rack()->GetFocus(), section) << "the rack panel keeps its focus";
        Key(kExit);
    }
}

// Several controls share a neighbour, so going back does not always return to the start: 0 and 1
// both go down to 7, which goes up to 0, and 12 goes down to 13, which goes up to 11.
TEST_F(TV3RackPanelTest, ThePerformancePageMovesOverTwoRowsAndAColumn)
{
    LoadTV3();
    ShowRack();
    Rack()->SetFocus(kPerf, false);
    Key(kEnter);
    CTV3ZoomPage* page = Page(kPerf);
    ASSERT_TRUE(page->IsOpenPopup());
    const struct
    {
        int8_t from;
        int32_t key;
        int8_t to;
    } moves[] = {{0, kDown, 7}, {1, kDown, 7}, {13, kUp, 11}, {13, kLeft, 10}, {2, kDown, 8}, {6, kDown, 12},
                 {12, kDown, 13}, {11, kUp, 5}, {7, kUp, 0}, {10, kRight, 11}, {0, kLeft, 0}, {6, kRight, 6},
                 {0, kUp, 0}, {7, kDown, 7}, {13, kRight, 13}, {13, kDown, 13}};
    for (const auto& move : moves) {
        page->SetFocus(move.from, false);
        Key(move.key);
        EXPECT_EQ(page->GetFocus(), move.to) << "from " << int(move.from) << " key " << move.key;
    }
}

TEST_F(TV3RackPanelTest, TheVcaSwitchDrawsZeroAtTheBottom)
{
    LoadTV3();
    ShowRack();
    Rack()->SetFocus(kVca, false);
    Key(kEnter);
    // Control 1 is the switch bound to 79:17; control 0 of this page has no parameter.
    const Rect lever = Page(kVca)->GetControl(1)->GetBounds();
    // The lever's row: the darkest run of the switch's middle column.
    const auto leverRow = [&] {
        // The screen is read anew on each call, since the value has changed since the last one.
        const std::vector<Colour> screen = DisplayTest::Screen();
        // Goes down the switch's middle column and returns the first row in the lever's colour,
        // counted from the top of the switch, or -1 if there is none. Rows of the screen are 320
        // pixels long.
        for (int32_t y = lever.y; y < lever.y + lever.h; ++y)
            if (screen[static_cast<size_t>(y) * 320 + lever.x + lever.w / 2] == 0x739C)
                return y - lever.y;
        return -1;
    };
    std::vector<int> rows;
    for (int16_t value = 0; value <= 3; ++value) {
        SetAndNotify(Parameter(1, 79, 17), value);
        rows.push_back(leverRow());
    }
    ASSERT_NE(rows[0], -1);
    // Rows count downwards, so falling numbers mean that the lever rises as the value goes from 0
    // to 3.
    EXPECT_GT(rows[0], rows[1]);
    EXPECT_GT(rows[1], rows[2]);
    EXPECT_GT(rows[2], rows[3]);
    EXPECT_GT(rows[0], lever.h / 2) << "value 0 at the bottom, beside \"0\"";
}

TEST_F(TV3RackPanelTest, TheWaveformKnobFollowsTheCurrentSlotsWaveCodeOnlyWhileOpen)
{
    LoadTV3(2);
    ShowRack(1);
    Rack()->SetFocus(kVco1, false);
    Key(kEnter);
    // The knob is bound to the selector 79:28, yet its position also follows the oscillator's
    // 1:12, which the page listens to while it is open.
    SimpleGraphicControl* knob = Page(kVco1)->GetControl(2);
    ASSERT_EQ(knob->GetUIParameter(), Parameter(1, 79, 28));
    // A change of 1:12 itself places the knob within 1:12's range.
    SetAndNotify(Parameter(1, 1, 12), 0);
    const int32_t low = knob->GetValuePosition();
    SetAndNotify(Parameter(1, 1, 12), Parameter(1, 1, 12)->GetMax());
    EXPECT_NE(knob->GetValuePosition(), low);
    Key(kExit);
    ShowRack(2);
    Rack()->SetFocus(kVco1, false);
    Key(kEnter);
    ASSERT_EQ(knob->GetUIParameter(), Parameter(2, 79, 28));
    SetAndNotify(Parameter(2, 1, 12), 0);
    const int32_t shown = knob->GetValuePosition();
    // Slot 1's 1:12 already stands at its maximum, but the notification is sent all the same. With
    // slot 2's at 0, a listener left on slot 1 would move the knob.
    SetAndNotify(Parameter(1, 1, 12), Parameter(1, 1, 12)->GetMax());
    EXPECT_EQ(knob->GetValuePosition(), shown) << "the earlier slot's 1:12 no longer moves it";
    SetAndNotify(Parameter(2, 1, 12), Parameter(2, 1, 12)->GetMax());
    EXPECT_NE(knob->GetValuePosition(), shown);
    // Closed, the page follows no 1:12 at all.
    Key(kExit);
    const int32_t closed = knob->GetValuePosition();
    // The value goes from maximum to 0, so a page still listening after Exit would show it by a
    // changed position.
    SetAndNotify(Parameter(2, 1, 12), 0);
    EXPECT_EQ(knob->GetValuePosition(), closed);
}

// The oscillator's parameters rebuilt while the page is open: the knob keeps 79:28 and the page
// never touches the freed 1:12 again.
TEST_F(TV3RackPanelTest, ARebuiltWaveCodeLeavesTheKnobBoundToTheSelector)
{
    LoadTV3();
    ShowRack();
    Rack()->SetFocus(kVco1, false);
    Key(kEnter);
    SimpleGraphicControl* knob = Page(kVco1)->GetControl(2);
    // Taken before the rebuild and compared afterwards: the rebuild concerns module 1, so the
    // parameter of module 79 must stay the same object.
    UIParameter* const selector = Parameter(1, 79, 28);
    UIParameterManager::GetInstance()->ReinitModule(1, 1, true);
    // Looked up again, because a pointer to 1:12 from before the rebuild is no longer valid.
    ASSERT_NE(Parameter(1, 1, 12), nullptr);
    EXPECT_EQ(knob->GetUIParameter(), selector);
    // Counted while the page is still open. Closing it must leave the number alone, as the page
    // never joined the new parameter and has nothing to remove from it.
    const size_t listeners = Parameter(1, 1, 12)->GetListenerCount();
    Key(kExit);
    EXPECT_EQ(Parameter(1, 1, 12)->GetListenerCount(), listeners);
    // Opened again, it joins the rebuilt 1:12.
    Rack()->SetFocus(kVco1, false);
    Key(kEnter);
    SetAndNotify(Parameter(1, 1, 12), 0);
    const int32_t low = knob->GetValuePosition();
    SetAndNotify(Parameter(1, 1, 12), Parameter(1, 1, 12)->GetMax());
    EXPECT_NE(knob->GetValuePosition(), low);
}

TEST_F(TV3RackPanelTest, TheCoarseTuneKnobStoresTheRemappedEnds)
{
    LoadTV3();
    ShowRack();
    Rack()->SetFocus(kVco2, false);
    Key(kEnter);
    // Right moves from control 1 to control 2, the coarse tune, and Enter starts editing, which
    // hands its parameter to the main encoder.
    Page(kVco2)->SetFocus(1, false);
    Key(kRight);
    Key(kEnter);
    UIParameter* coarse = HardControllerManager::GetInstance()->GetMainEncoderParameter();
    ASSERT_EQ(coarse, Parameter(1, 2, 10)) << "the encoder edits VCO-2's coarse tune";
    // The stored word differs from the value set at the lower end only: 0 is stored as 4064, while
    // 16256 stays 16256.
    coarse->SetValue(0, 0, 0, false);
    EXPECT_EQ(*Program(1).GetModuleWordPtr(2, 10), 4064);
    coarse->SetValue(16256, 0, 0, false);
    EXPECT_EQ(*Program(1).GetModuleWordPtr(2, 10), 16256);
    Key(kEnter);
}

TEST_F(TV3RackPanelTest, TheLfoPageOpenedForSlotTwoThenThreeFollowsSlotThreeOnly)
{
    LoadTV3(3);
    ShowRack(2);
    // The page is first opened and closed for slot 2, so a listener that survived closing would be
    // caught further down.
    Rack()->SetFocus(kLfo, false);
    Key(kEnter);
    Key(kExit);
    ShowRack(3);
    Rack()->SetFocus(kLfo, false);
    Key(kEnter);
    SimpleGraphicControl* rate = Page(kLfo)->GetControl(0);
    ASSERT_EQ(rate->GetUIParameter(), Parameter(3, 53, 8));
    SetAndNotify(Parameter(3, 53, 8), 16256);
    const int32_t shown = rate->GetValuePosition();
    SetAndNotify(Parameter(2, 53, 8), 0);
    EXPECT_EQ(rate->GetValuePosition(), shown);
    // Shows that the control does follow slot 3; without it, a control that never moves would pass
    // the check above.
    SetAndNotify(Parameter(3, 53, 8), 0);
    EXPECT_NE(rate->GetValuePosition(), shown);
}

TEST_F(TV3RackPanelTest, TheVcoModulatorAndArpeggioPagesWithReadableCaptions)
{
    LoadTV3();
    ShowRack();
    for (const auto& shot : {std::make_pair(kVcoMod, "TV3ZoomVCOMOD"), std::make_pair(kArpeggio, "TV3ZoomARPEGGIO")}) {
        Rack()->SetFocus(shot.first, false);
        Key(kEnter);
        // A fixed focus keeps the stored picture independent of where the page was left.
        Page(shot.first)->SetFocus(0, false);
        // A caption's text is white on the page grey, with no white box around it.
        const Rect page = Page(shot.first)->GetBounds();
        const std::vector<Colour> screen = DisplayTest::Screen();
        int white = 0;
        // Counts white pixels in the twenty rows below the page's top 20, leaving out two columns
        // at each side. Some must be there for the caption's text, but fewer than 400, which a
        // filled white box would exceed.
        for (int32_t y = page.y + 20; y < page.y + 40; ++y)
            for (int32_t x = page.x + 2; x < page.x + page.w - 2; ++x)
                white += screen[static_cast<size_t>(y) * 320 + x] == 0x7FFF;
        EXPECT_GT(white, 0) << shot.second;
        EXPECT_LT(white, 400) << shot.second << ": no caption box";
        DisplayTest::ExpectGolden(shot.second);
        // The page must be closed before the next round, or its Enter would go to this page and
        // not to the rack.
        Key(kExit);
    }
}

}  // namespace
}  // namespace UC
