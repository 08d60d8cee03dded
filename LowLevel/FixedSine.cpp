// Fixed-point sine and rotation from the quarter-wave table.
#include "LowLevel/FixedSine.h"

namespace UC {

namespace {

// Scales quarter-wave table entries by a radius and turns them into the sine and cosine of a full
// circle. FixedSin and RotatePoint reject bad angles first, then share Evaluate.
struct SinCos
{
    int32_t sin;
    int32_t cos;
};

// Halves round up: bit 7 of the 8.8 product carries.
int32_t Round8(int32_t inValue)
{
    return (inValue >> 8) + ((inValue & 0x80) ? 1 : 0);
}

bool IsAngle(int32_t inAngle)
{
    return inAngle >= 0 && inAngle <= 255;
}

SinCos Evaluate(int32_t inRadius, int32_t inAngle)
{
    const int32_t index = inAngle & 63;
    const int32_t s = Round8(inRadius * static_cast<int32_t>(kQuarterSineTable[index]));
    // The cosine is the sine table read backwards; index 0 needs entry 64, hence 65 entries.
    const int32_t c = Round8(inRadius * static_cast<int32_t>(kQuarterSineTable[64 - index]));
    switch (inAngle >> 6) {
    case 0:
        return {s, c};
    case 1:
        // Radius 100 at angle 80 has index 16, s = 38 and c = 92, giving sine 92 and cosine -38.
        return {c, -s};
    case 2:
        return {-s, -c};
    default:
        return {-c, s};
    }
}

}  // namespace

int32_t FixedSin(int32_t inRadius, int32_t inAngle)
{
    return IsAngle(inAngle) ? static_cast<int16_t>(Evaluate(inRadius, inAngle).sin) : 0;
}

Point RotatePoint(int32_t inRadius, int32_t inAngle, int32_t& outQuadrant)
{
    // Tested before the shift, since 256 would give quadrant 4.
    if (!IsAngle(inAngle)) {
        outQuadrant = 0;
        return Point{0, 0};
    }
    outQuadrant = inAngle >> 6;
    const SinCos v = Evaluate(inRadius, inAngle);
    return Point{static_cast<int16_t>(v.cos), static_cast<int16_t>(v.sin)};
}

Point RotatePointAround(int32_t inRadius, int32_t inAngle)
{
    int32_t quadrant = 0;
    return RotatePoint(inRadius, inAngle, quadrant);
}

}  // namespace UC
