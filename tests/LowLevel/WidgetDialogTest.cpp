// The graphic and dialog bases: bounds, drawing rules, the child list, navigation, focus, select and exit.
#include <gtest/gtest.h>

#include "HeldValueParameter.h"
#include "WidgetTestFixture.h"

namespace UC {
namespace WidgetTest {
namespace {

class WidgetGraphic : public WidgetFixture
{
};

// The origin moves back 3 pixels and stops at 0, and the size grows by 8 but not beyond 319 by
// 233. The right and bottom edges are not trimmed: x 300 with width 50 gives 297 and 58, which
// runs to 355.
TEST_F(WidgetGraphic, InvalidRectangleIsWidenedForTheFrameAndKeptOnTheScreen)
{
    const struct
    {
        Rect bounds;
        Rect expected;
    } cases[] = {
        {{1, 1, 50, 20}, {0, 0, 58, 28}},
        {{300, 220, 50, 20}, {297, 217, 58, 28}},
        {{0, 0, 320, 234}, {0, 0, 319, 233}},
        {{10, 10, 0, 0}, {7, 7, 8, 8}},
    };
    for (const auto& c : cases) {
        CountingGraphic graphic(c.bounds);
        const Rect area = graphic.GetInvalidRect();
        EXPECT_EQ(area.x, c.expected.x);
        EXPECT_EQ(area.y, c.expected.y);
        EXPECT_EQ(area.w, c.expected.w);
        EXPECT_EQ(area.h, c.expected.h);
    }
}

// A new graphic is visible but not active, so the first Draw with a frame attached counts nothing.
// Active but hidden counts nothing either, and only the third call, with both states set, draws.
TEST_F(WidgetGraphic, DrawsOnlyWhenVisibleAndActiveEvenWithTheFocus)
{
    CHilitePopup frame;
    CountingGraphic graphic;
    graphic.SetHilite(&frame);
    graphic.Draw();
    EXPECT_EQ(graphic.mDraws, 0);
    graphic.SetActive(true);
    graphic.Hide();
    graphic.Draw();
    EXPECT_EQ(graphic.mDraws, 0);
    graphic.Show();
    graphic.Draw();
    EXPECT_EQ(graphic.mDraws, 1);
    // The frame holds saved screen pixels after the one real draw, so they are put back before it
    // goes out of scope.
    frame.RestoreBackground();
}

// An id of -1 means none has been given yet. Setting 5 is silent, while setting -2 afterwards
// trips the check yet still overwrites the 5, so the check reports and does not refuse.
TEST_F(WidgetGraphic, SecondIdIsReportedAndStored)
{
    CountingGraphic graphic;
    AssertCapture capture;
    graphic.SetId(5);
    EXPECT_TRUE(capture.Nothing());
    AssertCapture again;
    graphic.SetId(-2);
    EXPECT_TRUE(again.Reported("mId == -1"));
    EXPECT_EQ(graphic.GetId(), -2);
}

// Opening twice must add one plan, or a single close would leave the dialog on the stack. The page
// and the popup make 2 plans here, not 3.
TEST_F(WidgetGraphic, OpenAndCloseAreIgnoredWhenAlreadyDone)
{
    CountingDialog* page = Make<CountingDialog>();
    CountingDialog* popup = Make<CountingDialog>(Rect{20, 20, 40, 40});
    page->OpenPage(kPlanActivate);
    popup->OpenPopup();
    popup->OpenPopup();
    EXPECT_EQ(Plans()->GetPlanCount(), 2);
    EXPECT_TRUE(popup->IsOpenPopup());
    {
        AssertCapture capture;
        // Closing a popup through the page call is reported but still takes its plan away, leaving
        // 1.
        popup->ClosePage();
        EXPECT_TRUE(capture.Reported("!mIsPopup"));
    }
    EXPECT_EQ(Plans()->GetPlanCount(), 1);
    AssertCapture capture;
    // The popup is already closed, so this must do nothing. If it removed a plan anyway, the page
    // underneath would go and the count would fall to 0.
    popup->ClosePopup();
    EXPECT_TRUE(capture.Nothing());
    EXPECT_EQ(Plans()->GetPlanCount(), 1);
    EXPECT_FALSE(popup->IsOpenPopup());
    // The popup flag records how the dialog was last opened and survives the close. Use
    // IsOpenPopup to ask whether it is on the screen.
    EXPECT_TRUE(popup->IsPopupFlag());
}

class WidgetChildList : public WidgetFixture
{
};

// A child's bounds are screen coordinates: the dialog's origin plus the offset, 30 + 5 = 35 and 40
// + 6 = 46. Moving the dialog shifts the child by the same amount, so at origin 0, 0 the child
// stands at its bare offset.
TEST_F(WidgetChildList, AddingPlacesAtTheOffsetAndMovingKeepsIt)
{
    CountingDialog dialog(Rect{30, 40, 100, 50});
    CountingGraphic* child = new CountingGraphic();
    dialog.AddGraphicAt(5, 6, child);
    EXPECT_EQ(child->GetBounds().x, 35);
    EXPECT_EQ(child->GetBounds().y, 46);
    EXPECT_EQ(child->GetParent(), &dialog);
    dialog.SetPosition(Point{0, 0});
    EXPECT_EQ(child->GetBounds().x, 5);
    EXPECT_EQ(child->GetBounds().y, 6);
    dialog.MoveBy(2, -1);
    EXPECT_EQ(child->GetBounds().x, 7);
    EXPECT_EQ(child->GetBounds().y, 5);
}

// Taking c and then b off the tail makes the last-child pointer step back twice to a. A stale
// pointer would hang the new child behind a removed one, and the Draw at the end, which walks the
// list, would miss b or reach c.
TEST_F(WidgetChildList, RemovingTheLastChildThenAddingKeepsTheListWhole)
{
    CountingDialog dialog;
    CountingGraphic* a = new CountingGraphic();
    CountingGraphic* b = new CountingGraphic();
    CountingGraphic* c = new CountingGraphic();
    dialog.AddGraphicAt(0, 0, a);
    dialog.AddGraphicAt(0, 0, b);
    dialog.AddGraphicAt(0, 0, c);
    dialog.SetActive(true);
    dialog.RemoveGraphic(c);
    dialog.RemoveGraphic(b);
    EXPECT_EQ(dialog.GetChildCount(), 1u);
    EXPECT_EQ(dialog.GetLastChild(), a);
    dialog.AddGraphicAt(0, 0, b);
    EXPECT_EQ(dialog.GetChildCount(), 2u);
    EXPECT_EQ(dialog.GetLastChild(), b);
    dialog.Draw();
    EXPECT_EQ(a->mDraws, 1);
    EXPECT_EQ(b->mDraws, 1);
    EXPECT_EQ(c->mDraws, 0);
    // RemoveGraphic hands the graphic back to the caller. Only a and b are still in the list and
    // go with the dialog, so c is deleted here.
    delete c;
}

// A dialog deletes the children it still holds when it is destroyed. This child lives on the
// stack, so it has to be detached before the inner block ends, and its parent pointer must be
// cleared because the dialog is gone afterwards.
TEST_F(WidgetChildList, DetachedChildrenAreNotDeletedWithTheDialog)
{
    CountingGraphic kept;
    {
        CountingDialog dialog;
        dialog.AddGraphicAt(0, 0, &kept);
        dialog.DetachAllGraphics();
        EXPECT_EQ(dialog.GetChildCount(), 0u);
        EXPECT_EQ(dialog.GetFirstChild(), nullptr);
    }
    EXPECT_EQ(kept.GetParent(), nullptr);
}

TEST_F(WidgetChildList, ActiveEnableAndUpdateReachEveryChild)
{
    CountingDialog dialog;
    CountingGraphic* a = new CountingGraphic();
    CountingGraphic* b = new CountingGraphic();
    dialog.AddGraphicAt(0, 0, a);
    dialog.AddGraphicAt(0, 0, b);
    dialog.SetActive(true);
    EXPECT_TRUE(a->IsActive() && b->IsActive() && dialog.IsActive());
    dialog.Disable();
    EXPECT_FALSE(a->IsEnabled() || b->IsEnabled() || dialog.IsEnabled());
    dialog.Enable();
    EXPECT_TRUE(a->IsEnabled() && b->IsEnabled());
    dialog.Update();
    EXPECT_EQ(a->mUpdates, 1);
    EXPECT_EQ(b->mUpdates, 1);
}

// The area spans x 45 up to 90. The child at 90 starts right at that edge and still counts as
// meeting it, the one at 120 does not, and the one at 55 lies inside but is hidden. Results come
// in the order the children were added.
TEST_F(WidgetChildList, CollectsVisibleActiveChildrenThatMeetTheAreaUpToTheTableSize)
{
    CountingDialog dialog(Rect{0, 0, 200, 100});
    CountingGraphic* inside = new CountingGraphic(Rect{0, 0, 10, 10});
    CountingGraphic* touching = new CountingGraphic(Rect{0, 0, 10, 10});
    CountingGraphic* outside = new CountingGraphic(Rect{0, 0, 10, 10});
    CountingGraphic* hidden = new CountingGraphic(Rect{0, 0, 10, 10});
    dialog.AddGraphicAt(50, 50, inside);
    dialog.AddGraphicAt(90, 50, touching);
    dialog.AddGraphicAt(120, 50, outside);
    dialog.AddGraphicAt(55, 55, hidden);
    dialog.SetActive(true);
    hidden->Hide();
    CGraphic* table[4] = {};
    EXPECT_EQ(dialog.CollectGraphicsInRect(Rect{45, 45, 45, 20}, table, 4), 2);
    EXPECT_EQ(table[0], inside);
    EXPECT_EQ(table[1], touching);
    AssertCapture capture;
    // Two children match but the table has one place, so the call reports the shortage and returns
    // 1, the number stored, rather than the number found.
    EXPECT_EQ(dialog.CollectGraphicsInRect(Rect{45, 45, 45, 20}, table, 1), 1);
    EXPECT_TRUE(capture.Reported("number_of_graphics < inHiddenGraphicTabSize"));
}

// One navigation case: a dialog of count graphics, the keys pressed, where the focus ends and what leaves.
struct NavigationCase
{
    const char* name;
    // One row of neighbour indexes per graphic. The first entry is the left neighbour, the second
    // the right one, and -1 means there is none.
    std::vector<NavigationRow> rows;
    // Governs the encoder only. With 1 a step past the last graphic goes round to the first, with
    // 0 it is passed to the owner. The right key leaves at the end even when this is 1.
    uint8_t wrap;
    bool popup;
    // Indexes into rows. These graphics are disabled before the dialog opens, so they also affect
    // which graphic gets the first focus.
    std::vector<int> disabled;
    std::vector<int> keys;
    // The index that has the focus after the last key. In a popup the index equal to the number of
    // graphics is the dialog's own node, so 3 is valid there with three graphics.
    int focus;
    // The signed encoder steps that the dialog could not use and handed to its owner, in order. A
    // popup hands on none.
    std::vector<int16_t> ownerTurns;
    int ownerMovesRight;
};

class WidgetNavigation : public WidgetFixture, public testing::WithParamInterface<NavigationCase>
{
};

// With three graphics and no wrap, three encoder steps go 0, 1, 2 and the last one reaches the
// owner as 1. In a popup with wrap the same steps end on 3, the dialog node. Where disabled
// graphics point at each other, 1 to 2 and 2 back to 1, the search has to end, leave the focus on
// 0 and pass the key on.
TEST_P(WidgetNavigation, KeysMoveTheFocus)
{
    const NavigationCase& c = GetParam();
    CountingDialog* owner = Make<CountingDialog>();
    CountingDialog* dialog = Make<CountingDialog>(Rect{10, 10, 120, 30});
    std::vector<CountingGraphic*> children;
    BuildNavigation(*dialog, c.rows, c.wrap, &children);
    for (int index : c.disabled) {
        // Must come before the dialog opens, because opening picks the first enabled graphic.
        children[index]->Disable();
    }
    dialog->SetOwner(owner);
    if (c.popup) {
        dialog->OpenPopup();
    } else {
        dialog->OpenPage(kPlanActivate);
    }
    for (int key : c.keys) {
        // The two encoder codes exist only in the table. They become control 64 with a value of 1
        // or -1, whereas the other keys are sent under their own number with 1 for pressed.
        if (key == 1064 || key == 964) {
            dialog->HandleEvent(64, key == 1064 ? 1 : -1);
        } else {
            dialog->HandleEvent(key, 1);
        }
    }
    EXPECT_EQ(dialog->GetFocus(), c.focus);
    EXPECT_EQ(owner->mEncoderTurns, c.ownerTurns);
    EXPECT_EQ(owner->mMovesRight, c.ownerMovesRight);
}

// Keys: 204 up, 205 down, 206 left, 207 right, 1064 encoder +1, 964 encoder -1.
const NavigationCase kNavigationCases[] = {
    {"OpensOnTheFirstGraphic", ChainRows(3), 1, false, {}, {}, 0, {}, 0},
    {"NextWithoutWrapLeavesForTheOwner", ChainRows(3), 0, false, {}, {1064, 1064, 1064}, 2, {1}, 0},
    {"NextWithWrapGoesRound", ChainRows(3), 1, false, {}, {1064, 1064, 1064}, 0, {}, 0},
    {"PreviousFromTheFirstWraps", ChainRows(3), 1, false, {}, {964}, 2, {}, 0},
    {"PreviousFromTheFirstWithoutWrapLeaves", ChainRows(3), 0, false, {}, {964}, 0, {-1}, 0},
    {"PopupCycleReachesTheDialogNode", ChainRows(3), 1, true, {}, {1064, 1064, 1064}, 3, {}, 0},
    {"PopupPreviousFromFirstSkipsTheDialogNode", ChainRows(3), 1, true, {}, {964}, 2, {}, 0},
    {"RightSkipsADisabledGraphic", ChainRows(3), 1, false, {1}, {207}, 2, {}, 0},
    {"RightPastTheEndLeavesForTheOwner", ChainRows(3), 1, false, {}, {207, 207, 207}, 2, {}, 1},
    {"PopupsDoNotPassNavigationOn", ChainRows(3), 1, true, {}, {207, 207, 207}, 2, {}, 0},
    {"UpWithoutNeighbourLeaves", ChainRows(3), 1, false, {}, {204}, 0, {}, 0},
    {"NextSkipsDisabledGraphics", ChainRows(4), 1, false, {1, 2}, {1064}, 3, {}, 0},
    {"FirstDisabledOpensOnTheNextEnabled", ChainRows(3), 1, false, {0}, {}, 1, {}, 0},
    {"AllDisabledHasNoFocusAndLeaves", ChainRows(2), 1, false, {0, 1}, {207, 1064}, CDialog::kNoFocus, {1}, 1},
    {"CycleOfDisabledGraphicsEnds", {{-1, 1, -1, -1}, {-1, 2, -1, -1}, {-1, 1, -1, -1}}, 1, false, {1, 2}, {207}, 0, {}, 1},
    {"NeighbourOutsideTheTableLeaves", {{-1, 40, -1, -1}, {0, -1, -1, -1}}, 1, false, {}, {207}, 0, {}, 1},
};

// Each case's name becomes part of its test name, so names in the table must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, WidgetNavigation, testing::ValuesIn(kNavigationCases),
                         [](const testing::TestParamInfo<NavigationCase>& inInfo) { return std::string(inInfo.param.name); });

class WidgetFocus : public WidgetFixture
{
};

// A value of 0 is a release. Every control here must return false for it, otherwise one press and
// release would act twice.
TEST_F(WidgetFocus, ReleasesChangeNothing)
{
    CountingDialog* dialog = Make<CountingDialog>();
    BuildNavigation(*dialog, ChainRows(3), 1);
    dialog->OpenPage(kPlanActivate);
    for (int control : {204, 205, 206, 207, 64, 189, 190, 220}) {
        EXPECT_FALSE(dialog->HandleEvent(control, 0));
    }
    EXPECT_EQ(dialog->GetFocus(), 0);
    EXPECT_FALSE(dialog->IsEditing());
}

// An empty popup has nothing to focus, so select closes it instead and counts as handled.
TEST_F(WidgetFocus, SelectWithoutFocusActsAsExitOnAnEmptyPopup)
{
    CountingDialog* empty = Make<CountingDialog>();
    empty->OpenPopup();
    EXPECT_TRUE(empty->HandleEvent(190, 1));
    EXPECT_FALSE(empty->IsOpen());
}

TEST_F(WidgetFocus, SelectWithoutFocusFocusesAndSelectsTheFirstEnabled)
{
    CountingDialog* dialog = Make<CountingDialog>();
    std::vector<CountingGraphic*> children;
    BuildNavigation(*dialog, ChainRows(3), 1, &children);
    children[0]->Disable();
    // Activating without opening leaves the dialog without a focus, which is the state this case
    // needs; OpenPage would already have focused graphic 1.
    dialog->SetActive(true);
    // One press does two things: it finds the first enabled graphic, 1 because 0 is disabled, and
    // starts editing it. The next select ends editing and leaves the focus in place.
    EXPECT_TRUE(dialog->HandleEvent(220, 1));
    EXPECT_EQ(dialog->GetFocus(), 1);
    EXPECT_TRUE(dialog->IsEditing());
    dialog->HandleEvent(190, 1);
    EXPECT_FALSE(dialog->IsEditing());
    EXPECT_EQ(dialog->GetFocus(), 1);
}

TEST_F(WidgetFocus, ExitWhileEditingLeavesEditModeAndKeepsTheFocus)
{
    CountingDialog* dialog = Make<CountingDialog>();
    BuildNavigation(*dialog, ChainRows(3), 1);
    dialog->OpenPopup();
    // Down has no neighbour in this chain and leaves the focus on 0; the right key that follows
    // moves it to 1.
    dialog->HandleEvent(205, 1);
    dialog->HandleEvent(207, 1);
    dialog->HandleEvent(190, 1);
    ASSERT_TRUE(dialog->IsEditing());
    // While a graphic is edited the navigation keys must not move the focus, so it stays on 1.
    dialog->HandleEvent(207, 1);
    EXPECT_EQ(dialog->GetFocus(), 1);
    EXPECT_TRUE(dialog->HandleEvent(189, 1));
    EXPECT_FALSE(dialog->IsEditing());
    EXPECT_EQ(dialog->GetFocus(), 1);
    EXPECT_TRUE(dialog->IsOpenPopup());
    // The first exit only ended editing and returned true. This one closes the popup, yet returns
    // false, so the result does not tell whether anything closed.
    EXPECT_FALSE(dialog->HandleEvent(189, 1));
    EXPECT_FALSE(dialog->IsOpen());
}

// In edit mode a turn is delivered as an edit event and not as navigation. Three steps from
// graphic 1 would otherwise have moved the focus.
TEST_F(WidgetFocus, EncoderGoesToTheEditedGraphicWhileEditing)
{
    CountingDialog* dialog = Make<CountingDialog>();
    BuildNavigation(*dialog, ChainRows(3), 1);
    dialog->OpenPage(kPlanActivate);
    dialog->SelectGraphic(1);
    dialog->HandleEvent(64, 3);
    EXPECT_EQ(dialog->mEditEvents, std::vector<int32_t>{64});
    EXPECT_EQ(dialog->GetFocus(), 1);
}

TEST_F(WidgetFocus, SelectingTheDialogNodeOfAPopupClosesIt)
{
    CountingDialog* dialog = Make<CountingDialog>();
    BuildNavigation(*dialog, ChainRows(3), 1);
    dialog->OpenPopup();
    // Index 3 is one past the three graphics, the node of the dialog itself. It is accepted
    // because the dialog is open as a popup, and select on it means close.
    dialog->SetFocus(3, false);
    ASSERT_EQ(dialog->GetFocus(), 3);
    dialog->HandleEvent(190, 1);
    EXPECT_FALSE(dialog->IsOpen());
}

// Closing clears the focus but remembers it, so 4 returns on the next opening. If the focus was
// already cleared before the close, there is nothing to remember and opening starts at 0.
TEST_F(WidgetFocus, ReopeningRestoresTheLastFocusOrTheFirst)
{
    CountingDialog* dialog = Make<CountingDialog>();
    BuildNavigation(*dialog, ChainRows(6), 1);
    dialog->OpenPage(kPlanActivate);
    dialog->SetFocus(4, false);
    dialog->ClosePage();
    EXPECT_EQ(dialog->GetFocus(), CDialog::kNoFocus);
    dialog->OpenPage(kPlanActivate);
    EXPECT_EQ(dialog->GetFocus(), 4);
    dialog->SetFocus(CDialog::kNoFocus, false);
    dialog->ClosePage();
    dialog->OpenPage(kPlanActivate);
    EXPECT_EQ(dialog->GetFocus(), 0);
}

// This dialog is not a popup, so even 3, just past the last graphic, is out of range and falls
// back to 0. Reading a neighbour from row 90 gives -1, as if there were none, while writing a row
// out of range is reported.
TEST_F(WidgetFocus, FocusIndexesOutsideTheTableStartAtTheFirst)
{
    CountingDialog* dialog = Make<CountingDialog>();
    BuildNavigation(*dialog, ChainRows(3), 1);
    dialog->SetActive(true);
    for (int8_t index : {int8_t{3}, int8_t{100}, int8_t{-5}}) {
        dialog->SetFocus(index, true);
        EXPECT_EQ(dialog->GetFocus(), 0);
    }
    EXPECT_EQ(dialog->GetNeighbour(kNavRight, 90), -1);
    AssertCapture capture;
    dialog->SetNavigation(3, nullptr, NavigationRow{0, 0, 0, 0});
    EXPECT_TRUE(capture.Reported("inIndex >= 0 && inIndex < mCount"));
}

// A graphic with a parameter that the value keys and the encoder may drive.
class ParameterGraphic : public CountingGraphic
{
public:
    // Hands out the address of the graphic's own member, so the pointer is valid only while the
    // graphic lives. The tests compare it to tell which graphic is being driven.
    UIParameter* GetControlledParameter() override { return &mParameter; }
    HeldValueParameter mParameter{1, 10, 3};
};

TEST_F(WidgetFocus, ValueKeysFollowTheFocusAndTheEncoderTheEditedGraphic)
{
    CountingDialog* dialog = Make<CountingDialog>();
    dialog->InitNavigation(2, 1);
    ParameterGraphic* bound = new ParameterGraphic();
    ParameterGraphic* plain = new ParameterGraphic();
    // The one difference between the two graphics. Both have a parameter, but only the one with
    // user data 1 gets the value keys when it is focused.
    bound->SetUserData(1);
    dialog->AddGraphicAt(0, 0, bound);
    dialog->AddGraphicAt(20, 0, plain);
    dialog->SetNavigation(0, bound, NavigationRow{-1, 1, -1, -1});
    dialog->SetNavigation(1, plain, NavigationRow{0, -1, -1, -1});
    HardControllerManager* controllers = HardControllerManager::GetInstance();
    dialog->OpenPage(kPlanActivate);
    EXPECT_EQ(controllers->GetValueButtonsParameter(), &bound->mParameter);
    dialog->SelectGraphic(0);
    // The main encoder is bound only between SelectGraphic and LeaveEditMode, while the value keys
    // are bound by focus alone.
    EXPECT_EQ(controllers->GetMainEncoderParameter(), &bound->mParameter);
    EXPECT_EQ(dialog->GetEditedParameter(), &bound->mParameter);
    dialog->LeaveEditMode();
    EXPECT_EQ(controllers->GetMainEncoderParameter(), nullptr);
    EXPECT_EQ(dialog->GetEditedParameter(), nullptr);
    dialog->MoveRight();
    // The focused parameter is known, yet the value keys are released because this graphic lacks
    // the user data. Keeping the old binding would change the graphic that lost the focus.
    EXPECT_EQ(controllers->GetValueButtonsParameter(), nullptr);
    EXPECT_EQ(dialog->GetFocusedParameter(), &plain->mParameter);
}

TEST_F(WidgetFocus, SubDialogOpensOnFocusWithoutDrawing)
{
    CountingDialog* page = Make<CountingDialog>(Rect{0, 18, 320, 186});
    CountingDialog* panel = new CountingDialog(Rect{0, 0, 100, 50});
    CountingGraphic* other = new CountingGraphic();
    BuildNavigation(*panel, ChainRows(2), 1);
    panel->SetOpenOnFocus(true);
    panel->SetOwner(page);
    page->InitNavigation(2, 1);
    page->AddGraphicAt(10, 10, panel);
    page->AddGraphicAt(200, 10, other);
    page->SetNavigation(0, panel, NavigationRow{-1, 1, -1, -1});
    page->SetNavigation(1, other, NavigationRow{0, -1, -1, -1});
    page->OpenPage(kPlanActivate);
    // Focusing the panel opened it as a second plan above the page, but not as a popup, so its
    // unused keys still reach the owner.
    EXPECT_EQ(Plans()->GetPlanCount(), 2);
    EXPECT_TRUE(panel->IsOnTop());
    EXPECT_FALSE(Plans()->HasPopupPlan());
    // Taken after the panel has opened, so the comparison at the end shows that moving inside it
    // and leaving it add no draw.
    const int draws = panel->mDraws;
    panel->HandleEvent(207, 1);
    // The first press moves from 0 to 1 inside the panel. This one finds no neighbour and goes to
    // the page, whose focus moves to the other graphic, and losing the focus closes the panel.
    panel->HandleEvent(207, 1);
    EXPECT_EQ(page->GetFocus(), 1);
    EXPECT_EQ(Plans()->GetPlanCount(), 1);
    EXPECT_EQ(panel->mDraws, draws);
}

}  // namespace
}  // namespace WidgetTest
}  // namespace UC
