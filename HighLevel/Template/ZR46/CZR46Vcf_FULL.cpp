// The ZR46 filter zoom page.
#include "HighLevel/Template/ZR46/CZR46Vcf_FULL.h"

namespace UC {

namespace {

// Sliders stand 21 pixels apart from x = 7, each caption 1 pixel left of its slider and 52 below its
// top; section II stands 80 pixels below section I.
constexpr ZR46Widget kWidgets[] = {
    Line(0, 80, 202, 0),
    Label(93, 0, "VCF I", 20),
    Slider(7, 13, 2, 0, ParameterOf(10, 7)),
    Slider(28, 13, 4, 1, ParameterOf(10, 8)),
    Slider(49, 13, 2, 2, ParameterOf(11, 7)),
    Slider(70, 13, 4, 3, ParameterOf(11, 8)),
    Slider(91, 13, 5, 4, ParameterOf(14, 14)),
    Slider(112, 13, 5, 5, ParameterOf(14, 13)),
    Slider(133, 13, 5, 6, ParameterOf(14, 8)),
    Slider(154, 13, 5, 7, ParameterOf(14, 9)),
    Slider(175, 13, 1, 8, ParameterOf(14, 10)),
    Label(6, 65, "HPF", 20),
    Label(27, 65, "res", 20),
    Label(48, 65, "LPF", 20),
    Label(69, 65, "res", 20),
    Label(90, 65, "IL", 20),
    Label(111, 65, "AL", 20),
    Label(132, 65, "A", 20),
    Label(153, 65, "D", 20),
    Label(174, 65, "R", 20),
    Label(92, 80, "VCF II", 20),
    Slider(7, 93, 2, 9, ParameterOf(12, 7)),
    Slider(28, 93, 4, 10, ParameterOf(12, 8)),
    Slider(49, 93, 2, 11, ParameterOf(13, 7)),
    Slider(70, 93, 4, 12, ParameterOf(13, 8)),
    Slider(91, 93, 5, 13, ParameterOf(16, 14)),
    Slider(112, 93, 5, 14, ParameterOf(16, 13)),
    Slider(133, 93, 5, 15, ParameterOf(16, 8)),
    Slider(154, 93, 5, 16, ParameterOf(16, 9)),
    Slider(175, 93, 1, 17, ParameterOf(16, 10)),
    Label(6, 145, "HPF", 20),
    Label(27, 145, "res", 20),
    Label(48, 145, "LPF", 20),
    Label(69, 145, "res", 20),
    Label(90, 145, "IL", 20),
    Label(111, 145, "AL", 20),
    Label(132, 145, "A", 20),
    Label(153, 145, "D", 20),
    Label(174, 145, "R", 20),
};

constexpr TwoRowNeighbours<9> kNeighbours;

// The height is twice the 80 pixels of a section. The 18 covers both rows of nine and has to
// change together with the template argument and the slider numbers, since the constructor leaves
// a control numbered 18 or above out of navigation and binding.
constexpr ZR46PageLayout kLayout{202, 160, kWidgets, sizeof kWidgets / sizeof kWidgets[0], kNeighbours.mRows, 18, nullptr};

}  // namespace

CZR46Vcf_FULL::CZR46Vcf_FULL(CConnectionDialog*) : CZR46ZoomPage(nullptr, kLayout) {}

}  // namespace UC
