// The editor page of one Dravik oscillator: for now its titled panel; its controls join with its own issue.
#pragma once

#include "HighLevel/SynthModuleDialog.h"

namespace UC {

class CDravOscSingle : public SynthModuleDialog
{
public:
    explicit CDravOscSingle(CConnectionDialog* inConnectionDialog) : SynthModuleDialog(inConnectionDialog)
    {
        SetWidth(70);
        SetHeight(175);
        SetTitle("OSC", true);
    }
};

}  // namespace UC
