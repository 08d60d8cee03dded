// The MIDI page's list: "CC" and a controller number in front of each name.
#pragma once

#include "LowLevel/CSimpleMenu.h"

namespace UC {

class CMidiAssignMenu : public CSimpleMenu
{
public:
    using CSimpleMenu::CSimpleMenu;

    uint8_t mShowControllers = 0;
    uint8_t mShowChecks = 1;

protected:
    bool ShowsChecks() const override { return mShowChecks != 0; }
    int16_t DrawRowPrefix(int32_t inIndex, Point inTextStart, bool inChecks) override;
};

}  // namespace UC
