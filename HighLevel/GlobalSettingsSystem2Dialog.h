// The "System 2" tab of the settings page: tempo and synchronisation, the switch pedal and the
// automatic start of sequences and audio-input programs; the Startup Tempo is editable only on the
// internal clock and the Sequence Start Key can be learned from the keyboard.
#pragma once

#include "LowLevel/CDialog.h"
#include "LowLevel/CLabelController.h"
#include "LowLevel/KeyLabelController.h"
#include "LowLevel/UIParameter/UIParameter.h"

namespace UC {

class GlobalSettingsSystem2Dialog : public CDialog, public UIParameterListener
{
public:
    static constexpr int kFieldCount = 7;
    static constexpr int8_t kTempoField = 1;
    static constexpr int8_t kKeyField = 4;

    GlobalSettingsSystem2Dialog();

    void Update() override;
    void SelectGraphic(int8_t inIndex) override;
    bool HandleEvent(int32_t inControlId, int32_t inValue) override;
    void UnbindParameters() override;
    void ParameterChanged(UIParameter* inParameter, int16_t inValue) override;

    CLabelController* GetField(int inField) const { return mFields[inField]; }
    KeyLabelController* GetKeyField() const { return mKeyField; }

private:
    CLabelController* mFields[kFieldCount];
    CLabel* mTempoLabel;
    KeyLabelController* mKeyField;
    UIParameter* mSynchro = nullptr;
};

}  // namespace UC
