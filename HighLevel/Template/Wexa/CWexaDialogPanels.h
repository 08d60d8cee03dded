// The 15 mini panels of the Wexa rack panel: each a small picture of one section of the front panel,
// built from one layout row; only the VCO1 panel binds its sliders to parameters.
#pragma once

#include <cstdint>

#include "HighLevel/RackMiniModuleDialog.h"

namespace UC {

class CRectangle;
class CWexaBitmapSliderSmall;
struct WexaPanelLayout;

// What the Wexa mini panels share: the frame, the labels, sliders, jacks, knobs and lines of a layout.
class CWexaMiniPanel : public RackMiniModuleDialog
{
public:
    static constexpr int32_t kMaxHorizontalSliders = 4;

    CWexaMiniPanel(Colour inNormalColour, Colour inHighlightColour, const WexaPanelLayout& inLayout);

    CRectangle* GetFrame() const { return mFrameRectangle; }
    CWexaBitmapSliderSmall* GetHorizontalSlider(int32_t inIndex) const;

protected:
    CRectangle* mFrameRectangle = nullptr;
    CWexaBitmapSliderSmall* mHorizontalSliders[kMaxHorizontalSliders] = {};
};

class CWexaDialogPre : public CWexaMiniPanel
{
public:
    CWexaDialogPre(Colour inNormalColour, Colour inHighlightColour);
};

class CWexaDialogEnvFol : public CWexaMiniPanel
{
public:
    CWexaDialogEnvFol(Colour inNormalColour, Colour inHighlightColour);
};

class CWexaDialogRingMod : public CWexaMiniPanel
{
public:
    CWexaDialogRingMod(Colour inNormalColour, Colour inHighlightColour);
};

// Its two horizontal sliders show the coarse and fine tune of oscillator 1 of the current slot.
class CWexaDialogVco1 : public CWexaMiniPanel
{
public:
    static constexpr int32_t kOscillator = 1;
    static constexpr int32_t kCoarseTune = 10;
    static constexpr int32_t kFineTune = 9;

    CWexaDialogVco1(Colour inNormalColour, Colour inHighlightColour);
    void Update() override;
};

// The panels from VCO2 to S & H show resting positions: their Update binds nothing.
class CWexaStillPanel : public CWexaMiniPanel
{
public:
    using CWexaMiniPanel::CWexaMiniPanel;
    void Update() override {}
};

class CWexaDialogVco2 : public CWexaStillPanel
{
public:
    CWexaDialogVco2(Colour inNormalColour, Colour inHighlightColour);
};

class CWexaDialogVco3 : public CWexaStillPanel
{
public:
    CWexaDialogVco3(Colour inNormalColour, Colour inHighlightColour);
};

class CWexaDialogVcf : public CWexaStillPanel
{
public:
    CWexaDialogVcf(Colour inNormalColour, Colour inHighlightColour);
};

class CWexaDialogAdsr : public CWexaStillPanel
{
public:
    CWexaDialogAdsr(Colour inNormalColour, Colour inHighlightColour);
};

class CWexaDialogAr : public CWexaStillPanel
{
public:
    CWexaDialogAr(Colour inNormalColour, Colour inHighlightColour);
};

class CWexaDialogVca : public CWexaStillPanel
{
public:
    CWexaDialogVca(Colour inNormalColour, Colour inHighlightColour);
};

class CWexaDialogMix : public CWexaStillPanel
{
public:
    CWexaDialogMix(Colour inNormalColour, Colour inHighlightColour);
};

class CWexaDialogLfo : public CWexaStillPanel
{
public:
    CWexaDialogLfo(Colour inNormalColour, Colour inHighlightColour);
};

class CWexaDialogNoise : public CWexaStillPanel
{
public:
    CWexaDialogNoise(Colour inNormalColour, Colour inHighlightColour);
};

class CWexaDialogVoltProc : public CWexaStillPanel
{
public:
    CWexaDialogVoltProc(Colour inNormalColour, Colour inHighlightColour);
};

class CWexaDialogSH : public CWexaStillPanel
{
public:
    CWexaDialogSH(Colour inNormalColour, Colour inHighlightColour);
};

}  // namespace UC
