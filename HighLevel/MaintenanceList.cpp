// Reading the maintenance list files.
#include "HighLevel/MaintenanceList.h"

#include <algorithm>
#include <cstdio>

#include "LowLevel/ReportAssert.h"
#include "Platform/Paths.h"

namespace UC {

// Loads a list file in one read and splits it into lines of fields. Read passes the bytes to
// Parse, which replaces the lines held before; a failed open leaves them in place. ParseNumber
// stands apart and turns a single field into a number for the caller.
bool MaintenanceList::Read(const char* inPath)
{
    FILE* file = Platform::OpenFile(inPath, "r");
    if (!file)
        return false;
    std::string text(kMaxFileBytes, '\0');
    const size_t size = std::fread(&text[0], 1, kMaxFileBytes, file);
    std::fclose(file);
    UC_ASSERT(size < 100000);
    text.resize(size);
    Parse(text);
    return true;
}

void MaintenanceList::Parse(const std::string& inText)
{
    mLines.clear();
    size_t at = 0;
    while (at < inText.size() && mLines.size() < kMaxLines) {
        // A carriage return and a line feed together end one line.
        size_t end = inText.find_first_of("\r\n", at);
        if (end == std::string::npos)
            end = inText.size();
        const std::string text = inText.substr(at, end - at);
        at = end + 1;
        if (end + 1 < inText.size() && inText[end] == '\r' && inText[end + 1] == '\n')
            ++at;
        Line line;
        size_t start = 0;
        for (;;) {
            const size_t semicolon = text.find(';', start);
            const size_t stop = semicolon == std::string::npos ? text.size() : semicolon;
            line.push_back(text.substr(start, std::min(stop - start, kMaxFieldLength)));
            if (semicolon == std::string::npos)
                break;
            // After a trailing semicolon start equals the text's size, where substr still gives an
            // empty field: "12;" becomes "12" and "".
            start = semicolon + 1;
        }
        // A blank line also has an empty first field, so it ends the list.
        if (line.front().empty())
            break;
        mLines.push_back(line);
    }
}

bool MaintenanceList::ParseNumber(const std::string& inField, int32_t* outValue)
{
    // Six digits reach 999999 at most, so the sum below cannot overflow; outValue is written only
    // on success.
    if (inField.empty() || inField.size() > 6)
        return false;
    int32_t value = 0;
    for (char c : inField) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    *outValue = value;
    return true;
}

}  // namespace UC
