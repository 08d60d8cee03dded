// The bytes of one fuzz input, taken from the front: small numbers that steer a target, and the rest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace UC {
namespace Fuzz {

class FuzzInput
{
public:
    FuzzInput(const uint8_t* inData, size_t inSize) : mData(inData), mSize(inSize) {}

    bool Empty() const { return mAt >= mSize; }
    size_t Remaining() const { return mSize - mAt; }
    // 0 once the input is used up.
    uint8_t Byte() { return Empty() ? 0 : mData[mAt++]; }
    uint16_t Le16()
    {
        const uint16_t low = Byte();
        return static_cast<uint16_t>(low | Byte() << 8);
    }
    uint32_t Le32()
    {
        const uint32_t low = Le16();
        return low | static_cast<uint32_t>(Le16()) << 16;
    }
    // At most inCount bytes: fewer when the input ends.
    std::vector<uint8_t> Bytes(size_t inCount)
    {
        const size_t count = inCount < Remaining() ? inCount : Remaining();
        std::vector<uint8_t> bytes(mData + mAt, mData + mAt + count);
        mAt += count;
        return bytes;
    }
    std::vector<uint8_t> Rest() { return Bytes(Remaining()); }

private:
    const uint8_t* mData;
    size_t mSize;
    size_t mAt = 0;
};

}  // namespace Fuzz
}  // namespace UC
