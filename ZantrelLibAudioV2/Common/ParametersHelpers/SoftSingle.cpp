// Integer routines of the software single-precision type.
#include "ZantrelLibAudioV2/Common/ParametersHelpers/SoftSingle.h"

namespace UC {
namespace {

// IEEE single-precision arithmetic is done here on raw bit patterns with integer operations, so
// results don't depend on the floating-point unit or its rounding mode. An arithmetic call first
// settles NaNs, infinities and zeros, then brings the operands to aligned or normalised
// significands, computes with extra low bits and hands the result to RoundPack. Integer
// conversions to a single end in the same packing step, and those back to integers truncate.
// Nothing is kept between calls; the rounding mode travels as an argument.
enum class Rounding { kTowardZero, kNearest };

constexpr uint32_t kSignBit = 0x80000000u;
constexpr uint32_t kQuietBit = 0x00400000u;
constexpr uint32_t kInfinity = 0x7F800000u;
constexpr uint32_t kFractionMask = 0x007FFFFFu;
constexpr uint32_t kHiddenBit = 0x00800000u;
constexpr int32_t kBias = 127;

inline uint32_t Magnitude(uint32_t inBits) { return inBits & ~kSignBit; }
inline bool IsNaN(uint32_t inBits) { return Magnitude(inBits) > kInfinity; }
inline int32_t Exponent(uint32_t inBits) { return static_cast<int32_t>((inBits >> 23) & 0xFF); }
inline int LeadingZeros(uint32_t inNonZero) { return __builtin_clz(inNonZero); }

// Shifts right and keeps, in bit 0, whether any one-bit was shifted out.
inline uint32_t ShiftRightJam(uint32_t inValue, int32_t inCount)
{
    if (inCount <= 0) {
        return inValue;
    }
    // Shifting a 32-bit value by 32 or more is undefined in C++, and Add can ask for it when the
    // exponents lie far apart.
    if (inCount >= 32) {
        return inValue != 0 ? 1 : 0;
    }
    // Example: 10 shifted by 2 gives 2, and the lost one-bit makes it 3. Rounding can then tell an
    // exact result or tie from an inexact one.
    return (inValue >> inCount) | ((inValue << (32 - inCount)) != 0 ? 1 : 0);
}

// inSig holds the leading one at bit 30 with the dropped bits jammed below bit 7; the value is
// inSig / 2^30 * 2^(inExp - 127). The biased exponent is stored one low so that the leading one
// (or a rounding carry out of the fraction) adds itself to it.
inline uint32_t RoundPack(uint32_t inSign, int32_t inExp, uint32_t inSig, Rounding inRounding)
{
    if (inExp >= 255) {
        return inSign | kInfinity;  // an exact magnitude of 2^128 or more
    }
    // Too small for a normal number: shift to the subnormal scale, where the missing leading one
    // leaves the exponent field at 0. A carry in rounding then yields the smallest normal number
    // by itself.
    if (inExp <= 0) {
        inSig = ShiftRightJam(inSig, 1 - inExp);
        inExp = 1;
    }
    uint32_t significand = inSig >> 7;
    if (inRounding == Rounding::kNearest) {
        const uint32_t dropped = inSig & 0x7F;
        significand = (inSig + 0x40) >> 7;
        // Exactly half way: the addition has rounded up, and clearing bit 0 picks the even
        // neighbour. Significand 5 goes to 6, while 4 goes to 5 and back to 4.
        if (dropped == 0x40) {
            significand &= ~1u;
        }
    }
    // Example: exponent 127 with significand 0x40000000 packs as (126 << 23) + 0x800000 =
    // 0x3F800000, which is 1.0.
    return inSign | ((static_cast<uint32_t>(inExp - 1) << 23) + significand);
}

// Called when at least one operand is a NaN.
inline uint32_t PropagateNaN(uint32_t inA, uint32_t inB)
{
    if (!IsNaN(inB)) {
        return inA | kQuietBit;
    }
    if (!IsNaN(inA)) {
        return inB | kQuietBit;
    }
    const bool quietA = (inA & kQuietBit) != 0;
    // With two NaNs, a quiet one wins over a signalling one. If both are of the same kind the
    // larger payload wins, and inB on a tie.
    if (quietA != ((inB & kQuietBit) != 0)) {
        return quietA ? inA : inB;
    }
    const bool firstLarger = (Magnitude(inA) | kQuietBit) > (Magnitude(inB) | kQuietBit);
    return (firstLarger ? inA : inB) | kQuietBit;
}

// A finite non-zero value as a 24-bit significand (leading one at bit 23) and an exponent.
struct Normalised
{
    int32_t mExp;
    uint32_t mSig;
};

inline Normalised Normalise(uint32_t inBits)
{
    const int32_t exp = Exponent(inBits);
    const uint32_t fraction = inBits & kFractionMask;
    if (exp != 0) {
        return {exp, fraction | kHiddenBit};
    }
    // Subnormals are shifted up until their leading one reaches bit 23. Fraction 1 gives shift 23
    // and exponent -22. Zero must not get here, since counting its leading zeros is undefined.
    const int shift = LeadingZeros(fraction) - 8;
    return {1 - shift, fraction << shift};
}

// A subtraction flips the sign of inB, but a NaN operand comes back with its own sign.
inline uint32_t Add(uint32_t inA, uint32_t inB, bool inSubtract, Rounding inRounding)
{
    if (IsNaN(inA) || IsNaN(inB)) {
        return PropagateNaN(inA, inB);
    }
    if (inSubtract) {
        inB ^= kSignBit;
    }
    uint32_t magA = Magnitude(inA);
    uint32_t magB = Magnitude(inB);
    const bool subtract = ((inA ^ inB) & kSignBit) != 0;
    if (magA == kInfinity || magB == kInfinity) {
        if (magA == magB && subtract) {
            return SoftSingle::kDefaultNaN;
        }
        return magA == kInfinity ? inA : inB;
    }
    if (magB == 0) {
        return magA == 0 ? (inA & inB) : inA;  // two zeros keep a sign only when both carry it
    }
    if (magA == 0) {
        return inB;
    }
    // The larger magnitude goes first, so the difference below can't wrap and the result takes the
    // sign of inA.
    if (magB > magA) {
        const uint32_t bits = inA;
        inA = inB;
        inB = bits;
        magA = Magnitude(inA);
        magB = Magnitude(inB);
    }
    // Subnormals count as exponent 1 without the hidden bit; six guard bits below the significands.
    const int32_t expA = Exponent(magA) != 0 ? Exponent(magA) : 1;
    const int32_t expB = Exponent(magB) != 0 ? Exponent(magB) : 1;
    const uint32_t sigA = ((magA & kFractionMask) | (magA >= kHiddenBit ? kHiddenBit : 0)) << 6;
    uint32_t sigB = ((magB & kFractionMask) | (magB >= kHiddenBit ? kHiddenBit : 0)) << 6;
    // The jammed bit matters in subtraction: 1 - 2^-30 truncates to 0x3F7FFFFF, but without it the
    // tiny operand would vanish and the result would be 1.0.
    sigB = ShiftRightJam(sigB, expA - expB);
    uint32_t sig = subtract ? sigA - sigB : sigA + sigB;
    if (sig == 0) {
        return 0;  // exact cancellation gives +0
    }
    // Moves the leading one to bit 30 after a carry or a cancellation. For 1.5 - 1 the shift is 2
    // and the exponent 126, giving 0.5.
    const int shift = LeadingZeros(sig) - 1;
    return RoundPack(inA & kSignBit, expA + 1 - shift, sig << shift, inRounding);
}

inline uint32_t Multiply(uint32_t inA, uint32_t inB, Rounding inRounding)
{
    if (IsNaN(inA) || IsNaN(inB)) {
        return PropagateNaN(inA, inB);
    }
    const uint32_t sign = (inA ^ inB) & kSignBit;
    const uint32_t magA = Magnitude(inA);
    const uint32_t magB = Magnitude(inB);
    if (magA == kInfinity || magB == kInfinity) {
        return (magA == 0 || magB == 0) ? SoftSingle::kDefaultNaN : (sign | kInfinity);
    }
    if (magA == 0 || magB == 0) {
        return sign;
    }
    const Normalised a = Normalise(magA);
    const Normalised b = Normalise(magB);
    const uint64_t product = static_cast<uint64_t>(a.mSig) * b.mSig;  // 2^46 up to below 2^48
    uint32_t sig = static_cast<uint32_t>(product >> 16) | ((product & 0xFFFF) != 0 ? 1 : 0);
    int32_t exp = a.mExp + b.mExp - kBias;
    // A significand product of 2 or more is halved, keeping the sticky bit. For 1.5 * 1.5,
    // 0x90000000 becomes 0x48000000 with exponent 128, which is 2.25.
    if (sig >= 0x80000000u) {
        sig = (sig >> 1) | (sig & 1);
        ++exp;
    }
    return RoundPack(sign, exp, sig, inRounding);
}

inline uint32_t Divide(uint32_t inA, uint32_t inB, Rounding inRounding)
{
    if (IsNaN(inA) || IsNaN(inB)) {
        return PropagateNaN(inA, inB);
    }
    const uint32_t sign = (inA ^ inB) & kSignBit;
    const uint32_t magA = Magnitude(inA);
    const uint32_t magB = Magnitude(inB);
    if (magA == kInfinity) {
        return magB == kInfinity ? SoftSingle::kDefaultNaN : (sign | kInfinity);
    }
    if (magB == kInfinity) {
        return sign;
    }
    if (magB == 0) {
        return magA == 0 ? SoftSingle::kDefaultNaN : (sign | kInfinity);
    }
    if (magA == 0) {
        return sign;
    }
    const Normalised a = Normalise(magA);
    const Normalised b = Normalise(magB);
    int32_t exp = a.mExp - b.mExp + kBias;
    uint32_t dividend = a.mSig;
    if (dividend < b.mSig) {
        dividend <<= 1;  // keeps the quotient in [1, 2)
        --exp;
    }
    const uint64_t numerator = static_cast<uint64_t>(dividend) << 30;
    uint32_t quotient = static_cast<uint32_t>(numerator / b.mSig);
    // A remainder sets the sticky bit. 1/3 has quotient 0x55555555, packed as 0x3EAAAAAA toward
    // zero and 0x3EAAAAAB to nearest.
    if (static_cast<uint64_t>(quotient) * b.mSig != numerator) {
        quotient |= 1;
    }
    return RoundPack(sign, exp, quotient, inRounding);
}

inline uint32_t FromMagnitude(uint32_t inSign, uint32_t inMagnitude, Rounding inRounding)
{
    if (inMagnitude == 0) {
        return 0;
    }
    const int zeros = LeadingZeros(inMagnitude);
    const uint32_t sig = inMagnitude << zeros;
    // Example: 16777219 doesn't fit in 24 bits and becomes 16777218 toward zero, but 16777220 to
    // nearest, as a tie goes to even.
    return RoundPack(inSign, kBias + 31 - zeros, (sig >> 1) | (sig & 1), inRounding);
}

// The sign goes on after the magnitude is rounded, so negative integers round toward zero too.
inline uint32_t FromSigned(int32_t inValue, Rounding inRounding)
{
    const uint32_t magnitude = static_cast<uint32_t>(inValue);
    // Negating as unsigned keeps INT32_MIN defined: its magnitude is 0x80000000.
    return inValue < 0 ? FromMagnitude(kSignBit, 0u - magnitude, inRounding)
                       : FromMagnitude(0, magnitude, inRounding);
}

// |x| truncated toward zero for biased exponents 127 to 158, with the bits that fall below one.
struct Truncated
{
    uint32_t mWhole;
    uint32_t mDropped;
};

inline Truncated TruncateMagnitude(uint32_t inBits)
{
    const int32_t exp = Exponent(inBits);
    const uint32_t sig = (inBits & kFractionMask) | kHiddenBit;
    if (exp >= 150) {
        return {sig << (exp - 150), 0};
    }
    // Example: 2.5 has exponent 128, so 22 bits are dropped, leaving 2 whole and 0x200000 below
    // one.
    const int32_t dropped = 150 - exp;
    return {sig >> dropped, sig & ((1u << dropped) - 1)};
}

inline int32_t ApplySign(uint32_t inBits, uint32_t inMagnitude)
{
    // Callers handle exponents of 158 and up first, so the magnitude fits in an int32_t.
    return (inBits & kSignBit) != 0 ? -static_cast<int32_t>(inMagnitude) : static_cast<int32_t>(inMagnitude);
}

}  // namespace

SoftSingle SoftSingle::FromInt(int32_t inValue)
{
    return FromBits(FromSigned(inValue, Rounding::kTowardZero));
}

SoftSingle SoftSingle::FromIntNearest(int32_t inValue)
{
    return FromBits(FromSigned(inValue, Rounding::kNearest));
}

SoftSingle SoftSingle::FromUintNearest(uint32_t inValue)
{
    return FromBits(FromMagnitude(0, inValue, Rounding::kNearest));
}

int32_t SoftSingle::ToInt(SoftSingle inValue)
{
    const uint32_t bits = inValue.mBits;
    // Tested before the range check, which would otherwise choose the limit by the NaN's sign.
    if (IsNaN(bits)) {
        return INT32_MAX;
    }
    const int32_t exp = Exponent(bits);
    if (exp < kBias) {
        return 0;
    }
    // Saturates from 2^31 on. Exactly -2^31 also lands here and still gets its right value,
    // INT32_MIN.
    if (exp >= kBias + 31) {
        return (bits & kSignBit) != 0 ? INT32_MIN : INT32_MAX;
    }
    return ApplySign(bits, TruncateMagnitude(bits).mWhole);
}

uint32_t SoftSingle::ToUint(SoftSingle inValue)
{
    const uint32_t bits = inValue.mBits;
    const int32_t exp = Exponent(bits);
    // Unlike ToInt, a NaN gives 0 here, as do negative values.
    if (IsNaN(bits) || exp < kBias || (bits & kSignBit) != 0) {
        return 0;
    }
    if (exp >= kBias + 32) {
        return UINT32_MAX;
    }
    return TruncateMagnitude(bits).mWhole;
}

SoftSingle SoftSingle::Float32Add(SoftSingle inA, SoftSingle inB)
{
    return FromBits(Add(inA.mBits, inB.mBits, false, Rounding::kTowardZero));
}

SoftSingle SoftSingle::Float32Sub(SoftSingle inA, SoftSingle inB)
{
    return FromBits(Add(inA.mBits, inB.mBits, true, Rounding::kTowardZero));
}

SoftSingle SoftSingle::Float32Mul(SoftSingle inA, SoftSingle inB)
{
    return FromBits(Multiply(inA.mBits, inB.mBits, Rounding::kTowardZero));
}

SoftSingle SoftSingle::Float32Div(SoftSingle inA, SoftSingle inB)
{
    return FromBits(Divide(inA.mBits, inB.mBits, Rounding::kTowardZero));
}

SoftSingle SoftSingle::Float32AddNearest(SoftSingle inA, SoftSingle inB)
{
    return FromBits(Add(inA.mBits, inB.mBits, false, Rounding::kNearest));
}

SoftSingle SoftSingle::Float32SubNearest(SoftSingle inA, SoftSingle inB)
{
    return FromBits(Add(inA.mBits, inB.mBits, true, Rounding::kNearest));
}

SoftSingle SoftSingle::Float32MulNearest(SoftSingle inA, SoftSingle inB)
{
    return FromBits(Multiply(inA.mBits, inB.mBits, Rounding::kNearest));
}

SoftSingle SoftSingle::Float32DivNearest(SoftSingle inA, SoftSingle inB)
{
    return FromBits(Divide(inA.mBits, inB.mBits, Rounding::kNearest));
}

SoftSingle::IntegerFraction SoftSingle::SplitIntegerFraction(SoftSingle inValue)
{
    const uint32_t bits = inValue.mBits;
    const int32_t exp = Exponent(bits);
    if (exp < kBias) {
        return {0, inValue};
    }
    // There is no NaN test here, so a NaN also takes this branch and gets the limit for its sign.
    if (exp >= kBias + 31) {
        return {(bits & kSignBit) != 0 ? INT32_MIN : INT32_MAX, SoftSingle()};
    }
    const Truncated parts = TruncateMagnitude(bits);
    const int32_t whole = ApplySign(bits, parts.mWhole);
    if (parts.mDropped == 0) {
        return {whole, SoftSingle()};
    }
    // The dropped bits weigh 2^(exp - 150) each; their leading one becomes the hidden bit.
    const int lead = 31 - LeadingZeros(parts.mDropped);
    // Example: -2.5 drops 0x200000, whose leading one is bit 21, so the exponent is 128 + 21 - 23
    // = 126 and the fraction is -0.5. It keeps the input's sign, so whole and fraction add up to
    // the input.
    const uint32_t fraction = (bits & kSignBit) | (static_cast<uint32_t>(exp + lead - 23) << 23) |
                              ((parts.mDropped << (23 - lead)) & kFractionMask);
    return {whole, FromBits(fraction)};
}

}  // namespace UC
