// The pieces that the TV3 zoom pages and mini panels are built from: their fixed colours, one
// control row of a layout table, its parameter address, and the lookup and construction of both.
#pragma once

#include <cstdint>

#include "HighLevel/Template/PanelBinding.h"
#include "LowLevel/DisplayTypes.h"

namespace UC {

class CGraphic;
class SimpleGraphicControl;
class UIParameter;

// Fixed colours of the TV3 panels and pages; no skin file changes them.
constexpr Colour kTV3Black = 0x0000;
constexpr Colour kTV3PanelGrey = 0x3DEC;
constexpr Colour kTV3LightGrey = 0x739C;
constexpr Colour kTV3Orange = 0x7DE7;
constexpr Colour kTV3Yellow = 0x7F80;
constexpr Colour kTV3White = 0x7FFF;

enum class TV3ControlKind : uint8_t
{
    kKnob,
    kSlider,
    kSwitch,
    kButton,
};

// One control of a layout table. The argument is the slider or button number or the switch's number
// of positions; the flag inverts a switch or lights a button; the colour is a button's lamp body.
// The rank is the control's place in the binding order (1 first), 0 for a control never bound.
struct TV3Control
{
    TV3ControlKind mKind;
    int16_t mArgument;
    int16_t mX, mY;
    PanelBinding mBinding;
    int8_t mRank;
    bool mFlag;
    Colour mColour;
};

constexpr TV3Control TV3Knob(int16_t inX, int16_t inY, PanelBinding inBinding = Unbound(), int8_t inRank = 0)
{
    return {TV3ControlKind::kKnob, 0, inX, inY, inBinding, inRank, false, 0};
}
constexpr TV3Control TV3Slider(int16_t inNumber, int16_t inX, int16_t inY, PanelBinding inBinding = Unbound(),
                               int8_t inRank = 0)
{
    return {TV3ControlKind::kSlider, inNumber, inX, inY, inBinding, inRank, false, 0};
}
constexpr TV3Control TV3Switch(int16_t inPositions, int16_t inX, int16_t inY, PanelBinding inBinding = Unbound(),
                               int8_t inRank = 0, bool inInverted = false)
{
    return {TV3ControlKind::kSwitch, inPositions, inX, inY, inBinding, inRank, inInverted, 0};
}
constexpr TV3Control TV3Button(int16_t inNumber, Colour inColour, int16_t inX, int16_t inY,
                               PanelBinding inBinding = Unbound(), int8_t inRank = 0, bool inLit = false)
{
    return {TV3ControlKind::kButton, inNumber, inX, inY, inBinding, inRank, inLit, inColour};
}

// Builds a control in the large form of the zoom pages or the small form of the mini panels.
SimpleGraphicControl* MakeTV3Control(const TV3Control& inControl, bool inLarge);

// The background field of a slider or knob, which the mini panels recolour; null for other kinds.
Colour* TV3BackgroundOf(SimpleGraphicControl* inControl, TV3ControlKind inKind);

// Binds every ranked control of the table to its parameter in the target slot, rank 1 first. A
// parameter the slot lacks leaves its control unbound; the others bind as usual.
void BindTV3Controls(int32_t inTarget, const TV3Control* inTable, SimpleGraphicControl* const* inControls,
                     int32_t inCount);

}  // namespace UC
