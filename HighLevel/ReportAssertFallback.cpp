// Console form of the assertion report, for builds without the application's report (which also draws it).
#include "LowLevel/ReportAssert.h"

#include <cstdio>

namespace UC {

// Weak so that the application's report, once linked, takes its place.
__attribute__((weak)) void ReportAssert(const char* inText, const char* inFile, int inLine)
{
    char text[256];
    std::snprintf(text, sizeof text, "ASSERT: %s\n", inText);
    std::printf("%s %d %s\n", inFile, inLine, text);
}

}  // namespace UC
