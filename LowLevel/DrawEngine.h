// Start-up of the draw engine: opens, checks and maps the frame buffer /dev/fb0.
#pragma once

#include <cstdint>

#include "LowLevel/DisplayTypes.h"

namespace UC {

// The frame buffer's screen-information queries and the parts of their records that are read.
constexpr unsigned long kFbGetVariableScreenInfo = 0x4600;
constexpr unsigned long kFbGetFixedScreenInfo = 0x4602;

struct FbBitField
{
    uint32_t offset;
    uint32_t length;
    uint32_t msbRight;
};

struct FbVariableScreenInfo
{
    uint32_t xres;  // visible resolution
    uint32_t yres;
    uint32_t xresVirtual;
    uint32_t yresVirtual;
    uint32_t xoffset;
    uint32_t yoffset;
    uint32_t bitsPerPixel;
    uint32_t grayscale;
    FbBitField red;
    FbBitField green;
    FbBitField blue;
    FbBitField transparent;
    uint32_t rest[20];  // timings and flags, not read
};
static_assert(sizeof(FbVariableScreenInfo) == 160, "the variable screen information is 160 bytes");

struct FbFixedScreenInfo
{
    char id[16];
    unsigned long memoryStart;
    uint32_t memoryLength;
    uint32_t type;
    uint32_t typeAux;
    uint32_t visual;
    uint16_t xpanStep;
    uint16_t ypanStep;
    uint16_t ywrapStep;
    uint32_t lineLength;  // not consulted: lines are 640 bytes
    unsigned long mmioStart;
    uint32_t mmioLength;
    uint32_t accel;
    uint16_t capabilities;
    uint16_t reserved[2];
};
static_assert(sizeof(FbFixedScreenInfo) == (sizeof(unsigned long) == 4 ? 68 : 80),
              "the fixed screen information has the kernel's layout for the target's word size");

class DrawEngine
{
public:
    static constexpr uint32_t kRequiredBitsPerPixel = 16;
    static constexpr uint32_t kFrameBufferBytes = 0x24900;
    static_assert(kFrameBufferBytes == kScreenPixels * sizeof(Colour), "the mapping holds one screen");

    // Opens "/dev/fb0", requires 320 x 234 at 16 bits a pixel, maps it and resets the engine
    // (draw buffer, screen-save stack, draw context, font 1). Throws CSynthException on failure.
    static void Configure();

private:
    static int sFrameBufferFd;
    static void* sMapping;
};

}  // namespace UC
