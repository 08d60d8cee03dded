// The eighteen mini panels of the TV3 rack panel: thirteen sections that show the current slot and
// five fixed decorations.
#pragma once

#include "HighLevel/Template/TV3/CTovrinMiniPanel.h"

namespace UC {

// The control section.
class CTovrinDialogCTRL : public CTovrinSectionPanel
{
public:
    CTovrinDialogCTRL(Colour inNormalColour, Colour inHighlightedColour);
};

// The LFO.
class CTovrinDialogLFO : public CTovrinSectionPanel
{
public:
    CTovrinDialogLFO(Colour inNormalColour, Colour inHighlightedColour);
};

// The VCO modulator.
class CTovrinDialogVCOMOD : public CTovrinSectionPanel
{
public:
    CTovrinDialogVCOMOD(Colour inNormalColour, Colour inHighlightedColour);
};

// VCO-1.
class CTovrinDialogVCO1 : public CTovrinSectionPanel
{
public:
    CTovrinDialogVCO1(Colour inNormalColour, Colour inHighlightedColour);
};

// VCO-2.
class CTovrinDialogVCO2 : public CTovrinSectionPanel
{
public:
    CTovrinDialogVCO2(Colour inNormalColour, Colour inHighlightedColour);
};

// The VCO mixer.
class CTovrinDialogMIXER : public CTovrinSectionPanel
{
public:
    CTovrinDialogMIXER(Colour inNormalColour, Colour inHighlightedColour);
};

// The high-pass filter.
class CTovrinDialogHPF : public CTovrinSectionPanel
{
public:
    CTovrinDialogHPF(Colour inNormalColour, Colour inHighlightedColour);
};

// The low-pass filter; the key-follow slider is bound to nothing.
class CTovrinDialogVCF : public CTovrinSectionPanel
{
public:
    CTovrinDialogVCF(Colour inNormalColour, Colour inHighlightedColour);
};

// The amplifier; the level slider is bound to nothing.
class CTovrinDialogVCA : public CTovrinSectionPanel
{
public:
    CTovrinDialogVCA(Colour inNormalColour, Colour inHighlightedColour);
};

// ENV-1; the polarity switch is bound to nothing.
class CTovrinDialogENV1 : public CTovrinSectionPanel
{
public:
    CTovrinDialogENV1(Colour inNormalColour, Colour inHighlightedColour);
};

// ENV-2.
class CTovrinDialogENV2 : public CTovrinSectionPanel
{
public:
    CTovrinDialogENV2(Colour inNormalColour, Colour inHighlightedColour);
};

// The arpeggiator: its rate and the lamps of its range and mode.
class CTovrinDialogARPEGGIO : public CTovrinSectionPanel
{
public:
    CTovrinDialogARPEGGIO(Colour inNormalColour, Colour inHighlightedColour);
};

// The performance controls; the four sliders are bound to nothing.
class CTovrinDialogPERFCTRL : public CTovrinSectionPanel
{
public:
    CTovrinDialogPERFCTRL(Colour inNormalColour, Colour inHighlightedColour);
};

// A fixed picture of the ASSIGN buttons; it never takes the focus.
class CTovrinDialogASSIGN : public CTovrinMiniPanel
{
public:
    CTovrinDialogASSIGN(Colour inNormalColour, Colour inHighlightedColour);
};

// A fixed picture of the KEY buttons; it never takes the focus.
class CTovrinDialogKEYMODE : public CTovrinMiniPanel
{
public:
    CTovrinDialogKEYMODE(Colour inNormalColour, Colour inHighlightedColour);
};

// A fixed picture of the display; it never takes the focus.
class CTovrinDialogSCREEN : public CTovrinMiniPanel
{
public:
    CTovrinDialogSCREEN(Colour inNormalColour, Colour inHighlightedColour);
};

// A fixed picture of the PATCH buttons; it never takes the focus.
class CTovrinDialogPATCH : public CTovrinMiniPanel
{
public:
    CTovrinDialogPATCH(Colour inNormalColour, Colour inHighlightedColour);
};

// A fixed picture of the PRESET buttons; it never takes the focus.
class CTovrinDialogPRESET : public CTovrinMiniPanel
{
public:
    CTovrinDialogPRESET(Colour inNormalColour, Colour inHighlightedColour);
};

}  // namespace UC
