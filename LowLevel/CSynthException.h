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

// Prints "%s %d\n" (the source file's base name, the line), then throws the formatted message.
[[noreturn]] void ThrowSynthException(const char* inFile, int inLine, const char* inFormat, ...)
    __attribute__((format(printf, 3, 4)));

}  // namespace UC

#define UC_THROW(inMessage) ::UC::ThrowSynthException(__FILE__, __LINE__, "%s", inMessage)
#define UC_THROW_FORMAT(...) ::UC::ThrowSynthException(__FILE__, __LINE__, __VA_ARGS__)
