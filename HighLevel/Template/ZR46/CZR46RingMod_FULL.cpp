// The ZR46 ring-modulator zoom page.
#include "HighLevel/Template/ZR46/CZR46RingMod_FULL.h"

#include "LowLevel/CDisplay.h"

namespace UC {

namespace {

// Effect unit 1 holds the ring modulator: its own parameters 7 to 11 are 60:17 to 60:21.
constexpr ZR46Widget kWidgets[] = {
    Slider(12, 33, 5, 0, ParameterOf(60, 19)),
    Slider(40, 33, 5, 1, ParameterOf(60, 20)),
    Slider(68, 33, 3, 2, ParameterOf(60, 21)),
    Slider(96, 33, 0, 3, ParameterOf(60, 18)),
    Slider(124, 33, 3, 4, ParameterOf(60, 17)),
    Label(38, 3, "RING MODULATOR", 28),
    Label(5, 86, "Attack", 28),
    Label(35, 86, "Decay", 28),
    Label(63, 86, "Depth", 28),
    Label(91, 86, "Speed", 28),
    Label(119, 86, "Mod", 28),
};

constexpr OneRowNeighbours<5> kNeighbours;

constexpr ZR46PageLayout kLayout{155, 103, kWidgets, sizeof kWidgets / sizeof kWidgets[0], kNeighbours.mRows, 5, nullptr};

}  // namespace

CZR46RingMod_FULL::CZR46RingMod_FULL(CConnectionDialog*) : CZR46ZoomPage(nullptr, kLayout) {}

// A bracket over Attack, Decay and Depth, and a line from it to an arrow over Speed.
void CZR46RingMod_FULL::DrawContent()
{
    SynthModuleDialog::DrawContent();
    const int16_t x = mBounds.x;
    const int16_t y = mBounds.y;
    const Colour grey = kDrawingGrey;
    CDisplay::DrawHLine(y + 28, x + 7, x + 89, grey);
    CDisplay::DrawVLine(x + 7, y + 29, y + 34, grey);
    CDisplay::DrawVLine(x + 89, y + 29, y + 34, grey);
    CDisplay::DrawVLine(x + 47, y + 20, y + 27, grey);
    CDisplay::DrawHLine(y + 20, x + 48, x + 104, grey);
    CDisplay::DrawVLine(x + 104, y + 21, y + 26, grey);
    const Colour background = CDisplay::GetDrawContext().background;
    CDisplay::SetBackgroundColour(grey);
    CDisplay::DrawTriangle(Rect{static_cast<int16_t>(x + 102), static_cast<int16_t>(y + 27), 5, 3}, 1);
    CDisplay::SetBackgroundColour(background);
}

}  // namespace UC
