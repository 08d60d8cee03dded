// The editor page of the outputs: for now its titled panel; its controls join with its own issue.
#pragma once

#include "HighLevel/SynthModuleDialog.h"

namespace UC {

class CKalvexVCA : public SynthModuleDialog
{
public:
    explicit CKalvexVCA(CConnectionDialog* inConnectionDialog) : SynthModuleDialog(inConnectionDialog)
    {
        SetWidth(70);
        SetHeight(175);
        SetTitle("OUT", true);
    }
};

}  // namespace UC
