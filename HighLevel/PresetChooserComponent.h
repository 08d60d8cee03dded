// The four-digit field in which a preset number is typed on the numeric keys: digits push in from
// the right and blink; the entry ends on the fourth digit, a select key or a pause, and the listener
// is told the number.
#pragma once

#include <cstdint>

#include "LowLevel/CDialog.h"
#include "LowLevel/CEditableLabel.h"
#include "LowLevel/HeartBeatListener.h"

namespace UC {

class CLabel;

class PresetChooserListener
{
public:
    virtual ~PresetChooserListener() = default;
    virtual void OnPresetEntryKey() {}
    virtual void OnPresetChosen(int inNumber) = 0;
};

class PresetChooserComponent : public CDialog, public NumericalPadListener, public UIHeartBeatListener
{
public:
    static constexpr int kDigitCount = 4;
    static constexpr int16_t kWidth = 45;
    static constexpr int16_t kHeight = 15;
    // Heart beats of a pause that ends the entry, and between two blink steps.
    static constexpr uint8_t kTimeoutTicks = 23;
    static constexpr uint8_t kBlinkTicks = 6;

    PresetChooserComponent(PresetChooserListener* inListener, bool inPopupStyle);

    void SetNumber(int inNumber, Colour inColour);
    void OnKeypadKey(int32_t inControlId, int32_t inValue) override;
    bool HandleEvent(int32_t inControlId, int32_t inValue) override;
    // The field behind the digits (plain, or rounded in popup style), then the digits.
    void DrawContent() override;
    void OnUIHeartBeat() override;
    void StopEditing();

    bool IsEditing() const { return mEditing != 0; }
    int GetDigit(int inIndex) const { return mDigits[inIndex]; }
    // The number the four places hold.
    int GetNumber() const;
    const CLabel* GetDigitLabel(int inIndex) const { return mLabels[inIndex]; }

    Colour mDigitColour;
    uint8_t mEditing = 0;
    uint8_t mDigits[kDigitCount] = {};
    uint8_t mDigitCount = 0;
    uint8_t mBlinkTicks = 0;
    PresetChooserListener* mListener;
    uint8_t mPopupStyle;
    // Index 0 the units (the rightmost label).
    CLabel* mLabels[kDigitCount];

private:
    void TypeDigit(int inDigit);
    void ShowDigit(int inIndex, Colour inColour);
    void EndEntry();
    void Report();
    static Colour EntryColour();
    static Colour NormalColour();
};

}  // namespace UC
