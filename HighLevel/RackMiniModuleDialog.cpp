// The small front-panel sections of the vintage templates' rack pages.
#include "HighLevel/RackMiniModuleDialog.h"

namespace UC {

// Shows the focus by writing a colour through a pointer: SetHilite stores the highlighted colour
// in the field named by SetFrame, ClearHilite puts the normal one back, and both then redraw.
// Until SetFrame has supplied that field, they only redraw.
RackMiniModuleDialog::RackMiniModuleDialog(Colour inNormalColour, Colour inHighlightedColour)
    : mNormalColour(inNormalColour), mHighlightedColour(inHighlightedColour)
{
}

void RackMiniModuleDialog::SetFrame(CGraphic* inFrame, Colour* inFrameColour)
{
    mFrame = inFrame;
    mFrameColour = inFrameColour;
}

void RackMiniModuleDialog::SetHilite(CHilitePopup* inHilitePopup)
{
    (void)inHilitePopup;
    if (mFrameColour != nullptr) {
        *mFrameColour = mHighlightedColour;
    }
    Draw();
}

void RackMiniModuleDialog::ClearHilite()
{
    if (mFrameColour != nullptr) {
        *mFrameColour = mNormalColour;
    }
    Draw();
}

}  // namespace UC
