// The program save popup: for now it only reports its end.
#pragma once

#include "HighLevel/CBasicSaveDialog.h"

namespace UC {

class CSaveProgramDialog : public CBasicSaveDialog
{
public:
    CSaveProgramDialog(PopupCloseCallback inCallback, void* inContext, int32_t inUserValue = -1)
        : CBasicSaveDialog("SAVE PROGRAM", inCallback, inContext, inUserValue) {}
};

}  // namespace UC
