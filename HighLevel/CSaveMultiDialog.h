// The multi save popup: for now it only reports its end.
#pragma once

#include "HighLevel/CBasicSaveDialog.h"

namespace UC {

class CSaveMultiDialog : public CBasicSaveDialog
{
public:
    CSaveMultiDialog(PopupCloseCallback inCallback, void* inContext)
        : CBasicSaveDialog("SAVE MULTI", inCallback, inContext, -1) {}
};

}  // namespace UC
