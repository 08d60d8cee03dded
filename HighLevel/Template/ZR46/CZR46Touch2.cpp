// The ZR46 second touch-response zoom page.
#include "HighLevel/Template/ZR46/CZR46Touch2.h"

#include "LowLevel/CDisplay.h"

namespace UC {

namespace {

using K = ZR46WidgetKind;

// The Bend slider is spelled out in full because it is of the disabled kind and has no binding. It
// still holds navigation number 0, so the aftertouch sliders start at 1.
constexpr ZR46Widget kWidgets[] = {
    ZR46Widget{K::kDisabledSlider, 11, 18, 18, 49, nullptr, 0, 0, 0, Unbound(), nullptr},
    Slider(51, 18, 0, 1, AmountOf(58, 1, 53, 2)),
    Slider(81, 18, 0, 2, AmountOf(58, 1, 44, 1)),
    Slider(111, 18, 2, 3, AmountOf(58, 1, 45, 1)),
    Label(35, 3, "TOUCH RESPONSE", 20),
    Label(7, 70, "Bend", 20),
    Label(47, 70, "Speed", 20),
    Label(79, 70, "VCO", 20),
    Label(109, 70, "VCF", 20),
    Label(3, 85, "Velocity", 20),
    Label(63, 85, "-Sub Osc-", 20),
    Label(62, 92, "Aftertouch", 20),
};

constexpr OneRowNeighbours<4> kNeighbours;

// The count of 4 includes the disabled slider.
constexpr ZR46PageLayout kLayout{140, 106, kWidgets, sizeof kWidgets / sizeof kWidgets[0], kNeighbours.mRows, 4, nullptr};

// A bracket of grey lines, ends included, open at the top.
void DrawBracket(int16_t inLeft, int16_t inRight, int16_t inTop, int16_t inBottom)
{
    CDisplay::DrawHLine(inBottom, inLeft, inRight, CZR46ZoomPage::kDrawingGrey);
    // The uprights stop one pixel above the base line, which already covers both corners. For top
    // 77 and bottom 82 they fill rows 77 to 81.
    CDisplay::DrawVLine(inLeft, inTop, inBottom - 1, CZR46ZoomPage::kDrawingGrey);
    CDisplay::DrawVLine(inRight, inTop, inBottom - 1, CZR46ZoomPage::kDrawingGrey);
}

}  // namespace

CZR46Touch2::CZR46Touch2(CConnectionDialog*) : CZR46ZoomPage(nullptr, kLayout) {}

// Brackets under the aftertouch sliders and under the Bend slider.
void CZR46Touch2::DrawContent()
{
    SynthModuleDialog::DrawContent();
    const int16_t x = mBounds.x;
    const int16_t y = mBounds.y;
    // Rows 77 to 82 put the bracket between the slider captions, placed at 70, and the group
    // captions, placed at 85. The brackets follow the base drawing so that they end up over it.
    DrawBracket(x + 47, x + 131, y + 77, y + 82);
    DrawBracket(x + 5, x + 33, y + 77, y + 82);
}

}  // namespace UC
