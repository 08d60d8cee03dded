// Page "OSCILLATOR Macro Edit": two macro knobs beside the macro page base's target list and control type.
#pragma once

#include "HighLevel/CMacroDialogBaseClass.h"

namespace UC {

class CMacroOscDialog : public CMacroKnobPage<2>
{
public:
    CMacroOscDialog();
};

}  // namespace UC
