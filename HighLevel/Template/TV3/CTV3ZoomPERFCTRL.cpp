// The TV3 zoom page of the performance controls: the bender and LFO switches; their sliders, knobs and lower switches
// are bound to nothing.
#include "HighLevel/Template/TV3/CTV3ZoomPERFCTRL.h"

#include "LowLevel/CDialog.h"

namespace UC {
namespace {

// In navigation order; the rank is the binding order.
constexpr TV3Control kControls[] = {
    TV3Switch(2, 11, 33, ParameterOf(79, 21), 1),
    TV3Switch(2, 25, 33, ParameterOf(79, 22), 2),
    TV3Switch(2, 46, 33, ParameterOf(79, 23), 3),
    TV3Switch(2, 70, 33, ParameterOf(79, 24), 4),
    TV3Switch(2, 94, 33, ParameterOf(79, 25), 5),
    TV3Knob(129, 33),
    TV3Knob(172, 33),
    TV3Slider(23, 13, 60),
    TV3Slider(24, 42, 60),
    TV3Slider(25, 66, 60),
    TV3Slider(26, 90, 60),
    TV3Switch(2, 133, 60),
    TV3Switch(3, 176, 60),
    TV3Switch(2, 133, 102),
};
const TV3Caption kCaptions[] = {{"BEND", 24, 3, 20},        {"VCO", 13, 13, 20},         {"VCF", 42, 13, 20},
                                {"VCO", 66, 13, 20},        {"VCF", 90, 13, 20},         {"1", 7, 23, 20},
                                {"2", 21, 23, 20},          {"MOD", 66, 23, 20},         {"MOD", 90, 23, 20},
                                {"OFF", 106, 35, 20},       {"ON", 106, 45, 20},         {"LFO MOD", 114, 13, 50},
                                {"RISE TIME", 114, 23, 50}, {"PORTAMENTO", 157, 13, 50}, {"VCO", 13, 109, 19},
                                {"VCF", 42, 109, 19},       {"VCO", 66, 109, 19},        {"VCF", 90, 109, 19},
                                {"BEND", 27, 119, 20},      {"LFO MOD", 63, 119, 50},    {"UPPER", 189, 61, 25},
                                {"OFF", 189, 71, 25},       {"ON", 189, 81, 25}};

constexpr int8_t kNone = -1;
// Two rows and a column: the switches over the sliders, the knobs over the switches at their right.
const NavigationRow kNeighbours[] = {
    {kNone, 1, kNone, 7}, {0, 2, kNone, 7},      {1, 3, kNone, 8},     {2, 4, kNone, 9},       {3, 5, kNone, 10},
    {4, 6, kNone, 11},    {5, kNone, kNone, 12}, {kNone, 8, 0, kNone}, {7, 9, 2, kNone},       {8, 10, 3, kNone},
    {9, 11, 4, kNone},    {10, 12, 5, 13},       {11, kNone, 6, 13},   {10, kNone, 11, kNone},
};

const TV3PageLayout kLayout = {
    nullptr,    220, 135, TV3TitleKind::kNone, 0, kControls, TV3Count(kControls), kCaptions, TV3Count(kCaptions),
    kNeighbours};

}  // namespace

CTV3ZoomPERFCTRL::CTV3ZoomPERFCTRL(CConnectionDialog*, CConnectionDialog*) : CTV3ZoomPage(kLayout) {}

}  // namespace UC
