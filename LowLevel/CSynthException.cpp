// The exception record and its on-screen report through the draw engine.
#include "LowLevel/CSynthException.h"

#include <cstdio>
#include <cstring>

#include "LowLevel/CDisplay.h"

namespace UC {

namespace {

const char* const kSoftwareVersionText = "Software Version : 00.01b";

}  // namespace

CSynthException::CSynthException(const char* inFile, int inLine, const char* inMessage)
    : mFile(inFile ? inFile : ""), mLine(inLine), mMessage{}
{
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

}  // namespace UC
