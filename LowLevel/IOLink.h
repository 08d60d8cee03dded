// A device file with a mutex serialising its users: the EEPROM file of the main program and the
// serial devices of the update program.
#pragma once

#include <termios.h>

#include <cstddef>
#include <cstdint>
#include <mutex>

namespace UC {

class IOLink
{
public:
    IOLink() = default;
    ~IOLink() = default;
    IOLink(const IOLink&) = delete;
    IOLink& operator=(const IOLink&) = delete;

    void Open(const char* inPath, int inFlags);
    // Open, then raw terminal settings (no local modes, reads return at once), input flushed.
    void OpenTty(const char* inPath, int inFlags, struct termios& ioSettings);
    int Ioctl(unsigned long inRequest, unsigned long inArgument);
    void Close();
    void UnlockedWrite(const void* inData, size_t inLength);
    void UnlockedRead(void* outBuffer, size_t* ioLength);
    void Write(const void* inData, size_t inLength);
    void Read(void* outBuffer, size_t* ioLength);

    int GetFd() const { return mFd; }
    const char* GetPath() const { return mPath; }

private:
    const char* mPath = "";
    std::mutex mMutex;
    int mFd = -1;
};

}  // namespace UC
