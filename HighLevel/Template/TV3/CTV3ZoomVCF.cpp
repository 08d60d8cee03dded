// The TV3 zoom page of the low-pass filter: cut-off, resonance, slope, the envelope and LFO amounts and the envelope
// switch.
#include "HighLevel/Template/TV3/CTV3ZoomVCF.h"

#include "LowLevel/CDialog.h"

namespace UC {
namespace {

// In navigation order; the rank is the binding order.
constexpr TV3Control kControls[] = {
    TV3Slider(8, 11, 42, ParameterOf(11, 7), 1),
    TV3Slider(9, 40, 42, ParameterOf(11, 8), 2),
    TV3Switch(2, 69, 58, ParameterOf(79, 15), 5),
    TV3Slider(10, 91, 42, AmountOf(14, 0, 11, 1), 3),
    TV3Switch(2, 120, 58, ParameterOf(79, 16), 6),
    TV3Slider(11, 140, 42, AmountOf(53, 0, 11, 1), 4),
    TV3Slider(12, 169, 42),
};
const TV3Caption kCaptions[] = {{"CUT OFF", 1, 22, 40}, {"FREQ", 1, 30, 40},  {"RES", 30, 30, 40},
                                {"SLOPE", 55, 30, 40},  {"-12", 55, 46, 40},  {"-24", 55, 82, 40},
                                {"ENV", 81, 22, 40},    {"MOD", 81, 30, 40},  {"LFO", 130, 22, 40},
                                {"MOD", 130, 30, 40},   {"KEY", 159, 22, 40}, {"FOLLOW", 159, 30, 40}};

const TV3PageLayout kLayout = {
    "VCF",  200, 100, TV3TitleKind::kSectionLabel, 50, kControls, TV3Count(kControls), kCaptions, TV3Count(kCaptions),
    nullptr};

}  // namespace

CTV3ZoomVCF::CTV3ZoomVCF(CConnectionDialog*, CConnectionDialog*) : CTV3ZoomPage(kLayout) {}

}  // namespace UC
