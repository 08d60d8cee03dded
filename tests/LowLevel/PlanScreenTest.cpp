// The plane stack on the simulated LCD: popups put back exactly what they covered, and covered graphics stay quiet.
#include <gtest/gtest.h>

#include "LowLevel/CLabel.h"
#include "LowLevel/CLabelController.h"
#include "LowLevel/CPopupMenu.h"
#include "HighLevel/PageManager.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/SkinColours.h"
#include "HeldValueParameter.h"
#include "WidgetTestFixture.h"

namespace UC {
namespace WidgetTest {
namespace {

// The page fills rows 18 to 203, and its value label lies wholly under popup A. The popups overlap
// in x 90 to 189 and y 80 to 129, so B, opened second, covers pixels that A has drawn.
class PlanScreen : public WidgetFixture
{
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        mPage = Make<CDialog>();
        mPage->SetPosition(Point{0, 18});
        mPage->SetWidth(320);
        mPage->SetHeight(186);
        mPage->AddGraphicAt(0, 0, new CRectangle(Rect{0, 0, 320, 186}, 0, gHomeColorSoft, kDrawFill));
        mPage->AddGraphicAt(10, 10, new CLabel("PROGRAM", 100, 15, 0, 0x7FFF, kLargeFontId, 0x43, 3));
        mFocused = new CLabel("Cutoff", 60, 15, 0, 0x7FFF, kSmallFontId, 0x22, 3);
        mValue = new CLabelController("", 60, 15, 0, 0x7FFF, kSmallFontId, 0x22, 3);
        mPage->AddGraphicAt(70, 60, mFocused);
        mPage->AddGraphicAt(70, 90, mValue);
        mPage->AddGraphicAt(200, 120, new CCircle(9, 0, 0x7C00, 0));
        mPage->InitNavigation(2, 1);
        // The two rows point at each other: index 0 names 1 in its last slot and index 1 names 0
        // in its third; -1 means no neighbour.
        mPage->SetNavigation(0, mFocused, NavigationRow{-1, -1, -1, 1});
        mPage->SetNavigation(1, mValue, NavigationRow{-1, -1, 0, -1});
        mValue->SetUIParameter(&mParameter);
        mPopupA = MakePopup(Rect{40, 50, 150, 80}, "First");
        mPopupB = MakePopup(Rect{90, 80, 150, 90}, "Second");
    }
    void TearDown() override
    {
        // mParameter is a member of this class and so is destroyed before anything the base class
        // holds. Unbinding first keeps the label from being left tied to a parameter that is gone.
        mValue->UnbindParameter();
        WidgetFixture::TearDown();
    }

    CDialog* MakePopup(Rect inBounds, const char* inTitle)
    {
        CDialog* popup = Make<CDialog>();
        popup->SetBounds(inBounds);
        popup->AddGraphicAt(0, 0, new CRoundedRectangle(Rect{0, 0, inBounds.w, inBounds.h}, 0x7BDE));
        CLabel* title = new CLabel(inTitle, static_cast<int16_t>(inBounds.w - 20), 14, 0, 0x7FFF, kSmallFontId, 0x63, 3);
        popup->AddGraphicAt(10, 8, title);
        popup->InitNavigation(1, 1);
        popup->SetNavigation(0, title, NavigationRow{-1, -1, -1, -1});
        return popup;
    }

