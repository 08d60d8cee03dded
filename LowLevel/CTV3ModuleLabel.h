// The TV3 template's section title: a plate crossed by a line, with the title in a box on it.
#pragma once

#include <memory>

#include "LowLevel/CGraphic.h"

namespace UC {

class CTV3ModuleLabel : public virtual CGraphic
{
public:
    CTV3ModuleLabel(const char* inText, int16_t inWidth, int16_t inHeight, int16_t inInnerWidth, uint32_t inFontId,
                    uint32_t inStyleFlags, bool inDoubleInset, int32_t inMargin);

    // Copies the text; with style bit 0 or 1 it cuts the end until the text fits inside the margins.
    virtual void SetText(const char* inText);
    virtual void DrawLabel();
    void DrawContent() override { DrawLabel(); }

    const char* GetText() const { return mText.get(); }

    Colour mTextColour = 0x739C;
    Colour mPlateColour = 0x7DE7;
    Colour mLineColour = 0x3DEC;

private:
    std::unique_ptr<char[]> mText;
    size_t mCapacity = 0;
    uint32_t mFontId;
    uint32_t mStyleFlags;
    Point mTextPosition = {0, 0};
    int32_t mMargin;
    uint8_t mDoubleInset;
    int32_t mHorizontalInset;
    int32_t mVerticalInset;
};

}  // namespace UC
