// The font table, the current font and the text measures.
#include "LowLevel/Font.h"

namespace UC {

namespace {

// Indexed by font id; id 0 has no font.
const FontDescriptor* const kFontTable[] = {
    nullptr,
    &kSmallFont,
    &kLargeFont,
};
// Counts the null entry of id 0 too, so it is 3 and ids 0 to 2 pass the bound in GetDescriptor; id
// 0 then yields the null stored there.
constexpr uint32_t kFontCount = sizeof(kFontTable) / sizeof(kFontTable[0]);

struct CurrentFont
{
    uint32_t id;
    const FontDescriptor* font;
};

// The small font is current from the start and Select never stores a null font, so the getters
// below dereference sCurrent.font without a check.
CurrentFont sCurrent = {kSmallFontId, &kSmallFont};

int16_t AdvanceOf(const FontDescriptor& inFont, char inCharacter)
{
    return inFont.spots[Font::GlyphIndex(inFont, inCharacter)].advance;
}

// The comparison is made in 32 bits and only its result is narrowed, so a negative position is
// raised to the floor first.
int16_t AtLeast(int32_t inValue, int32_t inFloor)
{
    return static_cast<int16_t>(inValue < inFloor ? inFloor : inValue);
}

}  // namespace

namespace Font {

const FontDescriptor* GetDescriptor(uint32_t inFontId)
{
    return inFontId < kFontCount ? kFontTable[inFontId] : nullptr;
}

// The id and the descriptor are replaced together; GetCurrentTextWidth goes by the id and GetGlyph
// by the pointer, so they must name the same font.
void Select(uint32_t inFontId)
{
    const FontDescriptor* font = GetDescriptor(inFontId);
    if (font)
        sCurrent = {inFontId, font};
}

uint32_t GetCurrentId()
{
    return sCurrent.id;
}

const FontDescriptor& GetCurrent()
{
    return *sCurrent.font;
}

int16_t GetCurrentHeight()
{
    return sCurrent.font->height;
}

uint8_t GetCurrentByteWidth()
{
    return sCurrent.font->bytesPerRow;
}

uint8_t GetHeight(uint32_t inFontId)
{
    const FontDescriptor* font = GetDescriptor(inFontId);
    return font ? font->height : 0;
}

uint8_t GetCharWidth(uint32_t inFontId)
{
    const FontDescriptor* font = GetDescriptor(inFontId);
    return font ? font->charWidth : 0;
}

int16_t GetTextWidth(uint32_t inFontId, const char* inText)
{
    const FontDescriptor* font = GetDescriptor(inFontId);
    if (!font || !inText)
        return 0;
    // Summed unsigned, so a very long text wraps; only the return narrows the sum to 16 bits.
    uint32_t width = 0;
    for (const char* c = inText; *c; ++c)
        width += static_cast<uint32_t>(AdvanceOf(*font, *c));
    return static_cast<int16_t>(width);
}

int16_t GetCurrentTextWidth(const char* inText)
{
    return GetTextWidth(sCurrent.id, inText);
}

void GetGlyph(char inCharacter, const uint8_t*& outBitmap, int16_t& outWidth)
{
    const FontDescriptor& font = *sCurrent.font;
    const uint32_t index = GlyphIndex(font, inCharacter);
    outBitmap = GlyphBits(font, index);
    outWidth = font.spots[index].advance;
}

void AlignText(const char* inText, uint32_t inFontId, const Rect& inBox, Point& outPosition, uint32_t inFlags,
               int16_t inMargin)
{
    // Both heights are halved before subtracting: a box 21 high with a font 8 high gives 10 - 4 =
    // 6. A font taller than its box would come out negative and is held at 1.
    outPosition.y = AtLeast((inBox.h >> 1) - (GetHeight(inFontId) >> 1), 1);
    const int32_t width = GetTextWidth(inFontId, inText);
    // kAlignRight (96) is the other two flags together (32 | 64), so it also serves as the mask
    // for the alignment bits.
    switch (inFlags & kAlignRight) {
    case kAlignLeft:
        outPosition.x = inMargin;
        break;
    case kAlignCentre:
        outPosition.x = AtLeast((inBox.w >> 1) - (width >> 1), inMargin);
        break;
    case kAlignRight:
        // The extra 1 keeps the box's last column free: a text 30 wide in a box of 100 starts at
        // 69 and ends at 98. Text too wide for the box starts at the margin and runs over on the
        // right.
        outPosition.x = AtLeast(inBox.w - width - 1, inMargin);
        break;
    default:
        break;
    }
}

}  // namespace Font
}  // namespace UC
