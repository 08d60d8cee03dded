// The editor page of the Wexa ring modulator: for now its titled panel; its controls join with its own issue.
#pragma once

#include "HighLevel/SynthModuleDialog.h"

namespace UC {

class CWexaRingMod_SINGLE : public SynthModuleDialog
{
public:
    explicit CWexaRingMod_SINGLE(CConnectionDialog* inConnectionDialog) : SynthModuleDialog(inConnectionDialog)
    {
        SetWidth(85);
        SetHeight(175);
        SetTitle("Ring Mod", true);
    }
};

}  // namespace UC
