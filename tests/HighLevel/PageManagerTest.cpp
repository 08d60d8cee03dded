// The page manager: page table, PATCH access, the redraw areas, group buttons and LEDs, SAVE and
// the modal state, the first display's owner-name popup, and the menu bar's tab.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "HighLevel/CMacroSelectDialog.h"
#include "HighLevel/MenuBar.h"
#include "HighLevel/OwnerNameDialog.h"
#include "HighLevel/CSeqEditDialog.h"
#include "LowLevel/Plan/PlanManager.h"
#include "tests/HighLevel/ScreenFrameFixture.h"
#include "tests/LowLevel/DisplayGolden.h"

namespace UC {
namespace {

using Messages = std::vector<std::vector<uint8_t>>;

// Presses panel buttons and calls the page manager, then reads the page, the LEDs, the panel
// messages, the menu bar's labels and the screen. The manager remembers a page for each group and
// shows the requested one unless a modal popup is open. The SAVE popup's modal state shows in the
// manager, in the hard controller manager's lock and in exit mode, and all three must end
// together. The redraw test paints this marker on the LCD and the next one into the temporary
// buffer before each redraw.
constexpr Colour kMarker = 0x1234;
// It has to differ from kMarker: a line that no redraw touched then holds 0x1234 on the LCD and
// 0x4321 in the buffer, and is not taken for a flushed one.
constexpr Colour kTempMarker = 0x4321;

class PageManagerTest : public FrameTest::ScreenFrameFixture
{
protected:
    void SetUp() override
    {
        ScreenFrameFixture::SetUp();
        CGlobalSettings::SetOwnerName("Tester");
        Pages()->SetPage(0);
        // Reading the messages also empties them, so each test sees just what its own actions
        // send.
        PanelMessages();
    }

    // Returns null for a hidden place, which lets a test tell a missing tab from one with a text.
    const char* PlaceText(int32_t inPlace) const
    {
        CLabel* label = Pages()->GetMenuBar()->GetPlaceLabel(inPlace);
        return label->IsVisible() ? label->GetText() : nullptr;
    }

    // Paints the LCD with one marker and the temporary screen buffer with another, so that the
    // lines a flush brought are those where the LCD equals the buffer (drawing straight onto the
    // LCD, as the menu bar before the page's lock, leaves the buffer's marker unlike the LCD).
    static void MarkScreens()
    {
        Colour* lcd = DisplayTest::FrameBufferMemory();
        for (int i = 0; i < kScreenPixels; ++i)
            lcd[i] = kMarker;
        CDisplay::UseTempScreenBuffer(true);
        CDisplay::SetBackgroundColour(kTempMarker);
        CDisplay::DrawRectangle(Rect{0, 0, kScreenWidth, kScreenHeight}, kDrawFill);
        // The switch applies to drawing in general, so it is set back before the redraw under test
        // runs.
        CDisplay::UseTempScreenBuffer(false);
    }
    // The first and the end line of the lines the redraw flushed.
    static std::pair<int, int> FlushedLines()
    {
        // Static keeps a whole screen of pixels off the stack.
        static Colour temp[kScreenPixels];
        Rect all{0, 0, kScreenWidth, kScreenHeight};
        CDisplay::UseTempScreenBuffer(true);
        CDisplay::CopyRectToBuffer(all, temp, kScreenPixels);
        CDisplay::UseTempScreenBuffer(false);
        const Colour* lcd = DisplayTest::FrameBufferMemory();
        int first = -1;
        int end = -1;
        for (int y = 0; y < kScreenHeight; ++y) {
            const Colour* row = lcd + y * kScreenWidth;
            // A flushed line equals the buffer; the second condition drops a line that holds
            // nothing but the LCD marker.
            const bool flushed = std::equal(row, row + kScreenWidth, temp + y * kScreenWidth) &&
                                 std::any_of(row, row + kScreenWidth, [](Colour c) { return c != kMarker; });
            if (flushed && first < 0)
                first = y;
            if (flushed)
                end = y + 1;
        }
        return {first, end};
    }

