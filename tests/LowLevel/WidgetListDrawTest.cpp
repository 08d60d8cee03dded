// How menus and the text editor draw: rows, columns, marks and the cursor on the simulated LCD.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "LowLevel/CMacroPopup.h"
#include "LowLevel/CMidiAssignMenu.h"
#include "LowLevel/CPopupMenu.h"
#include "LowLevel/CSimpleMenu.h"
#include "LowLevel/CSongsMenu.h"
#include "LowLevel/CTextEditor.h"
#include "LowLevel/Font.h"
#include "WidgetTestFixture.h"

namespace UC {
namespace WidgetTest {
namespace {

// Given to the menus as the colour of the selected row, so it is also the background expected
// behind that row's text.
constexpr Colour kBar = 0x6B5A;

// Checks single rows by drawing the expected text again at the expected place and comparing
// pixels, which ties the tests to positions and colours but not to the shape of the letters. Every
// expected coordinate is worked out from the menu's corner, its row height and the width of the
// check column.
class WidgetListDraw : public WidgetFixture
{
protected:
    // True when the text, drawn alone at (x, y) in the font and colour over the background, looks
    // exactly like what is on the screen there (in its first inRows rows, all by default).
    static bool ShowsText(const char* inText, uint32_t inFont, int inX, int inY, Colour inColour, Colour inBackground,
                          int inRows = -1)
    {
        // The screen has to be copied before anything is drawn, because the reference text is
        // painted over the very spot being checked.
        const std::vector<Colour> screen = Snapshot();
        const int width = Font::GetTextWidth(inFont, inText);
        const int height = inRows < 0 ? Font::GetHeight(inFont) : std::min<int>(inRows, Font::GetHeight(inFont));
        CDisplay::SetBackgroundColour(inBackground);
        CDisplay::DrawRectangle(Rect{static_cast<int16_t>(inX), static_cast<int16_t>(inY), static_cast<int16_t>(width),
                                     static_cast<int16_t>(height)}, kDrawFill);
        CDisplay::SetFont(inFont);
        CDisplay::SetForegroundColour(inColour);
        CDisplay::DrawText(Point{static_cast<int16_t>(inX), static_cast<int16_t>(inY)}, inText, 0);
        bool same = true;
        for (int y = inY; y < inY + height; ++y) {
            for (int x = inX; x < inX + width; ++x) {
                // The copy is stored row by row, so a pixel sits at x plus the screen width times
                // y. The text must lie fully on the screen, as the index is not checked.
                same = same && At(x, y) == screen[x + kScreenWidth * y];
            }
        }
        // Puts the pixels back so that a test can make several checks on one drawing. The font and
        // colours set in the display are not restored.
        std::copy(screen.begin(), screen.end(), DisplayTest::FrameBufferMemory());
        return same;
    }

