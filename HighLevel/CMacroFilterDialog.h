// Page "FILTER Macro Edit": two macro knobs beside the macro page base's target list and control type.
#pragma once

#include "HighLevel/CMacroDialogBaseClass.h"

namespace UC {

class CMacroFilterDialog : public CMacroKnobPage<2>
{
public:
    CMacroFilterDialog();
};

}  // namespace UC