    HeldValueParameter mParameter{1, 10, 4};
    CDialog* mPage = nullptr;
    CLabel* mFocused = nullptr;
    CLabelController* mValue = nullptr;
    CDialog* mPopupA = nullptr;
    CDialog* mPopupB = nullptr;
};

// The checks that each popup changed pixels matter, since a popup that drew nothing would make the
// restore hold trivially. Closing B must give back A's drawing, and closing A the page.
TEST_F(PlanScreen, TwoPopupsClosedGiveBackThePageByteForByte)
{
    AssertCapture capture;
    mPage->OpenPage(kPlanActivate);
    const std::vector<Colour> page = Snapshot();
    mPopupA->OpenPopup();
    const std::vector<Colour> withA = Snapshot();
    EXPECT_FALSE(Changed(page, withA).empty());
    mPopupB->OpenPopupWithMargin();
    EXPECT_FALSE(Changed(withA, Snapshot()).empty());
    mPopupB->ClosePopup();
    EXPECT_TRUE(Changed(withA, Snapshot()).empty());
    mPopupA->ClosePopup();
    EXPECT_TRUE(Changed(page, Snapshot()).empty());
    EXPECT_TRUE(capture.Nothing());
}

TEST_F(PlanScreen, ClosingTheLowerPopupRestoresInReverseOrder)
{
    mPage->OpenPage(kPlanActivate);
    const std::vector<Colour> page = Snapshot();
    mPopupA->OpenPopup();
    mPopupB->OpenPopupWithMargin();
    // Only A is closed here, yet the whole page must be back, including the part B covered beyond
    // A's right edge at x 190: closing the lower popup takes the upper one down with it.
    mPopupA->ClosePopup();
    EXPECT_TRUE(Changed(page, Snapshot()).empty());
}

TEST_F(PlanScreen, PopupDrawsOnlyInsideItsArea)
{
    mPage->OpenPage(kPlanActivate);
    const std::vector<Colour> page = Snapshot();
    mPopupB->OpenPopupWithMargin();
    // The area is asked of the open popup rather than taken from the bounds it was made with,
    // because it was opened with a margin.
    const Rect area = mPopupB->GetInvalidRect();
    for (const auto& pixel : Changed(page, Snapshot())) {
        EXPECT_TRUE(Inside(pixel, area)) << pixel.first << ", " << pixel.second;
    }
}

TEST_F(PlanScreen, CoveredValueDoesNotDrawAndShowsItsNewValueOnClose)
{
    mPage->OpenPage(kPlanActivate);
    mPopupA->OpenPopup();
    const std::vector<Colour> covered = Snapshot();
    // While covered, the label takes the new text but must leave the screen alone; closing the
    // popup is what brings 88 into view.
    mParameter.SetValue(88, 0, 0, false);
    mParameter.Refresh(false, 0);
    EXPECT_TRUE(Changed(covered, Snapshot()).empty());
    EXPECT_STREQ(mValue->GetText(), "88");
    mPopupA->ClosePopup();
    const std::vector<Colour> closed = Snapshot();
    // The same page drawn afresh with the new value.
    Plans()->PopAllPlans(true);
    // The stack of saved screens is emptied along with the planes, so the second opening owes
    // nothing to the restored pixels it is compared with.
    CDisplay::ResetScreenStack();
    Paper(kPaper);
    mPage->OpenPage(kPlanActivate);
    EXPECT_TRUE(Changed(closed, Snapshot()).empty());
}

TEST_F(PlanScreen, RefusedSaveKeepsTheOtherPlanesPairedWithTheirFrames)
{
    mPage->OpenPage(kPlanActivate);
    const std::vector<Colour> page = Snapshot();
    std::vector<CDialog*> screens;
    for (int i = 0; i < 3; ++i) {
        screens.push_back(MakePopup(Rect{0, 0, 320, 234}, i == 0 ? "One" : (i == 1 ? "Two" : "Three")));
        screens.back()->OpenPopup();
    }
    AssertCapture refused;
    screens[2]->ClosePopup();
    EXPECT_TRUE(refused.Nothing());
    screens[1]->ClosePopup();
    screens[0]->ClosePopup();
    EXPECT_TRUE(Changed(page, Snapshot()).empty());
    AssertCapture capture;
    // After the last popup is closed no saved frame may be left over, so one more restore has to
    // return -1.
    EXPECT_EQ(CDisplay::RestoreScreen(), -1);
}

TEST_F(PlanScreen, CascadeMenuOverThePageRestoresIt)
{
    mPage->OpenPage(kPlanActivate);
    const std::vector<Colour> page = Snapshot();
    CPopupMenu* menu = Make<CPopupMenu>(1, 4, 0, 0x7FFF, gLayerColorSoft, kSmallFontId, 10, Point{0, 18},
                                        Point{320, 186}, 60);
    CPopupMenu* sub = Make<CPopupMenu>(2, 4, 0, 0x7FFF, gLayerColorSoft, kSmallFontId, 10, Point{0, 18},
                                       Point{320, 186}, 60);
    menu->AddItem("Sine");
    menu->AddSubMenu("Shapes", sub);
    sub->AddItem("Saw");
    sub->AddItem("Square");
    menu->SetPosition(Point{100, 40});
    menu->OpenPopupWithMargin();
    menu->HandleEvent(205, 1);
    menu->HandleEvent(190, 1);
    // The two events sent to the menu must open the submenu of its second item; sending them on to
    // sub makes sense only then, hence ASSERT. The same pair there closes both menus, which leaves
    // the page as the single plane.
    ASSERT_TRUE(sub->IsOnTop());
    sub->HandleEvent(205, 1);
    sub->HandleEvent(190, 1);
    EXPECT_EQ(Plans()->GetPlanCount(), 1);
    EXPECT_TRUE(Changed(page, Snapshot()).empty());
}

// The lock counts its calls: after two locks and one unlock the page is still kept off the screen.
// The flush is given 18 and 204, the page's top and its top plus 186, and makes the page visible.
// After the second unlock the popup shows without a flush.
TEST_F(PlanScreen, RedrawLockComposesOffScreenUntilTheFlush)
{
    PageManager* pages = PageManager::GetInstance();
    const std::vector<Colour> before = Snapshot();
    pages->LockRedraw();
    pages->LockRedraw();
    mPage->OpenPage(kPlanActivate);
    pages->UnlockRedraw();
    EXPECT_TRUE(Changed(before, Snapshot()).empty());
    CDisplay::FlushTempBufferToFramebuffer(18, 204);
    const std::vector<Colour> flushed = Snapshot();
    EXPECT_FALSE(Changed(before, flushed).empty());
    pages->UnlockRedraw();
    mPopupA->OpenPopup();
    EXPECT_FALSE(Changed(flushed, Snapshot()).empty());
}

}  // namespace
}  // namespace WidgetTest
}  // namespace UC
