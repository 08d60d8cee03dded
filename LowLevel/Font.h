// The built-in bitmap fonts, the current font of the draw engine and the text measures.
#pragma once

#include <cstdint>

#include "LowLevel/DisplayTypes.h"

namespace UC {

struct FontDescriptor
{
    uint8_t proportional;  // 1: each glyph record starts with its advance width minus one
    uint8_t bytesPerRow;   // a row is read most significant bit first
    uint8_t charWidth;     // nominal width; every glyph's width in a fixed-width font
    uint8_t height;        // rows of every glyph, and the line height
    uint8_t unused[2];
    uint8_t firstCode;
    uint8_t lastCode;
    const uint8_t* glyphs;  // the records of firstCode..lastCode, one after the other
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

// Makes the font current; an id with no font leaves the current font as it is.
void Select(uint32_t inFontId);
uint32_t GetCurrentId();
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
