// The ZR46 portamento zoom page.
#include "HighLevel/Template/ZR46/CZR46Porta.h"

#include "LowLevel/CDisplay.h"

namespace UC {

namespace {

using K = ZR46WidgetKind;

// Only Duration (57:12) and Porta/Gliss (57:11) are bound.
constexpr ZR46Widget kWidgets[] = {
    Label(8, 9, "Sustain Time", 30),
    Slider(26, 21, 1, 0, Unbound()),
    Label(10, 74, "Play Mode:", 30),
    Control(K::kValueBox, 11, 86, 50, 1, Unbound()),
    Label(78, 9, "Duration", 30),
    Slider(91, 21, 0, 2, ParameterOf(57, 12)),
    Label(73, 74, "Porta/Gliss:", 30),
    Control(K::kValueBox, 75, 86, 50, 3, ParameterOf(57, 11)),
    Label(138, 26, "Speed", 30),
    Label(173, 26, "Depth", 30),
    Control(K::kLightKnob, 144, 39, 19, 4, Unbound()),
    Control(K::kLightKnob, 179, 39, 19, 5, Unbound()),
    Label(138, 74, "Effect range:", 30),
    Control(K::kValueBox, 144, 86, 50, 6, Unbound()),
    RightLabel(29, 114, "Expression pedal:", 80),
    RightLabel(29, 132, "Footswitch:", 80),
    Control(K::kValueBox, 110, 115, 50, 7, Unbound()),
    Control(K::kValueBox, 110, 133, 50, 8, Unbound()),
};

// Row n belongs to the control with navigation number n, and -1 marks a direction with no
// neighbour. The moves are not all reversible: boxes 1, 3 and 6 lead down to 7, but 7 leads up
// only to 3.
constexpr NavigationRow kNeighbours[] = {
    UpDownLeftRight(-1, 1, -1, 2), UpDownLeftRight(0, 7, -1, 3),  UpDownLeftRight(-1, 3, 0, 4),
    UpDownLeftRight(2, 7, 1, 6),   UpDownLeftRight(-1, 6, 2, 5),  UpDownLeftRight(-1, 6, 4, -1),
    UpDownLeftRight(4, 7, 3, -1),  UpDownLeftRight(3, 8, -1, -1), UpDownLeftRight(7, -1, -1, -1),
};

// The 9 must agree with the rows of kNeighbours and with the control numbers 0 to 8 in kWidgets;
// the null bind order makes Update bind them in that order.
constexpr ZR46PageLayout kLayout{212, 158, kWidgets, sizeof kWidgets / sizeof kWidgets[0], kNeighbours, 9, nullptr};

// The section frames, relative to the page.
constexpr Rect kFrames[] = {{7, 7, 59, 95}, {71, 7, 59, 95}, {135, 7, 70, 95}, {7, 107, 198, 43}};

}  // namespace

CZR46Porta::CZR46Porta(CConnectionDialog*) : CZR46ZoomPage(nullptr, kLayout) {}

void CZR46Porta::DrawContent()
{
    // The base draws first so that the frames land on top of its output.
    SynthModuleDialog::DrawContent();
    const Colour foreground = CDisplay::GetDrawContext().foreground;
    // DrawRectangle is given no colour, so the grey goes through the shared draw context, whose
    // old foreground is put back after the loop.
    CDisplay::SetForegroundColour(kDrawingGrey);
    for (const Rect& frame : kFrames) {
        // The sums are of type int and need the casts inside the braces. With the page at (20, 10)
        // the first frame starts at (27, 17).
        CDisplay::DrawRectangle(Rect{static_cast<int16_t>(mBounds.x + frame.x), static_cast<int16_t>(mBounds.y + frame.y),
                                     frame.w, frame.h},
                                1);
    }
    CDisplay::SetForegroundColour(foreground);
}

}  // namespace UC
