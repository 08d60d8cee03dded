// Page "LFO Macro Edit".
#include "HighLevel/CMacroLFODialog.h"

namespace UC {
namespace {

constexpr const char* kCaptions[] = {"Frequency"};

}  // namespace

CMacroLFODialog::CMacroLFODialog() : CMacroKnobPage(kTemplateGroupLfo, "LFO Macro Edit", 50, kCaptions) {}

}  // namespace UC
