// Page "LFO Macro Edit": the macro's knobs beside the macro page base's target list and control type.
#pragma once

#include "HighLevel/CMacroDialogBaseClass.h"

namespace UC {

class CMacroLFODialog : public CMacroDialogBaseClass
{
public:
    static constexpr int32_t kKnobCount = 1;

    CMacroLFODialog();
    // The knobs follow the current slot's macro, then the base rebuilds the list.
    void Update() override;

    CKnob1* GetKnob(int32_t inIndex) const { return mKnobs[inIndex]; }

private:
    CRectangle* mPanel = nullptr;
    CLabel* mCaptions[kKnobCount] = {};
    CKnob1* mKnobs[kKnobCount] = {};
};

}  // namespace UC
