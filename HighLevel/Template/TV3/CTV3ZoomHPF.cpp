// The TV3 zoom page of the high-pass filter: its cut-off frequency.
#include "HighLevel/Template/TV3/CTV3ZoomHPF.h"

#include "LowLevel/CDialog.h"

namespace UC {
namespace {

// In navigation order; the rank is the binding order.
constexpr TV3Control kControls[] = {
    TV3Slider(7, 30, 42, ParameterOf(10, 7), 1),
};
const TV3Caption kCaptions[] = {{"CUT OFF", 20, 22, 40}, {"FREQ", 20, 30, 40}};

const TV3PageLayout kLayout = {
    "HPF",  80, 99, TV3TitleKind::kSectionLabel, 50, kControls, TV3Count(kControls), kCaptions, TV3Count(kCaptions),
    nullptr};

}  // namespace

CTV3ZoomHPF::CTV3ZoomHPF(CConnectionDialog*, CConnectionDialog*) : CTV3ZoomPage(kLayout) {}

}  // namespace UC
