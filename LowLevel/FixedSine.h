// Fixed-point trigonometry: angles in 256ths of a turn (0 along +x, 64 along +y, clockwise on the screen).
#pragma once

#include <cstdint>

#include "LowLevel/DisplayTypes.h"

namespace UC {

// Entry i = floor(256 * sin(i * pi / 128)).
inline constexpr uint32_t kQuarterSineTable[65] = {
    0, 6, 12, 18, 25, 31, 37, 43,  // 0
    49, 56, 62, 68, 74, 80, 86, 92,  // 8
    97, 103, 109, 115, 120, 126, 131, 136,  // 16
    142, 147, 152, 157, 162, 167, 171, 176,  // 24
    181, 185, 189, 193, 197, 201, 205, 209,  // 32
    212, 216, 219, 222, 225, 228, 231, 234,  // 40
    236, 238, 241, 243, 244, 246, 248, 249,  // 48
    251, 252, 253, 254, 254, 255, 255, 255,  // 56
    256,  // 64
};

// inRadius * sin(inAngle); 0 for an angle outside 0..255.
int32_t FixedSin(int32_t inRadius, int32_t inAngle);

// (inRadius * cos, inRadius * sin) of the angle; outQuadrant = inAngle >> 6. (0, 0) and quadrant 0
// for an angle outside 0..255.
Point RotatePoint(int32_t inRadius, int32_t inAngle, int32_t& outQuadrant);

// RotatePoint without the quadrant; the caller adds the centre.
Point RotatePointAround(int32_t inRadius, int32_t inAngle);

}  // namespace UC
