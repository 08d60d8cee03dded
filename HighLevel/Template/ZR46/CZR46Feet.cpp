// The ZR46 footage zoom page.
#include "HighLevel/Template/ZR46/CZR46Feet.h"

namespace UC {

namespace {

// The footage marks are fixed labels between the sliders, one every 8 pixels.
constexpr ZR46Widget kWidgets[] = {
    Slider(12, 20, 0, 0, ParameterOf(1, 7)),
    Slider(67, 20, 0, 1, ParameterOf(4, 7)),
    Label(16, 3, "I   FEET    II", 20),
    Label(32, 19, "16'", 35),
    Label(32, 27, "8'", 35),
    Label(32, 35, "6' 1/3", 35),
    Label(32, 43, "4'", 35),
    Label(32, 51, "2' 2/3", 35),
    Label(32, 59, "2'", 35),
};

constexpr OneRowNeighbours<2> kNeighbours;

constexpr ZR46PageLayout kLayout{97, 80, kWidgets, sizeof kWidgets / sizeof kWidgets[0], kNeighbours.mRows, 2, nullptr};

}  // namespace

CZR46Feet::CZR46Feet(CConnectionDialog*) : CZR46ZoomPage(nullptr, kLayout) {}

}  // namespace UC
