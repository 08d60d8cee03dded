// The demo page's list of songs: a stop mark on the song that plays, a play mark on every other.
#pragma once

#include "LowLevel/CSimpleMenu.h"

namespace UC {

class CSongsMenu : public CSimpleMenu
{
public:
    using CSimpleMenu::CSimpleMenu;

    // Exit only tells the listener: the demo page decides what to close.
    bool HandleEvent(int32_t inControlId, int32_t inValue) override;

    uint8_t mShowNumbers = 0;
    uint8_t mShowChecks = 1;
    // The value of the song being played, -1 for none.
    int8_t mPlayingSong = -1;

protected:
    bool ShowsChecks() const override { return mShowChecks != 0; }
    int16_t DrawRowPrefix(int32_t inIndex, Point inTextStart, bool inChecks) override;
    void DrawRowSuffix(int32_t inIndex, int16_t inRowTop) override;
};

}  // namespace UC
