// The TV3 zoom page of the amplifier: the level slider and the inverted four-way LFO switch.
#include "HighLevel/Template/TV3/CTV3ZoomVCA.h"

#include "LowLevel/CDialog.h"

namespace UC {
namespace {

// In navigation order; the rank is the binding order.
constexpr TV3Control kControls[] = {
    TV3Slider(13, 14, 42),
    TV3Switch(4, 48, 46, ParameterOf(79, 17), 1, true),
};
const TV3Caption kCaptions[] = {{"LEVEL", 9, 30, 30}, {"LFO", 39, 26, 30}, {"MOD", 39, 34, 30}, {"3", 61, 46, 8},
                                {"2", 61, 57, 8},     {"1", 61, 68, 8},    {"0", 61, 79, 8}};

const TV3PageLayout kLayout = {
    "VCA",  75, 99, TV3TitleKind::kSectionLabel, 50, kControls, TV3Count(kControls), kCaptions, TV3Count(kCaptions),
    nullptr};

}  // namespace

CTV3ZoomVCA::CTV3ZoomVCA(CConnectionDialog*, CConnectionDialog*) : CTV3ZoomPage(kLayout) {}

}  // namespace UC
