// The LCD frame buffer device /dev/fb0: 320 x 234 pixels of RGB555.
#pragma once

#include <cstdint>
#include <vector>

namespace UC {
namespace Board {

class CFrameBuffer
{
public:
    static constexpr const char* kPath = "/dev/fb0";
    static constexpr unsigned kWidth = 320;
    static constexpr unsigned kHeight = 234;
    static constexpr unsigned kBitsPerPixel = 16;
    static constexpr unsigned kLineBytes = kWidth * kBitsPerPixel / 8;
    static constexpr unsigned kBytes = kLineBytes * kHeight;

    CFrameBuffer();
    // The device layer opens /dev/fb0 on it while installed.
    void Install();
    void Uninstall();

    // The pixel memory, little-endian 16-bit words, row after row.
    uint8_t* Memory() { return mMemory.data(); }
    const uint8_t* Memory() const { return mMemory.data(); }
    uint16_t Pixel(unsigned inX, unsigned inY) const;

private:
    std::vector<uint8_t> mMemory;
};

}  // namespace Board
}  // namespace UC
