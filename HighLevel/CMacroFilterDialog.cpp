// Page "FILTER Macro Edit".
#include "HighLevel/CMacroFilterDialog.h"

namespace UC {
namespace {

constexpr const char* kCaptions[CMacroFilterDialog::kKnobCount] = {"Frequency", "Resonance"};

}  // namespace

CMacroFilterDialog::CMacroFilterDialog() : CMacroDialogBaseClass(kTemplateGroupFilter)
{
    BuildMacroPanel("FILTER Macro Edit", 70, kCaptions, kKnobCount, mPanel, mCaptions, mKnobs);
}

void CMacroFilterDialog::Update()
{
    BindMacroKnobs(mKnobs, kKnobCount);
    CMacroDialogBaseClass::Update();
}

}  // namespace UC
