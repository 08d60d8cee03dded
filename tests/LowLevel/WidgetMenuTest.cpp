// The menus: popup menus with submenus, simple scrolling lists and the macro target list, key by key.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <tuple>

#include "LowLevel/CMacroPopup.h"
#include "LowLevel/CMidiAssignMenu.h"
#include "LowLevel/CPopupMenu.h"
#include "LowLevel/CSimpleMenu.h"
#include "LowLevel/CSongsMenu.h"
#include "WidgetTestFixture.h"

namespace UC {
namespace WidgetTest {
namespace {

using Event = std::tuple<int32_t, int32_t, int32_t>;  // menu id, event, index

// Drives the menu widgets with raw control ids and compares the selection, the first visible row,
// the open state and the reported events with fixed expectations. A maker in each fixture fills a
// menu with repeating names and attaches the fixture's one recorder, so events of several menus
// land in a single ordered list and are told apart by menu id. The table-driven cases disable rows
// first, then open the menu, then send the keys, because opening and moving both depend on which
// rows are enabled. A last test sends random keys to five kinds of menu and checks bounds instead
// of exact results.
class RecordingListener : public CNaviguableMenuListener
{
public:
    void OnMenuEvent(int32_t inMenuId, MenuEvent inEvent, int32_t inItemIndex) override
    {
        mEvents.emplace_back(inMenuId, inEvent, inItemIndex);
    }
    // Drops the menu id and the index so that the case tables can list bare numbers: 0 opening, 1
    // chosen, 2 closed, 3 up, 4 down, 5 left, 6 right. Tests that care about the sender or the
    // index compare mEvents itself.
    std::vector<int32_t> Kinds() const
    {
        std::vector<int32_t> kinds;
        for (const Event& event : mEvents) {
            kinds.push_back(std::get<1>(event));
        }
        return kinds;
    }
    std::vector<Event> mEvents;
};

const char* const kNames[] = {"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot", "Golf", "Hotel"};

constexpr Point kFullArea = {320, 234};

// Keys in the cases: the panel ids, and 1000 + n for a turn of n of the main encoder.
void Press(NaviguableGraphic& ioMenu, int inKey)
{
    // 1003 becomes a turn of 3 and 998 a turn of -2 on control 64. Panel ids such as 205 lie below
    // 900 and go out as a press with value 1; 1000 would be a turn of nothing and is sent as a
    // plain id too.
    if (inKey >= 1000 - 100 && inKey <= 1000 + 100 && inKey != 1000 && inKey > 300) {
        ioMenu.HandleEvent(64, inKey - 1000);
    } else {
        ioMenu.HandleEvent(inKey, 1);
    }
}

std::vector<int> Repeat(int inKey, int inCount)
{
    return std::vector<int>(static_cast<size_t>(inCount), inKey);
}

// The opening event, then inCount times the event.
std::vector<int32_t> OpenedThen(int32_t inEvent, int inCount)
{
    // One element more than inCount, since the first is overwritten with the opening event:
    // OpenedThen(4, 22) gives a 0 followed by 22 fours.
    std::vector<int32_t> events(static_cast<size_t>(inCount) + 1, inEvent);
    events[0] = kMenuOpening;
    return events;
}

class WidgetPopupMenu : public WidgetFixture
{
protected:
    // The listener is attached after the items are added and before the caller opens the menu, so
    // the opening event is recorded. Menus that must be told apart in the event list need
    // different values of inId.
    CPopupMenu* MakeMenu(int inItems, int inMaxRows = 30, uint32_t inFont = 1, int32_t inId = 7)
    {
        CPopupMenu* menu = Make<CPopupMenu>(inId, 4, 0, 0x7FFF, 0x7BDE, inFont, inMaxRows, Point{0, 18}, kFullArea, 40);
        for (int i = 0; i < inItems; ++i) {
            // The names repeat after eight items, so long lists hold duplicate texts and must be
            // checked by index.
            menu->AddItemCopy(kNames[i % 8]);
        }
        menu->SetListener(&mListener);
        return menu;
    }

