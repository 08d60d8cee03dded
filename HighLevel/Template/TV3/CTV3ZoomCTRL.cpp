// The TV3 zoom page of the control section: the volume and the expression-pedal switch.
#include "HighLevel/Template/TV3/CTV3ZoomCTRL.h"

#include "LowLevel/CDialog.h"

namespace UC {
namespace {

// In navigation order; the rank is the binding order.
constexpr TV3Control kControls[] = {
    TV3Knob(18, 58, ParameterOf(59, 7), 1),
    TV3Switch(2, 55, 58, ParameterOf(79, 12), 2),
};
const TV3Caption kCaptions[] = {
    {"VOLUME", 13, 34, 30}, {"EXP", 46, 26, 30}, {"PEDAL", 46, 34, 30}, {"VCA", 46, 48, 30}, {"VCF", 46, 82, 30}};

const TV3PageLayout kLayout = {
    "CTRL", 86, 98, TV3TitleKind::kSectionLabel, 50, kControls, TV3Count(kControls), kCaptions, TV3Count(kCaptions),
    nullptr};

}  // namespace

CTV3ZoomCTRL::CTV3ZoomCTRL(CConnectionDialog*, CConnectionDialog*) : CTV3ZoomPage(kLayout) {}

}  // namespace UC