    template <class Menu>
    Menu* MakeList(uint32_t inFont = kSmallFontId)
    {
        Menu* menu = Make<Menu>(1, 4, 0x0000, kWhite, kBar, inFont, 6, 90);
        menu->SetPosition(Point{20, 30});
        return menu;
    }
};

TEST_F(WidgetListDraw, NumberColumnPrecedesTheNames)
{
    // The check column adds 11 pixels to the name offset: 36 becomes 47 in the small font and 50
    // becomes 61 in the large one. The digit count does not move the name. A value of -1 shows one
    // dash for each digit.
    const struct
    {
        uint32_t font;
        uint8_t checks;
        int16_t value;
        int32_t digits;
        const char* number;
        int nameOffset;
    } cases[] = {
        {kSmallFontId, 1, 7, 4, "0007", 47},
        {kSmallFontId, 0, 7, 4, "0007", 36},
        {kSmallFontId, 1, -1, 4, "----", 47},
        {kLargeFontId, 1, 123, 3, "123", 61},
        {kLargeFontId, 0, 5, 2, "05", 50},
    };
    for (const auto& c : cases) {
        Paper(kPaper);
        CSimpleMenu* menu = MakeList<CSimpleMenu>(c.font);
        menu->mShowNumbers = 1;
        menu->mShowChecks = c.checks;
        menu->mDigitNumber = c.digits;
        menu->AddValueItem("Zero", 0);
        menu->AddValueItem("Pad", c.value);
        menu->SetActive(true);
        menu->Draw();
        const int rowTop = 30 + menu->GetItemHeight();
        // The text starts 2 pixels inside the menu at 22, or at 33 behind the check column.
        const int textX = 20 + 2 + (c.checks ? 11 : 0);
        EXPECT_TRUE(ShowsText(c.number, c.font, textX, rowTop + 2, 0x0000, kWhite)) << c.number;
        EXPECT_TRUE(ShowsText("Pad", c.font, 20 + c.nameOffset, rowTop + 2, 0x0000, kWhite)) << c.number;
    }
}

TEST_F(WidgetListDraw, TooManyDigitsAreReportedAndKeptToEight)
{
    CSimpleMenu* menu = MakeList<CSimpleMenu>();
    menu->SetPosition(Point{20, 120});
    menu->mShowNumbers = 1;
    menu->mShowChecks = 0;
    // Kept to eight digits, 4242 reads 00004242 and begins with 000042. With twelve digits the
    // first six would all be zeros, so the check below tells the two apart.
    menu->mDigitNumber = 12;
    menu->AddValueItem("Pad", 4242);
    menu->SetActive(true);
    AssertCapture capture;
    menu->Draw();
    EXPECT_TRUE(capture.Reported("mDigitNumber < 9"));
    // The report cleared the screen before the column was drawn. The name starts at x + 36 whatever
    // the digit count, so only the first digits stay clear of it.
    EXPECT_TRUE(ShowsText("000042", kSmallFontId, 22, 122, 0x0000, kWhite));
}

TEST_F(WidgetListDraw, MidiListShowsTheControllerRightAligned)
{
    CMidiAssignMenu* menu = MakeList<CMidiAssignMenu>();
    menu->mShowControllers = 1;
    menu->AddValueItem("Cutoff", 74);
    menu->SetSelectedIndex(0);
    menu->SetActive(true);
    menu->Draw();
    const int textX = 20 + 2 + 11;
    EXPECT_TRUE(ShowsText("CC", kSmallFontId, textX, 32, 0x0000, kBar));
    // The 20 x 10 field starts at the text start, 6 pixels right: the number is centred in its height.
    const int numberX = textX + 6 + 20 - Font::GetTextWidth(kSmallFontId, "74") - 1;
    // Half the font height is taken from the middle of the 10 pixel field, but the number starts
    // at least one pixel down.
    const int numberY = 32 + std::max(5 - Font::GetHeight(kSmallFontId) / 2, 1);
    // Centred in the field, the number's last blank row falls below the bar: compare the rows on it.
    EXPECT_TRUE(ShowsText("74", kSmallFontId, numberX, numberY, 0x0000, kBar, 40 - numberY));
    EXPECT_TRUE(ShowsText("Cutoff", kSmallFontId, 20 + 49, 32, 0x0000, kBar));
}

TEST_F(WidgetListDraw, SongsShowStopOnThePlayingSongOnly)
{
    CSongsMenu* menu = MakeList<CSongsMenu>();
    menu->AddValueItem("Intro", 3);
    menu->AddValueItem("Groove", 4);
    // The playing song is matched by item value, not by row: 4 is Groove in row 1.
    menu->mPlayingSong = 4;
    menu->SetSelectedIndex(0);
    menu->SetActive(true);
    menu->Draw();
    const int iconX = 20 + menu->GetWidth() - 15;
    const int rowHeight = menu->GetItemHeight();
    // Intro is not playing, so its icon must have no red part and a strong green one, unlike the
    // red icon in the row below.
    EXPECT_EQ(At(iconX + 4, 30 + 2 + 5) & 0x7C00, 0u);
    EXPECT_GT(At(iconX + 4, 30 + 2 + 5) & 0x03E0, 0x0300u);
    EXPECT_EQ(At(iconX + 4, 30 + rowHeight + 2 + 4), kRed);
    // No item has the value -1, so after the redraw the red icon must be gone.
    menu->mPlayingSong = -1;
    menu->Draw();
    EXPECT_NE(At(iconX + 4, 30 + rowHeight + 2 + 4), kRed);
}

TEST_F(WidgetListDraw, ScrollMarkTakesTheLastRowWhileItemsRemain)
{
    CSimpleMenu* menu = MakeList<CSimpleMenu>();
    for (const char* name : {"One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight"}) {
        menu->AddItem(name);
    }
    menu->mShowChecks = 0;
    menu->SetActive(true);
    menu->Draw();
    // The menu shows six rows for eight items, so row 5 is the last one. It carries the mark in
    // place of Six.
    const int lastRowTop = 30 + 5 * menu->GetItemHeight();
    EXPECT_TRUE(ShowsText("Five", kSmallFontId, 22, 30 + 4 * menu->GetItemHeight() + 2, 0x0000, kWhite));
    EXPECT_FALSE(ShowsText("Six", kSmallFontId, 22, lastRowTop + 2, 0x0000, kWhite));
    const int markX = 20 + menu->GetWidth() / 2 - 8;
    EXPECT_LT(At(markX + 5, lastRowTop + 2), kWhite);
    EXPECT_EQ(At(markX - 1, lastRowTop + 2), kWhite);
    menu->SetSelectedIndex(7);
    menu->Draw();
    // Selecting the last item scrolls the list to its end. Nothing remains below, so the last row
    // shows an item again.
    EXPECT_TRUE(ShowsText("Eight", kSmallFontId, 22, lastRowTop + 2, 0x0000, kBar));
}

TEST_F(WidgetListDraw, PopupRowsShowBarChecksArrowsAndGrey)
{
    CPopupMenu* menu = Make<CPopupMenu>(1, 4, 0x0000, kWhite, kBar, kSmallFontId, 10, Point{0, 18}, Point{320, 186}, 60);
    CPopupMenu* sub = Make<CPopupMenu>(2, 4, 0x0000, kWhite, kBar, kSmallFontId, 10, Point{0, 18}, Point{320, 186}, 60);
    menu->AddItem("Plain");
    menu->AddItem("Ticked");
    menu->AddItem("Grey");
    menu->AddSubMenu("More", sub);
    menu->CheckItem(1);
    menu->DisableItem(2);
    menu->SetPosition(Point{40, 40});
    menu->OpenPopupWithMargin();
    const int h = menu->GetItemHeight();
    // No row was selected by the test, so the bar here shows that opening the popup selects the
    // first one.
    EXPECT_EQ(At(41 + 30, 41), kBar);
    EXPECT_TRUE(ShowsText("Plain", kSmallFontId, 52, 42, 0x0000, kBar));
    EXPECT_TRUE(ShowsText("Ticked", kSmallFontId, 52, 40 + h + 2, 0x0000, kWhite));
    // The check box area is 7 by 7, or 49 pixels; fewer white ones mean that something was drawn
    // there.
    EXPECT_LT(CountOf(kWhite, 42, 40 + h + 2, 48, 40 + h + 8), 49);
    EXPECT_TRUE(ShowsText("Grey", kSmallFontId, 52, 40 + 2 * h + 2, kGrey, kWhite));
    const int arrowX = 40 + menu->GetBounds().w - 9;
    EXPECT_GT(CountOf(0x0000, arrowX, 40 + 3 * h + 2, arrowX + 6, 40 + 3 * h + 8), 5);
    // The dark rounded frame of the popup.
    EXPECT_EQ(At(60, 40), 0x0000);
    EXPECT_EQ(At(40, 50), 0x0000);
}

TEST_F(WidgetListDraw, MacroRowsShowChecksAndGrey)
{
    CMacroPopup* menu = MakeList<CMacroPopup>();
    menu->AddMacroItem("Osc 1", 0, 0, 0);
    menu->AddMacroItem("Osc 2", 1, 0, 1);
    menu->CheckItem(0);
    menu->DisableItem(1);
    menu->SetSelectedIndex(1);
    menu->SetActive(true);
    menu->Draw();
    EXPECT_LT(CountOf(kBar, 22, 32, 28, 38), 49);
    EXPECT_TRUE(ShowsText("Osc 1", kSmallFontId, 32, 32, 0x0000, kWhite));
    // This row is both disabled and selected, so the grey text has to appear on the bar and not on
    // white.
    EXPECT_TRUE(ShowsText("Osc 2", kSmallFontId, 32, 30 + menu->GetItemHeight() + 2, kGrey, kBar));
}

TEST_F(WidgetListDraw, EditorUnderlinesWhileEditingAndMarksTheCursor)
{
    CTextEditor* editor = Placed(new CTextEditor("Abc", 80, 14, 0x0000, kWhite, kSmallFontId, 0x23, 16, nullptr, 3), 50, 60);
    editor->Draw();
    EXPECT_EQ(At(50, 60), 0x0000);
    const int x = 50 + editor->GetTextPosition().x;
    const int y = 60 + editor->GetTextPosition().y + 1;
    EXPECT_EQ(CountOf(kRed, 50, 60, 129, 73), 0);
    editor->StartEditing();
    // No Draw call comes before this, so StartEditing has to repaint the editor itself, replacing
    // the frame's corner with white.
    EXPECT_EQ(At(50, 60), kWhite);
    const int a = Font::GetTextWidth(kSmallFontId, "A");
    // The underline is two rows high: red over the full width of the letter at the cursor, and
    // dark under the next one, where five columns give 10 pixels.
    EXPECT_EQ(CountOf(kRed, x, y + 7, x + a - 1, y + 8), 2 * a);
    EXPECT_EQ(CountOf(0x0000, x + a, y + 7, x + a + 4, y + 8), 10);
    EXPECT_GT(CountOf(kRed, x, y, x + a - 1, y + 6), 3);
    editor->HandleDirection(kEditRight);
    editor->Draw();
    // Once the cursor has moved on, neither the first letter nor its underline may keep any red.
    EXPECT_EQ(CountOf(kRed, x, y, x + a - 1, y + 8), 0);
    editor->StopEditing();
    EXPECT_EQ(CountOf(kRed, 50, 60, 129, 73), 0);
}

}  // namespace
}  // namespace WidgetTest
}  // namespace UC
