// The base of the small front-panel sections of the vintage templates' rack pages: the focus
// recolours the section's own frame instead of drawing the dialog's focus frame.
#pragma once

#include "LowLevel/CDialog.h"

namespace UC {

class RackMiniModuleDialog : public CDialog
{
public:
    RackMiniModuleDialog(Colour inNormalColour, Colour inHighlightedColour);

    void SetHilite(CHilitePopup* inHilitePopup) override;
    void ClearHilite() override;
    virtual void MiniHook1() {}
    virtual void MiniHook2() {}

    Colour GetNormalColour() const { return mNormalColour; }
    Colour GetHighlightedColour() const { return mHighlightedColour; }

protected:
    // The derived section creates and adds its frame and names the colour field that the frame draws.
    void SetFrame(CGraphic* inFrame, Colour* inFrameColour);

    CGraphic* mFrame = nullptr;
    Colour* mFrameColour = nullptr;
    Colour mNormalColour;
    Colour mHighlightedColour;
};

}  // namespace UC
