// The base of the sliders: the parameter value as a travel of 128 steps (0..127).
#pragma once

#include "LowLevel/SimpleGraphicControl.h"

namespace UC {

class SliderControl : public SimpleGraphicControl
{
public:
    static constexpr int32_t kScale = 127;

    void ParameterChanged(UIParameter* inParameter, int16_t inValue) override;
    void ParameterChangedIndexed(UIParameter* inParameter, int16_t inReference, int16_t inValue) override;

protected:
    SliderControl() = default;

    // The two-value bar over the gap between the cap and the reference; nothing when it has no length.
    static void FillBar(int32_t inX, int32_t inY, int32_t inW, int32_t inH, Colour inColour);
    // The bar of a vertical slider whose cap (inCapTop, inCapHeight high) stands inGap pixels above the
    // reference (below it when negative): from the cap's bottom down, or from its top up, in the up or
    // down colour.
    static void DrawVerticalGap(int32_t inBarX, int32_t inCapTop, int32_t inCapHeight, int32_t inGap);
    static void DrawVerticalGap(int32_t inBarX, int32_t inCapTop, int32_t inCapHeight, int32_t inGap, Colour inUp,
                                Colour inDown);
    // The same along a horizontal slider: inGap pixels right of the reference (left when negative).
    static void DrawHorizontalGap(int32_t inBarY, int32_t inBarHeight, int32_t inCapLeft, int32_t inCapWidth,
                                  int32_t inGap);
    // Fills a rectangle in a colour, leaving the draw context's background set to it.
    static void Fill(int32_t inX, int32_t inY, int32_t inW, int32_t inH, Colour inColour) { FillBar(inX, inY, inW, inH, inColour); }
};

}  // namespace UC
