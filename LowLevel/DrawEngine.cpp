// Opens and maps the frame buffer and resets the draw engine.
#include "LowLevel/DrawEngine.h"

#include <fcntl.h>
#include <sys/mman.h>

#include <cstdio>

#include "LowLevel/CDisplay.h"
#include "LowLevel/CSynthException.h"
#include "Platform/Device.h"

namespace UC {

namespace {

// Opens the frame buffer device, checks its geometry, maps one screen of it and hands the mapping
// to CDisplay. Configure runs the whole sequence, and a failed step leaves it through Fail, so no
// later step works on a bad descriptor or mapping.
const char* const kSourcePath = "../../LowLevel/DrawEngine.cpp";
const char* const kSourceName = "DrawEngine.cpp";

[[noreturn]] void Fail(int inFd, int inLine, const char* inText)
{
    // A failed open arrives here with a negative descriptor, which leaves nothing to close.
    if (inFd >= 0)
        Platform::DevClose(inFd);
    std::printf("%s %d\n", kSourceName, inLine);
    throw CSynthException(kSourcePath, inLine, inText);
}

}  // namespace

int DrawEngine::sFrameBufferFd = -1;
void* DrawEngine::sMapping = nullptr;

void DrawEngine::Configure()
{
    // Configured once in the program; a second call (tests) lets go of the first device.
    if (sFrameBufferFd >= 0) {
        // CDisplay gets a null pointer before the unmapping, so that it is not left with an
        // address that is no longer mapped.
        CDisplay::AttachFrameBuffer(nullptr);
        Platform::DevMunmap(sMapping, kFrameBufferBytes);
        Platform::DevClose(sFrameBufferFd);
        sFrameBufferFd = -1;
        sMapping = nullptr;
    }
    const int fd = Platform::DevOpen("/dev/fb0", O_RDWR);
    if (fd < 0)
        Fail(fd, __LINE__, "DrawEngine::Configure 'open framebuffer device'");
    FbFixedScreenInfo fixed = {};
    if (Platform::DevIoctl(fd, kFbGetFixedScreenInfo, reinterpret_cast<unsigned long>(&fixed)) < 0)
        Fail(fd, __LINE__, "DrawEngine::Configure 'read fixed screen info'");
    FbVariableScreenInfo variable = {};
    if (Platform::DevIoctl(fd, kFbGetVariableScreenInfo, reinterpret_cast<unsigned long>(&variable)) < 0)
        Fail(fd, __LINE__, "DrawEngine::Configure 'read variable screen info'");
    // The mapping has a fixed size, 320 * 234 * 2 = 149760 bytes, so another geometry must be
    // refused before it is made.
    if (variable.xres != static_cast<uint32_t>(kScreenWidth) || variable.yres != static_cast<uint32_t>(kScreenHeight) ||
        variable.bitsPerPixel != kRequiredBitsPerPixel)
        Fail(fd, __LINE__, "DrawEngine::Configure 'screen params'");
    void* mapping = Platform::DevMmap(nullptr, kFrameBufferBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (mapping == MAP_FAILED || mapping == nullptr)
        Fail(fd, __LINE__, "DrawEngine::Configure 'framebuffer mapping'");
    // The members are set only after the mapping has succeeded; after a throw from Fail the
    // descriptor is still -1 and Configure can start afresh.
    sFrameBufferFd = fd;
    sMapping = mapping;
    CDisplay::AttachFrameBuffer(static_cast<Colour*>(mapping));
}

}  // namespace UC
