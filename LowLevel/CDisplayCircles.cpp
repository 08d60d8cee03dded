// The draw engine's circles, discs and sectors (minimum-error circle stepping).
#include <algorithm>
#include <cstdlib>

#include "LowLevel/CDisplay.h"
#include "LowLevel/FixedSine.h"
#include "LowLevel/ScreenClip.h"

namespace UC {

namespace {

const char* const kSourcePath = "../../LowLevel/CDisplayCircles.cpp";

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

// The rows of a disc as FillDisc draws them: inRow(y offset, half width) for the centre row and
// for the four rows of every step.
template <typename Row>
void DiscRows(int32_t inRadius, Row inRow)
{
    inRow(0, inRadius);
    StepCircle(inRadius, [&](int32_t inX, int32_t inY) {
        inRow(inY, inX);
        inRow(-inY, inX);
        inRow(inX, inY);
        inRow(-inX, inY);
    });
}

// The half width of each screen row of a disc (-1 for rows it does not reach), so that each of
// its pixels can be visited once.
void ScreenRowHalfWidths(const Point& inCentre, int32_t inRadius, int32_t (&outHalfWidth)[kScreenHeight])
{
    std::fill(outHalfWidth, outHalfWidth + kScreenHeight, -1);
    DiscRows(inRadius, [&](int32_t inDy, int32_t inHalfWidth) {
        const int32_t y = inCentre.y + inDy;
        if (y >= 0 && y < kScreenHeight)
            outHalfWidth[y] = std::max(outHalfWidth[y], inHalfWidth);
    });
}

int64_t Cross(int32_t inAx, int32_t inAy, int32_t inBx, int32_t inBy)
{
    return static_cast<int64_t>(inAx) * inBy - static_cast<int64_t>(inAy) * inBx;
}

// Whether an offset from the centre lies in the sector swept clockwise (on the screen) from the
// start radius to the end radius.
class SectorTest
{
public:
    SectorTest(Point inStart, Point inEnd, int32_t inSweep) : mStart(inStart), mEnd(inEnd), mSweep(inSweep) {}

    bool Contains(int32_t inX, int32_t inY) const
    {
        if (mSweep <= 128)
            return Cross(mStart.x, mStart.y, inX, inY) >= 0 && Cross(inX, inY, mEnd.x, mEnd.y) >= 0;
        // More than a half turn: everything outside the open complement.
        return !(Cross(mEnd.x, mEnd.y, inX, inY) > 0 && Cross(inX, inY, mStart.x, mStart.y) > 0);
    }

private:
    Point mStart;
    Point mEnd;
    int32_t mSweep;
};

}  // namespace

void CDisplay::DrawCircle(const Point& inCentre, int16_t inRadius, uint32_t inFlags)
{
    const int32_t cx = inCentre.x;
    const int32_t cy = inCentre.y;
    const int32_t r = inRadius;
    if (!(cx - r >= 0))
        ReportAssert("inCenter.x-inRadius >= 0", kSourcePath, __LINE__);
    if (!(cx + r < kScreenWidth))
        ReportAssert("inCenter.x+inRadius < kScreenWidth", kSourcePath, __LINE__);
    if (!(cy - r >= 0))
        ReportAssert("inCenter.y-inRadius >= 0", kSourcePath, __LINE__);
    if (!(cy + r < kScreenHeight))
        ReportAssert("inCenter.y+inRadius < kScreenHeight", kSourcePath, __LINE__);
    if (inFlags & kDrawFill)
        FillDisc(inCentre, inRadius);
    const Colour colour = sDrawContext.foreground;
    Plot(cx + r, cy, colour);
    Plot(cx - r, cy, colour);
    Plot(cx, cy + r, colour);
    Plot(cx, cy - r, colour);
    StepCircle(r, [&](int32_t inX, int32_t inY) {
        Plot(cx + inX, cy + inY, colour);
        Plot(cx - inX, cy + inY, colour);
        Plot(cx + inX, cy - inY, colour);
        Plot(cx - inX, cy - inY, colour);
        Plot(cx + inY, cy + inX, colour);
        Plot(cx - inY, cy + inX, colour);
        Plot(cx + inY, cy - inX, colour);
        Plot(cx - inY, cy - inX, colour);
    });
}

void CDisplay::FillDisc(const Point& inCentre, int16_t inRadius)
{
    const Colour colour = sDrawContext.background;
    DiscRows(inRadius, [&](int32_t inDy, int32_t inHalfWidth) {
        ShapeRow(inCentre.y + inDy, inCentre.x - inHalfWidth, inCentre.x + inHalfWidth, colour);
    });
}

// The rows of FillDisc overlap; each pixel is blended once, so the disc is evenly translucent.
void CDisplay::FillDiscBlended(const Point& inCentre, int16_t inRadius, uint8_t inAlpha)
{
    int32_t halfWidth[kScreenHeight];
    ScreenRowHalfWidths(inCentre, inRadius, halfWidth);
    for (int32_t y = 0; y < kScreenHeight; ++y)
        if (halfWidth[y] >= 0)
            ShapeBlendRow(y, inCentre.x - halfWidth[y], inCentre.x + halfWidth[y], sDrawContext.background, inAlpha);
}

Point CDisplay::PointOnCircle(int32_t inAngle, const Point& inCentre, int16_t inRadius)
{
    const Point offset = RotatePointAround(inRadius, inAngle);
    return Point{static_cast<int16_t>(inCentre.x + offset.x), static_cast<int16_t>(inCentre.y + offset.y)};
}

void CDisplay::FillSector(const Point& inCentre, int16_t inRadius, int32_t inStartAngle, int32_t inEndAngle)
{
    if (inStartAngle < 0 || inStartAngle > 255 || inEndAngle < 0 || inEndAngle > 255)
        return;
    if (inStartAngle == inEndAngle) {
        DrawCircle(inCentre, inRadius, kDrawFill);
        return;
    }
    int32_t halfWidth[kScreenHeight];
    ScreenRowHalfWidths(inCentre, inRadius, halfWidth);
    const SectorTest sector(RotatePointAround(inRadius, inStartAngle), RotatePointAround(inRadius, inEndAngle),
                            (inEndAngle - inStartAngle) & 255);
    const Colour colour = sDrawContext.background;
    for (int32_t y = 0; y < kScreenHeight; ++y) {
        if (halfWidth[y] < 0)
            continue;
        const int32_t x1 = std::max<int32_t>(inCentre.x - halfWidth[y], 0);
        const int32_t x2 = std::min<int32_t>(inCentre.x + halfWidth[y], kScreenWidth - 1);
        for (int32_t x = x1; x <= x2; ++x)
            if (sector.Contains(x - inCentre.x, y - inCentre.y))
                Plot(x, y, colour);
    }
}

}  // namespace UC
