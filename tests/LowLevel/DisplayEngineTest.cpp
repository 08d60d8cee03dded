// The draw engine on a frame-buffer double: start-up checks, clipping, blending, shapes, text,
// the screen-save stack and the report screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "DisplayTestSupport.h"
#include "LowLevel/ColourBlend.h"
#include "LowLevel/CSynthException.h"
#include "LowLevel/FixedSine.h"
#include "LowLevel/WidgetImages.h"

using namespace UC;
using namespace UC::DisplayTest;

namespace {

// Both colours have bit 15 clear, because the engine's pixels are compared as 15-bit values:
// 0x0421 has 1 in each 5-bit field and 0x7C00 has 31 in the top one. They differ from each other
// and from kPaper, so a test can tell the frame, the fill and the untouched screen apart by one
// pixel.
constexpr Colour kInk = 0x0421;
constexpr Colour kFill = 0x7C00;

using DisplayEngineTest = DisplayFixture;

}  // namespace

// ---- start-up ----

TEST(DisplayConfigureTest, RefusesWhatIsNotTheScreenWithItsText)
{
    // Each settings object changes one field from its defaults, so the text of the exception must
    // come from that one check. The height and depth cases share a text because both are refused
    // as screen parameters.
    struct Case
    {
        FrameBufferSettings settings;
        const char* text;
    };
    FrameBufferSettings wrongHeight;
    wrongHeight.yres = 240;
    FrameBufferSettings wrongDepth;
    wrongDepth.bitsPerPixel = 32;
    FrameBufferSettings noDevice;
    noDevice.failOpen = true;
    FrameBufferSettings noFixed;
    noFixed.failFixedInfo = true;
    FrameBufferSettings noVariable;
    noVariable.failVariableInfo = true;
    FrameBufferSettings noMap;
    noMap.failMap = true;
    const Case cases[] = {
        {wrongHeight, "DrawEngine::Configure 'screen params'"},
        {wrongDepth, "DrawEngine::Configure 'screen params'"},
        {noDevice, "DrawEngine::Configure 'open framebuffer device'"},
        {noFixed, "DrawEngine::Configure 'read fixed screen info'"},
        {noVariable, "DrawEngine::Configure 'read variable screen info'"},
        {noMap, "DrawEngine::Configure 'framebuffer mapping'"},
    };
    // The double is built before Configure and lives for one pass of the loop, so each case meets
    // a fresh device. ADD_FAILURE doesn't leave the test, so the remaining cases still run after
    // one that failed to throw.
    for (const Case& c : cases) {
        FrameBufferDouble device(c.settings);
        try {
            DrawEngine::Configure();
            ADD_FAILURE() << "no exception for " << c.text;
        } catch (const CSynthException& e) {
            // The text, the file and the line all come from the place that threw. The line is
            // tested just for being positive, so that edits to the engine don't break the test.
            EXPECT_STREQ(e.GetMessage(), c.text);
            EXPECT_STREQ(e.GetFile(), "../../LowLevel/DrawEngine.cpp");
            EXPECT_GT(e.GetLine(), 0);
        }
    }
}

TEST_F(DisplayEngineTest, ConfigureMapsTheScreenAndResetsTheDrawingState)
{
    // Every piece of state that Configure must reset is first moved away from its start value:
    // font, colours, drawing target and screen stack. Without that the checks below would pass
    // even if Configure left them alone.
    DrawContext context;
    context.fontId = kLargeFontId;
    context.foreground = 0x1111;
    context.background = 0x2222;
    CDisplay::SetDrawContext(context);
    EXPECT_EQ(Font::GetCurrentId(), kLargeFontId);
    // With the temp buffer still selected, a later ClearScreen would not reach the frame buffer.
    // The saved frame likewise would make the later RestoreScreen answer 0 instead of -1.
    CDisplay::UseTempScreenBuffer(true);
    ASSERT_EQ(CDisplay::SaveScreen({0, 0, 10, 10}), 0);

    DrawEngine::Configure();
    const DrawContext& now = CDisplay::GetDrawContext();
    // The context's font id and the Font module's current id are held in two places, so both are
    // checked after the reset. The background is 0xFFFF in the context, while white pixels on the
    // screen read 0x7FFF.
    EXPECT_EQ(now.fontId, 1u);
    EXPECT_EQ(now.foreground, 0x0000);
    EXPECT_EQ(now.background, 0xFFFF);
    EXPECT_EQ(now.area.w, 320);
    EXPECT_EQ(now.area.h, 234);
    EXPECT_EQ(Font::GetCurrentId(), kSmallFontId);
    EXPECT_EQ(CDisplay::RestoreScreen(), -1) << "the stack was emptied";
    CDisplay::ClearScreen();
    // Opposite corners of the screen are read, (0, 0) and (319, 233), so a clear that stopped
    // short of the last row or column would show.
    EXPECT_EQ(At(0, 0), 0x7FFF) << "draws into the frame buffer again";
    EXPECT_EQ(At(319, 233), 0x7FFF);
}

// ---- buffers ----

TEST_F(DisplayEngineTest, TempBufferReachesTheScreenOnlyThroughTheFlushedLines)
{
    // While the temp buffer is selected, drawing changes that buffer alone, so the cleared screen
    // must still be all paper until a flush copies rows over.
    CDisplay::UseTempScreenBuffer(true);
    CDisplay::ClearScreen();
    EXPECT_EQ(InkedScreen(), 0);
    // The first line is included and the last one is not: 18 to 204 copies rows 18 to 203, which
    // is 204 - 18 = 186 rows of 320 pixels. The rows on either side, 17 and 204, must keep the
    // paper.
    CDisplay::FlushTempBufferToFramebuffer(18, 204);
    EXPECT_EQ(At(0, 17), kPaper);
    EXPECT_EQ(At(0, 18), 0x7FFF);
    EXPECT_EQ(At(319, 203), 0x7FFF);
    EXPECT_EQ(At(0, 204), kPaper);
    EXPECT_EQ(Inked(0, 0, 319, 233), 186 * 320);
    // An empty range is accepted, and a range beyond the screen is clamped: -50 to 500 becomes 0
    // to 234, so all 234 rows arrive.
    CDisplay::FlushTempBufferToFramebuffer(100, 100);
    CDisplay::FlushTempBufferToFramebuffer(-50, 500);
    EXPECT_EQ(Inked(0, 0, 319, 233), 234 * 320);
    // Back on the direct target, a line shows at once with no flush.
    CDisplay::UseTempScreenBuffer(false);
    CDisplay::DrawHLine(0, 0, 0, kInk);
    EXPECT_EQ(At(0, 0), kInk);
}

// ---- spans and clipping ----

TEST_F(DisplayEngineTest, SpansClampTheirEndsAndSkipRowsOffTheScreen)
{
    // One span: the row, its two ends as passed, and the first and last column expected. Both ends
    // are inclusive, so a span from 10 to 20 is 11 pixels.
    struct Case
    {
        int16_t at;
        int16_t from;
        int16_t to;
        int first;
        int last;  // -1: nothing drawn
    };
    // Ends may come in either order and are clamped after ordering: 400 to 10 becomes 10 to 319,
    // 310 pixels. A span wholly beside the screen, such as -10 to -3, must draw nothing; clamping
    // both ends alone would leave a pixel in column 0.
    const Case rows[] = {
        {5, 10, 20, 10, 20}, {5, 20, 10, 10, 20}, {5, 400, 10, 10, 319}, {5, -5, 3, 0, 3},
        {-1, 0, 319, 0, -1}, {234, 0, 319, 0, -1}, {5, -10, -3, 0, -1}, {5, 320, 400, 0, -1},
    };
    for (const Case& c : rows) {
        // The screen is repainted for each case, because the count of inked pixels would otherwise
        // include the spans before it.
        Paper(kPaper);
        CDisplay::DrawHLine(c.at, c.from, c.to, kInk);
        if (c.last < 0) {
            EXPECT_EQ(InkedScreen(), 0) << "row " << c.at << " " << c.from << ".." << c.to;
            continue;
        }
        // The count together with the two end pixels fixes the span: the right number of pixels
        // with both ends set leaves no room for a gap or a shift within the row.
        EXPECT_EQ(Inked(0, c.at, 319, c.at), c.last - c.first + 1) << "row " << c.at << " " << c.from << ".." << c.to;
        EXPECT_EQ(At(c.first, c.at), kInk);
        EXPECT_EQ(At(c.last, c.at), kInk);
    }
    Paper(kPaper);
    // Columns follow the same rule as rows: 300 to -40 is put in order and clamped to 0 to 233,
    // 234 pixels. The two columns off the screen then leave that total unchanged.
    CDisplay::DrawVLine(7, 300, -40, kInk);
    EXPECT_EQ(Inked(7, 0, 7, 233), 234);
    CDisplay::DrawVLine(320, 0, 10, kInk);
    CDisplay::DrawVLine(-1, 0, 10, kInk);
    EXPECT_EQ(InkedScreen(), 234);
}

