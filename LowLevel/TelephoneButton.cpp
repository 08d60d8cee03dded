// The icon tile of the global settings page: a rounded background, a title, an icon and an optional subtitle.
#include "LowLevel/TelephoneButton.h"

#include "LowLevel/CLabel.h"
#include "LowLevel/CRawImage.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/SkinColours.h"

namespace UC {

namespace {

// Assembles the tile from child graphics: title and subtitle are labels of the same make, 20 high
// and as wide as the tile, and the background is added before them. Without a subtitle text,
// mSubtitle stays null and no second label is added.
CLabel* MakeTitle(const char* inText, int16_t inWidth)
{
    return new CLabel(inText, inWidth, 20, gDefaultTextColour, 0x7FFF, 2, 64, 3);
}

}  // namespace

TelephoneButton::TelephoneButton(const char* inTitle, const AlphaImage* inIcon, int16_t inWidth, int16_t inHeight,
                                 Colour inColour, const char* inSubtitle)
    : mTitle(MakeTitle(inTitle, inWidth)), mSubtitle(inSubtitle != nullptr ? MakeTitle(inSubtitle, inWidth) : nullptr),
      mBackground(new CRoundedRectangle(Rect{0, 0, inWidth, inHeight}, inColour)), mIcon(new CRawImageAlpha(inIcon))
{
    mBounds = Rect{0, 0, inWidth, inHeight};
    AddGraphicAt(0, 0, mBackground);
    AddGraphicAt(0, 0, mTitle);
    const int16_t iconX = static_cast<int16_t>((inWidth - inIcon->w) / 2);
    // For a tile 80 high and an icon 40 high, y is 25, or 35 with a subtitle, which moves the icon
    // down from the second text line.
    const int16_t iconY = static_cast<int16_t>((inHeight - inIcon->h) / 2 + (inSubtitle != nullptr ? 15 : 5));
    AddGraphicAt(iconX, iconY, mIcon);
    if (mSubtitle != nullptr) {
        AddGraphicAt(0, 13, mSubtitle);
    }
}

}  // namespace UC
