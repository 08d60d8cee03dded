// The draw engine's pictures, bitmaps, text, focus frame and small marks.
#include <algorithm>
#include <cstring>

#include "LowLevel/CDisplay.h"
#include "LowLevel/ColourBlend.h"
#include "LowLevel/FocusFramePieces.h"
#include "LowLevel/Font.h"
#include "LowLevel/ScreenClip.h"

namespace UC {

namespace {

const char* const kSourcePath = "../../LowLevel/CDisplayImages.cpp";

// Soft dot alphas (halved when drawn), rows top to bottom.
constexpr uint8_t kSoftDot[5][5] = {
    {0, 64, 100, 59, 0},
    {64, 128, 158, 114, 60},
    {116, 153, 204, 150, 90},
    {64, 128, 153, 120, 64},
    {25, 64, 114, 64, 0},
};

// Markers: 'o' outline colour, 'f' fill colour, '.' untouched.
struct Marker
{
    int32_t size;
    int32_t origin;  // offset of the first row and column from the given point
    const char* rows[7];
};
constexpr Marker kSmallSquare = {5, 0, {".ooo.", "offfo", "offfo", "offfo", ".ooo."}};
constexpr Marker kBigSquare = {7, 0, {"..ooo..", ".offfo.", "offfffo", "offfffo", "offfffo", ".offfo.", "..ooo.."}};
constexpr Marker kSmallDot = {3, -1, {"ooo", "ofo", "ooo"}};
constexpr Marker kBigDot = {5, -2, {".ooo.", "oofoo", "offfo", "oofoo", ".ooo."}};

// A marker's runs of one mark in a row, found at compile time: each is one span.
struct MarkerSpan
{
    int8_t row;
    int8_t first;
    int8_t last;
    bool outline;
};
constexpr int32_t kMaxMarkerSpans = 24;
struct MarkerSpans
{
    int32_t count = 0;
    MarkerSpan spans[kMaxMarkerSpans] = {};
};

constexpr MarkerSpans SpansOf(const Marker& inMarker)
{
    MarkerSpans out{};
    for (int32_t row = 0; row < inMarker.size; ++row)
        for (int32_t column = 0; column < inMarker.size;) {
            const char mark = inMarker.rows[row][column];
            int32_t end = column + 1;
            while (end < inMarker.size && inMarker.rows[row][end] == mark)
                ++end;
            if (mark != '.')
                out.spans[out.count++] = {static_cast<int8_t>(row), static_cast<int8_t>(column),
                                          static_cast<int8_t>(end - 1), mark == 'o'};
            column = end;
        }
    return out;
}
constexpr MarkerSpans kSmallSquareSpans = SpansOf(kSmallSquare);
constexpr MarkerSpans kBigSquareSpans = SpansOf(kBigSquare);
constexpr MarkerSpans kSmallDotSpans = SpansOf(kSmallDot);
constexpr MarkerSpans kBigDotSpans = SpansOf(kBigDot);

constexpr int32_t kTextBitmapBytes = 64;

int32_t RoundUp8(int32_t inValue)
{
    return (inValue + 7) & ~7;
}

bool BitSet(const uint8_t* inRow, int32_t inColumn)
{
    return (inRow[inColumn >> 3] & (0x80 >> (inColumn & 7))) != 0;
}

// The lanes of a nibble of bits (the first pixel the nibble's high bit), in memory order.
struct NibbleMasks
{
    uint64_t masks[16];
};

NibbleMasks MakeNibbleMasks()
{
    NibbleMasks nibbles{};
    for (uint32_t nibble = 0; nibble < 16; ++nibble) {
        Colour lanes[4];
        for (uint32_t lane = 0; lane < 4; ++lane)
            lanes[lane] = static_cast<Colour>((nibble & (8u >> lane)) ? 0xFFFF : 0);
        std::memcpy(&nibbles.masks[nibble], lanes, sizeof(nibbles.masks[nibble]));
    }
    return nibbles;
}

const NibbleMasks kNibbleMasks = MakeNibbleMasks();

// The colours of a 1-bit picture, single and four to a 64-bit value.
struct BitsColours
{
    Colour foreground;
    Colour background;
    uint64_t foreground4;
    uint64_t background4;
};

// One row of a 1-bit picture, most significant bit first: set bits in the foreground, clear bits in
// the background unless transparent.
void DrawBitsRow(const uint8_t* inBits, int32_t inWidth, Colour* outPixels, const BitsColours& inColours,
                 bool inTransparent)
{
    for (int32_t column = 0; column < inWidth; ++column, ++outPixels) {
        if (BitSet(inBits, column))
            *outPixels = inColours.foreground;
        else if (!inTransparent)
            *outPixels = inColours.background;
    }
}

// Four pixels at once: the lanes of inSet in the foreground, the other lanes of inLanes in the
// background unless transparent; lanes outside inLanes keep their pixels.
template <bool kTransparent>
void DrawFourPixels(Colour* ioPixels, uint64_t inSet, uint64_t inLanes, const BitsColours& inColours)
{
    if (kTransparent && inSet == 0)
        return;
    const uint64_t written = kTransparent ? inSet : inLanes;
    uint64_t pixels;
    std::memcpy(&pixels, ioPixels, sizeof(pixels));
    pixels = (pixels & ~written) | (inColours.foreground4 & inSet) | (inColours.background4 & written & ~inSet);
    std::memcpy(ioPixels, &pixels, sizeof(pixels));
}

// Four whole pixels of an opaque picture: nothing of the old pixels is kept.
void DrawFourOpaquePixels(Colour* outPixels, uint64_t inSet, const BitsColours& inColours)
{
    const uint64_t pixels = (inColours.foreground4 & inSet) | (inColours.background4 & ~inSet);
    std::memcpy(outPixels, &pixels, sizeof(pixels));
}

// A picture at most 8 pixels wide with 8 pixels of the screen row to its right (the text's
// glyphs): each row's byte goes as two groups of four pixels, without a test per pixel.
template <bool kTransparent>
void DrawNarrowRows(const uint8_t* inBits, int32_t inRowBytes, int32_t inWidth, int32_t inHeight, Colour* outFirst,
                    const BitsColours& inColours)
{
    const uint64_t left = kNibbleMasks.masks[(0xF0u >> (inWidth < 4 ? inWidth : 4)) & 0x0Fu];
    const uint64_t right = kNibbleMasks.masks[(0xF0u >> (inWidth > 4 ? inWidth - 4 : 0)) & 0x0Fu];
    for (int32_t row = 0; row < inHeight; ++row) {
        const uint32_t byte = inBits[row * inRowBytes];
        Colour* pixels = outFirst + row * kScreenWidth;
        if (!kTransparent && inWidth >= 4)
            DrawFourOpaquePixels(pixels, kNibbleMasks.masks[byte >> 4], inColours);
        else
            DrawFourPixels<kTransparent>(pixels, kNibbleMasks.masks[byte >> 4] & left, left, inColours);
        if (right != 0)
            DrawFourPixels<kTransparent>(pixels + 4, kNibbleMasks.masks[byte & 0x0Fu] & right, right, inColours);
    }
}

// A row of a wider picture four pixels at a time; the last group's lanes beyond the width keep
// their pixels, so the row needs the rest of its last group of four on the screen.
template <bool kTransparent>
void DrawBitsRowInFours(const uint8_t* inBits, int32_t inWidth, Colour* outPixels, const BitsColours& inColours)
{
    for (int32_t column = 0; column < inWidth; column += 4) {
        const uint32_t byte = inBits[column >> 3];
        const uint32_t nibble = (column & 4) ? (byte & 0x0Fu) : (byte >> 4);
        const int32_t left = inWidth - column;
        if (!kTransparent && left >= 4) {
            DrawFourOpaquePixels(outPixels + column, kNibbleMasks.masks[nibble], inColours);
            continue;
        }
        const uint64_t lanes = left >= 4 ? kNibbleMasks.masks[0x0F] : kNibbleMasks.masks[(0xF0u >> left) & 0x0Fu];
        DrawFourPixels<kTransparent>(outPixels + column, kNibbleMasks.masks[nibble] & lanes, lanes, inColours);
    }
}

void DrawNarrowBits(const uint8_t* inBits, int32_t inRowBytes, int32_t inWidth, int32_t inHeight, Colour* outFirst,
                    const BitsColours& inColours, bool inTransparent)
{
    if (inTransparent)
        DrawNarrowRows<true>(inBits, inRowBytes, inWidth, inHeight, outFirst, inColours);
    else
        DrawNarrowRows<false>(inBits, inRowBytes, inWidth, inHeight, outFirst, inColours);
}

// A transparent glyph wholly on the screen: its set pixels, at their offsets from the cell's corner.
void StoreSpots(Colour* outCell, const uint16_t* inOffsets, uint32_t inCount, Colour inColour)
{
    for (const uint16_t* offset = inOffsets; offset != inOffsets + inCount; ++offset)
        outCell[*offset] = inColour;
}

// A marker is drawn only when it lies entirely on the screen.
void DrawMarker(int32_t inX, int32_t inY, const Marker& inMarker, const MarkerSpans& inSpans, Colour inOutline,
                Colour inFill)
{
    const int32_t left = inX + inMarker.origin;
    const int32_t top = inY + inMarker.origin;
    if (left < 0 || top < 0 || left + inMarker.size > kScreenWidth || top + inMarker.size > kScreenHeight)
        return;
    for (int32_t i = 0; i < inSpans.count; ++i) {
        const MarkerSpan& span = inSpans.spans[i];
        CDisplay::FillArea(left + span.first, top + span.row, left + span.last, top + span.row,
                           span.outline ? inOutline : inFill);
    }
}

// One pixel blended over the screen colour inDest. Out of line: the artwork is flat, so the span's
// loop seldom blends, and its work kept out of the loop leaves the loop's repeats short.
template <bool kRounding, bool kTint>
[[gnu::noinline]] Colour BlendPixel(AlphaPixel inPixel, uint32_t inDest, Colour inTintColour)
{
    const uint32_t alpha = inPixel & 0xFF;
    const Colour colour = kTint ? inTintColour : static_cast<Colour>((inPixel >> 8) & 0x7FFF);
    // The rounding blend gives the source itself at alpha 255 and the screen at alpha 0.
    if (kRounding && alpha == 255)
        return static_cast<Colour>(colour & 0x7FFF);
    if (kRounding && alpha == 0)
        return static_cast<Colour>(inDest & 0x7FFF);
    return ColourBlendDetail::Blend(static_cast<Colour>(inDest), colour, alpha, kRounding);
}

// inCount pixels of a clipped screen row from a picture row of inPeriod pixels, starting at its
// pixel inFirst and, when tiled, starting over at its first pixel after its last. The style's
// choices are made at compile time so that the loop holds the blend alone. The artwork is flat:
// a pixel that repeats the last one over the same screen colour takes the last result without
// blending again.
template <bool kRounding, bool kTint, bool kSkipClear, bool kTiled>
void BlendSpan(Colour* ioRow, const AlphaPixel* inPixels, int32_t inPeriod, int32_t inFirst, int32_t inCount,
               Colour inTintColour)
{
    uint32_t lastKey = 0;
    uint32_t lastDest = 0x10000;  // no screen colour: the first pixel always blends
    Colour lastResult = 0;
    const AlphaPixel* source = inPixels + inFirst;
    const AlphaPixel* const rowEnd = inPixels + inPeriod;
    for (Colour* const end = ioRow + inCount; ioRow != end; ++ioRow) {
        const AlphaPixel pixel = *source++;
        if (kTiled && source == rowEnd)
            source = inPixels;
        // A tint takes only the alpha of the pixel.
        const uint32_t key = kTint ? (pixel & 0xFF) : pixel;
        const uint32_t dest = *ioRow;
        // The last key was blended, so a pixel that repeats it is not clear.
        if (__builtin_expect(key != lastKey || dest != lastDest, 0)) {
            if (kSkipClear && (pixel & 0xFF) == 0)
                continue;
            lastKey = key;
            lastDest = dest;
            lastResult = BlendPixel<kRounding, kTint>(pixel, dest, inTintColour);
        }
        *ioRow = lastResult;
    }
}

using SpanBlender = void (*)(Colour*, const AlphaPixel*, int32_t, int32_t, int32_t, Colour);

template <bool kRounding, bool kTint, bool kSkipClear>
constexpr SpanBlender kSpanBlendersOfStyle[2] = {BlendSpan<kRounding, kTint, kSkipClear, false>,
                                                 BlendSpan<kRounding, kTint, kSkipClear, true>};

// Indexed by rounding * 4 + tint * 2 + skipClear, then by tiled.
constexpr const SpanBlender* kSpanBlenders[8] = {
    kSpanBlendersOfStyle<false, false, false>, kSpanBlendersOfStyle<false, false, true>,
    kSpanBlendersOfStyle<false, true, false>,  kSpanBlendersOfStyle<false, true, true>,
    kSpanBlendersOfStyle<true, false, false>,  kSpanBlendersOfStyle<true, false, true>,
    kSpanBlendersOfStyle<true, true, false>,   kSpanBlendersOfStyle<true, true, true>,
};

constexpr int32_t kRepeatedRowPixels = 16;

SpanBlender SpanBlenderFor(const AlphaRowStyle& inStyle, bool inTiled)
{
    return kSpanBlenders[(inStyle.rounding ? 4 : 0) + (inStyle.tint ? 2 : 0) + (inStyle.skipClear ? 1 : 0)][inTiled];
}

}  // namespace

void CDisplay::BlendAlphaTiles(int32_t inX, int32_t inY, const AlphaImage& inImage, int32_t inAcross, int32_t inDown,
                               const AlphaRowStyle& inStyle)
{
    const int32_t w = inImage.w;
    const int32_t h = inImage.h;
    if (!sScreenBufferPtr || !inImage.pixels || w <= 0 || h <= 0 || inAcross <= 0 || inDown <= 0)
        return;
    const int32_t first = std::max(0, -inX);
    const int32_t end = static_cast<int32_t>(std::min<int64_t>(int64_t{w} * inAcross, kScreenWidth - inX));
    const int32_t top = std::max(0, -inY);
    const int32_t bottom = static_cast<int32_t>(std::min<int64_t>(int64_t{h} * inDown, kScreenHeight - inY));
    if (first >= end)
        return;
    const SpanBlender blend = SpanBlenderFor(inStyle, end > w);
    const int32_t firstColumn = first % w;
    const int32_t count = end - first;
    // A picture one row high repeated down (the edges of the frames) over a screen row equal to
    // the one above as it was before its blend gives the row above's result: it is copied.
    const bool rowsRepeat = h == 1 && count <= kRepeatedRowPixels;
    Colour before[kRepeatedRowPixels];
    int32_t sourceRow = top % h;
    for (int32_t row = top; row < bottom; ++row) {
        Colour* out = sScreenBufferPtr + kScreenWidth * (inY + row) + inX + first;
        const size_t bytes = static_cast<size_t>(count) * sizeof(Colour);
        if (rowsRepeat && row > top && std::memcmp(out, before, bytes) == 0) {
            std::memcpy(out, out - kScreenWidth, bytes);
            continue;
        }
        if (rowsRepeat)
            std::memcpy(before, out, bytes);
        blend(out, inImage.pixels + sourceRow * w, w, firstColumn, count, inStyle.tintColour);
        if (++sourceRow == h)
            sourceRow = 0;
    }
}

void CDisplay::BlendAlphaPixels(int32_t inX, int32_t inY, int32_t inW, int32_t inH, const AlphaPixel* inPixels,
                                bool inTint, Colour inTintColour, bool inRounding)
{
    const AlphaImage image{static_cast<uint16_t>(inW > 0 ? inW : 0), static_cast<uint16_t>(inH > 0 ? inH : 0), inPixels};
    BlendAlphaTiles(inX, inY, image, 1, 1, AlphaRowStyle{inTint, inTintColour, inRounding, false});
}

void CDisplay::DrawAlphaMask(const Rect& inRect, const uint32_t* inMask, Colour inColour)
{
    // Only the alpha byte of a mask counts.
    BlendAlphaPixels(inRect.x, inRect.y, inRect.w, inRect.h, inMask, true, inColour, true);
}

void CDisplay::DrawAlphaImage(const Rect& inRect, const AlphaPixel* inPixels)
{
    if (!((sScreenBufferPtr == sFrameBufferPtr) || (sScreenBufferPtr == sTempScreenBuf)))
        ReportAssert("(sScreenBufferPtr == sFrameBufferPtr) || (sScreenBufferPtr == sTempScreenBuf)", kSourcePath,
                     __LINE__);
    if (inRect.w > 0 && inRect.h > 0) {
        const int32_t first = inRect.x + kScreenWidth * inRect.y;
        const int32_t last = (inRect.x + inRect.w - 1) + kScreenWidth * (inRect.y + inRect.h - 1);
        if (first < 0 || !(last < kScreenWidth * kScreenHeight))
            ReportAssert("index < kScreenWidth*kScreenHeight", kSourcePath, __LINE__);
    }
    BlendAlphaPixels(inRect.x, inRect.y, inRect.w, inRect.h, inPixels, false, 0, true);
}

void CDisplay::DrawImageStrip(const Point& inPosition, const AlphaImage& inImage, int32_t inCount, bool inVertical,
                              bool inTint, Colour inTintColour)
{
    BlendAlphaTiles(inPosition.x, inPosition.y, inImage, inVertical ? 1 : inCount, inVertical ? inCount : 1,
                    AlphaRowStyle{inTint, inTintColour, false, false});
}

void CDisplay::DrawFocusFrame(const Rect& inRect)
{
    const ScreenBox box{ClampX(inRect.x), ClampY(inRect.y), ClampX(inRect.x + inRect.w), ClampY(inRect.y + inRect.h)};
    const Point top = {static_cast<int16_t>(box.x1 + 5), static_cast<int16_t>(box.y1 - 2)};
    const Point bottom = {static_cast<int16_t>(box.x1 + 5), static_cast<int16_t>(box.y2 - 1)};
    const Point left = {static_cast<int16_t>(box.x1 - 2), static_cast<int16_t>(box.y1 + 5)};
    const Point right = {static_cast<int16_t>(box.x2 - 1), static_cast<int16_t>(box.y1 + 5)};
    DrawImageStrip(top, kFocusFrameTop, inRect.w - 10, false, false, 0);
    DrawImageStrip(bottom, kFocusFrameBottom, inRect.w - 10, false, false, 0);
    DrawImageStrip(left, kFocusFrameLeft, inRect.h - 10, true, false, 0);
    DrawImageStrip(right, kFocusFrameRight, inRect.h - 10, true, false, 0);
    const struct
    {
        const AlphaImage& image;
        int32_t x;
        int32_t y;
    } corners[4] = {
        {kFocusFrameTopLeft, box.x1 - 2, box.y1 - 2},
        {kFocusFrameTopRight, box.x2 - 5, box.y1 - 2},
        {kFocusFrameBottomLeft, box.x1 - 2, box.y2 - 5},
        {kFocusFrameBottomRight, box.x2 - 5, box.y2 - 5},
    };
    for (const auto& corner : corners)
        BlendAlphaPixels(corner.x, corner.y, corner.image.w, corner.image.h, corner.image.pixels, false, 0, true);
}

// The destination is clamped; the source is read from its first row and column whatever was
// clipped (callers keep these pictures on the screen).
void CDisplay::DrawRawImage(const Rect& inRect, const Colour* inPixels)
{
    const ScreenBox box = ClampRect(inRect);
    if (!sScreenBufferPtr || !inPixels || box.IsEmpty())
        return;
    for (int32_t row = 0; row < box.Height(); ++row)
        std::copy(inPixels + row * inRect.w, inPixels + row * inRect.w + box.Width(),
                  sScreenBufferPtr + (box.y1 + row) * kScreenWidth + box.x1);
}

void CDisplay::DrawImage(const Rect& inRect, const Image& inImage)
{
    const ScreenBox box = ClampRect(inRect);
    if (!sScreenBufferPtr || !inImage.pixels || box.IsEmpty())
        return;
    // Never past the picture: the rectangle may show only its left part.
    const int32_t width = std::min<int32_t>(box.Width(), inImage.w);
    const int32_t height = std::min<int32_t>(box.Height(), inImage.h);
    for (int32_t row = 0; row < height; ++row)
        std::copy(inImage.pixels + row * inImage.w, inImage.pixels + row * inImage.w + width,
                  sScreenBufferPtr + (box.y1 + row) * kScreenWidth + box.x1);
}

void CDisplay::DrawBits(int32_t inX, int32_t inY, int32_t inW, int32_t inH, const uint8_t* inBits,
                        int32_t inRowBytes, bool inTransparent)
{
    if (!inBits || inW <= 0 || inH <= 0 || inX > 0x7FFF || inY > 0x7FFF)
        return;
    const Rect rect = {static_cast<int16_t>(inX), static_cast<int16_t>(inY), static_cast<int16_t>(inW),
                       static_cast<int16_t>(inH)};
    const ScreenBox box = ClampRect(rect);
    if (!sScreenBufferPtr || box.IsEmpty())
        return;
    const Colour foreground = sDrawContext.foreground;
    const Colour background = sDrawContext.background;
    const int32_t width = std::min(box.Width(), inRowBytes * 8);
    const BitsColours colours = {foreground, background, FourPixels(foreground), FourPixels(background)};
    Colour* first = sScreenBufferPtr + box.y1 * kScreenWidth + box.x1;
    if (width <= 8 && kScreenWidth - box.x1 >= 8) {
        DrawNarrowBits(inBits, inRowBytes, width, box.Height(), first, colours, inTransparent);
        return;
    }
    const bool inFours = box.x1 + ((width + 3) & ~3) <= kScreenWidth;
    for (int32_t row = 0; row < box.Height(); ++row) {
        const uint8_t* bits = inBits + row * inRowBytes;
        Colour* pixels = first + row * kScreenWidth;
        if (!inFours)
            DrawBitsRow(bits, width, pixels, colours, inTransparent);
        else if (inTransparent)
            DrawBitsRowInFours<true>(bits, width, pixels, colours);
        else
            DrawBitsRowInFours<false>(bits, width, pixels, colours);
    }
}

void CDisplay::DrawBitmap(const Point& inPosition, const Bitmap1& inBitmap, bool inTransparent)
{
    DrawBits(inPosition.x, inPosition.y, inBitmap.w, inBitmap.h, inBitmap.bits, (inBitmap.w + 7) / 8, inTransparent);
}

void CDisplay::DrawGlyph(const Point& inPosition, const Glyph& inGlyph, bool inTransparent)
{
    DrawBits(inPosition.x, inPosition.y, inGlyph.w, inGlyph.h, inGlyph.bits, Font::GetCurrentByteWidth(),
             inTransparent);
}

// A glyph turned a quarter turn clockwise (its top to the right), drawn at the pen.
void CDisplay::DrawVerticalGlyph(int32_t inX, int32_t inY, const uint8_t* inBits, int32_t inWidth,
                                 bool inTransparent)
{
    const int32_t height = Font::GetCurrentHeight();
    const int32_t sourceRowBytes = Font::GetCurrentByteWidth();
    const int32_t turnedWidth = RoundUp8(height);
    const int32_t turnedHeight = RoundUp8(inWidth);
    const int32_t turnedRowBytes = turnedWidth / 8;
    uint8_t turned[kTextBitmapBytes] = {};
    if (turnedRowBytes * turnedHeight > kTextBitmapBytes)
        return;
    // Source row r becomes turned column height - 1 - r; each byte of the row is walked only up to
    // its last set bit.
    const int32_t columns = std::min<int32_t>(inWidth, sourceRowBytes * 8);
    for (int32_t row = 0; row < height; ++row) {
        const int32_t x = height - 1 - row;
        uint8_t* const turnedColumn = turned + (x >> 3);
        const uint8_t mark = static_cast<uint8_t>(0x80 >> (x & 7));
        for (int32_t first = 0; first < columns; first += 8) {
            const int32_t left = columns - first;
            uint32_t bits = inBits[row * sourceRowBytes + (first >> 3)] & (left >= 8 ? 0xFFu : (0xFF00u >> left) & 0xFFu);
            for (int32_t column = first; bits != 0; ++column, bits = (bits << 1) & 0xFFu)
                if (bits & 0x80u)
                    turnedColumn[column * turnedRowBytes] |= mark;
        }
    }
    DrawBits(inX, inY, turnedWidth, turnedHeight, turned, turnedRowBytes, inTransparent);
}

int16_t CDisplay::DrawText(const Point& inPosition, const char* inText, uint32_t inFlags)
{
    if (!inText)
        return 0;
    const bool transparent = (inFlags & kTextOpaque) == 0;
    const FontDescriptor& font = Font::GetCurrent();
    const int32_t lineHeight = font.height;
    const int32_t rowBytes = font.bytesPerRow;
    const BitsColours colours = {sDrawContext.foreground, sDrawContext.background, FourPixels(sDrawContext.foreground),
                                 FourPixels(sDrawContext.background)};
    Colour* const screen = sScreenBufferPtr;
    int32_t x = inPosition.x;
    int32_t y = inPosition.y;
    int32_t drawn = 0;
    for (const char* c = inText; *c; ++c) {
        const uint32_t index = Font::GlyphIndex(font, *c);
        const GlyphSpots& spots = font.spots[index];
        const int32_t width = spots.advance;
        if (inFlags & kTextVertical) {
            DrawVerticalGlyph(x, y, Font::GlyphBits(font, index), width, transparent);
            y += width;
        } else {
            if ((inFlags & kTextWrap) && x + width > kScreenWidth) {
                x = 0;
                y += lineHeight;
            }
            // A glyph wholly on the screen goes straight to its cell: transparent, only its set pixels;
            // opaque and narrow, with room for four pixels more to its right, its rows by mask. Any
            // other goes through the clipping of DrawBits.
            const bool onScreen =
                screen && x >= 0 && x + width <= kScreenWidth && y >= 0 && y + lineHeight <= kScreenHeight;
            if (onScreen && transparent)
                StoreSpots(screen + y * kScreenWidth + x, font.spotOffsets + spots.first, spots.count,
                           colours.foreground);
            else if (onScreen && width <= 8 && x + 8 <= kScreenWidth)
                DrawNarrowBits(Font::GlyphBits(font, index), rowBytes, width, lineHeight, screen + y * kScreenWidth + x,
                               colours, false);
            else if (x < kScreenWidth || (inFlags & kTextWrap))
                DrawBits(x, y, width, lineHeight, Font::GlyphBits(font, index), rowBytes, transparent);
            x += width;
        }
        drawn += width;
    }
    return static_cast<int16_t>(drawn);
}

void CDisplay::DrawSoftDot(int16_t inX, int16_t inY, Colour inColour)
{
    for (int32_t row = 0; row < 5; ++row)
        for (int32_t column = 0; column < 5; ++column)
            Blend(inX - 2 + column, inY - 2 + row, inColour, kSoftDot[row][column] / 2u, false);
}

void CDisplay::DrawMarkerSquare(int16_t inX, int16_t inY, bool inBig, Colour inOutline, Colour inFill)
{
    DrawMarker(inX, inY, inBig ? kBigSquare : kSmallSquare, inBig ? kBigSquareSpans : kSmallSquareSpans, inOutline,
               inFill);
}

void CDisplay::DrawMarkerDot(int16_t inX, int16_t inY, bool inBig, Colour inOutline, Colour inFill)
{
    DrawMarker(inX, inY, inBig ? kBigDot : kSmallDot, inBig ? kBigDotSpans : kSmallDotSpans, inOutline, inFill);
}

}  // namespace UC
