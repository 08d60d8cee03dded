// The multi save popup: for now a save popup that only reports its end.
#pragma once

#include "HighLevel/CBasicSaveDialog.h"

namespace UC {

class CSaveMultiDialog : public CBasicSaveDialog
{
public:
    CSaveMultiDialog(SaveDialogCallback inCallback, void* inContext);
    void PrepareToOpen(const char* inProjectText = nullptr) override { (void)inProjectText; }
    void Update() override {}
    bool HandleEvent(int32_t inControlId, int32_t inValue) override;
};

}  // namespace UC
