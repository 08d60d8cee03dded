// Page "ENVELOPE Macro Edit".
#include "HighLevel/CMacroEnvDialog.h"

namespace UC {
namespace {

constexpr const char* kCaptions[] = {"Attack", "Decay", "Sustain", "Release"};

}  // namespace

CMacroEnvDialog::CMacroEnvDialog() : CMacroKnobPage(kTemplateGroupEnv, "ENVELOPE Macro Edit", 150, kCaptions) {}

}  // namespace UC
