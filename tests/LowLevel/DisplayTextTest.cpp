// Text drawn at every kind of position (wholly on the screen, at each edge, partly and wholly off
// it), transparent and opaque, wrapped or not, in both fonts, gives the pixels of a plain
// pixel-by-pixel drawing of the same glyphs: each glyph's rectangle clamped to the screen and its
// bitmap laid from the clamped box's corner.
#include <string>
#include <vector>

#include "DisplayTestSupport.h"
#include "LowLevel/ScreenClip.h"

using namespace UC;
using namespace UC::DisplayTest;

namespace {

constexpr Colour kInk = 0x7C1F;
constexpr Colour kGround = 0x03E0;
const char kText[] = "AgW@j~0|?\x01 i";

struct Ink
{
    Colour ink;
    Colour ground;
};

std::vector<Colour> PlainText(std::vector<Colour> inScreen, const char* inText, Point inAt, uint32_t inFlags,
                              Ink inColours = {kInk, kGround})
{
    const bool opaque = (inFlags & kTextOpaque) != 0;
    const int32_t height = Font::GetCurrentHeight();
    const int32_t rowBytes = Font::GetCurrentByteWidth();
    int32_t x = inAt.x;
    int32_t y = inAt.y;
    for (const char* c = inText; *c; ++c) {
        const uint8_t* bits = nullptr;
        int16_t width = 0;
        Font::GetGlyph(*c, bits, width);
        if ((inFlags & kTextWrap) && x + width > kScreenWidth) {
            x = 0;
            y += height;
        }
        const Rect rect = {static_cast<int16_t>(x), static_cast<int16_t>(y), width, static_cast<int16_t>(height)};
        const ScreenBox box = ClampRect(rect);
        x += width;
        if (box.IsEmpty() || x - width > 0x7FFF)
            continue;
        const int32_t columns = std::min(box.Width(), rowBytes * 8);
        for (int32_t row = 0; row < box.Height(); ++row)
            for (int32_t column = 0; column < columns; ++column) {
                Colour& pixel = inScreen[size_t((box.y1 + row) * kScreenWidth + box.x1 + column)];
                if (bits[row * rowBytes + (column >> 3)] & (0x80 >> (column & 7)))
                    pixel = inColours.ink;
                else if (opaque)
                    pixel = inColours.ground;
            }
    }
    return inScreen;
}

class DisplayTextTest : public DisplayFixture
{
};

}  // namespace

TEST_F(DisplayTextTest, GlyphsAtEveryEdgeMatchAPlainDrawing)
{
    CDisplay::SetForegroundColour(kInk);
    CDisplay::SetBackgroundColour(kGround);
    const int16_t xs[] = {-40, -9, -3, 0, 1, 150, 300, 307, 311, 312, 313, 315, 316, 319, 320, 400};
    const int16_t ys[] = {-20, -3, 0, 100, 220, 227, 230, 233, 234};
    for (uint32_t font : {kSmallFontId, kLargeFontId})
        for (bool opaque : {false, true})
            for (int16_t x : xs)
                for (int16_t y : ys) {
                    CDisplay::SetFont(font);
                    Paper(kPaper);
                    const std::vector<Colour> before(FrameBufferMemory(), FrameBufferMemory() + kScreenPixels);
                    CDisplay::DrawText(Point{x, y}, kText, opaque ? kTextOpaque : 0);
                    const std::vector<Colour> drawn(FrameBufferMemory(), FrameBufferMemory() + kScreenPixels);
                    EXPECT_TRUE(drawn == PlainText(before, kText, Point{x, y}, opaque ? kTextOpaque : 0))
                        << "font " << font << (opaque ? " opaque" : " transparent") << " at " << x << ", " << y;
                }
}

// Every code of each font (those outside it as '?'), laid over several lines by the wrap flag or run
// off the right edge without it, over a screen of distinct pixels, in several colour pairs.
TEST_F(DisplayTextTest, EveryGlyphOfEachFontMatchesAPlainDrawing)
{
    std::string codes;
    for (int code = 1; code < 256; ++code)
        codes += static_cast<char>(code);
    const Point pens[] = {{0, 0}, {-3, -4}, {150, 100}, {313, 200}, {-2, 229}, {317, 231}, {1, 233}};
    const Ink inks[] = {{kInk, kGround}, {0x0000, 0x7FFF}, {0xFFFF, 0x0000}};
    for (uint32_t font : {kSmallFontId, kLargeFontId})
        for (uint32_t flags : {0u, kTextOpaque, kTextWrap, kTextWrap | kTextOpaque})
            for (const Point& pen : pens)
                for (const Ink& ink : inks) {
                    CDisplay::SetFont(font);
                    CDisplay::SetForegroundColour(ink.ink);
                    CDisplay::SetBackgroundColour(ink.ground);
                    for (int i = 0; i < kScreenPixels; ++i)
                        FrameBufferMemory()[i] = static_cast<Colour>((i * 40503u) & 0x7FFF);
                    const std::vector<Colour> before(FrameBufferMemory(), FrameBufferMemory() + kScreenPixels);
                    EXPECT_EQ(CDisplay::DrawText(pen, codes.c_str(), flags), Font::GetTextWidth(font, codes.c_str()));
                    const std::vector<Colour> drawn(FrameBufferMemory(), FrameBufferMemory() + kScreenPixels);
                    EXPECT_TRUE(drawn == PlainText(before, codes.c_str(), pen, flags, ink))
                        << "font " << font << " flags " << flags << " at " << pen.x << ", " << pen.y << " ink "
                        << ink.ink;
                }
}
