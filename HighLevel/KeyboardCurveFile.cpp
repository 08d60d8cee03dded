// The velocity and aftertouch curve files.
#include "HighLevel/KeyboardCurveFile.h"

#include <cstdio>

#include "HighLevel/SettingsFileWriter.h"
#include "Platform/Paths.h"

namespace UC {

namespace {

// Keeps each curve in its own file as bare 16-bit points. The kind picks both the path format and
// the point count, and Save and Load share them, so the two agree on name and size. With no header
// in the file, its length is the only thing Load can check before it decodes the points.
constexpr const char* kDataDirectory = "/mnt/DataFiles/";
constexpr const char* kPathFormats[] = {
    "%sKeyboardSettings/Velocity%d",
    "%sKeyboardSettings/Aftertouch%d",
};
constexpr int kValueCounts[] = {10, 6};

}  // namespace

int KeyboardCurveFile::ValueCount(KeyboardCurveKind inKind)
{
    return kValueCounts[inKind == kAftertouchCurve ? 1 : 0];
}

std::string KeyboardCurveFile::Path(KeyboardCurveKind inKind, int inNumber)
{
    char path[96];
    std::snprintf(path, sizeof(path), kPathFormats[inKind == kAftertouchCurve ? 1 : 0], kDataDirectory, inNumber);
    return path;
}

bool KeyboardCurveFile::Save(KeyboardCurveKind inKind, int inNumber, const int16_t* inValues)
{
    uint8_t bytes[2 * kMaxValues];
    const int count = ValueCount(inKind);
    for (int i = 0; i < count; ++i) {
        // Low byte first, whatever the byte order of the machine: the value -2 is stored as FE FF.
        // Going through uint16_t keeps sign bits out of the shift.
        bytes[2 * i] = static_cast<uint8_t>(inValues[i]);
        bytes[2 * i + 1] = static_cast<uint8_t>(static_cast<uint16_t>(inValues[i]) >> 8);
    }
    return WriteWholeFile(Path(inKind, inNumber).c_str(), bytes, static_cast<size_t>(2 * count));
}

KeyboardCurveLoad KeyboardCurveFile::Load(KeyboardCurveKind inKind, int inNumber, int16_t* outValues)
{
    FILE* file = Platform::OpenFile(Path(inKind, inNumber).c_str(), "rb");
    if (!file)
        return kCurveFileMissing;
    const int count = ValueCount(inKind);
    // One byte more than a curve tells a longer file from an exact one.
    uint8_t bytes[2 * kMaxValues + 1];
    // A velocity curve asks for 21 bytes: a result of 20 is exact, 21 means the file is longer,
    // and anything below 20 is short.
    const size_t read = std::fread(bytes, 1, static_cast<size_t>(2 * count + 1), file);
    std::fclose(file);
    if (read < static_cast<size_t>(2 * count))
        return kCurveFileShort;
    if (read != static_cast<size_t>(2 * count))
        return kCurveFileBad;
    for (int i = 0; i < count; ++i)
        outValues[i] = static_cast<int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return kCurveFileRead;
}

}  // namespace UC
