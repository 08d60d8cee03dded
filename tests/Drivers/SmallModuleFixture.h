// A board with one of the small modules loaded and its /proc file open, as the programs use it.
#pragma once

#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Board/Kernel/Kernel.h"
#include "Board/Sim/SimBoard.h"
#include "Platform/Device.h"

namespace SmallModuleTesting {

using Bytes = std::vector<uint8_t>;

// Gives the module tests a simulated board, one loaded module and an open descriptor on its /proc
// file. A derived fixture calls Load from SetUp; the tests then use Ioctl, Read and Write, which
// turn a failed call into -errno, or look past the driver at the registers and the kernel log.
// TearDown closes the file, even if a test has closed it already. Le32 and PutLe32 convert
// little-endian words inside byte buffers, whose four bytes must already exist, as neither checks
// the size.
inline uint32_t Le32(const Bytes& inBytes, size_t inAt)
{
    return static_cast<uint32_t>(inBytes[inAt]) | static_cast<uint32_t>(inBytes[inAt + 1]) << 8 |
           static_cast<uint32_t>(inBytes[inAt + 2]) << 16 | static_cast<uint32_t>(inBytes[inAt + 3]) << 24;
}

inline void PutLe32(Bytes& ioBytes, size_t inAt, uint32_t inValue)
{
    for (int i = 0; i < 4; ++i)
        ioBytes[inAt + i] = static_cast<uint8_t>(inValue >> (8 * i));
}

// The result of a call as -errno, or its value.
inline long Outcome(long inResult)
{
    // errno is read here, so no other call may come between the device call and this one.
    return inResult < 0 ? -errno : inResult;
}

class SmallModuleFixture : public ::testing::Test
{
protected:
    void Load(const char* inModule, const char* inPath)
    {
        mPath = inPath;
        // A failure returns before Open and leaves mFd at -1, which Close accepts.
        ASSERT_EQ(0, mBoard.Insmod(inModule));
        Open();
    }
    void Open()
    {
        mFd = UC::Platform::DevOpen(mPath.c_str(), O_RDWR);
        ASSERT_GE(mFd, 0);
    }
    void Close()
    {
        if (mFd >= 0)
            UC::Platform::DevClose(mFd);
        mFd = -1;
    }
    void TearDown() override { Close(); }

    long Ioctl(unsigned long inRequest, unsigned long inArgument = 0)
    {
        // Cleared so that a failure cannot be reported with a value left from an earlier call.
        errno = 0;
        return Outcome(UC::Platform::DevIoctl(mFd, inRequest, inArgument));
    }
    long Write(const Bytes& inBytes)
    {
        errno = 0;
        return Outcome(UC::Platform::DevWrite(mFd, inBytes.data(), inBytes.size()));
    }
    // A read that returns at once: its result, and the bytes in outBytes.
    long Read(size_t inLength, Bytes* outBytes = nullptr)
    {
        Bytes bytes(inLength);
        errno = 0;
        const long result = Outcome(UC::Platform::DevRead(mFd, bytes.data(), bytes.size()));
        // Cut to the bytes received; an error or an empty read leaves none.
        bytes.resize(result > 0 ? static_cast<size_t>(result) : 0);
        if (outBytes)
            *outBytes = bytes;
        return result;
    }
    std::string ReadVersion(unsigned long inRequest, unsigned long inArgument = 0, size_t inLength = 16)
    {
        // The request makes the version the data of the next read, so the two calls belong
        // together.
        EXPECT_EQ(0, Ioctl(inRequest, inArgument));
        Bytes bytes;
        EXPECT_EQ(static_cast<long>(inLength), Read(inLength, &bytes));
        return std::string(bytes.begin(), bytes.end());
    }
    bool Readable()
    {
        struct pollfd fd = {mFd, POLLIN, 0};
        return UC::Platform::DevPoll(&fd, 1, 0) == 1 && (fd.revents & POLLIN);
    }
    uint32_t Register(uint32_t inPhysical) { return mBoard.Soc().Bus().Read32(inPhysical); }
    static std::vector<std::string> Log() { return UC::Board::Kernel::Log(); }
    static bool Logged(const std::string& inRecord)
    {
        for (const std::string& record : Log())
            if (record == inRecord)
                return true;
        return false;
    }

    UC::Board::CSimBoard mBoard;
    std::string mPath;
    int mFd = -1;
};

}  // namespace SmallModuleTesting
