// The SETTING page: five buttons that open the four settings tabs as popups over the page area or
// ask whether all settings are to be reset. The Velocity/Aftertouch button exists on the keyboard
// model only.
#pragma once

#include "LowLevel/CDialog.h"

namespace UC {

class CLabel;
class GlobalSettingsMidiDialog;
class GlobalSettingsSystem1Dialog;
class GlobalSettingsSystem2Dialog;
class GlobalSettingsVelocityAftertouchDialog;
class TelephoneButton;

class GlobalSettingsDialog : public CDialog
{
public:
    enum Tab
    {
        kMidiTab = 0,
        kSystem1Tab,
        kSystem2Tab,
        kVelocityTab,
        kResetTab,
        kTabCount,
    };
    static constexpr int16_t kButtonWidth = 79;
    static constexpr int16_t kButtonHeight = 70;

    GlobalSettingsDialog();

    void Update() override;
    void SelectGraphic(int8_t inIndex) override;

    TelephoneButton* GetButton(int inTab) const { return mButtons[inTab]; }
    CDialog* GetTabPage(int inTab) const;
    GlobalSettingsMidiDialog* GetMidiTab() const { return mMidi; }
    GlobalSettingsSystem1Dialog* GetSystem1Tab() const { return mSystem1; }
    GlobalSettingsSystem2Dialog* GetSystem2Tab() const { return mSystem2; }
    GlobalSettingsVelocityAftertouchDialog* GetVelocityTab() const { return mVelocity; }

private:
    void LayOutButtons(bool inKeyboard);
    void FillNavigation(bool inKeyboard);

    CLabel* mTitle;
    TelephoneButton* mButtons[kTabCount];
    GlobalSettingsSystem1Dialog* mSystem1;
    GlobalSettingsVelocityAftertouchDialog* mVelocity;
    GlobalSettingsMidiDialog* mMidi;
    GlobalSettingsSystem2Dialog* mSystem2;
};

}  // namespace UC
