// The editor page of the poly LFOs: for now its titled panel; its controls join with its own issue.
#pragma once

#include "HighLevel/SynthModuleDialog.h"

namespace UC {

class CKalvexLFO : public SynthModuleDialog
{
public:
    explicit CKalvexLFO(CConnectionDialog* inConnectionDialog) : SynthModuleDialog(inConnectionDialog)
    {
        SetWidth(95);
        SetHeight(175);
        SetTitle("LFO", true);
    }
};

}  // namespace UC
