// The built-in bitmap fonts, the current font of the draw engine and the text measures.
#pragma once

#include <cstdint>

#include "LowLevel/DisplayTypes.h"

namespace UC {

// A glyph's set pixels, as offsets from its cell's top-left pixel on the screen (row * kScreenWidth +
// column), so that transparent text stores only its ink; with the glyph's advance beside them.
struct GlyphSpots
{
    uint16_t first;   // the glyph's first offset in its font's spot offsets
    uint8_t count;    // its set pixels
    uint8_t advance;  // its advance width (the char width in a fixed-width font)
};
static_assert(sizeof(GlyphSpots) == 4, "a glyph's spots are one 32-bit record");

struct FontDescriptor
{
    uint8_t proportional;  // 1: each glyph record starts with its advance width minus one
    uint8_t bytesPerRow;   // a row is read most significant bit first
    uint8_t charWidth;     // nominal width; every glyph's width in a fixed-width font
    uint8_t height;        // rows of every glyph, and the line height
    uint8_t unused[2];
    uint8_t firstCode;
    uint8_t lastCode;
    const uint8_t* glyphs;        // the records of firstCode..lastCode, one after the other
    const GlyphSpots* spots;      // one for each record, in the same order, made from the records
    const uint16_t* spotOffsets;  // the glyphs' offsets, one glyph after the other
};

constexpr uint32_t kSmallFontId = 1;
constexpr uint32_t kLargeFontId = 2;

// The two fonts' descriptors (their glyph tables live beside them).
extern const FontDescriptor kSmallFont;
extern const FontDescriptor kLargeFont;

// Alignment flags of AlignText (the same bits as the labels' draw flags).
constexpr uint32_t kAlignLeft = 32;
constexpr uint32_t kAlignCentre = 64;
constexpr uint32_t kAlignRight = 96;

namespace Font {

// The descriptor of a font id, null for 0 and for ids with no font.
const FontDescriptor* GetDescriptor(uint32_t inFontId);

// Characters outside a font draw and measure as this one.
constexpr uint8_t kReplacementCode = '?';

// The record index of a character; characters outside the font stand as kReplacementCode.
inline uint32_t GlyphIndex(const FontDescriptor& inFont, char inCharacter)
{
    uint32_t code = static_cast<uint8_t>(inCharacter);
    if (code < inFont.firstCode || code > inFont.lastCode)
        code = kReplacementCode;
    return code - inFont.firstCode;
}

// The bitmap of a record, rows bytesPerRow apart.
inline const uint8_t* GlyphBits(const FontDescriptor& inFont, uint32_t inIndex)
{
    const uint32_t proportional = inFont.proportional ? 1u : 0u;
    return inFont.glyphs + inIndex * (proportional + inFont.height * inFont.bytesPerRow) + proportional;
}

// Makes the font current; an id with no font leaves the current font as it is.
void Select(uint32_t inFontId);
uint32_t GetCurrentId();
const FontDescriptor& GetCurrent();
int16_t GetCurrentHeight();
uint8_t GetCurrentByteWidth();
// 0 for an id with no font.
uint8_t GetHeight(uint32_t inFontId);
uint8_t GetCharWidth(uint32_t inFontId);

// Sum of the advance widths (char width x length for a fixed-width font), kept in 16 bits;
// characters outside the font count as '?'. 0 for an id with no font or a null text.
int16_t GetTextWidth(uint32_t inFontId, const char* inText);
int16_t GetCurrentTextWidth(const char* inText);

// The bitmap and advance width of a character in the current font ('?' outside its codes).
void GetGlyph(char inCharacter, const uint8_t*& outBitmap, int16_t& outWidth);

// Places text inside a box, relative to the box: vertically centred (at least 1), horizontally
// by inFlags & 96 (kAlignLeft, kAlignCentre, kAlignRight; 0 leaves outPosition.x as it was).
void AlignText(const char* inText, uint32_t inFontId, const Rect& inBox, Point& outPosition, uint32_t inFlags,
               int16_t inMargin);

}  // namespace Font
}  // namespace UC
