// The draw engine: process-wide routines that draw into the 320 x 234 screen of RGB555 pixels.
#pragma once

#include <atomic>
#include <cstdint>

#include "LowLevel/DisplayTypes.h"

namespace UC {

// The current drawing state. Area and size are kept with the record and consulted by nothing:
// all drawing clips to the whole screen.
struct DrawContext
{
    uint32_t fontId = 1;
    Colour foreground = 0x0000;  // lines, outlines, text, one-bits of bitmaps
    Colour background = 0xFFFF;  // every fill, the cell behind opaque text, zero-bits of opaque bitmaps
    Rect area = {0, 0, kScreenWidth, kScreenHeight};
    uint16_t width = kScreenWidth;
    uint16_t height = kScreenHeight;
};

// How a row of alpha pixels is blended: with tint every pixel takes the tint colour through its
// alpha; with skipClear a pixel of alpha 0 leaves the screen as it is (the truncating blend would
// not quite).
struct AlphaRowStyle
{
    bool tint = false;
    Colour tintColour = 0;
    bool rounding = false;
    bool skipClear = false;
};

// DrawRectangle, DrawInsetRectangle and DrawCircle flags.
constexpr uint32_t kDrawFrame = 0x01;
constexpr uint32_t kDrawFill = 0x02;
constexpr uint32_t kDrawRounded = 0x80;

// DrawText flags; other bits are ignored.
constexpr uint32_t kTextOpaque = 0x02;
constexpr uint32_t kTextWrap = 0x04;
constexpr uint32_t kTextVertical = 0x10;

// DrawTriangle directions.
constexpr int32_t kTriangleRight = 0;
constexpr int32_t kTriangleDown = 1;
constexpr int32_t kTriangleLeft = 2;
constexpr int32_t kTriangleUp = 3;

class CDisplay
{
public:
    static constexpr int32_t kScreenSaveAreaSize = 449312;  // three screens and 32 bytes
    static constexpr Colour kDefaultBackground = 0xFFFF;
    static constexpr Colour kClearColour = 0x7FFF;

    // The report of a failed assertion (condition text, source file, line); it returns and the caller goes on.
    using AssertReporter = void (*)(const char* inText, const char* inFile, int inLine);

    // Drawing state.
    static void SetFont(uint32_t inFontId);
    static void SetDrawContext(const DrawContext& inContext);
    static DrawContext& GetDrawContext();
    static void SetForegroundColour(Colour inColour);
    static void SetBackgroundColour(Colour inColour);

    // Buffers. Every drawing operation writes only into the draw buffer.
    static void UseTempScreenBuffer(bool inUseTemp);
    static bool HasDrawBuffer();
    static void FlushTempBufferToFramebuffer(int16_t inFirstLine, int16_t inEndLine);
    static void ClearScreen();

    // Every pixel from (inX1, inY1) to (inX2, inY2) inclusive in the colour, the part on the screen.
    static void FillArea(int32_t inX1, int32_t inY1, int32_t inX2, int32_t inY2, Colour inColour);
    // Spans, clipped; the ends may come in either order.
    static void DrawHLine(int16_t inY, int16_t inX1, int16_t inX2, Colour inColour);
    static void DrawVLine(int16_t inX, int16_t inY1, int16_t inY2, Colour inColour);
    static void BlendPixel(int16_t inX, int16_t inY, Colour inColour, uint8_t inAlpha);
    static void BlendHLine(int16_t inY, int16_t inX1, int16_t inX2, Colour inColour, uint8_t inAlpha);
    // An alpha picture inAcross times side by side and inDown times one below the other, its
    // top-left corner at (inX, inY), clipped to the screen: one span a screen row.
    static void BlendAlphaTiles(int32_t inX, int32_t inY, const AlphaImage& inImage, int32_t inAcross, int32_t inDown,
                                const AlphaRowStyle& inStyle);

    // Lines in the foreground colour.
    static void DrawLine(const Point& inA, const Point& inB);
    static void DrawAntialiasedLine(const Point& inA, const Point& inB);

    // Circles: outlines in the foreground, fills in the background. Angles in 256ths of a turn.
    static void DrawCircle(const Point& inCentre, int16_t inRadius, uint32_t inFlags);
    static void FillDisc(const Point& inCentre, int16_t inRadius);
    static void FillDiscBlended(const Point& inCentre, int16_t inRadius, uint8_t inAlpha);
    static void FillSector(const Point& inCentre, int16_t inRadius, int32_t inStartAngle, int32_t inEndAngle);
    static Point PointOnCircle(int32_t inAngle, const Point& inCentre, int16_t inRadius);

    // Filled shapes and rectangles.
    static void DrawTriangle(const Rect& inRect, int32_t inDirection);
    static void DrawRectangle(const Rect& inRect, uint32_t inFlags);
    static void DrawInsetRectangle(const Rect& inRect, uint32_t inFlags);
    static void FillRectBlended(const Rect& inRect, uint8_t inAlpha);
    static void DrawFocusFrame(const Rect& inRect);

    // Pictures. inMask and inPixels hold inRect.w x inRect.h values row by row.
    static void DrawAlphaMask(const Rect& inRect, const uint32_t* inMask, Colour inColour);
    static void DrawAlphaImage(const Rect& inRect, const AlphaPixel* inPixels);
    static void DrawImageStrip(const Point& inPosition, const AlphaImage& inImage, int32_t inCount, bool inVertical,
                               bool inTint, Colour inTintColour);
    static void DrawRawImage(const Rect& inRect, const Colour* inPixels);
    static void DrawImage(const Rect& inRect, const Image& inImage);
    static void DrawBitmap(const Point& inPosition, const Bitmap1& inBitmap, bool inTransparent);

