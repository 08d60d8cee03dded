// The menu bar: eight place labels, the tab of the current page and the curved top corners.
#include "HighLevel/MenuBar.h"

#include "LowLevel/CRawImage.h"
#include "LowLevel/ReportAssert.h"

namespace UC {

namespace {

// Draws a strip of eight labels and one movable tab that marks the highlighted place. The
// constructor creates all graphics once, with labels and tab hidden; the later calls only move,
// recolour, show or hide them. SetColours stores the item colours that SetEntry and SetPageEntry
// then give to the labels, so it has to come before them. SetEntryColours has to come after them,
// because both set the label's colours anew.
constexpr uint32_t kFill = 2;
constexpr uint32_t kEntryFlags = 0xC3;
constexpr uint32_t kPageEntryFlags = 0x43;
constexpr int16_t kLabelWidth = 35;
constexpr int16_t kLabelHeight = 12;
constexpr int16_t kLabelY = 3;
constexpr Colour kBlack = 0x0000;
constexpr Colour kWhite = 0x7FFF;

// The colour part is black throughout, so the tables below state only how strongly it covers.
constexpr AlphaPixel B(uint32_t inAlpha) { return MakeAlphaPixel(0x0000, inAlpha); }

// Black blended over the bar's corners: the left corner, and its mirror image on the right.
constexpr AlphaPixel kLeftCornerPixels[25] = {
    B(255), B(255), B(255), B(255), B(255),
    B(255), B(255), B(242), B(118), B(40),
    B(255), B(236), B(27),  B(0),   B(0),
    B(255), B(114), B(0),   B(0),   B(0),
    B(255), B(22),  B(0),   B(0),   B(0),
};
constexpr AlphaPixel kRightCornerPixels[25] = {
    B(255), B(255), B(255), B(255), B(255),
    B(40),  B(118), B(242), B(255), B(255),
    B(0),   B(0),   B(27),  B(236), B(255),
    B(0),   B(0),   B(0),   B(114), B(255),
    B(0),   B(0),   B(0),   B(22),  B(255),
};
// The images hold pointers to the pixel tables and are themselves passed by address, so all of
// them have static storage.
const AlphaImage kLeftCorner = {5, 5, kLeftCornerPixels};
const AlphaImage kRightCorner = {5, 5, kRightCornerPixels};

}  // namespace

// Places start 39 pixels apart and labels are 35 wide, which leaves gaps of 4: place 0 begins at
// 6, place 7 at 6 + 39 * 7 = 279.
MenuBar::MenuBar()
{
    mBounds = Rect{0, 0, 320, 18};
    mBackground = new CRectangle(Rect{0, 0, 320, 18}, kWhite, kWhite, kFill);
    AddGraphicAt(0, 0, mBackground);
    for (MenuBarPlace place = 0; place < kPlaceCount; ++place) {
        CLabel* label = new CLabel("", kLabelWidth, kLabelHeight, kBlack, kWhite, 1, kEntryFlags, 1);
        label->Hide();
        mPlaceLabels[place] = label;
        AddGraphicAt(GetPlaceX(place), kLabelY, label);
    }
    mTabFrame = new CRectangle(Rect{0, 0, kLabelWidth, 3}, kWhite, kWhite, kFill);
    mTabFrame->Hide();
    AddGraphicAt(0, 13, mTabFrame);
    // The start positions of both lines are not seen: the lines stay hidden until SetEntry has
    // moved them.
    mTabLine1 = new CLine(Point{5, 18}, Point{41, 18}, kWhite);
    mTabLine1->Hide();
    AddGraphicAt(5, 18, mTabLine1);
    mTabLine2 = new CLine(Point{4, 19}, Point{42, 19}, kWhite);
    mTabLine2->Hide();
    AddGraphicAt(4, 19, mTabLine2);
    AddGraphicAt(0, 0, new CRawImageAlpha(&kLeftCorner));
    // The right corner is 5 pixels wide, so it starts at 320 - 5 = 315.
    AddGraphicAt(315, 0, new CRawImageAlpha(&kRightCorner));
}

bool MenuBar::IsPlace(MenuBarPlace inPlace)
{
    return UC_ASSERT((inPlace >= 0) && (inPlace < kPlaceCount));
}

// Returns null for a place out of range, without the assertion that the setters raise through
// IsPlace.
CLabel* MenuBar::GetPlaceLabel(MenuBarPlace inPlace) const
{
    return (inPlace >= 0 && inPlace < kPlaceCount) ? mPlaceLabels[inPlace] : nullptr;
}

void MenuBar::Clear()
{
    for (CLabel* label : mPlaceLabels) {
        label->SetText("");
        label->Hide();
    }
    mTabFrame->Hide();
    mTabLine1->Hide();
    mTabLine2->Hide();
}

// Shared by both kinds of entry. It puts the text colour back to black, which undoes an earlier
// SetEntryColours.
void MenuBar::PlaceLabel(CLabel* ioLabel, MenuBarPlace inPlace)
{
    ioLabel->mTextColour = kBlack;
    ioLabel->SetWidth(kLabelWidth);
    ioLabel->SetPosition(Point{GetPlaceX(inPlace), static_cast<int16_t>(mBounds.y + kLabelY)});
}

void MenuBar::SetEntry(MenuBarPlace inPlace, const char* inText, bool inHighlighted)
{
    if (!IsPlace(inPlace))
        return;
    CLabel* label = mPlaceLabels[inPlace];
    label->mFlags = kEntryFlags;
    const int16_t x = GetPlaceX(inPlace);
    if (inHighlighted) {
        // One tab frame: highlighting a second place moves the tab.
        mTabFrame->SetPosition(Point{x, static_cast<int16_t>(mBounds.y + 13)});
        // The frame covers rows 13 to 15 of the bar, so the lines continue it at 16 and 17. Each
        // starts one pixel further left than the part above it, which makes the tab flare: for
        // place 1 the starts are 45, 44 and 43.
        mTabLine1->SetPosition(Point{static_cast<int16_t>(x - 1), static_cast<int16_t>(mBounds.y + 16)});
        mTabLine2->SetPosition(Point{static_cast<int16_t>(x - 2), static_cast<int16_t>(mBounds.y + 17)});
        mTabFrame->Show();
        mTabLine1->Show();
        mTabLine2->Show();
        label->mBackgroundColour = mCurrentItemColour;
    } else {
        // The tab is left alone here; within this class only Clear hides it again.
        label->mBackgroundColour = mItemColour;
    }
    PlaceLabel(label, inPlace);
    label->SetText(inText);
    label->Show();
    label->Enable();
}

// Leaves the tab and the enabled state as they are, whereas SetEntry enables its label.
void MenuBar::SetPageEntry(MenuBarPlace inPlace, const char* inText)
{
    if (!IsPlace(inPlace))
        return;
    CLabel* label = mPlaceLabels[inPlace];
    label->mFlags = kPageEntryFlags;
    label->SetHeight(kLabelHeight);
    label->mBackgroundColour = mItemColour;
    PlaceLabel(label, inPlace);
    label->SetText(inText);
    label->Show();
}

void MenuBar::SetEntryEnabled(MenuBarPlace inPlace, bool inEnabled)
{
    if (!IsPlace(inPlace))
        return;
    if (inEnabled)
        mPlaceLabels[inPlace]->Enable();
    else
        mPlaceLabels[inPlace]->Disable();
}

void MenuBar::ShowEntry(MenuBarPlace inPlace, bool inVisible)
{
    if (!IsPlace(inPlace))
        return;
    if (inVisible)
        mPlaceLabels[inPlace]->Show();
    else
        mPlaceLabels[inPlace]->Hide();
}

void MenuBar::SetColours(Colour inBar, Colour inItem, Colour inCurrentItem)
{
    mBackground->mForegroundColour = inBar;
    mBackground->mBackgroundColour = inBar;
    // Labels already set keep their old background until their entry is set again; the bar and the
    // tab take the new colours at once.
    mItemColour = inItem;
    mCurrentItemColour = inCurrentItem;
    mTabFrame->mForegroundColour = inCurrentItem;
    mTabFrame->mBackgroundColour = inCurrentItem;
    mTabLine1->mColour = inCurrentItem;
    mTabLine2->mColour = inCurrentItem;
}

void MenuBar::SetEntryColours(MenuBarPlace inPlace, Colour inBackground, Colour inText)
{
    if (!IsPlace(inPlace))
        return;
    mPlaceLabels[inPlace]->mBackgroundColour = inBackground;
    mPlaceLabels[inPlace]->mTextColour = inText;
}

}  // namespace UC
