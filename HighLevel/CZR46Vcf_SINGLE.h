// The editor page of one ZR46 filter: for now its titled panel; its controls join with its own issue.
#pragma once

#include "HighLevel/SynthModuleDialog.h"

namespace UC {

class CZR46Vcf_SINGLE : public SynthModuleDialog
{
public:
    explicit CZR46Vcf_SINGLE(CConnectionDialog* inConnectionDialog) : SynthModuleDialog(inConnectionDialog)
    {
        SetWidth(95);
        SetHeight(175);
        SetTitle("Filter", true);
    }
};

}  // namespace UC
