// One curve page of the keyboard-follow editor: mode, bend, low, high, axis and the two slopes of
// one curve, with its preview. Mode I edits around an axis note with one slope; mode II edits two
// slopes, and switching to it places low and high at 50 and 63.
#pragma once

#include "LowLevel/CDialog.h"
#include "LowLevel/UIParameter/UIParameter.h"

namespace UC {

class CKbdFollPreview;
class CKnob1;
class CLabel;
class CLabelController;
class KeyLabelController;
class SimpleGraphicControl;

class CKalvexKF_SubDlg : public CDialog, public UIParameterListener
{
public:
    enum : int8_t { kMode, kBend, kLow, kHigh, kAxis, kSlope1, kSlope, kNavCount };
    static constexpr int16_t kNoMode = -1;

    CKalvexKF_SubDlg();
    ~CKalvexKF_SubDlg() override;

    // The curve's parameter indices: mode, bend, low, high, axis, slope 1, slope 2.
    void SetParameterIndices(int32_t inMode, int32_t inBend, int32_t inLow, int32_t inHigh, int32_t inAxis,
                             int32_t inSlope1, int32_t inSlope2);
    void SetModuleId(int32_t inModuleId) { mModuleId = inModuleId; }
    void ResetStoredMode() { mStoredMode = kNoMode; }

    void Update() override;
    void Deactivate() override;
    void UnbindParameters() override;
    void SelectGraphic(int8_t inIndex) override;
    void ParameterChanged(UIParameter* inParameter, int16_t inValue) override;
    // Module re-initialisation deletes the parameters: the page forgets the ones it kept.
    void ParameterDestroyed(UIParameter* inParameter) override;

    // Shows, enables and hides the controls for the stored mode.
    void ApplyMode();

    int16_t GetStoredMode() const { return mStoredMode; }
    CKbdFollPreview* GetPreview() const { return mPreview; }
    SimpleGraphicControl* GetControl(int32_t inNav) const;
    CLabel* GetSlopeLabel() const { return mSlopeLabel; }

private:
    void BindControl(SimpleGraphicControl* inControl, int32_t inParameter);
    // Joins the lists of the kept low, high and mode parameters, or leaves them and keeps none.
    void ListenToKept();
    void LeaveKept();
    KeyLabelController* NoteControl(int32_t inNav) const;
    void ListenPreview();
    bool HidePreview();

    int32_t mModeIndex = 0;
    int32_t mBendIndex = 0;
    int32_t mLowIndex = 0;
    int32_t mHighIndex = 0;
    int32_t mAxisIndex = 0;
    int32_t mSlope1Index = 0;
    int32_t mSlope2Index = 0;
    int32_t mModuleId = 0;
    int16_t mStoredMode = kNoMode;
    UIParameter* mLowParameter = nullptr;
    UIParameter* mHighParameter = nullptr;
    UIParameter* mModeParameter = nullptr;

    CLabelController* mModeValue = nullptr;
    CLabelController* mBendValue = nullptr;
    KeyLabelController* mLowNote = nullptr;
    KeyLabelController* mHighNote = nullptr;
    KeyLabelController* mAxisNote = nullptr;
    CKnob1* mSlope1Knob = nullptr;
    CKnob1* mSlopeKnob = nullptr;
    CLabel* mAxisLabel = nullptr;
    CLabel* mSlope1Label = nullptr;
    CLabel* mSlopeLabel = nullptr;
    CKbdFollPreview* mPreview = nullptr;
};

}  // namespace UC