// The rectangle covers columns -10 to 39 and rows -10 to 19, so 40 x 20 pixels remain. The frame
// goes round what remains, not round the original edges, which is why row 0 and column 0 carry ink
// although the true top and left edges are off the screen.
TEST_F(DisplayEngineTest, RectangleOffTheTopLeftIsDrawnAsItsClampedRectangle)
{
    Colours(kInk, kFill);
    CDisplay::DrawRectangle({-10, -10, 50, 30}, kDrawFrame | kDrawFill);
    EXPECT_EQ(Inked(0, 0, 319, 233), 40 * 20);
    for (int x = 0; x < 40; ++x)
        EXPECT_EQ(At(x, 0), kInk) << "top edge along row 0";
    for (int y = 0; y < 20; ++y)
        EXPECT_EQ(At(0, y), kInk) << "left edge along column 0";
    EXPECT_EQ(At(39, 10), kInk);
    EXPECT_EQ(At(10, 19), kInk);
    EXPECT_EQ(At(10, 10), kFill);
}

// The rectangles end or start exactly at an edge where they can: {320, 10} begins one column past
// the last, and {10, -30, 5, 30} ends at row -1. A zero width and a negative height stand for no
// area. The single count at the end covers all four drawing calls on each of them.
TEST_F(DisplayEngineTest, RectanglesWhollyOffTheScreenOrWithoutAreaDrawNothing)
{
    Colours(kInk, kFill);
    const Rect rects[] = {{-60, 10, 50, 30}, {320, 10, 50, 30}, {10, 234, 5, 5}, {10, -30, 5, 30}, {10, 10, 0, 5},
                          {10, 10, 5, -5}};
    for (const Rect& r : rects) {
        CDisplay::DrawRectangle(r, kDrawFrame | kDrawFill);
        CDisplay::DrawRectangle(r, kDrawFill | kDrawRounded);
        CDisplay::DrawInsetRectangle(r, kDrawFrame | kDrawFill);
        CDisplay::FillRectBlended(r, 200);
    }
    EXPECT_EQ(InkedScreen(), 0);
}

// The box spans columns 10 to 14 and rows 10 to 13, and the fill bit alone paints just columns 11
// to 13 of rows 11 and 12. The frame is drawn in a second call, and (12, 12) must still hold the
// fill, so the frame bit by itself doesn't touch the inside.
TEST_F(DisplayEngineTest, InsetRectangleFillsOnlyInsideItsFrame)
{
    Colours(kInk, kFill);
    CDisplay::DrawInsetRectangle({10, 10, 5, 4}, kDrawFill);
    EXPECT_EQ(Row(10, 10, 14), ".....");
    EXPECT_EQ(Row(11, 10, 14), ".###.");
    EXPECT_EQ(At(11, 11), kFill);
    CDisplay::DrawInsetRectangle({10, 10, 5, 4}, kDrawFrame);
    EXPECT_EQ(At(10, 10), kInk);
    EXPECT_EQ(At(14, 13), kInk);
    EXPECT_EQ(At(12, 12), kFill);
}

// The foreground and background differ here so that the colour of the outline can be recognised.
// With x = 20 and w = 10, the solid part of the top row runs from column 22 to 27, and the pixels
// beside it are blended, so they differ from the paper without being pure background.
TEST_F(DisplayEngineTest, RoundedBoxIsDrawnInTheBackgroundWhateverTheFrameBit)
{
    Colours(kInk, 0x7FFF);
    CDisplay::DrawRectangle({20, 20, 10, 6}, kDrawFrame | kDrawRounded);
    // The outline alone: top row from x + 2 to x + w - 3 and soft corners, the inside untouched.
    EXPECT_EQ(Row(20, 20, 29), "##########");
    EXPECT_EQ(At(22, 20), 0x7FFF);
    EXPECT_EQ(At(27, 20), 0x7FFF);
    EXPECT_NE(At(20, 20), 0x7FFF) << "corner pixel is blended at alpha 32";
    EXPECT_EQ(At(20, 22), 0x7FFF);
    EXPECT_EQ(At(25, 22), kPaper) << "no fill without bit 1";
    for (int x = 20; x < 30; ++x)
        for (int y = 20; y < 26; ++y)
            EXPECT_NE(At(x, y), kInk) << "nothing in the foreground";
    // With the fill bit the same box covers its inside too, and (21, 21) becomes the full
    // background colour.
    CDisplay::DrawRectangle({20, 20, 10, 6}, kDrawFill | kDrawRounded);
    EXPECT_EQ(At(25, 22), 0x7FFF);
    EXPECT_EQ(At(21, 21), 0x7FFF) << "row y + 1 from x + 1";
}

// The inset variant picks its outline colour by the fill bit: filled, the outline is the
// foreground round a background inside; unfilled, the outline takes the background and the inside
// stays paper. DrawRectangle's rounded box has no such switch, so the two can't stand in for one
// another.
TEST_F(DisplayEngineTest, FilledRoundedInsetRectangleFramesInTheForeground)
{
    Colours(0x0000, 0x7FFF);
    CDisplay::DrawInsetRectangle({40, 40, 8, 8}, kDrawFill | kDrawRounded);
    EXPECT_EQ(At(43, 40), 0x0000);
    EXPECT_EQ(At(40, 43), 0x0000);
    EXPECT_EQ(At(43, 43), 0x7FFF);
    CDisplay::DrawInsetRectangle({60, 40, 8, 8}, kDrawRounded);
    EXPECT_EQ(At(63, 40), 0x7FFF) << "unfilled rounded outline is in the background";
    EXPECT_EQ(At(63, 43), kPaper);
}

// A rectangle of height 3 at row 0 changes rows 1 and 2 and leaves row 0 as it was. At alpha 255
// white over black gives 30 and not 31 in each field, since 31 * 255 = 7905 and 7905 / 256 is cut
// to 30.
TEST_F(DisplayEngineTest, BlendedRectangleLeavesItsFirstRow)
{
    Paper(0x0000);
    Colours(kInk, 0x7FFF);
    CDisplay::FillRectBlended({0, 0, 4, 3}, 255);
    EXPECT_EQ(At(0, 0), 0x0000);
    EXPECT_EQ(At(0, 1), MakeColour(30, 30, 30));
    EXPECT_EQ(At(3, 2), MakeColour(30, 30, 30));
    EXPECT_EQ(At(4, 2), 0x0000);
    EXPECT_EQ(At(0, 3), 0x0000);
}

// ---- blending ----

TEST(DisplayBlendTest, TruncatingAndRoundingFormulas)
{
    // The truncating blend never quite reaches its end values, and that holds for both ends: alpha
    // 255 gives 30 of 31, and alpha 0 also turns an existing 31 into 30. So blending a fully clear
    // pixel still changes the screen; the rounding blend at 255 gives the exact colour.
    EXPECT_EQ(BlendTruncating(0x0000, 0x7FFF, 255), MakeColour(30, 30, 30));
    EXPECT_EQ(BlendRounding(0x0000, 0x7FFF, 255), 0x7FFF);
    EXPECT_EQ(BlendTruncating(0x7FFF, 0x0000, 0), MakeColour(30, 30, 30));
    // At alpha 128 the old colour weighs 127 and the new one 128. The first field is 31 * 127 =
    // 3937, below 15.5 * 256 = 3968, and rounds down; the second is exactly 3968 and rounds up;
    // the third is 10 * 127 + 20 * 128 = 3830 and rounds up to 15.
    EXPECT_EQ(BlendRounding(MakeColour(31, 0, 10), MakeColour(0, 31, 20), 128),
              MakeColour(15, 16, 15));  // sums 3937 -> 15, 3968 -> 15 + 1, 3830 -> 14 + 1
    EXPECT_EQ(BlendTruncating(0x8000, 0xFFFF, 255) & 0x8000, 0) << "bit 15 never survives";
}

