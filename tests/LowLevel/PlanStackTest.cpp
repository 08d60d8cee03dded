// The plane stack: opening and closing planes, covered graphics, popup planes and the routing of panel events.
#include <gtest/gtest.h>

#include "WidgetTestFixture.h"

namespace UC {
namespace WidgetTest {
namespace {

// Opens, covers and closes planes through small dialogs that count their updates and draws, then
// checks the stack and those counters. Set-up builds one page and two overlapping popups but opens
// none of them, so each test chooses its own stack. Opening pushes a plane and switches off the
// graphics it covers below. Closing pops planes and, unless told to keep them off, brings those
// graphics back. The limits are tested with extra dialogs and an AssertCapture that picks up the
// report of the failed condition.
class PlanStack : public WidgetFixture
{
protected:
    // A page of the page area with one graphic under the popups' place and one beside it.
    void SetUp() override
    {
        WidgetFixture::SetUp();
        mPage = Make<CountingDialog>(Rect{0, 18, 320, 186});
        mCovered = new CountingGraphic(Rect{0, 0, 20, 20});
        mBeside = new CountingGraphic(Rect{0, 0, 20, 20});
        // Popup A spans x 40 to 140 and y 60 to 120, so this graphic lies under it, while the one
        // at x 250 lies outside both popups.
        mPage->AddGraphicAt(60, 60, mCovered);
        mPage->AddGraphicAt(250, 150, mBeside);
        mPopupA = Make<CountingDialog>(Rect{40, 60, 100, 60});
        mPopupB = Make<CountingDialog>(Rect{70, 80, 100, 60});
    }

