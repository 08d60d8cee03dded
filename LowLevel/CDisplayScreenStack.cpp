// The draw engine's screen-save stack and the copies between the draw buffer and private areas.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "LowLevel/CDisplay.h"
#include "LowLevel/ScreenClip.h"

namespace UC {

namespace {

// Screen areas are pushed and popped as frames in one static byte area, sStack, and a second pair
// of calls copies pixels to and from arrays the caller owns. Both paths clip the rectangle first
// and move pixels with CopyOut and CopyIn, so frames and caller arrays alike hold packed rows of
// the clipped width. SaveScreen and RestoreScreen must pair in last-in, first-out order;
// ResetScreenStack drops the frames without drawing. Without a screen buffer no pixels move, but
// frames are still pushed and popped.
const char* const kSourcePath = "../../LowLevel/CDisplayScreenStack.cpp";

// A frame in the save area: the previous frame and the next free byte as offsets into the area
// (32-bit on every target), the clipped area, then its pixels padded to 4 bytes.
struct ScreenStackFrame
{
    uint32_t previous;
    // Tells the next save where to start without working out this frame's pixel size again.
    uint32_t nextFree;
    Rect area;
};
static_assert(sizeof(ScreenStackFrame) == 16, "a screen-stack frame header is 16 bytes");

struct ScreenStack
{
    // Each frame takes a multiple of 4 bytes, so with this alignment each header and pixel block
    // starts on a 4-byte boundary.
    alignas(4) uint8_t area[CDisplay::kScreenSaveAreaSize];
    uint32_t top;    // offset of the top frame
    int32_t count;
};

ScreenStack sStack;

ScreenStackFrame ReadFrame(uint32_t inOffset)
{
    ScreenStackFrame frame;
    std::memcpy(&frame, sStack.area + inOffset, sizeof(frame));
    return frame;
}

void WriteFrame(uint32_t inOffset, const ScreenStackFrame& inFrame)
{
    std::memcpy(sStack.area + inOffset, &inFrame, sizeof(inFrame));
}

// The clamped area as a Rect; an empty area has no pixels.
Rect ClippedArea(const Rect& inRect)
{
    const ScreenBox box = ClampRect(inRect);
    if (box.IsEmpty())
        return Rect{static_cast<int16_t>(ClampX(inRect.x)), static_cast<int16_t>(ClampY(inRect.y)), 0, 0};
    return Rect{static_cast<int16_t>(box.x1), static_cast<int16_t>(box.y1), static_cast<int16_t>(box.Width()),
                static_cast<int16_t>(box.Height())};
}

// Row by row between the screen buffer and a plain array of inArea.w x inArea.h pixels.
void CopyOut(const Colour* inScreen, const Rect& inArea, Colour* outPixels)
{
    for (int32_t row = 0; row < inArea.h; ++row)
        std::memcpy(outPixels + row * inArea.w, inScreen + (inArea.y + row) * kScreenWidth + inArea.x,
                    static_cast<size_t>(inArea.w) * sizeof(Colour));
}

void CopyIn(Colour* outScreen, const Rect& inArea, const Colour* inPixels)
{
    for (int32_t row = 0; row < inArea.h; ++row)
        std::memcpy(outScreen + (inArea.y + row) * kScreenWidth + inArea.x, inPixels + row * inArea.w,
                    static_cast<size_t>(inArea.w) * sizeof(Colour));
}

}  // namespace

// Returns 0, or -2 with the stack unchanged when the frame does not fit; after -2 the caller must
// not call RestoreScreen for this save, or it would pop an older frame. An empty area still pushes
// a bare header, which keeps the calls paired.
int32_t CDisplay::SaveScreen(const Rect& inRect)
{
    const Rect area = ClippedArea(inRect);
    const uint32_t start = sStack.count > 0 ? ReadFrame(sStack.top).nextFree : 0;
    // Rounded up to a multiple of 4: if Colour is 2 bytes, a 3 x 1 area has 6 pixel bytes, (6 + 3)
    // & ~3 gives 8, and the frame needs 16 + 8 = 24.
    const uint32_t pixelBytes = (static_cast<uint32_t>(area.w) * area.h * sizeof(Colour) + 3u) & ~3u;
    const uint32_t needed = sizeof(ScreenStackFrame) + pixelBytes;
    // Cannot wrap below zero, since a frame is pushed only when its end lies within the area.
    const uint32_t available = kScreenSaveAreaSize - start;
    if (!(needed <= available)) {
        ReportAssert("needed_size <= available_size", kSourcePath, __LINE__);
        if (StackTraceOn())
            std::printf("CDisplay::SaveScreen STACK FULL !!!! frm %d, x %d, y %d, w %d, h %d\n", sStack.count, area.x,
                        area.y, area.w, area.h);
        return -2;
    }
    WriteFrame(start, ScreenStackFrame{sStack.top, start + needed, area});
    Colour* pixels = reinterpret_cast<Colour*>(sStack.area + start + sizeof(ScreenStackFrame));
    if (sScreenBufferPtr)
        CopyOut(sScreenBufferPtr, area, pixels);
    sStack.top = start;
    ++sStack.count;
    if (StackTraceOn())
        std::printf("CDisplay::%s    [0x%08x] frm %d, x %d, y %d, w %d, h %d\n", "SaveScreen   ",
                    static_cast<unsigned>(reinterpret_cast<uintptr_t>(pixels)), sStack.count, area.x, area.y, area.w,
                    area.h);
    return 0;
}

int32_t CDisplay::RestoreScreen()
{
    const int32_t frameNumber = sStack.count;
    if (!(frameNumber > 0)) {
        ReportAssert("stack_frame_number > 0", kSourcePath, __LINE__);
        if (StackTraceOn())
            std::printf("CDisplay::RestoreScreen STACK EMPTY !!!!\n");
        return -1;
    }
    const ScreenStackFrame frame = ReadFrame(sStack.top);
    const Colour* pixels = reinterpret_cast<const Colour*>(sStack.area + sStack.top + sizeof(ScreenStackFrame));
    if (sScreenBufferPtr)
        CopyIn(sScreenBufferPtr, frame.area, pixels);
    if (StackTraceOn())
        std::printf("CDisplay::%s    [0x%08x] frm %d, x %d, y %d, w %d, h %d\n", "RestoreScreen",
                    static_cast<unsigned>(reinterpret_cast<uintptr_t>(pixels)), frameNumber, frame.area.x,
                    frame.area.y, frame.area.w, frame.area.h);
    --sStack.count;
    // The popped bytes stay in place until the next save overwrites them, as it starts at the
    // nextFree of the frame now on top.
    sStack.top = frame.previous;
    if (sStack.count == 0)
        WriteFrame(0, ScreenStackFrame{0, 0, {0, 0, 0, 0}});
    return 0;
}

void CDisplay::ResetScreenStack()
{
    if (StackTraceOn())
        std::printf("CDisplay::ResetScreenStack\n");
    sStack.count = 0;
    sStack.top = 0;
    WriteFrame(0, ScreenStackFrame{0, 0, {0, 0, 0, 0}});
}

// Clips the area in place; false (after the report) when the caller's array is too small.
bool CDisplay::ClipCopyArea(Rect& ioRect, int32_t inBufferSize, const void* inBuffer)
{
    // Clipped before the size test, so the caller's array needs room only for the visible part,
    // counted in pixels and not bytes; ioRect keeps the clipped area even when the result is
    // false.
    ioRect = ClippedArea(ioRect);
    if (!(ioRect.w * ioRect.h <= inBufferSize)) {
        ReportAssert("inRect.w*inRect.h <= inDestBufferSize", kSourcePath, __LINE__);
        return false;
    }
    // A missing buffer on either side also gives false, but without a report.
    return sScreenBufferPtr && inBuffer;
}

void CDisplay::CopyRectToBuffer(Rect& ioRect, Colour* outBuffer, int32_t inDestBufferSize)
{
    if (ClipCopyArea(ioRect, inDestBufferSize, outBuffer))
        CopyOut(sScreenBufferPtr, ioRect, outBuffer);
}

// The rows in inBuffer must be packed to the clipped width, which a caller can take from ioRect
// after CopyRectToBuffer.
void CDisplay::CopyBufferToRect(Rect& ioRect, const Colour* inBuffer, int32_t inSourceBufferSize)
{
    if (ClipCopyArea(ioRect, inSourceBufferSize, inBuffer))
        CopyIn(sScreenBufferPtr, ioRect, inBuffer);
}

}  // namespace UC
