// The exception of fatal error paths: source file, line and a message of at most 255 characters,
// shown on the LCD where it is caught.
#pragma once

namespace UC {

class CSynthException
{
public:
    static constexpr int kMaxMessageLength = 255;

    CSynthException(const char* inFile, int inLine, const char* inMessage);

    const char* GetFile() const { return mFile; }
    int GetLine() const { return mLine; }
    const char* GetMessage() const { return mMessage; }

    // Clears the screen and draws the version line, the extra text (when given), the source file's
    // base name, the line and the message, one line every 10 pixels; returns.
    static void Display(const CSynthException& inException, const char* inExtraText = nullptr);

private:
    const char* mFile;
    int mLine;
    char mMessage[kMaxMessageLength + 1];
};

// Prints "%s %d\n" (the source file's base name, the line) and throws.
[[noreturn]] void ThrowSynthException(const char* inFile, int inLine, const char* inFormat, ...)
    __attribute__((format(printf, 3, 4)));

}  // namespace UC

#define UC_THROW(inMessage) ::UC::ThrowSynthException(__FILE__, __LINE__, "%s", inMessage)
#define UC_THROW_FORMAT(...) ::UC::ThrowSynthException(__FILE__, __LINE__, __VA_ARGS__)
