// The sequence save popup: for now it only reports its end.
#pragma once

#include "HighLevel/CBasicSaveDialog.h"

namespace UC {

class CSequenceSaveDialog : public CBasicSaveDialog
{
public:
    CSequenceSaveDialog(PopupCloseCallback inCallback, void* inContext, int32_t inSetting, int32_t inUserValue = -1)
        : CBasicSaveDialog("SAVE SEQUENCE", inCallback, inContext, inUserValue) { (void)inSetting; }
};

}  // namespace UC
