// The assertion report: console lines, then the same on the LCD.
#include "LowLevel/ReportAssert.h"

#include <atomic>
#include <cstdio>

#include "LowLevel/CDisplay.h"
#include "SharedSources/SharedTools.h"

namespace UC {

namespace {

// Reports a failed assertion and then returns, so the code that asserted goes on. An installed
// handler replaces the whole report, console and LCD; the pointer is atomic, so it can be changed
// while another thread reports.
std::atomic<AssertReportHandler> sReportHandler{nullptr};

}  // namespace

void SetAssertReportHandler(AssertReportHandler inHandler)
{
    sReportHandler.store(inHandler, std::memory_order_release);
}

void ReportAssert(const char* inText, const char* inFile, int inLine)
{
    // Loaded once into a local: a handler removed after the test cannot become a null call.
    if (AssertReportHandler handler = sReportHandler.load(std::memory_order_acquire))
        return handler(inText, inFile, inLine);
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
