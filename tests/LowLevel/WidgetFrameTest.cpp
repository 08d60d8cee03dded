// The focus frame on the simulated LCD (bands, looks, shared slots) and the tab dialog that swaps its pages.
#include <gtest/gtest.h>

#include "LowLevel/CHilitePopup.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/TabDialog.h"
#include "WidgetTestFixture.h"

namespace UC {
namespace WidgetTest {
namespace {

class WidgetFrame : public WidgetFixture
{
protected:
    // A patterned screen, so that any pixel put back wrongly shows.
    static void Pattern()
    {
        for (int i = 0; i < kScreenPixels; ++i) {
            // Neighbouring pixels differ by 37 before the mask, so a block put back one pixel off
            // does not match. The mask keeps the value within 15 bits.
            DisplayTest::FrameBufferMemory()[i] = static_cast<Colour>((i * 37) & 0x7FFF);
        }
    }
};

TEST_F(WidgetFrame, FrameTouchesOnlyItsBandsAndPutsThemBack)
{
    Pattern();
    const std::vector<Colour> before = Snapshot();
    CHilitePopup frame;
    frame.SetBounds(Rect{20, 30, 40, 12});
    frame.Draw(false);
    // For bounds of 20, 30, 40, 12 these are the strips above and below, the left and right sides,
    // and the 8 by 8 place of the close mark at x + w - 10, y + 2. Together they reach 3 pixels
    // out at the top left and 5 at the bottom right, and the rest of the inside must stay
    // untouched.
    const Rect bands[] = {{17, 27, 48, 3}, {17, 42, 48, 5}, {17, 30, 6, 12}, {57, 30, 8, 12}, {50, 32, 8, 8}};
    const auto changed = Changed(before, Snapshot());
    EXPECT_FALSE(changed.empty());
    for (const auto& pixel : changed) {
        bool inBand = false;
        for (const Rect& band : bands) {
            inBand = inBand || Inside(pixel, band);
        }
        EXPECT_TRUE(inBand) << pixel.first << ", " << pixel.second;
    }
    // The line runs one pixel outside the bounds, black.
    EXPECT_EQ(At(30, 29), 0x0000);
    // The left line is at 20 - 1 = 19. The right and bottom ones are at 20 + 40 = 60 and 30 + 12 =
    // 42, the first pixels past the bounds.
    EXPECT_EQ(At(19, 35), 0x0000);
    EXPECT_EQ(At(60, 35), 0x0000);
    EXPECT_EQ(At(30, 42), 0x0000);
    frame.RestoreBackground();
    EXPECT_TRUE(Changed(before, Snapshot()).empty());
}

// The graphics overlap on the screen, a covering 20 to 59 by 38 to 49 and b starting at 50, 44.
// The first frame must be put back before the second one saves its background, or the second would
// save pixels of the first and later restore them.
TEST_F(WidgetFrame, MovingTheFocusPutsBackThePixelsOfTheFirstFrame)
{
    CDialog* dialog = Make<CDialog>();
    dialog->SetBounds(Rect{0, 18, 320, 186});
    CRectangle* a = new CRectangle(Rect{0, 0, 40, 12}, 0, 0x7FFF, kDrawFill);
    CRectangle* b = new CRectangle(Rect{0, 0, 40, 12}, 0, 0x03E0, kDrawFill);
    dialog->AddGraphicAt(20, 20, a);
    dialog->AddGraphicAt(50, 26, b);
    dialog->InitNavigation(2, 1);
    dialog->SetNavigation(0, a, NavigationRow{-1, 1, -1, -1});
    dialog->SetNavigation(1, b, NavigationRow{0, -1, -1, -1});
    dialog->SetActive(true);
    dialog->Draw();
    const std::vector<Colour> unfocused = Snapshot();
    dialog->SetFocus(0, false);
    dialog->MoveRight();
    dialog->SetFocus(CDialog::kNoFocus, false);
    EXPECT_TRUE(Changed(unfocused, Snapshot()).empty());
    // Each saved frame takes one slot from a pool shared by all frames, so a full pool at the end
    // shows that none was left held.
    EXPECT_EQ(CHilitePopup::GetFreeSlotCount(), CHilitePopup::kSlotCount);
}

// A sub-dialog that opens on focus draws its own frame over the page's; whenever the page lets go of
// it (a redraw of the page, a move of the focus) its frame must be put back before the page's, or
// the page's frame stays on the screen.
TEST_F(WidgetFrame, SubDialogFrameIsPutBackBeforeThePagesFrame)
{
    Pattern();
    CDialog* page = Make<CDialog>();
    page->SetBounds(Rect{0, 18, 320, 186});
    CDialog* panel = new CDialog();
    panel->SetBounds(Rect{0, 0, 60, 30});
    CGraphic* corner = new CRectangle(Rect{0, 0, 20, 10}, 0, 0x03E0, kDrawFill);
    panel->AddGraphicAt(0, 0, corner);
    panel->InitNavigation(1, 1);
    panel->SetNavigation(0, corner, NavigationRow{-1, -1, -1, -1});
    panel->SetOpenOnFocus(true);
    CGraphic* other = new CRectangle(Rect{0, 0, 40, 12}, 0, 0x001F, kDrawFill);
    // The corner graphic sits at offset 0, 0 of the panel, so the frames of the page and the panel
    // lie over each other and the order of restoring matters.
    page->AddGraphicAt(40, 40, panel);
    page->AddGraphicAt(200, 60, other);
    page->InitNavigation(2, 1);
    page->SetNavigation(0, panel, NavigationRow{-1, 1, -1, -1});
    page->SetNavigation(1, other, NavigationRow{0, -1, -1, -1});
    page->SetActive(true);
    page->Draw();
    const std::vector<Colour> unfocused = Snapshot();
    page->SetFocus(0, false);
    ASSERT_TRUE(panel->IsOnTop());
    // Redrawing while both frames are up forces them to be put back and drawn again. The focus
    // change that follows covers the other way of letting go.
    page->Draw();
    page->SetFocus(1, false);
    page->SetFocus(CDialog::kNoFocus, false);
    // The page was activated but never opened, so the panel's plan was the only one and the count
    // returns to 0.
    EXPECT_EQ(Plans()->GetPlanCount(), 0);
    EXPECT_TRUE(Changed(unfocused, Snapshot()).empty());
    EXPECT_EQ(CHilitePopup::GetFreeSlotCount(), CHilitePopup::kSlotCount);
}

// Colours have 5 bits each, red from bit 10, green from bit 5 and blue from bit 0. The line above
// the graphic, at y 100 - 1, must be strong in red and weak in green. Below the bottom line at
// 120, the pixel at 121 must be darker than the white paper.
TEST_F(WidgetFrame, EditingLookHasADarkRedLine)
{
    Paper(0x7FFF);
    CHilitePopup frame;
    frame.SetBounds(Rect{100, 100, 40, 20});
    frame.SetEditing(true);
    frame.Draw(false);
    const Colour line = At(120, 99);
    EXPECT_GT((line >> 10) & 31, 20u);
    EXPECT_LT((line >> 5) & 31, 8u);
    EXPECT_EQ(At(120, 122), At(120, 122) & 0x7FFF);
    EXPECT_LT((At(120, 121) >> 10) & 31, 31u);
    frame.RestoreBackground();
}

TEST_F(WidgetFrame, TintedAndSelfLooks)
{
    Paper(0x7FFF);
    CHilitePopup frame;
    frame.SetBounds(Rect{100, 100, 40, 20});
    frame.SetTint(0x001F);
    frame.Draw(false);
    EXPECT_EQ(At(120, 99) & 0x7C00, 0u);
    EXPECT_GT(At(120, 99) & 31, 28u);
    // The background has to come back between the two looks, so that the second is drawn and saved
    // over clean paper.
    frame.RestoreBackground();
    frame.Draw(true);
    // Drawing with true gives a red line although the blue tint is still set, so this look takes
    // precedence over the tint.
    EXPECT_GT((At(120, 99) >> 10) & 31, 28u);
    // The close mark's red cross at (x + w - 10, y + 2).
    EXPECT_GT((At(132, 104) >> 10) & 31, 28u);
    // The mask covers the green and blue bits, so the cross must be pure red.
    EXPECT_EQ(At(132, 104) & 0x03FF, 0u);
    frame.RestoreBackground();
    EXPECT_EQ(CountOf(0x7FFF, 0, 0, kScreenWidth - 1, kScreenHeight - 1), kScreenPixels);
}

// There are seven slots. The frames stand 40 pixels apart and each spans 28 with its margins, so
// no saved area contains another frame and they can be restored in any order.
TEST_F(WidgetFrame, EighthFrameFindsNoSlotAndDrawsUnsaved)
{
    CHilitePopup frames[CHilitePopup::kSlotCount + 1];
    for (int i = 0; i < CHilitePopup::kSlotCount; ++i) {
        frames[i].SetBounds(Rect{static_cast<int16_t>(10 + 40 * (i % 7)), 40, 20, 10});
        frames[i].Draw(false);
        EXPECT_TRUE(frames[i].IsSaved());
    }
    AssertCapture capture;
    frames[7].SetBounds(Rect{10, 120, 20, 10});
    frames[7].Draw(false);
    EXPECT_TRUE(capture.Reported("mCurrentHiliteBackground"));
    EXPECT_FALSE(frames[7].IsSaved());
    const std::vector<Colour> drawn = Snapshot();
    // With nothing saved, restoring must leave the screen alone; copying from a slot it does not
    // own would paint another frame's pixels here.
    frames[7].RestoreBackground();
    EXPECT_TRUE(Changed(drawn, Snapshot()).empty());
    for (CHilitePopup& frame : frames) {
        frame.RestoreBackground();
    }
    EXPECT_EQ(CHilitePopup::GetFreeSlotCount(), CHilitePopup::kSlotCount);
}

// Saved pixels belong to the place where they were taken. Setting equal bounds is harmless and
// silent, but a shift of one pixel would restore them in the wrong place, so it is reported.
TEST_F(WidgetFrame, NewBoundsWhileSavedAreReported)
{
    CHilitePopup frame;
    frame.SetBounds(Rect{10, 10, 20, 10});
    frame.Draw(false);
    AssertCapture capture;
    frame.SetBounds(Rect{10, 10, 20, 10});
    EXPECT_TRUE(capture.Nothing());
    frame.SetBounds(Rect{11, 10, 20, 10});
    EXPECT_FALSE(capture.Nothing());
    frame.RestoreBackground();
}

// The bounds cover the corners, negative origins, a graphic running past the right edge and the
// full 320 by 234 screen. The background is compared after each one, so the message names the
// bounds that left pixels behind.
TEST_F(WidgetFrame, FramesAtTheScreenEdgesClip)
{
    Pattern();
    const std::vector<Colour> before = Snapshot();
    const Rect edges[] = {{0, 0, 30, 10}, {300, 224, 20, 10}, {-5, 100, 20, 10}, {310, -4, 30, 10}, {0, 0, 320, 234}};
    for (const Rect& bounds : edges) {
        CHilitePopup frame;
        frame.SetBounds(bounds);
        frame.Draw(true);
        frame.RestoreBackground();
        EXPECT_TRUE(Changed(before, Snapshot()).empty()) << bounds.x << ", " << bounds.y;
    }
}

// The side strips grow with the graphic: at a height of 220 the right one alone has 8 * 220 = 1760
// pixels. That exceeds what a slot holds and is reported. The restore still runs so that the slot
// is given back.
TEST_F(WidgetFrame, TallGraphicIsSavedOnlyAsFarAsItsSlot)
{
    CHilitePopup frame;
    frame.SetBounds(Rect{10, 5, 30, 220});
    AssertCapture capture;
    frame.Draw(false);
    EXPECT_TRUE(capture.Reported("inRect.w*inRect.h <= inDestBufferSize"));
    frame.RestoreBackground();
}

class WidgetTabs : public WidgetFixture
{
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        mTabs = Make<TabDialog>(3, 0, kPlanActivate);
        mTabs->SetBounds(Rect{0, 18, 320, 186});
        for (int i = 0; i < 3; ++i) {
            mPages[i] = new CountingDialog(Rect{0, 0, 200, 100});
            // The y offsets differ by one per tab, so a page's position shows that its own offset
            // was used and not that of another tab.
            mTabs->AddTab(i, Point{10, static_cast<int16_t>(20 + i)}, mPages[i]);
        }
    }

