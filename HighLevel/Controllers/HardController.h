// The software object behind one front-panel control: it hands the control's value to its delegate,
// once on the IO thread and once on the UI thread.
#pragma once

#include <atomic>
#include <cstdint>

#include "HighLevel/Controllers/HardControllerDelegate.h"

namespace UC {

class UIParameter;

class HardController
{
public:
    explicit HardController(uint8_t inControlId) : mControlId(inControlId) {}
    virtual ~HardController() = default;

    virtual void IOThreadProcessValue(int16_t inValue);
    virtual void UIThreadProcessValue(int16_t inValue);
    virtual int16_t GetValue() { return 0; }

    std::atomic<uint8_t> mLocked{0};
    uint8_t mControlId;
    std::atomic<HardControllerDelegate*> mDelegate{nullptr};
    std::atomic<UIParameter*> mUIParameter{nullptr};
};

}  // namespace UC
