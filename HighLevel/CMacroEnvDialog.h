// Page "ENVELOPE Macro Edit": four macro knobs beside the macro page base's target list and control type.
#pragma once

#include "HighLevel/CMacroDialogBaseClass.h"

namespace UC {

class CMacroEnvDialog : public CMacroKnobPage<4>
{
public:
    CMacroEnvDialog();
};

}  // namespace UC
