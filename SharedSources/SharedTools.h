// Small shared helpers: path and text pieces, hexadecimal dumps, millisecond sleep and timed wait.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <mutex>

#include "Platform/Clock.h"

namespace UC {

// The text behind the last '/', the whole path when it holds none.
const char* GetBaseName(const char* inPath);
// The last occurrence of inChar in inText, or null.
const char* FindLastChar(char inChar, const char* inText);
// The text behind the last '.', or null.
const char* GetFileExtension(const char* inPath);
// A text of inCount blanks (at most 255).
const char* IndentText(int inCount);

// Rows of 8 bytes with offsets and characters, to inStream or the console when it is null.
void PrintHexDump(int inIndent, const uint8_t* inBytes, int inCount, FILE* inStream = nullptr);
// The same for 32-bit words, on the console, without a character column.
void PrintHexDumpWords(int inIndent, const uint32_t* inWords, int inCount);

// How one hex dump looks; PrintHexDump and the update program's dump differ only in this.
struct HexDumpStyle
{
    const char* rowHeader;  // printf format of the row opening: indent text, row offset
    int indent;             // blanks handed to rowHeader
    bool padCharacters;     // missing bytes of the last row shown as blanks in the character column
};
void WriteHexDump(FILE* inStream, const HexDumpStyle& inStyle, const uint8_t* inBytes, int inCount);

// Sleeps (inMs AND 0xFFFF) milliseconds.
void SleepMs(uint32_t inMs);
// Waits on the condition until inMs milliseconds have passed (early wake-ups wait again):
// 0 after the full time, -1 when the wait reports an invalid deadline.
int TimedWaitMs(uint32_t inMs, std::mutex& ioMutex, Platform::CondVar& ioCondition);

}  // namespace UC
