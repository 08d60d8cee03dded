// The preset bar under every page: the mode, number and name of the current program or multi, the
// template picture of each used slot with the current slot framed, the number typed on the numeric
// keys (which loads that preset), the preset a MIDI program change is about to load, and the MIDI
// marks. It also places the value popup over its top edge.
#pragma once

#include <cstdint>

#include "HighLevel/PresetChooserComponent.h"
#include "LowLevel/CDialog.h"
#include "LowLevel/CShapes.h"

namespace UC {

class CLabel;
class CRawImageAlpha;

class CPresetBar : public CDialog, public PresetChooserListener
{
public:
    static constexpr int32_t kSlotCount = 4;
    // Index 0 the general MIDI input mark, 1 to 4 the program slots.
    static constexpr int32_t kActivityMarks = 5;

    CPresetBar();

    // The chooser of the page manager's preset bar.
    static PresetChooserComponent* GetPresetChooser();

    void Initialize() override;
    // Brings every text, picture and the slot highlight up to date; draws nothing.
    void Refresh();
    void PlaceSlotHighlight();
    // Shows in red a preset that is about to be loaded, until the next Refresh.
    void ShowPendingPreset(int32_t inPresetNumber);
    // Draws (on) or erases (off) one MIDI mark.
    void SetMidiActivity(int32_t inIndex, bool inOn);

    void OnPresetEntryKey() override;
    void OnPresetChosen(int inNumber) override;

    CRectangle* GetBackground() const { return mBackground; }
    PresetChooserComponent* GetChooser() const { return mPresetChooser; }
    const CLabel* GetModeLabel() const { return mModeLabel; }
    const CLabel* GetNameLabel() const { return mNameLabel; }
    const CLabel* GetSlotLine() const { return mSlotLine; }
    // Picture 1 to 4.
    const CRawImageAlpha* GetPicture(int32_t inSlot) const { return mPictures[inSlot - 1]; }
    const CShadedRectangle* GetSlotHighlight() const { return mSlotHighlight; }
    uint8_t GetActivityFlag(int32_t inIndex) const { return mActivity[inIndex]; }

private:
    // Picture 1 to 4 shows the template of slot 1 to 4.
    void ShowPicture(int32_t inPicture, int32_t inSlot);
    void SetName(const uint8_t* inField, size_t inFieldSize, Colour inColour);
    void ShowSlotLine(const uint8_t* inMultiInfo);
    CRawImageAlpha* MarkedPicture(int32_t inSlot);

    CRectangle* mBackground;
    CLabel* mModeLabel;
    CRectangle* mNumberBox;
    PresetChooserComponent* mPresetChooser;
    CLabel* mNameLabel;
    CLabel* mSlotLine;
    CRawImageAlpha* mPictures[kSlotCount];
    AlphaImage mPictureImages[kSlotCount];
    CShadedRectangle* mSlotHighlight;
    AlphaImage mCornerImages[2];
    uint8_t mActivity[kActivityMarks];
};

}  // namespace UC
