// Potentiometers and joystick axes.
#include "HighLevel/Controllers/PotardController.h"

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/ValueDisplayerDialog.h"
#include "LowLevel/ReportAssert.h"
#include "LowLevel/UIParameter/UIParameter.h"

namespace UC {

namespace {

constexpr int kKnobModeKind = 0;
constexpr int kKnobModeIndex = 2;
// The stick's vertical axis is control 21, its horizontal axis control 22.
constexpr int kJoystickY = 21;
constexpr int kJoystickX = 22;

bool IsPickupMode()
{
    return CGlobalSettings::GetSystemParameter(kKnobModeKind, kKnobModeIndex) == 0;
}

}  // namespace

PotardController::PotardController(ControlId inControlId) : HardController(inControlId)
{
    UC_ASSERT_TEXT((inControlId >= kPotControlIdMin) && (inControlId < kPotControlIdMax),
                   "(inControlId >= kPotControlIdMin) && (inControlId < kPotControlIdMax)");
}

void PotardController::ResetState()
{
    mLastValue.store(0, std::memory_order_relaxed);
    mDirection.store(1, std::memory_order_relaxed);
    mSkipNextUIEvent.store(0, std::memory_order_relaxed);
    mPickupArmed.store(0, std::memory_order_relaxed);
    mPickupFromBelow.store(0, std::memory_order_relaxed);
    mHeldValue.store(kNoHeldValue, std::memory_order_relaxed);
}

void PotardController::IOThreadProcessValue(int16_t inValue)
{
    ProcessIO(inValue);
}

void PotardController::UIThreadProcessValue(int16_t inValue)
{
    ProcessUI(inValue, true);
}

// Filters a reading on the IO thread and sets the parameter. In pick-up mode the readings of an
// armed pot are dropped here until ProcessUI disarms it, so that the parameter does not jump to
// the pot's position.
void PotardController::ProcessIO(int16_t inValue)
{
    // A locked pot does nothing at all: it leaves the parameter's relative-change flag for the pick-up
    // of its first move after the lock.
    if (IsLocked())
        return;
    if (IsPickupMode()) {
        if (mPickupArmed.load(std::memory_order_relaxed))
            return;
        std::lock_guard<std::mutex> lock(BindingLock());
        UIParameter* parameter = GetParameter();
        if (parameter && parameter->WasMovedRelatively()) {
            // Stored before ArmPickup, which compares it with the parameter's value to find the
            // side the pot comes from.
            mLastValue.store(inValue, std::memory_order_relaxed);
            ArmPickup();
            parameter->ClearMovedRelatively();
            return;
        }
    }
    const int16_t last = mLastValue.load(std::memory_order_relaxed);
    if (inValue == last || inValue == mHeldValue.load(std::memory_order_relaxed))
        return;
    const uint8_t direction = mDirection.load(std::memory_order_relaxed);
    // Filters noise around the last value. With last 1000, direction 1 and kJitter above 1, 1001
    // is held and the direction turns to 0; 999 is then held too and turns it back. A real move
    // gets through: if 1002 follows 1001, it goes up while the direction is 0, so neither test
    // holds.
    const bool smallUp = inValue > last && direction == 1 && inValue - last < kJitter;
    const bool smallDown = inValue < last && direction == 0 && last - inValue < kJitter;
    if (smallUp || smallDown) {
        mHeldValue.store(inValue, std::memory_order_relaxed);
        mDirection.store(smallUp ? 0 : 1, std::memory_order_relaxed);
        // Makes ProcessUI drop one event, the counterpart of the reading held back here.
        mSkipNextUIEvent.store(1, std::memory_order_relaxed);
        return;
    }
    mHeldValue.store(kNoHeldValue, std::memory_order_relaxed);
    HardController::IOThreadProcessValue(inValue);
    {
        std::lock_guard<std::mutex> lock(BindingLock());
        UIParameter* parameter = GetParameter();
        // A held parameter is not set, but the position is still stored below, so the next reading
        // is compared with where the pot stands.
        if (parameter && !IsHeld(*parameter))
            parameter->SetValueFromIO(inValue, false, 0, false, false);
    }
    mLastValue.store(inValue, std::memory_order_relaxed);
}

void PotardController::ProcessUI(int16_t inValue, bool inShowPopup)
{
    if (IsLocked())
        return;
    if (mSkipNextUIEvent.load(std::memory_order_relaxed)) {
        mSkipNextUIEvent.store(0, std::memory_order_relaxed);
        return;
    }
    HardController::UIThreadProcessValue(inValue);
    UIParameter* parameter = GetParameter();
    if (!parameter)
        return;
    // The pot is disarmed once it meets or crosses the value. With the parameter at 8000 and the
    // pot coming from above, 9000 keeps it armed and 7900 releases it; the next reading that
    // passes ProcessIO then sets the parameter.
    if (mPickupArmed.load(std::memory_order_relaxed) && IsPickupMode()) {
        const int16_t current = parameter->GetValue();
        const bool fromBelow = mPickupFromBelow.load(std::memory_order_relaxed) != 0;
        if ((!fromBelow && current >= inValue) || (fromBelow && current <= inValue))
            mPickupArmed.store(0, std::memory_order_relaxed);
    }
    parameter->Refresh(mPickupArmed.load(std::memory_order_relaxed) != 0, inValue);
    if (inShowPopup)
        ValueDisplayerDialog::GetInstance()->ShowParameter(parameter);
}

// Notes which side of the parameter's value the pot is on, and leaves it disarmed when the two are
// equal. An unbound or locked pot keeps its state.
void PotardController::ArmPickup()
{
    UIParameter* parameter = GetParameter();
    if (!parameter || IsLocked())
        return;
    mPickupArmed.store(1, std::memory_order_relaxed);
    const int16_t current = parameter->GetValue();
    const int16_t last = mLastValue.load(std::memory_order_relaxed);
    if (last > current)
        mPickupFromBelow.store(0, std::memory_order_relaxed);
    else if (last < current)
        mPickupFromBelow.store(1, std::memory_order_relaxed);
    else
        mPickupArmed.store(0, std::memory_order_relaxed);
}

JoystickController::JoystickController(ControlId inControlId, bool inInverted, int16_t inRawMin, int16_t inRawMax)
    : PotardController(inControlId), mInverted(inInverted ? 1 : 0), mRawMin(inRawMin), mRawMax(inRawMax)
{
}

void JoystickController::SetRawRange(int16_t inRawMin, int16_t inRawMax)
{
    mRawMin.store(inRawMin, std::memory_order_relaxed);
    mRawMax.store(inRawMax, std::memory_order_relaxed);
}

// Maps the raw range to 0 to kFullScale: with 2432 to 13568, a raw 8000 is 5568 of 11136, half of
// full scale. A zero span gives 0 before inversion instead of a division by zero.
int16_t JoystickController::Scale(int16_t inRaw) const
{
    const int32_t rawMin = mRawMin.load(std::memory_order_relaxed);
    const int32_t span = mRawMax.load(std::memory_order_relaxed) - rawMin;
    int32_t scaled = span != 0 ? static_cast<int16_t>((inRaw - rawMin) * kFullScale / span) : 0;
    scaled = scaled < 0 ? 0 : (scaled > kFullScale ? kFullScale : scaled);
    // Inversion follows the limiting, so the result stays within 0 to kFullScale.
    if (mInverted.load(std::memory_order_relaxed))
        scaled = kFullScale - scaled;
    return static_cast<int16_t>(scaled);
}

void JoystickController::IOThreadProcessValue(int16_t inValue)
{
    ProcessIO(Scale(inValue));
}

// Scales as the IO thread does, so that pick-up compares values in the same units. The stick's two
// axes show no value popup.
void JoystickController::UIThreadProcessValue(int16_t inValue)
{
    ProcessUI(Scale(inValue), mControlId != kJoystickX && mControlId != kJoystickY);
}

}  // namespace UC
