// The assertion report: console lines, then the same on the LCD.
#include "LowLevel/ReportAssert.h"

#include <cstdio>

#include "LowLevel/CDisplay.h"
#include "SharedSources/SharedTools.h"

namespace UC {

void ReportAssert(const char* inText, const char* inFile, int inLine)
{
    char message[320];
    std::snprintf(message, sizeof(message), "ASSERT: %s\n", inText ? inText : "");
    std::printf("%s %d %s\n", inFile ? inFile : "", inLine, message);
    std::fflush(stdout);
    CDisplay::DrawAssertReport(inFile ? inFile : "", inLine, message);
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
