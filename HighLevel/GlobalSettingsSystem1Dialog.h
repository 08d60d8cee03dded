// The "System 1" tab of the settings page: seven global settings on the left, the owner name, the
// firmware version and (in the factory's full-access mode) the serial numbers on the right.
#pragma once

#include <string>

#include "LowLevel/CDialog.h"
#include "LowLevel/CLabelController.h"
#include "LowLevel/CTextEditor.h"

namespace UC {

// The Global Tune field: the tuning frequency in place of the value's own text.
class GlobalTuneLabel : public CLabelController
{
public:
    GlobalTuneLabel();
    void ParameterChanged(UIParameter* inParameter, int16_t inValue) override;
    // "%.2f" of v / 16256 x 40 + 420 in single precision, rounded toward zero.
    static std::string FrequencyText(int16_t inValue);
};

class GlobalSettingsSystem1Dialog : public CDialog, public CTextEditorListener
{
public:
    static constexpr int kSettingCount = 7;
    static constexpr int8_t kOwnerField = 7;
    static constexpr int kSerialCount = 4;

    GlobalSettingsSystem1Dialog();

    void Update() override;
    void Activate() override;
    void Deactivate() override;
    void SelectGraphic(int8_t inIndex) override;
    bool HandleEvent(int32_t inControlId, int32_t inValue) override;
    void OnEditStarted(NumericalPadListener* inKeypad) override;
    void OnEditFinished(NumericalPadListener* inKeypad, const char* inText) override;

    // The first line of the global version file, or "Unknown".
    static std::string ReadVersion();

    CLabelController* GetField(int inField) const { return mFields[inField]; }
    CTextEditor* GetOwnerEditor() const { return mOwnerEditor; }
    CLabel* GetOwnerLabel() const { return mOwnerLabel; }
    CLabel* GetVersionLabel() const { return mVersion; }
    CLabel* GetSerialLabel(int inSerial) const { return mSerials[inSerial]; }
    CLabel* GetSerialTitle() const { return mSerialTitle; }
    bool IsEditingOwnerName() const { return mEditingOwner; }

private:
    void RefreshOwnerName();
    bool HandleOwnerKey(int32_t inControlId, int32_t inValue);

    CLabelController* mFields[kSettingCount];
    CLabel* mOwnerLabel;
    CTextEditor* mOwnerEditor;
    CLabel* mVersion;
    CLabel* mSerialTitle;
    CLabel* mSerials[kSerialCount];
    bool mEditingOwner = false;
};

}  // namespace UC
