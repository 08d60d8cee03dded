// The ZR46 rack panel and its mini panels: the highlight walked by the arrows and the encoder, each
// mini panel opening its zoom page at its position, and the mini panels bound to the current slot.
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

#include "HighLevel/Template/ZR46/CZR46MiniPanels.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/CZR46BitmapSliderSmall.h"
#include "tests/HighLevel/ZR46PanelFixture.h"

namespace UC {
namespace FrameTest {
namespace {

// Loads programs through the fixture, shows the rack, sends it keys, encoder steps or focus
// indices, and reads the outcome back from frame fills, frame buffer pixels, open popups and the
// UIParameters bound to the sliders. A program has to be loaded before the rack is shown, because
// the sliders take their bindings from the slot that is current then and keep them until the next
// update. The static panels are the exception: they are built directly and need neither. ClassOf
// reduces an object's runtime type to its bare class name, so that pages can be compared with
// tables of names.
std::string ClassOf(const CGraphic* inGraphic)
{
    if (inGraphic == nullptr)
        return "null";
    int status = 0;
    // With null buffers the demangler allocates the result, so it has to be freed here. If it
    // fails it returns null, the mangled name is used instead, and free does nothing.
    char* name = abi::__cxa_demangle(typeid(*inGraphic).name(), nullptr, nullptr, &status);
    std::string text = status == 0 ? name : typeid(*inGraphic).name();
    std::free(name);
    // Cuts everything up to the last colon, so UC::CZR46Feet gives CZR46Feet. Without a colon,
    // npos + 1 wraps to 0 and the whole name stays.
    return text.substr(text.rfind(':') + 1);
}

class ZR46RackPanelTest : public ZR46PanelFixture
{
protected:
    // The fill of a mini panel's frame: orange while highlighted, panel grey otherwise.
    static Colour FillOf(int32_t inIndex)
    {
        return static_cast<CZR46MiniPanel*>(Rack()->GetMiniPanelAt(inIndex))->GetFrame()->mBackgroundColour;
    }
    // Answers the index of the single orange mini panel, -1 if none is orange and -2 if several
    // are. Once at -2 the result stays there, since a new index is taken only while it is still
    // -1.
    static int32_t Highlighted()
    {
        int32_t found = -1;
        for (int32_t i = 0; i < CZR46Dialog::kPageCount; ++i)
            if (FillOf(i) == CZR46Dialog::kOrange)
                found = found == -1 ? i : -2;
        return found;
    }
    // The frame buffer is read row by row, 320 pixels to a row, so (5, 27) is element 27 * 320 + 5
    // = 8645. Coordinates are not checked.
    static Colour PixelAt(int32_t inX, int32_t inY) { return DisplayTest::FrameBufferMemory()[inY * 320 + inX]; }
};

TEST_F(ZR46RackPanelTest, TheFirstDisplayHighlightsModSelectAndTheArrowsFollowTheTables)
{
    LoadZR46();
    ShowRack();
    ASSERT_EQ(Pages()->GetCurrentDialog(), Rack());
    EXPECT_EQ(Rack()->GetPosition().y, 18);
    EXPECT_EQ(Highlighted(), 0);
    // Mini panel 0 stands at (4, 8) in the panel, the panel at (0, 18).
    EXPECT_EQ(PixelAt(4 + 1, 26 + 1), CZR46Dialog::kOrange);
    enum : uint8_t { kUp = 204, kDown = 205, kLeft = 206, kRight = 207 };
    const struct
    {
        int8_t from;
        uint8_t key;
        int32_t to;
    } moves[] = {
        {0, kLeft, 12}, {0, kRight, 1}, {12, kRight, 0}, {2, kUp, 2},   {2, kDown, 2},  {0, kUp, 12}, {0, kDown, 5},
        {5, kUp, 0},    {6, kDown, 12}, {12, kUp, 5},    {12, kDown, 0}, {4, kRight, 5}, {10, kUp, 3}, {11, kDown, 4},
    };
    // Each row sets its own starting focus, so rows do not depend on one another. The moves are
    // not symmetric: down from 6 leads to 12, but up from 12 leads to 5.
    for (const auto& m : moves) {
        Rack()->SetFocus(m.from, false);
        Key(m.key);
        EXPECT_EQ(Highlighted(), m.to) << "from " << int(m.from) << " key " << int(m.key);
        EXPECT_EQ(Rack()->GetFocus(), m.to);
    }
    // The last move ended on 4, so the pixel that was orange at the start must have been repainted
    // grey in the frame buffer, not just in the frame's colour field.
    EXPECT_EQ(PixelAt(4 + 1, 26 + 1), CZR46Dialog::kPanelGrey);
}

TEST_F(ZR46RackPanelTest, TheEncoderStopsAtBothEndsAndOddIndicesWrapIntoTheTable)
{
    LoadZR46();
    ShowRack();
    // Unlike the left and right arrows, which wrap between 0 and 12, the encoder stays where it is
    // at either end.
    Rack()->SetFocus(12, false);
    Turn(1);
    EXPECT_EQ(Highlighted(), 12);
    Rack()->SetFocus(0, false);
    Turn(-1);
    EXPECT_EQ(Highlighted(), 0);
    Turn(1);
    EXPECT_EQ(Highlighted(), 1);
    // An index outside the table goes to the opposite end and is not reduced by remainder: -3
    // gives 12 and 40 gives 0. kNoFocus is exempt from this and leaves no panel orange.
    Rack()->SetFocus(-3, false);
    EXPECT_EQ(Highlighted(), 12);
    Rack()->SetFocus(40, false);
    EXPECT_EQ(Highlighted(), 0);
    Rack()->SetFocus(CDialog::kNoFocus, false);
    EXPECT_EQ(Highlighted(), -1);
}

TEST_F(ZR46RackPanelTest, EnterOpensEachSectionsPageAtItsPositionAndExitKeepsTheHighlight)
{
    LoadZR46();
    ShowRack();
    // Rows are in mini panel order, the order of SetFocus and GetPageAt.
    const struct
    {
        const char* page;
        Point at;
    } opened[CZR46Dialog::kPageCount] = {
        {"ZR46MatrixMod", {1, 4}},    {"CZR46Vco_FULL", {20, 4}}, {"CZR46Vcf_FULL", {55, 4}},
        {"CZR46Vca_FULL", {140, 4}},  {"CZR46Touch1", {195, 4}},  {"CZR46RingMod_FULL", {20, 55}},
        {"CZR46SubOsc_FULL", {35, 55}}, {"CZR46Feet", {83, 55}},  {"CZR46Preset", {80, 55}},
        {"CZR46Mix", {165, 55}},      {"CZR46Touch2", {175, 50}}, {"CZR46KbdCtrl", {175, 50}},
        {"CZR46Porta", {1, 45}},
    };
    for (int8_t index = 0; index < CZR46Dialog::kPageCount; ++index) {
        SCOPED_TRACE(opened[index].page);
        OpenFromRack(index);
        SynthModuleDialog* page = Rack()->GetPageAt(index);
        EXPECT_EQ(ClassOf(page), opened[index].page);
        ASSERT_TRUE(page->IsOpenPopup());
        EXPECT_EQ(page->GetPosition().x, opened[index].at.x);
        EXPECT_EQ(page->GetPosition().y, opened[index].at.y);
        EXPECT_TRUE(Pages()->IsExitMode());
        // Exit has to close the page before the next round opens another from the rack.
        Key(189);
        EXPECT_FALSE(page->IsOpenPopup());
        EXPECT_EQ(Highlighted(), index);
    }
    // GetPage counts in a different order from GetPageAt: the preset page is 5 here but 8 by
    // position, which moves ring modulator, sub oscillator and feet up by one.
    const char* members[CZR46Dialog::kPageCount] = {
        "ZR46MatrixMod",    "CZR46Vco_FULL", "CZR46Vcf_FULL", "CZR46Vca_FULL", "CZR46Touch1",  "CZR46Preset", "CZR46RingMod_FULL",
        "CZR46SubOsc_FULL", "CZR46Feet",     "CZR46Mix",      "CZR46Touch2",   "CZR46KbdCtrl", "CZR46Porta"};
    for (int32_t m = 0; m < CZR46Dialog::kPageCount; ++m)
        EXPECT_EQ(ClassOf(Rack()->GetPage(m)), members[m]) << "member " << m;
}

TEST_F(ZR46RackPanelTest, InMultiModeTheMiniPanelsBindEverySliderToTheCurrentSlot)
{
    LoadZR46(0b0111, 3);
    EXPECT_EQ(Count(Console([] { ShowRack(); }), "inUIParameter != NULL"), 0) << "a ZR46 program has every binding";
    // Unbound sliders are skipped below, so the total is checked too, or a panel that lost its
    // bindings would pass unnoticed. The sum comes to 69.
    int32_t bound = 0;
    for (int32_t index = 0; index < CZR46Dialog::kPageCount; ++index) {
        auto* panel = static_cast<CZR46MiniPanel*>(Rack()->GetMiniPanelAt(index));
        for (int32_t s = 0; s < panel->GetSliderCount(); ++s) {
            UIParameter* parameter = panel->GetSlider(s)->GetUIParameter();
            if (parameter != nullptr) {
                EXPECT_EQ(parameter->GetTarget(), 3) << ClassOf(panel) << " slider " << s;
                ++bound;
            }
        }
    }
    // Every slider but the open ones: two of VCO, three of MIX, one of TOUCH (Bend), two of Porta.
    EXPECT_EQ(bound, 12 - 2 + 18 + 14 + 8 + 5 + 5 + 2 + 3 + 4);
    // Changing the current slot does not rebind anything by itself, so slider 0 still points to
    // slot 3.
    MakeCurrent(1);
    auto* vco = static_cast<CZR46MiniPanel*>(Rack()->GetMiniPanelAt(1));
    EXPECT_EQ(vco->GetSlider(0)->GetUIParameter()->GetTarget(), 3) << "bound until the next update";
}

TEST_F(ZR46RackPanelTest, AChangeOfThePulseWidthMovesTheVcoPanelsThirdSlider)
{
    LoadZR46();
    ShowRack();
    auto* vco = static_cast<CZR46MiniPanel*>(Rack()->GetMiniPanelAt(1));
    CZR46BitmapSliderSmall* width = vco->GetSlider(2);
    ASSERT_EQ(BindingOf(width), (Binding{1, 2, 8}));
    UIParameter* parameter = ParameterAt(1, 2, 8);
    parameter->SetValue(0, 0, 0, false);
    parameter->NotifyListeners();
    const int32_t low = width->GetValuePosition();
    // 16256 is the top of the parameter's travel. Only the direction of the movement is compared,
    // which keeps the test independent of the slider's size in pixels.
    parameter->SetValue(16256, 0, 0, false);
    parameter->NotifyListeners();
    EXPECT_GT(width->GetValuePosition(), low);
    EXPECT_EQ(BindingOf(vco->GetSlider(5)), kUnbound) << "noise is open";
}

TEST_F(ZR46RackPanelTest, TheStaticPanelsShowTheirPictures)
{
    CZR46DialogMod mod(CZR46Dialog::kPanelGrey, CZR46Dialog::kOrange);
    int32_t rows = 0;
    // A label counts only if both its text and its colour match, so other labels in the panel do
    // not disturb the total.
    for (CGraphic* g = mod.GetFirstChild(); g != nullptr; g = g->GetNext())
        if (auto* label = dynamic_cast<CLabel*>(g))
            rows += std::string(label->GetText()) == "-- --  -- --" && label->mTextColour == 0x03E0 ? 1 : 0;
    EXPECT_EQ(rows, 5);
    CZR46DialogPresets tones(CZR46Dialog::kPanelGrey, CZR46Dialog::kOrange);
    int32_t squares = 0;
    for (CGraphic* g = tones.GetFirstChild(); g != nullptr; g = g->GetNext())
        squares += dynamic_cast<CRectangle*>(g) != nullptr && g->GetBounds().w == 6 ? 1 : 0;
    EXPECT_EQ(squares, 24);
    EXPECT_EQ(tones.GetSliderCount(), 0);
}

}  // namespace
}  // namespace FrameTest
}  // namespace UC
