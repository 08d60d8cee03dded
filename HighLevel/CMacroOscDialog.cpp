// Page "OSCILLATOR Macro Edit".
#include "HighLevel/CMacroOscDialog.h"

namespace UC {
namespace {

constexpr const char* kCaptions[] = {"Frequency", "Tune"};

}  // namespace

CMacroOscDialog::CMacroOscDialog() : CMacroKnobPage(kTemplateGroupOsc, "OSCILLATOR Macro Edit", 70, kCaptions) {}

}  // namespace UC
