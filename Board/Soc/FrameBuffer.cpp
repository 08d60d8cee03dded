// The frame buffer device model.
#include "Board/Soc/FrameBuffer.h"

#include <errno.h>
#include <linux/fb.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "Platform/Host/HostHooks.h"

namespace UC {
namespace Board {

namespace {

// Offers a block of memory as a frame buffer device at kPath. Install registers a factory that
// gives each open its own FrameBufferFile, with its own position, over the one shared memory.
// Programs reach the pixels through Read, Write or Mmap and ask for the geometry through Ioctl,
// and Pixel reads back what they drew.
fb_var_screeninfo VariableInfo()
{
    fb_var_screeninfo info;
    std::memset(&info, 0, sizeof(info));
    info.xres = info.xres_virtual = CFrameBuffer::kWidth;
    info.yres = info.yres_virtual = CFrameBuffer::kHeight;
    info.bits_per_pixel = CFrameBuffer::kBitsPerPixel;
    // Each colour is {offset, length, msb_right}, so a pixel is 5-5-5 with the top bit unused:
    // full red is 31 << 10 = 0x7C00.
    info.red = {10, 5, 0};
    info.green = {5, 5, 0};
    info.blue = {0, 5, 0};
    info.height = info.width = static_cast<uint32_t>(-1);
    return info;
}

fb_fix_screeninfo FixedInfo()
{
    fb_fix_screeninfo info;
    std::memset(&info, 0, sizeof(info));
    // Copying at most one byte less than the field into the zeroed record keeps the name
    // terminated.
    std::strncpy(info.id, "board-lcd", sizeof(info.id) - 1);
    info.smem_len = CFrameBuffer::kBytes;
    info.type = FB_TYPE_PACKED_PIXELS;
    info.visual = FB_VISUAL_TRUECOLOR;
    info.line_length = CFrameBuffer::kLineBytes;
    return info;
}

class FrameBufferFile : public Platform::Host::HostDevice
{
public:
    explicit FrameBufferFile(CFrameBuffer& inFrameBuffer) : mFrameBuffer(inFrameBuffer) {}

    ssize_t Read(void* outBuffer, size_t inLength) override
    {
        const size_t count = Span(inLength);
        std::memcpy(outBuffer, mFrameBuffer.Memory() + mPosition, count);
        mPosition += count;
        return static_cast<ssize_t>(count);
    }

    ssize_t Write(const void* inBuffer, size_t inLength) override
    {
        const size_t count = Span(inLength);
        std::memcpy(mFrameBuffer.Memory() + mPosition, inBuffer, count);
        mPosition += count;
        return static_cast<ssize_t>(count);
    }

    long Ioctl(unsigned long inRequest, unsigned long inArgument) override
    {
        void* record = reinterpret_cast<void*>(inArgument);
        if (!record)
            return -EFAULT;
        if (inRequest == FBIOGET_VSCREENINFO) {
            const fb_var_screeninfo info = VariableInfo();
            std::memcpy(record, &info, sizeof(info));
            return 0;
        }
        if (inRequest == FBIOGET_FSCREENINFO) {
            const fb_fix_screeninfo info = FixedInfo();
            std::memcpy(record, &info, sizeof(info));
            return 0;
        }
        return -EINVAL;
    }

    unsigned PollMask() override { return 0; }

    void* Mmap(size_t inLength, off_t inOffset) override
    {
        // A mapping must start at offset 0 and fit the buffer. It is the memory itself, so drawing
        // through it shows in Pixel without a write call.
        if (inOffset != 0 || inLength > CFrameBuffer::kBytes)
            return nullptr;
        return mFrameBuffer.Memory();
    }

private:
    size_t Span(size_t inLength) const
    {
        // mPosition grows only by counts from here and so never passes kBytes; the subtraction
        // cannot wrap, and at the end the span is 0.
        return std::min(inLength, static_cast<size_t>(CFrameBuffer::kBytes) - mPosition);
    }

    CFrameBuffer& mFrameBuffer;
    size_t mPosition = 0;
};

}  // namespace

CFrameBuffer::CFrameBuffer() : mMemory(kBytes, 0) {}

void CFrameBuffer::Install()
{
    // The factory and the files it makes refer to this object, which must therefore outlive them.
    Platform::Host::RegisterDevices(kPath, [this](const std::string& inPath, int, int* outErrno) {
        if (inPath != kPath) {
            *outErrno = ENOENT;
            return std::shared_ptr<Platform::Host::HostDevice>();
        }
        return std::shared_ptr<Platform::Host::HostDevice>(std::make_shared<FrameBufferFile>(*this));
    });
}

void CFrameBuffer::Uninstall()
{
    Platform::Host::UnregisterDevices(kPath);
}

uint16_t CFrameBuffer::Pixel(unsigned inX, unsigned inY) const
{
    if (inX >= kWidth || inY >= kHeight)
        return 0;
    const size_t at = static_cast<size_t>(inY) * kLineBytes + inX * 2;
    // The low byte comes first: bytes E0 03 give 0x03E0, which is full green.
    return static_cast<uint16_t>(mMemory[at] | mMemory[at + 1] << 8);
}

}  // namespace Board
}  // namespace UC