    // Shared by the menus of one test, submenus included; a test that opens several menus in a
    // loop clears it between rounds.
    RecordingListener mListener;
};

// The font fixes the row height and with it how many rows fit: 23 rows of 9 or 17 of 12, unless
// maxRows is lower. The visible row count is a capacity and stays 23 with three items, while the
// height follows the smaller of items and rows plus 2 for the frame, here 3 * 9 + 2 = 29. With no
// items the height is 0, without even the frame.
TEST_F(WidgetPopupMenu, RowsAndSizeFollowTheFont)
{
    const struct
    {
        uint32_t font;
        int maxRows;
        int items;
        int itemHeight;
        int visibleRows;
        int height;
    } cases[] = {
        {1, 30, 30, 9, 23, 23 * 9 + 2},
        {2, 30, 30, 12, 17, 17 * 12 + 2},
        {1, 5, 30, 9, 5, 5 * 9 + 2},
        {1, 30, 3, 9, 23, 3 * 9 + 2},
        {2, 30, 0, 12, 17, 0},
    };
    for (const auto& c : cases) {
        CPopupMenu* menu = MakeMenu(c.items, c.maxRows, c.font);
        EXPECT_EQ(menu->GetItemHeight(), c.itemHeight);
        EXPECT_EQ(menu->GetVisibleRows(), c.visibleRows);
        EXPECT_EQ(menu->GetBounds().h, c.height) << c.items;
    }
}

// Three rows make a box 29 high, so a top of 210 would end at 239 and is pulled up to 195. Opening
// applies mArea as well: that area ends at 18 + 150 = 168, which moves the box up again.
TEST_F(WidgetPopupMenu, StaysAboveLine224AndInsideItsAreaWhenOpened)
{
    CPopupMenu* menu = MakeMenu(3);
    menu->SetPosition(Point{10, 210});
    EXPECT_EQ(menu->GetBounds().y + menu->GetBounds().h, 224);
    menu->mArea = Rect{0, 18, 320, 150};
    menu->OpenPopupWithMargin();
    EXPECT_EQ(menu->GetBounds().y + menu->GetBounds().h, 168);
}

// A short text leaves the minimum width of 40. The long text adds 18 to its own 46 as a plain item
// but 27 as a submenu item, so the same words widen the menu again. The bounds are 2 wider than
// the width because of the frame.
TEST_F(WidgetPopupMenu, WidensForItsTexts)
{
    CPopupMenu* menu = MakeMenu(0);
    menu->AddItem("Hi");
    EXPECT_EQ(menu->GetWidth(), 40);
    menu->AddItem("ABCDEFGHIJ");
    EXPECT_EQ(menu->GetWidth(), 46 + 18);
    CPopupMenu* sub = MakeMenu(1);
    menu->AddSubMenu("ABCDEFGHIJ", sub);
    EXPECT_EQ(menu->GetWidth(), 46 + 27);
    EXPECT_EQ(menu->GetBounds().w, 46 + 27 + 2);
}

// One popup case: items, disabled items, rows, keys; then selection, top row and the events.
struct PopupCase
{
    const char* name;
    int items;
    std::vector<int> disabled;
    int maxRows;
    std::vector<int> keys;
    int selection;
    int top;
    std::vector<int32_t> events;
};

class WidgetPopupKeys : public WidgetPopupMenu, public testing::WithParamInterface<PopupCase>
{
};

// Rows are disabled before opening because opening picks the first enabled one. The expected
// events therefore start with the opening event, even when no key follows.
TEST_P(WidgetPopupKeys, KeysMoveTheSelection)
{
    const PopupCase& c = GetParam();
    CPopupMenu* menu = MakeMenu(c.items, c.maxRows);
    for (int index : c.disabled) {
        menu->DisableItem(index);
    }
    menu->OpenPopupWithMargin();
    for (int key : c.keys) {
        Press(*menu, key);
    }
    EXPECT_EQ(menu->GetSelectedIndex(), c.selection);
    EXPECT_EQ(menu->GetFirstVisible(), c.top);
    EXPECT_EQ(mListener.Kinds(), c.events);
}

// A key that cannot move the selection still reports its event: 35 downs in 30 items give 35
// events but stop at 29, with top 30 - 23 = 7. While scrolling, one row stays visible below the
// selection: in 23 rows, item 22 needs top 1, and in 5 rows a jump to item 10 needs top 7. With no
// enabled item the selection equals the item count, and the select key then reports nothing.
const PopupCase kPopupCases[] = {
    {"OpensOnTheFirstItem", 5, {}, 30, {}, 0, 0, {0}},
    {"OpensOnTheFirstEnabledItem", 5, {0, 1}, 30, {}, 2, 0, {0}},
    {"AllDisabledOpensPastTheEnd", 4, {0, 1, 2, 3}, 30, {205, 204, 190}, 4, 0, {0, 4, 3}},
    {"EmptyListTakesEveryKey", 0, {}, 30, {205, 204, 1003, 190, 207}, 0, 0, {0, 4, 3, 4, 4, 4}},
    {"UpAtTheTopChangesNothing", 5, {}, 30, {204}, 0, 0, {0, 3}},
    {"DownSkipsDisabledItems", 10, {3, 4, 5}, 30, {205, 205, 205}, 6, 0, {0, 4, 4, 4}},
    {"UpSkipsDisabledItems", 10, {3, 4, 5}, 30, {205, 205, 205, 204}, 2, 0, {0, 4, 4, 4, 3}},
    {"DownKeepsOneRowOfLookAhead", 30, {}, 23, Repeat(205, 22), 22, 1, OpenedThen(4, 22)},
    {"DownScrollsUntilTheLastItemShows", 30, {}, 23, Repeat(205, 35), 29, 7, OpenedThen(4, 35)},
    {"EncoderStepsOncePerDetent", 10, {}, 30, {1003, 998}, 1, 0, {0, 4, 4, 4, 3, 3}},
    {"SkippedItemBeyondTheBoxIsScrolledIntoView", 30, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 5, {205}, 10, 7, {0, 4}},
    {"NoEnabledItemBelowChangesNothing", 6, {2, 3, 4, 5}, 30, {205, 205}, 1, 0, {0, 4, 4}},
};

// GoogleTest takes the returned text as the case's name, so the names must be unique within the
// table and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, WidgetPopupKeys, testing::ValuesIn(kPopupCases),
                         [](const testing::TestParamInfo<PopupCase>& inInfo) { return std::string(inInfo.param.name); });

// A new menu for each key, moved down once first, so the reported index 1 shows that closing keeps
// the selection rather than falling back to 0.
TEST_F(WidgetPopupMenu, ExitLeftAndSelectCloseTheMenu)
{
    for (int key : {189, 206, 190, 220}) {
        CPopupMenu* menu = MakeMenu(3);
        mListener.mEvents.clear();
        menu->OpenPopupWithMargin();
        menu->HandleEvent(205, 1);
        EXPECT_TRUE(menu->HandleEvent(key, 1));
        EXPECT_FALSE(menu->IsOpen());
        // Both select keys report a choice; exit and left report a plain close. Either way the
        // menu is closed afterwards.
        const int32_t expected = (key == 190 || key == 220) ? kMenuChosen : kMenuClosed;
        EXPECT_EQ(mListener.mEvents.back(), Event(7, expected, 1));
    }
}

// A false result leaves the event for someone else to handle. It covers an id the menu does not
// know and a release, which is a known key with value 0.
TEST_F(WidgetPopupMenu, OtherControlsAndReleasesAreNotConsumed)
{
    CPopupMenu* menu = MakeMenu(3);
    menu->OpenPopupWithMargin();
    EXPECT_FALSE(menu->HandleEvent(180, 1));
    EXPECT_FALSE(menu->HandleEvent(205, 0));
    EXPECT_EQ(menu->GetSelectedIndex(), 0);
}

TEST_F(WidgetPopupMenu, PlainOpenPopupIsRefused)
{
    CPopupMenu* menu = MakeMenu(3);
    // Must exist before the call, since it collects the reports raised while it is alive.
    AssertCapture capture;
    menu->OpenPopup();
    EXPECT_FALSE(capture.Nothing());
    EXPECT_FALSE(menu->IsOpen());
}

// Two downs reach the submenu item at index 2, and right opens it beside that row: x is the
// parent's 20 plus its width plus 2, y is 30 + 2 * 9 = 48. A choice in the submenu closes both
// menus and is reported once, under id 9.
TEST_F(WidgetPopupMenu, SubmenuChoiceClosesTheCascadeAndReportsUnderTheSubmenuId)
{
    CPopupMenu* menu = MakeMenu(2, 30, 1, 7);
    CPopupMenu* sub = MakeMenu(3, 30, 1, 9);
    menu->AddSubMenu("More", sub);
    menu->SetPosition(Point{20, 30});
    mListener.mEvents.clear();
    menu->OpenPopupWithMargin();
    menu->HandleEvent(205, 1);
    menu->HandleEvent(205, 1);
    menu->HandleEvent(207, 1);
    ASSERT_TRUE(sub->IsOnTop());
    EXPECT_EQ(sub->GetBounds().x, 20 + menu->GetWidth() + 2);
    EXPECT_EQ(sub->GetBounds().y, 30 + 2 * 9);
    // The flag marks the item whose submenu is showing; it must return to 0 when the cascade
    // closes.
    EXPECT_EQ(menu->GetItem(2)->open, 1);
    sub->HandleEvent(205, 1);
    sub->HandleEvent(190, 1);
    EXPECT_FALSE(sub->IsOpen());
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_EQ(menu->GetItem(2)->open, 0);
    // The order matters: the parent announces the submenu with event 7, the submenu reports its
    // own opening, and the parent's event for the right key comes after both. Move events carry
    // the index reached, so the first down reports 1. The parent's closing adds no event of its
    // own.
    const std::vector<Event> expected = {Event(7, 0, 0), Event(7, 4, 1), Event(7, 4, 2), Event(7, 7, 2),
                                         Event(9, 0, 0), Event(7, 6, 2), Event(9, 4, 1), Event(9, 1, 1)};
    EXPECT_EQ(mListener.mEvents, expected);
}

// Select on a submenu item opens the submenu instead of making a choice. Left in the submenu then
// closes that level alone and puts the parent back on top with its open flag cleared.
TEST_F(WidgetPopupMenu, ExitInASubmenuClosesOnlyTheSubmenu)
{
    CPopupMenu* menu = MakeMenu(0);
    CPopupMenu* sub = MakeMenu(2, 30, 1, 9);
    menu->AddSubMenu("More", sub);
    menu->OpenPopupWithMargin();
    menu->HandleEvent(190, 1);
    sub->HandleEvent(206, 1);
    EXPECT_TRUE(menu->IsOnTop());
    EXPECT_EQ(menu->GetItem(0)->open, 0);
}

// To the right, the submenu would start at 250 + 40 + 2 = 292 or beyond, and its width of at least
// 42 would pass the area's edge at 320. It is placed so that its right side meets the parent's
// left side.
TEST_F(WidgetPopupMenu, SubmenuOpensOnTheLeftWhenTheAreaEndsOnTheRight)
{
    CPopupMenu* menu = MakeMenu(0);
    CPopupMenu* sub = MakeMenu(2, 30, 1, 9);
    menu->AddSubMenu("More", sub);
    menu->SetPosition(Point{250, 40});
    menu->OpenPopupWithMargin();
    menu->HandleEvent(190, 1);
    EXPECT_EQ(sub->GetBounds().x, 250 - sub->GetBounds().w);
    // The menu has one item, so index 5 has no submenu to open and the answer is null.
    EXPECT_EQ(menu->OpenSubMenu(5), nullptr);
}

// A submenu item takes no check: index 4 answers -1 just like an index outside the list. A
// successful toggle answers 0, whether it sets or clears the mark.
TEST_F(WidgetPopupMenu, ChecksAreIndependentOrASingleChoice)
{
    CPopupMenu* menu = MakeMenu(4);
    CPopupMenu* sub = MakeMenu(1);
    menu->AddSubMenu("More", sub);
    EXPECT_EQ(menu->ToggleItemCheck(0), 0);
    EXPECT_EQ(menu->ToggleItemCheck(2), 0);
    EXPECT_TRUE(menu->GetItem(0)->checked && menu->GetItem(2)->checked);
    // From here checking a row clears the others, so marking 1 removes the marks on 0 and 2.
    // Toggling 1 again clears it too, which means a single choice may also be no choice.
    menu->mMultipleChecks = 0;
    menu->ToggleItemCheck(1);
    EXPECT_FALSE(menu->GetItem(0)->checked || menu->GetItem(2)->checked);
    EXPECT_TRUE(menu->GetItem(1)->checked);
    menu->ToggleItemCheck(1);
    EXPECT_FALSE(menu->GetItem(1)->checked);
    EXPECT_EQ(menu->ToggleItemCheck(4), -1);
    EXPECT_EQ(menu->CheckItem(4), -1);
    EXPECT_EQ(menu->CheckItem(5), -1);
    EXPECT_EQ(menu->UncheckItem(-1), -1);
}

// Selecting fails with -1 both for an index outside the list and for a disabled row. Enabling or
// disabling such an outside index has no effect, and rows disabled earlier can be selected again
// after EnableAllItems.
TEST_F(WidgetPopupMenu, IndexesOutsideTheListAnswerNeutrally)
{
    CPopupMenu* menu = MakeMenu(3);
    EXPECT_STREQ(menu->GetItemText(3), "");
    EXPECT_STREQ(menu->GetItemText(-1), "");
    EXPECT_EQ(menu->GetItemKind(3), 0u);
    EXPECT_EQ(menu->SetSelectedIndex(3), -1);
    menu->DisableItem(2);
    EXPECT_EQ(menu->SetSelectedIndex(2), -1);
    menu->DisableItem(1);
    EXPECT_EQ(menu->SetSelectedIndex(0), 0);
    menu->EnableItem(99);
    menu->DisableItem(-3);
    menu->EnableAllItems();
    EXPECT_EQ(menu->SetSelectedIndex(1), 0);
    EXPECT_EQ(menu->GetSelectedIndex(), 1);
}

// Removal goes down into the submenu and empties it, but the submenu object itself lives on and
// can still be asked for its count. The parent can be filled again at once.
TEST_F(WidgetPopupMenu, RemovingAllItemsEmptiesTheSubmenusToo)
{
    CPopupMenu* menu = MakeMenu(2);
    CPopupMenu* sub = MakeMenu(3);
    menu->AddSubMenuCopy("More", sub);
    menu->RemoveAllItems();
    EXPECT_EQ(menu->GetItemCount(), 0);
    EXPECT_EQ(sub->GetItemCount(), 0);
    menu->AddItem("Again");
    EXPECT_EQ(menu->GetItemCount(), 1);
}

class WidgetSimpleMenu : public WidgetFixture
{
protected:
    // Item i gets the value i * 2, so values ascend and differ from the indexes. The type
    // parameter lets the songs menu use the same set-up.
    template <class Menu = CSimpleMenu>
    Menu* MakeList(int inItems, int inMaxRows = 10)
    {
        Menu* menu = Make<Menu>(3, 2, 0, 0x7FFF, 0x7BDE, 1, inMaxRows, 60);
        for (int i = 0; i < inItems; ++i) {
            menu->AddValueItemCopy(kNames[i % 8], static_cast<int16_t>(i * 2));
        }
        menu->SetListener(&mListener);
        return menu;
    }

