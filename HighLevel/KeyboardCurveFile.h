// The named velocity and aftertouch curves under /mnt/DataFiles/KeyboardSettings/: the points of
// one curve as 16-bit little-endian values, no header.
#pragma once

#include <cstdint>
#include <string>

namespace UC {

enum KeyboardCurveKind
{
    kVelocityCurve = 0,
    kAftertouchCurve = 1,
};

enum KeyboardCurveLoad
{
    kCurveFileMissing = 0,  // the file does not open
    kCurveFileBad,          // longer than one curve
    kCurveFileRead,
    kCurveFileShort,        // shorter than one curve
};

class KeyboardCurveFile
{
public:
    static constexpr int kMaxValues = 10;

    // 10 values for a velocity curve, 6 for an aftertouch curve.
    static int ValueCount(KeyboardCurveKind inKind);
    // "/mnt/DataFiles/KeyboardSettings/Velocity<n>" or ".../Aftertouch<n>".
    static std::string Path(KeyboardCurveKind inKind, int inNumber);
    // false when the file cannot be written (nothing changes then).
    static bool Save(KeyboardCurveKind inKind, int inNumber, const int16_t* inValues);
    // outValues is written only when the result is kCurveFileRead.
    static KeyboardCurveLoad Load(KeyboardCurveKind inKind, int inNumber, int16_t* outValues);
};

}  // namespace UC
