// The output-level block of the mixer page: the levels of the program's four outputs, their sends
// to the three effects and their pan.
#pragma once

#include <cstdint>

#include "HighLevel/ProgramPageParts.h"
#include "LowLevel/CDialog.h"

namespace UC {

class CKnob1;
class CProgramBitmapSlider;

class CProgramMixerVCADialog : public CDialog
{
public:
    static constexpr int16_t kWidth = 147;
    static constexpr int16_t kHeight = 177;
    static constexpr int32_t kOutputCount = 4;
    static constexpr int32_t kKnobCount = 16;
    static constexpr int32_t kFirstPanKnob = 12;
    static constexpr int32_t kFirstOutputModule = 22;
    static constexpr int32_t kPanParameter = 7;
    static constexpr int32_t kOutputTypesModule = 68;

    CProgramMixerVCADialog(SubPageExitCallback inCallback, void* inOwner);

    void Update() override;
    void Initialize() override {}

    // Knob 4r + c: row r (sends to effects 1 to 3, then pan) of output c + 1.
    CKnob1* GetKnob(int32_t inIndex) const { return mKnobs[inIndex]; }
    CProgramBitmapSlider* GetSlider(int32_t inOutput) const { return mSliders[inOutput]; }

private:
    void BindPanKnobs(int32_t inSlot);
    void EnableKnobs(int32_t inSlot);

    CKnob1* mKnobs[kKnobCount] = {};
    CProgramBitmapSlider* mSliders[kOutputCount] = {};
    void* mOwner;
    SubPageExitCallback mCallback;
};

}  // namespace UC
