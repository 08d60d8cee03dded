// The LIVE page: what the eight assignable encoders, the four panel sections and the joystick of the
// current program slot drive. It reads the program at every refresh and keeps no state of its own.
#pragma once

#include <cstdint>

#include "LowLevel/CDialog.h"

namespace UC {

class CEncoderParamDialog;
class CKnob1;
class CLabel;
class CRectangle;

class CLivePage : public CDialog
{
public:
    static constexpr int32_t kEncoderCount = 8;
    static constexpr int32_t kSectionCount = 4;
    static constexpr int32_t kAxisCount = 4;

    CLivePage();

    void Update() override;
    void OnPageEvent(int32_t inCode, int32_t inA, int32_t inB) override;

    CKnob1* GetKnob(int32_t inEncoder) const { return mKnobs[inEncoder]; }
    CEncoderParamDialog* GetPanel(int32_t inEncoder) const { return mPanels[inEncoder]; }
    // Section 0 to 3 (osc, filter, lfo, envelope), value label 0 or 1 (the envelope has only 0).
    const CLabel* GetSectionValue(int32_t inSection, int32_t inLine) const { return mSectionValues[inSection][inLine]; }
    const CLabel* GetJoystickTitle() const { return mJoystickTitle; }
    const CLabel* GetAxisValue(int32_t inAxis) const { return mAxisValues[inAxis]; }

private:
    void AddSectionBox(int32_t inSection);
    void AddJoystickBox();
    void RefreshEncoders();
    void RefreshSection(int32_t inSection, int32_t inSlot);
    void RefreshJoystick(int32_t inSlot);

    CRectangle* mFrames[kSectionCount + 1];
    CLabel* mSectionValues[kSectionCount][2] = {};
    CLabel* mJoystickTitle;
    CLabel* mAxisCaptions[kAxisCount];
    CLabel* mAxisValues[kAxisCount];
    CKnob1* mKnobs[kEncoderCount];
    CEncoderParamDialog* mPanels[kEncoderCount];
};

}  // namespace UC