TEST_F(DisplayEngineTest, BlendPixelAndSoftDotStayOnTheScreen)
{
    Paper(0x0000);
    CDisplay::BlendPixel(3, 3, 0x7FFF, 255);
    EXPECT_EQ(At(3, 3), MakeColour(30, 30, 30));
    // Without a test of the column, (-1, 3) would give the index 3 * 320 - 1, which is the pixel
    // (319, 2). That pixel is read below to show that no such wrap happens.
    CDisplay::BlendPixel(-1, 3, 0x7FFF, 255);
    CDisplay::BlendPixel(320, 0, 0x7FFF, 255);
    CDisplay::BlendPixel(0, 234, 0x7FFF, 255);
    EXPECT_EQ(At(319, 2), 0x0000) << "no wrap into the row above";
    // A dot at the corner has part of its surroundings off the screen. Its own pixel is blended at
    // alpha 102 and the diagonal neighbour at 60.
    CDisplay::DrawSoftDot(0, 0, 0x7FFF);
    EXPECT_EQ(At(0, 0), BlendTruncating(0, 0x7FFF, 102));
    EXPECT_EQ(At(1, 1), BlendTruncating(0, 0x7FFF, 60));
}

// ---- lines ----

TEST_F(DisplayEngineTest, LinesFollowTheMajorAxisWithTheirEndsClamped)
{
    CDisplay::SetForegroundColour(kInk);
    // The line makes one pixel per column, as x is the longer axis. The row advances by 2 / 4 =
    // 0.5 per step and is cut down, so columns 0 to 4 land on rows 0, 0, 1, 1, 2.
    CDisplay::DrawLine({0, 0}, {4, 2});
    EXPECT_EQ(Row(0, 0, 4), "##...");
    EXPECT_EQ(Row(1, 0, 4), "..##.");
    EXPECT_EQ(Row(2, 0, 4), "....#");
    EXPECT_EQ(Inked(0, 0, 4, 2), 5);
    EXPECT_EQ(At(4, 2), kInk);
    Paper(kPaper);
    // Each end is clamped on its own, which changes the slope: the line now runs from (0, 50) to
    // (10, 60), 11 pixels at 45 degrees, whereas the true line would enter the screen at (0, 55).
    CDisplay::DrawLine({-10, 50}, {10, 60});  // the first end is clamped to (0, 50)
    EXPECT_EQ(At(0, 50), kInk);
    EXPECT_EQ(At(10, 60), kInk);
    EXPECT_EQ(Inked(0, 0, 319, 233), 11);
    Paper(kPaper);
    // Lines wholly beside the screen must be dropped before the clamp. Otherwise both ends would
    // move to column 0 and a vertical line of ink would appear there.
    CDisplay::DrawLine({-10, -5}, {-1, 200});
    EXPECT_EQ(InkedScreen(), 0) << "both ends left of the screen";
}

TEST_F(DisplayEngineTest, AntialiasedLineBlendsTwoPixelsPerStep)
{
    Paper(0x7FFF);
    CDisplay::SetForegroundColour(0x0000);
    CDisplay::DrawAntialiasedLine({10, 10}, {20, 15});
    // Slope 0.5: the first step is all on row 10, the second splits in halves.
    EXPECT_EQ(At(10, 10), BlendTruncating(0x7FFF, 0, 255));
    // The far pixel of the first step has alpha 0 and is blended all the same, which takes white
    // from 31 to 30. On the next step the fraction is a half, and 255 / 2 is cut to 127 for both
    // pixels.
    EXPECT_EQ(At(10, 11), BlendTruncating(0x7FFF, 0, 0));
    EXPECT_EQ(At(11, 10), BlendTruncating(0x7FFF, 0, 127));
    EXPECT_EQ(At(11, 11), BlendTruncating(0x7FFF, 0, 127));
    EXPECT_EQ(At(20, 15), BlendTruncating(0x7FFF, 0, 255));
    Paper(0x7FFF);
    CDisplay::DrawAntialiasedLine({5, 5}, {5, 5});
    EXPECT_EQ(At(5, 5), 0x0000) << "equal points set one pixel";
    CDisplay::DrawAntialiasedLine({-10, 20}, {5, 20});  // the first end is clamped to (0, 20)
    EXPECT_EQ(At(0, 20), BlendTruncating(0x7FFF, 0, 255));
    EXPECT_EQ(At(5, 20), BlendTruncating(0x7FFF, 0, 255));
    // After clamping, both ends would be the corner (319, 233) and count as equal points, so this
    // checks that a line off the screen is rejected before that case is reached.
    CDisplay::DrawAntialiasedLine({400, 300}, {400, 300});
    EXPECT_EQ(At(319, 233), 0x7FFF) << "a line wholly off the screen draws nothing";
    // In the last column the far pixel of each pair would be column 320. It is dropped and the
    // near pixel is still blended at full weight.
    CDisplay::DrawAntialiasedLine({319, 0}, {319, 233});
    EXPECT_EQ(At(319, 100), BlendTruncating(0x7FFF, 0, 255));
}

// The line blends its pairs through the buffer where they all lie on the screen; a pixel-by-pixel
// reference (each pixel tested, the truncating blend) must give the same screen for every angle and
// length of a knob's pointer, at the middle of the screen and against each edge, where the far pixel
// of a pair falls off it.
TEST_F(DisplayEngineTest, AntialiasedLinesBlendAsThePixelByPixelReference)
{
    // The test on every pixel is what makes this a usable reference: a pair with one pixel off the
    // screen loses just that pixel, with no wrap into the next row.
    const auto blend = [](std::vector<Colour>& ioScreen, int x, int y, Colour inColour, uint32_t inAlpha) {
        if (x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight)
            ioScreen[y * kScreenWidth + x] = BlendTruncating(ioScreen[y * kScreenWidth + x], inColour, inAlpha);
    };
    // The reference clamps the ends, orders them, then steps along the longer axis with the other
    // coordinate in 16.16 fixed point. It has no case for a line wholly off the screen; it needs
    // none, because every centre used below is on the screen.
    const auto reference = [&](std::vector<Colour>& ioScreen, Point inA, Point inB, Colour inColour) {
        const auto clamp = [](Point inPoint) {
            return Point{static_cast<int16_t>(std::clamp<int>(inPoint.x, 0, kScreenWidth - 1)),
                         static_cast<int16_t>(std::clamp<int>(inPoint.y, 0, kScreenHeight - 1))};
        };
        Point a = clamp(inA);
        Point b = clamp(inB);
        // Equal points must leave here, since the slope below divides by end - start. Past this
        // test the longer axis has a difference of at least one, so the divisor is not zero.
        if (a.x == b.x && a.y == b.y) {
            ioScreen[a.y * kScreenWidth + a.x] = inColour;
            return;
        }
        const bool xMajor = std::abs(b.x - a.x) >= std::abs(b.y - a.y);
        // Stepping goes from the lower to the higher major coordinate. The ends are swapped as
        // whole points, so the slope keeps its sign relative to the direction of travel.
        if ((xMajor ? b.x - a.x : b.y - a.y) < 0)
            std::swap(a, b);
        const int start = xMajor ? a.x : a.y;
        const int end = xMajor ? b.x : b.y;
        // For (10, 10) to (20, 15) this is 5 * 65536 / 10 = 32768, half a pixel per step. The
        // division cuts towards zero, and the engine has to cut the same way or the alphas drift
        // apart along the line.
        const int slope = static_cast<int>(static_cast<int64_t>(xMajor ? b.y - a.y : b.x - a.x) * 65536 / (end - start));
        int minor = (xMajor ? a.y : a.x) * 65536;
        for (int major = start; major <= end; ++major, minor += slope) {
            const int fraction = minor & 0xFFFF;
            // The pair shares 255 by the fraction: 0 gives 255 and 0, while 32768 gives 127 and
            // 127, as each product is cut separately. The far blend can't be skipped at alpha 0,
            // because the truncating formula still lowers the colour under it.
            const uint32_t nearAlpha = static_cast<uint32_t>(((65536 - fraction) * 255) >> 16);
            const uint32_t farAlpha = static_cast<uint32_t>((fraction * 255) >> 16);
            const int whole = minor >> 16;
            blend(ioScreen, xMajor ? major : whole, xMajor ? whole : major, inColour, nearAlpha);
            blend(ioScreen, xMajor ? major : whole + 1, xMajor ? whole + 1 : major, inColour, farAlpha);
        }
    };
    const Point centres[] = {{160, 117}, {2, 117}, {317, 117}, {160, 2}, {160, 231}, {319, 233}, {0, 0}};
    for (const Point& centre : centres)
        for (const int length : {1, 2, 3, 5, 6, 8, 12, 17}) {
            SCOPED_TRACE(testing::Message() << "centre " << centre.x << "," << centre.y << " length " << length);
            // The start picture varies from pixel to pixel, so a blend that lands in the wrong
            // place or reads the wrong old colour gives a visible difference. A plain screen could
            // hide both.
            for (int i = 0; i < kScreenPixels; ++i)
                FrameBufferMemory()[i] = static_cast<Colour>((i * 40503u) & 0x7FFF);
            std::vector<Colour> expected(FrameBufferMemory(), FrameBufferMemory() + kScreenPixels);
            // All 256 directions are drawn over one another without repainting, and the reference
            // is carried along in step. Near the centre each line therefore blends onto the result
            // of earlier ones, and the single comparison after the loop covers the whole turn.
            for (int angle = 0; angle < 256; ++angle) {
                const Point offset = RotatePointAround(length, angle);
                const Point tip{static_cast<int16_t>(centre.x + offset.x), static_cast<int16_t>(centre.y + offset.y)};
                // The product wraps at 32 bits and the shift by 17 keeps its top 15, so each angle
                // has its own colour with bit 15 clear.
                const Colour colour = static_cast<Colour>((angle * 2654435761u) >> 17);
                CDisplay::SetForegroundColour(colour);
                CDisplay::DrawAntialiasedLine(centre, tip);
                reference(expected, centre, tip, colour);
            }
            EXPECT_TRUE(std::equal(expected.begin(), expected.end(), FrameBufferMemory()));
        }
}

