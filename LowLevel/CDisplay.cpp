// The draw engine's state, buffers, spans, lines, triangles and rectangles.
#include "LowLevel/CDisplay.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "LowLevel/ColourBlend.h"
#include "LowLevel/Font.h"
#include "LowLevel/ReportAssert.h"
#include "LowLevel/ScreenClip.h"

namespace UC {

// Holds the process-wide drawing state and draws spans, lines, triangles and rectangles into the
// buffer that sScreenBufferPtr selects, either the frame buffer or the temporary one. While that
// pointer is null the pixel and span routines return without drawing, so AttachFrameBuffer comes
// first in normal use. A picture drawn in the temporary buffer reaches the frame buffer through
// FlushTempBufferToFramebuffer. Colours come from sDrawContext or from an argument. Span routines
// clip once and then write directly, while Plot and Blend test each pixel.
Colour* CDisplay::sFrameBufferPtr = nullptr;
Colour* CDisplay::sScreenBufferPtr = nullptr;
Colour CDisplay::sTempScreenBuf[kScreenPixels];
// Static initialisation zeroes the area; DrawEngine::Configure sets the defaults.
DrawContext CDisplay::sDrawContext = {kSmallFontId, 0x0000, kDefaultBackground, {0, 0, 0, 0}, 0, 0};
CDisplay::AssertReporter CDisplay::sAssertReporter = nullptr;
std::atomic<bool> CDisplay::sDebugDump{false};
std::atomic<bool> CDisplay::sScreenStackTrace{false};

namespace {

// Alpha of the 2 x 2 corners of a rounded box, row by row.
constexpr uint8_t kCornerMasks[4][2][2] = {
    {{32, 101}, {116, 128}},  // top left
    {{101, 32}, {128, 116}},  // top right
    {{114, 128}, {36, 116}},  // bottom left
    {{128, 114}, {116, 36}},  // bottom right
};

}  // namespace

// ---- state ----

void CDisplay::AttachFrameBuffer(Colour* inFrameBuffer)
{
    sFrameBufferPtr = inFrameBuffer;
    // Drawing goes straight to the new buffer, which also cancels an earlier choice of the
    // temporary one.
    sScreenBufferPtr = inFrameBuffer;
    ResetScreenStack();
    // Going through SetDrawContext, not a plain assignment, also selects the default font in Font.
    SetDrawContext(DrawContext());
}

// Changes the record and Font's own selection together; the two must agree, as text is drawn in
// the current font.
void CDisplay::SetFont(uint32_t inFontId)
{
    sDrawContext.fontId = inFontId;
    Font::Select(inFontId);
}

void CDisplay::SetDrawContext(const DrawContext& inContext)
{
    sDrawContext = inContext;
    Font::Select(inContext.fontId);
}

// Hands out the live record, so a colour written through it counts from the next draw. A fontId
// written this way does not reach Font::Select; use SetFont for that.
DrawContext& CDisplay::GetDrawContext()
{
    return sDrawContext;
}

void CDisplay::SetForegroundColour(Colour inColour)
{
    sDrawContext.foreground = inColour;
}

void CDisplay::SetBackgroundColour(Colour inColour)
{
    sDrawContext.background = inColour;
}

void CDisplay::SetAssertReporter(AssertReporter inReporter)
{
    sAssertReporter = inReporter;
}

void CDisplay::ReportAssert(const char* inText, const char* inFile, int inLine)
{
    // The fallback is qualified with UC:: because a plain ReportAssert here would name this member
    // again and recurse without end.
    if (sAssertReporter)
        sAssertReporter(inText, inFile, inLine);
    else
        UC::ReportAssert(inText, inFile, inLine);
}

void CDisplay::SetDebugDump(bool inOn)
{
    // Relaxed order is enough: the switch is a lone flag and no other data is published through
    // it.
    sDebugDump.store(inOn, std::memory_order_relaxed);
}

bool CDisplay::GetDebugDump()
{
    return sDebugDump.load(std::memory_order_relaxed);
}

void CDisplay::SetScreenStackTrace(bool inOn)
{
    sScreenStackTrace.store(inOn, std::memory_order_relaxed);
}

bool CDisplay::GetScreenStackTrace()
{
    return sScreenStackTrace.load(std::memory_order_relaxed);
}

bool CDisplay::StackTraceOn()
{
    return GetDebugDump() && GetScreenStackTrace();
}

// ---- buffers ----

void CDisplay::UseTempScreenBuffer(bool inUseTemp)
{
    // Only redirects later drawing. No pixels are copied, so the temporary buffer still shows
    // whatever was last drawn there.
    sScreenBufferPtr = inUseTemp ? sTempScreenBuf : sFrameBufferPtr;
}

bool CDisplay::HasDrawBuffer()
{
    return sScreenBufferPtr != nullptr;
}

// The end line is exclusive and both limits are clamped: lines -5 to 300 copy rows 0 to 233, and
// 10 to 10 copies nothing.
void CDisplay::FlushTempBufferToFramebuffer(int16_t inFirstLine, int16_t inEndLine)
{
    // Taken before the frame buffer pointer is read and held until return, so the whole copy runs
    // under it.
    DrawLock lock;
    const int32_t first = std::max<int32_t>(inFirstLine, 0);
    const int32_t end = std::min<int32_t>(inEndLine, kScreenHeight);
    if (!sFrameBufferPtr || end <= first)
        return;
    // Row by row: a copy of a known size is done in wide moves, not a byte at a time.
    for (int32_t y = first; y < end; ++y)
        std::memcpy(sFrameBufferPtr + y * kScreenWidth, sTempScreenBuf + y * kScreenWidth, kScreenWidth * sizeof(Colour));
}

void CDisplay::ClearScreen()
{
    // Clears the buffer currently drawn into, with a fixed colour; the context's background plays
    // no part.
    if (sScreenBufferPtr)
        FillPixels(sScreenBufferPtr, kScreenPixels, kClearColour);
}

// ---- pixels ----

bool CDisplay::OnScreen(int32_t inX, int32_t inY)
{
    // The null test is part of the answer, so a caller that gets true may index the buffer at
    // once.
    return sScreenBufferPtr && inX >= 0 && inX < kScreenWidth && inY >= 0 && inY < kScreenHeight;
}

void CDisplay::Plot(int32_t inX, int32_t inY, Colour inColour)
{
    // Rows lie one after another without padding: with 320 pixels a row, (10, 2) is element 10 +
    // 320 * 2 = 650.
    if (OnScreen(inX, inY))
        sScreenBufferPtr[inX + kScreenWidth * inY] = inColour;
}

void CDisplay::Blend(int32_t inX, int32_t inY, Colour inColour, uint32_t inAlpha, bool inRounding)
{
    if (!OnScreen(inX, inY))
        return;
    Colour& pixel = sScreenBufferPtr[inX + kScreenWidth * inY];
    pixel = inRounding ? BlendRounding(pixel, inColour, inAlpha) : BlendTruncating(pixel, inColour, inAlpha);
}

// ---- spans ----

void CDisplay::FillArea(int32_t inX1, int32_t inY1, int32_t inX2, int32_t inY2, Colour inColour)
{
    // Each end is clamped only towards the screen. Columns 315 to 400 become 315 to 319, while an
    // area starting at column 330 ends up with x1 above x2 and is dropped below. Ends given in
    // reverse order are dropped too, not swapped.
    const int32_t x1 = std::max<int32_t>(inX1, 0);
    const int32_t x2 = std::min<int32_t>(inX2, kScreenWidth - 1);
    const int32_t y1 = std::max<int32_t>(inY1, 0);
    const int32_t y2 = std::min<int32_t>(inY2, kScreenHeight - 1);
    if (!sScreenBufferPtr || x1 > x2)
        return;
    // A single pixel (markers, dots, the ends of shapes) is stored as it is.
    if (x1 == x2 && y1 == y2) {
        // Equal ends prove the row is on the screen, since y1 is at least 0 and y2 at most the
        // last row; no further test is needed.
        sScreenBufferPtr[kScreenWidth * y1 + x1] = inColour;
        return;
    }
    // Refuses areas wholly above or below the screen, so the row count passed on is at least 1.
    if (y1 <= y2)
        FillRows(sScreenBufferPtr + kScreenWidth * y1 + x1, x2 - x1 + 1, y2 - y1 + 1, inColour);
}

void CDisplay::DrawHLine(int16_t inY, int16_t inX1, int16_t inX2, Colour inColour)
{
    // The ends are put in order first because FillArea draws nothing for a reversed span.
    FillArea(std::min(inX1, inX2), inY, std::max(inX1, inX2), inY, inColour);
}

void CDisplay::DrawVLine(int16_t inX, int16_t inY1, int16_t inY2, Colour inColour)
{
    // The unsigned cast turns a negative column into a large number, -1 into 65535, so one
    // comparison rejects both sides. The edge test must precede the clamping: rows 240 to 250
    // would otherwise both clamp to the last row and leave a stray pixel.
    if (!sScreenBufferPtr || static_cast<uint16_t>(inX) >= kScreenWidth || BeyondOneEdge(inY1, inY2, kScreenHeight))
        return;
    const int32_t a = ClampY(inY1);
    const int32_t b = ClampY(inY2);
    for (int32_t y = std::min(a, b); y <= std::max(a, b); ++y)
        sScreenBufferPtr[inX + kScreenWidth * y] = inColour;
}

void CDisplay::BlendPixel(int16_t inX, int16_t inY, Colour inColour, uint8_t inAlpha)
{
    Blend(inX, inY, inColour, inAlpha, false);
}

void CDisplay::BlendHLine(int16_t inY, int16_t inX1, int16_t inX2, Colour inColour, uint8_t inAlpha)
{
    // Same order as in DrawVLine: reject what lies wholly outside, then clamp, so that nothing off
    // the screen is pulled onto its edge.
    if (!sScreenBufferPtr || static_cast<uint16_t>(inY) >= kScreenHeight || BeyondOneEdge(inX1, inX2, kScreenWidth))
        return;
    const int32_t a = ClampX(inX1);
    const int32_t b = ClampX(inX2);
    // The span is clipped already: its pixels are blended without a check each.
    Colour* row = sScreenBufferPtr + kScreenWidth * inY;
    // Visits each pixel once; a second pass over the same span would blend the colour in again.
    for (int32_t x = std::min(a, b); x <= std::max(a, b); ++x)
        row[x] = BlendTruncating(row[x], inColour, inAlpha);
}

namespace {

void FillBox(const ScreenBox& inBox, Colour inColour)
{
    CDisplay::FillArea(inBox.x1, inBox.y1, inBox.x2, inBox.y2, inColour);
}

void FrameBox(const ScreenBox& inBox, Colour inColour)
{
    ShapeRow(inBox.y1, inBox.x1, inBox.x2, inColour);
    ShapeRow(inBox.y2, inBox.x1, inBox.x2, inColour);
    ShapeColumn(inBox.x1, inBox.y1, inBox.y2, inColour);
    ShapeColumn(inBox.x2, inBox.y1, inBox.y2, inColour);
}

// Zero counts as positive. DrawLine can get a zero difference after clamping, but the error term
// then never becomes positive and that step is not taken.
int32_t Sign(int32_t inValue)
{
    return inValue < 0 ? -1 : 1;
}

// Each coordinate is clamped on its own, so an end at (400, 100) moves to (319, 100).
Point ClampPoint(const Point& inPoint)
{
    return Point{static_cast<int16_t>(ClampX(inPoint.x)), static_cast<int16_t>(ClampY(inPoint.y))};
}

// A line whose two ends lie beyond the same edge never reaches the screen.
bool WhollyOffScreen(const Point& inA, const Point& inB)
{
    return BeyondOneEdge(inA.x, inB.x, kScreenWidth) || BeyondOneEdge(inA.y, inB.y, kScreenHeight);
}

}  // namespace

// ---- lines ----

void CDisplay::DrawLine(const Point& inA, const Point& inB)
{
    const Colour colour = sDrawContext.foreground;
    // A line of a single point also takes this branch and becomes a span of one pixel.
    if (inA.y == inB.y) {
        DrawHLine(inA.y, inA.x, inB.x, colour);
        return;
    }
    if (inA.x == inB.x) {
        DrawVLine(inA.x, inA.y, inB.y, colour);
        return;
    }
    // Has to see the ends as given; after ClampPoint every end lies on the screen and the test
    // could not reject anything.
    if (WhollyOffScreen(inA, inB))
        return;
    const Point a = ClampPoint(inA);
    const Point b = ClampPoint(inB);
    const int32_t dx = std::abs(b.x - a.x);
    const int32_t dy = std::abs(b.y - a.y);
    const bool xMajor = dx >= dy;
    const int32_t major = xMajor ? dx : dy;
    const int32_t minor = xMajor ? dy : dx;
    const int32_t stepX = Sign(b.x - a.x);
    const int32_t stepY = Sign(b.y - a.y);
    int32_t x = a.x;
    int32_t y = a.y;
    // The sign of the error decides when the minor axis steps, in whole numbers only. From (0, 0)
    // to (4, 1), major is 4 and minor 1, so the error starts at -2 and reads 0 at x = 1 and 2 at x
    // = 2. After that pixel y steps and the error drops by 8, giving (0, 0), (1, 0), (2, 0), (3,
    // 1), (4, 1).
    int32_t error = 2 * minor - major;
    // Both ends are drawn, so the loop runs major + 1 times, and once when clamping has made the
    // ends equal.
    for (int32_t i = 0; i <= major; ++i) {
        Plot(x, y, colour);
        if (error > 0) {
            if (xMajor)
                y += stepY;
            else
                x += stepX;
            error -= 2 * major;
        }
        error += 2 * minor;
        if (xMajor)
            x += stepX;
        else
            y += stepY;
    }
}

void CDisplay::DrawAntialiasedLine(const Point& inA, const Point& inB)
{
    const Colour colour = sDrawContext.foreground;
    if (WhollyOffScreen(inA, inB))
        return;
    Point a = ClampPoint(inA);
    Point b = ClampPoint(inB);
    // Equal ends must leave here, as the slope below divides by the major distance. For different
    // ends that distance is the larger of the two and so not zero.
    if (a.x == b.x && a.y == b.y) {
        Plot(a.x, a.y, colour);
        return;
    }
    const bool xMajor = std::abs(b.x - a.x) >= std::abs(b.y - a.y);
    // The loop counts the major coordinate upwards, so the ends are swapped when it would run
    // down.
    if ((xMajor ? b.x - a.x : b.y - a.y) < 0)
        std::swap(a, b);
    const int32_t majorStart = xMajor ? a.x : a.y;
    const int32_t majorEnd = xMajor ? b.x : b.y;
    const int32_t minorDelta = xMajor ? b.y - a.y : b.x - a.x;
    // Minor step per major pixel in 16.16 fixed point. It is at most 65536 in size, and the
    // division truncates towards zero, so the added steps never pass the far end.
    const int32_t slope = static_cast<int32_t>(static_cast<int64_t>(minorDelta) * 65536 / (majorEnd - majorStart));
    const int32_t minorStart = xMajor ? a.y : a.x;
    int32_t minor = minorStart * 65536;
    // The minor coordinate stays between the ends: when the far pixel of the last one is on the
    // screen too, every pair is blended through the buffer without a test a pixel.
    const int32_t minorEnd = xMajor ? b.y : b.x;
    const bool onScreen = sScreenBufferPtr != nullptr &&
                          std::max(minorStart, minorEnd) + 1 < (xMajor ? kScreenHeight : kScreenWidth);
    // Distances in the buffer for one step along each axis: a neighbour in the row is 1 away, the
    // pixel below is a full row away.
    const int32_t majorStep = xMajor ? 1 : kScreenWidth;
    const int32_t minorStep = xMajor ? kScreenWidth : 1;
    for (int32_t major = majorStart; major <= majorEnd; ++major, minor += slope) {
        // The fraction shares the colour between two neighbouring pixels. From (0, 0) to (4, 1)
        // the slope is 16384, so at x = 1 the near pixel gets (49152 * 255) >> 16 = 191 and the
        // far one 63. The minor value is never negative here, so mask and shift split it directly.
        const int32_t fraction = minor & 0xFFFF;
        const int32_t whole = minor >> 16;
        const uint32_t nearAlpha = static_cast<uint32_t>(((65536 - fraction) * 255) >> 16);
        const uint32_t farAlpha = static_cast<uint32_t>((fraction * 255) >> 16);
        if (onScreen) {
            Colour* const pixel = sScreenBufferPtr + major * majorStep + whole * minorStep;
            pixel[0] = BlendTruncating(pixel[0], colour, nearAlpha);
            pixel[minorStep] = BlendTruncating(pixel[minorStep], colour, farAlpha);
        } else if (xMajor) {
            Blend(major, whole, colour, nearAlpha, false);
            Blend(major, whole + 1, colour, farAlpha, false);
        } else {
            Blend(whole, major, colour, nearAlpha, false);
            Blend(whole + 1, major, colour, farAlpha, false);
        }
    }
}

// ---- triangles and rectangles ----

void CDisplay::DrawTriangle(const Rect& inRect, int32_t inDirection)
{
    if (inDirection < kTriangleRight || inDirection > kTriangleUp)
        return;
    const bool rows = inDirection == kTriangleRight || inDirection == kTriangleLeft;
    // Only the side across the pointing direction sets the size. A height of 7 gives half = 3 and
    // seven rows; a height of 8 also gives 3, so the last row stays empty.
    const int32_t half = ((rows ? inRect.h : inRect.w) - 1) / 2;
    const Colour colour = sDrawContext.background;
    for (int32_t i = 0; i <= 2 * half; ++i) {
        // Grows to the middle and shrinks again: for half = 3 it runs 0, 1, 2, 3, 2, 1, 0.
        const int32_t reach = std::min(i, 2 * half - i);
        switch (inDirection) {
        case kTriangleRight:
            ShapeRow(inRect.y + i, inRect.x, inRect.x + reach, colour);
            break;
        case kTriangleLeft:
            // The flat side stands at x + half and the spans grow leftwards from it, so the tip
            // touches the rectangle's left edge.
            ShapeRow(inRect.y + i, inRect.x + half - reach, inRect.x + half, colour);
            break;
        case kTriangleDown:
            ShapeColumn(inRect.x + i, inRect.y, inRect.y + reach, colour);
            break;
        default:
            ShapeColumn(inRect.x + i, inRect.y + half - reach, inRect.y + half, colour);
            break;
        }
    }
}

namespace {

// Everything inside the rounded outline.
void RoundedInside(const Rect& inRect, Colour inColour)
{
    // Leaves a border of one pixel: for x = 0 and w = 10 it fills columns 1 to 8. A side of 2 or
    // less gives reversed ends, which FillArea ignores.
    CDisplay::FillArea(inRect.x + 1, inRect.y + 1, inRect.x + inRect.w - 2, inRect.y + inRect.h - 2, inColour);
}

bool HasArea(const Rect& inRect)
{
    return inRect.w > 0 && inRect.h > 0;
}

}  // namespace

// The outline of a rounded box: anti-aliased 2x2 corners and the four straight edges.
void CDisplay::RoundedOutline(const Rect& inRect, Colour inColour)
{
    const int32_t x = inRect.x;
    const int32_t y = inRect.y;
    const int32_t right = x + inRect.w - 1;
    const int32_t bottom = y + inRect.h - 1;
    // Top-left positions of the four masks, in the order of kCornerMasks. With x = 10 and w = 8
    // the right edge is 17, so the right-hand masks start at 16.
    const int32_t cornerX[4] = {x, right - 1, x, right - 1};
    const int32_t cornerY[4] = {y, y, bottom - 1, bottom - 1};
    // Each corner is a 2x2 mask blended pixel by pixel, row by row, as DrawAlphaMask blends it.
    for (int corner = 0; corner < 4; ++corner) {
        const int32_t left = static_cast<int16_t>(cornerX[corner]);
        const int32_t top = static_cast<int16_t>(cornerY[corner]);
        for (int32_t row = 0; row < 2; ++row)
            for (int32_t column = 0; column < 2; ++column)
                Blend(left + column, top + row, inColour, kCornerMasks[corner][row][column], true);
    }
    // The straight edges start two pixels in from each end, so they do not paint over the blended
    // corners.
    ShapeRow(y, x + 2, right - 2, inColour);
    ShapeRow(bottom, x + 2, right - 2, inColour);
    ShapeColumn(x, y + 2, bottom - 2, inColour);
    ShapeColumn(right, y + 2, bottom - 2, inColour);
}

void CDisplay::DrawRectangle(const Rect& inRect, uint32_t inFlags)
{
    const Colour background = sDrawContext.background;
    if (inFlags & kDrawRounded) {
        if (!HasArea(inRect))
            return;
        // A rounded box is all background, whatever bit 0 says.
        RoundedOutline(inRect, background);
        // The fill starts one pixel in and so covers the inner pixel of each corner, which the
        // outline blended at alpha 128. Filling last makes that pixel solid.
        if (inFlags & kDrawFill)
            RoundedInside(inRect, background);
        return;
    }
    const ScreenBox box = ClampRect(inRect);
    if (box.IsEmpty())
        return;
    // Fills the whole box, border included, so the frame has to be drawn afterwards to stay
    // visible.
    if (inFlags & kDrawFill)
        FillBox(box, background);
    if (inFlags & kDrawFrame)
        FrameBox(box, sDrawContext.foreground);
}

void CDisplay::DrawInsetRectangle(const Rect& inRect, uint32_t inFlags)
{
    if (inFlags & kDrawRounded) {
        if (!HasArea(inRect))
            return;
        if (inFlags & kDrawFill) {
            // Filled before the outline, the reverse of DrawRectangle: the two colours may differ
            // here, and the inner corner pixels must blend the foreground over the fill instead of
            // being covered by it.
            RoundedInside(inRect, sDrawContext.background);
            RoundedOutline(inRect, sDrawContext.foreground);
        } else {
            // Without a fill the outline takes the background colour; the foreground is used only
            // around a filled box.
            RoundedOutline(inRect, sDrawContext.background);
        }
        return;
    }
    const ScreenBox box = ClampRect(inRect);
    if (box.IsEmpty())
        return;
    // Leaves the outermost ring alone, so with the fill flag but no frame flag the border keeps
    // what was on the screen. A box two pixels wide, columns 10 to 11, gives 11 to 10 and nothing
    // is filled.
    if (inFlags & kDrawFill)
        FillBox(ScreenBox{box.x1 + 1, box.y1 + 1, box.x2 - 1, box.y2 - 1}, sDrawContext.background);
    if (inFlags & kDrawFrame)
        FrameBox(box, sDrawContext.foreground);
}

void CDisplay::FillRectBlended(const Rect& inRect, uint8_t inAlpha)
{
    // The first row is left untouched.
    const Rect below = {inRect.x, static_cast<int16_t>(inRect.y + 1), inRect.w, static_cast<int16_t>(inRect.h - 1)};
    // Clamped to the screen first, so narrowing the coordinates to 16 bits below loses nothing.
    // With y = 10 and h = 5 the rows blended are 11 to 14.
    const ScreenBox box = ClampRect(below);
    for (int32_t y = box.y1; y <= box.y2; ++y)
        BlendHLine(static_cast<int16_t>(y), static_cast<int16_t>(box.x1), static_cast<int16_t>(box.x2),
                   sDrawContext.background, inAlpha);
}

}  // namespace UC
