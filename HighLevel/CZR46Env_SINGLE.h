// The editor page of one ZR46 envelope: for now its titled panel; its controls join with its own issue.
#pragma once

#include "HighLevel/SynthModuleDialog.h"

namespace UC {

class CZR46Env_SINGLE : public SynthModuleDialog
{
public:
    explicit CZR46Env_SINGLE(CConnectionDialog* inConnectionDialog) : SynthModuleDialog(inConnectionDialog)
    {
        SetWidth(135);
        SetHeight(175);
        SetTitle("Envelope", true);
    }
};

}  // namespace UC
