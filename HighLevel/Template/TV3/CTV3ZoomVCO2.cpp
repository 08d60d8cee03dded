// The TV3 zoom page of VCO-2: sync, low range, the re-mapped coarse tune, fine tune and the waveform selector.
#include "HighLevel/Template/TV3/CTV3ZoomVCO2.h"

#include "LowLevel/CDialog.h"

namespace UC {
namespace {

// In navigation order; the rank is the binding order.
constexpr TV3Control kControls[] = {
    TV3Switch(2, 20, 58, ParameterOf(79, 13), 1), TV3Switch(2, 51, 58, ParameterOf(79, 14), 2),
    TV3Knob(82, 58, ParameterOf(2, 10), 3),       TV3Knob(121, 58, ParameterOf(2, 9), 4),
    TV3Knob(160, 58, ParameterOf(79, 29), 5),
};
const TV3Caption kCaptions[] = {{"SYNC", 11, 28, 30},  {"OFF", 11, 46, 30},    {"ON", 11, 83, 30},
                                {"RANGE", 56, 28, 40}, {"NORMAL", 37, 46, 40}, {"LOW FREQ", 37, 83, 40},
                                {"FINE", 116, 28, 30}, {"TUNE", 116, 36, 30},  {"WAVEFORM", 145, 36, 50}};

const TV3PageLayout kLayout = {
    "VCO-2", 200, 99, TV3TitleKind::kSectionLabel, 60, kControls, TV3Count(kControls), kCaptions, TV3Count(kCaptions),
    nullptr};

}  // namespace

CTV3ZoomVCO2::CTV3ZoomVCO2(CConnectionDialog*, CConnectionDialog*) : CTV3ZoomPage(kLayout) {}

}  // namespace UC
