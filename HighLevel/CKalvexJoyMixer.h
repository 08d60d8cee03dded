// The editor page of the joystick mixer: the joystick and envelope switches, the five points of
// its two-dimensional envelope in the point editor, its times, loop mode, repeat and time scale.
#pragma once

#include "HighLevel/CModulePage.h"

namespace UC {

class CProgramJoystickElt;

class CKalvexJoyMixer : public CModulePage
{
public:
    enum : int8_t {
        kEnvSwitch, kStickSwitch, kPointEditor, kTimeScale, kLoopMode, kRepeat, kTime1, kTime2, kTime3, kRelease,
        kNavCount
    };

    explicit CKalvexJoyMixer(CConnectionDialog* inConnectionDialog);

    void SetModule(int32_t inModuleId) override;
    void SelectGraphic(int8_t inIndex) override;
    bool HandleEvent(int32_t inControlId, int32_t inValue) override;
    void Activate() override;
    void Deactivate() override;
    void EnterDialog() override;

    CProgramJoystickElt* GetJoystickElt() const { return mJoystickElt; }

private:
    bool IsEditingPoints() const;

    CProgramJoystickElt* mJoystickElt = nullptr;
};

}  // namespace UC
