// The minimum-error circle stepping that the draw engine and the clipped shapes both plot with.
#pragma once

#include <cstdint>
#include <cstdlib>

namespace UC {

// Calls inVisit(x, y) for every step from (0, r) while y >= x.
template <typename Visit>
void StepCircle(int32_t inRadius, Visit inVisit)
{
    int32_t x = 0;
    int32_t y = inRadius;
    int32_t error = 0;
    for (;;) {
        const int32_t e1 = error - 2 * x - 1;
        ++x;
        const int32_t e2 = e1 + 2 * y - 1;
        if (std::abs(e1) > std::abs(e2)) {
            --y;
            error = e2;
        } else {
            error = e1;
        }
        if (y < x)
            return;
        inVisit(x, y);
    }
}

// Calls inPoint(dx, dy) for every offset of a circle's outline from its centre: the four axis
// points, then the eight octant points of each step.
template <typename PointVisit>
void CircleOutline(int32_t inRadius, PointVisit inPoint)
{
    inPoint(inRadius, 0);
    inPoint(-inRadius, 0);
    inPoint(0, inRadius);
    inPoint(0, -inRadius);
    StepCircle(inRadius, [&](int32_t inX, int32_t inY) {
        inPoint(inX, inY);
        inPoint(-inX, inY);
        inPoint(inX, -inY);
        inPoint(-inX, -inY);
        inPoint(inY, inX);
        inPoint(-inY, inX);
        inPoint(inY, -inX);
        inPoint(-inY, -inX);
    });
}

}  // namespace UC
