// The keyboard card's integer tables: the velocity and aftertouch curves from their points and the
// wheel and ribbon calibration from the raw end points, with the bounded-ratio and end-fit helpers.
#pragma once

#include <cstdint>

namespace UC {

constexpr int kVelocityPointWords = 10;    // keyboard settings 0..9: five (x, y) points
constexpr int kAftertouchPointWords = 6;   // keyboard settings 10..15: three (x, y) points
constexpr int kCalibrationSettingWords = 17;

// A table the card takes as it is: unsigned 16-bit words sent little-endian.
template <int kWords>
struct KbdCardTable
{
    static constexpr int kWordCount = kWords;
    static constexpr int kByteCount = 2 * kWords;
    uint16_t words[kWords] = {};

    void ToBytes(uint8_t* outBytes) const
    {
        for (int i = 0; i < kWords; ++i) {
            outBytes[2 * i] = static_cast<uint8_t>(words[i]);
            outBytes[2 * i + 1] = static_cast<uint8_t>(words[i] >> 8);
        }
    }
};

using VelocityCurveRecord = KbdCardTable<15>;
using AftertouchCurveRecord = KbdCardTable<11>;
using CalibrationRecord = KbdCardTable<24>;
static_assert(VelocityCurveRecord::kByteCount == 30, "velocity record is 30 bytes");
static_assert(AftertouchCurveRecord::kByteCount == 22, "aftertouch record is 22 bytes");
static_assert(CalibrationRecord::kByteCount == 48, "calibration record is 48 bytes");

// Fills the record from the five points; false when the points would divide by zero (the record
// is then unusable and the caller falls back to the default curve). inReport off keeps the
// assertion reports and the jump lines quiet, for a check of points alone.
bool BuildVelocityCurve(const int16_t inPoints[kVelocityPointWords], VelocityCurveRecord& outRecord,
                        bool inReport = true);
// The same for the three aftertouch points.
bool BuildAftertouchCurve(const int16_t inPoints[kAftertouchPointWords], AftertouchCurveRecord& outRecord,
                          bool inReport = true);
// Calibration settings 0..16 in; 1 when all five segments were built, else the failing segment's code.
int BuildCalibration(const int16_t inSettings[kCalibrationSettingWords], CalibrationRecord& outRecord);

// The fraction nearest inA / inB whose numerator stays at most inLimit (continued fractions in
// single precision, rounded toward zero).
void BestBoundedRatio(int inA, int inB, int inLimit, int* outN, int* outD);
// Moves ioLo and ioHi so that N × x / D − F lands on inOutMin and inOutMax within one output step:
// 4 when both ends fit, 1 after three moving passes, 2 or 3 when the low or high end is too far.
int FitSegmentEnds(int16_t* ioLo, int16_t* ioHi, int inN, int inD, int inF, int inOutMin, int inOutMax);

}  // namespace UC
