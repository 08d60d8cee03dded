// Switches 128 to 254: a press steps the bound parameter by one, wrapping.
#pragma once

#include "HighLevel/Controllers/HardController.h"

namespace UC {

constexpr int kSwitchControlIdMin = 128;
constexpr int kSwitchControlIdMax = 255;

class SwitchController : public HardController
{
public:
    explicit SwitchController(ControlId inControlId);

    void IOThreadProcessValue(int16_t inValue) override;
    void UIThreadProcessValue(int16_t inValue) override;
};

}  // namespace UC