// ---- triangles, circles and sectors ----

TEST_F(DisplayEngineTest, TrianglesGrowToTheirMiddleAndShrink)
{
    // Triangles are painted in the background colour, so no foreground is set. For a height of 9
    // the width grows by one per row up to 5 in the middle row and shrinks again.
    CDisplay::SetBackgroundColour(kFill);
    CDisplay::DrawTriangle({0, 0, 9, 9}, kTriangleRight);
    const char* right[] = {"#........", "##.......", "###......", "####.....", "#####....",
                           "####.....", "###......", "##.......", "#........"};
    for (int y = 0; y < 9; ++y)
        EXPECT_EQ(Row(y, 0, 8), right[y]) << "row " << y;
    Paper(kPaper);
    // The left-pointing one is the mirror image within the 5 columns it uses, so its single-pixel
    // rows sit in column 4 and not at the right end of the rectangle.
    CDisplay::DrawTriangle({0, 0, 9, 9}, kTriangleLeft);
    EXPECT_EQ(Row(0, 0, 8), "....#....");
    EXPECT_EQ(Row(4, 0, 8), "#####....");
    Paper(kPaper);
    // Up and down lose or gain a pixel at each side per row, so a width of 5 gives rows of 5, 3
    // and 1 and uses just 3 of the 9 rows.
    CDisplay::DrawTriangle({0, 0, 5, 9}, kTriangleDown);
    EXPECT_EQ(Row(0, 0, 4), "#####");
    EXPECT_EQ(Row(1, 0, 4), ".###.");
    EXPECT_EQ(Row(2, 0, 4), "..#..");
    Paper(kPaper);
    CDisplay::DrawTriangle({0, 0, 5, 9}, kTriangleUp);
    EXPECT_EQ(Row(0, 0, 4), "..#..");
    EXPECT_EQ(Row(2, 0, 4), "#####");
    Paper(kPaper);
    // 4 is none of the directions drawn above, and such a value draws nothing.
    CDisplay::DrawTriangle({0, 0, 5, 9}, 4);
    EXPECT_EQ(InkedScreen(), 0);
}

TEST_F(DisplayEngineTest, CircleOutlineAndDiscFollowTheStepping)
{
    // With radius 2 the shape covers rows 8 to 12, and its first and last rows are 3 pixels wide.
    // The outline takes the foreground and the inside the background, so (12, 10) and (11, 12) are
    // ink while the centre is fill.
    Colours(kInk, kFill);
    CDisplay::DrawCircle({10, 10}, 2, kDrawFill);
    EXPECT_EQ(Row(8, 7, 13), "..###..");
    EXPECT_EQ(Row(9, 7, 13), ".#####.");
    EXPECT_EQ(Row(10, 7, 13), ".#####.");
    EXPECT_EQ(Row(12, 7, 13), "..###..");
    EXPECT_EQ(At(12, 10), kInk);
    EXPECT_EQ(At(10, 10), kFill);
    EXPECT_EQ(At(11, 12), kInk);
    EXPECT_TRUE(ReportedAsserts().empty());
}

// The solid disc supplies the number of pixels expected. A pixel blended twice would be caught: at
// alpha 128 white over black gives 31 * 128 / 256 = 15 once, but 22 after a second blend, so it
// would be missing from the count. The second count shows that the rest of the screen is still
// black.
TEST_F(DisplayEngineTest, BlendedDiscCoversTheDiscOnceEvenly)
{
    CDisplay::SetBackgroundColour(kFill);
    CDisplay::FillDisc({60, 60}, 15);
    const int disc = CountOf(kFill, 0, 0, 319, 233);
    Paper(0x0000);
    CDisplay::SetBackgroundColour(0x7FFF);
    CDisplay::FillDiscBlended({60, 60}, 15, 128);
    EXPECT_EQ(CountOf(BlendTruncating(0, 0x7FFF, 128), 0, 0, 319, 233), disc);
    EXPECT_EQ(CountOf(0x0000, 0, 0, 319, 233), kScreenPixels - disc);
}

// The circle would reach column 2 - 5 = -3 and row 231 + 5 = 236, so the left and the bottom test
// are each reported once, in that order. The report doesn't stop the drawing: the points at (7,
// 231) and (2, 226) are still set.
TEST_F(DisplayEngineTest, CircleLeavingTheScreenIsReportedAndClipped)
{
    CDisplay::SetForegroundColour(kInk);
    CDisplay::DrawCircle({2, 231}, 5, 0);
    ASSERT_EQ(ReportedAsserts().size(), 2u);
    EXPECT_EQ(ReportedAsserts()[0].text, "inCenter.x-inRadius >= 0");
    EXPECT_EQ(ReportedAsserts()[1].text, "inCenter.y+inRadius < kScreenHeight");
    EXPECT_EQ(At(7, 231), kInk);
    EXPECT_EQ(At(2, 226), kInk);
}

TEST_F(DisplayEngineTest, SectorFillsTheHalfSweptClockwise)
{
    CDisplay::SetBackgroundColour(kFill);
    // A turn has 256 angle steps, with 0 to the right and, as y grows downwards, 64 below, 128 to
    // the left and 192 above. The full disc is measured first, so the halves can be compared with
    // its real pixel counts and not with a formula.
    const Point centre = {100, 100};
    CDisplay::FillDisc(centre, 20);
    const int disc = InkedScreen();
    const int rightOfCentre = Inked(101, 0, 319, 233);
    const int centreColumn = Inked(100, 0, 100, 233);
    Paper(kPaper);
    // From 192 clockwise to 64 the sweep passes 0, so the end angle is below the start angle and
    // the sector is the right half. The centre column belongs to it.
    CDisplay::FillSector(centre, 20, 192, 64);
    EXPECT_EQ(Inked(0, 0, 99, 233), 0);
    EXPECT_EQ(Inked(101, 0, 319, 233), rightOfCentre);
    EXPECT_EQ(Inked(100, 0, 100, 233), centreColumn);
    Paper(kPaper);
    // The opposite half owns the centre column as well, so its count is the disc less the columns
    // right of the centre. The two halves overlap there and don't add up to the disc.
    CDisplay::FillSector(centre, 20, 64, 192);
    EXPECT_EQ(Inked(101, 0, 319, 233), 0);
    EXPECT_EQ(Inked(0, 0, 100, 233), disc - rightOfCentre);
    Paper(kPaper);
    CDisplay::FillSector(centre, 20, 0, 64);
    EXPECT_EQ(Inked(0, 0, 99, 233) + Inked(0, 0, 319, 99), 0) << "the lower right quarter only";
    // A quarter of a disc of radius 20 has an area of about 314 pixels, so the bound of 250 leaves
    // room for the edges and still fails for a sector that is mostly empty.
    EXPECT_GT(Inked(101, 101, 120, 120), 250);
    Paper(kPaper);
    CDisplay::FillSector(centre, 20, 64, 0);
    EXPECT_EQ(Inked(101, 101, 319, 233), 0) << "three quarters, not the lower right";
    EXPECT_GT(Inked(80, 80, 99, 99), 250);
    Paper(kPaper);
    // Angles outside 0 to 255 are refused and not wrapped: 256 is not taken as 0, nor -1 as 255.
    // Equal angles, by contrast, mean a full turn and not an empty sweep.
    CDisplay::FillSector(centre, 20, 10, 256);
    CDisplay::FillSector(centre, 20, -1, 20);
    EXPECT_EQ(InkedScreen(), 0);
    CDisplay::FillSector(centre, 20, 40, 40);
    EXPECT_EQ(InkedScreen(), disc) << "equal angles fill the whole disc";
}

