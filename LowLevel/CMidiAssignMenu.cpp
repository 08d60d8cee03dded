// The MIDI page's list: "CC" and a controller number in front of each name.
#include "LowLevel/CMidiAssignMenu.h"

#include <cstdio>

#include "LowLevel/Font.h"

namespace UC {

int16_t CMidiAssignMenu::DrawRowPrefix(int32_t inIndex, Point inTextStart, bool inChecks)
{
    if (!mShowControllers) {
        return inTextStart.x;
    }
    CDisplay::DrawText(inTextStart, "CC", 0);
    char number[8];
    snprintf(number, sizeof(number), "%i", mItems[inIndex].value);
    // The number stands right-aligned in a field of 20 x 10 pixels at the text start, 6 pixels right.
    const Rect field = {static_cast<int16_t>(inTextStart.x + 6), inTextStart.y, 20, 10};
    Point position = {0, 0};
    Font::AlignText(number, mFontId, field, position, kAlignRight, 1);
    CDisplay::DrawText(Point{static_cast<int16_t>(field.x + position.x), static_cast<int16_t>(field.y + position.y)},
                       number, 0);
    const int32_t offset = IsLargeFont() ? (inChecks ? 67 : 56) : (inChecks ? 49 : 38);
    return static_cast<int16_t>(mBounds.x + offset);
}

}  // namespace UC
