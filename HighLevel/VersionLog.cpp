// Reading and merging the component version log.
#include "HighLevel/VersionLog.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "HighLevel/SettingsFileWriter.h"
#include "Platform/Paths.h"

namespace UC {

namespace {

// More than any sane log; what lies beyond is not read.
constexpr size_t kMaxFileBytes = kMaxVersionLogEntries * (kVersionNameSize + kVersionTextSize + 2) + 16;

std::string LogPath()
{
    return std::string(kVersionLogFolder) + kVersionLogName;
}

// Keeps at most inSize - 1 bytes and then terminates, so a 70-character name in the 64-byte field
// keeps its first 63. inSize must be at least 1. Bytes after the terminator stay as they were.
void CopyCut(char* outField, int inSize, const char* inText, size_t inLength)
{
    const size_t kept = inLength < static_cast<size_t>(inSize - 1) ? inLength : static_cast<size_t>(inSize - 1);
    std::memcpy(outField, inText, kept);
    outField[kept] = '\0';
}

// The tokens of a text, one after the other, separated by white space.
class TokenReader
{
public:
    // The reader borrows the text, which must outlive it. The end is a pointer, so no terminator
    // is needed.
    TokenReader(const char* inText, size_t inLength) : mText(inText), mEnd(inText + inLength) {}

    bool Next(const char** outToken, size_t* outLength)
    {
        // The cast matters: std::isspace is undefined for a negative char, which a byte above 127
        // can be.
        while (mText < mEnd && std::isspace(static_cast<unsigned char>(*mText)))
            ++mText;
        const char* start = mText;
        while (mText < mEnd && !std::isspace(static_cast<unsigned char>(*mText)))
            ++mText;
        *outToken = start;
        *outLength = static_cast<size_t>(mText - start);
        // At the end of the text both loops stop at once, so an empty token means there is nothing
        // more to read.
        return *outLength > 0;
    }

private:
    const char* mText;
    const char* mEnd;
};

// The count: decimal digits only, bounded by the table.
bool ParseCount(const char* inToken, size_t inLength, int* outCount)
{
    // Nine digits give at most 999999999, which fits a 32-bit int, so the sum below cannot
    // overflow. A sign is refused as well, being no digit.
    if (inLength == 0 || inLength > 9)
        return false;
    int count = 0;
    for (size_t i = 0; i < inLength; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(inToken[i])))
            return false;
        count = count * 10 + (inToken[i] - '0');
    }
    *outCount = count;
    return true;
}

// Line breaks count as plain white space here, so the file is a count followed by pairs of tokens.
// A first token that is not a number makes the whole log read as empty. For example "3 A 1.0 B
// 2.0" promises three pairs but yields 2.
int ParseLog(const char* inText, size_t inLength, VersionLogEntry* outEntries, int inRoom)
{
    TokenReader reader(inText, inLength);
    const char* token;
    size_t length;
    int count = 0;
    if (!reader.Next(&token, &length) || !ParseCount(token, length, &count))
        return 0;
    int read = 0;
    // A count beyond the pairs present, or beyond the room, reads what is there.
    while (read < count && read < inRoom) {
        const char* name;
        size_t nameLength;
        // A name without a version is dropped, so no half-filled entry is counted.
        if (!reader.Next(&name, &nameLength) || !reader.Next(&token, &length))
            break;
        CopyCut(outEntries[read].name, kVersionNameSize, name, nameLength);
        CopyCut(outEntries[read].version, kVersionTextSize, token, length);
        ++read;
    }
    return read;
}

// The line break goes before the entry, so entries can follow the count directly and the text ends
// without a break.
void AppendEntry(std::string& ioText, const VersionLogEntry& inEntry)
{
    ioText += '\n';
    ioText += inEntry.name;
    ioText += ' ';
    ioText += inEntry.version;
}

// The file's text, at most kMaxFileBytes; false when it does not exist.
bool ReadLogText(std::string* outText)
{
    FILE* file = Platform::OpenFile(LogPath().c_str(), "rb");
    if (!file)
        return false;
    // The string is sized to the limit first because fread writes into it, then shrunk to the
    // bytes that arrived.
    outText->resize(kMaxFileBytes);
    const size_t read = std::fread(&(*outText)[0], 1, kMaxFileBytes, file);
    std::fclose(file);
    outText->resize(read);
    return true;
}

}  // namespace

VersionLogEntry MakeVersionLogEntry(const char* inName, const char* inVersion)
{
    VersionLogEntry entry;
    // Clearing the whole entry gives the bytes after each terminator a defined value;
    // WriteVersionLog copies the full version field.
    std::memset(&entry, 0, sizeof entry);
    CopyCut(entry.name, kVersionNameSize, inName, std::strlen(inName));
    CopyCut(entry.version, kVersionTextSize, inVersion, std::strlen(inVersion));
    return entry;
}

int ReadVersionLog(VersionLogEntry* outEntries, int inRoom)
{
    std::string text;
    if (!ReadLogText(&text))
        return 0;
    return ParseLog(text.data(), text.size(), outEntries, inRoom);
}

void WriteVersionLog(const VersionLogEntry* inEntries, int inCount)
{
    const std::string path = LogPath();
    std::printf("Zantrel File Version log path:%s\n", path.c_str());
    std::string text;
    VersionLogEntry stored[kMaxVersionLogEntries];
    int storedCount = 0;
    const bool exists = ReadLogText(&text);
    if (!exists) {
        std::printf("Zantrel File Version log doesn't exist. Create it\n");
    } else {
        std::printf("Zantrel File Version log exists. Read it\n");
        storedCount = ParseLog(text.data(), text.size(), stored, kMaxVersionLogEntries);
    }
    std::string added;
    int addedCount = 0;
    for (int i = 0; i < inCount; ++i) {
        // Names are cut before they are compared, so a name longer than 63 characters still
        // matches the cut form stored earlier.
        const VersionLogEntry entry = MakeVersionLogEntry(inEntries[i].name, inEntries[i].version);
        int match = 0;
        while (match < storedCount && std::strcmp(stored[match].name, entry.name) != 0)
            ++match;
        if (match < storedCount) {
            std::memcpy(stored[match].version, entry.version, kVersionTextSize);
            continue;
        }
        if (!exists)
            std::printf("Write %s version\n", entry.name);
        AppendEntry(added, entry);
        ++addedCount;
    }
    // Replaced entries are already in storedCount: with three stored, one update and one new name,
    // the count becomes 4.
    std::string out = std::to_string(storedCount + addedCount);
    for (int i = 0; i < storedCount; ++i)
        AppendEntry(out, stored[i]);
    out += added;
    // Replaced whole: a failed write leaves the old log.
    WriteWholeFile(path.c_str(), out.data(), out.size());
}

}  // namespace UC
