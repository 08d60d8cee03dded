// The loop panel of the GROOVE page: the current slot's loop mode, its division and the loop length
// that results, with three switches that stand for the panel's Trig, Accent and Slide switches in
// pattern mode. A change of the division flashes its switch and the two values for 9 ticks.
#pragma once

#include <cstdint>

#include "LowLevel/CDialog.h"
#include "LowLevel/HeartBeatListener.h"
#include "LowLevel/UIParameter/UIParameter.h"

namespace UC {

class CLabel;
class CLabelController;
class CRectangle;
class KalvexHardwareSwitch;

class CSeqLoop : public CDialog, public UIParameterListener, public UIHeartBeatListener
{
public:
    static constexpr int16_t kWidth = 219;
    static constexpr int16_t kHeight = 96;
    enum : int8_t
    {
        kLoopSwitch,
        kTimesTwoSwitch,
        kHalfSwitch,
        kSwitchCount
    };
    static constexpr int32_t kFlashOn = 1;
    static constexpr int32_t kFlashOff = 10;

    CSeqLoop();
    ~CSeqLoop() override;

    // Listens to and shows the current slot's loop mode and division, and hands the division to
    // the slot's controller.
    void Update() override;
    bool HandleEvent(int32_t inControlId, int32_t inValue) override;
    // Removes only this panel's listener: the menu and the value controllers keep theirs.
    void UnbindParameters() override;
    void Initialize() override;
    void ParameterChanged(UIParameter* inParameter, int16_t inValue) override;
    void ParameterDestroyed(UIParameter* inParameter) override;
    void OnParameterChanged(UIParameter* inParameter, int16_t inValue);
    void OnUIHeartBeat() override;

    // The length divided by 2 to the power inDivision + 1, rounded up; sets the range flag when a
    // halving rounded (and the result is above 1) and tells the controller whether more division
    // is possible.
    int32_t DivideLength(int32_t inLength, int32_t inDivision);
    void StartFlash(int32_t inNew, int32_t inOld);

    bool IsRange() const { return mRange != 0; }
    int32_t GetFlashCounter() const { return mFlashCounter; }
    int32_t GetFlashingSwitch() const { return mFlashingSwitch; }
    CLabelController* GetModeValue() const { return mModeValue; }
    CLabelController* GetDivisionValue() const { return mDivisionValue; }
    CLabel* GetLengthLabel() const { return mLength; }
    KalvexHardwareSwitch* GetSwitch(int32_t inIndex) const { return mSwitches[inIndex]; }

private:
    void SetFlashLook(bool inOn);
    void ShowLength(int32_t inDivision);
    void OnDivisionChanged(int32_t inDivision);

    CLabelController* mDivisionValue;
    CLabel* mLength;
    CLabelController* mModeValue;
    KalvexHardwareSwitch* mSwitches[kSwitchCount] = {};
    int32_t mFlashCounter = 0;
    int32_t mFlashingSwitch = 0;
    CRectangle* mBackground;
    int16_t mLastDivision = 0;
    uint16_t mShownLength = 0;
    int16_t mLastMode = kUnsetMode;
    uint8_t mRange = 0;
    // The parameters this panel listens to, for unbinding.
    UIParameter* mModeParameter = nullptr;
    UIParameter* mDivisionParameter = nullptr;

    static constexpr int16_t kUnsetMode = -1;
};

}  // namespace UC
