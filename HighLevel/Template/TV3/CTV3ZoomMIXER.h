// A full-screen section page of the Tovrin template: for now an empty page; its content joins with the template's issue.
#pragma once

#include "HighLevel/SynthModuleDialog.h"

namespace UC {

class CTV3ZoomMIXER : public SynthModuleDialog
{
public:
    explicit CTV3ZoomMIXER(CConnectionDialog* inConnectionDialog) : SynthModuleDialog(inConnectionDialog) {}
};

}  // namespace UC