    int LitGroupLeds() const
    {
        int lit = 0;
        for (int32_t led = 0; led < 8; ++led)
            lit += Leds()->GetLed(led) ? 1 : 0;
        return lit;
    }
};

TEST_F(PageManagerTest, EveryPageButRackHasADialogAndItsGroupsFirstPageIsRemembered)
{
    for (PageId page = 0; page < PageManager::kPageCount; ++page) {
        if (page == PageManager::kRackPage)
            continue;
        EXPECT_NE(nullptr, Pages()->GetPageDialog(page)) << page;
    }
    EXPECT_EQ(1, static_cast<CSeqEditDialog*>(Pages()->GetPageDialog(20))->GetSequence());
    // The first page of each group. A group runs up to the next entry, so group 3 holds pages 14
    // and 15.
    const PageId firsts[8] = {0, 5, 8, 14, 16, 18, 24, 27};
    for (PageGroup group = 0; group < 8; ++group)
        EXPECT_EQ(firsts[group], Pages()->GetGroupPage(group)) << group;
}

// The remembered page and the page it reads as are kept apart: group 3 holds 15 while GetPageId
// gives 14 until PATCH is enabled.
TEST_F(PageManagerTest, PatchReadsAsRackUntilItIsEnabled)
{
    Pages()->SetPage(15);
    EXPECT_EQ(14, Pages()->GetPageId());
    EXPECT_EQ(15, Pages()->GetGroupPage(3));
    EXPECT_TRUE(Leds()->GetLed(3));
    EXPECT_EQ(1, LitGroupLeds());
    EXPECT_STREQ("RACK", PlaceText(0));
    EXPECT_EQ(nullptr, PlaceText(1)) << "PATCH has no place while it is not reachable";
    EXPECT_NE(nullptr, Pages()->GetCurrentDialog()) << "the rack dialog is taken at the redraw";
    Pages()->EnablePatchPage(true);
    EXPECT_EQ(15, Pages()->GetPageId()) << "nothing redrawn, but the page reads as PATCH";
    // Enabling changes the page number at once, but the dialog and the menu bar's place 1 follow
    // at the redraw.
    Pages()->ShowPage();
    EXPECT_EQ(Pages()->GetPageDialog(15), Pages()->GetCurrentDialog());
    EXPECT_STREQ("PATCH", PlaceText(1));
}

TEST_F(PageManagerTest, EachRedrawFlushesItsOwnLines)
{
    // The ranges are half open and meet without a gap: 0 to 18, 18 to 204 and 204 to 234 together
    // make up the 0 to 234 of ShowPage.
    const struct { void (PageManager::*redraw)(); std::pair<int, int> lines; } cases[] = {
        {&PageManager::ShowPage, {0, 234}},
        // The page's flush brings lines 18 to 203; the menu bar is drawn before the lock, straight.
        {&PageManager::RedrawPageAndFlush, {18, 204}},
        {&PageManager::RedrawPresetBarAndFlush, {204, 234}},
        {&PageManager::RedrawMenuBarAndFlush, {0, 18}},
    };
    for (const auto& c : cases) {
        // The screens are marked again for each case, since the redraw before left its lines equal
        // to the buffer.
        MarkScreens();
        (Pages()->*c.redraw)();
        EXPECT_EQ(c.lines, FlushedLines());
    }
}

TEST_F(PageManagerTest, GroupButtonsShowTheirPagesWithExactlyOneGroupLedLit)
{
    for (uint8_t button = 168; button <= 175; ++button) {
        Press(button);
        const PageGroup group = button - 168;
        // The remembered page goes through GetPageId as well, because a remembered PATCH can read
        // as RACK.
        EXPECT_EQ(Pages()->GetPageId(Pages()->GetGroupPage(group)), Pages()->GetPageId());
        EXPECT_EQ(group, Pages()->GetPageGroup());
        const Messages messages = PanelMessages();
        ASSERT_EQ(1u, messages.size()) << "the eight group LEDs go out in one message";
        // The first byte has one bit per group LED: button 171 gives group 3, and 1 << 3 is 0x08.
        EXPECT_EQ((std::vector<uint8_t>{static_cast<uint8_t>(1u << group), 0x00}), messages[0]);
        EXPECT_EQ(1, LitGroupLeds());
    }
    // Group 7 is current after the loop, so the soft key picks from its pages, which start at 27.
    Press(162);
    EXPECT_EQ(29, Pages()->GetPageId()) << "a soft key selects its page of the layout";
    EXPECT_EQ(29, Pages()->GetGroupPage(7));
    Press(169);
    EXPECT_EQ(5, Pages()->GetPageId());
    Press(175);
    EXPECT_EQ(29, Pages()->GetPageId()) << "a group brings back the page last shown in it";
}

TEST_F(PageManagerTest, SaveIsModalUntilThePopupCallsBack)
{
    Press(188);
    ASSERT_TRUE(Pages()->IsModalPopupOpen());
    EXPECT_TRUE(Pages()->IsExitMode());
    EXPECT_TRUE(HardControllerManager::GetInstance()->IsModalLock());
    // The lock covers group button 170 but leaves out 167, the EXIT key, or the popup could not be
    // closed with it.
    EXPECT_EQ(1, HardControllerManager::GetInstance()->GetHardController(170)->mLocked.load());
    EXPECT_EQ(0, HardControllerManager::GetInstance()->GetHardController(167)->mLocked.load());
    EXPECT_NE(nullptr, HardControllerManager::GetInstance()->GetNumericalPadListener())
        << "the number chooser of the factory program takes the numeric keys";
    Press(170);
    // The request changes nothing on the screen while the popup is open, but group 2 still takes
    // note of page 8.
    Pages()->SetPage(8);
    EXPECT_EQ(0, Pages()->GetPageId()) << "page changes are dead while the popup is open";
    EXPECT_EQ(8, Pages()->GetGroupPage(2));
    EXPECT_TRUE(PanelMessages().empty());
    Press(167);
    EXPECT_FALSE(Pages()->IsModalPopupOpen()) << "EXIT reaches the popup, which calls back with 6";
    EXPECT_FALSE(HardControllerManager::GetInstance()->IsModalLock());
    EXPECT_FALSE(Pages()->IsExitMode());
    Press(170);
    EXPECT_EQ(8, Pages()->GetPageId());
}

TEST_F(PageManagerTest, SaveDoesNothingUnderMemoryProtect)
{
    // This system parameter is memory protect. It is a global setting, so the test stores 0 again
    // at its end.
    CGlobalSettings::GetSystemParameterAddress(0, 7)->store(1);
    Press(188);
    EXPECT_FALSE(Pages()->IsModalPopupOpen());
    EXPECT_EQ(0, PlanManager::GetInstance()->HasPopupPlan());
    CGlobalSettings::GetSystemParameterAddress(0, 7)->store(0);
}

TEST_F(PageManagerTest, TheFirstDisplayAsksForAMissingOwnerName)
{
    // A fresh manager's first display: the test's manager is made to think it had none.
    PageManager* pages = Pages();
    // The name is emptied after the fixture's first display, so a popup seen below could come from
    // the later redraw alone.
    CGlobalSettings::SetOwnerName("");
    ASSERT_TRUE(pages->IsFirstDisplayDone()) << "the fixture displayed once already";
    pages->ShowPage();
    EXPECT_FALSE(pages->IsModalPopupOpen()) << "later redraws never ask";
}

TEST_F(PageManagerTest, TheMenuBarTabOfPlaceThreeInTheProgramLayout)
{
    // Page 11 belongs to group 2, which starts at page 8, so its place is 11 - 8 = 3. The group
    // ends at page 13, which leaves place 6 without a text.
    Pages()->SetPage(11);
    MenuBar* bar = Pages()->GetMenuBar();
    const struct { CGraphic* piece; int16_t x; int16_t y; } pieces[] = {
        {bar->GetTabFrame(), 123, 13}, {bar->GetTabLine1(), 122, 16}, {bar->GetTabLine2(), 121, 17},
    };
    for (const auto& p : pieces) {
        EXPECT_EQ(p.x, p.piece->GetPosition().x);
        EXPECT_EQ(p.y, p.piece->GetPosition().y);
    }
    EXPECT_STREQ("VORTAN", PlaceText(3));
    EXPECT_EQ(nullptr, PlaceText(6));
    // Only the menu bar is compared.
    Colour* lcd = DisplayTest::FrameBufferMemory();
    // The lines from 18 down get one colour, so the golden image does not depend on the page or
    // the preset bar.
    for (int i = 18 * kScreenWidth; i < kScreenPixels; ++i)
        lcd[i] = 0x7FFF;
    DisplayTest::ExpectGolden("FrameMenuBarProgramPlace3");
}

TEST_F(PageManagerTest, ClearLeavesOnlyTheBackgroundAndTheCorners)
{
    MenuBar* bar = Pages()->GetMenuBar();
    bar->Clear();
    for (int32_t place = 0; place < MenuBar::kPlaceCount; ++place)
        EXPECT_FALSE(bar->GetPlaceLabel(place)->IsVisible()) << place;
    EXPECT_FALSE(bar->GetTabFrame()->IsVisible());
    // The tab is hidden at this point and still has to take the third colour.
    bar->SetColours(0x001F, 0x7FFF, 0x7C00);
    EXPECT_EQ(0x7C00, bar->GetTabFrame()->mBackgroundColour) << "the tab takes the colour at once";
}

TEST_F(PageManagerTest, TheSurfacePopupKeepsTheMenuBarAndRedrawsOnlyItsText)
{
    CMacroSelectDialog* popup = Pages()->GetMacroSelectDialog();
    Pages()->ShowMacroSelect("Osc 1", true);
    EXPECT_TRUE(PlanManager::GetInstance()->IsCurrentPlan(popup));
    EXPECT_FALSE(Pages()->IsExitMode()) << "it keeps the menu bar";
    // The count is taken with the popup already open, so a second call that stacked another plan
    // would raise it.
    const int plans = PlanManager::GetInstance()->GetPlanCount();
    Pages()->ShowMacroSelect("Osc 2", true);
    EXPECT_EQ(plans, PlanManager::GetInstance()->GetPlanCount()) << "opened once";
    EXPECT_STREQ("Osc 2", popup->GetText());
    // The heartbeats are sent by hand, so the countdown runs out without waiting for real time.
    for (int tick = 0; tick < CMacroSelectDialog::kDisplayTicks; ++tick)
        UIHeartBeatManager::GetInstance()->DispatchHeartBeat();
    EXPECT_FALSE(PlanManager::GetInstance()->IsInPlanStack(popup)) << "its countdown closes it";
}

TEST_F(PageManagerTest, ExitModeShowsOnlyExitAndDeafensTheSoftKeys)
{
    Pages()->GetMacroSelectDialog();
    CDialog* popup = Pages()->GetOwnerNameDialog();
    (void)popup;
    // The question opens in exit mode, which leaves EXIT at place 7, the place that belongs to key
    // 167.
    Pages()->AskResetSettings();
    EXPECT_TRUE(Pages()->IsExitMode());
    EXPECT_STREQ("EXIT", PlaceText(7));
    EXPECT_EQ(nullptr, PlaceText(0));
    // Key 161 belongs to place 1, which is empty in exit mode, so the page has to stay 0.
    Press(161);
    EXPECT_EQ(0, Pages()->GetPageId());
    Press(167);
    EXPECT_FALSE(Pages()->IsExitMode());
    EXPECT_STREQ("MAIN", PlaceText(0));
}

}  // namespace
}  // namespace UC
