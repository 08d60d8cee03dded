// Text drawn at every kind of position (wholly on the screen, at each edge, partly and wholly off
// it), transparent and opaque, in both fonts, gives the pixels of a plain pixel-by-pixel drawing of
// the same glyphs: each glyph's rectangle clamped to the screen and its bitmap laid from the
// clamped box's corner.
#include <vector>

#include "DisplayTestSupport.h"
#include "LowLevel/ScreenClip.h"

using namespace UC;
using namespace UC::DisplayTest;

namespace {

constexpr Colour kInk = 0x7C1F;
constexpr Colour kGround = 0x03E0;
const char kText[] = "AgW@j~0|?\x01 i";

std::vector<Colour> PlainText(std::vector<Colour> inScreen, Point inAt, bool inOpaque)
{
    const int32_t height = Font::GetCurrentHeight();
    const int32_t rowBytes = Font::GetCurrentByteWidth();
    int32_t x = inAt.x;
    for (const char* c = kText; *c; ++c) {
        const uint8_t* bits = nullptr;
        int16_t width = 0;
        Font::GetGlyph(*c, bits, width);
        const Rect rect = {static_cast<int16_t>(x), inAt.y, width, static_cast<int16_t>(height)};
        const ScreenBox box = ClampRect(rect);
        x += width;
        if (box.IsEmpty() || x - width > 0x7FFF)
            continue;
        const int32_t columns = std::min(box.Width(), rowBytes * 8);
        for (int32_t row = 0; row < box.Height(); ++row)
            for (int32_t column = 0; column < columns; ++column) {
                Colour& pixel = inScreen[size_t((box.y1 + row) * kScreenWidth + box.x1 + column)];
                if (bits[row * rowBytes + (column >> 3)] & (0x80 >> (column & 7)))
                    pixel = kInk;
                else if (inOpaque)
                    pixel = kGround;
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
                    EXPECT_TRUE(drawn == PlainText(before, Point{x, y}, opaque))
                        << "font " << font << (opaque ? " opaque" : " transparent") << " at " << x << ", " << y;
                }
}
