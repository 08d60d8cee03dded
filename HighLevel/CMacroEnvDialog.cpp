// Page "ENVELOPE Macro Edit".
#include "HighLevel/CMacroEnvDialog.h"

namespace UC {
namespace {

constexpr const char* kCaptions[CMacroEnvDialog::kKnobCount] = {"Attack", "Decay", "Sustain", "Release"};

}  // namespace

CMacroEnvDialog::CMacroEnvDialog() : CMacroDialogBaseClass(kTemplateGroupEnv)
{
    BuildMacroPanel("ENVELOPE Macro Edit", 150, kCaptions, kKnobCount, mPanel, mCaptions, mKnobs);
}

void CMacroEnvDialog::Update()
{
    BindMacroKnobs(mKnobs, kKnobCount);
    CMacroDialogBaseClass::Update();
}

}  // namespace UC
