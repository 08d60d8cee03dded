// The editor page of the oscillators: for now its titled panel; its controls join with its own issue.
#pragma once

#include "HighLevel/SynthModuleDialog.h"

namespace UC {

class CKalvexOscillator : public SynthModuleDialog
{
public:
    explicit CKalvexOscillator(CConnectionDialog* inConnectionDialog) : SynthModuleDialog(inConnectionDialog)
    {
        SetWidth(115);
        SetHeight(175);
        SetTitle("Oscillator", true);
    }
};

}  // namespace UC
