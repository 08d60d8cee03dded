// The receiver of front-panel control events: one operation on the IO thread, one on the UI thread.
#pragma once

#include <cstdint>

namespace UC {

class HardControllerDelegate
{
public:
    virtual ~HardControllerDelegate() = default;
    virtual void IOThreadProcessControl(uint8_t inControlId, int16_t inValue) = 0;
    virtual void UIThreadProcessControl(uint8_t inControlId, int16_t inValue) = 0;
};

}  // namespace UC
