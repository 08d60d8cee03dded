// The editor page of the joystick mixer: for now its titled panel; its controls join with its own issue.
#pragma once

#include "HighLevel/SynthModuleDialog.h"

namespace UC {

class CKalvexJoyMixer : public SynthModuleDialog
{
public:
    explicit CKalvexJoyMixer(CConnectionDialog* inConnectionDialog) : SynthModuleDialog(inConnectionDialog)
    {
        SetWidth(136);
        SetHeight(175);
        SetTitle("JoyMixer", true);
    }
};

}  // namespace UC
