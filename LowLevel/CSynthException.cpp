// The exception record, its throw sites and its on-screen report through the draw engine.
#include "LowLevel/CSynthException.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "LowLevel/CDisplay.h"
#include "SharedSources/SharedTools.h"

namespace UC {

namespace {

// Formats a fatal error into a fixed buffer, prints its place on the console and throws it;
// whoever catches the exception passes it to Display, which draws the report.
const char* const kSoftwareVersionText = "Software Version : 00.01b";

}  // namespace

// Keeps the file pointer without copying the name, so the name must outlive the exception, as a
// __FILE__ literal does.
CSynthException::CSynthException(const char* inFile, int inLine, const char* inMessage)
    : mFile(inFile ? inFile : ""), mLine(inLine), mMessage{}
{
    // Writes at most 255 characters, so the last byte keeps the zero set by mMessage{} and a
    // longer message still ends.
    std::strncpy(mMessage, inMessage ? inMessage : "", kMaxMessageLength);
    CDisplay::ResetReportCursor();
}

void CSynthException::Display(const CSynthException& inException, const char* inExtraText)
{
    if (CDisplay::GetDebugDump())
        std::printf("%s\n", inException.mMessage);
    CDisplay::DrawErrorReport(kSoftwareVersionText, inExtraText, inException.mFile, inException.mLine,
                              inException.mMessage);
}

void ThrowSynthException(const char* inFile, int inLine, const char* inFormat, ...)
{
    // vsnprintf cuts a longer message to 255 characters and adds the null.
    char message[CSynthException::kMaxMessageLength + 1];
    va_list arguments;
    va_start(arguments, inFormat);
    std::vsnprintf(message, sizeof(message), inFormat, arguments);
    va_end(arguments);
    std::printf("%s %d\n", GetBaseName(inFile), inLine);
    throw CSynthException(inFile, inLine, message);
}

}  // namespace UC
