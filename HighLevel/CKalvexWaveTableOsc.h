// The editor page of the wavetable oscillators: for now its titled panel; its controls join with its own issue.
#pragma once

#include "HighLevel/SynthModuleDialog.h"

namespace UC {

class CKalvexWaveTableOsc : public SynthModuleDialog
{
public:
    explicit CKalvexWaveTableOsc(CConnectionDialog* inConnectionDialog) : SynthModuleDialog(inConnectionDialog)
    {
        SetWidth(95);
        SetHeight(175);
        SetTitle("WT Osc", true);
    }
};

}  // namespace UC
