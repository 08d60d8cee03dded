// The nine mini panels of the Dravik rack panel: eight focus targets that show the current slot's
// values with small knobs, and the red-buttons overlay that lies over their borders.
#pragma once

#include <cstdint>

#include "HighLevel/RackMiniModuleDialog.h"

namespace UC {

class CPelkKnob;
class CRectangle;
struct DravikPanelLayout;

class CDravikMiniPanel : public RackMiniModuleDialog
{
public:
    static constexpr Colour kNormalColour = 0x14A5;
    static constexpr Colour kHighlightColour = 0x59C5;
    static constexpr Colour kInitialFill = 0x2529;
    static constexpr int32_t kMaxKnobs = 9;

    explicit CDravikMiniPanel(const DravikPanelLayout& inLayout);

    // The knobs take the colour first, then the frame's fill, then the panel is drawn.
    void SetHilite(CHilitePopup* inHilitePopup) override;
    void ClearHilite() override;
    // Binds each knob that names a parameter to the current slot's.
    void Update() override;

    CRectangle* GetFrame() const { return mFrameRectangle; }
    CPelkKnob* GetKnob(int32_t inIndex) const;
    int32_t GetKnobCount() const { return mKnobCount; }

private:
    void ColourKnobs(Colour inColour);

    const DravikPanelLayout& mLayout;
    CRectangle* mFrameRectangle = nullptr;
    CPelkKnob* mKnobs[kMaxKnobs] = {};
    int32_t mKnobCount = 0;
};

#define UC_DRAVIK_PANEL(Name)                                                                                   \
    class Name : public CDravikMiniPanel                                                                        \
    {                                                                                                           \
    public:                                                                                                     \
        Name();                                                                                                 \
    }

UC_DRAVIK_PANEL(CDravikDialogMatrix);
UC_DRAVIK_PANEL(CDravikDialogLFO);
UC_DRAVIK_PANEL(CDravikDialogCtlers);
UC_DRAVIK_PANEL(CDravikDialogOsc);
UC_DRAVIK_PANEL(CDravikDialogMixer);
UC_DRAVIK_PANEL(CDravikDialogFilter);
UC_DRAVIK_PANEL(CDravikDialogOutput);
UC_DRAVIK_PANEL(CDravikDialogWheel);
UC_DRAVIK_PANEL(CDravikDialogRedButtons);

#undef UC_DRAVIK_PANEL

}  // namespace UC