    RecordingListener mListener;
};

// Unlike the popup menu, the box does not shrink with the list: three items still get the height
// of ten rows, 10 * 9 + 2 = 92.
TEST_F(WidgetSimpleMenu, BoxHasRoomForAllItsRows)
{
    CSimpleMenu* menu = MakeList(3);
    EXPECT_EQ(menu->GetBounds().h, 10 * 9 + 2);
    EXPECT_EQ(menu->GetBounds().w, menu->GetWidth() + 2);
}

// Scrolling happens when the item is not comfortably in view: 5 is already visible and leaves top
// 0, while 9, on the bottom row of ten, moves top to 7. The top is limited to 40 - 10 = 30, so 38
// does not get 36. A refused index changes neither value.
TEST_F(WidgetSimpleMenu, SelectingAnIndexScrollsToShowTwoRowsAbove)
{
    const struct
    {
        int index;
        int result;
        int selection;
        int top;
    } cases[] = {{25, 0, 25, 23}, {38, 0, 38, 30}, {5, 0, 5, 0}, {9, 0, 9, 7}, {40, -1, 0, 0}, {-1, -1, 0, 0}};
    for (const auto& c : cases) {
        // A new list for each case, because the resulting top depends on where the list stood
        // before.
        CSimpleMenu* menu = MakeList(40);
        EXPECT_EQ(menu->SetSelectedIndex(c.index), c.result);
        EXPECT_EQ(menu->GetSelectedIndex(), c.selection) << c.index;
        EXPECT_EQ(menu->GetFirstVisible(), c.top) << c.index;
    }
}

struct SimpleCase
{
    const char* name;
    int items;
    std::vector<int> disabled;
    int start;
    std::vector<int> keys;
    int selection;
    int top;
    std::vector<int32_t> events;
};

class WidgetSimpleKeys : public WidgetSimpleMenu, public testing::WithParamInterface<SimpleCase>
{
};

// The start row is set before the page opens, and opening a page adds no event, so the expected
// lists hold just what the keys caused.
TEST_P(WidgetSimpleKeys, KeysMoveTheSelection)
{
    const SimpleCase& c = GetParam();
    CSimpleMenu* menu = MakeList(c.items);
    for (int index : c.disabled) {
        menu->DisableItem(index);
    }
    menu->SetSelectedIndex(c.start);
    menu->OpenPage(kPlanActivate);
    for (int key : c.keys) {
        Press(*menu, key);
    }
    EXPECT_EQ(menu->GetSelectedIndex(), c.selection);
    EXPECT_EQ(menu->GetFirstVisible(), c.top);
    EXPECT_EQ(mListener.Kinds(), c.events);
}

// A page step is one row less than the box: with ten rows, 0 goes to 9 and then 18. If the target
// is disabled, the row below is tried first (9 gives 10), then the one above (12 and 13 disabled
// give 11). The bottom row is avoided, so with 17 disabled the choice is 16, not 18. A down with
// nothing enabled below keeps selection 9 but scrolls to the last page, top 30. Select reports a
// choice even in an empty list, unlike the popup menu.
const SimpleCase kSimpleCases[] = {
    {"DownKeepsTheSelectionOffTheBottomRow", 40, {}, 0, Repeat(205, 9), 9, 1, std::vector<int32_t>(9, 4)},
    {"DownReachesTheLastRowOnTheLastPage", 40, {}, 0, Repeat(205, 45), 39, 30, std::vector<int32_t>(45, 4)},
    {"PageDownKeepsTheRow", 40, {}, 0, {207}, 9, 9, {6}},
    {"PageUpComesBack", 40, {}, 0, {207, 206}, 0, 0, {6, 5}},
    {"PageUpFromTheBottomRowLandsOneHigher", 40, {}, 0, {207, 205, 205, 205, 205, 205, 205, 205, 205, 206}, 8, 0,
     {6, 4, 4, 4, 4, 4, 4, 4, 4, 5}},
    {"PageDownStopsAtTheEnd", 40, {}, 0, {207, 207, 207, 207, 207}, 30, 30, {6, 6, 6, 6, 6}},
    {"PageUpAtTheTopChangesNothing", 40, {}, 3, {206}, 3, 0, {5}},
    {"PageDownOntoADisabledItemPrefersBelow", 40, {9}, 0, {207}, 10, 9, {6}},
    {"PageDownOntoADisabledItemGoesAbove", 40, {12, 13}, 3, {207}, 11, 9, {6}},
    {"PageMoveNeverLandsOnTheBottomRow", 40, {17}, 8, {207}, 16, 9, {6}},
    {"ShortListDoesNotPage", 5, {}, 0, {207, 206}, 0, 0, {6, 5}},
    {"DownOverDisabledItemsToTheLast", 40, {1, 2, 3}, 0, {205}, 4, 0, {4}},
    {"DownPastTheBoxOverDisabledItems", 40, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 0, {205}, 12, 4, {4}},
    {"DownWithNothingEnabledBelowShowsTheEnd", 40, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39}, 9, {205}, 9, 30, {4}},
    {"EncoderRepeatsTheArrows", 40, {}, 0, {1004, 998}, 2, 0, {4, 4, 4, 4, 3, 3}},
    {"EmptyListTakesEveryKey", 0, {}, 0, {205, 204, 206, 207, 190, 1003}, 0, 0, {4, 3, 5, 6, 1, 4, 4, 4}},
    {"AllDisabledStaysPut", 6, {0, 1, 2, 3, 4, 5}, 0, {205, 204, 207, 206}, 0, 0, {4, 3, 6, 5}},
};

INSTANTIATE_TEST_SUITE_P(Cases, WidgetSimpleKeys, testing::ValuesIn(kSimpleCases),
                         [](const testing::TestParamInfo<SimpleCase>& inInfo) { return std::string(inInfo.param.name); });

// Either select key flips the mark and reports a choice while the list stays open, so several rows
// can be marked in one visit.
TEST_F(WidgetSimpleMenu, SelectTogglesTheCheckWithoutClosing)
{
    CSimpleMenu* menu = MakeList(5);
    menu->OpenPage(kPlanActivate);
    menu->HandleEvent(205, 1);
    menu->HandleEvent(190, 1);
    EXPECT_TRUE(menu->GetItem(1)->checked);
    EXPECT_TRUE(menu->IsOpen());
    EXPECT_EQ(mListener.mEvents.back(), Event(3, kMenuChosen, 1));
    menu->HandleEvent(220, 1);
    EXPECT_FALSE(menu->GetItem(1)->checked);
}

// The popup lies over the page, so it has to be closed first; its exit must leave the page on top.
// Both ways of closing report the same event.
TEST_F(WidgetSimpleMenu, ExitClosesTheWayTheMenuWasOpened)
{
    CSimpleMenu* page = MakeList(5);
    page->OpenPage(kPlanActivate);
    CSimpleMenu* popup = MakeList(5);
    popup->OpenPopup();
    popup->HandleEvent(189, 1);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_TRUE(page->IsOnTop());
    page->HandleEvent(189, 1);
    EXPECT_FALSE(page->IsOpen());
    EXPECT_EQ(mListener.Kinds(), (std::vector<int32_t>{2, 2}));
}

// With two rows a page step is 1, so the target is row 1. It and row 2 are disabled, which raises
// the report, and the selection still ends on the target although row 0 is enabled.
TEST_F(WidgetSimpleMenu, PageMoveWithoutAnEnabledNeighbourReports)
{
    CSimpleMenu* menu = MakeList(20, 2);
    menu->DisableItem(1);
    menu->DisableItem(2);
    AssertCapture capture;
    menu->PageDown();
    EXPECT_TRUE(capture.Reported("FindClosestEnabled()"));
    EXPECT_EQ(menu->GetSelectedIndex(), 1);
}

// The lookups cover both ends, a gap (9 lies between 8 and 12) and values below and above the
// range. -1 stands for not found, for an index past the end and for the selected value of an empty
// list.
TEST_F(WidgetSimpleMenu, FindsValuesInAscendingOrder)
{
    CSimpleMenu* menu = MakeList(0);
    EXPECT_EQ(menu->FindItemByValue(3), -1);
    const int16_t values[] = {3, 8, 12, 40};
    for (int16_t value : values) {
        menu->AddValueItem("x", value);
    }
    const struct
    {
        int16_t value;
        int index;
    } cases[] = {{12, 2}, {9, -1}, {3, 0}, {40, 3}, {8, 1}, {1, -1}, {41, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(menu->FindItemByValue(c.value), c.index) << c.value;
    }
    EXPECT_EQ(menu->GetItemValue(2), 12);
    EXPECT_EQ(menu->GetItemValue(4), -1);
    menu->SetSelectedIndex(3);
    EXPECT_EQ(menu->GetSelectedValue(), 40);
    menu->RemoveAllItems();
    EXPECT_EQ(menu->GetSelectedValue(), -1);
}

// Exit is consumed and reported as closed, yet the list stays open and still follows the arrows.
// Whoever listens has to close it.
TEST_F(WidgetSimpleMenu, SongsExitOnlyTellsTheListener)
{
    CSongsMenu* songs = MakeList<CSongsMenu>(4);
    songs->OpenPage(kPlanActivate);
    EXPECT_TRUE(songs->HandleEvent(189, 1));
    EXPECT_TRUE(songs->IsOpen());
    EXPECT_EQ(mListener.Kinds(), std::vector<int32_t>{2});
    songs->HandleEvent(205, 1);
    EXPECT_EQ(songs->GetSelectedIndex(), 1);
}

class WidgetMacroPopup : public WidgetFixture
{
protected:
    // Opens the page itself, after the rows and the listener are in place, so tests can send keys
    // at once. Rows added later go into a list that is already open.
    CMacroPopup* MakeTargets(int inRows, int inMaxRows = 16)
    {
        CMacroPopup* menu = Make<CMacroPopup>(0, 10, 0, 0x7FFF, 0x635C, 1, inMaxRows, 120);
        for (int i = 0; i < inRows; ++i) {
            menu->AddMacroItem(kNames[i % 8], static_cast<int8_t>(i), 0, static_cast<uint8_t>(i));
        }
        menu->SetListener(&mListener);
        menu->OpenPage(kPlanActivate);
        return menu;
    }

    RecordingListener mListener;
};

// The event carries the row being left, 5, while the selection is already 4 afterwards. The popup
// menu does the opposite and reports the row reached.
TEST_F(WidgetMacroPopup, ArrowsAreReportedBeforeTheSelectionMoves)
{
    CMacroPopup* menu = MakeTargets(8);
    menu->SetSelectedIndex(5);
    menu->HandleEvent(204, 1);
    EXPECT_EQ(mListener.mEvents, std::vector<Event>{Event(0, kMenuMovedUp, 5)});
    EXPECT_EQ(menu->GetSelectedIndex(), 4);
}

// A turn of 4 counts as one step and gives one event, where the other lists repeat the arrow for
// each detent.
TEST_F(WidgetMacroPopup, FastEncoderTurnMovesOneRow)
{
    CMacroPopup* menu = MakeTargets(8);
    menu->HandleEvent(64, 4);
    EXPECT_EQ(menu->GetSelectedIndex(), 1);
    EXPECT_EQ(mListener.mEvents, std::vector<Event>{Event(0, kMenuMovedDown, 0)});
    menu->HandleEvent(64, -3);
    EXPECT_EQ(menu->GetSelectedIndex(), 0);
}

// Even a release and an unknown control are consumed here. Left and right are reported to the
// listener but do not page.
TEST_F(WidgetMacroPopup, LeftRightAndReleasesChangeNothing)
{
    CMacroPopup* menu = MakeTargets(8);
    menu->SetSelectedIndex(2);
    EXPECT_TRUE(menu->HandleEvent(206, 1));
    EXPECT_TRUE(menu->HandleEvent(207, 1));
    EXPECT_TRUE(menu->HandleEvent(205, 0));
    EXPECT_TRUE(menu->HandleEvent(180, 1));
    EXPECT_EQ(menu->GetSelectedIndex(), 2);
    EXPECT_EQ(mListener.Kinds(), (std::vector<int32_t>{5, 6}));
}

// A row takes a check when neither of its first two numbers is negative, so just "Osc 1" with 0
// and 0 is marked. The choice is reported for the other two rows as well.
TEST_F(WidgetMacroPopup, SelectTogglesOnlyCheckableRows)
{
    CMacroPopup* menu = MakeTargets(0);
    menu->AddMacroItem("Program 1:", -1, 0, 0);
    menu->AddMacroItem("Osc 1", 0, 0, 4);
    menu->AddMacroItem("Osc 2", 1, -1, 5);
    for (int row = 0; row < 3; ++row) {
        menu->SetSelectedIndex(row);
        menu->HandleEvent(190, 1);
    }
    EXPECT_FALSE(menu->GetItem(0)->checked);
    EXPECT_TRUE(menu->GetItem(1)->checked);
    EXPECT_FALSE(menu->GetItem(2)->checked);
    EXPECT_EQ(menu->GetItem(1)->third, 4);
    EXPECT_EQ(mListener.Kinds(), (std::vector<int32_t>{1, 1, 1}));
}

// No look-ahead row here: in ten rows, item 9 sits on the bottom row with top still 0, and item 10
// scrolls by one. The simple list already has top 1 at item 9.
TEST_F(WidgetMacroPopup, SelectionReachesTheBottomRowBeforeScrolling)
{
    CMacroPopup* menu = MakeTargets(20, 10);
    for (int i = 0; i < 9; ++i) {
        menu->HandleEvent(205, 1);
    }
    EXPECT_EQ(menu->GetSelectedIndex(), 9);
    EXPECT_EQ(menu->GetFirstVisible(), 0);
    menu->HandleEvent(205, 1);
    EXPECT_EQ(menu->GetSelectedIndex(), 10);
    EXPECT_EQ(menu->GetFirstVisible(), 1);
}

// The jump from 0 to 7 scrolls just far enough to put 7 on the last of five rows, 3 to 7. Going up
// shows the target on the first row.
TEST_F(WidgetMacroPopup, DisabledRowsAreSkippedAndKeptInView)
{
    CMacroPopup* menu = MakeTargets(20, 5);
    for (int row = 1; row <= 6; ++row) {
        menu->DisableItem(row);
    }
    menu->HandleEvent(205, 1);
    EXPECT_EQ(menu->GetSelectedIndex(), 7);
    EXPECT_EQ(menu->GetFirstVisible(), 3);
    menu->HandleEvent(204, 1);
    EXPECT_EQ(menu->GetSelectedIndex(), 0);
    EXPECT_EQ(menu->GetFirstVisible(), 0);
}

TEST_F(WidgetMacroPopup, ExitClosesTheListAsAPage)
{
    CMacroPopup* menu = MakeTargets(3);
    menu->HandleEvent(189, 1);
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_EQ(mListener.Kinds(), std::vector<int32_t>{2});
}

// Moves are still reported on an empty list but select is not, and the height shrinks to the 2 of
// the frame.
TEST_F(WidgetMacroPopup, EmptyListHasNothingToSelect)
{
    CMacroPopup* menu = MakeTargets(0);
    EXPECT_TRUE(menu->HandleEvent(190, 1));
    EXPECT_TRUE(menu->HandleEvent(205, 1));
    EXPECT_TRUE(menu->HandleEvent(204, 1));
    EXPECT_EQ(menu->SetSelectedIndex(0), -1);
    EXPECT_EQ(mListener.Kinds(), (std::vector<int32_t>{4, 3}));
    EXPECT_EQ(menu->GetBounds().h, 2);
}

// Random keys over every kind of menu, with random sizes and disabled items, keep the selection bounded.
TEST_F(WidgetFixture, RandomKeysKeepEveryMenuBounded)
{
    // A fixed seed repeats the same rounds on each run. The numbers are reduced with a plain
    // remainder because the standard's distributions may differ between libraries.
    std::mt19937 random(20240601);
    const int keys[] = {204, 205, 206, 207, 189, 190, 220, 64, 180};
    RecordingListener listener;
    for (int round = 0; round < 300; ++round) {
        const int kind = round % 5;
        // Covers the extremes too: lists of 0 to 39 items in boxes of 1 to 24 rows.
        const int items = static_cast<int>(random() % 40);
        const int maxRows = 1 + static_cast<int>(random() % 24);
        CNaviguableMenu* menu = nullptr;
        switch (kind) {
        case 0: menu = Make<CPopupMenu>(1, 0, 0, 0x7FFF, 0x7BDE, 1 + round % 2, maxRows, Point{0, 18}, kFullArea, 30); break;
        case 1: menu = Make<CSimpleMenu>(2, 0, 0, 0x7FFF, 0x7BDE, 1 + round % 2, maxRows, 30); break;
        case 2: menu = Make<CMidiAssignMenu>(3, 0, 0, 0x7FFF, 0x7BDE, 1, maxRows, 30); break;
        case 3: menu = Make<CSongsMenu>(4, 0, 0, 0x7FFF, 0x7BDE, 2, maxRows, 30); break;
        default: menu = Make<CMacroPopup>(5, 0, 0, 0x7FFF, 0x7BDE, 1, maxRows, 30); break;
        }
        for (int i = 0; i < items; ++i) {
            menu->AddItemCopy(kNames[i % 8]);
            if (random() % 3 == 0) {
                menu->DisableItem(i);
            }
        }
        menu->SetListener(&listener);
        // Popup menus refuse a plain opening, so they need their own call.
        if (kind == 0) {
            menu->OpenPopupWithMargin();
        } else {
            menu->OpenPage(kPlanActivate);
        }
        for (int press = 0; press < 60; ++press) {
            const int key = keys[random() % 9];
            const int value = key == 64 ? static_cast<int>(random() % 9) - 4 : 1;
            menu->HandleEvent(key, value);
            // Exit or a choice may have closed the menu, and further keys would then go to a
            // closed one.
            if (!menu->IsOpen()) {
                break;
            }
            EXPECT_GE(menu->GetSelectedIndex(), 0);
            // The count itself is allowed, not just count - 1, because a popup menu with no
            // enabled item keeps its selection one past the end.
            EXPECT_LE(menu->GetSelectedIndex(), std::max(items, 1));
            EXPECT_GE(menu->GetFirstVisible(), 0);
            EXPECT_LE(menu->GetFirstVisible(), std::max(items - 1, 0));
        }
        // Menus still open after 60 keys are removed, so that the next round starts without them.
        PlanManager::GetInstance()->PopAllPlans(false);
    }
}

}  // namespace
}  // namespace WidgetTest
}  // namespace UC
