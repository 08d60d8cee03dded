// The editor page of one Tovrin filter: for now its titled panel; its controls join with its own issue.
#pragma once

#include "HighLevel/SynthModuleDialog.h"

namespace UC {

class CTovrinFilterSingle : public SynthModuleDialog
{
public:
    explicit CTovrinFilterSingle(CConnectionDialog* inConnectionDialog) : SynthModuleDialog(inConnectionDialog)
    {
        SetWidth(70);
        SetHeight(175);
        SetTitle("Filter", true);
    }
};

}  // namespace UC
