// The receiver of front-panel control events, told once on the IO thread and once on the UI thread.
#pragma once

#include <cstdint>

namespace UC {

using ControlId = uint8_t;

class HardControllerDelegate
{
public:
    virtual ~HardControllerDelegate() = default;
    virtual void IOThreadProcessControl(ControlId inControlId, int16_t inValue) = 0;
    virtual void UIThreadProcessControl(ControlId inControlId, int16_t inValue) = 0;
};

}  // namespace UC
