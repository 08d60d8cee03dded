// Page "ENVELOPE Macro Edit": the macro's knobs beside the macro page base's target list and control type.
#pragma once

#include "HighLevel/CMacroDialogBaseClass.h"

namespace UC {

class CMacroEnvDialog : public CMacroDialogBaseClass
{
public:
    static constexpr int32_t kKnobCount = 4;

    CMacroEnvDialog();
    // The knobs follow the current slot's macro, then the base rebuilds the list.
    void Update() override;

    CKnob1* GetKnob(int32_t inIndex) const { return mKnobs[inIndex]; }

private:
    CRectangle* mPanel = nullptr;
    CLabel* mCaptions[kKnobCount] = {};
    CKnob1* mKnobs[kKnobCount] = {};
};

}  // namespace UC
