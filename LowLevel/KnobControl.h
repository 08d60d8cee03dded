// The base of the knobs: the parameter value as a rotation of 192 steps over 270 degrees, and the
// pointer geometry every knob shares.
#pragma once

#include "LowLevel/SimpleGraphicControl.h"

namespace UC {

class KnobControl : public SimpleGraphicControl
{
public:
    static constexpr int32_t kScale = 191;

    void ParameterChanged(UIParameter* inParameter, int16_t inValue) override;
    void ParameterChangedIndexed(UIParameter* inParameter, int16_t inReference, int16_t inValue) override;

    // The angle (256ths of a turn, 0 right, clockwise) of a position: 0 points down-left, 96 up.
    static int32_t AngleOf(int32_t inPosition) { return (inPosition + 96) % 256; }
    // The pointer length of a radius: one less for radii 6 and 9.
    static int32_t PointerLength(int32_t inRadius) { return inRadius == 6 || inRadius == 9 ? inRadius - 1 : inRadius; }
    static Point Tip(const Point& inCentre, int32_t inLength, int32_t inPosition);

protected:
    KnobControl() = default;

    Point Centre(int32_t inRadius) const;
    // One value: the pointer in the foreground. Two values: the sector between them (green when the
    // value lies below the reference, else red) and a pointer to each.
    void DrawPointers(int32_t inRadius);
};

}  // namespace UC