// 64 is a quarter turn, which points down the screen, so a radius of 10 moves y from 60 to 70 and
// leaves x alone.
TEST_F(DisplayEngineTest, PointOnCircleAddsTheRotation)
{
    const Point p = CDisplay::PointOnCircle(64, {50, 60}, 10);
    EXPECT_EQ(p.x, 50);
    EXPECT_EQ(p.y, 70);
}

// ---- text ----

TEST_F(DisplayEngineTest, TextIsTransparentUnlessOpaqueAndAnswersItsWidth)
{
    Colours(kInk, kFill);
    // The returned width includes the separating column after each glyph, so the text occupies
    // columns 10 to 16. In transparent mode none of those pixels may take the fill colour.
    EXPECT_EQ(CDisplay::DrawText({10, 10}, "Hi", 0), 7);
    for (int y = 10; y < 17; ++y)
        for (int x = 10; x < 17; ++x)
            EXPECT_NE(At(x, y), kFill);
    EXPECT_GT(Inked(10, 10, 16, 16), 10);
    Paper(kPaper);
    // In opaque mode every pixel of the 7 x 7 cell is either ink or fill, and the cell ends with
    // the returned width: column 17 stays paper.
    CDisplay::DrawText({10, 10}, "Hi", kTextOpaque);
    EXPECT_EQ(Inked(10, 10, 16, 16), 7 * 7) << "the whole cell is painted";
    EXPECT_EQ(At(14, 10), kFill) << "the separating column takes the background";
    EXPECT_EQ(Inked(17, 10, 20, 16), 0);
}

TEST_F(DisplayEngineTest, WrappedTextContinuesAtTheLeftEdgeOneLineDown)
{
    CDisplay::SetForegroundColour(kInk);
    // The first glyph with its separating column takes 312 to 316. The second would start at 317
    // and need columns up to 321, so it moves to x = 0, 7 rows further down.
    CDisplay::DrawText({312, 20}, "HH", kTextWrap);
    EXPECT_GT(Inked(312, 20, 316, 26), 0);
    EXPECT_EQ(Inked(317, 20, 319, 26), 0);
    EXPECT_GT(Inked(0, 27, 4, 33), 0) << "second glyph at x = 0, not at the pen's first x";
    Paper(kPaper);
    // Without the wrap bit nothing may show up at the left, neither on the next line nor through
    // an index running over the end of a row.
    CDisplay::DrawText({316, 20}, "HH", 0);
    EXPECT_EQ(Inked(0, 0, 315, 233), 0) << "without wrap the text is cut at the edge";
}

TEST_F(DisplayEngineTest, VerticalTextTurnsEachGlyphAndMovesDown)
{
    CDisplay::SetForegroundColour(kInk);
    // The answer is the distance moved down the screen: two glyphs of 4 each. Row 53 is the gap
    // between the turned letters, and nothing may appear below row 57.
    EXPECT_EQ(CDisplay::DrawText({50, 50}, "II", kTextVertical), 8);
    // 'I' is 3 pixels wide and 6 tall: turned, it lies 6 wide and 3 tall, and the pen moves 4 down.
    EXPECT_GT(Inked(50, 50, 56, 52), 0);
    EXPECT_EQ(Inked(50, 53, 60, 53), 0);
    EXPECT_GT(Inked(50, 54, 56, 56), 0);
    EXPECT_EQ(Inked(57, 50, 70, 70), 0);
    EXPECT_EQ(Inked(50, 58, 70, 70), 0);
}

// Vertical text against a pixel-by-pixel quarter turn: row r, column c of a glyph lands at
// (pen x + height - 1 - r, pen y + c), and opaque text paints the rest of the turned cell (the
// height and the width each rounded up to 8) in the background; both fonts, every character, at
// the right and bottom edges too.
TEST_F(DisplayEngineTest, VerticalTextMatchesThePixelByPixelTurn)
{
    // Sizes go up to the next multiple of 8, so 7 becomes 8 and 10 becomes 16. This decides how
    // far opaque text paints beyond the glyph itself.
    const auto roundUp8 = [](int inValue) { return (inValue + 7) & ~7; };
    for (const uint32_t font : {kSmallFontId, kLargeFontId})
        for (const bool opaque : {false, true})
            for (const Point pen : {Point{40, 30}, Point{0, 0}, Point{315, 100}, Point{100, 229}})
                for (int character = 32; character < 127; ++character) {
                    SCOPED_TRACE(testing::Message() << "font " << font << (opaque ? " opaque" : "") << " at " << pen.x
                                                    << "," << pen.y << " '" << static_cast<char>(character) << "'");
                    // The font must be chosen before the glyph is fetched, since GetGlyph and the
                    // height and byte width that follow all refer to the current font.
                    CDisplay::SetFont(font);
                    Colours(kInk, kFill);
                    Paper(kPaper);
                    const uint8_t* bits = nullptr;
                    int16_t width = 0;
                    Font::GetGlyph(static_cast<char>(character), bits, width);
                    const int height = Font::GetCurrentHeight();
                    const int rowBytes = Font::GetCurrentByteWidth();
                    std::vector<Colour> expected(FrameBufferMemory(), FrameBufferMemory() + kScreenPixels);
                    for (int ty = 0; ty < roundUp8(width); ++ty)
                        for (int tx = 0; tx < roundUp8(height); ++tx) {
                            const int x = pen.x + tx;
                            const int y = pen.y + ty;
                            if (x >= kScreenWidth || y >= kScreenHeight)
                                continue;
                            // The turn puts the glyph's bottom row at the pen's column: with a
                            // height of 10, tx = 0 reads row 9 and tx = 9 reads row 0. Columns
                            // from tx = 10 on give a negative row and are padding.
                            const int row = height - 1 - tx;
                            // The order of the tests matters, because the range checks must fail
                            // before bits is indexed outside the glyph. The highest bit of a byte
                            // is the leftmost column, so column 9 is byte 1 of the row under mask
                            // 0x40.
                            const bool set = row >= 0 && ty < width && ty < rowBytes * 8 &&
                                             (bits[row * rowBytes + ty / 8] & (0x80 >> (ty % 8))) != 0;
                            if (set || opaque)
                                expected[x + kScreenWidth * y] = set ? kInk : kFill;
                        }
                    const char text[2] = {static_cast<char>(character), '\0'};
                    EXPECT_EQ(CDisplay::DrawText(pen, text, kTextVertical | (opaque ? kTextOpaque : 0)), width);
                    // This stops at the first mismatch, as a fault in the turn would otherwise be
                    // reported for most of the 2 * 2 * 4 * 95 = 1520 combinations.
                    ASSERT_TRUE(std::equal(expected.begin(), expected.end(), FrameBufferMemory()));
                }
}

TEST_F(DisplayEngineTest, LargeFontTextUsesTwoBytesARow)
{
    CDisplay::SetFont(kLargeFontId);
    CDisplay::SetForegroundColour(kInk);
    // The width of 11 is 10 columns of glyph and one separating column. Columns 8 and 9 come from
    // the second byte of each row, so ink there shows that both bytes are read; column 10 must
    // stay empty.
    EXPECT_EQ(CDisplay::DrawText({0, 0}, "W", 0), 11);
    EXPECT_GT(Inked(8, 0, 9, 9), 0) << "columns beyond the first byte are drawn";
    EXPECT_EQ(Inked(10, 0, 10, 9), 0);
    EXPECT_EQ(Inked(0, 10, 319, 233), 0);
}

TEST_F(DisplayEngineTest, BitmapsPaintZeroBitsUnlessTransparent)
{
    Colours(kInk, kFill);
    // Each row starts on a new byte with the highest bit leftmost: 0xA0 is the row 1 0 1 and 0x40
    // is 0 1 0. The five spare bits of each byte are not painted, so column 8 keeps the paper.
    const uint8_t bits[] = {0xA0, 0x40};  // 3 x 2
    CDisplay::DrawBitmap({5, 5}, Bitmap1{3, 2, bits}, false);
    EXPECT_EQ(At(5, 5), kInk);
    EXPECT_EQ(At(6, 5), kFill);
    EXPECT_EQ(At(6, 6), kInk);
    EXPECT_EQ(At(8, 5), kPaper);
    CDisplay::DrawBitmap({20, 5}, Bitmap1{3, 2, bits}, true);
    EXPECT_EQ(At(21, 5), kPaper);
    EXPECT_EQ(At(20, 5), kInk);
}

