// The "Velocity"/"Aftert." tab of the settings page (keyboard model): the velocity curve (five
// points), the aftertouch curve (three points) and the duophonic aftertouch mode; either curve can
// be recalled from a named curve file and, in the factory's full-access mode, stored into one.
#pragma once

#include "LowLevel/CDialog.h"
#include "LowLevel/CLabelController.h"
#include "LowLevel/CNaviguableMenu.h"

namespace UC {

class CLabel;
class CPopupMenu;
class CProgramJoystickElt;

class GlobalSettingsVelocityAftertouchDialog : public CDialog, public CNaviguableMenuListener
{
public:
    enum Field : int8_t
    {
        kVelocitySave = 0,
        kVelocityRecall,
        kVelocityCurve,
        kAftertouchSave,
        kDuophonic,
        kAftertouchRecall,
        kAftertouchCurve,
        kFieldCount,
    };
    static constexpr int kVelocityMenu = 0;
    static constexpr int kAftertouchMenu = 1;

    GlobalSettingsVelocityAftertouchDialog();
    ~GlobalSettingsVelocityAftertouchDialog() override;

    void Update() override;
    void Activate() override;
    void Deactivate() override;
    void SelectGraphic(int8_t inIndex) override;
    bool HandleEvent(int32_t inControlId, int32_t inValue) override;
    void OnMenuEvent(int32_t inMenuId, MenuEvent inEvent, int32_t inItemIndex) override;

    CPopupMenu* GetMenu(int inMenu) const { return mMenus[inMenu]; }
    CGraphic* GetField(int inField) const { return mFields[inField]; }
    CProgramJoystickElt* GetVelocityEditor() const { return mVelocityEditor; }
    CProgramJoystickElt* GetAftertouchEditor() const { return mAftertouchEditor; }
    bool IsStoreMode() const { return mStoreMode; }

private:
    void OpenMenu(int inMenu, bool inStore);
    void FillMenus();
    // The curve editor of the field in edit mode, null when none is.
    CProgramJoystickElt* EditedCurve();
    bool HandleCurveEvent(CProgramJoystickElt& ioEditor, int32_t inControlId, int32_t inValue);

    CGraphic* mFields[kFieldCount];
    CLabelController* mDuophonicField;
    CProgramJoystickElt* mVelocityEditor;
    CProgramJoystickElt* mAftertouchEditor;
    CPopupMenu* mMenus[2];
    bool mStoreMode = false;
};

}  // namespace UC
