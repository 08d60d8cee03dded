// Switches.
#include "HighLevel/Controllers/SwitchController.h"

#include "HighLevel/ValueDisplayerDialog.h"
#include "LowLevel/ReportAssert.h"
#include "LowLevel/UIParameter/UIParameter.h"

namespace UC {

// A press is split over two threads: the IO thread changes the bound parameter, the UI thread
// refreshes and shows it. Both leave a locked control's parameter alone, yet hand the event on to
// HardController.
SwitchController::SwitchController(ControlId inControlId) : HardController(inControlId)
{
    UC_ASSERT_TEXT((inControlId >= kSwitchControlIdMin) && (inControlId < kSwitchControlIdMax),
                   "(inControlId >= kSwitchControlIdMin) && (inControlId < kSwitchControlIdMax)");
}

void SwitchController::IOThreadProcessValue(int16_t inValue)
{
    {
        // The lock covers the lookup and the change together and ends before the base class gets
        // the event. A value of 0 changes nothing.
        std::lock_guard<std::mutex> lock(BindingLock());
        UIParameter* parameter = GetParameter();
        if (parameter && !IsLocked() && !IsHeld(*parameter) && inValue != 0)
            parameter->SetValueFromIO(1, true, 0, true, false);
    }
    HardController::IOThreadProcessValue(inValue);
}

void SwitchController::UIThreadProcessValue(int16_t inValue)
{
    UIParameter* parameter = GetParameter();
    if (parameter && !IsLocked()) {
        parameter->Refresh(false, 0);
        ValueDisplayerDialog::GetInstance()->ShowParameter(parameter);
    }
    HardController::UIThreadProcessValue(inValue);
}

}  // namespace UC
