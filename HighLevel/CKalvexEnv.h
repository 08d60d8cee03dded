// The editor page of the envelopes: for now its titled panel; its controls join with its own issue.
#pragma once

#include "HighLevel/SynthModuleDialog.h"

namespace UC {

class CKalvexEnv : public SynthModuleDialog
{
public:
    explicit CKalvexEnv(CConnectionDialog* inConnectionDialog) : SynthModuleDialog(inConnectionDialog)
    {
        SetWidth(130);
        SetHeight(175);
        SetTitle("Envelope", true);
    }
};

}  // namespace UC
