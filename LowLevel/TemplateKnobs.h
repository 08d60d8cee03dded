// The knobs of the template panels: a ready-made knob picture, the pointer and, on request, scale ticks.
#pragma once

#include "LowLevel/KnobControl.h"
#include "LowLevel/WidgetImages.h"

namespace UC {

// What CTovrinKnob and CPelkKnob share; they differ only in their pictures.
class CTemplateKnob : public KnobControl
{
public:
    void DrawControl() override;
    // Seven light grey ticks around the bounds; none below, where the sweep leaves its gap.
    virtual void DrawScale();

    Colour mBackgroundColour;
    int16_t mRadius;
    Colour mKnobColour = 0x0000;
    Colour mSecondColour = 0x7FFF;  // kept, not drawn
    uint8_t mShowScale;

protected:
    // The pictures for radii 3, 5 and 6, in that order.
    CTemplateKnob(int16_t inRadius, bool inShowScale, Colour inBackgroundColour, const WidgetImageId (&inImages)[3]);

private:
    const WidgetImage* mImage = nullptr;
};

class CTovrinKnob : public CTemplateKnob
{
public:
    CTovrinKnob(int16_t inRadius, bool inShowScale, Colour inBackgroundColour);
};

class CPelkKnob : public CTemplateKnob
{
public:
    CPelkKnob(int16_t inRadius, bool inShowScale, Colour inBackgroundColour);
};

}  // namespace UC
