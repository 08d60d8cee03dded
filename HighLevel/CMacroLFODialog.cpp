// Page "LFO Macro Edit".
#include "HighLevel/CMacroLFODialog.h"

namespace UC {
namespace {

constexpr const char* kCaptions[CMacroLFODialog::kKnobCount] = {"Frequency"};

}  // namespace

CMacroLFODialog::CMacroLFODialog() : CMacroDialogBaseClass(kTemplateGroupLfo)
{
    BuildMacroPanel("LFO Macro Edit", 50, kCaptions, kKnobCount, mPanel, mCaptions, mKnobs);
}

void CMacroLFODialog::Update()
{
    BindMacroKnobs(mKnobs, kKnobCount);
    CMacroDialogBaseClass::Update();
}

}  // namespace UC
