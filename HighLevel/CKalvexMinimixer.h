// The editor page of the mini mixers: for now its titled panel; its controls join with its own issue.
#pragma once

#include "HighLevel/SynthModuleDialog.h"

namespace UC {

class CKalvexMinimixer : public SynthModuleDialog
{
public:
    explicit CKalvexMinimixer(CConnectionDialog* inConnectionDialog) : SynthModuleDialog(inConnectionDialog)
    {
        SetWidth(80);
        SetHeight(175);
        SetTitle("Mixer", true);
    }
};

}  // namespace UC
