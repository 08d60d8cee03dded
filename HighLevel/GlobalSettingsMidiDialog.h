// The "MIDI" tab of the settings page: the keyboard's local mode, the global MIDI channel, what is
// received and sent over MIDI and the routing between the MIDI port and the USB link, with three
// help lines that follow the keyboard mode.
#pragma once

#include "LowLevel/CDialog.h"
#include "LowLevel/CLabelController.h"
#include "LowLevel/UIParameter/UIParameter.h"

namespace UC {

class GlobalSettingsMidiDialog : public CDialog, public UIParameterListener
{
public:
    static constexpr int kFieldCount = 8;
    static constexpr int kHelpLineCount = 3;

    GlobalSettingsMidiDialog();

    void Update() override;
    void Activate() override;
    void Deactivate() override;
    bool HandleEvent(int32_t inControlId, int32_t inValue) override;
    void ParameterChanged(UIParameter* inParameter, int16_t inValue) override;

    const char* GetHelpLine(int inLine) const { return mHelp[inLine]->GetText(); }
    CLabelController* GetField(int inField) const { return mFields[inField]; }
    CLabel* GetChannelLabel() const { return mChannelLabel; }

private:
    void SetHelpLines();

    CLabelController* mFields[kFieldCount];
    CLabel* mKeyboardModeLabel;
    CLabel* mChannelLabel;
    CLabel* mHelp[kHelpLineCount];
    UIParameter* mListened = nullptr;
};

}  // namespace UC
