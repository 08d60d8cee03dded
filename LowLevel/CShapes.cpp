// The passive shapes of the toolkit: lines, boxes, circles, rectangles of several looks, triangles, the check box.
#include "LowLevel/CShapes.h"

#include <initializer_list>

#include "LowLevel/CDrawState.h"
#include "LowLevel/CircleStepping.h"
#include "LowLevel/CNaviguableMenu.h"
#include "LowLevel/ScreenClip.h"
#include "LowLevel/SkinColours.h"
#include "LowLevel/WidgetImages.h"

namespace UC {

namespace {

// Paints each shape from the bounds and colours it holds, by setting the colours of the shared
// draw context and then calling CDisplay. The order matters, as the primitives take no colour
// argument except for the straight lines and single pixels. Methods that change the context hold a
// CDrawState local while they draw; CBox is the exception. Several shapes swap in the disabled
// colour or white when they are not enabled. CCircle and CRackRectangle choose or combine several
// drawing steps, the others make one or a few calls.
constexpr Colour kWhite = Palette::kWhite;

bool OnScreen(int32_t inX, int32_t inY)
{
    return inX >= 0 && inX < kScreenWidth && inY >= 0 && inY < kScreenHeight;
}

// Takes 32-bit coordinates so that the screen test comes before the narrowing to 16 bits.
void PlotClipped(int32_t inX, int32_t inY, Colour inColour)
{
    if (OnScreen(inX, inY)) {
        CDisplay::DrawHLine(static_cast<int16_t>(inY), static_cast<int16_t>(inX), static_cast<int16_t>(inX), inColour);
    }
}

// Moves each edge inwards: a 15 x 13 rectangle shrunk by 2 becomes 11 x 9. Nothing stops the size
// from going negative, so inBy must stay below half the smaller side.
Rect Shrunk(const Rect& inRect, int16_t inBy)
{
    return Rect{static_cast<int16_t>(inRect.x + inBy), static_cast<int16_t>(inRect.y + inBy),
                static_cast<int16_t>(inRect.w - 2 * inBy), static_cast<int16_t>(inRect.h - 2 * inBy)};
}

}  // namespace

// Both end points count, hence the + 1: x from 10 to 20 is stored as width 11. A line running left
// or up gets a zero or negative size, and DrawContent's - 1 still leads back to inTo: from 20 to
// 10 stores -9, and 20 - 9 - 1 is 10.
CLine::CLine(Point inFrom, Point inTo, Colour inColour) : mColour(inColour)
{
    mBounds = Rect{inFrom.x, inFrom.y, static_cast<int16_t>(inTo.x - inFrom.x + 1),
                   static_cast<int16_t>(inTo.y - inFrom.y + 1)};
}

void CLine::DrawContent()
{
    CDrawState saved;
    CDisplay::SetForegroundColour(IsEnabled() ? mColour : kDisabledColour);
    CDisplay::DrawLine(GetPosition(), Point{static_cast<int16_t>(mBounds.x + mBounds.w - 1),
                                            static_cast<int16_t>(mBounds.y + mBounds.h - 1)});
}

CBox::CBox(const char* inText, uint32_t inFontId)
    : mFillColour(kWhite), mFrameColour(gDefaultTextColour), mTextColour(gDefaultTextColour), mText(inText),
      mFontId(inFontId)
{
    // A fixed size at the origin, whatever the text's length; the position has to be set
    // afterwards.
    mBounds = Rect{0, 0, 13, 11};
}

void CBox::DrawContent()
{
    // The box leaves the drawing colours as it set them.
    CDisplay::SetBackgroundColour(mFillColour);
    // The frame is drawn before the foreground changes to the text colour, so the two can differ.
    CDisplay::SetForegroundColour(mFrameColour);
    CDisplay::DrawRectangle(mBounds, 3);
    if (mText != nullptr) {
        CDisplay::SetFont(mFontId);
        CDisplay::SetForegroundColour(mTextColour);
        CDisplay::DrawText(Point{static_cast<int16_t>(mBounds.x + mTextOffset), static_cast<int16_t>(mBounds.y + 2)},
                           mText, 0);
    }
}

CBoxCadre::CBoxCadre(Point inPosition)
{
    mBounds = Rect{inPosition.x, inPosition.y, 15, 13};
}

void CBoxCadre::DrawContent()
{
    CDrawState saved;
    CDisplay::SetForegroundColour(mColour);
    // Three nested rectangles, each one pixel further in: 15 x 13, 13 x 11 and 11 x 9.
    for (int16_t inset = 0; inset < 3; ++inset) {
        CDisplay::DrawRectangle(Shrunk(mBounds, inset), 1);
    }
}

CCircle::CCircle(int16_t inRadius, Colour inRingColour, Colour inFillColour, uint32_t inCircleFlags)
    : mRadius(inRadius), mRingColour(inRingColour), mFillColour(inFillColour), mCircleFlags(inCircleFlags)
{
    // The centre takes a pixel of its own: radius 5 gives a box of 11 x 11.
    mBounds.w = mBounds.h = static_cast<int16_t>(2 * inRadius + 1);
}

// Needs a radius that has a ring image, which DrawContent checks. The ring colour, the circle
// flags and the enabled state play no part here.
void CCircle::DrawRingImage()
{
    const Point centre = {static_cast<int16_t>(mBounds.x + mRadius), static_cast<int16_t>(mBounds.y + mRadius)};
    // Sampled before anything is painted, to pick up what lies around the circle. The pixel is
    // inside the margin covered next, so it keeps its colour and a redraw finds the same one.
    CDisplay::SetBackgroundColour(ReadScreenPixel(mBounds.x - 1, mBounds.y));
    CDisplay::DrawRectangle(Rect{static_cast<int16_t>(mBounds.x - 1), static_cast<int16_t>(mBounds.y - 1),
                                 static_cast<int16_t>(mBounds.w + 2), static_cast<int16_t>(mBounds.h + 2)}, 2);
    CDisplay::SetBackgroundColour(mFillColour);
    CDisplay::FillDisc(centre, mRadius);
    DrawWidgetImage(*GetRingImage(mRadius), mBounds.x, mBounds.y);
}

// Draws with the colours DrawContent has put in the context, so those must be set first.
void CCircle::DrawOutline()
{
    const int32_t cx = mBounds.x + mRadius;
    const int32_t cy = mBounds.y + mRadius;
    const int32_t r = mRadius;
    // Tests the outermost pixel on all four sides: radius 5 at centre x 5 still fits, at centre x
    // 4 it does not.
    const bool inside = cx - r >= 0 && cx + r < kScreenWidth && cy - r >= 0 && cy + r < kScreenHeight;
    if (inside) {
        CDisplay::DrawCircle(Point{static_cast<int16_t>(cx), static_cast<int16_t>(cy)}, mRadius, mCircleFlags);
        return;
    }
    // At the screen edge the circle is clipped: the same stepping, each point kept only on the screen.
    if (mCircleFlags & 2) {
        // The disc goes first so that the outline lies on top of it.
        CDisplay::FillDisc(Point{static_cast<int16_t>(cx), static_cast<int16_t>(cy)}, mRadius);
    }
    const Colour colour = CDisplay::GetDrawContext().foreground;
    CircleOutline(r, [&](int32_t inDx, int32_t inDy) { PlotClipped(cx + inDx, cy + inDy, colour); });
}

void CCircle::DrawContent()
{
    CDrawState saved;
    if (GetRingImage(mRadius) != nullptr) {
        DrawRingImage();
        return;
    }
    CDisplay::SetForegroundColour(IsEnabled() ? mRingColour : kDisabledColour);
    CDisplay::SetBackgroundColour(mFillColour);
    DrawOutline();
}

CRectangle::CRectangle(const Rect& inRect, Colour inForegroundColour, Colour inBackgroundColour,
                       uint32_t inRectangleFlags)
    : mForegroundColour(inForegroundColour), mBackgroundColour(inBackgroundColour), mRectangleFlags(inRectangleFlags)
{
    mBounds = inRect;
}

void CRectangle::DrawContent()
{
    CDrawState saved;
    CDisplay::SetForegroundColour(IsEnabled() ? mForegroundColour : kDisabledColour);
    CDisplay::SetBackgroundColour(IsEnabled() ? mBackgroundColour : kWhite);
    if (mRaised) {
        CDisplay::DrawInsetRectangle(mBounds, mRectangleFlags);
    } else {
        CDisplay::DrawRectangle(mBounds, mRectangleFlags);
    }
}

CRoundedRectangle::CRoundedRectangle(const Rect& inRect, Colour inColour) : mColour(inColour)
{
    mBounds = inRect;
}

void CRoundedRectangle::DrawContent()
{
    CDrawState saved;
    // Both colours are the same, so border and inside form one solid shape.
    CDisplay::SetForegroundColour(mColour);
    CDisplay::SetBackgroundColour(mColour);
    CDisplay::DrawRectangle(mBounds, 0x82);
}

CShadedRectangle::CShadedRectangle(const Rect& inRect)
{
    mBounds = inRect;
}

void CShadedRectangle::DrawContent()
{
    CDisplay::DrawFocusFrame(mBounds);
}

CRackRectangle::CRackRectangle(Colour inLineColour, Colour inFillColour, uint32_t inStyle)
    : mLineColour(inLineColour), mFillColour(inFillColour), mStyle(inStyle)
{
    mBounds = Rect{0, 0, 38, 59};
}

// The last column is kept apart for the right edge line, so fill and outline span w - 1 columns:
// with width 38 they take columns 0 to 36, and the edge line stands in column 37. The fill comes
// before the lines, which would otherwise be covered.
void CRackRectangle::DrawContent()
{
    CDrawState saved;
    CDisplay::SetForegroundColour(IsEnabled() ? mLineColour : kDisabledColour);
    CDisplay::SetBackgroundColour(IsEnabled() ? mFillColour : kWhite);
    const int16_t x = mBounds.x;
    const int16_t y = mBounds.y;
    const int16_t w = mBounds.w;
    const int16_t h = mBounds.h;
    if (mStyle & kStyleFill) {
        CDisplay::DrawRectangle(Rect{x, y, static_cast<int16_t>(w - 1), h}, 0x82);
    }
    const Colour line = mLineColour;
    if (mStyle & kStyleOutline) {
        // The sides stop short of the corners, and the four single pixels sit one step diagonally
        // inside them, which rounds the outline. At x 0 and width 38 the top row runs from 1 to 35
        // and the right side is column 36.
        CDisplay::DrawHLine(y, static_cast<int16_t>(x + 1), static_cast<int16_t>(x + w - 3), line);
        CDisplay::DrawHLine(static_cast<int16_t>(y + h - 1), static_cast<int16_t>(x + 1), static_cast<int16_t>(x + w - 3), line);
        CDisplay::DrawVLine(x, static_cast<int16_t>(y + 1), static_cast<int16_t>(y + h - 2), line);
        CDisplay::DrawVLine(static_cast<int16_t>(x + w - 2), static_cast<int16_t>(y + 1), static_cast<int16_t>(y + h - 2), line);
        PlotClipped(x + 1, y + 1, line);
        PlotClipped(x + w - 3, y + 1, line);
        PlotClipped(x + 1, y + h - 2, line);
        PlotClipped(x + w - 3, y + h - 2, line);
    }
    if (mMarks != 0) {
        for (int16_t column : {10, 18, 26}) {
            CDisplay::DrawVLine(static_cast<int16_t>(x + column), static_cast<int16_t>(y + 20), static_cast<int16_t>(y + 42), line);
        }
    }
    if (mRightEdge != 0) {
        CDisplay::DrawVLine(static_cast<int16_t>(x + w - 1), static_cast<int16_t>(y + 4), static_cast<int16_t>(y + h - 5), line);
    }
}

CTriangle::CTriangle(const Rect& inRect, Colour inColour, uint32_t inDirection)
    : mColour(inColour), mDirection(inDirection)
{
    mBounds = inRect;
}

void CTriangle::DrawContent()
{
    CDrawState saved;
    // The triangle's colour is passed as the background colour; the foreground is left as it was.
    CDisplay::SetBackgroundColour(IsEnabled() ? mColour : kWhite);
    CDisplay::DrawTriangle(mBounds, static_cast<int32_t>(mDirection));
}

CCheckBox::CCheckBox(Colour inColour) : mColour(inColour)
{
    mBounds = Rect{0, 0, 12, 12};
}

void CCheckBox::DrawContent()
{
    CDrawState saved;
    CDisplay::SetForegroundColour(mColour);
    CDisplay::SetBackgroundColour(mColour);
    CDisplay::DrawRectangle(mBounds, 0x83);
    // The tick is an image laid over the filled box, two pixels in from its top left corner, so it
    // has to follow the rectangle.
    if (mChecked == 1) {
        DrawWidgetImage(GetWidgetImage(kImageCheckMark), static_cast<int16_t>(mBounds.x + 2),
                        static_cast<int16_t>(mBounds.y + 2));
    }
}

}  // namespace UC
