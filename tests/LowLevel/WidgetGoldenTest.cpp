// Golden images of whole widget scenes: a cascade menu, a choice list, a text entry and a tab dialog.
#include <gtest/gtest.h>

#include "DisplayGolden.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CPopupMenu.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/CTextEditor.h"
#include "LowLevel/CTextEditorChoice.h"
#include "LowLevel/SkinColours.h"
#include "LowLevel/TabDialog.h"
#include "WidgetTestFixture.h"

namespace UC {
namespace WidgetTest {
namespace {

// Each test builds one scene on a page from OpenPage, drives its widgets through their own calls
// and events, and compares the resulting screen with a stored golden image. Whatever should appear
// in the picture, such as an open list or a running edit, must therefore still be open when
// ExpectGolden is called. Names, positions and event counts are part of the expected picture, so
// changing one of them calls for a new golden image.
class WidgetGolden : public WidgetFixture
{
protected:
    // A page of the page area in the given colour, open at the bottom of the plane stack.
    CDialog* OpenPage(Colour inColour)
    {
        Paper(kWhite);
        CDialog* page = Make<CDialog>();
        // Rect takes x, y, width and height, so the page covers rows 18 to 203. The paper fill
        // above gives the rest of the screen a known colour.
        page->SetBounds(Rect{0, 18, 320, 186});
        page->AddGraphicAt(0, 0, new CRectangle(Rect{0, 0, 320, 186}, 0, inColour, kDrawFill));
        page->AddGraphicAt(8, 6, new CLabel("SCENE", 120, 16, 0, kWhite, kLargeFontId, kDrawRounded | kDrawFill | kAlignLeft, 4));
        page->OpenPage(kPlanActivate);
        return page;
    }
};

TEST_F(WidgetGolden, CascadeMenu)
{
    OpenPage(gLayerColorSoft);
    CPopupMenu* menu = Make<CPopupMenu>(1, 4, gDefaultTextColour, kWhite, gLayerColor, kSmallFontId, 8, Point{0, 18},
                                        Point{320, 186}, 70);
    CPopupMenu* sub = Make<CPopupMenu>(2, 4, gDefaultTextColour, kWhite, gLayerColor, kLargeFontId, 8, Point{0, 18},
                                       Point{320, 186}, 70);
    const char* const names[] = {"Sine", "Saw", "Square", "Triangle", "Noise", "Pulse", "Ramp", "Spikes", "Steps"};
    menu->AddItem(names[0]);
    menu->AddItem(names[1]);
    // The submenu takes row 2, which pushes Square to row 3. Indices count from zero, so the check
    // below lands on Saw and the disabled row is Square.
    menu->AddSubMenu("Wavetables", sub);
    for (int i = 2; i < 9; ++i) {
        menu->AddItem(names[i]);
    }
    menu->CheckItem(1);
    menu->DisableItem(3);
    sub->AddItem("Organ");
    sub->AddItem("Voices");
    sub->AddItem("Metal");
    sub->CheckItem(2);
    menu->SetPosition(Point{30, 40});
    menu->OpenPopupWithMargin();
    // Wavetables is row 2, hence two 205 events before the 207. The last event goes to the submenu
    // itself, not to the menu that opened it.
    menu->HandleEvent(205, 1);
    menu->HandleEvent(205, 1);
    menu->HandleEvent(207, 1);
    sub->HandleEvent(205, 1);
    DisplayTest::ExpectGolden("WidgetCascadeMenu");
}

TEST_F(WidgetGolden, ChoiceList)
{
    OpenPage(gPresetColorSoft);
    CTextEditorChoice* choice = Make<CTextEditorChoice>(5, "Warm Pad", 120, 15, Point{0, 18}, Point{320, 186}, 0,
                                                        kWhite, kLargeFontId, 0x23, 16, nullptr);
    choice->SetPosition(Point{40, 60});
    const char* names[] = {"Warm Pad", "Glass Bells", "Bass Line", "Strings"};
    choice->SetChoices(names, 4);
    choice->OpenPage(kPlanActivate);
    choice->OpenChoiceList();
    // The events go to the list object, not to the choice, so the list must have been opened
    // first.
    choice->GetChoiceList()->HandleEvent(205, 1);
    choice->GetChoiceList()->HandleEvent(205, 1);
    DisplayTest::ExpectGolden("WidgetChoiceList");
}

TEST_F(WidgetGolden, TextEntry)
{
    CDialog* page = OpenPage(gProgramColorSoft);
    CTextEditor* idle = new CTextEditor("Owner", 140, 16, 0, kWhite, kLargeFontId, 0x23, 11, nullptr, 3);
    CTextEditor* editing = new CTextEditor("Warm Pad", 140, 16, 0, kWhite, kLargeFontId, 0x23, 16, nullptr, 3);
    page->AddGraphicAt(20, 40, idle);
    page->AddGraphicAt(20, 80, editing);
    // The page was opened before the two editors were added, so it is activated and drawn again to
    // bring them into the picture.
    page->SetActive(true);
    page->Draw();
    editing->StartEditing();
    editing->HandleDirection(kEditRight);
    editing->HandleDirection(kEditRight);
    editing->HandleDirection(kEditRight);
    editing->OnKeypadKey(183, 1);
    editing->OnKeypadKey(183, 1);
    // Leaving and re-entering editing makes the second key act on a text that an earlier session
    // has already handled.
    editing->StopEditing();
    editing->StartEditing();
    editing->HandleDirection(kEditRight);
    editing->OnKeypadKey(181, 1);
    DisplayTest::ExpectGolden("WidgetTextEntry");
    // Editing ends only after the comparison, so that the image shows the editor in its editing
    // look beside the idle one.
    editing->StopEditing();
}

// A page of the tab dialog: a caption, a value, a ring and a check box, two of them navigable.
CDialog* MakeTabPage(const char* inCaption, Colour inColour)
{
    CDialog* page = new CDialog();
    page->SetBounds(Rect{0, 0, 300, 150});
    page->AddGraphicAt(0, 0, new CRoundedRectangle(Rect{0, 0, 300, 150}, inColour));
    CLabel* caption = new CLabel(inCaption, 100, 15, 0, kWhite, kSmallFontId, 0x42, 3);
    CLabel* value = new CLabel("1234", 60, 15, 0, kWhite, kLargeFontId, 0x62, 3);
    page->AddGraphicAt(20, 20, caption);
    page->AddGraphicAt(150, 20, value);
    page->AddGraphicAt(40, 70, new CCircle(11, 0, 0x7C00, 0));
    page->AddGraphicAt(100, 74, new CCircle(7, 0x001F, 0x7FFF, kDrawFill));
    CCheckBox* check = new CCheckBox(kWhite);
    page->AddGraphicAt(160, 76, check);
    page->InitNavigation(3, 1);
    // The row lists the neighbours to the left, right, above and below, with -1 for none. The
    // caption (0) leads right to the value (1) and down to the check box (2). The value also leads
    // down to the check box, but going up from there reaches the caption.
    page->SetNavigation(0, caption, NavigationRow{-1, 1, -1, 2});
    page->SetNavigation(1, value, NavigationRow{0, -1, -1, 2});
    page->SetNavigation(2, check, NavigationRow{-1, -1, 0, -1});
    return page;
}

TEST_F(WidgetGolden, TabDialog)
{
    CDialog* page = OpenPage(gFxColorSoft);
    TabDialog* tabs = new TabDialog(2, 0, kPlanActivate);
    tabs->SetBounds(Rect{0, 0, 320, 186});
    // A 300 by 150 page placed at (10, 24) ends at 310 and 174, inside the 320 by 186 dialog.
    tabs->AddTab(0, Point{10, 24}, MakeTabPage("DELAY", gFxColor));
    tabs->AddTab(1, Point{10, 24}, MakeTabPage("CHORUS", gSeqColorSoft));
    page->AddGraphicAt(0, 0, tabs);
    tabs->OpenPage(kPlanActivate);
    tabs->SelectTab(1);
    CDialog* shown = tabs->GetTabPage(1);
    shown->MoveRight();
    shown->SelectGraphic(1);
    DisplayTest::ExpectGolden("WidgetTabDialog");
    // Edit mode is left only once the image has been compared.
    shown->LeaveEditMode();
}

}  // namespace
}  // namespace WidgetTest
}  // namespace UC
