// The editor page of the CV modulators: for now its titled panel; its controls join with its own issue.
#pragma once

#include "HighLevel/SynthModuleDialog.h"

namespace UC {

class CKalvexCVModulator : public SynthModuleDialog
{
public:
    explicit CKalvexCVModulator(CConnectionDialog* inConnectionDialog) : SynthModuleDialog(inConnectionDialog)
    {
        SetWidth(105);
        SetHeight(175);
        SetTitle("CVMod", true);
    }
};

}  // namespace UC
