// The list files of the preset maintenance: lines of ";"-separated fields, read whole from the
// working directory (at most 100 000 bytes, 400 lines), up to the first line with an empty first field.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace UC {

class MaintenanceList
{
public:
    static constexpr size_t kMaxFileBytes = 100000;
    static constexpr size_t kMaxLines = 400;
    // A field longer than this is no field of any list: it is cut.
    static constexpr size_t kMaxFieldLength = 64;

    using Line = std::vector<std::string>;

    // False when the file cannot be opened.
    bool Read(const char* inPath);
    // The same from text (the file's bytes).
    void Parse(const std::string& inText);
    const std::vector<Line>& Lines() const { return mLines; }

    // A decimal number of at most 6 digits and nothing else; false otherwise.
    static bool ParseNumber(const std::string& inField, int32_t* outValue);

private:
    std::vector<Line> mLines;
};

}  // namespace UC
