// The ZR46 zoom pages opened from the rack panel: what they bind in the current slot, their value
// boxes, neighbours and the pages with their own events and drawings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HighLevel/Template/ZR46/CZR46Feet.h"
#include "HighLevel/Template/ZR46/CZR46KbdCtrl.h"
#include "HighLevel/Template/ZR46/CZR46Porta.h"
#include "HighLevel/Template/ZR46/CZR46Preset.h"
#include "HighLevel/Template/ZR46/CZR46RingMod_FULL.h"
#include "HighLevel/Template/ZR46/CZR46Touch1.h"
#include "HighLevel/Template/ZR46/CZR46Touch2.h"
#include "HighLevel/Template/ZR46/CZR46Vca_FULL.h"
#include "HighLevel/Template/ZR46/CZR46Vcf_FULL.h"
#include "HighLevel/Template/ZR46/CZR46Vco_FULL.h"
#include "LowLevel/CLabelController.h"
#include "tests/HighLevel/ZR46PanelFixture.h"

namespace UC {
namespace FrameTest {
namespace {

// Drives the shared page objects the way a user would: a program is loaded, the rack is shown, a
// page is opened by its rack index, and keys or value changes follow. The pages outlive one
// opening, so focus carries over to the next and bindings are made anew. A Binding reads as slot,
// module, parameter.
class ZR46ZoomPagesTest : public ZR46PanelFixture
{
protected:
    // inNav must be the index of a CLabelController, because the cast yields null for a navigable
    // of another type.
    static std::string BoxText(CZR46ZoomPage* inPage, int32_t inNav)
    {
        return dynamic_cast<CLabelController*>(inPage->GetNavigable(inNav))->GetText();
    }
    // The frame buffer is row by row with 320 pixels to a row, so screen point (122, 82) is
    // element 82 * 320 + 122 = 26362. Coordinates are those of the screen, not of a page.
    static Colour PixelAt(int32_t inX, int32_t inY) { return DisplayTest::FrameBufferMemory()[inY * 320 + inX]; }
};

TEST_F(ZR46ZoomPagesTest, AnOpenPageEditsTheSlotCurrentWhenItOpenedAndAClosedPageFollowsNothing)
{
    // The mask 0b0101 has bits 0 and 2 set, for slots 1 and 3, and slot 3 is made current. Slot 1
    // is needed for the second opening below.
    LoadZR46(0b0101, 3);
    ShowRack();
    CZR46Vco_FULL* vco = PageAt<CZR46Vco_FULL>(kVco);
    OpenFromRack(1);
    ASSERT_TRUE(vco->IsOpenPopup());
    EXPECT_EQ(BindingOf(vco->GetControl(0)), (Binding{3, 2, 21}));
    EXPECT_EQ(BindingOf(vco->GetControl(13)), (Binding{3, 4, 9}));
    EXPECT_EQ(BindingOf(vco->GetControl(5)), kUnbound) << "the noise slider binds nothing";

    Key(189);
    EXPECT_FALSE(vco->IsOpenPopup());
    for (int32_t nav = 0; nav < vco->GetNavigableCount(); ++nav)
        EXPECT_EQ(BindingOf(vco->GetControl(nav)), kUnbound) << nav;
    // The parameter is fetched directly from the slot, since the closed page no longer has a
    // binding to reach it through.
    UIParameter* speed = ParameterAt(3, 2, 21);
    const int32_t shown = vco->GetControl(0)->GetValuePosition();
    // Picks the end of the range far from the present value: above 8000 it goes to 0, otherwise to
    // 16256. A slider that still listened would have to move visibly.
    speed->SetValue(static_cast<int16_t>(speed->GetValue() > 8000 ? 0 : 16256), 0, 0, false);
    speed->NotifyListeners();
    EXPECT_EQ(vco->GetControl(0)->GetValuePosition(), shown) << "a closed page follows nothing";

    // The same page object is opened again with another slot current, so a binding to slot 3 here
    // would mean the slot was remembered from the first opening.
    MakeCurrent(1);
    OpenFromRack(1);
    EXPECT_EQ(BindingOf(vco->GetControl(0)), (Binding{1, 2, 21}));
}

TEST_F(ZR46ZoomPagesTest, ValueBoxesShowADashUntilBoundThenTheTemplatesWaveformTexts)
{
    // A page that has not been opened has no bindings yet, whatever other tests did to the shared
    // one.
    CZR46Vco_FULL fresh;
    for (int32_t nav : {3, 4, 9, 10})
        EXPECT_EQ(BoxText(&fresh, nav), "-") << nav;
    CZR46Vco_FULL* vco = PageAt<CZR46Vco_FULL>(kVco);
    LoadZR46();
    struct Case
    {
        int32_t module, nav, value;
        const char* text;
    };
    // Modules 2, 3, 5 and 6 feed boxes 3, 4, 9 and 10, all through parameter 12. The text depends
    // on the module as well as the value: 1 reads "ON" for module 2 but "SAW" for module 3.
    const Case cases[] = {{2, 3, 0, "OFF"}, {2, 3, 1, "ON"},  {3, 4, 0, "OFF"}, {3, 4, 1, "SAW"},
                          {3, 4, 2, "TRI"}, {5, 9, 1, "ON"},  {6, 10, 2, "TRI"}};
    ShowRack();
    OpenFromRack(1);
    for (const Case& c : cases) {
        UIParameter* wave = ParameterAt(1, c.module, 12);
        wave->SetValue(static_cast<int16_t>(c.value), 0, 0, false);
        // The listeners are told before the box is read, because the box shows what it was last
        // notified of, while tests that read the stored data need only SetValue.
        wave->NotifyListeners();
        EXPECT_EQ(BoxText(vco, c.nav), c.text) << c.module << " at " << c.value;
    }
}

// Neighbours that the pages' tables give and the ones they leave out: (page, from, key, focus after).
TEST_F(ZR46ZoomPagesTest, ArrowsFollowEachPagesNeighbourTable)
{
    LoadZR46();
    ShowRack();
    struct Case
    {
        // rackIndex is what the rack opens, entry is the place of the same page in sModuleDialogs;
        // the two numberings differ. Where to equals from, the page has no neighbour in that
        // direction and focus must stay.
        int8_t rackIndex;
        int32_t entry;
        int8_t from;
        uint8_t key;
        int8_t to;
    };
    enum : uint8_t { kUp = 204, kDown = 205, kLeft = 206, kRight = 207 };
    const Case cases[] = {
        {1, kVco, 3, kRight, 5},  {1, kVco, 4, kDown, 9},     {1, kVco, 12, kUp, 12},   {1, kVco, 5, kRight, 5},
        {2, kVcf, 4, kDown, 13},  {2, kVcf, 8, kRight, 8},    {4, kTouch1, 2, kDown, 6}, {4, kTouch1, 3, kRight, 3},
        {4, kTouch1, 5, kLeft, 4}, {4, kTouch1, 4, kLeft, 4}, {7, kFeet, 0, kLeft, 0},  {7, kFeet, 1, kRight, 1},
        {8, kPreset, 10, kRight, 11}, {8, kPreset, 3, kDown, 14}, {12, kPorta, 2, kDown, 3}, {12, kPorta, 3, kDown, 7},
        {12, kPorta, 7, kDown, 8}, {12, kPorta, 3, kRight, 6}, {10, kTouch2, 1, kLeft, 1},
    };
    for (const Case& c : cases) {
        OpenFromRack(c.rackIndex);
        CDialog* page = sModuleDialogs[c.entry];
        ASSERT_TRUE(page->IsOpenPopup()) << c.entry;
        // Focus is set for each case because a reopened page comes back with the focus the
        // previous case left on it.
        page->SetFocus(c.from, false);
        Key(c.key);
        // The int casts make the 8-bit values print as numbers; a stream would write them as
        // characters.
        EXPECT_EQ(page->GetFocus(), c.to) << "page " << c.entry << " from " << int(c.from) << " key " << int(c.key);
        // Closes the page so that the next case starts from the rack again.
        Key(189);
    }
}

TEST_F(ZR46ZoomPagesTest, TheFirstOpeningFocusesIndexZeroAndAReopenedPageItsLastFocus)
{
    LoadZR46();
    ShowRack();
    // A page of its own is used for the first opening, since the shared one may already carry a
    // focus from an earlier test.
    CZR46Vcf_FULL fresh;
    fresh.SetPosition(Point{55, 4});
    fresh.OpenPopupWithMargin();
    EXPECT_EQ(fresh.GetFocus(), 0);
    fresh.ClosePopup();
    CZR46Vcf_FULL* vcf = PageAt<CZR46Vcf_FULL>(kVcf);
    OpenFromRack(2);
    vcf->SetFocus(0, false);
    // Right and then down lead from 0 to 10, an index that a reopening which reset the focus to 0
    // could not show.
    Key(207);
    Key(205);
    EXPECT_EQ(vcf->GetFocus(), 10);
    Key(189);
    OpenFromRack(2);
    EXPECT_EQ(vcf->GetFocus(), 10);
}

TEST_F(ZR46ZoomPagesTest, TheBrillianceSliderOfTouchOneMovesBothLinkedCutOffAmounts)
{
    LoadZR46();
    ShowRack();
    CZR46Touch1* touch = PageAt<CZR46Touch1>(kTouch1);
    OpenFromRack(4);
    EXPECT_EQ(touch->GetNavigable(0)->GetPosition().x - touch->GetPosition().x, 7);
    EXPECT_EQ(touch->GetNavigable(0)->GetPosition().y - touch->GetPosition().y, 13);
    // The slider is bound to the amount of the connection to destination 10 alone; destination 11
    // has to be moved along through the link between the two.
    ASSERT_EQ(touch->GetControl(0)->GetUIParameter(), AmountAt(1, {0, 5, 10, 1}));
    EXPECT_EQ(touch->GetControl(2)->GetUIParameter(), AmountAt(1, {58, 1, 10, 1}));
    EXPECT_EQ(touch->GetControl(7)->GetUIParameter(), AmountAt(1, {58, 1, 23, 2}));
    // The slider value is scaled on its way to the connection: 16256 arrives as 5690, about 35
    // percent, and must arrive equally at destinations 10 and 11.
    touch->GetControl(0)->GetUIParameter()->SetValue(16256, 0, 0, false);
    GUIConnectionManager& connections = Program(1).GetConnections();
    auto amount = [&](int32_t inDestination) {
        return connections.GetConnection(connections.GetConnectionIndex(0, 5, 0, inDestination, 1)).GetAmount();
    };
    EXPECT_EQ(amount(10), 5690);
    EXPECT_EQ(amount(11), 5690);
}

TEST_F(ZR46ZoomPagesTest, TheToneSelectorTakesEnterOnlyOnItsOwnNode)
{
    LoadZR46();
    ShowRack();
    CZR46Preset* tones = PageAt<CZR46Preset>(kPreset);
    OpenFromRack(8);
    ASSERT_TRUE(tones->IsOpenPopup());
    // With the focus the page opened with, Enter neither starts editing nor closes the page. It is
    // accepted further down, once the encoder has moved the focus from 21 to 22.
    Key(190);
    EXPECT_FALSE(tones->IsEditing());
    EXPECT_TRUE(tones->IsOpenPopup());
    tones->SetFocus(CDialog::kNoFocus, false);
    Key(220);
    EXPECT_TRUE(tones->IsOpenPopup()) << "nothing focused: Enter does nothing";
    tones->SetFocus(21, false);
    Turn(1);
    EXPECT_EQ(tones->GetFocus(), 22);
    Key(190);
    EXPECT_FALSE(tones->IsOpenPopup());
}

TEST_F(ZR46ZoomPagesTest, TheRingModulatorsArrowHangsOneTwoThreeTwoOnePixels)
{
    LoadZR46();
    ShowRack();
    OpenFromRack(5);
    // The pixels are read from the screen, so the page's position is added to each offset. It is
    // asserted first, to make a moved page fail here and not as a wrong drawing.
    const Point at = sModuleDialogs[kRingMod]->GetPosition();
    ASSERT_EQ(at.x, 20);
    ASSERT_EQ(at.y, 55);
    const int32_t lengths[] = {1, 2, 3, 2, 1};
    for (int32_t column = 0; column < 5; ++column) {
        const int32_t x = at.x + 102 + column;
        int32_t grey = 0;
        // Counts grey in the three rows 27 to 29 of one column. The middle column, x = 20 + 102 +
        // 2 = 124, must be grey at y 82, 83 and 84, while the outer columns have one grey pixel,
        // which the next check ties to row 27.
        for (int32_t y = at.y + 27; y < at.y + 30; ++y)
            grey += PixelAt(x, y) == CZR46ZoomPage::kDrawingGrey ? 1 : 0;
        EXPECT_EQ(grey, lengths[column]) << "column " << column;
        EXPECT_EQ(PixelAt(x, at.y + 27), CZR46ZoomPage::kDrawingGrey) << "hangs from the top edge";
    }
    EXPECT_EQ(PixelAt(at.x + 7, at.y + 28), CZR46ZoomPage::kDrawingGrey);
    EXPECT_EQ(PixelAt(at.x + 104, at.y + 20), CZR46ZoomPage::kDrawingGrey);
}

TEST_F(ZR46ZoomPagesTest, TouchTwoNeverFocusesItsDisabledBendSlider)
{
    LoadZR46();
    ShowRack();
    CZR46Touch2* touch = PageAt<CZR46Touch2>(kTouch2);
    OpenFromRack(10);
    // Index 0 is the disabled slider, so the page opens on 1. Turning the encoder back and
    // pressing left must both leave the focus there, with no wrap to the other end.
    EXPECT_EQ(touch->GetFocus(), 1);
    EXPECT_EQ(BindingOf(touch->GetControl(0)), kUnbound);
    EXPECT_EQ(touch->GetControl(1)->GetUIParameter(), AmountAt(1, {58, 1, 53, 2}));
    Turn(-1);
    EXPECT_EQ(touch->GetFocus(), 1);
    Key(206);
    EXPECT_EQ(touch->GetFocus(), 1);
}

TEST_F(ZR46ZoomPagesTest, RaisingTheFirstKeyboardSliderLowersTheStoredLowSlope)
{
    LoadZR46();
    ShowRack();
    CZR46KbdCtrl* keyboard = PageAt<CZR46KbdCtrl>(kKbdCtrl);
    OpenFromRack(11);
    UIParameter* slope = keyboard->GetControl(0)->GetUIParameter();
    ASSERT_EQ(slope, ParameterAt(1, 0, 27));
    slope->SetValue(0, 0, 0, false);
    // The word is copied before the second SetValue, which overwrites the same place. The stored
    // slope runs against the slider: 0 gives 12192 and 16256 gives 4064, which fits 12192 - value
    // / 2.
    const int16_t low = *Program(1).GetModuleWordPtr(0, 27);
    slope->SetValue(16256, 0, 0, false);
    const int16_t high = *Program(1).GetModuleWordPtr(0, 27);
    EXPECT_EQ(low, 12192);
    EXPECT_EQ(high, 4064);
}

TEST_F(ZR46ZoomPagesTest, PortaBindsDurationAndPortaGlissOnly)
{
    LoadZR46();
    ShowRack();
    CZR46Porta* porta = PageAt<CZR46Porta>(kPorta);
    OpenFromRack(12);
    EXPECT_EQ(BindingOf(porta->GetControl(2)), (Binding{1, 57, 12}));
    EXPECT_EQ(BindingOf(porta->GetControl(3)), (Binding{1, 57, 11}));
    UIParameter* mode = ParameterAt(1, 57, 11);
    const std::string before = BoxText(porta, 3);
    // Chooses 2 when the mode is 1 and 1 otherwise, so the value is certain to change and the text
    // has to follow.
    mode->SetValue(static_cast<int16_t>(mode->GetValue() == 1 ? 2 : 1), 0, 0, false);
    mode->NotifyListeners();
    EXPECT_NE(BoxText(porta, 3), before) << "the box follows 57:11";
    // Losing the binding would also change the text, to a dash, and so would pass the comparison
    // above.
    EXPECT_NE(BoxText(porta, 3), "-");
    for (int32_t nav : {1, 6, 7, 8})
        EXPECT_EQ(BoxText(porta, nav), "-") << nav;
}

TEST_F(ZR46ZoomPagesTest, AProgramWithoutTheSineLevelOfChannelTwoLeavesOneSliderUnbound)
{
    LoadZR46(1, 1, ZR46Programs::kSineLevelII);
    ShowRack();
    CZR46Vca_FULL* vca = PageAt<CZR46Vca_FULL>(kVca);
    // The page is opened inside the callable so that the console text of the binding is collected.
    // One message means that one slider failed to bind and that binding went on to the others.
    const std::string console = Console([] { OpenFromRack(3); });
    EXPECT_EQ(Count(console, "inUIParameter != NULL"), 1) << console;
    int32_t bound = 0;
    for (int32_t nav = 0; nav < 14; ++nav)
        bound += vca->GetControl(nav)->GetUIParameter() != nullptr ? 1 : 0;
    EXPECT_EQ(bound, 13);
    // Index 8 is the slider without a parameter; the remaining 13 of the 14 are bound.
    EXPECT_EQ(vca->GetControl(8)->GetUIParameter(), nullptr);
    EXPECT_EQ(vca->GetControl(0)->GetUIParameter(), AmountAt(1, {11, 0, 22, 0}));
}

}  // namespace
}  // namespace FrameTest
}  // namespace UC

