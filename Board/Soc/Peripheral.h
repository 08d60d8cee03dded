// One register block of the system-on-chip, reached by offsets from its base on the bus.
#pragma once

#include <cstdint>
#include <map>

namespace UC {
namespace Board {

class CPeripheral
{
public:
    virtual ~CPeripheral() = default;
    virtual uint32_t Read(uint32_t inOffset) = 0;
    virtual void Write(uint32_t inOffset, uint32_t inValue) = 0;
};

// Registers with no behaviour: they keep what was written (0 at reset).
class CRegisterStore
{
public:
    uint32_t Get(uint32_t inOffset) const
    {
        auto it = mValues.find(inOffset);
        return it == mValues.end() ? 0 : it->second;
    }
    void Set(uint32_t inOffset, uint32_t inValue) { mValues[inOffset] = inValue; }

private:
    std::map<uint32_t, uint32_t> mValues;
};

// A block of plain registers (the I/O configuration block).
class CPlainRegisters : public CPeripheral
{
public:
    uint32_t Read(uint32_t inOffset) override { return mStore.Get(inOffset); }
    void Write(uint32_t inOffset, uint32_t inValue) override { mStore.Set(inOffset, inValue); }

private:
    CRegisterStore mStore;
};

}  // namespace Board
}  // namespace UC
