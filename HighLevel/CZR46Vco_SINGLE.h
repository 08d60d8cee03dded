// The editor page of one ZR46 oscillator: for now its titled panel; its controls join with its own issue.
#pragma once

#include "HighLevel/SynthModuleDialog.h"

namespace UC {

class CZR46Vco_SINGLE : public SynthModuleDialog
{
public:
    explicit CZR46Vco_SINGLE(CConnectionDialog* inConnectionDialog) : SynthModuleDialog(inConnectionDialog)
    {
        SetWidth(110);
        SetHeight(175);
        SetTitle("Oscillator", true);
    }
};

}  // namespace UC
