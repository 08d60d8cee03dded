// The pattern save popup: for now a save popup that only reports its end, SAVE as saved and EXIT
// or F8 as cancelled.
#pragma once

#include "HighLevel/CBasicSaveDialog.h"

namespace UC {

class CSequenceSaveDialog : public CBasicSaveDialog
{
public:
    CSequenceSaveDialog(SaveDialogCallback inCallback, void* inContext, int32_t inSlotIndex, int32_t inSubDialogNmr = -1);
    void PrepareToOpen(const char* inProjectText = nullptr) override;
    void Update() override {}
    bool HandleEvent(int32_t inControlId, int32_t inValue) override;
    bool HandleEditEvent(int32_t inControlId, int32_t inValue) override;

    int32_t mSlotIndex;
};

}  // namespace UC
