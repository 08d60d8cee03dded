// The update program's assertion report: one console line, nothing on the screen.
#include <cstdio>

#include "FwUpgrader/FWUdtMicroCtlApp.h"

namespace UC {

void FWUdtReportAssert(const char* inText, const char* inFile, int inLine)
{
    std::printf("ASSERT: %s, file: %s, line: %d\n", inText ? inText : "", inFile ? inFile : "", inLine);
}

}  // namespace UC
