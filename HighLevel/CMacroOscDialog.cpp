// Page "OSCILLATOR Macro Edit".
#include "HighLevel/CMacroOscDialog.h"

namespace UC {
namespace {

constexpr const char* kCaptions[CMacroOscDialog::kKnobCount] = {"Frequency", "Tune"};

}  // namespace

CMacroOscDialog::CMacroOscDialog() : CMacroDialogBaseClass(kTemplateGroupOsc)
{
    BuildMacroPanel("OSCILLATOR Macro Edit", 70, kCaptions, kKnobCount, mPanel, mCaptions, mKnobs);
}

void CMacroOscDialog::Update()
{
    BindMacroKnobs(mKnobs, kKnobCount);
    CMacroDialogBaseClass::Update();
}

}  // namespace UC
