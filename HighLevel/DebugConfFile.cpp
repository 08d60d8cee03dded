// Reading /mnt/Bin/Debug.conf.
#include "HighLevel/DebugConfFile.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Platform/Paths.h"

namespace UC {

namespace {

// Reads the whole file into memory and walks it as alternating keys and numbers, with spaces and
// line ends counting alike. Read clears the result and hands the text to Parse, which draws tokens
// from Tokens, finds the key's index with FindKey and stores the number from ParseValue. The order
// of this table must match DebugConfKey, since its index is also the index of the result.
constexpr const char* kDebugConfKeys[kDebugConfKeyNumber] = {
    "ManualAudioFpgaStart",
    "EnableDebug2",
    "EnableDebugDump",
    "EnableFullAccess",
    "CheckConnectionIntegrity",
    "MeasureNativePresetLoadTime",
    "StartUpDebugTrace",
};

// Points into the caller's text without a terminator, so that text must outlive it and C string
// calls need a copy.
struct Token
{
    const char* text;
    size_t length;
};

class Tokens
{
public:
    Tokens(const char* inText, size_t inLength) : mEnd(inText + inLength), mCursor(inText) {}

    // The next white-space-delimited token without taking it; false at the end.
    bool Peek(Token& outToken) const
    {
        const char* start = mCursor;
        while (start < mEnd && std::isspace(static_cast<unsigned char>(*start)))
            ++start;
        const char* stop = start;
        while (stop < mEnd && !std::isspace(static_cast<unsigned char>(*stop)))
            ++stop;
        outToken = {start, static_cast<size_t>(stop - start)};
        return stop > start;
    }
    void Take(const Token& inToken) { mCursor = inToken.text + inToken.length; }

private:
    const char* mEnd;
    const char* mCursor;
};

int FindKey(const Token& inToken)
{
    for (int key = 0; key < kDebugConfKeyNumber; ++key)
        if (std::strlen(kDebugConfKeys[key]) == inToken.length &&
            std::memcmp(kDebugConfKeys[key], inToken.text, inToken.length) == 0)
            return key;
    return -1;
}

bool ParseValue(const Token& inToken, int16_t* outValue)
{
    char digits[16];
    // At most 15 characters fit beside the terminator that strtol needs. "-12" passes; "12x" stops
    // before the end and 40000 is past 16 bits, so both fail and leave outValue alone.
    if (inToken.length == 0 || inToken.length >= sizeof(digits))
        return false;
    std::memcpy(digits, inToken.text, inToken.length);
    digits[inToken.length] = '\0';
    char* stop = nullptr;
    const long value = std::strtol(digits, &stop, 10);
    if (stop != digits + inToken.length || value < INT16_MIN || value > INT16_MAX)
        return false;
    *outValue = static_cast<int16_t>(value);
    return true;
}

}  // namespace

void DebugConfFile::Parse(const char* inText, size_t inLength, DebugConfValues& ioValues)
{
    Tokens tokens(inText, inLength);
    Token key;
    while (tokens.Peek(key)) {
        tokens.Take(key);
        const std::string name(key.text, key.length < kMaxKeyLength ? key.length : kMaxKeyLength);
        if (key.length > kMaxKeyLength)
            std::printf("Debug.conf: key \"%.32s...\" longer than %d characters skipped\n", name.c_str(),
                        kMaxKeyLength);
        // An unknown or overlong key still uses up its number, which keeps the following pairs in
        // step.
        const int index = key.length > kMaxKeyLength ? -1 : FindKey(key);
        Token valueToken{nullptr, 0};
        int16_t value = 0;
        // "EnableDebug2 EnableDebugDump 1" gives the first key 0 and the second 1, because the
        // second key is peeked but not taken.
        const bool hasToken = tokens.Peek(valueToken);
        if (hasToken && ParseValue(valueToken, &value)) {
            tokens.Take(valueToken);
        } else {
            std::printf("Debug.conf: no number after \"%s\", 0 used\n", name.c_str());
            // A known key in place of the number starts the next pair; other text is the bad number.
            if (hasToken && FindKey(valueToken) < 0)
                tokens.Take(valueToken);
            value = 0;
        }
        // A repeated key overwrites, so its last value counts.
        if (index >= 0)
            ioValues.values[index] = value;
    }
}

bool DebugConfFile::Read(DebugConfValues& outValues)
{
    outValues = DebugConfValues{};
    FILE* file = Platform::OpenFile(kPath, "r");
    if (!file)
        return false;
    std::string text;
    char chunk[512];
    size_t count;
    // The text is joined before parsing, as a token may straddle two chunks.
    while ((count = std::fread(chunk, 1, sizeof(chunk), file)) > 0)
        text.append(chunk, count);
    std::fclose(file);
    Parse(text.data(), text.size(), outValues);
    return true;
}

}  // namespace UC