// ---- pictures ----

TEST_F(DisplayEngineTest, PicturesCopyOrBlendTheirPixels)
{
    // Rows are packed at the width of the rectangle here, so with a width of 3 the second row
    // begins with the value 4.
    const Colour raw[] = {1, 2, 3, 4, 5, 6};
    CDisplay::DrawRawImage({10, 10, 3, 2}, raw);
    EXPECT_EQ(At(12, 10), 3);
    EXPECT_EQ(At(10, 11), 4);
    // The rectangle is narrower than the picture, so the third pixel of each row must be skipped.
    // If the rectangle's width were used as the step, row 11 would start with 3 instead of 4.
    CDisplay::DrawImage({20, 10, 2, 2}, Image{3, 2, raw});
    EXPECT_EQ(At(21, 10), 2);
    EXPECT_EQ(At(20, 11), 4) << "source rows are the image's width apart";
    EXPECT_EQ(At(22, 10), kPaper);
    CDisplay::DrawImage({30, 10, 8, 8}, Image{3, 2, raw});
    EXPECT_EQ(Inked(30, 10, 37, 17), 6) << "never past the picture";

    Paper(0x0000);
    // An alpha pixel holds its colour above the low 8 bits and its alpha in them. DrawAlphaImage
    // uses the rounding blend, so alpha 255 gives the exact colour and alpha 0 leaves the screen
    // as it was.
    const AlphaPixel pixels[] = {MakeAlphaPixel(0x7FFF, 255), MakeAlphaPixel(0x7FFF, 0)};
    CDisplay::DrawAlphaImage({0, 0, 2, 1}, pixels);
    EXPECT_EQ(At(0, 0), 0x7FFF);
    EXPECT_EQ(At(1, 0), 0x0000);
    const uint32_t mask[] = {0xFFFFFF00u | 255u};
    CDisplay::DrawAlphaMask({5, 0, 1, 1}, mask, 0x001F);
    EXPECT_EQ(At(5, 0), 0x001F) << "only the alpha of a mask counts";
    // Three tiles of width 2 start at columns 0, 2 and 4 and end before column 6. The tint
    // replaces the colour of the pixels and keeps their alpha, and strips blend with the
    // truncating formula.
    CDisplay::DrawImageStrip({0, 5}, AlphaImage{2, 1, pixels}, 3, false, true, 0x03E0);
    EXPECT_EQ(At(0, 5), BlendTruncating(0, 0x03E0, 255));
    EXPECT_EQ(At(4, 5), BlendTruncating(0, 0x03E0, 255));
    EXPECT_EQ(At(6, 5), 0x0000);
    // Going down, the step is the tile's height of 1, so the third tile is on row 12. Without the
    // tint flag the last argument is ignored and the pixels' own white is used.
    CDisplay::DrawImageStrip({0, 10}, AlphaImage{2, 1, pixels}, 3, true, false, 0);
    EXPECT_EQ(At(0, 12), BlendTruncating(0, 0x7FFF, 255));
    EXPECT_TRUE(ReportedAsserts().empty());
}

// Every way an alpha picture reaches the screen blends whole clipped rows at once; a pixel-by-pixel
// reference with the same formulas must give the same screen, at every edge, for odd widths, for
// alphas 0, 1, 128, 254 and 255, tinted or not, strips across and down, over a screen of varied
// colours and over one of bands three rows high (where a row repeating the one above is copied).
TEST_F(DisplayEngineTest, AlphaRowsBlendAsThePixelByPixelReference)
{
    struct Case
    {
        int x;
        int y;
        int w;
        int h;
    };
    // The positions cover a picture fully inside, cut at each edge and corner, reduced to a single
    // column by {-6, 50, 7, 1}, and just off the screen at the left, right and bottom. Some strips
    // start partly outside and come onto the screen with a later tile.
    const Case cases[] = {
        {100, 100, 7, 5}, {-3, -2, 7, 5},  {315, 230, 7, 5}, {-6, 50, 7, 1}, {319, 233, 1, 1}, {0, 0, 1, 9},
        {318, -4, 3, 6},  {-7, 10, 7, 3},  {320, 10, 3, 3},  {10, 234, 3, 3}, {40, -2, 5, 1},  {200, 228, 3, 1},
    };
    // The order carries meaning: ways from kImageStrip on are strips, and those from kWidgetStrip
    // on skip clear pixels. kWays is the number of ways, so a new one has to go into its group
    // before it.
    enum Way { kAlphaImage, kAlphaMask, kImageStrip, kTintedStrip, kWidgetStrip, kWidgetTintedStrip, kWays };
    const uint8_t alphas[] = {0, 1, 128, 254, 255, 37, 200};
    // The largest picture has 7 x 5 = 35 pixels, so 63 are enough for every case. The alphas
    // repeat every 7 pixels, so in a picture 7 wide each column keeps one alpha, while narrower
    // ones mix them from row to row.
    std::vector<AlphaPixel> pixels(63);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = MakeAlphaPixel(static_cast<Colour>((i * 2654435761u) >> 17), alphas[i % sizeof alphas]);
    constexpr int kTiles = 3;
    for (const bool bands : {false, true})
        for (const bool down : {false, true})
            for (const Case& c : cases)
                for (int way = 0; way < kWays; ++way) {
                    const bool strip = way >= kImageStrip;
                    // The direction has no meaning for a single picture, so those ways run just
                    // once for each background.
                    if (down && !strip)
                        continue;
                    SCOPED_TRACE(testing::Message() << "at " << c.x << "," << c.y << " " << c.w << "x" << c.h << " way "
                                                    << way << (down ? " down" : " across") << (bands ? " bands" : ""));
                    for (int i = 0; i < kScreenPixels; ++i) {
                        // For bands, three rows share one cell value. Row 4, column 5 is i = 1285:
                        // 1285 / 320 / 3 = 1, so the cell is 1 * 320 + 5 = 325, the same as for
                        // rows 3 and 5.
                        const int cell = bands ? (i / kScreenWidth / 3) * kScreenWidth + i % kScreenWidth : i;
                        FrameBufferMemory()[i] = static_cast<Colour>((cell * 40503u) & 0x7FFF);
                    }
                    std::vector<Colour> expected(FrameBufferMemory(), FrameBufferMemory() + kScreenPixels);
                    const bool tint = way == kAlphaMask || way == kTintedStrip || way == kWidgetTintedStrip;
                    // BlendImageStrip leaves a pixel of alpha 0 alone, while DrawImageStrip blends
                    // it. The difference is visible, because a truncating blend at alpha 0 lowers
                    // each field that isn't zero by one.
                    const bool skipClear = way >= kWidgetStrip;
                    const Colour tintColour = 0x03E0;
                    for (int tile = 0; tile < (strip ? kTiles : 1); ++tile)
                        for (int row = 0; row < c.h; ++row)
                            for (int column = 0; column < c.w; ++column) {
                                // A tile is shifted by the full width or height of the picture,
                                // including the part that is clipped. A strip starting at x = -7
                                // with a width of 7 therefore has its second tile at column 0.
                                const int x = c.x + (down ? 0 : tile * c.w) + column;
                                const int y = c.y + (down ? tile * c.h : 0) + row;
                                const AlphaPixel pixel = pixels[row * c.w + column];
                                if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight ||
                                    (skipClear && (pixel & 0xFF) == 0))
                                    continue;
                                const Colour colour = tint ? tintColour : static_cast<Colour>(pixel >> 8);
                                Colour& out = expected[y * kScreenWidth + x];
                                // Single pictures and masks use the rounding blend and strips the
                                // truncating one. The reference has to follow that split, as the
                                // two formulas differ by one step for many colours.
                                out = strip ? BlendTruncating(out, colour, pixel) : BlendRounding(out, colour, pixel);
                            }
                    const Rect rect{static_cast<int16_t>(c.x), static_cast<int16_t>(c.y), static_cast<int16_t>(c.w),
                                    static_cast<int16_t>(c.h)};
                    const AlphaImage image{static_cast<uint16_t>(c.w), static_cast<uint16_t>(c.h), pixels.data()};
                    const Point at{static_cast<int16_t>(c.x), static_cast<int16_t>(c.y)};
                    if (way == kAlphaImage)
                        CDisplay::DrawAlphaImage(rect, pixels.data());
                    else if (way == kAlphaMask)
                        CDisplay::DrawAlphaMask(rect, pixels.data(), tintColour);
                    else if (way == kImageStrip || way == kTintedStrip)
                        CDisplay::DrawImageStrip(at, image, kTiles, down, tint, tintColour);
                    else
                        BlendImageStrip(image, c.x, c.y, kTiles, down, tint, tintColour);
                    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), FrameBufferMemory()));
                }
}

