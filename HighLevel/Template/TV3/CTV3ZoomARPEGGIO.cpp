// The TV3 zoom page of the arpeggiator: the rate and the lamp buttons of its range and mode.
#include "HighLevel/Template/TV3/CTV3ZoomARPEGGIO.h"

#include "LowLevel/CDialog.h"

namespace UC {
namespace {

// In navigation order; the rank is the binding order.
constexpr TV3Control kControls[] = {
    TV3Slider(22, 9, 20, ParameterOf(69, 12), 1),
    TV3Button(1, kTV3Orange, 38, 30, ParameterOf(69, 10), 2),
    TV3Button(2, kTV3Orange, 61, 30, ParameterOf(69, 10), 3),
    TV3Button(3, kTV3Orange, 84, 30, ParameterOf(69, 10), 4),
    TV3Button(4, kTV3Orange, 107, 30, ParameterOf(69, 10), 5),
    TV3Button(5, kTV3Yellow, 135, 30, ParameterOf(69, 9), 6),
    TV3Button(6, kTV3Yellow, 158, 30, ParameterOf(69, 9), 7),
    TV3Button(7, kTV3Yellow, 181, 30, ParameterOf(69, 9), 8),
    TV3Button(8, kTV3Yellow, 204, 30, ParameterOf(69, 9), 9),
};
const TV3Caption kCaptions[] = {{"RATE", 4, 10, 30},   {"1", 33, 20, 30},    {"2", 56, 20, 30},
                                {"3", 79, 20, 30},     {"4", 102, 20, 30},   {"UP", 130, 20, 30},
                                {"DOWN", 153, 20, 30}, {"U&D", 176, 20, 30}, {"RDM", 199, 20, 30},
                                {"RANGE", 67, 70, 30}, {"MODE", 164, 69, 30}};

const TV3PageLayout kLayout = {
    "ARPEGGIO",          240,    80, TV3TitleKind::kCaption, 0, kControls, TV3Count(kControls), kCaptions,
    TV3Count(kCaptions), nullptr};

}  // namespace

CTV3ZoomARPEGGIO::CTV3ZoomARPEGGIO(CConnectionDialog*, CConnectionDialog*) : CTV3ZoomPage(kLayout) {}

}  // namespace UC
