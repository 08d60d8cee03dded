// The exception record and its on-screen report through the draw engine.
#include "LowLevel/CSynthException.h"

#include <cstdio>
#include <cstring>

#include "LowLevel/CDisplay.h"

namespace UC {

namespace {

const char* const kSoftwareVersionText = "Software Version : 00.01b";

}  // namespace

CSynthException::CSynthException(const char* inSourceFile, int32_t inLine, const char* inMessage)
    : mSourceFile(inSourceFile), mLine(inLine), mMessage{}
{
    if (inMessage)
        std::strncpy(mMessage, inMessage, kMaxMessageLength);
    CDisplay::ResetReportCursor();
}

void CSynthException::Display(const CSynthException& inException, const char* inExtraText)
{
    if (CDisplay::GetDebugDump())
        std::printf("%s\n", inException.mMessage);
    CDisplay::DrawErrorReport(kSoftwareVersionText, inExtraText, inException.mSourceFile, inException.mLine,
                              inException.mMessage);
}

}  // namespace UC
