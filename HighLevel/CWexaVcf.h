// The editor page of one Wexa filter: for now its titled panel; its controls join with its own issue.
#pragma once

#include "HighLevel/SynthModuleDialog.h"

namespace UC {

class CWexaVcf : public SynthModuleDialog
{
public:
    explicit CWexaVcf(CConnectionDialog* inConnectionDialog) : SynthModuleDialog(inConnectionDialog)
    {
        SetWidth(80);
        SetHeight(175);
        SetTitle("Filter", true);
    }
};

}  // namespace UC