namespace UC {
namespace FrameTest {
namespace {

// The parameter layer rebuilds the slot's connection parameters after each connection change: the
// open page's amount sliders let go of the old ones and its other sliders stay bound.
TEST_F(ZR46ZoomPagesTest, AConnectionChangeWithThePageOpenDropsOnlyTheAmounts)
{
    LoadZR46();
    ShowRack();
    CZR46Vca_FULL* vca = PageAt<CZR46Vca_FULL>(kVca);
    OpenFromRack(3);
    ASSERT_NE(vca->GetControl(0)->GetUIParameter(), nullptr);
    // The new connection is not the one slider 0 shows, so that slider loses its parameter through
    // the rebuilding of the slot's connection parameters and not because its own connection went
    // away.
    ASSERT_GE(Program(1).GetConnections().CreateConnection(14, 0, 0, 10, 2, 0, 0, 1), 0);
    EXPECT_EQ(vca->GetControl(0)->GetUIParameter(), nullptr);
    EXPECT_EQ(vca->GetControl(1)->GetUIParameter(), nullptr);
    // Slider 2 is bound to an ordinary module parameter, which the rebuilding leaves in place.
    EXPECT_EQ(BindingOf(vca->GetControl(2)), (Binding{1, 15, 8}));
    // Drawing and moving the focus have no expectation of their own: they have to get through with
    // sliders whose parameter is null.
    vca->Draw();
    Key(207);
    Key(189);
    // Opening again looks the amounts up anew, which gives slider 0 the parameter that now stands
    // for its connection.
    OpenFromRack(3);
    EXPECT_EQ(vca->GetControl(0)->GetUIParameter(), AmountAt(1, {11, 0, 22, 0}));
}

}  // namespace
}  // namespace FrameTest
}  // namespace UC
