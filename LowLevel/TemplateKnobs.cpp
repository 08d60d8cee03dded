// The knobs of the template panels: a ready-made knob picture, the pointer and, on request, scale ticks.
#include "LowLevel/TemplateKnobs.h"

#include "LowLevel/CDrawState.h"

namespace UC {

namespace {

// Draws a knob in layers: cleared background, ready-made picture, encoder tint, pointers and, if
// asked for, scale ticks. The constructor picks the picture by radius from the table that the
// derived class passes in, and DrawControl works from that choice on each draw.
constexpr Colour kScaleColour = 0x6739;
// Parallel to the picture tables below: entry i of each table is the picture for radius i here, so
// the orders must match.
constexpr int16_t kImageRadii[3] = {3, 5, 6};
constexpr WidgetImageId kTovrinImages[3] = {kImageTovrinKnob3, kImageTovrinKnob5, kImageTovrinKnob6};
constexpr WidgetImageId kPelkImages[3] = {kImagePelkKnob3, kImagePelkKnob5, kImagePelkKnob6};

}  // namespace

CTemplateKnob::CTemplateKnob(int16_t inRadius, bool inShowScale, Colour inBackgroundColour,
                             const WidgetImageId (&inImages)[3])
    : mBackgroundColour(inBackgroundColour), mRadius(inRadius), mShowScale(inShowScale ? 1 : 0)
{
    // The extra pixel is the centre: radius 5 gives 11 by 11, with 5 pixels on each side of it.
    mBounds.w = static_cast<int16_t>(2 * inRadius + 1);
    mBounds.h = mBounds.w;
    for (int32_t i = 0; i < 3; ++i) {
        // A radius other than 3, 5 or 6 matches nothing; mImage stays null and the knob is drawn
        // without a picture.
        if (kImageRadii[i] == inRadius) {
            mImage = &GetWidgetImage(inImages[i]);
        }
    }
}

void CTemplateKnob::DrawControl()
{
    CDrawState saved;
    CDisplay::SetForegroundColour(mKnobColour);
    CDisplay::SetBackgroundColour(mBackgroundColour);
    // Clears one pixel beyond the bounds on each side, 13 by 13 for radius 5.
    CDisplay::DrawRectangle(Rect{static_cast<int16_t>(mBounds.x - 1), static_cast<int16_t>(mBounds.y - 1),
                                 static_cast<int16_t>(mBounds.w + 2), static_cast<int16_t>(mBounds.h + 2)},
                            kDrawFill);
    if (mImage != nullptr) {
        DrawWidgetImage(*mImage, mBounds.x, mBounds.y);
    }
    Colour encoder = 0;
    // The tint is blended over the picture, so it has to follow it; the background colour is then
    // put back before the pointers are drawn.
    if (GetEncoderColour(&encoder)) {
        CDisplay::SetBackgroundColour(encoder);
        CDisplay::FillDiscBlended(Centre(mRadius), mRadius, 90);
        CDisplay::SetBackgroundColour(mBackgroundColour);
    }
    DrawPointers(mRadius);
    if (mShowScale) {
        DrawScale();
    }
}

void CTemplateKnob::DrawScale()
{
    const int16_t x = mBounds.x;
    const int16_t y = mBounds.y;
    const int16_t w = mBounds.w;
    const int16_t h = mBounds.h;
    // The diagonal ticks pass no colour of their own and rely on this foreground; the straight
    // ones name theirs.
    CDisplay::SetForegroundColour(kScaleColour);
    CDisplay::DrawVLine(static_cast<int16_t>(x + w / 2), static_cast<int16_t>(y - 2), static_cast<int16_t>(y - 1),
                        kScaleColour);
    CDisplay::DrawHLine(static_cast<int16_t>(y + h / 2), static_cast<int16_t>(x - 2), static_cast<int16_t>(x - 1),
                        kScaleColour);
    CDisplay::DrawHLine(static_cast<int16_t>(y + h / 2), static_cast<int16_t>(x + w), static_cast<int16_t>(x + w + 1),
                        kScaleColour);
    auto tick = [](int32_t inX1, int32_t inY1, int32_t inX2, int32_t inY2) {
        CDisplay::DrawLine(Point{static_cast<int16_t>(inX1), static_cast<int16_t>(inY1)},
                           Point{static_cast<int16_t>(inX2), static_cast<int16_t>(inY2)});
    };
    // The four corners, top left, bottom left, top right, bottom right. With x and y 0 and a size
    // of 11, the last runs from (10, 9) to (11, 10).
    tick(x, y, x + 1, y + 1);
    tick(x + 1, y + h - 1, x + 2, y + h - 2);
    tick(x + w - 2, y + 1, x + w - 1, y);
    tick(x + w - 1, y + h - 2, x + w, y + h - 1);
}

CTovrinKnob::CTovrinKnob(int16_t inRadius, bool inShowScale, Colour inBackgroundColour)
    : CTemplateKnob(inRadius, inShowScale, inBackgroundColour, kTovrinImages)
{
}

CPelkKnob::CPelkKnob(int16_t inRadius, bool inShowScale, Colour inBackgroundColour)
    : CTemplateKnob(inRadius, inShowScale, inBackgroundColour, kPelkImages)
{
}

}  // namespace UC