// At {318, 232} the last pixel has the index 233 * 320 + 319 = 74879, the last one in a buffer of
// 74880. One step further right and down the end lies outside, and that is reported once for the
// whole picture, not once per pixel or row.
TEST_F(DisplayEngineTest, AlphaImageBeyondTheBufferIsReportedAndClipped)
{
    const AlphaPixel pixels[4] = {255, 255, 255, 255};
    CDisplay::DrawAlphaImage({318, 232, 2, 2}, pixels);
    EXPECT_TRUE(ReportedAsserts().empty()) << "the last pixel of the buffer is inside";
    CDisplay::DrawAlphaImage({319, 233, 2, 2}, pixels);
    ASSERT_EQ(ReportedAsserts().size(), 1u);
    EXPECT_EQ(ReportedAsserts()[0].text, "index < kScreenWidth*kScreenHeight");
}

// The rectangle covers columns 50 to 89 and rows 50 to 69, and the black lines lie on those edges,
// not outside them. The soft border reaches further below than above: row 73 is still shaded at
// alpha 12 and row 74 is clean.
TEST_F(DisplayEngineTest, FocusFrameIsABlackLineOnTheRectangleEdges)
{
    Paper(0x7FFF);
    CDisplay::DrawFocusFrame({50, 50, 40, 20});
    EXPECT_EQ(At(70, 50), BlendTruncating(0x7FFF, 0, 255)) << "top line";
    EXPECT_EQ(At(70, 69), BlendTruncating(0x7FFF, 0, 255)) << "bottom line";
    EXPECT_EQ(At(50, 60), BlendTruncating(0x7FFF, 0, 255)) << "left line";
    EXPECT_EQ(At(89, 60), BlendTruncating(0x7FFF, 0, 255)) << "right line";
    EXPECT_EQ(At(70, 48), BlendTruncating(0x7FFF, 0, 12));
    EXPECT_EQ(At(70, 73), BlendTruncating(0x7FFF, 0, 12)) << "shadow below";
    EXPECT_EQ(At(70, 60), 0x7FFF) << "inside untouched";
    EXPECT_EQ(At(70, 74), 0x7FFF);
    EXPECT_EQ(At(47, 60), 0x7FFF);
    // Round the full screen the soft border falls outside on every side. It must be clipped
    // without an assertion being reported.
    CDisplay::DrawFocusFrame({0, 0, 320, 234});
    EXPECT_TRUE(ReportedAsserts().empty());
}

// ---- markers ----

TEST_F(DisplayEngineTest, MarkersAreDrawnOnlyWhollyOnTheScreen)
{
    CDisplay::DrawMarkerSquare(10, 10, true, kInk, kFill);
    EXPECT_EQ(Row(10, 10, 16), "..###..");
    EXPECT_EQ(Row(11, 10, 16), ".#####.");
    EXPECT_EQ(At(11, 11), kInk);
    EXPECT_EQ(At(12, 11), kFill);
    // The large square is 7 x 7 with three pixels missing at each corner, 49 - 12 = 37. The square
    // is placed by its top left corner, but the dot below by its centre.
    EXPECT_EQ(Inked(10, 10, 16, 16), 7 * 7 - 12);
    CDisplay::DrawMarkerDot(30, 30, false, kInk, kFill);
    EXPECT_EQ(Inked(29, 29, 31, 31), 9);
    EXPECT_EQ(At(30, 30), kFill);
    // A marker that would cross an edge is left out whole, not clipped. The small square is 5
    // wide, so at 316 it would need column 320, and a dot centred on row 233 would need row 234.
    const int before = InkedScreen();
    CDisplay::DrawMarkerSquare(316, 10, false, kInk, kFill);
    CDisplay::DrawMarkerDot(1, 100, true, kInk, kFill);
    CDisplay::DrawMarkerDot(100, 233, false, kInk, kFill);
    EXPECT_EQ(InkedScreen(), before);
    // At (315, 229) the small square ends exactly at (319, 233) and is drawn: 5 x 5 less its four
    // corner pixels is 21.
    CDisplay::DrawMarkerSquare(315, 229, false, kInk, kFill);
    EXPECT_EQ(InkedScreen(), before + 21);
}

// ---- screen-save stack and copies ----

TEST_F(DisplayEngineTest, ScreenStackRestoresLastInFirstOut)
{
    // Each layer is one flat colour, so any pixel tells which save it came from. Colour 1 is saved
    // at the corner, colour 2 in the middle, and colour 3 is on the screen when the restores
    // begin.
    CDisplay::SetBackgroundColour(1);
    CDisplay::DrawRectangle({0, 0, 320, 234}, kDrawFill);
    ASSERT_EQ(CDisplay::SaveScreen({-5, -5, 20, 20}), 0);  // saves 15 x 15 at the corner
    CDisplay::SetBackgroundColour(2);
    CDisplay::DrawRectangle({0, 0, 320, 234}, kDrawFill);
    ASSERT_EQ(CDisplay::SaveScreen({10, 10, 30, 30}), 0);
    CDisplay::SetBackgroundColour(3);
    CDisplay::DrawRectangle({0, 0, 320, 234}, kDrawFill);
    // The newest frame comes back first: columns and rows 10 to 39 return to 2, and (40, 40) keeps
    // 3. The older frame then covers 0 to 14 with 1, so (15, 15) still shows the 2 of the first
    // restore.
    EXPECT_EQ(CDisplay::RestoreScreen(), 0);
    EXPECT_EQ(At(10, 10), 2);
    EXPECT_EQ(At(39, 39), 2);
    EXPECT_EQ(At(40, 40), 3);
    EXPECT_EQ(CDisplay::RestoreScreen(), 0);
    EXPECT_EQ(At(0, 0), 1);
    EXPECT_EQ(At(14, 14), 1);
    EXPECT_EQ(At(15, 15), 2);
    // This has to come before the third restore, which finds the stack empty, answers -1 and adds
    // the one assertion checked below.
    EXPECT_TRUE(ReportedAsserts().empty());
    EXPECT_EQ(CDisplay::RestoreScreen(), -1);
    ASSERT_EQ(ReportedAsserts().size(), 1u);
    EXPECT_EQ(ReportedAsserts()[0].text, "stack_frame_number > 0");
}

TEST_F(DisplayEngineTest, ThirdFullScreenDoesNotFitOnceHeadersAreCounted)
{
    const Rect screen = {0, 0, 320, 234};
    // Two full screens fit and a third is refused with -2. The refused save takes no space: the
    // narrower frame of 300 x 234 can still be saved after it.
    EXPECT_EQ(CDisplay::SaveScreen(screen), 0);
    EXPECT_EQ(CDisplay::SaveScreen(screen), 0);
    EXPECT_EQ(CDisplay::SaveScreen(screen), -2);
    ASSERT_EQ(ReportedAsserts().size(), 1u);
    EXPECT_EQ(ReportedAsserts()[0].text, "needed_size <= available_size");
    EXPECT_EQ(CDisplay::SaveScreen({0, 0, 300, 234}), 0) << "a smaller frame still fits";
    CDisplay::ResetScreenStack();
    // The assertion of the refused save is dropped here. The restore that follows must answer -1
    // and leave the line drawn just before it on the screen.
    ReportedAsserts().clear();
    CDisplay::DrawHLine(0, 0, 319, kInk);
    EXPECT_EQ(CDisplay::RestoreScreen(), -1);
    EXPECT_EQ(At(5, 0), kInk) << "an empty stack changes nothing";
}

TEST_F(DisplayEngineTest, StackTracesNeedBothSwitches)
{
    testing::internal::CaptureStdout();
    // The first save happens with only the stack trace on and must print nothing. Once the debug
    // dump is on as well, the second is printed as frame 2, which shows that the silent one was
    // still counted.
    CDisplay::SetScreenStackTrace(true);
    CDisplay::SaveScreen({0, 0, 2, 2});
    CDisplay::SetDebugDump(true);
    CDisplay::SaveScreen({-3, 4, 10, 10});
    // Three restores follow two saves on purpose, so that the last one prints the message for an
    // empty stack.
    CDisplay::RestoreScreen();
    CDisplay::RestoreScreen();
    CDisplay::RestoreScreen();
    CDisplay::ResetScreenStack();
    const std::string out = testing::internal::GetCapturedStdout();
    // The first and the last occurrence are at the same place when the text appears just once.
    // They would also be equal if it were missing, which the next line rules out.
    EXPECT_EQ(out.find("CDisplay::SaveScreen "), out.rfind("CDisplay::SaveScreen ")) << "one save traced: " << out;
    EXPECT_NE(out.find("CDisplay::SaveScreen       [0x"), std::string::npos) << out;
    // The trace shows the clipped rectangle: x = -3 with a width of 10 becomes x = 0 with a width
    // of 7.
    EXPECT_NE(out.find("] frm 2, x 0, y 4, w 7, h 10"), std::string::npos) << out;
    EXPECT_NE(out.find("CDisplay::RestoreScreen    [0x"), std::string::npos) << out;
    EXPECT_NE(out.find("CDisplay::RestoreScreen STACK EMPTY !!!!"), std::string::npos) << out;
    EXPECT_NE(out.find("CDisplay::ResetScreenStack"), std::string::npos) << out;
}

