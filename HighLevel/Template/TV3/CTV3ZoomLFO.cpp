// The TV3 zoom page of the LFO: rate, delay and the waveform selector.
#include "HighLevel/Template/TV3/CTV3ZoomLFO.h"

#include "LowLevel/CDialog.h"

namespace UC {
namespace {

// In navigation order; the rank is the binding order.
constexpr TV3Control kControls[] = {
    TV3Slider(1, 25, 42, ParameterOf(53, 8), 1),
    TV3Slider(2, 70, 42, ParameterOf(53, 13), 2),
    TV3Knob(115, 58, ParameterOf(79, 27), 3),
};
const TV3Caption kCaptions[] = {
    {"RATE", 20, 30, 30}, {"DELAY", 65, 22, 30}, {"TIME", 65, 30, 30}, {"WAVE", 110, 22, 30}, {"FORM", 110, 30, 30}};

const TV3PageLayout kLayout = {
    "LFO",  162, 99, TV3TitleKind::kSectionLabel, 50, kControls, TV3Count(kControls), kCaptions, TV3Count(kCaptions),
    nullptr};

}  // namespace

CTV3ZoomLFO::CTV3ZoomLFO(CConnectionDialog*, CConnectionDialog*) : CTV3ZoomPage(kLayout) {}

}  // namespace UC
