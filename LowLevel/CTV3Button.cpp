// The TV3 template's square push-button with its small red lamp.
#include "LowLevel/CTV3Button.h"

#include "LowLevel/CDrawState.h"

namespace UC {

namespace {

// Draws a push-button as a frame, a filled face and a lamp disc, and keeps the lamp in step with
// the bound parameter. ParameterChanged sets mLit from the parameter's id and value and asks for a
// redraw; DrawControl then picks the lamp colour from mLit. The frame colour comes from
// EdgeColour, which looks the face up in a table and otherwise darkens it.
struct EdgeRow
{
    Colour face;
    Colour edge;
};

constexpr EdgeRow kEdges[] = {
    {0x7F80, 0x6EC0},  // yellow
    {0x7DE7, 0x5943},  // orange
    {0x7FFF, 0x5EF7},  // white
    {0x03E0, 0x02E0},  // green
    {0x02D6, 0x01CB},  // teal
    {0x001F, 0x0017},  // blue
    {0x7C00, 0x5C00},  // red
};

constexpr Colour kLampOn = 0x7800;
constexpr Colour kLampOff = 0x4000;

int32_t Darker(int32_t inChannel)
{
    return inChannel > 5 ? inChannel - 5 : 0;
}

}  // namespace

CTV3Button::CTV3Button(int32_t inNumber, Colour inColour, bool inLarge, bool inLit)
    : mNumber(inNumber), mColour(inColour), mLarge(inLarge ? 1 : 0), mLit(inLit ? 1 : 0),
      mLampX(inLarge ? 9 : 2), mLampY(inLarge ? 6 : 2), mLampRadius(inLarge ? 4 : 1)
{
    mBounds.w = inLarge ? 19 : 5;
    mBounds.h = inLarge ? 35 : 10;
}

// Faces missing from the table are split into three 5-bit channels: 0x7C1F holds 31, 0 and 31,
// which become 26, 0 and 26.
Colour CTV3Button::EdgeColour(Colour inFace)
{
    for (const EdgeRow& row : kEdges) {
        if (row.face == inFace) {
            return row.edge;
        }
    }
    // Five off each channel, none below 0.
    return MakeColour(static_cast<uint32_t>(Darker((inFace >> 10) & 31)), static_cast<uint32_t>(Darker((inFace >> 5) & 31)),
                      static_cast<uint32_t>(Darker(inFace & 31)));
}

void CTV3Button::ParameterChanged(UIParameter* inParameter, int16_t inValue)
{
    const int32_t index = inParameter->GetParameterId();
    if (index == 7 && inValue == 0) {
        mLit = 0;
        UnbindParameter();
    } else if (index == 9) {
        // With value 2 a button numbered 7 lights, and one with another number goes out.
        mLit = mNumber == inValue + 5 ? 1 : 0;
    } else if (index == 10) {
        mLit = mNumber == inValue + 1 ? 1 : 0;
    }
    Redraw();
}

void CTV3Button::DrawControl()
{
    CDrawState saved;
    const Colour edge = EdgeColour(mColour);
    const int16_t x = mBounds.x;
    const int16_t y = mBounds.y;
    CDisplay::SetForegroundColour(edge);
    // The frame lies one pixel outside mBounds on each side, so a small 5 by 10 button gets a 7 by
    // 12 frame.
    CDisplay::DrawRectangle(Rect{static_cast<int16_t>(x - 1), static_cast<int16_t>(y - 1),
                                 static_cast<int16_t>(mBounds.w + 2), static_cast<int16_t>(mBounds.h + 2)},
                            kDrawFrame);
    CDisplay::SetBackgroundColour(mColour);
    CDisplay::DrawRectangle(mBounds, kDrawFill);
    CDisplay::SetBackgroundColour(mLit ? kLampOn : kLampOff);
    CDisplay::FillDisc(Point{static_cast<int16_t>(x + mLampX), static_cast<int16_t>(y + mLampY)}, mLampRadius);
    // The line at row 12 clears the large lamp, which is centred on row 6 with radius 4.
    if (mLarge) {
        CDisplay::DrawHLine(static_cast<int16_t>(y + 12), x, static_cast<int16_t>(x + mBounds.w - 1), edge);
    }
}

}  // namespace UC
