// The multi save popup: writes the current multi after the program save popups of its checked slots.
#pragma once

#include "HighLevel/CSaveDialogAbstract.h"

namespace UC {

// Declares the multi save popup, which gives the multi's answers to the questions its base asks
// while it fills the fields and runs the save chain. Its slot boxes decide which program popups
// that chain opens, and the slot numbers 0 to 3 double as sub-dialog numbers.
class CCheckBox;

class CSaveMultiDialog : public CSaveDialogAbstract
{
public:
    static constexpr int32_t kSlotCount = 4;
    static constexpr int8_t kProjectItem = 4;
    // Focus items 5 to 8 are the slot boxes, so the focus minus 5 is the slot number.
    static constexpr int8_t kFirstSlotItem = 5;
    static constexpr int16_t kWidth = 210;
    static constexpr int16_t kHeight = 175;

    CSaveMultiDialog(SaveDialogCallback inCallback, void* inContext);

    void PrepareToOpen(const char* inProjectText = nullptr) override;
    int32_t NextValidNumber(int32_t inNumber) override;
    int32_t ClampNumber(int32_t inNumber) override;
    bool IsCurrentFactoryPreset() override;
    bool IsCurrentEmpty() override;
    int32_t GetFirstFreeNumber() override;
    bool IsNumberEmpty(int32_t inNumber) override;
    const char* GetPresetName(int32_t inNumber, bool inShowSource) override;
    const char* GetPresetProject(int32_t inNumber) override;
    bool IsPartModified(int32_t inSubDialogNumber) override;
    void SavePreset() override;
    int32_t GetSourceNumber() override;
    void Update() override;
    bool HandleEvent(int32_t inControlId, int32_t inValue) override;
    void SelectGraphic(int8_t inIndex) override;
    virtual void UpdateTitle();

    CCheckBox* GetSlotBox(int32_t inSlot) const { return mSlotBoxes[inSlot]; }
    CLabel* GetSlotLabel(int32_t inSlot) const { return mSlotLabels[inSlot]; }

private:
    // Looks at both the program and the sequence of a slot; PrepareToOpen presets the box from it.
    static bool IsSlotChanged(int32_t inSlot);

    CLabel* mSlotLabels[kSlotCount];
    CCheckBox* mSlotBoxes[kSlotCount];
};

}  // namespace UC
