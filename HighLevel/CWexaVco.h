// The editor page of one Wexa oscillator: for now its titled panel; its controls join with its own issue.
#pragma once

#include "HighLevel/SynthModuleDialog.h"

namespace UC {

class CWexaVco : public SynthModuleDialog
{
public:
    explicit CWexaVco(CConnectionDialog* inConnectionDialog) : SynthModuleDialog(inConnectionDialog)
    {
        SetWidth(100);
        SetHeight(175);
        SetTitle("Oscillator", true);
    }
};

}  // namespace UC
