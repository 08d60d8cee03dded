// The focus frame: a dark line with a soft shadow around the focused graphic, saving what it covers.
#include "LowLevel/CHilitePopup.h"

#include "LowLevel/ReportAssert.h"
#include "LowLevel/WidgetImages.h"

namespace UC {

// The five bands around a frame, shared by all frames; a focused graphic is at most 200 pixels high.
struct HiliteBackgroundSlot
{
    // Non-zero while a popup holds this slot. SaveBackground sets it; RestoreBackground and the
    // destructor clear it.
    uint32_t used;
    // Array lengths follow the band sizes in CopyBands: 960 is 3 rows of 320 pixels, and as that
    // band is w + 8 wide, a graphic may be up to 312 wide. The left band's 1200 is 6 columns of
    // 200 rows.
    Colour top[960];
    Colour bottom[1600];
    Colour left[1200];
    Colour right[1600];
    Colour block[128];
};

namespace {

HiliteBackgroundSlot sSlots[CHilitePopup::kSlotCount];

constexpr Colour kSelfColour = 0x7C00;

}  // namespace

CHilitePopup::CHilitePopup(const char* inText) : mText(inText)
{
}

CHilitePopup::~CHilitePopup()
{
    // Only the slot is given back here; the covered pixels return to the screen only through
    // RestoreBackground.
    if (mCurrentHiliteBackground != nullptr) {
        mCurrentHiliteBackground->used = 0;
    }
}

int32_t CHilitePopup::GetFreeSlotCount()
{
    int32_t count = 0;
    for (const HiliteBackgroundSlot& slot : sSlots) {
        count += slot.used ? 0 : 1;
    }
    return count;
}

void CHilitePopup::SetBounds(Rect inBounds)
{
    // The bounds must stay put while a background is saved, because RestoreBackground works out
    // the bands from mBounds again and would write the pixels back in the wrong place.
    UC_ASSERT((!mBackgroundSaved) || ((mBounds.x == inBounds.x) && (mBounds.y == inBounds.y) &&
                                      (mBounds.h == inBounds.h) && (mBounds.w == inBounds.w)));
    mBounds = inBounds;
}

// Saving and restoring share one table of bands, so both use the same geometry. A slot must be
// held, as the pointer is used unchecked.
void CHilitePopup::CopyBands(bool inSave)
{
    const int16_t x = mBounds.x;
    const int16_t y = mBounds.y;
    const int16_t w = mBounds.w;
    const int16_t h = mBounds.h;
    struct Band
    {
        Rect area;
        Colour* pixels;
        int32_t size;
    };
    HiliteBackgroundSlot& slot = *mCurrentHiliteBackground;
    // For bounds x 10, y 20, w 100, h 30 the top band covers x 7 to 114 and y 17 to 19, the bottom
    // one y 50 to 54, the left one x 7 to 12 and the right one x 107 to 114. The block covers x
    // 100 to 107 and y 22 to 29, where Draw puts the close mark.
    Band bands[] = {
        {{static_cast<int16_t>(x - 3), static_cast<int16_t>(y - 3), static_cast<int16_t>(w + 8), 3}, slot.top, 960},
        {{static_cast<int16_t>(x - 3), static_cast<int16_t>(y + h), static_cast<int16_t>(w + 8), 5}, slot.bottom, 1600},
        {{static_cast<int16_t>(x - 3), y, 6, h}, slot.left, 1200},
        {{static_cast<int16_t>(x + w - 3), y, 8, h}, slot.right, 1600},
        {{static_cast<int16_t>(x + w - 10), static_cast<int16_t>(y + 2), 8, 8}, slot.block, 128},
    };
    for (Band& band : bands) {
        if (inSave) {
            CDisplay::CopyRectToBuffer(band.area, band.pixels, band.size);
        } else {
            CDisplay::CopyBufferToRect(band.area, band.pixels, band.size);
        }
    }
}

void CHilitePopup::SaveBackground(Rect inBounds)
{
    // A repeated Draw must not save again: the screen now shows the frame, and a second copy would
    // replace the pixels that lay under it.
    if (mBackgroundSaved) {
        return;
    }
    mBounds = inBounds;
    mCurrentHiliteBackground = nullptr;
    for (HiliteBackgroundSlot& slot : sSlots) {
        if (!slot.used) {
            mCurrentHiliteBackground = &slot;
            break;
        }
    }
    // With every slot taken nothing is marked as saved, so a later RestoreBackground returns at
    // once.
    if (!UC_ASSERT(mCurrentHiliteBackground)) {
        return;
    }
    mCurrentHiliteBackground->used = 1;
    CopyBands(true);
    mBackgroundSaved = 1;
}

void CHilitePopup::RestoreBackground()
{
    if (!mBackgroundSaved) {
        return;
    }
    // The pixels are copied back before the slot is released, since CopyBands reads them through
    // the pointer cleared below.
    CopyBands(false);
    mCurrentHiliteBackground->used = 0;
    mCurrentHiliteBackground = nullptr;
    mBackgroundSaved = 0;
}

void CHilitePopup::DrawPieces(bool inEditLook, bool inTint, Colour inColour)
{
    const int32_t x = mBounds.x;
    const int32_t y = mBounds.y;
    const int32_t w = mBounds.w;
    const int32_t h = mBounds.h;
    const auto piece = [inEditLook](int32_t inPiece) -> const AlphaImage& { return GetFramePiece(inPiece, inEditLook); };
    // Pieces 0 to 3 are the edges and 4 to 7 the corners. An edge starts at x + 4 and runs w - 8,
    // so it ends at x + w - 4, where the right corner begins.
    BlendImageStrip(piece(0), x + 4, y - 3, w - 8, false, inTint, inColour);
    BlendImageStrip(piece(1), x + 4, y + h, w - 8, false, inTint, inColour);
    BlendImageStrip(piece(2), x - 3, y + 4, h - 8, true, inTint, inColour);
    BlendImageStrip(piece(3), x + w, y + 4, h - 8, true, inTint, inColour);
    BlendImageStrip(piece(4), x - 3, y - 3, 1, false, inTint, inColour);
    BlendImageStrip(piece(5), x + w - 4, y - 3, 1, false, inTint, inColour);
    BlendImageStrip(piece(6), x - 3, y + h - 4, 1, false, inTint, inColour);
    BlendImageStrip(piece(7), x + w - 4, y + h - 4, 1, false, inTint, inColour);
}

void CHilitePopup::Draw(bool inSelf)
{
    SaveBackground(mBounds);
    if (!mTinted && !inSelf) {
        DrawPieces(mEditing != 0, false, 0);
        return;
    }
    // The edit look is drawn untinted, even for self or when a tint is set. Otherwise the self
    // colour wins over the tint.
    if (mEditing) {
        DrawPieces(true, false, 0);
    } else {
        DrawPieces(false, true, inSelf ? kSelfColour : mTintColour);
    }
    if (inSelf) {
        BlendImageStrip(AsAlphaImage(GetWidgetImage(kImageCloseMark)), mBounds.x + mBounds.w - 10, mBounds.y + 2, 1, false, false, 0);
    }
}

}  // namespace UC
