// The demo page's list of songs: a stop mark on the song that plays, a play mark on every other.
#include "LowLevel/CSongsMenu.h"

#include "LowLevel/PanelControls.h"
#include "LowLevel/WidgetImages.h"

namespace UC {

bool CSongsMenu::HandleEvent(int32_t inControlId, int32_t inValue)
{
    if (inControlId == PanelControl::kExit && inValue != 0) {
        Notify(kMenuClosed, mSelectedIndex);
        return true;
    }
    return CSimpleMenu::HandleEvent(inControlId, inValue);
}

int16_t CSongsMenu::DrawRowPrefix(int32_t inIndex, Point inTextStart, bool inChecks)
{
    return mShowNumbers ? DrawNumberColumn(inIndex, inTextStart, inChecks) : inTextStart.x;
}

void CSongsMenu::DrawRowSuffix(int32_t inIndex, int16_t inRowTop)
{
    const bool playing = mItems[inIndex].value == mPlayingSong;
    DrawWidgetImage(GetWidgetImage(playing ? kImageSongStop : kImageSongPlay),
                    static_cast<int16_t>(mBounds.x + mWidth - 15), static_cast<int16_t>(inRowTop + 2));
}

}  // namespace UC
