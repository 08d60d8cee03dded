// IEEE 754 binary32 arithmetic in integer code, rounded toward zero, for the words sent to the DSPs.
#pragma once

#include <cstdint>
#include <cstring>

namespace UC {

class SoftSingle
{
public:
    // The whole and fractional parts of a value (see SplitIntegerFraction).
    struct IntegerFraction;

    static constexpr uint32_t kDefaultNaN = 0xFFC00000u;

    constexpr SoftSingle() : mBits(0) {}

    static constexpr SoftSingle FromBits(uint32_t inBits) { return SoftSingle(inBits); }
    constexpr uint32_t Bits() const { return mBits; }
    // The pattern as a signed integer: the order callers use in place of comparisons.
    constexpr int32_t SignedBits() const { return static_cast<int32_t>(mBits); }

    // Bit-for-bit moves to and from the compiler's float type, for display values only.
    static SoftSingle FromHostFloat(float inValue)
    {
        uint32_t bits;
        std::memcpy(&bits, &inValue, sizeof bits);
        return FromBits(bits);
    }
    float ToHostFloat() const
    {
        float value;
        std::memcpy(&value, &mBits, sizeof value);
        return value;
    }

    // Rounded toward zero; exact up to 2^24 in magnitude.
    static SoftSingle FromInt(int32_t inValue);
    // Truncated toward zero; 2^31 and beyond saturate, every NaN gives 0x7FFFFFFF.
    static int32_t ToInt(SoftSingle inValue);
    static int32_t Float32ToInt32(SoftSingle inValue) { return ToInt(inValue); }
    // Truncated toward zero to an unsigned word: negative values and NaNs give 0, 2^32 and beyond 0xFFFFFFFF.
    static uint32_t ToUint(SoftSingle inValue);

    static SoftSingle Float32Add(SoftSingle inA, SoftSingle inB);
    static SoftSingle Float32Sub(SoftSingle inA, SoftSingle inB);
    static SoftSingle Float32Mul(SoftSingle inA, SoftSingle inB);
    static SoftSingle Float32Div(SoftSingle inA, SoftSingle inB);

    // The few steps that round to nearest (ties to even); special values follow the same rules.
    static SoftSingle FromIntNearest(int32_t inValue);
    static SoftSingle FromUintNearest(uint32_t inValue);
    static SoftSingle Float32AddNearest(SoftSingle inA, SoftSingle inB);
    static SoftSingle Float32SubNearest(SoftSingle inA, SoftSingle inB);
    static SoftSingle Float32MulNearest(SoftSingle inA, SoftSingle inB);
    static SoftSingle Float32DivNearest(SoftSingle inA, SoftSingle inB);

    static IntegerFraction SplitIntegerFraction(SoftSingle inValue);

    SoftSingle operator+(SoftSingle inRight) const { return Float32Add(*this, inRight); }
    SoftSingle operator-(SoftSingle inRight) const { return Float32Sub(*this, inRight); }
    SoftSingle operator*(SoftSingle inRight) const { return Float32Mul(*this, inRight); }
    SoftSingle operator/(SoftSingle inRight) const { return Float32Div(*this, inRight); }

private:
    constexpr explicit SoftSingle(uint32_t inBits) : mBits(inBits) {}

    uint32_t mBits;
};

struct SoftSingle::IntegerFraction
{
    int32_t mInteger;
    SoftSingle mFraction;
};

static_assert(sizeof(SoftSingle) == 4, "a SoftSingle is one 32-bit word");

}  // namespace UC
