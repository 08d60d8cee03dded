// The zone editor: a popup over the zones page that edits every word of one keyboard zone.
#pragma once

#include <cstdint>

#include "LowLevel/CDialog.h"
#include "LowLevel/UIParameter/UIParameter.h"

namespace UC {

class CLabel;
class CLabelController;
class KeyLabelController;
class Keyboard121Keys;

class ZoneConfigDialog : public CDialog, public UIParameterListener
{
public:
    static constexpr int16_t kWidth = 240;
    static constexpr int16_t kHeight = 177;
    // Navigable graphics.
    enum Field : int8_t
    {
        kLowNote = 0,
        kHighNote = 1,
        kLocal = 2,
        kTranspose = 3,
        kAftertouch = 4,
        kPitchWheel = 5,
        kModWheel = 6,
        kExpPedal = 7,
        kRibbon = 8,
        kFootswitch = 9,
        kFieldCount = 10,
    };

    ZoneConfigDialog();

    void SetZone(int32_t inZone);
    int32_t GetZone() const { return mZone; }
    void Update() override;
    void LayoutForMachineType();
    void UpdateKeyRange();
    void ShowLocalMessage(int16_t inValue);
    void Activate() override;
    void Deactivate() override;
    void ParameterChanged(UIParameter* inParameter, int16_t inValue) override;
    void SelectGraphic(int8_t inIndex) override;

    CLabel* GetTitle() const { return mTitle; }
    CLabel* GetLocalMessage() const { return mLocalMessage; }
    Keyboard121Keys* GetKeyRange() const { return mKeyRange; }
    KeyLabelController* GetNoteField(bool inHigh) const { return inHigh ? mHighNote : mLowNote; }
    CLabelController* GetField(int8_t inField) const { return mFields[inField]; }

private:
    // The parameters the editor listens to: LoNote, HiNote, Active and (when it exists) Local.
    void Listen(bool inOn);
    KeyLabelController* FocusedNoteField();

    int32_t mZone = 0;
    CLabel* mTitle;
    Keyboard121Keys* mKeyRange;
    KeyLabelController* mLowNote;
    KeyLabelController* mHighNote;
    CLabelController* mFields[kFieldCount] = {};
    CLabel* mLocalMessage;
    // The labels of one model only: the keyboard's and the desktop's.
    CLabel* mKeyboardLabels[2];
    CLabel* mDesktopLabels[4];
};

}  // namespace UC
