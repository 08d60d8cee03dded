// Screen geometry and the pixel, point, rectangle and picture records of the display engine.
#pragma once

#include <cstdint>

namespace UC {

constexpr int16_t kScreenWidth = 320;
constexpr int16_t kScreenHeight = 234;
constexpr int32_t kScreenPixels = kScreenWidth * kScreenHeight;

// RGB555: red in bits 10-14, green 5-9, blue 0-4.
using Colour = uint16_t;

constexpr Colour MakeColour(uint32_t inRed, uint32_t inGreen, uint32_t inBlue)
{
    return static_cast<Colour>((inRed << 10) + (inGreen << 5) + inBlue);
}

struct Point
{
    int16_t x;
    int16_t y;
};
static_assert(sizeof(Point) == 4, "a point passed by value is one 32-bit word, x in the low half");

struct Rect
{
    int16_t x;
    int16_t y;
    int16_t w;
    int16_t h;
};
static_assert(sizeof(Rect) == 8, "a rectangle is four 16-bit values");

// Bits 18-22 red, 13-17 green, 8-12 blue (a Colour shifted left by 8), bits 0-7 alpha.
using AlphaPixel = uint32_t;

constexpr AlphaPixel MakeAlphaPixel(Colour inColour, uint32_t inAlpha)
{
    return (static_cast<uint32_t>(inColour & 0x7FFF) << 8) | (inAlpha & 0xFF);
}

// A built-in picture: w x h pixels row by row without padding.
template <typename Pixel>
struct ImageOf
{
    uint16_t w;
    uint16_t h;
    const Pixel* pixels;
};
using Image = ImageOf<Colour>;
using AlphaImage = ImageOf<AlphaPixel>;

// One bit a pixel, most significant bit leftmost, each row padded to whole bytes.
struct Bitmap1
{
    uint16_t w;
    uint16_t h;
    const uint8_t* bits;
};

// One glyph of the current font; rows are the font's bytes per row apart.
struct Glyph
{
    int16_t w;
    int16_t h;
    const uint8_t* bits;
};

}  // namespace UC
