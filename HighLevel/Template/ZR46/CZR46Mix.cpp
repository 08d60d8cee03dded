// The ZR46 mix zoom page.
#include "HighLevel/Template/ZR46/CZR46Mix.h"

namespace UC {

namespace {

// The sliders show the section; no parameter of the program is theirs.
constexpr ZR46Widget kWidgets[] = {
    Slider(10, 12, 5, 0, Unbound()),
    Slider(51, 12, 2, 1, Unbound()),
    Slider(92, 12, 4, 2, Unbound()),
    Label(10, 3, "I", 20),
    Label(10, 62, "II", 20),
    Label(0, 70, "Mix I/II", 40),
    Label(41, 70, "Brilliance", 40),
    Label(80, 70, "Resonance", 40),
};

constexpr OneRowNeighbours<3> kNeighbours;

constexpr ZR46PageLayout kLayout{130, 90, kWidgets, sizeof kWidgets / sizeof kWidgets[0], kNeighbours.mRows, 3, nullptr};

}  // namespace

CZR46Mix::CZR46Mix(CConnectionDialog*) : CZR46ZoomPage(nullptr, kLayout) {}

}  // namespace UC
