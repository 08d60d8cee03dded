// The editor page of the filters: for now its titled panel; its controls join with its own issue.
#pragma once

#include "HighLevel/SynthModuleDialog.h"

namespace UC {

class CKalvexFilter : public SynthModuleDialog
{
public:
    explicit CKalvexFilter(CConnectionDialog* inConnectionDialog) : SynthModuleDialog(inConnectionDialog)
    {
        SetWidth(80);
        SetHeight(175);
        SetTitle("Filter", true);
    }
};

}  // namespace UC
