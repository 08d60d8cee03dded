// The left part of page 9, PERF, on the keyboard model: the ribbon settings of the program (module 58,
// parameters 5 to 11), whose controls follow the ribbon mode, the ribbon's connection row, and the
// rows of pitch bend, mod wheel, expression pedal and aftertouch.
#pragma once

#include <cstdint>

#include "HighLevel/ConnectionDialog.h"
#include "HighLevel/ProgramPageParts.h"
#include "LowLevel/UIParameter/UIParameter.h"

namespace UC {

class CKnob1;
class CLabel;
class CLabelController;
class CConnectionDialogElement;
class KeyLabelController;
class SimpleGraphicControl;

class ProgramModLeftDialogKeyboard : public CConnectionDialog, public UIParameterListener
{
public:
    static constexpr int32_t kNavCount = 22;
    static constexpr int8_t kBaseNoteEntry = 4;
    static constexpr int32_t kModeParameter = 5;
    // The mode-dependent groups: a label and its control, and the ribbon row.
    enum RibbonGroup : int32_t
    {
        kVelocityGroup,
        kBaseNoteGroup,
        kQuantizeGroup,
        kZeroGroup,
        kReturnGroup,
        kRangeGroup,
        kRibbonGroupCount,
    };

    ProgramModLeftDialogKeyboard(SubPageExitCallback inCallback, void* inOwner);

    // Refreshes the rows (which ends a key learn), binds the ribbon controls, applies the mode.
    void Update() override;
    void Initialize() override {}
    // The dialog handling, given the event a second time when it does not take it.
    bool HandleEvent(int32_t inControlId, int32_t inValue) override;
    void Activate() override;
    void Deactivate() override;
    // The base note value starts key learn; leaving edit mode on it stops it.
    void SelectGraphic(int8_t inIndex) override;
    // The ribbon mode changed: the controls follow it and the part is drawn again.
    void ParameterChanged(UIParameter* inParameter, int16_t inValue) override;
    void ParameterDestroyed(UIParameter* inParameter) override;

    // Shows and enables, or hides and disables, the graphics of a mode (0 to 3); other values change nothing.
    void ApplyRibbonMode(int32_t inMode);

    CLabel* GetGroupLabel(RibbonGroup inGroup) const { return mGroupLabels[inGroup]; }
    CGraphic* GetGroupControl(RibbonGroup inGroup) const { return mGroupControls[inGroup]; }
    CConnectionDialogElement* GetRibbonRow() const { return mRows[0]; }
    CLabelController* GetModeValue() const { return mModeValue; }
    KeyLabelController* GetBaseNoteValue() const { return mBaseNote; }
    // The mode value, then the controls of the groups in their order: the parameter each is bound to.
    SimpleGraphicControl* GetControl(int32_t inIndex) const;

private:
    void BuildNavigation();

    CLabel* mGroupLabels[kRibbonGroupCount] = {};
    CGraphic* mGroupControls[kRibbonGroupCount] = {};
    CLabelController* mModeValue;
    CKnob1* mVelocityKnob;
    KeyLabelController* mBaseNote;
    CLabelController* mQuantizeValue;
    CLabelController* mZeroValue;
    CLabelController* mReturnValue;
    CLabelController* mRangeValue;
    // The ribbon mode parameter Activate registered with, left by Deactivate.
    UIParameter* mModeParameter = nullptr;
    void* mOwner;
    SubPageExitCallback mCallback;
};

}  // namespace UC
