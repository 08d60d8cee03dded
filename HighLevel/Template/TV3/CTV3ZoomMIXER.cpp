// The TV3 zoom page of the VCO mixer: the VCO-1 level.
#include "HighLevel/Template/TV3/CTV3ZoomMIXER.h"

#include "LowLevel/CDialog.h"

namespace UC {
namespace {

// In navigation order; the rank is the binding order.
constexpr TV3Control kControls[] = {
    TV3Knob(30, 58, ParameterOf(30, 7), 1),
};
const TV3Caption kCaptions[] = {
    {"SOURCE", 24, 28, 32}, {"MIX", 24, 36, 32}, {"VCO-1", 5, 83, 32}, {"VCO-2", 42, 83, 32}};

const TV3PageLayout kLayout = {
    "MIX",  80, 99, TV3TitleKind::kSectionLabel, 50, kControls, TV3Count(kControls), kCaptions, TV3Count(kCaptions),
    nullptr};

}  // namespace

CTV3ZoomMIXER::CTV3ZoomMIXER(CConnectionDialog*, CConnectionDialog*) : CTV3ZoomPage(kLayout) {}

}  // namespace UC
