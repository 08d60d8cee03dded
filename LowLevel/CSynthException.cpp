// The exception of fatal error paths and its error screen.
#include "LowLevel/CSynthException.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "HighLevel/CGlobalSettings.h"
#include "LowLevel/DisplayStandIn.h"
#include "LowLevel/ReportAssert.h"
#include "SharedSources/SharedTools.h"

namespace UC {

namespace {

constexpr int16_t kReportLineStep = 10;
constexpr int16_t kScreenHeight = 234;
constexpr int kWrapFlag = 4;

// Where the next report line goes: reset by every construction, not by Display, so that a second
// report continues below the first.
struct ReportCursor
{
    std::mutex mutex;
    Point at{5, 2};
};

ReportCursor& Cursor()
{
    static ReportCursor sCursor;
    return sCursor;
}

void DrawReportLine(Point& ioAt, const char* inText, int inFlags)
{
    CDisplay::DrawText(ioAt, inText, inFlags);
    ioAt.y = static_cast<int16_t>((ioAt.y + kReportLineStep) % kScreenHeight);
}

}  // namespace

CSynthException::CSynthException(const char* inFile, int inLine, const char* inMessage)
    : mFile(inFile ? inFile : ""), mLine(inLine)
{
    std::strncpy(mMessage, inMessage ? inMessage : "", kMaxMessageLength);
    mMessage[kMaxMessageLength] = '\0';
    std::lock_guard<std::mutex> lock(Cursor().mutex);
    Cursor().at = {5, 2};
}

void CSynthException::Display(const CSynthException& inException, const char* inExtraText)
{
    if (gDebugDumpEnabled.load(std::memory_order_relaxed))
        std::printf("%s\n", inException.mMessage);
    CDisplay::ClearScreen();
    char lineText[16];
    std::snprintf(lineText, sizeof(lineText), "%d", inException.mLine);
    std::lock_guard<std::mutex> lock(Cursor().mutex);
    Point& at = Cursor().at;
    DrawReportLine(at, GetSoftwareVersionText(), 0);
    if (inExtraText)
        DrawReportLine(at, inExtraText, kWrapFlag);
    DrawReportLine(at, GetFileNameFromPath(inException.mFile), 0);
    DrawReportLine(at, lineText, 0);
    DrawReportLine(at, inException.mMessage, 0);
}

void ThrowSynthException(const char* inFile, int inLine, const char* inFormat, ...)
{
    char message[CSynthException::kMaxMessageLength + 1];
    va_list arguments;
    va_start(arguments, inFormat);
    std::vsnprintf(message, sizeof(message), inFormat, arguments);
    va_end(arguments);
    std::printf("%s %d\n", GetBaseName(inFile), inLine);
    throw CSynthException(inFile, inLine, message);
}

}  // namespace UC
