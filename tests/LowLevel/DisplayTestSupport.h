// Shared by the display tests: a /dev/fb0 double behind the device layer and a fixture that
// configures the draw engine on it and collects the engine's assertion reports.
#pragma once

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "HighLevel/CGlobalSettings.h"
#include "LowLevel/CDisplay.h"
#include "LowLevel/DrawEngine.h"
#include "LowLevel/Font.h"
#include "Platform/Host/HostHooks.h"

namespace UC {
namespace DisplayTest {

// What the double reports and which of its steps fail.
struct FrameBufferSettings
{
    uint32_t xres = 320;
    uint32_t yres = 234;
    uint32_t bitsPerPixel = 16;
    bool failOpen = false;
    bool failFixedInfo = false;
    bool failVariableInfo = false;
    bool failMap = false;
};

// The frame-buffer memory: exactly one screen, so that the sanitizer sees any write beyond it.
// It outlives every test because the engine keeps pointing at it.
inline Colour* FrameBufferMemory()
{
    static Colour* sMemory = new Colour[kScreenPixels];
    return sMemory;
}

class FrameBufferDevice : public Platform::Host::HostDevice
{
public:
    explicit FrameBufferDevice(const FrameBufferSettings& inSettings) : mSettings(inSettings) {}
    ssize_t Read(void*, size_t) override { return -EINVAL; }
    ssize_t Write(const void*, size_t) override { return -EINVAL; }
    long Ioctl(unsigned long inRequest, unsigned long inArgument) override
    {
        if (inRequest == kFbGetFixedScreenInfo) {
            if (mSettings.failFixedInfo)
                return -EINVAL;
            FbFixedScreenInfo* info = reinterpret_cast<FbFixedScreenInfo*>(inArgument);
            *info = FbFixedScreenInfo{};
            info->memoryLength = mSettings.xres * mSettings.yres * mSettings.bitsPerPixel / 8;
            info->lineLength = mSettings.xres * mSettings.bitsPerPixel / 8;
            return 0;
        }
        if (inRequest == kFbGetVariableScreenInfo) {
            if (mSettings.failVariableInfo)
                return -EINVAL;
            FbVariableScreenInfo* info = reinterpret_cast<FbVariableScreenInfo*>(inArgument);
            *info = FbVariableScreenInfo{};
            info->xres = info->xresVirtual = mSettings.xres;
            info->yres = info->yresVirtual = mSettings.yres;
            info->bitsPerPixel = mSettings.bitsPerPixel;
            return 0;
        }
        return -ENOTTY;
    }
    void* Mmap(size_t inLength, off_t inOffset) override
    {
        if (mSettings.failMap || inOffset != 0 || inLength > kScreenPixels * sizeof(Colour))
            return nullptr;
        return FrameBufferMemory();
    }

private:
    FrameBufferSettings mSettings;
};

// Registers the double for "/dev/fb0" while it lives.
class FrameBufferDouble
{
public:
    explicit FrameBufferDouble(const FrameBufferSettings& inSettings = FrameBufferSettings())
    {
        Platform::Host::RegisterDevices("/dev/fb0", [inSettings](const std::string&, int, int* outErrno) {
            if (inSettings.failOpen) {
                *outErrno = ENOENT;
                return std::shared_ptr<Platform::Host::HostDevice>();
            }
            return std::shared_ptr<Platform::Host::HostDevice>(std::make_shared<FrameBufferDevice>(inSettings));
        });
    }
    ~FrameBufferDouble() { Platform::Host::UnregisterDevices("/dev/fb0"); }
};

struct ReportedAssert
{
    std::string text;
    std::string file;
    int line;
};

inline std::vector<ReportedAssert>& ReportedAsserts()
{
    static std::vector<ReportedAssert> sReports;
    return sReports;
}

inline void CollectAssert(const char* inText, const char* inFile, int inLine)
{
    ReportedAsserts().push_back({inText, inFile, inLine});
}

// The engine configured on a fresh double, the screen filled with one colour, assertions collected.
class DisplayFixture : public ::testing::Test
{
protected:
    static constexpr Colour kPaper = 0x1234;

    void SetUp() override
    {
        ReportedAsserts().clear();
        // The page manager, built by the first popup, reads the debug settings: none here.
        CGlobalSettings::mDebugLoadDone.store(1, std::memory_order_relaxed);
        CDisplay::SetAssertReporter(&CollectAssert);
        CDisplay::SetDebugDump(false);
        CDisplay::SetScreenStackTrace(false);
        DrawEngine::Configure();
        Paper(kPaper);
    }
    void TearDown() override { CDisplay::SetAssertReporter(nullptr); }

    static void Paper(Colour inColour)
    {
        std::fill(FrameBufferMemory(), FrameBufferMemory() + kScreenPixels, inColour);
    }
    static Colour At(int inX, int inY) { return FrameBufferMemory()[inX + kScreenWidth * inY]; }
    // The pixels of one row that are not paper, as a string of '#' and '.'.
    static std::string Row(int inY, int inX1, int inX2)
    {
        std::string row;
        for (int x = inX1; x <= inX2; ++x)
            row += At(x, inY) == kPaper ? '.' : '#';
        return row;
    }
    // Pixels that are not paper inside the inclusive box.
    static int Inked(int inX1, int inY1, int inX2, int inY2)
    {
        int count = 0;
        for (int y = inY1; y <= inY2; ++y)
            for (int x = inX1; x <= inX2; ++x)
                count += At(x, y) != kPaper;
        return count;
    }
    // Pixels of exactly one colour inside the inclusive box.
    static int CountOf(Colour inColour, int inX1, int inY1, int inX2, int inY2)
    {
        int count = 0;
        for (int y = inY1; y <= inY2; ++y)
            for (int x = inX1; x <= inX2; ++x)
                count += At(x, y) == inColour;
        return count;
    }
    static int Black(int inX1, int inY1, int inX2, int inY2) { return CountOf(0x0000, inX1, inY1, inX2, inY2); }
    static int InkedScreen() { return Inked(0, 0, kScreenWidth - 1, kScreenHeight - 1); }
    static void Colours(Colour inForeground, Colour inBackground)
    {
        CDisplay::SetForegroundColour(inForeground);
        CDisplay::SetBackgroundColour(inBackground);
    }

    FrameBufferDouble mFrameBuffer;
};

}  // namespace DisplayTest
}  // namespace UC
