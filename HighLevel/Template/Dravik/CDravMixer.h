// A full-screen section page of the Dravik template: for now an empty page; its content joins with the template's issue.
#pragma once

#include "HighLevel/SynthModuleDialog.h"

namespace UC {

class CDravMixer : public SynthModuleDialog
{
public:
    explicit CDravMixer(CConnectionDialog* inConnectionDialog) : SynthModuleDialog(inConnectionDialog) {}
};

}  // namespace UC
