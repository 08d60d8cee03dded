// The passive shapes of the toolkit: lines, boxes, circles, rectangles of several looks, triangles, the check box.
#pragma once

#include "LowLevel/CGraphic.h"

namespace UC {

// Declares drawable shapes that each override DrawContent and keep their colours in public fields,
// with the geometry in the bounds inherited from CGraphic. The setters only store a value, so a
// change shows when the shape is next drawn and the caller has to see to that.
class CLine : public CGraphic
{
public:
    CLine(Point inFrom, Point inTo, Colour inColour);
    void DrawContent() override;

    Colour mColour;
};

class CBox : public CGraphic
{
public:
    CBox(const char* inText, uint32_t inFontId);
    void DrawContent() override;
    void SetColour(Colour inColour) { mFillColour = inColour; }
    // The colour of the box's text; the frame keeps its colour.
    void SetFrameColour(Colour inColour) { mTextColour = inColour; }

    Colour mFillColour;
    Colour mFrameColour;
    Colour mTextColour;
    // Held as a bare pointer: the text must outlive the box. Null draws the box without text.
    const char* mText;
    // Pixels from the box's left edge to the start of the text.
    int32_t mTextOffset = 4;
    uint32_t mFontId;
};

class CBoxCadre : public CGraphic
{
public:
    explicit CBoxCadre(Point inPosition);
    void DrawContent() override;

    Colour mColour = 0x2800;
};

// CGraphic is a virtual base: a class that joins this one with another virtual heir of CGraphic
// has one set of bounds, and the most derived class constructs that base.
class CCircle : public virtual CGraphic
{
public:
    CCircle(int16_t inRadius, Colour inRingColour, Colour inFillColour, uint32_t inCircleFlags);
    void DrawContent() override;

    int16_t mRadius;
    Colour mRingColour;
    Colour mFillColour;
    // Handed to CDisplay::DrawCircle; bit 2 also makes the clipped drawing at the screen edge fill
    // the disc.
    uint32_t mCircleFlags;

private:
    void DrawRingImage();
    void DrawOutline();
};

class CRectangle : public CGraphic
{
public:
    CRectangle(const Rect& inRect, Colour inForegroundColour, Colour inBackgroundColour, uint32_t inRectangleFlags);
    void DrawContent() override;
    // The raised look, for good.
    void SetRaised() { mRaised = 1; }

    Colour mForegroundColour;
    Colour mBackgroundColour;
    uint32_t mRectangleFlags;
    uint32_t mRaised = 0;
};

class CRoundedRectangle : public CGraphic
{
public:
    CRoundedRectangle(const Rect& inRect, Colour inColour);
    void DrawContent() override;

    Colour mColour;
};

class CShadedRectangle : public CGraphic
{
public:
    explicit CShadedRectangle(const Rect& inRect);
    void DrawContent() override;
};

// One module slot of the rack view.
class CRackRectangle : public CGraphic
{
public:
    static constexpr uint32_t kStyleOutline = 1;
    static constexpr uint32_t kStyleFill = 2;

    CRackRectangle(Colour inLineColour, Colour inFillColour, uint32_t inStyle);
    void DrawContent() override;

    Colour mLineColour;
    Colour mFillColour;
    // Nonzero draws a line in the slot's last column, which fill and outline leave free.
    uint8_t mRightEdge = 0;
    // A bit set: both styles together give a filled slot with an outline.
    uint32_t mStyle;
    // Not a count: any nonzero value draws all three vertical marks.
    uint32_t mMarks = 0;
};

class CTriangle : public CGraphic
{
public:
    CTriangle(const Rect& inRect, Colour inColour, uint32_t inDirection);
    void DrawContent() override;

    Colour mColour;
    uint32_t mDirection;
};

class CCheckBox : public CGraphic
{
public:
    explicit CCheckBox(Colour inColour);
    void DrawContent() override;

    Colour mColour;
    // The tick shows only for exactly 1.
    uint8_t mChecked = 1;
};

}  // namespace UC