TEST_F(DisplayEngineTest, CopiesClipTheAreaInPlaceAndRefuseSmallArrays)
{
    CDisplay::DrawHLine(230, 300, 319, kInk);
    Colour saved[40 * 10];
    // The area is passed as a variable because the copy writes the clipped rectangle back: from
    // column 300 just 20 columns remain, and from row 230 just 4 rows. The caller needs these
    // values to read the array, as its rows are now 20 apart, not 40.
    Rect area = {300, 230, 40, 10};
    CDisplay::CopyRectToBuffer(area, saved, 40 * 10);
    EXPECT_EQ(area.x, 300);
    EXPECT_EQ(area.y, 230);
    EXPECT_EQ(area.w, 20);
    EXPECT_EQ(area.h, 4);
    EXPECT_EQ(saved[0], kInk);
    EXPECT_EQ(saved[20], kPaper) << "rows are the clipped width apart";
    Paper(0);
    // The clipped area is 20 x 4 = 80 pixels, so a size of 80 is an exact fit and must be
    // accepted.
    CDisplay::CopyBufferToRect(area, saved, 80);
    EXPECT_EQ(At(300, 230), kInk);
    EXPECT_EQ(At(300, 231), kPaper);
    EXPECT_TRUE(ReportedAsserts().empty());
    Paper(kPaper);
    Rect big = {0, 0, 100, 100};
    // 100 x 100 needs 10000 pixels and the array is given as 400. The whole copy is refused with a
    // report, not cut down to what is there.
    CDisplay::CopyBufferToRect(big, saved, 400);
    ASSERT_EQ(ReportedAsserts().size(), 1u);
    EXPECT_EQ(ReportedAsserts()[0].text, "inRect.w*inRect.h <= inDestBufferSize");
    EXPECT_EQ(InkedScreen(), 0) << "nothing copied from a too small array";
}

// ---- reports ----

TEST_F(DisplayEngineTest, ErrorReportDrawsItsLinesTenPixelsApartAndContinuesBelow)
{
    // The exception is kept in a variable because the cursor goes on from one display of it to the
    // next, which the second half of the test relies on.
    CSynthException e("../../LowLevel/Some/File.cpp", 42, "Something broke");
    CDisplay::SetForegroundColour(0x0000);
    CSynthException::Display(e, "Initialising HighLevel");
    EXPECT_EQ(At(0, 0), 0x7FFF) << "cleared to white";
    EXPECT_EQ(Black(0, 0, 319, 1), 0);
    // The five lines start at rows 2, 12, 22, 32 and 42, each 7 rows high, so the last ends at row
    // 48 and everything from 49 on is white. Column 5 is the left margin.
    for (int line = 0; line < 5; ++line)
        EXPECT_GT(Black(5, 2 + 10 * line, 319, 8 + 10 * line), 0) << "line " << line;
    EXPECT_EQ(Black(0, 0, 4, 233), 0);
    EXPECT_EQ(Black(0, 49, 319, 233), 0);
    // The same exception again: the cursor goes on below the last line.
    CSynthException::Display(e, nullptr);
    // The second report clears the screen first, so the earlier lines are gone though the cursor
    // has moved on to row 52. With no extra text there are four lines, at 52, 62, 72 and 82.
    EXPECT_EQ(Black(0, 0, 319, 51), 0);
    EXPECT_GT(Black(5, 52, 319, 58), 0);
    EXPECT_GT(Black(5, 82, 319, 88), 0);
    EXPECT_EQ(Black(0, 89, 319, 233), 0);
    // A new exception starts at the top again.
    CSynthException::Display(CSynthException("f.cpp", 1, "m"), nullptr);
    EXPECT_GT(Black(5, 2, 319, 8), 0);
}

TEST_F(DisplayEngineTest, ErrorReportWrapsAtTheBottom)
{
    CSynthException e("File.cpp", 1, "m");
    CDisplay::SetForegroundColour(0x0000);
    // One exception is shown repeatedly so that the cursor isn't put back to the top. After 4 * 5
    // * 10 = 200 rows the next line is at 202.
    for (int i = 0; i < 4; ++i)
        CSynthException::Display(e, "x");  // each report moves the cursor five lines: 2 + 200
    // The wrap is made line by line: the fourth line at 232 still starts on the screen and shows
    // its first two rows, and the fifth would be at 242 and moves to 8.
    CDisplay::DrawErrorReport("v", "x", "f", 1, "m");
    EXPECT_GT(Black(5, 202, 319, 208), 0);
    EXPECT_GT(Black(5, 232, 319, 233), 0) << "the line number at y = 232";
    EXPECT_GT(Black(5, 8, 319, 14), 0) << "the message at 242 - 234 = 8";
}

// A text of 400 characters is cut to 255, so a long message is shortened and not refused. The copy
// keeps the line number.
TEST_F(DisplayEngineTest, ExceptionKeepsAtMost255Characters)
{
    const std::string longText(400, 'x');
    CSynthException e("a/b.cpp", 7, longText.c_str());
    EXPECT_EQ(std::strlen(e.GetMessage()), 255u);
    CSynthException copy = e;
    EXPECT_EQ(copy.GetLine(), 7);
}

TEST_F(DisplayEngineTest, AssertReportSetsItsContextAndClearsTheScreen)
{
    // The large font and a white foreground are set first, because the report must be readable
    // whatever the program was drawing. It puts its own context in place and leaves it there: font
    // 1, black, an area 200 high.
    CDisplay::SetFont(kLargeFontId);
    CDisplay::SetForegroundColour(0x7FFF);
    CDisplay::DrawAssertReport("../../x.cpp", 12, "ASSERT: a\n");
    const DrawContext& context = CDisplay::GetDrawContext();
    EXPECT_EQ(context.fontId, 1u);
    EXPECT_EQ(context.area.h, 200);
    EXPECT_EQ(context.foreground, 0x0000);
    // The clear covers the whole screen, including row 233, although the area of the context ends
    // at 200. The three lines of text are 20 rows apart from row 10.
    EXPECT_EQ(At(0, 233), 0x7FFF);
    EXPECT_GT(Black(10, 10, 319, 16), 0);
    EXPECT_GT(Black(10, 30, 319, 36), 0);
    EXPECT_GT(Black(10, 50, 319, 56), 0);
    EXPECT_EQ(Black(0, 0, 9, 233), 0);
}

TEST_F(DisplayEngineTest, EngineAssertionsGoToTheProgramsReport)
{
    // Taking the reporter away sends the engine's assertions to the program's own report, which
    // prints to standard output. Restoring from an empty stack is a simple call that fails one.
    CDisplay::SetAssertReporter(nullptr);
    testing::internal::CaptureStdout();
    CDisplay::RestoreScreen();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("../../LowLevel/CDisplayScreenStack.cpp "), std::string::npos) << out;
    EXPECT_NE(out.find(" ASSERT: stack_frame_number > 0"), std::string::npos) << out;
}

TEST_F(DisplayEngineTest, ExternalControlNoticeFillsTheScreenAndKeepsTheContext)
{
    // The context is given colours that the notice itself doesn't use, so the checks at the end
    // show that they were put back. The assert report above, in contrast, leaves its own context
    // behind.
    Colours(kInk, kFill);
    CDisplay::ShowExternalControlMessage();
    EXPECT_EQ(CountOf(0x7FFF, 0, 0, 319, 99), 320 * 100);
    EXPECT_GT(Black(100, 100, 319, 106), 0);
    EXPECT_GT(Black(100, 120, 319, 126), 0);
    EXPECT_GT(Black(100, 140, 319, 146), 0);
    EXPECT_EQ(Black(0, 0, 99, 233), 0);
    EXPECT_EQ(CDisplay::GetDrawContext().foreground, kInk);
    EXPECT_EQ(CDisplay::GetDrawContext().background, kFill);
}
