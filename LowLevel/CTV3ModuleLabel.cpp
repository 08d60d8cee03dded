// The TV3 template's section title: a plate crossed by a line, with the title in a box on it.
#include "LowLevel/CTV3ModuleLabel.h"

#include <cstring>

#include "LowLevel/CDrawState.h"
#include "LowLevel/CNaviguableMenu.h"
#include "LowLevel/Font.h"

namespace UC {

// Draws a section title in layers: the plate, a line across its middle, an inner box in the line's
// colour, then the text. The constructor sets the size before it calls SetText, because SetText
// trims and aligns the text against mBounds. DrawLabel takes the text's horizontal place from that
// alignment, but its vertical place from the inset.
CTV3ModuleLabel::CTV3ModuleLabel(const char* inText, int16_t inWidth, int16_t inHeight, int16_t inInnerWidth,
                                 uint32_t inFontId, uint32_t inStyleFlags, bool inDoubleInset, int32_t inMargin)
    : mFontId(inFontId), mStyleFlags(inStyleFlags), mMargin(inMargin), mDoubleInset(inDoubleInset ? 1 : 0),
      mHorizontalInset((inWidth - inInnerWidth) / 2), mVerticalInset(inDoubleInset ? 2 : 1)
{
    mBounds.w = inWidth;
    mBounds.h = inHeight;
    SetText(inText);
}

void CTV3ModuleLabel::SetText(const char* inText)
{
    const char* text = inText != nullptr ? inText : "";
    const size_t length = std::strlen(text);
    // The buffer only grows: a text that fits the present capacity, final null included, reuses
    // it.
    if (length + 1 > mCapacity) {
        mText.reset(new char[length + 1]);
        mCapacity = length + 1;
    }
    std::memcpy(mText.get(), text, length + 1);
    // The trimming follows style bits 0 and 1 (which the plate also reads as its frame and fill).
    if ((mStyleFlags & 3) != 0) {
        size_t kept = length;
        // With a width of 60 and a margin of 3 the text may be 54 wide. The kept test ends the
        // loop when the margins leave no room.
        while (kept > 0 && Font::GetTextWidth(mFontId, mText.get()) > mBounds.w - 2 * mMargin) {
            mText[--kept] = '\0';
        }
    }
    // Aligned after the trimming, so the position suits the text that is drawn.
    Font::AlignText(mText.get(), mFontId, mBounds, mTextPosition, mStyleFlags, static_cast<int16_t>(mMargin));
}

void CTV3ModuleLabel::DrawLabel()
{
    CDrawState saved;
    DrawContext context = CDisplay::GetDrawContext();
    context.area = mBounds;
    CDisplay::SetDrawContext(context);
    CDisplay::SetFont(mFontId);
    const int16_t x = mBounds.x;
    const int16_t y = mBounds.y;
    CDisplay::SetForegroundColour(mPlateColour);
    CDisplay::SetBackgroundColour(mPlateColour);
    CDisplay::DrawRectangle(mBounds, mStyleFlags);
    CDisplay::DrawHLine(static_cast<int16_t>(y + mBounds.h / 2), x, static_cast<int16_t>(x + mBounds.w), mLineColour);
    CDisplay::SetBackgroundColour(mLineColour);
    // With a width of 100 and an inner width of 80 the inset is 10, so the box is 100 - 20 = 80
    // wide and centred.
    CDisplay::DrawRectangle(Rect{static_cast<int16_t>(x + mHorizontalInset), static_cast<int16_t>(y + mVerticalInset),
                                 static_cast<int16_t>(mBounds.w - 2 * mHorizontalInset),
                                 static_cast<int16_t>(mBounds.h - 2 * mVerticalInset)},
                            mStyleFlags);
    CDisplay::SetForegroundColour(IsEnabled() ? mTextColour : kDisabledColour);
    // A double inset puts the text 2 * 2 = 4 rows down, a single one 1 row.
    const int32_t textY = mDoubleInset ? 2 * mVerticalInset : mVerticalInset;
    CDisplay::DrawText(Point{static_cast<int16_t>(x + mTextPosition.x), static_cast<int16_t>(y + textY)}, mText.get(),
                       mStyleFlags);
}

}  // namespace UC
