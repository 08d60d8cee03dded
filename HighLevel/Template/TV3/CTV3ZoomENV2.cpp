// The TV3 zoom page of ENV-2: attack, decay, sustain and release and key follow.
#include "HighLevel/Template/TV3/CTV3ZoomENV2.h"

#include "LowLevel/CDialog.h"

namespace UC {
namespace {

// In navigation order; the rank is the binding order.
constexpr TV3Control kControls[] = {
    TV3Slider(18, 11, 42, ParameterOf(15, 8), 1),  TV3Slider(19, 42, 42, ParameterOf(15, 9), 2),
    TV3Slider(20, 73, 42, ParameterOf(15, 11), 3), TV3Slider(21, 104, 42, ParameterOf(15, 10), 4),
    TV3Switch(2, 135, 58, ParameterOf(79, 20), 5),
};
const TV3Caption kCaptions[] = {{"A", 16, 30, 10},    {"D", 47, 30, 10},    {"S", 78, 30, 10},
                                {"R", 109, 30, 10},   {"KEY", 126, 28, 30}, {"FOLLOW", 126, 36, 30},
                                {"OFF", 126, 46, 30}, {"ON", 126, 82, 30}};

const TV3PageLayout kLayout = {
    "ENV-2", 160, 99, TV3TitleKind::kSectionLabel, 80, kControls, TV3Count(kControls), kCaptions, TV3Count(kCaptions),
    nullptr};

}  // namespace

CTV3ZoomENV2::CTV3ZoomENV2(CConnectionDialog*, CConnectionDialog*) : CTV3ZoomPage(kLayout) {}

}  // namespace UC
