// The ZR46 amplifier zoom page.
#include "HighLevel/Template/ZR46/CZR46Vca_FULL.h"

namespace UC {

namespace {

// Sliders stand 21 pixels apart from x = 7; section II stands 86 pixels below section I.
constexpr ZR46Widget kWidgets[] = {
    Line(0, 86, 160, 0),
    Label(70, 0, "VCA I", 20),
    Slider(7, 13, 3, 0, AmountOf(11, 0, 22, 0)),
    Slider(28, 13, 3, 1, AmountOf(1, 0, 22, 0)),
    Slider(49, 13, 5, 2, ParameterOf(15, 8)),
    Slider(70, 13, 5, 3, ParameterOf(15, 9)),
    Slider(91, 13, 5, 4, ParameterOf(15, 11)),
    Slider(112, 13, 1, 5, ParameterOf(15, 10)),
    Slider(133, 13, 3, 6, ParameterOf(59, 7)),
    Label(7, 65, "VCF", 20),
    Label(5, 72, "level", 20),
    Label(28, 65, "sin", 20),
    Label(26, 72, "level", 20),
    Label(49, 65, "A", 20),
    Label(70, 65, "D", 20),
    Label(91, 65, "S", 20),
    Label(112, 65, "R", 20),
    Label(133, 65, "out", 20),
    Label(131, 72, "level", 20),
    Label(69, 86, "VCA II", 20),
    Slider(7, 99, 3, 7, AmountOf(13, 0, 23, 0)),
    Slider(28, 99, 3, 8, AmountOf(4, 0, 23, 0)),
    Slider(49, 99, 5, 9, ParameterOf(17, 8)),
    Slider(70, 99, 5, 10, ParameterOf(17, 9)),
    Slider(91, 99, 5, 11, ParameterOf(17, 11)),
    Slider(112, 99, 1, 12, ParameterOf(17, 10)),
    Slider(133, 99, 3, 13, ParameterOf(59, 11)),
    Label(7, 151, "VCF", 20),
    Label(5, 158, "level", 20),
    Label(28, 151, "sin", 20),
    Label(26, 158, "level", 20),
    Label(49, 151, "A", 20),
    Label(70, 151, "D", 20),
    Label(91, 151, "S", 20),
    Label(112, 151, "R", 20),
    Label(133, 151, "out", 20),
    Label(131, 158, "level", 20),
};

// Two rows of seven fit because the sliders are numbered left to right through section I, then
// section II: slider n and slider n + 7 share an x and a role, as 2 and 9 do for attack. Numbers
// follow the screen and not the parameters, so S (15:11) is 4 and R (15:10) is 5.
constexpr TwoRowNeighbours<7> kNeighbours;

constexpr ZR46PageLayout kLayout{160, 172, kWidgets, sizeof kWidgets / sizeof kWidgets[0], kNeighbours.mRows, 14, nullptr};

}  // namespace

CZR46Vca_FULL::CZR46Vca_FULL(CConnectionDialog*) : CZR46ZoomPage(nullptr, kLayout) {}

}  // namespace UC
