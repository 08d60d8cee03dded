// A full-screen section page of the Tovrin template: for now an empty page; its content joins with the template's issue.
#pragma once

#include "HighLevel/SynthModuleDialog.h"

namespace UC {

class CTV3ZoomVCOMOD : public SynthModuleDialog
{
public:
    explicit CTV3ZoomVCOMOD(CConnectionDialog* inConnectionDialog) : SynthModuleDialog(inConnectionDialog) {}
};

}  // namespace UC
