// The vectored interrupt controller.
#pragma once

#include <cstdint>

#include "Board/Soc/Peripheral.h"

namespace UC {
namespace Board {

class CVic : public CPeripheral
{
public:
    static constexpr uint32_t kBase = 0xFFFFF000;
    static constexpr uint32_t kIrqStatus = 0x000;   // raw & enabled
    static constexpr uint32_t kRawStatus = 0x008;   // sources | software
    static constexpr uint32_t kIntEnable = 0x010;   // read; a write sets bits
    static constexpr uint32_t kIntEnClear = 0x014;  // a write clears enable bits
    static constexpr uint32_t kSoftInt = 0x018;     // read; a write sets bits
    static constexpr uint32_t kSoftIntClear = 0x01C;

    uint32_t Read(uint32_t inOffset) override;
    void Write(uint32_t inOffset, uint32_t inValue) override;

    // A source drives its line (level); the bus lock is held.
    void SetLine(unsigned inLine, bool inActive);
    void Enable(unsigned inLine) { mEnable |= 1U << inLine; }
    void Disable(unsigned inLine) { mEnable &= ~(1U << inLine); }
    uint32_t Raw() const { return mSources | mSoft; }
    uint32_t Masked() const { return Raw() & mEnable; }

private:
    uint32_t mSources = 0;
    uint32_t mSoft = 0;
    uint32_t mEnable = 0;
    CRegisterStore mOther;  // select, protection, vectors: kept as written
};

}  // namespace Board
}  // namespace UC