    CountingDialog* mPage = nullptr;
    CountingGraphic* mCovered = nullptr;
    CountingGraphic* mBeside = nullptr;
    CountingDialog* mPopupA = nullptr;
    CountingDialog* mPopupB = nullptr;
};

TEST_F(PlanStack, PopupSwitchesOffWhatItCoversAndBringsItBackUpdated)
{
    mPage->OpenPage(kPlanActivate);
    EXPECT_TRUE(mCovered->IsActive());
    mPopupA->OpenPopup();
    EXPECT_FALSE(mCovered->IsActive());
    EXPECT_TRUE(mBeside->IsActive());
    // Index 1 is the popup's own plane, since the page opened first at 0; it remembers the one
    // graphic it switched off.
    EXPECT_EQ(Plans()->GetHiddenCount(1), 1);
    const int updates = mCovered->mUpdates;
    mPopupA->ClosePopup();
    EXPECT_TRUE(mCovered->IsActive());
    EXPECT_EQ(mCovered->mUpdates, updates + 1);
    // The count was taken from mCovered, yet it fits mBeside too: both were updated equally often
    // with the page, and closing the popup adds an update just for the one that had been covered.
    EXPECT_EQ(mBeside->mUpdates, updates);
}

TEST_F(PlanStack, ClosingALowerPopupClosesTheOnesAboveFirst)
{
    mPage->OpenPage(kPlanActivate);
    mPopupA->OpenPopup();
    mPopupB->OpenPopupWithMargin();
    EXPECT_TRUE(Plans()->IsCurrentPlan(mPopupB));
    // Three planes are open here and B is the top one; closing A from the middle has to take B
    // along, leaving just the page.
    mPopupA->ClosePopup();
    EXPECT_EQ(Plans()->GetPlanCount(), 1);
    EXPECT_FALSE(mPopupA->IsOpen());
    EXPECT_FALSE(mPopupB->IsOpen());
    EXPECT_TRUE(mPage->IsOnTop());
}

TEST_F(PlanStack, SubDialogPlaneIsNoPopupPlane)
{
    mPage->OpenPage(kPlanActivate);
    EXPECT_FALSE(Plans()->HasPopupPlan());
    // A dialog opened with OpenPage over the page adds a plane, but the stack does not count it as
    // a popup.
    mPopupA->OpenPage(kPlanNoDraw);
    EXPECT_FALSE(Plans()->HasPopupPlan());
    mPopupB->OpenPopup();
    EXPECT_TRUE(Plans()->HasPopupPlan());
}

TEST_F(PlanStack, CloseTopPopupClosesTheSubDialogsAboveIt)
{
    mPage->OpenPage(kPlanActivate);
    mPopupA->OpenPopup();
    mPopupB->OpenPage(kPlanNoDraw);
    Plans()->CloseTopPopup(false);
    EXPECT_EQ(Plans()->GetPlanCount(), 1);
    EXPECT_TRUE(mPage->IsOnTop());
    // No popup is left now, and the same call closes the page itself. A caller that repeats it can
    // therefore empty the stack.
    Plans()->CloseTopPopup(false);
    EXPECT_EQ(Plans()->GetPlanCount(), 0);
}

TEST_F(PlanStack, ClosePopupsAboveStopsAtTheDialog)
{
    mPage->OpenPage(kPlanActivate);
    mPopupA->OpenPopup();
    mPopupB->OpenPopup();
    CountingDialog* stranger = Make<CountingDialog>();
    // This dialog was never opened, so it has no plane to stop at; the call must leave all three
    // planes alone instead of closing down to the bottom.
    stranger->CloseAbove();
    EXPECT_EQ(Plans()->GetPlanCount(), 3);
    mPage->CloseAbove();
    EXPECT_EQ(Plans()->GetPlanCount(), 1);
    EXPECT_TRUE(mPage->IsOnTop());
}

TEST_F(PlanStack, NoDrawPlaneNeitherUpdatesNorDraws)
{
    mPopupA->OpenPage(kPlanNoDraw);
    EXPECT_EQ(mPopupA->mDraws, 0);
    EXPECT_EQ(mPopupA->mUpdates, 0);
    EXPECT_TRUE(mPopupA->IsOpen());
    // A popup opened on top of the undrawn plane still gets its own single update and draw.
    mPopupB->OpenPopup();
    EXPECT_EQ(mPopupB->mUpdates, 1);
    EXPECT_EQ(mPopupB->mDraws, 1);
}

TEST_F(PlanStack, KeepLeavesCoveredGraphicsOff)
{
    mPage->OpenPage(kPlanActivate);
    mPopupA->OpenPopup();
    // With true the planes go but the covered graphic stays off, unlike after ClosePopup in the
    // first test.
    Plans()->PopAllPlans(true);
    EXPECT_FALSE(mCovered->IsActive());
    EXPECT_FALSE(mPage->IsActive());
    EXPECT_EQ(Plans()->GetPlanCount(), 0);
}

TEST_F(PlanStack, EleventhPlaneIsRefused)
{
    std::vector<CountingDialog*> dialogs;
    for (int i = 0; i < PlanManager::MAX_NUMBER_OF_PLAN; ++i) {
        dialogs.push_back(Make<CountingDialog>(Rect{static_cast<int16_t>(i), 0, 10, 10}));
        dialogs.back()->OpenPage(kPlanActivate);
    }
    CountingDialog* extra = Make<CountingDialog>();
    // Created after the stack has been filled, so the report it finds belongs to the one dialog
    // too many.
    AssertCapture capture;
    extra->OpenPage(kPlanActivate);
    EXPECT_TRUE(capture.Reported("mCurrentPlanNmr < MAX_NUMBER_OF_PLAN"));
    EXPECT_EQ(Plans()->GetPlanCount(), PlanManager::MAX_NUMBER_OF_PLAN);
    EXPECT_FALSE(extra->IsOpen());
    EXPECT_FALSE(extra->IsActive());
}

TEST_F(PlanStack, MoreThanEightyCoveredGraphicsStayOn)
{
    CountingDialog* crowded = Make<CountingDialog>(Rect{0, 18, 320, 186});
    std::vector<CountingGraphic*> children;
    for (int i = 0; i < 90; ++i) {
        children.push_back(new CountingGraphic(Rect{0, 0, 4, 4}));
        // Thirty to a row: child 79 sits at column 19 of row 2, and the whole block stays within
        // 33 pixels of width.
        crowded->AddGraphicAt(static_cast<int16_t>(i % 30), static_cast<int16_t>(i / 30), children.back());
    }
    crowded->OpenPage(kPlanActivate);
    AssertCapture capture;
    // At its usual place, from x 40 on, the popup would miss the block; moved here it covers all
    // 90 graphics.
    mPopupA->SetPosition(Point{0, 18});
    mPopupA->OpenPopup();
    EXPECT_TRUE(capture.Reported("number_of_graphics < inHiddenGraphicTabSize"));
    EXPECT_EQ(Plans()->GetHiddenCount(1), PlanManager::MAX_NUMBER_OF_GRAPHICS_HIDDEN_BY_PLAN);
    // Children 0 to 79 fill the table and go off. Child 80 finds no room and stays on, although it
    // is covered as well.
    EXPECT_FALSE(children[79]->IsActive());
    EXPECT_TRUE(children[80]->IsActive());
    mPopupA->ClosePopup();
    EXPECT_TRUE(children[0]->IsActive());
}

TEST_F(PlanStack, FullHiddenTableStopsLookingIntoLowerPlanes)
{
    CountingDialog* lower = Make<CountingDialog>(Rect{0, 18, 320, 186});
    CountingDialog* upper = Make<CountingDialog>(Rect{0, 18, 320, 186});
    // Exactly as many graphics as the table holds, so the upper page alone fills it.
    for (int i = 0; i < 80; ++i) {
        upper->AddGraphicAt(static_cast<int16_t>(i % 40), static_cast<int16_t>(i / 40), new CountingGraphic(Rect{0, 0, 4, 4}));
    }
    CountingGraphic* below = new CountingGraphic(Rect{0, 0, 4, 4});
    lower->AddGraphicAt(0, 0, below);
    lower->OpenPage(kPlanActivate);
    upper->OpenPage(kPlanActivate);
    AssertCapture capture;
    mPopupA->SetPosition(Point{0, 18});
    mPopupA->OpenPopup();
    EXPECT_TRUE(capture.Reported("number_of_hidden_graphics <= MAX_NUMBER_OF_GRAPHICS_HIDDEN_BY_PLAN"));
    // It lies under the popup too, but the table was full before the lower page's turn came, so it
    // is left on.
    EXPECT_TRUE(below->IsActive());
}

TEST_F(PlanStack, PanelEventsGoToTheTopDialog)
{
    mPage->OpenPage(kPlanActivate);
    mPopupA->OpenPopup();
    Plans()->UIThreadProcessControl(204, 1);
    Plans()->UIThreadProcessControl(180, 1);
    Plans()->IOThreadProcessControl(205, 1);
    // The two UI events land in separate lists, 204 in one and 180 in the other; 205, sent through
    // the IO thread's entry, appears in neither.
    EXPECT_EQ(mPopupA->mEvents, std::vector<int32_t>{204});
    EXPECT_EQ(mPopupA->mEditEvents, std::vector<int32_t>{180});
    EXPECT_TRUE(mPage->mEvents.empty());
}

TEST_F(PlanStack, EmptyStackReportsAndAnswersNeutrally)
{
    AssertCapture capture;
    Plans()->UIThreadProcessControl(204, 1);
    EXPECT_EQ(Plans()->GetCurrentDialog(), nullptr);
    EXPECT_FALSE(Plans()->IsCurrentPlan(mPage));
    EXPECT_TRUE(capture.Reported("mCurrentPlanNmr >= 0"));
    // Popping an empty stack must leave the count at 0 and not take it below.
    Plans()->PopPlan(false);
    EXPECT_EQ(Plans()->GetPlanCount(), 0);
}

}  // namespace
}  // namespace WidgetTest
}  // namespace UC
