// The grid drawn behind a row of sequencer step bars.
#include "LowLevel/CBarGraphLayer.h"

#include "LowLevel/ScreenClip.h"
#include "LowLevel/SkinColours.h"

namespace UC {

namespace {

// Draws a grid of 17 vertical lines between a top and a bottom line, in one of three fixed sizes.
// The table row chosen by mLayout gives both the bounds and the line spacing, so the two must
// agree.
struct LayoutRow
{
    int16_t width;
    int16_t height;
    int32_t step;            // pixels between step lines
    bool firstAndLastDoubled;  // the first and the last line are doubled too
    int32_t lastDotRow;      // dots every 6 rows from row 7 up to this one
};

constexpr int32_t kSteps = 16;
constexpr LayoutRow kLayouts[] = {
    {102, 27, 6, true, 19},
    {148, 27, 9, false, 19},
    {212, 51, 13, false, 43},
};
constexpr int32_t kLayoutCount = sizeof kLayouts / sizeof kLayouts[0];

}  // namespace

// An index outside the table becomes 0, a layout that SetLayout then leaves as it is.
CBarGraphLayer::CBarGraphLayer(int32_t inLayout)
    : mLayout(inLayout >= 0 && inLayout < kLayoutCount ? inLayout : 0), mDotColour(gDerivedColours[33])
{
    SetLayoutSize();
}

void CBarGraphLayer::SetLayoutSize()
{
    mBounds.w = kLayouts[mLayout].width;
    mBounds.h = kLayouts[mLayout].height;
}

void CBarGraphLayer::SetLayout(int32_t inLayout)
{
    if (mLayout == 0 || inLayout == mLayout || inLayout < 0 || inLayout >= kLayoutCount) {
        return;
    }
    mLayout = inLayout;
    SetLayoutSize();
}

void CBarGraphLayer::DrawContent()
{
    const LayoutRow& layout = kLayouts[mLayout];
    const int32_t x = mBounds.x;
    const int32_t y = mBounds.y;
    const int32_t bottom = y + mBounds.h - 1;
    ShapeRow(y, x, x + mBounds.w - 1, mLineColour);
    ShapeRow(bottom, x, x + mBounds.w - 1, mLineColour);
    int32_t column = x;
    for (int32_t line = 0; line <= kSteps; ++line) {
        const bool edge = line == 0 || line == kSteps;
        const bool doubled = line % 4 == 0 && (!edge || layout.firstAndLastDoubled);
        ShapeColumn(column, y, bottom, mLineColour);
        // A doubled line moves column on by one pixel, and the next step counts from there. Layout
        // 0 ends at 16 * 6 + 4 = 100, doubled to 101, which fills its width of 102; layout 1 ends
        // at 144 + 3 = 147 of 148.
        if (doubled) {
            ShapeColumn(++column, y, bottom, mLineColour);
        } else {
            for (int32_t row = y + 7; row <= y + layout.lastDotRow; row += 6) {
                ShapeRow(row, column, column, mDotColour);
            }
        }
        column += layout.step;
    }
}

}  // namespace UC
