// Endless encoders.
#include "HighLevel/Controllers/EncoderController.h"

#include "HighLevel/ValueDisplayerDialog.h"
#include "LowLevel/ReportAssert.h"
#include "LowLevel/UIParameter/UIParameter.h"

namespace UC {

// Turns relative encoder movement into parameter edits in two halves: the IO half writes the step
// with multiplier 330, or 20 in fine mode, then the UI half refreshes the parameter and shows its
// value.
EncoderController::EncoderController(ControlId inControlId) : HardController(inControlId)
{
    UC_ASSERT_TEXT((inControlId >= kEncControlIdMin) && (inControlId < kEncControlIdMax),
                   "(inControlId >= kEncControlIdMin) && (inControlId < kEncControlIdMax)");
}

void EncoderController::IOThreadProcessValue(int16_t inValue)
{
    HardController::IOThreadProcessValue(inValue);
    // Taken after the base call: the mutex is not recursive, so a delegate that rebinds a
    // controller would deadlock if it ran under this lock.
    std::lock_guard<std::mutex> lock(BindingLock());
    UIParameter* parameter = GetParameter();
    if (!parameter || IsLocked() || IsHeld(*parameter))
        return;
    const int16_t multiplier = mFineMode.load(std::memory_order_relaxed) ? kFineMultiplier : kCoarseMultiplier;
    parameter->SetValueFromIO(inValue, true, multiplier, false, false);
}

void EncoderController::UIThreadProcessValue(int16_t inValue)
{
    HardController::UIThreadProcessValue(inValue);
    UIParameter* parameter = GetParameter();
    if (!parameter || IsLocked())
        return;
    parameter->Refresh(false, 0);
    ValueDisplayerDialog::GetInstance()->ShowParameter(parameter);
}

}  // namespace UC
