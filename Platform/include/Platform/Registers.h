// Access to the system-on-chip's registers from the programs (the /dev/mem mappings): volatile
// accesses on the board, the bus model of the simulated board on the host.
#pragma once

#include <cstdint>

namespace UC {
namespace Platform {

class RegisterWindow
{
public:
    RegisterWindow(uint32_t inPhysicalBase, uint32_t inSize) : mBase(inPhysicalBase), mSize(inSize) {}
    uint32_t Base() const { return mBase; }
    uint32_t Size() const { return mSize; }
    // inOffset in bytes from the base, 32-bit aligned; accesses beyond the window are ignored (0).
    uint32_t Read32(uint32_t inOffset) const;
    void Write32(uint32_t inOffset, uint32_t inValue) const;
    void SetBits(uint32_t inOffset, uint32_t inMask) const { Write32(inOffset, Read32(inOffset) | inMask); }
    void ClearBits(uint32_t inOffset, uint32_t inMask) const { Write32(inOffset, Read32(inOffset) & ~inMask); }
    bool IsMapped() const { return mMapped != nullptr || mHost; }

    // Maps the page(s) holding [inPhysicalBase, inPhysicalBase + inSize); false on failure.
    bool Map();
    void Unmap();

private:
    uint32_t mBase;
    uint32_t mSize;
    volatile uint32_t* mMapped = nullptr;
    bool mHost = false;
};

}  // namespace Platform
}  // namespace UC
