// The editor page of the frequency shifter: for now its titled panel; its controls join with its own issue.
#pragma once

#include "HighLevel/SynthModuleDialog.h"

namespace UC {

class CKQWDiruriShifter : public SynthModuleDialog
{
public:
    explicit CKQWDiruriShifter(CConnectionDialog* inConnectionDialog) : SynthModuleDialog(inConnectionDialog)
    {
        SetWidth(108);
        SetHeight(175);
        SetTitle("Diruri Shifter", false);
    }
};

}  // namespace UC
