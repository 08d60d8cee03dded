// The keyboard card's curve and calibration tables.
#include "HighLevel/KeyboardCalibration.h"

#include <cstdio>

#include "HighLevel/UIParameter/ParameterValue.h"
#include "LowLevel/ReportAssert.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/SoftSingle.h"

namespace UC {

namespace {

// Turns settings into the integer tables for the keyboard card, with fractions of bounded integers
// standing in for real slopes. The velocity and aftertouch builders convert their points to card
// units, then describe one line per pair of neighbouring points. The wheel and ribbon builder
// walks a table of segments: a bounded fraction gives the slope, the low end gives the offset, and
// an end fit nudges the raw ends until the rounded line meets its output range. A builder that
// fails can leave its record partly filled.
constexpr int kVelocityPoints = 5;
constexpr int kAftertouchPoints = 3;
// Key time of a stroke at x: 650240000 / (77 x + 16256), 40000 at x = 0 and 512 at full scale.
constexpr int64_t kKeyTimeNumerator = 650240000;
constexpr int64_t kKeyTimeSlope = 77;
constexpr int64_t kParameterScale = MAX_PARAMETER_VALUE;
constexpr int64_t kMidiScale = 128;
// Pressure of a point at x: 184 x / 16256 + 256.
constexpr int64_t kPressureSpan = 184;
constexpr int64_t kPressureBase = 256;
constexpr int64_t kAftertouchProductLimit = 32759;

// Keeps the low 16 bits, so negative values become two's complement and larger ones wrap: -1 gives
// 65535 and 65536 gives 0.
uint16_t Low16(int64_t inValue)
{
    return static_cast<uint16_t>(inValue);
}

// Word of the record that holds r(s); o(s) follows it.
int VelocitySegmentWord(int inSegment)
{
    // Segments run from the fastest strokes to the slowest: segment 3 starts at word 7, segment 0
    // at word 13.
    return 7 + 2 * (3 - inSegment);
}

}  // namespace

// Each segment becomes velocity = o - time / r, with r the key time per velocity step. Truncation
// bends the line: points evenly spaced along the diagonal give times 680 and 512 for velocities 95
// and 127, so r = 168 / 32 = 5 and o = 95 + 680 / 5 = 231, yet at time 512 the line yields 231 -
// 102 = 129. That difference is the jump printed when inReport is set.
bool BuildVelocityCurve(const int16_t inPoints[kVelocityPointWords], VelocityCurveRecord& outRecord, bool inReport)
{
    int64_t time[kVelocityPoints];
    int64_t velocity[kVelocityPoints];
    for (int i = 0; i < kVelocityPoints; ++i) {
        time[i] = kKeyTimeNumerator / (kKeyTimeSlope * inPoints[2 * i] + kParameterScale);
        velocity[i] = inPoints[2 * i + 1] / kMidiScale;
    }
    uint16_t* words = outRecord.words;
    words[0] = Low16(time[4]);
    words[1] = Low16(velocity[4]);
    words[2] = Low16(time[3]);
    words[3] = Low16(time[2]);
    words[4] = Low16(time[1]);
    words[5] = Low16(time[0]);
    words[6] = Low16(velocity[0]);
    for (int i = kVelocityPoints - 2; i >= 0; --i) {
        // Normally negative, since a longer key time means a softer stroke. Equal velocities are
        // treated as a drop of one step to keep the division defined.
        int64_t dv = velocity[i] - velocity[i + 1];
        if (dv == 0)
            dv = -1;
        int64_t dt = time[i] - time[i + 1];
        // For points in order this holds the ratio at one or more: a change of 32 steps over 10
        // time units is taken as 32 over 32.
        if (dt < -dv)
            dt = -dv;
        const int64_t ratio = (-dt) / dv;
        if (inReport)
            UC_ASSERT_TEXT(ratio > 0 && ratio < 65536,
                           "(-denominateur/numerateur > 0) && (-denominateur/numerateur < 65536)");
        const uint16_t r = Low16(ratio);
        // Points out of order can give an equal time or a ratio below one: both would divide by zero.
        if (dt == 0 || r == 0)
            return false;
        // Serves the report alone. The record gets the offset below, which is worked out with the
        // truncated r.
        const int64_t atTime = velocity[i] - dv * time[i] / dt;
        if (inReport)
            UC_ASSERT_TEXT(
                atTime >= 0 && atTime < 65536,
                "(velocity - time*numerateur/denominateur >= 0) && (velocity - time*numerateur/denominateur < 65536)");
        const uint16_t offset = Low16(velocity[i] + Low16(time[i]) / r);
        const uint16_t previous = Low16(offset - Low16(time[i + 1]) / r);
        if (inReport && previous != Low16(velocity[i + 1]))
            std::printf("P%d Velocity jump from %d to %d, time: %d\n", i + 1, static_cast<int>(velocity[i + 1]),
                        previous, static_cast<int>(time[i + 1]));
        words[VelocitySegmentWord(i)] = r;
        words[VelocitySegmentWord(i) + 1] = offset;
    }
    return true;
}

// Each segment becomes aftertouch = n x pressure / d + f. Points (0, 0) and (8128, 8128) give
// pressures 256 and 348 and aftertouch 0 and 63, so n = 63, d = 92 and f = 63 - 21924 / 92 = -175.
// Putting 256 back in gives 0 again, so no jump is printed.
bool BuildAftertouchCurve(const int16_t inPoints[kAftertouchPointWords], AftertouchCurveRecord& outRecord,
                          bool inReport)
{
    int64_t pressure[kAftertouchPoints];
    int64_t aftertouch[kAftertouchPoints];
    for (int i = 0; i < kAftertouchPoints; ++i) {
        pressure[i] = kPressureSpan * inPoints[2 * i] / kParameterScale + kPressureBase;
        aftertouch[i] = inPoints[2 * i + 1] / kMidiScale;
        if (inReport)
            UC_ASSERT_TEXT(pressure[i] >= 0 && pressure[i] < 65536, "(pressure_int >= 0) && (pressure_int < 65536)");
        if (inReport)
            UC_ASSERT_TEXT(aftertouch[i] >= 0 && aftertouch[i] < 65536,
                           "(aftertouch_int >= 0) && (aftertouch_int < 65536)");
    }
    uint16_t* words = outRecord.words;
    words[0] = Low16(pressure[0]);
    words[1] = Low16(aftertouch[0]);
    words[2] = Low16(pressure[1]);
    words[3] = Low16(pressure[2]);
    words[4] = Low16(aftertouch[2]);
    for (int i = 1; i < kAftertouchPoints; ++i) {
        int64_t n = aftertouch[i] - aftertouch[i - 1];
        if (inReport)
            UC_ASSERT_TEXT(n >= 0 && n < 65536,
                           "(aftertouch >= last_aftertouch) && (aftertouch - last_aftertouch < 65536)");
        if (n == 0)
            n = 1;
        int64_t d = pressure[i] - pressure[i - 1];
        if (inReport)
            UC_ASSERT_TEXT(d >= 0 && d < 65536, "(pressure >= last_pressure) && (pressure - last_pressure < 65536)");
        // The minimum of 4 also survives two of the halvings below before reaching zero.
        if (d <= 3)
            d = 4;
        // Halving both terms roughly keeps the slope while the product comes down to a limit
        // within signed 16 bits. On the normal scale one halving is enough: 127 x 440 is too
        // large, 63 x 440 = 27720 is not.
        while (n * pressure[i] > kAftertouchProductLimit) {
            n >>= 1;
            d >>= 1;
        }
        // Steep points far outside the scale halve the denominator away.
        if (d == 0)
            return false;
        const int64_t offset = aftertouch[i] - n * pressure[i] / d;
        if (inReport)
            UC_ASSERT_TEXT(offset > -32760 && offset < 32760,
                           "(aftertouch - pressure*numerateur/denominateur > -32760) && (aftertouch - "
                           "pressure*numerateur/denominateur < 32760)");
        const int16_t f = static_cast<int16_t>(offset);
        const uint16_t previous = Low16(f + n * pressure[i - 1] / d);
        if (inReport && previous != Low16(aftertouch[i - 1]))
            std::printf("P%d Aftertouch jump from %d to %d, pressure: %d\n", i - 1, static_cast<int>(aftertouch[i - 1]),
                        previous, static_cast<int>(pressure[i - 1]));
        words[5 + 2 * (i - 1)] = Low16(n);
        words[6 + 2 * (i - 1)] = Low16(d);
        words[8 + i] = static_cast<uint16_t>(f);
    }
    return true;
}

namespace {

SoftSingle Magnitude(SoftSingle inValue)
{
    return SoftSingle::FromBits(inValue.Bits() & 0x7FFFFFFFu);
}

SoftSingle Ratio(int64_t inNumerator, int64_t inDenominator)
{
    return SoftSingle::FromInt(static_cast<int32_t>(inNumerator)) /
           SoftSingle::FromInt(static_cast<int32_t>(inDenominator));
}

}  // namespace

// Expands inB / inA as a continued fraction, so k holds the numerators of inA / inB and h the
// denominators. For 512 / 1000 with a limit of 40 it passes 1/1 and 1/2 and stops at 21/41. A
// limit below one gives 0/1.
void BestBoundedRatio(int inA, int inB, int inLimit, int* outN, int* outD)
{
    const SoftSingle one = SoftSingle::FromInt(1);
    const SoftSingle x = SoftSingle::FromInt(inA) / SoftSingle::FromInt(inB);
    SoftSingle y = one / x;
    int64_t q = SoftSingle::ToInt(y);
    int64_t h = 1, hPrevious = 0, k = 0, kPrevious = 1;
    if (inLimit >= 1) {
        do {
            const int64_t hNext = q * h + hPrevious;
            hPrevious = h;
            h = hNext;
            const int64_t kNext = q * k + kPrevious;
            kPrevious = k;
            k = kNext;
            const SoftSingle rest = y - SoftSingle::FromInt(static_cast<int32_t>(q));
            // No rest means the fraction is already exact, and the next step would divide by zero.
            if ((rest.Bits() & 0x7FFFFFFFu) == 0)
                break;
            y = one / rest;
            q = SoftSingle::ToInt(y);
        } while (q * k + kPrevious <= inLimit);
    }
    *outN = static_cast<int>(k);
    *outD = static_cast<int>(h);
    if (k == 0)
        return;
    const SoftSingle error = Magnitude(x - Ratio(k, h));
    // The limit may have cut the next step short, so the largest part of it that still fits is
    // tried too. For 10 / 33 with a limit of 2 the loop ends at 1/3, but 2/7 is nearer and
    // replaces it.
    const int64_t t = (inLimit - kPrevious) / k;
    const int64_t n2 = t * k + kPrevious;
    const int64_t d2 = t * h + hPrevious;
    // Non-negative values order as their bit patterns; a NaN error counts as the largest.
    if (Magnitude(x - Ratio(n2, d2)).SignedBits() < error.SignedBits()) {
        *outN = static_cast<int>(n2);
        *outD = static_cast<int>(d2);
    }
}

namespace {

constexpr int kFitPasses = 3;
constexpr int kFitBothEnds = 4;
constexpr int kFitMovedThrice = 1;
constexpr int kFitLowTooFar = 2;
constexpr int kFitHighTooFar = 3;

// Whether an end error of e output steps (one step = q) is near enough to be moved.
bool IsMovable(int inError, int inStep)
{
    // Errors from 0 to inStep count as a fit and are left out. With a step of 2, errors of 3 to 5
    // and -3 to -1 are movable, and those beyond are too far.
    return (inStep < inError && inError <= 2 * inStep + 1) || (-(inStep + 1) <= inError && inError < 0);
}

bool IsTooFar(int inError, int inStep)
{
    return inError > 2 * inStep + 1 || inError < -(inStep + 1);
}

int16_t EndError(int inN, int inD, int inF, int inEnd, int inTarget, bool inLowEnd)
{
    const int64_t mapped = static_cast<int64_t>(inN) * inEnd / inD - inF;
    return static_cast<int16_t>(inLowEnd ? inTarget - mapped : mapped - inTarget);
}

// Raw units that move the mapped value by inError steps, one more toward the inside when negative.
int64_t EndShift(int inN, int inD, int inError)
{
    return static_cast<int64_t>(inD) * inError / inN - (inError < 0 ? 1 : 0);
}

}  // namespace

// A move uses up one pass and starts again at the low end, so the high end is judged only once the
// low end fits. With N = 1, D = 4, F = 2 and a low end of 4 aimed at 0, the mapped value is -1;
// the end moves up by 4 to 8, which maps to 0. A third move returns 1 without another check.
int FitSegmentEnds(int16_t* ioLo, int16_t* ioHi, int inN, int inD, int inF, int inOutMin, int inOutMax)
{
    // Both are divisors: inD in the mapping, inN in the shift.
    if (inN == 0 || inD == 0)
        return kFitLowTooFar;
    const int q = inN / inD;
    for (int pass = 0; pass < kFitPasses; ++pass) {
        int error = EndError(inN, inD, inF, *ioLo, inOutMin, true);
        if (IsMovable(error, q)) {
            *ioLo = static_cast<int16_t>(*ioLo + EndShift(inN, inD, error));
            continue;
        }
        if (IsTooFar(error, q))
            return kFitLowTooFar;
        error = EndError(inN, inD, inF, *ioHi, inOutMax, false);
        if (IsMovable(error, q)) {
            *ioHi = static_cast<int16_t>(*ioHi - EndShift(inN, inD, error));
            continue;
        }
        return (error >= 0 && error <= q) ? kFitBothEnds : kFitHighTooFar;
    }
    return kFitMovedThrice;
}

namespace {

constexpr int kCalibrationSegments = 5;
constexpr int kPreviousHigh = -1;

// One linear segment of the wheels and the ribbon: where its ends come from (a calibration
// setting and a dead-band margin), its output span and where its words go in the record.
struct CalibrationSegment
{
    int loSetting, loMargin, hiSetting, hiMargin;
    int span, outMin, outMax;
    int baseCode;
    int loWord, hiWord, nWord, dWord, fWord;
    bool negatedOffset;
};

// Rows 0 and 1 share setting 10 with margins of -20 and +20, leaving a dead band: 2000 gives ends
// of 1980 and 2020 before fitting. The last row must stay behind the fourth, whose fitted high end
// is its low end. Both write word 16, and the last row's value remains.
constexpr CalibrationSegment kCalibrationTable[kCalibrationSegments] = {
    {9, 10, 10, -20, 512, 0, 512, -1, 0, 1, 4, 5, 8, false},
    {10, 20, 11, -10, 512, 512, 1023, -17, 2, 3, 6, 7, 9, false},
    {12, 10, 13, -10, 1023, 0, 1023, -257, 10, 11, 12, 13, 14, false},
    {14, 10, 15, 0, 512, 0, 512, -513, 15, 16, 18, 19, 22, true},
    {kPreviousHigh, 0, 16, -10, 512, 512, 1023, -529, 16, 17, 20, 21, 23, true},
};

int BuildSegment(const CalibrationSegment& inSegment, const int16_t inSettings[kCalibrationSettingWords],
                 int16_t inPreviousHigh, CalibrationRecord& ioRecord, int16_t* outHigh)
{
    const int32_t lo =
        inSegment.loSetting == kPreviousHigh ? inPreviousHigh : inSettings[inSegment.loSetting] + inSegment.loMargin;
    const int32_t hi = inSettings[inSegment.hiSetting] + inSegment.hiMargin;
    // A high end at or below zero has no bounded ratio (the limit would divide by it).
    if (hi - lo < 1 || hi < 1)
        return inSegment.baseCode;
    // Keeps n x hi below 65536: a high end of 1010 allows n up to 63, and 63 x 1010 = 63630.
    const int limit = 65536 / hi - 1;
    int n = 0;
    int d = 0;
    BestBoundedRatio(inSegment.span, hi - lo, limit, &n, &d);
    if (d == 0)
        return inSegment.baseCode - 1;
    // Taking 512 off for an upper half makes the line give 512 instead of 0 at its low end.
    const int64_t f = static_cast<int64_t>(n) * lo / d - (inSegment.outMin == 0 ? 0 : 512);
    if (f < 1 || f > 65535)
        return inSegment.baseCode - 1;
    // Nothing is lost in the casts: no high margin in the table is positive, so hi is at most
    // 32767, and lo is below hi.
    int16_t fittedLo = static_cast<int16_t>(lo);
    int16_t fittedHi = static_cast<int16_t>(hi);
    const int code =
        FitSegmentEnds(&fittedLo, &fittedHi, n, d, static_cast<int>(f), inSegment.outMin, inSegment.outMax);
    // Fit results 1 to 3 become base - 3 to base - 5, apart from the two earlier failures. A high
    // end too far off in the first row returns -6.
    if (code != kFitBothEnds)
        return inSegment.baseCode - 2 - code;
    uint16_t* words = ioRecord.words;
    words[inSegment.loWord] = static_cast<uint16_t>(fittedLo);
    words[inSegment.hiWord] = static_cast<uint16_t>(fittedHi);
    words[inSegment.nWord] = Low16(n);
    words[inSegment.dWord] = Low16(d);
    words[inSegment.fWord] = Low16(inSegment.negatedOffset ? -f : f);
    *outHigh = fittedHi;
    return 1;
}

}  // namespace

// Stops at the first failing row with the words of earlier rows already written, so the record is
// complete only when 1 comes back.
int BuildCalibration(const int16_t inSettings[kCalibrationSettingWords], CalibrationRecord& outRecord)
{
    int16_t previousHigh = 0;
    for (const CalibrationSegment& segment : kCalibrationTable) {
        const int code = BuildSegment(segment, inSettings, previousHigh, outRecord, &previousHigh);
        if (code != 1)
            return code;
    }
    return 1;
}

}  // namespace UC
