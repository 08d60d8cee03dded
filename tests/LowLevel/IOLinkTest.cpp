// The device-file wrapper: writes retried to the last byte, reads that return at once, and the
// texts of its failures.
#include <gtest/gtest.h>

#include <errno.h>
#include <fcntl.h>

#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "LowLevel/CSynthException.h"
#include "LowLevel/IOLink.h"
#include "Platform/Host/HostHooks.h"

using namespace UC;
using namespace UC::Platform;

namespace {

// A device whose reads and writes answer from a script: a count taken (or given), or -errno.
class ScriptedDevice : public Host::HostDevice
{
public:
    ssize_t Read(void* outBuffer, size_t inLength) override
    {
        const ssize_t result = Next(inLength);
        // Only a positive result fills the buffer; a negative errno or 0 leaves it as it was.
        if (result > 0)
            std::memset(outBuffer, 0x5A, static_cast<size_t>(result));
        return result;
    }

    ssize_t Write(const void* inBuffer, size_t inLength) override
    {
        const ssize_t result = Next(inLength);
        // Stores just the bytes taken, so a caller that skips or resends bytes after a partial
        // write shows up in this vector.
        if (result > 0)
            written.insert(written.end(), static_cast<const uint8_t*>(inBuffer),
                           static_cast<const uint8_t*>(inBuffer) + result);
        return result;
    }

    // Answers for reads and writes alike, used from the front; a test must list them in the order
    // of its calls.
    std::deque<ssize_t> script;
    std::vector<uint8_t> written;

private:
    ssize_t Next(size_t inLength)
    {
        // With the script used up the device takes or gives the full length, so a retry loop comes
        // to an end.
        if (script.empty())
            return static_cast<ssize_t>(inLength);
        const ssize_t result = script.front();
        script.pop_front();
        // Cut to what was asked for, so Read's memset stays inside the caller's buffer.
        return result > static_cast<ssize_t>(inLength) ? static_cast<ssize_t>(inLength) : result;
    }
};

class IOLinkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mDevice = std::make_shared<ScriptedDevice>();
        Host::RegisterDevices("/dev/linktest", [this](const std::string& inPath, int, int* outErrno) {
            // Just this one path exists; /dev/linktest9 reaches the same factory and fails with
            // ENOENT.
            if (inPath != "/dev/linktest0") {
                *outErrno = ENOENT;
                return std::shared_ptr<Host::HostDevice>();
            }
            // Each open shares the fixture's device, so a test can set the script and look at the
            // written bytes after opening.
            return std::static_pointer_cast<Host::HostDevice>(mDevice);
        });
    }

    void TearDown() override { Host::UnregisterDevices("/dev/linktest"); }

    template <typename F>
    static std::string ThrownText(F inOperation)
    {
        testing::internal::CaptureStdout();
        std::string text = "no exception";
        try {
            inOperation();
        } catch (const CSynthException& exception) {
            // Copied into a string here, because the exception is gone once the handler ends.
            text = exception.GetMessage();
        }
        testing::internal::GetCapturedStdout();
        return text;
    }

    std::shared_ptr<ScriptedDevice> mDevice;
    IOLink mLink;
};

}  // namespace

TEST_F(IOLinkTest, WriteGoesOnUntilEveryByteIsTakenAcrossPartialWritesAndEagain)
{
    mLink.Open("/dev/linktest0", O_RDWR);
    // Of 10 bytes, 3 are taken, then none twice, then 4; the script is empty for the last 3, which
    // go in one write.
    mDevice->script = {3, -EAGAIN, 0, 4};
    const std::vector<uint8_t> data = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    mLink.Write(data.data(), data.size());
    EXPECT_EQ(data, mDevice->written);
}

TEST_F(IOLinkTest, ReadReturnsWhatOneReadGaveAndZeroAfterEagain)
{
    mLink.Open("/dev/linktest0", O_RDWR);
    mDevice->script = {5, -EAGAIN};
    uint8_t buffer[16];
    size_t length = sizeof(buffer);
    mLink.Read(buffer, &length);
    EXPECT_EQ(5u, length);
    // The first Read put 5 here, and the length is also the capacity passed in.
    length = sizeof(buffer);
    mLink.Read(buffer, &length);
    EXPECT_EQ(0u, length);
}

TEST_F(IOLinkTest, FailuresThrowTheirTexts)
{
    EXPECT_EQ("IOLink::Open -> can't open device \"/dev/linktest9\"\n",
              ThrownText([this] { mLink.Open("/dev/linktest9", O_RDWR); }));
    uint8_t buffer[4] = {};
    size_t length = sizeof(buffer);
    // Never opened: the descriptor is invalid.
    EXPECT_EQ("IOLink::UnlockedWrite : INVALID FD", ThrownText([&] { mLink.Write(buffer, sizeof(buffer)); }));
    EXPECT_EQ("IOLink::UnlockedRead : INVALID FD", ThrownText([&] { mLink.Read(buffer, &length); }));
    mLink.Open("/dev/linktest0", O_RDWR);
    // One error for the write and one for the read, used in that order.
    mDevice->script = {-EIO, -EIO};
    EXPECT_EQ("IOLink::UnlockedWrite : WRITE ERROR", ThrownText([&] { mLink.Write(buffer, sizeof(buffer)); }));
    EXPECT_EQ("IOLink::UnlockedRead : READ ERROR", ThrownText([&] { mLink.Read(buffer, &length); }));
    EXPECT_EQ("IOLink::Ioctl -> can't ioctl device \"/dev/linktest0\"\n",
              ThrownText([&] { mLink.Ioctl(0x1234, 0); }));
    // The mutex was released by every exception that passed: the link still works.
    mLink.Write(buffer, sizeof(buffer));
    mLink.Close();
    // The first Close gave up the descriptor but kept the path for this text.
    EXPECT_EQ("IOLink::Close -> can't close device \"/dev/linktest0\"\n", ThrownText([&] { mLink.Close(); }));
}
