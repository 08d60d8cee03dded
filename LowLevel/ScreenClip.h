// Clamping into the screen and clipped shape spans, shared by the draw engine's files.
#pragma once

#include <cstdint>
#include <cstring>

#include "LowLevel/CDisplay.h"
#include "LowLevel/DisplayTypes.h"

namespace UC {

constexpr int32_t ClampX(int32_t inX)
{
    return inX < 0 ? 0 : (inX >= kScreenWidth ? kScreenWidth - 1 : inX);
}

constexpr int32_t ClampY(int32_t inY)
{
    return inY < 0 ? 0 : (inY >= kScreenHeight ? kScreenHeight - 1 : inY);
}

// Four pixels of one colour as a 64-bit value in memory order.
inline uint64_t FourPixels(Colour inColour)
{
    const Colour lanes[4] = {inColour, inColour, inColour, inColour};
    uint64_t value;
    std::memcpy(&value, lanes, sizeof(value));
    return value;
}

// inRows rows of inCount pixels of one colour, a screen row apart: one pixel up to a 4-byte
// boundary, then two pixels a 32-bit word. Rows a screen row apart share that boundary.
static_assert(kScreenWidth * sizeof(Colour) % 4 == 0, "every row starts as the first one is aligned");
inline void FillRows(Colour* outFirst, int32_t inCount, int32_t inRows, Colour inColour)
{
    if (inCount <= 0)
        return;
    const int32_t lead = (reinterpret_cast<uintptr_t>(outFirst) & 2) != 0 ? 1 : 0;
    const int32_t words = (inCount - lead) / 2;
    const bool tail = ((inCount - lead) & 1) != 0;
    const Colour lanes[2] = {inColour, inColour};
    uint32_t two;
    std::memcpy(&two, lanes, sizeof(two));
    for (int32_t row = 0; row < inRows; ++row) {
        Colour* const pixels = outFirst + row * kScreenWidth;
        if (lead != 0)
            pixels[0] = inColour;
        uint8_t* const out = static_cast<uint8_t*>(__builtin_assume_aligned(pixels + lead, 4));
#pragma GCC unroll 4
        for (int32_t i = 0; i < words; ++i)
            std::memcpy(out + 4 * i, &two, sizeof(two));
        if (tail)
            pixels[inCount - 1] = inColour;
    }
}

inline void FillPixels(Colour* outPixels, int32_t inCount, Colour inColour)
{
    FillRows(outPixels, inCount, 1, inColour);
}

// Inclusive corners of a rectangle, each coordinate forced into the screen on its own.
struct ScreenBox
{
    int32_t x1;
    int32_t y1;
    int32_t x2;
    int32_t y2;

    constexpr bool IsEmpty() const { return x2 < x1 || y2 < y1; }
    constexpr int32_t Width() const { return x2 - x1 + 1; }
    constexpr int32_t Height() const { return y2 - y1 + 1; }
};

// Both ends of a span beyond the same edge of 0..inLimit-1: nothing of it is on the screen.
constexpr bool BeyondOneEdge(int32_t inA, int32_t inB, int32_t inLimit)
{
    return (inA < 0 && inB < 0) || (inA >= inLimit && inB >= inLimit);
}

// A rectangle partly off the screen runs along its edge; one without width or height, or
// wholly off the screen, gives an empty box.
constexpr ScreenBox ClampRect(const Rect& inRect)
{
    if (inRect.w <= 0 || inRect.h <= 0 || BeyondOneEdge(inRect.x, inRect.x + inRect.w - 1, kScreenWidth) ||
        BeyondOneEdge(inRect.y, inRect.y + inRect.h - 1, kScreenHeight))
        return ScreenBox{0, 0, -1, -1};
    return ScreenBox{ClampX(inRect.x), ClampY(inRect.y), ClampX(inRect.x + inRect.w - 1),
                     ClampY(inRect.y + inRect.h - 1)};
}

// Spans inside shapes, in 32-bit coordinates: nothing when the end comes before the start or
// when the span misses the screen.
inline void ShapeRow(int32_t inY, int32_t inX1, int32_t inX2, Colour inColour)
{
    CDisplay::FillArea(inX1, inY, inX2, inY, inColour);
}

inline void ShapeColumn(int32_t inX, int32_t inY1, int32_t inY2, Colour inColour)
{
    if (inY1 <= inY2 && !BeyondOneEdge(inY1, inY2, kScreenHeight) && inX >= 0 && inX < kScreenWidth)
        CDisplay::DrawVLine(static_cast<int16_t>(inX), static_cast<int16_t>(ClampY(inY1)),
                            static_cast<int16_t>(ClampY(inY2)), inColour);
}

inline void ShapeBlendRow(int32_t inY, int32_t inX1, int32_t inX2, Colour inColour, uint32_t inAlpha)
{
    if (inX1 <= inX2 && !BeyondOneEdge(inX1, inX2, kScreenWidth) && inY >= 0 && inY < kScreenHeight)
        CDisplay::BlendHLine(static_cast<int16_t>(inY), static_cast<int16_t>(ClampX(inX1)),
                             static_cast<int16_t>(ClampX(inX2)), inColour, static_cast<uint8_t>(inAlpha));
}

// The colour of a draw-buffer pixel, read at the nearest point of the screen.
inline Colour ReadScreenPixel(int32_t inX, int32_t inY)
{
    Rect pixel = {static_cast<int16_t>(ClampX(inX)), static_cast<int16_t>(ClampY(inY)), 1, 1};
    Colour colour = 0;
    CDisplay::CopyRectToBuffer(pixel, &colour, 1);
    return colour;
}

}  // namespace UC
