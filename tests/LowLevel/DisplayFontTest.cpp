// Fonts, text measures and alignment, and the fixed-point sine and rotation.
#include <gtest/gtest.h>

#include <cmath>

#include "LowLevel/FixedSine.h"
#include "LowLevel/Font.h"

using namespace UC;

namespace {

// Checks text measuring, glyph tables, alignment and the fixed-point sine and rotation against
// results worked out by hand, mostly by walking a table of cases and streaming the failing input
// into the message. Calls that take a font id stand on their own, while Select sets a current font
// that outlives a test and that GetGlyph and the GetCurrent calls read. The tests that select a
// font therefore end by selecting the small one again.
struct WidthCase
{
    uint32_t font;
    const char* text;
    int16_t width;
};

}  // namespace

TEST(DisplayFontTest, TextWidthsAddTheAdvanceWidthsAndReplaceUnknownCodesByQuestionMark)
{
    // The large font starts at code 31, so \x0a lies outside it and measures 12 like the question
    // mark that replaces \xc8, while \x1f is its own first glyph, 9 wide. The small font starts at
    // 0 and has a glyph for \x1e. Ids 0 and 3 have no font and measure 0.
    const WidthCase cases[] = {
        {kSmallFontId, "Hi", 7},      {kLargeFontId, "Hi", 13},     {kSmallFontId, "", 0},
        {kLargeFontId, "", 0},        {kSmallFontId, "OK", 10},     {kLargeFontId, "\x0a", 12},
        {kSmallFontId, "\xc8", 5},    {kLargeFontId, "\xc8", 12},   {kSmallFontId, "\x1e", 8},
        {kLargeFontId, "\x1f", 9},    {kSmallFontId, "\x01\x7e", 11}, {kLargeFontId, "@W~", 11 + 11 + 5},
        {0, "Hi", 0},                 {3, "Hi", 0},
    };
    for (const WidthCase& c : cases)
        EXPECT_EQ(Font::GetTextWidth(c.font, c.text), c.width) << "font " << c.font << " text '" << c.text << "'";
    EXPECT_EQ(Font::GetTextWidth(kSmallFontId, nullptr), 0);
}

TEST(DisplayFontTest, WidthIsKeptInSixteenBits)
{
    // 6554 x 5 = 32770 wraps to -32766.
    const std::string text(6554, 'A');
    EXPECT_EQ(Font::GetTextWidth(kSmallFontId, text.c_str()), static_cast<int16_t>(32770));
}

TEST(DisplayFontTest, DescriptorsMatchTheirTables)
{
    const FontDescriptor* small = Font::GetDescriptor(kSmallFontId);
    const FontDescriptor* large = Font::GetDescriptor(kLargeFontId);
    // These two must stop the test, as the descriptors are dereferenced below.
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(Font::GetDescriptor(0), nullptr);
    EXPECT_EQ((std::vector<int>{small->proportional, small->bytesPerRow, small->charWidth, small->height,
                                small->unused[0], small->unused[1], small->firstCode, small->lastCode}),
              (std::vector<int>{1, 1, 5, 7, 6, 1, 0, 126}));
    // Two bytes per row give 16 columns, which the large font needs: its @ advances by 11,
    // although charWidth is 9.
    EXPECT_EQ((std::vector<int>{large->proportional, large->bytesPerRow, large->charWidth, large->height,
                                large->unused[0], large->unused[1], large->firstCode, large->lastCode}),
              (std::vector<int>{1, 2, 9, 10, 6, 1, 31, 126}));
    EXPECT_EQ(Font::GetHeight(kLargeFontId), 10);
    EXPECT_EQ(Font::GetCharWidth(kSmallFontId), 5);
    EXPECT_EQ(Font::GetHeight(0), 0);
}

// Every glyph leaves its last advance column blank (the gap to the next glyph) and draws something,
// apart from the space.
TEST(DisplayFontTest, GlyphsKeepTheSeparatingColumnAndAreNotEmpty)
{
    for (uint32_t id : {kSmallFontId, kLargeFontId}) {
        // GetGlyph takes no font id, so the font under test has to be the current one before its
        // glyphs are fetched.
        Font::Select(id);
        const FontDescriptor* font = Font::GetDescriptor(id);
        for (int code = font->firstCode; code <= font->lastCode; ++code) {
            const uint8_t* bits = nullptr;
            int16_t width = 0;
            Font::GetGlyph(static_cast<char>(code), bits, width);
            int ink = 0;
            for (int row = 0; row < font->height; ++row)
                for (int column = 0; column < width; ++column) {
                    // Rows are whole bytes with the leftmost column in the top bit. In the large
                    // font, row 3 and column 9 give byte 3 * 2 + 1 = 7 and mask 0x80 >> 1 = 0x40.
                    const bool set = bits[row * font->bytesPerRow + column / 8] & (0x80 >> (column % 8));
                    ink += set;
                    EXPECT_FALSE(set && column == width - 1) << "font " << id << " code " << code;
                }
            EXPECT_EQ(ink == 0, code == ' ') << "font " << id << " code " << code;
        }
    }
    Font::Select(kSmallFontId);
}

