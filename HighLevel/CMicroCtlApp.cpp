// The application object's services used across the firmware: the assertion report.
#include "HighLevel/CMicroCtlApp.h"

#include "LowLevel/CDisplay.h"

namespace UC {

// The draw engine prints the report and draws it on the LCD.
void ReportAssert(const char* inText, const char* inFile, int inLine)
{
    CDisplay::ReportAssert(inText, inFile, inLine);
}

}  // namespace UC
