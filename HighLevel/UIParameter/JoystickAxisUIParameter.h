// One axis of a joystick pair (module 66): sends both axes of its pair to the DSPs on every change.
#pragma once

#include "HighLevel/UIParameter/KalvexUIParameter.h"

namespace UC {

class JoystickAxisUIParameter : public KalvexUIParameter, public UIParameterListener
{
public:
    static constexpr int32_t kModuleId = 66;
    static constexpr int32_t kFirstAxisIndex = 8;
    static constexpr int32_t kMessageBytes = 8;

    JoystickAxisUIParameter(int32_t inTarget, uint8_t inAxis, uint8_t inPair);
    ~JoystickAxisUIParameter() override;
    // The two axes of a pair listen to each other.
    static void Pair(JoystickAxisUIParameter* inX, JoystickAxisUIParameter* inY);

    void SetValueInternal(bool inFromIO, int16_t inValue, int16_t inRelative, int16_t inMultiplier, bool inWrap,
                          bool inNoStore) override;
    void ParameterChanged(UIParameter* inParameter, int16_t inValue) override;
    void ParameterDestroyed(UIParameter* inParameter) override;
    virtual void SetOtherAxisValue(int16_t inValue);
    virtual void DetachAxes();
    // Both axes' copies from the program's record: called when the pair is bound or the program loaded,
    // so that the first move of one axis sends the other's stored value.
    void TakeAxesFromRecord();

    // The message of the pair: "$", target, pair, 0, X and Y little-endian.
    void BuildMessage(uint8_t (&outMessage)[kMessageBytes]) const;
    uint8_t GetAxis() const { return mAxis; }

private:
    // The axis's value in the program, 0 without a kernel action.
    int16_t RecordValue() const;

    uint8_t mAxis;
    uint8_t mPair;
    std::atomic<int16_t> mXValue{0};
    std::atomic<int16_t> mYValue{0};
    JoystickAxisUIParameter* mOther = nullptr;
};

}  // namespace UC
