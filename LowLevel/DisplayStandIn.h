// Stand-in for the few draw-engine operations that the error and assertion reports use, until the
// draw engine exists: it keeps the texts drawn since the last clear as the "screen".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace UC {

using Colour = uint16_t;

struct Point
{
    int16_t x;
    int16_t y;
};

struct Rect
{
    int16_t x;
    int16_t y;
    int16_t w;
    int16_t h;
};

struct DrawContext
{
    uint32_t fontId;
    Colour foreground;
    Colour background;
    Rect area;
    uint16_t width;
    uint16_t height;
};

struct DrawnText
{
    Point at;
    std::string text;
    int flags;
};

class CDisplay
{
public:
    static void SetDrawContext(const DrawContext& inContext);
    static void ClearScreen();
    // The width drawn: 6 pixels a character in the stand-in.
    static int DrawText(const Point& inPen, const char* inText, int inFlags);

    // What the stand-in screen shows: the texts drawn since the last clear, in order.
    static std::vector<DrawnText> ScreenTexts();
    static DrawContext CurrentDrawContext();
};

}  // namespace UC
