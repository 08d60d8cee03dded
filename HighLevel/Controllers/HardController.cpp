// The base hardware controller: the delegate calls of both threads.
#include "HighLevel/Controllers/HardController.h"

namespace UC {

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

}  // namespace UC
