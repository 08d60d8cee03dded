// A line of text with its own colours, font and alignment, optionally in a frame or a filled box.
#include "LowLevel/CLabel.h"

#include <cstring>

#include "LowLevel/CDrawState.h"
#include "LowLevel/CNaviguableMenu.h"
#include "LowLevel/Font.h"

namespace UC {

CLabel::CLabel(const char* inText, int16_t inWidth, int16_t inHeight, Colour inTextColour, Colour inBackgroundColour,
               uint32_t inFontId, uint32_t inFlags, int32_t inMargin)
    : mTextColour(inTextColour), mBackgroundColour(inBackgroundColour), mFontId(inFontId), mFlags(inFlags),
      mMargin(inMargin)
{
    mBounds = Rect{0, 0, inWidth, inHeight};
    // The bounds must be set first, as SetText cuts and aligns the text by them. The call names
    // CLabel because an override in a derived class can't be reached during construction.
    CLabel::SetText(inText);
}

CLabel::~CLabel()
{
    delete[] mText;
}

void CLabel::SetText(const char* inText)
{
    const char* text = inText != nullptr ? inText : "";
    const int32_t length = static_cast<int32_t>(strlen(text));
    // The buffer only grows: a text of 4 characters needs 5 bytes, and a shorter one later reuses
    // them.
    if (mTextCapacity < length + 1) {
        delete[] mText;
        mText = new char[length + 1];
        mTextCapacity = length + 1;
    }
    memcpy(mText, text, static_cast<size_t>(length) + 1);
    // With either low flag set, characters are dropped from the end until the text fits between
    // the margins. A width of 50 with a margin of 4 leaves 42 pixels. GetText then returns the
    // shortened text.
    if (mFlags & 3) {
        const int16_t room = static_cast<int16_t>(mBounds.w - 2 * mMargin);
        for (int32_t end = length; end > 0 && Font::GetTextWidth(mFontId, mText) > room;) {
            mText[--end] = '\0';
        }
    }
    // The position is an offset to which DrawLabel adds the bounds' corner. It is worked out only
    // here, so a new font, width or margin takes effect on it at the next SetText.
    Font::AlignText(mText, mFontId, mBounds, mTextPosition, mFlags, static_cast<int16_t>(mMargin));
}

void CLabel::DrawLabel()
{
    CDrawState saved;
    DrawContext context = CDisplay::GetDrawContext();
    context.fontId = mFontId;
    context.area = mBounds;
    context.background = mBackgroundColour;
    CDisplay::SetDrawContext(context);
    if (mFlags & 0x80) {
        CDisplay::SetForegroundColour(mBackgroundColour);
        CDisplay::DrawRectangle(mBounds, mFlags);
    } else {
        CDisplay::SetForegroundColour(mTextColour);
        if (mFlags & 3) {
            CDisplay::DrawRectangle(mBounds, mFlags);
        }
    }
    // Set again because the box above may have been drawn in the background colour.
    CDisplay::SetForegroundColour(IsEnabled() ? mTextColour : kDisabledColour);
    CDisplay::DrawText(Point{static_cast<int16_t>(mBounds.x + mTextPosition.x),
                             static_cast<int16_t>(mBounds.y + mTextPosition.y)},
                       mText, mFlags);
    Colour frame = 0;
    if (GetFrameColour(&frame)) {
        CDisplay::SetForegroundColour(frame);
        CDisplay::DrawRectangle(mBounds, 1);
    }
}

// A plain label has no frame; the colour is left unwritten, and DrawLabel reads it only after
// true.
bool CLabel::GetFrameColour(Colour* outColour)
{
    (void)outColour;
    return false;
}

}  // namespace UC
