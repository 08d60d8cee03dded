// The left part of page 10, 2D ENV: the 2D envelope's closed path of five points on a round field,
// its five travel times, loop mode and time scale, and the connection rows of its four outputs and
// its trigger input.
#pragma once

#include <cstdint>

#include "HighLevel/ConnectionDialog.h"
#include "HighLevel/ProgramPageParts.h"

namespace UC {

class CLabelController;
class CProgramJoystickElt;

class CProgramJoystickLeftDialog : public CConnectionDialog
{
public:
    static constexpr int16_t kWidth = 218;
    static constexpr int16_t kHeight = 177;
    static constexpr int32_t kModule = 71;
    static constexpr int32_t kTimeCount = 5;
    static constexpr int32_t kNavCount = 13;
    static constexpr int8_t kPathEntry = 2;
    static constexpr int32_t kLoopParameter = 7;
    static constexpr int32_t kScaleParameter = 9;
    static constexpr int32_t kFirstTimeParameter = 20;

    CProgramJoystickLeftDialog(SubPageExitCallback inExitCallback, void* inExitContext);

    // Refreshes the rows (which ends a point edit), binds the values and reads the path's points.
    void Update() override;
    // In point edit, the encoder and the arrows choose the point; everything else is the dialog's.
    bool HandleEvent(int32_t inControlId, int32_t inValue) override;
    void Activate() override;
    void Deactivate() override;
    // The path starts point edit; leaving edit mode on it ends point edit.
    void SelectGraphic(int8_t inIndex) override;

    CProgramJoystickElt* GetPath() const { return mPath; }
    // The five times, then the loop and scale values.
    CLabelController* GetValue(int32_t inIndex) const;

private:
    bool IsEditingPath() const { return IsEditing() && GetFocus() == kPathEntry; }
    void AddRow(int32_t inPort, int32_t inSignalType, uint8_t inDirection, int16_t inX, int16_t inY);
    void AddLine(int16_t inX1, int16_t inY1, int16_t inX2, int16_t inY2);
    void BuildNavigation();

    CLabelController* mTimes[kTimeCount] = {};
    CLabelController* mLoop;
    CLabelController* mScale;
    CProgramJoystickElt* mPath;
    void* mExitContext;
    SubPageExitCallback mExitCallback;
};

}  // namespace UC
