// The TV3 zoom page of ENV-1: attack, decay, sustain and release, key follow and the polarity switch.
#include "HighLevel/Template/TV3/CTV3ZoomENV1.h"

#include "LowLevel/CDialog.h"

namespace UC {
namespace {

// In navigation order; the rank is the binding order.
constexpr TV3Control kControls[] = {
    TV3Slider(14, 11, 42, ParameterOf(14, 8), 1),  TV3Slider(15, 42, 42, ParameterOf(14, 9), 2),
    TV3Slider(16, 73, 42, ParameterOf(14, 11), 3), TV3Slider(17, 104, 42, ParameterOf(14, 10), 4),
    TV3Switch(2, 135, 58, ParameterOf(79, 18), 5), TV3Switch(2, 162, 58),
};
const TV3Caption kCaptions[] = {{"A", 16, 30, 10},    {"D", 47, 30, 10},    {"S", 78, 30, 10},
                                {"R", 109, 30, 10},   {"KEY", 126, 28, 30}, {"FOLLOW", 126, 36, 30},
                                {"OFF", 126, 46, 30}, {"ON", 126, 82, 30},  {"POLAR.", 153, 28, 30}};

const TV3PageLayout kLayout = {
    "ENV-1", 186, 99, TV3TitleKind::kSectionLabel, 80, kControls, TV3Count(kControls), kCaptions, TV3Count(kCaptions),
    nullptr};

}  // namespace

CTV3ZoomENV1::CTV3ZoomENV1(CConnectionDialog*, CConnectionDialog*) : CTV3ZoomPage(kLayout) {}

}  // namespace UC
