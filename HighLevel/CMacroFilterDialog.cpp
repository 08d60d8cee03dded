// Page "FILTER Macro Edit".
#include "HighLevel/CMacroFilterDialog.h"

namespace UC {
namespace {

constexpr const char* kCaptions[] = {"Frequency", "Resonance"};

}  // namespace

CMacroFilterDialog::CMacroFilterDialog() : CMacroKnobPage(kTemplateGroupFilter, "FILTER Macro Edit", 70, kCaptions) {}

}  // namespace UC
