// The MIDI mapping save popup: for now it only reports its end.
#pragma once

#include "HighLevel/CBasicSaveDialog.h"

namespace UC {

class CMidiMappingSaveDialog : public CBasicSaveDialog
{
public:
    CMidiMappingSaveDialog(PopupCloseCallback inCallback, void* inContext, int32_t inSetting, int32_t inUserValue = -1)
        : CBasicSaveDialog("SAVE MIDI MAPPING", inCallback, inContext, inUserValue) { (void)inSetting; }
};

}  // namespace UC