    // Text in the current font; DrawText answers the advance drawn (the sum of the glyph widths).
    static void DrawGlyph(const Point& inPosition, const Glyph& inGlyph, bool inTransparent);
    static int16_t DrawText(const Point& inPosition, const char* inText, uint32_t inFlags);

    // Small marks, drawn only where they lie on the screen.
    static void DrawSoftDot(int16_t inX, int16_t inY, Colour inColour);
    static void DrawMarkerSquare(int16_t inX, int16_t inY, bool inBig, Colour inOutline, Colour inFill);
    static void DrawMarkerDot(int16_t inX, int16_t inY, bool inBig, Colour inOutline, Colour inFill);

    // The screen-save stack of the plane stack, strictly last in, first out.
    static int32_t SaveScreen(const Rect& inRect);  // 0, or -2 when full
    static int32_t RestoreScreen();                 // 0, or -1 when empty
    static void ResetScreenStack();

    // Private save areas: ioRect is clipped in place; sizes are in pixels.
    static void CopyRectToBuffer(Rect& ioRect, Colour* outBuffer, int32_t inDestBufferSize);
    static void CopyBufferToRect(Rect& ioRect, const Colour* inBuffer, int32_t inSourceBufferSize);

    // The draw lock: the UI loop holds it around each cycle's drawing, the flush and every report take it,
    // so a report never interleaves with a redraw; a report that finds it held by another thread is drawn
    // by the holder as it lets go, so no thread ever waits on the UI's drawing. Recursive.
    class DrawLock
    {
    public:
        DrawLock();
        ~DrawLock();
        DrawLock(const DrawLock&) = delete;
        DrawLock& operator=(const DrawLock&) = delete;
    };

    // Full-screen notices and reports.
    static void ShowExternalControlMessage();
    // Puts the error report's cursor back at (5, 2); every new exception does.
    static void ResetReportCursor();
    // The error screen of an exception: clears the draw buffer and draws at the report cursor, which
    // moves down 10 pixels after each line (wrapping at the bottom), the version text, the extra
    // text if any (null: none), the source file's base name, the line number and the message, in
    // the current font and colours. The cursor is not reset, so a second report continues below.
    static void DrawErrorReport(const char* inVersionText, const char* inExtraText, const char* inSourceFile,
                                int32_t inLine, const char* inMessage);
    // The assertion screen: font 1 over the area {0, 0, 320, 200}, cleared, then the file at
    // (10, 10), the line at (10, 30) and the formatted report ("ASSERT: ...") at (10, 50).
    static void DrawAssertReport(const char* inFile, int32_t inLine, const char* inReport);

    // The engine's own assertions go to the program's ReportAssert; tests may watch them here
    // instead (null: back to ReportAssert).
    static void SetAssertReporter(AssertReporter inReporter);

    // Console switches: the debug dump (Debug.conf "EnableDebugDump") and the debug page's
    // screen-stack trace; the stack traces print only while both are on.
    static void SetDebugDump(bool inOn);
    static bool GetDebugDump();
    static void SetScreenStackTrace(bool inOn);
    static bool GetScreenStackTrace();

private:
    friend class DrawEngine;
    friend class KnobPictures;  // blends a knob's ring in place where its area lies wholly on the screen

    // The mapped frame buffer; set up by DrawEngine::Configure.
    static void AttachFrameBuffer(Colour* inFrameBuffer);

    static bool OnScreen(int32_t inX, int32_t inY);
    static void Plot(int32_t inX, int32_t inY, Colour inColour);
    static void Blend(int32_t inX, int32_t inY, Colour inColour, uint32_t inAlpha, bool inRounding);
    static void RoundedOutline(const Rect& inRect, Colour inColour);
    static bool StackTraceOn();
    static void ReportAssert(const char* inText, const char* inFile, int inLine);
    static bool ClipCopyArea(Rect& ioRect, int32_t inBufferSize, const void* inBuffer);
    struct Report;
    static Report sParkedReport;  // the last report that found the draw lock held elsewhere
    static void DrawOrPark(const Report& inReport);
    static void Paint(const Report& inReport);
    static bool TryAcquireDrawLock();
    static void ReleaseDrawLock();
    static void BlendAlphaPixels(int32_t inX, int32_t inY, int32_t inW, int32_t inH, const AlphaPixel* inPixels,
                                 bool inTint, Colour inTintColour, bool inRounding);
    static void DrawBits(int32_t inX, int32_t inY, int32_t inW, int32_t inH, const uint8_t* inBits, int32_t inRowBytes,
                         bool inTransparent);
    static void DrawVerticalGlyph(int32_t inX, int32_t inY, const uint8_t* inBits, int32_t inWidth,
                                  bool inTransparent);

    static Colour* sFrameBufferPtr;
    static Colour* sScreenBufferPtr;
    static Colour sTempScreenBuf[kScreenPixels];
    static DrawContext sDrawContext;
    static std::atomic<uint32_t> sReportCursor;  // a Point, x in the low half: exceptions arise on any thread
    static AssertReporter sAssertReporter;
    static std::atomic<bool> sDebugDump;
    static std::atomic<bool> sScreenStackTrace;
};

}  // namespace UC
