// A line of text with its own colours, font and alignment, optionally in a frame or a filled box.
#pragma once

#include "LowLevel/CGraphic.h"

namespace UC {

class CLabel : public virtual CGraphic
{
public:
    CLabel(const char* inText, int16_t inWidth, int16_t inHeight, Colour inTextColour, Colour inBackgroundColour,
           uint32_t inFontId, uint32_t inFlags, int32_t inMargin);
    ~CLabel() override;

    // Copies and positions the text; the caller draws.
    virtual void SetText(const char* inText);
    virtual void DrawLabel();
    // Asked after the text is drawn: true draws a one-pixel frame in the colour written out.
    virtual bool GetFrameColour(Colour* outColour);

    void DrawContent() override { DrawLabel(); }

    const char* GetText() const { return mText != nullptr ? mText : ""; }
    int32_t GetTextCapacity() const { return mTextCapacity; }
    Point GetTextPosition() const { return mTextPosition; }

    char* mText = nullptr;
    Colour mTextColour;
    Colour mBackgroundColour;
    uint32_t mFontId;
    uint32_t mFlags;
    int32_t mTextCapacity = 0;
    Point mTextPosition = {0, 0};
    int32_t mMargin;
};

}  // namespace UC
