// One column of the multi slots page: the program of a slot, its zone, the zone's channel, the
// slot's transposition, control channel and level.
#pragma once

#include <cstdint>

#include "LowLevel/CDialog.h"
#include "LowLevel/UIParameter/UIParameter.h"

namespace UC {

class CLabel;
class CLabelController;
class CProgramBitmapSlider;
class CRectangle;

// (event, field index, owner): event 1 asks the owner for the slot's program.
using MultiSliceCallback = void (*)(int16_t inEvent, int16_t inField, void* inContext);

class CMultiSlice : public CDialog, public UIParameterListener
{
public:
    static constexpr int16_t kWidth = 62;
    static constexpr int16_t kHeight = 175;
    static constexpr int16_t kAskProgram = 1;
    enum Field : int8_t
    {
        kProgramField = 0,
        kZoneField = 1,
        kChanField = 2,
        kTransField = 3,
        kCtlChField = 4,
        kLevelField = 5,
        kFieldCount = 6,
    };

    CMultiSlice(uint8_t inSlot, MultiSliceCallback inCallback, void* inContext);

    void Update() override;
    void ShowUsed();
    void ShowEmpty();
    void ClearFields();
    void ResetLevelSlider();
    void SelectGraphic(int8_t inIndex) override;
    void ParameterChanged(UIParameter* inParameter, int16_t inValue) override;
    void UnbindParameters() override;
    void EncoderTurn(int16_t inDelta) override;
    bool PassNavigationToOwner(NavDirection inDirection) override;

    uint8_t GetSlot() const { return mSlot; }
    CLabel* GetProgramNumber() const { return mProgramNumber; }
    CLabel* GetProgramName() const { return mProgramName; }
    CLabel* GetTitle() const { return mTitle; }
    CLabelController* GetValueField(int8_t inField) const { return mValues[inField - kZoneField]; }
    CProgramBitmapSlider* GetLevelSlider() const { return mLevel; }

private:
    static constexpr int32_t kValueFields = 4;

    bool HoldsProgram() const;
    UIParameter* SlotZoneParameter() const;
    // The Chan field on the MIDI channel of zone 1..4; "-" and disabled for any other zone.
    void ShowZoneChannel(int32_t inZone);
    void SetCaptionColour(uint16_t inColour);

    uint8_t mSlot;
    MultiSliceCallback mCallback;
    void* mContext;
    // The encoder step being handled, handed on whole when it leaves the column.
    int16_t mEncoderDelta = 0;
    CLabel* mTitle;
    CLabel* mProgramNumber;
    CLabel* mProgramName;
    CLabel* mCaptions[kValueFields];
    CLabelController* mValues[kValueFields];
    CProgramBitmapSlider* mLevel;
    CLabel* mBottom;
};

}  // namespace UC