    TabDialog* mTabs = nullptr;
    CountingDialog* mPages[3] = {};
};

// Positions add the dialog's origin and the tab's offset: 18 + 20 = 38 for page 0 and 18 + 22 = 40
// for page 2. The old page leaves the child list before the new one joins, so the count stays at
// 1.
TEST_F(WidgetTabs, OnlyTheCurrentPageIsAChild)
{
    EXPECT_EQ(mTabs->GetChildCount(), 1u);
    EXPECT_EQ(mTabs->GetFirstChild(), mPages[0]);
    EXPECT_EQ(mPages[0]->GetBounds().x, 10);
    EXPECT_EQ(mPages[0]->GetBounds().y, 38);
    mTabs->SelectTab(2);
    EXPECT_EQ(mTabs->GetChildCount(), 1u);
    EXPECT_EQ(mTabs->GetFirstChild(), mPages[2]);
    EXPECT_EQ(mPages[2]->GetBounds().y, 40);
}

// Selecting the current tab returns early without a redraw. Indexes on either side of the range
// leave the current tab at 0.
TEST_F(WidgetTabs, CurrentTabChangesNothingAndATabTooFarIsRefused)
{
    mTabs->OpenPage(kPlanActivate);
    const int draws = mPages[0]->mDraws;
    mTabs->SelectTab(0);
    EXPECT_EQ(mPages[0]->mDraws, draws);
    AssertCapture capture;
    mTabs->SelectTab(3);
    mTabs->SelectTab(-1);
    EXPECT_TRUE(capture.Reported("inTabNmr < mTabNumber"));
    EXPECT_EQ(mTabs->GetCurrentTab(), 0);
}

// The tab dialog and its current page each take a plan. A switch must close the old page as well
// as open the new one, or the count would grow with every tab visited.
TEST_F(WidgetTabs, OpenTabDialogKeepsOneTabPageAboveIt)
{
    mTabs->OpenPage(kPlanActivate);
    EXPECT_EQ(Plans()->GetPlanCount(), 2);
    EXPECT_TRUE(mPages[0]->IsOnTop());
    mTabs->SelectTab(1);
    EXPECT_EQ(Plans()->GetPlanCount(), 2);
    EXPECT_TRUE(mPages[1]->IsOnTop());
    EXPECT_FALSE(mPages[0]->IsOpen());
    mTabs->SelectTab(2);
    EXPECT_EQ(Plans()->GetPlanCount(), 2);
    EXPECT_TRUE(mPages[2]->IsOnTop());
}

// Without an open plan the switch hands the active state to the new page, then updates and draws
// it once. When the tab dialog itself is inactive, the page is swapped in silently.
TEST_F(WidgetTabs, ActiveButClosedTabDialogRedrawsTheNewPage)
{
    mTabs->SetActive(true);
    mPages[0]->SetActive(true);
    mTabs->SelectTab(1);
    EXPECT_FALSE(mPages[0]->IsActive());
    EXPECT_TRUE(mPages[1]->IsActive());
    EXPECT_EQ(mPages[1]->mDraws, 1);
    EXPECT_EQ(mPages[1]->mUpdates, 1);
    mTabs->SetActive(false);
    mTabs->SelectTab(2);
    EXPECT_EQ(mPages[2]->mDraws, 0);
}

// The owner is passed to all pages, including those that are not children at the moment, and is
// not kept by the tab dialog. Whatever a page hands on therefore goes straight to that owner.
TEST_F(WidgetTabs, OwnerGoesToEveryPage)
{
    CountingDialog* owner = Make<CountingDialog>();
    mTabs->SetOwner(owner);
    for (CountingDialog* page : mPages) {
        EXPECT_EQ(page->GetOwner(), owner);
    }
    EXPECT_EQ(mTabs->GetOwner(), nullptr);
}

TEST_F(WidgetTabs, AddingATabTwiceReplacesItsPage)
{
    CountingDialog* replacement = new CountingDialog();
    AssertCapture capture;
    mTabs->AddTab(0, Point{0, 0}, replacement);
    EXPECT_TRUE(capture.Reported("mDialogs[inTabNmr] == NULL"));
    EXPECT_EQ(mTabs->GetTabPage(0), replacement);
    EXPECT_EQ(mTabs->GetChildCount(), 1u);
    EXPECT_EQ(mTabs->GetFirstChild(), replacement);
    // The replacement took over the slot and the child list although the second add was reported.
    // The tab dialog no longer holds the old page, so the test deletes it.
    delete mPages[0];
}

// Index 1 is within the range of two tabs but has no page yet. The request is reported and tab 0
// stays current, so the dialog is not left without a page.
TEST_F(WidgetTabs, EmptyTabIsNotSelected)
{
    TabDialog* tabs = Make<TabDialog>(2, 0, kPlanActivate);
    tabs->AddTab(0, Point{0, 0}, new CountingDialog());
    AssertCapture capture;
    tabs->SelectTab(1);
    EXPECT_TRUE(capture.Reported("mDialogs[inTabNmr] != NULL"));
    EXPECT_EQ(tabs->GetCurrentTab(), 0);
}

}  // namespace
}  // namespace WidgetTest
}  // namespace UC
