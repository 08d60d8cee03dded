// A full-screen section page of the ZR46 template: for now an empty page; its content joins with the template's issue.
#pragma once

#include "HighLevel/SynthModuleDialog.h"

namespace UC {

class CZR46SubOsc_FULL : public SynthModuleDialog
{
public:
    explicit CZR46SubOsc_FULL(CConnectionDialog* inConnectionDialog) : SynthModuleDialog(inConnectionDialog) {}
};

}  // namespace UC
