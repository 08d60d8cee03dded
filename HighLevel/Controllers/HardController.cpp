// The base hardware controller: the delegate calls of both threads.
#include "HighLevel/Controllers/HardController.h"

#include "HighLevel/UIParameter/UIParameterAddress.h"
#include "LowLevel/UIParameter/UIParameter.h"

namespace UC {

// Passes a control's value to its delegate on each of the two threads unless the control is
// locked, and keeps the flag that shields program parameters during a preset operation.
// EncoderController runs these halves before it touches its parameter.
std::atomic<uint8_t> HardController::sProgramBindingsHeld{0};

void HardController::IOThreadProcessValue(int16_t inValue)
{
    HardControllerDelegate* delegate = mDelegate.load(std::memory_order_acquire);
    if (!IsLocked() && delegate)
        delegate->IOThreadProcessControl(mControlId, inValue);
}

void HardController::UIThreadProcessValue(int16_t inValue)
{
    HardControllerDelegate* delegate = mDelegate.load(std::memory_order_acquire);
    if (!IsLocked() && delegate)
        delegate->UIThreadProcessControl(mControlId, inValue);
}

std::mutex& HardController::BindingLock()
{
    static std::mutex sLock;
    return sLock;
}

void HardController::HoldProgramBindings(bool inHold)
{
    // Waits for an IO half that is still using its parameter; the lock also orders the flag, so
    // the relaxed store is enough.
    std::lock_guard<std::mutex> lock(BindingLock());
    sProgramBindingsHeld.store(inHold ? 1 : 0, std::memory_order_relaxed);
}

bool HardController::IsHeld(const UIParameter& inParameter)
{
    return AreProgramBindingsHeld() && IsProgramTarget(inParameter.GetTarget());
}

}  // namespace UC
