// The editor page of the tone-wheel organs: for now its titled panel; its controls join with its own issue.
#pragma once

#include "HighLevel/SynthModuleDialog.h"

namespace UC {

class CKalvexToneWheels : public SynthModuleDialog
{
public:
    explicit CKalvexToneWheels(CConnectionDialog* inConnectionDialog) : SynthModuleDialog(inConnectionDialog)
    {
        SetWidth(145);
        SetHeight(175);
        SetTitle("ToneWheel", true);
    }
};

}  // namespace UC
