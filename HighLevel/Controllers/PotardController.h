// Potentiometers 0 to 23 and the two joystick axes: a jitter filter, the pick-up of "Knob Mode" 0,
// and the parameter set on the IO thread.
#pragma once

#include "HighLevel/Controllers/HardController.h"

namespace UC {

constexpr int kPotControlIdMin = 0;
constexpr int kPotControlIdMax = 24;

class PotardController : public HardController
{
public:
    static constexpr int16_t kJitter = 400;
    static constexpr int32_t kNoHeldValue = -50000;

    explicit PotardController(ControlId inControlId);

    void IOThreadProcessValue(int16_t inValue) override;
    void UIThreadProcessValue(int16_t inValue) override;
    int16_t GetValue() override { return mLastValue.load(std::memory_order_relaxed); }
    virtual void ArmPickup();

    // The filter and pick-up state of construction.
    void ResetState();
    bool IsPickupArmed() const { return mPickupArmed.load(std::memory_order_relaxed) != 0; }

    std::atomic<int16_t> mLastValue{0};
    std::atomic<uint8_t> mDirection{1};
    std::atomic<uint8_t> mSkipNextUIEvent{0};
    std::atomic<uint8_t> mPickupArmed{0};
    std::atomic<uint8_t> mPickupFromBelow{0};
    std::atomic<int32_t> mHeldValue{kNoHeldValue};

protected:
    // The potentiometer algorithm on a value already scaled.
    void ProcessIO(int16_t inValue);
    void ProcessUI(int16_t inValue, bool inShowPopup);
};

class JoystickController : public PotardController
{
public:
    static constexpr int16_t kFullScale = 16256;

    JoystickController(ControlId inControlId, bool inInverted, int16_t inRawMin, int16_t inRawMax);

    void IOThreadProcessValue(int16_t inValue) override;
    void UIThreadProcessValue(int16_t inValue) override;
    void ArmPickup() override {}

    // The raw value on the parameter scale: 0 to 16256, turned over when inverted.
    int16_t Scale(int16_t inRaw) const;
    void SetRawRange(int16_t inRawMin, int16_t inRawMax);

    std::atomic<uint8_t> mInverted;
    std::atomic<int16_t> mRawMin;
    std::atomic<int16_t> mRawMax;
};

}  // namespace UC
