// The assertion report: console lines, then the same on the LCD.
#include "LowLevel/ReportAssert.h"

#include <cstdio>

#include "LowLevel/DisplayStandIn.h"
#include "SharedSources/SharedTools.h"

namespace UC {

namespace {

constexpr int kAssertDrawFlags = 32;

}  // namespace

void ReportAssert(const char* inText, const char* inFile, int inLine)
{
    char message[320];
    std::snprintf(message, sizeof(message), "ASSERT: %s\n", inText ? inText : "");
    std::printf("%s %d %s\n", inFile ? inFile : "", inLine, message);
    std::fflush(stdout);

    CDisplay::SetDrawContext({1, 0x0000, 0xFFFF, {0, 0, 320, 200}, 320, 200});
    CDisplay::ClearScreen();
    char lineText[16];
    std::snprintf(lineText, sizeof(lineText), "%d", inLine);
    CDisplay::DrawText({10, 10}, inFile ? inFile : "", kAssertDrawFlags);
    CDisplay::DrawText({10, 30}, lineText, kAssertDrawFlags);
    CDisplay::DrawText({10, 50}, message, kAssertDrawFlags);
}

const char* GetSoftwareVersionText()
{
    return "Software Version : 00.01b";
}

const char* GetFileNameFromPath(const char* inPath)
{
    return GetBaseName(inPath);
}

}  // namespace UC
