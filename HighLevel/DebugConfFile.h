// The debug configuration file /mnt/Bin/Debug.conf: pairs of a key and a decimal number.
#pragma once

#include <cstddef>
#include <cstdint>

namespace UC {

enum DebugConfKey
{
    kDebugManualAudioFpgaStart = 0,
    kDebugEnableDebug2,
    kDebugEnableDebugDump,
    kDebugEnableFullAccess,
    kDebugCheckConnectionIntegrity,
    kDebugMeasureNativePresetLoadTime,
    kDebugStartUpDebugTrace,
    kDebugConfKeyNumber,
};

// A missing file or key means 0.
struct DebugConfValues
{
    int16_t values[kDebugConfKeyNumber] = {};
};

class DebugConfFile
{
public:
    static constexpr const char* kPath = "/mnt/Bin/Debug.conf";
    static constexpr int kMaxKeyLength = 255;

    // false when the file does not open.
    static bool Read(DebugConfValues& outValues);
    // A value that is not a 16-bit decimal number, or is missing, gives 0 and a console line.
    static void Parse(const char* inText, size_t inLength, DebugConfValues& ioValues);
};

}  // namespace UC
