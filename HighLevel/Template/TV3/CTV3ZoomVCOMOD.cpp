// The TV3 zoom page of the VCO modulator: the LFO and envelope depths, their destination and the pulse-width
// modulation.
#include "HighLevel/Template/TV3/CTV3ZoomVCOMOD.h"

#include "LowLevel/CDialog.h"

namespace UC {
namespace {

// In navigation order; the rank is the binding order.
constexpr TV3Control kControls[] = {
    TV3Slider(3, 12, 51, ParameterOf(79, 8), 3),   TV3Slider(4, 44, 51, ParameterOf(79, 9), 4),
    TV3Switch(3, 76, 60, ParameterOf(79, 7), 1),   TV3Slider(5, 117, 51, ParameterOf(79, 11), 5),
    TV3Switch(3, 149, 60, ParameterOf(79, 10), 2),
};
const TV3Caption kCaptions[] = {{"FREQ MOD.", 34, 19, 30}, {"LFO", 7, 30, 30},    {"MOD", 7, 38, 30},
                                {"ENV", 39, 30, 30},       {"MOD", 39, 38, 30},   {"VCO-1", 89, 60, 30},
                                {"BOTH", 89, 71, 30},      {"VCO-2", 89, 82, 30}, {"LFO", 162, 60, 30},
                                {"MANU", 162, 71, 30},     {"ENV", 162, 82, 30},  {"PULSE WIDTH", 109, 30, 59},
                                {"MOD", 109, 38, 59}};

const TV3PageLayout kLayout = {
    "VCO MODULATOR",     190,    109, TV3TitleKind::kSectionLabel, 130, kControls, TV3Count(kControls), kCaptions,
    TV3Count(kCaptions), nullptr};

}  // namespace

CTV3ZoomVCOMOD::CTV3ZoomVCOMOD(CConnectionDialog*, CConnectionDialog*) : CTV3ZoomPage(kLayout) {}

}  // namespace UC
