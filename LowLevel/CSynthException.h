// The exception of fatal errors: source file, line and message, shown on the LCD where it is caught.
#pragma once

#include <cstdint>

namespace UC {

class CSynthException
{
public:
    static constexpr int32_t kMaxMessageLength = 255;

    // Puts the error report's cursor back at its start; the message is cut to 255 characters.
    CSynthException(const char* inSourceFile, int32_t inLine, const char* inMessage);

    const char* GetSourceFile() const { return mSourceFile; }
    int32_t GetLine() const { return mLine; }
    const char* GetMessage() const { return mMessage; }

    // Clears the screen and draws the report (with the extra text, null for none); with the debug
    // dump on, the message is also printed on the console. Returns: the caller goes on.
    static void Display(const CSynthException& inException, const char* inExtraText = nullptr);

private:
    const char* mSourceFile;
    int32_t mLine;
    char mMessage[kMaxMessageLength + 1];
};

}  // namespace UC
