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

class CDravikDialogMatrix : public CDravikMiniPanel
{
public:
    CDravikDialogMatrix();
};

class CDravikDialogLFO : public CDravikMiniPanel
{
public:
    CDravikDialogLFO();
};

class CDravikDialogCtlers : public CDravikMiniPanel
{
public:
    CDravikDialogCtlers();
};

class CDravikDialogOsc : public CDravikMiniPanel
{
public:
    CDravikDialogOsc();
};

class CDravikDialogMixer : public CDravikMiniPanel
{
public:
    CDravikDialogMixer();
};

class CDravikDialogFilter : public CDravikMiniPanel
{
public:
    CDravikDialogFilter();
};

class CDravikDialogOutput : public CDravikMiniPanel
{
public:
    CDravikDialogOutput();
};

class CDravikDialogWheel : public CDravikMiniPanel
{
public:
    CDravikDialogWheel();
};

class CDravikDialogRedButtons : public CDravikMiniPanel
{
public:
    CDravikDialogRedButtons();
};

}  // namespace UC
