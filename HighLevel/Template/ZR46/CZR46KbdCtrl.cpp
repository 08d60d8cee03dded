// The ZR46 keyboard-control zoom page.
#include "HighLevel/Template/ZR46/CZR46KbdCtrl.h"

namespace UC {

namespace {

// The template stores the low-key slopes reversed and the high-key slopes forward.
constexpr ZR46Widget kWidgets[] = {
    Slider(7, 26, 2, 0, ParameterOf(0, 27)),
    Slider(37, 26, 2, 1, ParameterOf(0, 25)),
    Slider(67, 26, 3, 2, ParameterOf(0, 20)),
    Slider(97, 26, 3, 3, ParameterOf(0, 18)),
    Label(21, 3, "KEYBOARD CONTROL", 30),
    Label(12, 14, "Brilliance", 30),
    Label(77, 14, "Level", 30),
    Label(6, 78, "Low   High", 30),
    Label(66, 78, "Low   High", 30),
};

constexpr OneRowNeighbours<4> kNeighbours;

constexpr ZR46PageLayout kLayout{124, 92, kWidgets, sizeof kWidgets / sizeof kWidgets[0], kNeighbours.mRows, 4, nullptr};

}  // namespace

CZR46KbdCtrl::CZR46KbdCtrl(CConnectionDialog*) : CZR46ZoomPage(nullptr, kLayout) {}

}  // namespace UC