TEST(DisplayFontTest, SelectChangesTheCurrentFontAndIgnoresIdsWithoutFont)
{
    Font::Select(kLargeFontId);
    EXPECT_EQ(Font::GetCurrentHeight(), 10);
    EXPECT_EQ(Font::GetCurrentByteWidth(), 2);
    EXPECT_EQ(Font::GetCurrentTextWidth("Hi"), 13);
    // An id without a font leaves the selection alone, so the large font is still current on the
    // next line.
    Font::Select(0);
    EXPECT_EQ(Font::GetCurrentId(), kLargeFontId);
    Font::Select(kSmallFontId);
    EXPECT_EQ(Font::GetCurrentHeight(), 7);
    EXPECT_EQ(Font::GetCurrentId(), kSmallFontId);
}

TEST(DisplayFontTest, AlignTextPlacesTextInsideTheBox)
{
    struct Case
    {
        Rect box;
        uint32_t flags;
        int16_t margin;
        Point expected;
    };
    // OK is 10 wide and 7 high. Centred in 40 it starts at (40 - 10) / 2 = 15; on the right it
    // starts at 29 and its blank last column, 38, counts as one of the two margin columns. In the
    // box of width 6 it does not fit, and both rules fall back to the left margin.
    const Case cases[] = {
        {{0, 0, 40, 12}, kAlignCentre, 2, {15, 3}},
        {{0, 0, 40, 12}, kAlignRight, 2, {29, 3}},
        {{0, 0, 40, 12}, kAlignLeft, 2, {2, 3}},
        {{0, 0, 6, 12}, kAlignCentre, 2, {2, 3}},
        {{0, 0, 6, 12}, kAlignRight, 2, {2, 3}},
        {{0, 0, 40, 4}, kAlignLeft, 0, {0, 1}},     // the top is never above 1
        {{0, 0, 40, 12}, 0, 2, {-7, 3}},            // no horizontal rule: x stays
        {{0, 0, 40, 12}, kAlignCentre | 1, 2, {15, 3}},
    };
    for (const Case& c : cases) {
        // Starts at a value that no rule produces, so a coordinate left untouched shows up as -7.
        Point out = {-7, -7};
        Font::AlignText("OK", kSmallFontId, c.box, out, c.flags, c.margin);
        EXPECT_EQ(out.x, c.expected.x) << "w " << c.box.w << " flags " << c.flags;
        EXPECT_EQ(out.y, c.expected.y) << "h " << c.box.h << " flags " << c.flags;
    }
}

TEST(DisplayFontTest, QuarterSineTableIsTheFlooredSine)
{
    // A turn has 256 steps, so entries 0 to 64 span a quarter with both ends included. Entry 32 is
    // floor(181.02) = 181, and entry 64 is exactly 256.
    for (int i = 0; i <= 64; ++i)
        EXPECT_EQ(kQuarterSineTable[i], static_cast<uint32_t>(std::floor(256.0 * std::sin(i * M_PI / 128.0))))
            << "entry " << i;
}

TEST(DisplayFontTest, FixedSinRoundsHalvesUpAndRefusesAnglesOutsideATurn)
{
    // At angle 32, 100 * 181 / 256 = 70.7 becomes 71; at 255 the mirrored entry 1 is 6, and 100 *
    // 6 / 256 = 2.3 becomes -2. Angles are not wrapped: 300 gives 0, not the sine of 44.
    const int32_t cases[][3] = {
        {100, 0, 0},   {100, 64, 100}, {100, 32, 71},  {100, 128, 0}, {100, 192, -100},
        {100, 300, 0}, {100, -1, 0},   {100, 96, 71},  {100, 160, -71}, {100, 224, -71},
        {0, 77, 0},    {100, 255, -2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FixedSin(c[0], c[1]), c[2]) << "radius " << c[0] << " angle " << c[1];
}

TEST(DisplayFontTest, RotatePointTurnsClockwiseOnTheScreen)
{
    struct Case
    {
        int32_t radius;
        int32_t angle;
        Point expected;
        int32_t quadrant;
    };
    // Screen y grows downwards, so a quarter turn takes (10, 0) to (0, 10). The quadrant is the
    // angle divided by 64, as 160 gives 2, and angle 256 is refused with the point (0, 0) and
    // quadrant 0.
    const Case cases[] = {
        {10, 0, {10, 0}, 0},   {10, 64, {0, 10}, 1},    {10, 128, {-10, 0}, 2}, {10, 192, {0, -10}, 3},
        {100, 32, {71, 71}, 0}, {100, 160, {-71, -71}, 2}, {10, 256, {0, 0}, 0},
    };
    for (const Case& c : cases) {
        int32_t quadrant = -1;
        const Point p = RotatePoint(c.radius, c.angle, quadrant);
        EXPECT_EQ(p.x, c.expected.x) << "angle " << c.angle;
        EXPECT_EQ(p.y, c.expected.y) << "angle " << c.angle;
        EXPECT_EQ(quadrant, c.quadrant) << "angle " << c.angle;
        const Point around = RotatePointAround(c.radius, c.angle);
        EXPECT_EQ(around.x, p.x);
        EXPECT_EQ(around.y, p.y);
    }
}
