// Small shared helpers: path and text pieces, hexadecimal dumps, millisecond sleep and timed wait.
#include "SharedSources/SharedTools.h"

#include <errno.h>

#include <cstring>

#include "SharedSources/AbsoluteTime.h"

namespace UC {

namespace {

// Offers independent helpers for text, dumps and waiting. The path functions return pointers into
// the caller's text, which must therefore stay alive, and share one backward-looking search. The
// dumps print rows of eight values and take their indentation from one static string of blanks.
// The waiting functions turn milliseconds into the platform's time units.
constexpr int kMaxIndent = 255;
constexpr int kBytesPerRow = 8;

const char* LastOf(char inChar, const char* inText)
{
    const char* found = nullptr;
    for (const char* p = inText; *p != '\0'; ++p)
        if (*p == inChar)
            found = p;
    return found;
}

}  // namespace

// A path ending in a slash gives an empty name, pointing at the terminating zero; null comes back
// as null.
const char* GetBaseName(const char* inPath)
{
    if (!inPath)
        return inPath;
    const char* slash = LastOf('/', inPath);
    return slash ? slash + 1 : inPath;
}

const char* FindLastChar(char inChar, const char* inText)
{
    return inText ? LastOf(inChar, inText) : nullptr;
}

// Gives the text after the last dot, "gz" for "a.tar.gz", or null when there is no dot.
const char* GetFileExtension(const char* inPath)
{
    const char* dot = FindLastChar('.', inPath);
    return dot ? dot + 1 : nullptr;
}

const char* IndentText(int inCount)
{
    static char sBlanks[kMaxIndent + 1];
    // The initialiser of a static local runs once, even when threads call at the same time, so the
    // blanks are complete before use and are not written again.
    static const bool sFilled = [] {
        std::memset(sBlanks, ' ', kMaxIndent);
        sBlanks[kMaxIndent] = '\0';
        return true;
    }();
    (void)sFilled;
    if (inCount < 0)
        inCount = 0;
    if (inCount > kMaxIndent)
        inCount = kMaxIndent;
    // Returns the tail of the blanks: a count of 3 starts at index 252, leaving three before the
    // zero. No memory is allocated, and the pointer stays valid.
    return sBlanks + kMaxIndent - inCount;
}

void WriteHexDump(FILE* inStream, const HexDumpStyle& inStyle, const uint8_t* inBytes, int inCount)
{
    for (int row = 0; row < inCount; row += kBytesPerRow) {
        const int used = inCount - row < kBytesPerRow ? inCount - row : kBytesPerRow;
        // The row header is a format that must take a string and then an int, in this order.
        std::fprintf(inStream, inStyle.rowHeader, IndentText(inStyle.indent), row);
        for (int i = 0; i < used; ++i)
            std::fprintf(inStream, " 0x%02x", inBytes[row + i]);
        // Five blanks match the width of " 0x%02x", keeping the text column aligned: with 10 bytes
        // the second row holds 2 values and 6 fillers.
        for (int i = used; i < kBytesPerRow; ++i)
            std::fputs("     ", inStream);
        char text[kBytesPerRow + 1];
        int length = 0;
        for (int i = 0; i < used; ++i) {
            const uint8_t c = inBytes[row + i];
            text[length++] = (c >= 32 && c <= 127) ? static_cast<char>(c) : '.';
        }
        if (inStyle.padCharacters)
            while (length < kBytesPerRow)
                text[length++] = ' ';
        text[length] = '\0';
        std::fprintf(inStream, "  %s", text);
    }
    std::fputs("\n\n", inStream);
}

void PrintHexDump(int inIndent, const uint8_t* inBytes, int inCount, FILE* inStream)
{
    WriteHexDump(inStream ? inStream : stdout, {"\n%s[%04d] ", inIndent + 2, true}, inBytes, inCount);
}

void PrintHexDumpWords(int inIndent, const uint32_t* inWords, int inCount)
{
    for (int row = 0; row < inCount; row += kBytesPerRow) {
        std::printf("\n%s[%04d] ", IndentText(inIndent + 2), row);
        for (int i = row; i < inCount && i < row + kBytesPerRow; ++i)
            std::printf(" 0x%08x", inWords[i]);
    }
    std::printf("\n\n");
}

void SleepMs(uint32_t inMs)
{
    // Only the low 16 bits count: 70000 sleeps for 4464 ms, and 65536 does not sleep at all.
    const uint32_t ms = inMs & 0xFFFF;
    if (ms != 0)
        Platform::SleepForNs(static_cast<Platform::Nanoseconds>(ms) * Platform::kNsPerMs);
}

int TimedWaitMs(uint32_t inMs, std::mutex& ioMutex, Platform::CondVar& ioCondition)
{
    // The mutex is locked here, so the calling thread must not hold it already.
    std::unique_lock<std::mutex> lock(ioMutex);
    // Computed once before the loop, so wake-ups do not extend the wait. 2500 ms is split into 2
    // seconds and 500 ms in nanoseconds.
    const AbsoluteTime deadline =
        AddToAbsoluteTime(AbsoluteTimeNow(), inMs / 1000, static_cast<uint64_t>(inMs % 1000) * Platform::kNsPerMs);
    for (;;) {
        const int result = WaitUntilAbsolute(ioCondition, lock, deadline);
        if (result == EINVAL)
            return -1;
        if (result == ETIMEDOUT)
            return 0;
    }
}

}  // namespace UC
