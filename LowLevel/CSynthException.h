// The exception of fatal errors: source file, line and a message of at most 255 characters,
// shown on the LCD where it is caught.
#pragma once

namespace UC {

class CSynthException
{
public:
    static constexpr int kMaxMessageLength = 255;

    // Puts the error report's cursor back at its start.
    CSynthException(const char* inFile, int inLine, const char* inMessage);

    const char* GetFile() const { return mFile; }
    int GetLine() const { return mLine; }
    const char* GetMessage() const { return mMessage; }

    // Clears the screen and draws the report (with the extra text, null for none); with the debug
    // dump on, the message is also printed on the console. Returns: the caller goes on.
    static void Display(const CSynthException& inException, const char* inExtraText = nullptr);

private:
    const char* mFile;
    int mLine;
    char mMessage[kMaxMessageLength + 1];
};

}  // namespace UC
