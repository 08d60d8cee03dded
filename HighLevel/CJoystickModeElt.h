// The joystick page's mode indicator: three numbered discs, the current mode's light grey and the
// other two salmon.
#pragma once

#include <cstdint>

#include "LowLevel/CGraphic.h"

namespace UC {

class CJoystickModeElt : public CGraphic
{
public:
    CJoystickModeElt();

    // Takes effect at the next draw.
    void SetMode(int32_t inMode) { mMode = inMode; }
    int32_t GetMode() const { return mMode; }
    void DrawContent() override;

private:
    int32_t mMode = 0;
};

}  // namespace UC
