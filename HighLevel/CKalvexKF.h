// The keyboard-follow editor of the keyboard module: for now its titled panel; its controls join with its own issue.
#pragma once

#include "HighLevel/SynthModuleDialog.h"

namespace UC {

class CKalvexKF : public SynthModuleDialog
{
public:
    explicit CKalvexKF(CConnectionDialog* inConnectionDialog) : SynthModuleDialog(inConnectionDialog)
    {
        SetWidth(132);
        SetHeight(175);
        SetTitle("Keybd. Follow", false);
    }
};

}  // namespace UC
