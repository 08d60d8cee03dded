// A full-screen section page of the ZR46 template: for now an empty page; its content joins with the template's issue.
#pragma once

#include "HighLevel/SynthModuleDialog.h"

namespace UC {

class ZR46MatrixMod : public SynthModuleDialog
{
public:
    explicit ZR46MatrixMod(CConnectionDialog* inConnectionDialog) : SynthModuleDialog(inConnectionDialog) {}
};

}  // namespace UC
