// A device file with a mutex serialising its users.
#include "LowLevel/IOLink.h"

#include <errno.h>
#include <sys/ioctl.h>

#include "LowLevel/CSynthException.h"
#include "Platform/Device.h"

namespace UC {

// Keeps the pointer and not a copy of the path, so the string must live as long as the link: later
// error messages print it. A null path becomes an empty one.
void IOLink::Open(const char* inPath, int inFlags)
{
    mPath = inPath ? inPath : "";
    mFd = Platform::DevOpen(mPath, inFlags);
    if (mFd < 0)
        UC_THROW_FORMAT("IOLink::Open -> can't open device \"%s\"\n", mPath);
}

// The caller supplies the other terminal settings in ioSettings and finds the changed fields there
// afterwards. If Open throws, ioSettings is untouched.
void IOLink::OpenTty(const char* inPath, int inFlags, struct termios& ioSettings)
{
    Open(inPath, inFlags);
    // No local modes means no line buffering, echo or signal characters; with VTIME and VMIN both
    // 0, a read returns what has arrived, even nothing.
    ioSettings.c_lflag = 0;
    ioSettings.c_cc[VTIME] = 0;
    ioSettings.c_cc[VMIN] = 0;
    // tcflush and tcsetattr as the terminal driver takes them.
    Platform::DevIoctl(mFd, TCFLSH, TCIFLUSH);
    Platform::DevIoctl(mFd, TCSETS, reinterpret_cast<unsigned long>(&ioSettings));
}

int IOLink::Ioctl(unsigned long inRequest, unsigned long inArgument)
{
    const int result = Platform::DevIoctl(mFd, inRequest, inArgument);
    if (result < 0)
        UC_THROW_FORMAT("IOLink::Ioctl -> can't ioctl device \"%s\"\n", mPath);
    return result;
}

void IOLink::Close()
{
    if (Platform::DevClose(mFd) < 0)
        UC_THROW_FORMAT("IOLink::Close -> can't close device \"%s\"\n", mPath);
    mFd = -1;
}

// Repeats until the whole block is out: if 60 of 100 bytes are taken, the next call offers the 40
// from data + 60. EAGAIN retries at once without sleeping, so a device that stays busy keeps the
// caller here, and Write keeps the mutex as long.
void IOLink::UnlockedWrite(const void* inData, size_t inLength)
{
    const uint8_t* data = static_cast<const uint8_t*>(inData);
    size_t done = 0;
    while (done < inLength) {
        const ssize_t written = Platform::DevWrite(mFd, data + done, inLength - done);
        if (written >= 0) {
            done += static_cast<size_t>(written);
            continue;
        }
        if (errno == EAGAIN)
            continue;
        if (errno == EBADF)
            UC_THROW("IOLink::UnlockedWrite : INVALID FD");
        UC_THROW("IOLink::UnlockedWrite : WRITE ERROR");
    }
}

// Makes a single read: *ioLength brings the buffer's size in and takes the number of bytes got
// out, which may be fewer. EAGAIN is reported as 0 bytes and not as an error; when it throws,
// *ioLength is unchanged.
void IOLink::UnlockedRead(void* outBuffer, size_t* ioLength)
{
    const ssize_t got = Platform::DevRead(mFd, outBuffer, *ioLength);
    if (got >= 0) {
        *ioLength = static_cast<size_t>(got);
        return;
    }
    if (errno == EAGAIN) {
        *ioLength = 0;
        return;
    }
    if (errno == EBADF)
        UC_THROW("IOLink::UnlockedRead : INVALID FD");
    UC_THROW("IOLink::UnlockedRead : READ ERROR");
}

// One lock covers all the partial writes of a block, so blocks from two threads do not mix; the
// guard also releases it when UnlockedWrite throws.
void IOLink::Write(const void* inData, size_t inLength)
{
    std::lock_guard<std::mutex> lock(mMutex);
    UnlockedWrite(inData, inLength);
}

void IOLink::Read(void* outBuffer, size_t* ioLength)
{
    std::lock_guard<std::mutex> lock(mMutex);
    UnlockedRead(outBuffer, ioLength);
}

}  // namespace UC
