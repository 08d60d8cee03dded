// Page "LFO Macro Edit": one macro knob beside the macro page base's target list and control type.
#pragma once

#include "HighLevel/CMacroDialogBaseClass.h"

namespace UC {

class CMacroLFODialog : public CMacroKnobPage<1>
{
public:
    CMacroLFODialog();
};

}  // namespace UC
