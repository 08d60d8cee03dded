// The ZR46 touch-response zoom page.
#include "HighLevel/Template/ZR46/CZR46Touch1.h"

namespace UC {

namespace {

// In each row the first pair is velocity (0:5), the second aftertouch (58:1); "brill" leads the
// linked low-pass amount of its channel.
constexpr ZR46Widget kWidgets[] = {
    Line(0, 86, 105, 0),
    Label(7, 0, "Touch Response I", 20),
    Slider(7, 13, 2, 0, AmountOf(0, 5, 10, 1)),
    Slider(30, 13, 3, 1, AmountOf(0, 5, 22, 2)),
    Slider(53, 13, 2, 2, AmountOf(58, 1, 10, 1)),
    Slider(76, 13, 3, 3, AmountOf(58, 1, 22, 2)),
    Label(6, 65, "brill", 20),
    Label(29, 65, "level", 20),
    Label(52, 65, "brill", 20),
    Label(75, 65, "level", 20),
    Label(7, 72, "Velocity  Aftertouch", 20),
    Label(6, 86, "Touch Response II", 20),
    Label(6, 151, "brill", 20),
    Label(29, 151, "level", 20),
    Label(52, 151, "brill", 20),
    Label(75, 151, "level", 20),
    Label(7, 160, "Velocity  Aftertouch", 20),
    Slider(7, 99, 2, 4, AmountOf(0, 5, 12, 1)),
    Slider(30, 99, 3, 5, AmountOf(0, 5, 23, 2)),
    Slider(53, 99, 2, 6, AmountOf(58, 1, 12, 1)),
    Slider(76, 99, 3, 7, AmountOf(58, 1, 23, 2)),
};

constexpr TwoRowNeighbours<4> kNeighbours;

// Each channel binds its two cut-off amounts first, then its two levels.
constexpr int8_t kBindOrder[] = {0, 2, 1, 3, 4, 6, 5, 7};

constexpr ZR46PageLayout kLayout{105, 172, kWidgets, sizeof kWidgets / sizeof kWidgets[0], kNeighbours.mRows, 8, kBindOrder};

}  // namespace

CZR46Touch1::CZR46Touch1(CConnectionDialog*) : CZR46ZoomPage(nullptr, kLayout) {}

}  // namespace UC
