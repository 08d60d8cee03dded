// The JOYSTK page, "ADV JOYSTICK": where the current slot's joystick is, its mode, and the
// connection rows of the mode's X and Y outputs.
#pragma once

#include <cstdint>

#include "HighLevel/ConnectionDialog.h"

namespace UC {

class CConnectionDialogElement;
class CJoystickLiveElt;
class CJoystickModeElt;
class CLabel;

class CJoystickLiveDialog : public CConnectionDialog
{
public:
    static constexpr int32_t kJoystickModule = 66;
    static constexpr int32_t kNavCount = 6;

    CJoystickLiveDialog();

    void Update() override;
    bool HandleEditEvent(int32_t inControlId, int32_t inValue) override;
    void UnbindParameters() override;
    // Leaving the page lets the view go of the joystick parameters, as unbinding does.
    void Deactivate() override;

    CJoystickLiveElt* GetView() const { return mView; }
    CJoystickModeElt* GetModeIndicator() const { return mModeIndicator; }
    // Row 0 the X axis, row 1 the Y axis.
    CConnectionDialogElement* GetRow(int32_t inRow) const { return mRows[inRow]; }

private:
    void AddRow(int32_t inRow, Point inPosition);
    // The port of output inOutput of control type of the joystick module, -1 for none.
    int32_t AxisPort(int32_t inOutput) const;
    int32_t ReadMode() const;

    CJoystickLiveElt* mView;
    CJoystickModeElt* mModeIndicator;
    CLabel* mModeCaption;
    CConnectionDialogElement* mRows[2] = {};
};

}  // namespace UC
