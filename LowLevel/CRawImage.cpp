// Pictures: raw pictures copied as they are, alpha pictures blended, and raw pictures tiled over an area.
#include "LowLevel/CRawImage.h"

#include "LowLevel/WidgetImages.h"

namespace UC {

namespace {

// Draws pictures held elsewhere: one class copies raw pixels, one blends pixels with alpha, and
// one repeats a raw picture over a rectangle. Each keeps only a pointer to its picture, which must
// be valid at construction, where its size is read, and stay so for as long as the object draws.
const Colour* RawPixels(const Image* inImage)
{
    return inImage->pixels;
}

Rect AreaOf(int32_t inX, int32_t inY, int32_t inW, int32_t inH)
{
    return Rect{static_cast<int16_t>(inX), static_cast<int16_t>(inY), static_cast<int16_t>(inW), static_cast<int16_t>(inH)};
}

}  // namespace

CRawImage::CRawImage(const Image* inImage) : mImage(inImage)
{
    mBounds = AreaOf(0, 0, inImage->w, inImage->h);
}

void CRawImage::DrawContent()
{
    DrawRawPixels(mBounds, RawPixels(mImage), mImage->w);
}

CRawImageAlpha::CRawImageAlpha(const AlphaImage* inImage) : mImage(inImage)
{
    mBounds = AreaOf(0, 0, inImage->w, inImage->h);
}

void CRawImageAlpha::DrawContent()
{
    DrawAlphaPixels(mBounds, mImage->pixels, mImage->w);
}

CTexture::CTexture(const Rect& inRect, const Image* inImage)
    : mImage(inImage), mTileWidth(inImage->w), mTileHeight(inImage->h)
{
    mBounds = inRect;
    // A rectangle of 100 by 50 with a 32 by 32 tile gives 3 columns with 4 pixels left and 1 row
    // with 18 left. The tests avoid a division by zero for an empty tile. These counts are not
    // recomputed if the bounds change size later.
    mColumns = mTileWidth > 0 ? inRect.w / mTileWidth : 0;
    mRows = mTileHeight > 0 ? inRect.h / mTileHeight : 0;
    mRemainingWidth = inRect.w - mColumns * mTileWidth;
    mRemainingHeight = inRect.h - mRows * mTileHeight;
}

void CTexture::DrawContent()
{
    const Colour* pixels = RawPixels(mImage);
    const int32_t x = mBounds.x;
    const int32_t y = mBounds.y;
    // Cut tiles keep the full picture width as stride, so each row starts at the right pixel while
    // only its left part is drawn.
    const int32_t stride = mImage->w;
    for (int32_t r = 0; r < mRows; ++r) {
        for (int32_t c = 0; c < mColumns; ++c) {
            DrawRawPixels(AreaOf(x + c * mTileWidth, y + r * mTileHeight, mTileWidth, mTileHeight), pixels, stride);
        }
    }
    if (mRemainingWidth != 0) {
        for (int32_t r = 0; r < mRows; ++r) {
            DrawRawPixels(AreaOf(x + mColumns * mTileWidth, y + r * mTileHeight, mRemainingWidth, mTileHeight), pixels,
                          stride);
        }
    }
    if (mRemainingHeight != 0) {
        for (int32_t c = 0; c < mColumns; ++c) {
            DrawRawPixels(AreaOf(x + c * mTileWidth, y + mRows * mTileHeight, mTileWidth, mRemainingHeight), pixels,
                          stride);
        }
    }
    // The corner where both remainders meet, which neither the right strip nor the bottom strip
    // covers.
    if (mRemainingWidth != 0 && mRemainingHeight != 0) {
        DrawRawPixels(AreaOf(x + mColumns * mTileWidth, y + mRows * mTileHeight, mRemainingWidth, mRemainingHeight),
                      pixels, stride);
    }
}

}  // namespace UC
