// The software single-precision type against the host's floating point over millions of operand
// pairs: rounded toward zero (with the overflow, NaN and saturation rules of the type laid over
// the host's answer) and, for the round-to-nearest steps, in the host's default mode.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "ZantrelLibAudioV2/Common/ParametersHelpers/SoftSingle.h"

using UC::SoftSingle;

namespace {

// Fewer pairs where every instruction costs more: sanitizers and the emulated target.
#if defined(__arm__)
constexpr uint32_t kPairs = 1u << 16;
#elif defined(__SANITIZE_ADDRESS__)
constexpr uint32_t kPairs = 1u << 18;
#else
constexpr uint32_t kPairs = 1u << 22;
#endif

constexpr uint32_t kSignBit = 0x80000000u;
constexpr uint32_t kInfinity = 0x7F800000u;
constexpr uint32_t kMaxFinite = 0x7F7FFFFFu;

bool IsNaN(uint32_t inBits) { return (inBits & ~kSignBit) > kInfinity; }

float AsFloat(uint32_t inBits)
{
    float value;
    std::memcpy(&value, &inBits, sizeof value);
    return value;
}

uint32_t AsBits(float inValue)
{
    uint32_t bits;
    std::memcpy(&bits, &inValue, sizeof bits);
    return bits;
}

// Sets a rounding mode for one scope and always puts the previous one back.
class RoundingMode
{
public:
    explicit RoundingMode(int inMode) : mSaved(std::fegetround()) { mActive = std::fesetround(inMode) == 0; }
    ~RoundingMode() { std::fesetround(mSaved); }
    RoundingMode(const RoundingMode&) = delete;
    RoundingMode& operator=(const RoundingMode&) = delete;

    // False where the host cannot round this way (a soft-float target knows only to-nearest).
    bool Works(int inMode) const
    {
        volatile float one = 1.0f;
        volatile float three = 3.0f;
        const uint32_t third = AsBits(one / three);
        return mActive && third == (inMode == FE_TOWARDZERO ? 0x3EAAAAAAu : 0x3EAAAAABu);
    }

private:
    int mSaved;
    bool mActive;
};

class Random
{
public:
    explicit Random(uint64_t inSeed) : mState(inSeed) {}
    uint64_t Next()
    {
        uint64_t z = (mState += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    uint32_t Below(uint32_t inLimit) { return static_cast<uint32_t>(Next() % inLimit); }

private:
    uint64_t mState;
};

enum class Op { kAdd, kSub, kMul, kDiv };

// A fraction that often ends in zeros, so that exact results and exact ties turn up.
uint32_t RandomFraction(Random& ioRandom)
{
    uint32_t fraction = ioRandom.Below(1u << 23);
    if (ioRandom.Below(2) == 0) {
        fraction &= ~((1u << ioRandom.Below(24)) - 1);
    }
    return fraction;
}

uint32_t Compose(uint32_t inSign, int32_t inExp, uint32_t inFraction)
{
    const int32_t exp = inExp < 0 ? 0 : (inExp > 254 ? 254 : inExp);
    return inSign | (static_cast<uint32_t>(exp) << 23) | inFraction;
}

uint32_t RandomOperand(Random& ioRandom)
{
    const uint32_t sign = ioRandom.Below(2) != 0 ? kSignBit : 0;
    switch (ioRandom.Below(16)) {
    case 0: return sign | RandomFraction(ioRandom);                                   // zero or subnormal
    case 1: return Compose(sign, 1 + ioRandom.Below(3), RandomFraction(ioRandom));    // near the smallest normal
    case 2: return Compose(sign, 252 + ioRandom.Below(3), RandomFraction(ioRandom));  // near overflow
    case 3: return sign | kInfinity | (ioRandom.Below(4) == 0 ? 0 : RandomFraction(ioRandom));
    case 4: return static_cast<uint32_t>(ioRandom.Next());
    default: return Compose(sign, 100 + ioRandom.Below(55), RandomFraction(ioRandom));
    }
}

// The second operand: independent, near the first one's exponent (alignment and cancellation),
// a few bits away from it, or placed so that the product or quotient lands at an exponent edge.
uint32_t SecondOperand(Random& ioRandom, Op inOp, uint32_t inFirst)
{
    const uint32_t sign = ioRandom.Below(2) != 0 ? kSignBit : 0;
    const int32_t expA = static_cast<int32_t>((inFirst >> 23) & 0xFF);
    switch (ioRandom.Below(4)) {
    case 0: return RandomOperand(ioRandom);
    case 1: return Compose(sign, expA + static_cast<int32_t>(ioRandom.Below(53)) - 26, RandomFraction(ioRandom));
    case 2: return sign | ((inFirst & ~kSignBit) ^ ioRandom.Below(1u << ioRandom.Below(24)));
    default: {
        const int32_t target = ioRandom.Below(2) == 0 ? static_cast<int32_t>(ioRandom.Below(28)) - 24
                                                      : 252 + static_cast<int32_t>(ioRandom.Below(5));
        const int32_t expB = inOp == Op::kDiv ? expA - target + 127 : target - expA + 127;
        return Compose(sign, expB, RandomFraction(ioRandom));
    }
    }
}

// The NaN rule of the type: the NaN operand quieted, the quiet one of two, else the larger
// magnitude once quieted, the second on a tie. An invalid operation gives the default NaN.
uint32_t ExpectedNaN(uint32_t inA, uint32_t inB)
{
    constexpr uint32_t kQuiet = 0x00400000u;
    if (!IsNaN(inB)) {
        return inA | kQuiet;
    }
    if (!IsNaN(inA)) {
        return inB | kQuiet;
    }
    if (((inA ^ inB) & kQuiet) != 0) {
        return (inA & kQuiet) != 0 ? inA : inB;
    }
    return (((inA & ~kSignBit) | kQuiet) > ((inB & ~kSignBit) | kQuiet) ? inA : inB) | kQuiet;
}

template <typename T>
T HostApply(Op inOp, T inA, T inB)
{
    volatile T a = inA;
    volatile T b = inB;
    switch (inOp) {
    case Op::kAdd: return a + b;
    case Op::kSub: return a - b;
    case Op::kMul: return a * b;
    case Op::kDiv: return a / b;
    }
    return 0;
}

uint32_t HostExpected(Op inOp, uint32_t inA, uint32_t inB, bool inTowardZero)
{
    if (IsNaN(inA) || IsNaN(inB)) {
        return ExpectedNaN(inA, inB);
    }
    const uint32_t result = AsBits(HostApply(inOp, AsFloat(inA), AsFloat(inB)));
    if (IsNaN(result)) {
        return SoftSingle::kDefaultNaN;
    }
    if (inTowardZero && (result & ~kSignBit) == kMaxFinite) {
        // The host stops at the largest finite value; from an exact 2^128 up the type gives
        // infinity. Rounding toward zero in double keeps that bound.
        const double wide = HostApply(inOp, static_cast<double>(AsFloat(inA)), static_cast<double>(AsFloat(inB)));
        if (std::fabs(wide) >= std::ldexp(1.0, 128)) {
            return (result & kSignBit) | kInfinity;
        }
    }
    return result;
}

uint32_t SoftApply(Op inOp, uint32_t inA, uint32_t inB, bool inTowardZero)
{
    const SoftSingle a = SoftSingle::FromBits(inA);
    const SoftSingle b = SoftSingle::FromBits(inB);
    switch (inOp) {
    case Op::kAdd: return (inTowardZero ? SoftSingle::Float32Add(a, b) : SoftSingle::Float32AddNearest(a, b)).Bits();
    case Op::kSub: return (inTowardZero ? SoftSingle::Float32Sub(a, b) : SoftSingle::Float32SubNearest(a, b)).Bits();
    case Op::kMul: return (inTowardZero ? SoftSingle::Float32Mul(a, b) : SoftSingle::Float32MulNearest(a, b)).Bits();
    case Op::kDiv: return (inTowardZero ? SoftSingle::Float32Div(a, b) : SoftSingle::Float32DivNearest(a, b)).Bits();
    }
    return 0;
}

const char* OpName(Op inOp)
{
    static const char* const kNames[] = {"add", "sub", "mul", "div"};
    return kNames[static_cast<int>(inOp)];
}

// Counts the pairs where the two disagree and reports the first few.
void CompareOperation(Op inOp, bool inTowardZero, uint64_t inSeed)
{
    Random random(inSeed);
    uint32_t mismatches = 0;
    for (uint32_t i = 0; i < kPairs; ++i) {
        const uint32_t a = RandomOperand(random);
        const uint32_t b = SecondOperand(random, inOp, a);
        const uint32_t expected = HostExpected(inOp, a, b, inTowardZero);
        const uint32_t actual = SoftApply(inOp, a, b, inTowardZero);
        if (actual != expected && ++mismatches <= 10) {
            ADD_FAILURE() << OpName(inOp) << (inTowardZero ? " toward zero " : " nearest ") << std::hex << a << ", "
                          << b << ": got " << actual << ", expected " << expected;
        }
    }
    EXPECT_EQ(mismatches, 0u) << OpName(inOp);
}

constexpr Op kOps[] = {Op::kAdd, Op::kSub, Op::kMul, Op::kDiv};

// Every test hands the process back in the default rounding mode.
class SoftSingleHostCompare : public ::testing::Test
{
protected:
    void TearDown() override { EXPECT_EQ(std::fegetround(), FE_TONEAREST); }
};

TEST_F(SoftSingleHostCompare, ArithmeticTowardZero)
{
    RoundingMode mode(FE_TOWARDZERO);
    if (!mode.Works(FE_TOWARDZERO)) {
        GTEST_SKIP() << "the host cannot round toward zero; the fixed vectors cover this target";
    }
    for (Op op : kOps) {
        CompareOperation(op, true, 0x5EED0000u + static_cast<uint32_t>(op));
    }
}

TEST_F(SoftSingleHostCompare, ArithmeticNearest)
{
    RoundingMode mode(FE_TONEAREST);
    ASSERT_TRUE(mode.Works(FE_TONEAREST));
    for (Op op : kOps) {
        CompareOperation(op, false, 0xA11CE000u + static_cast<uint32_t>(op));
    }
}

// Integers of every size: small ones, ones near a power of two, and any 32-bit pattern.
int32_t RandomInt(Random& ioRandom)
{
    const uint32_t bits = static_cast<uint32_t>(ioRandom.Next());
    switch (ioRandom.Below(3)) {
    case 0: return static_cast<int32_t>(bits) >> ioRandom.Below(32);
    case 1: return static_cast<int32_t>((1u << ioRandom.Below(32)) + ioRandom.Below(9) - 4);
    default: return static_cast<int32_t>(bits);
    }
}

TEST_F(SoftSingleHostCompare, FromIntTowardZeroAndNearest)
{
    Random random(0xF00D);
    uint32_t mismatches = 0;
    for (uint32_t i = 0; i < kPairs; ++i) {
        const int32_t value = RandomInt(random);
        volatile int32_t hostValue = value;
        volatile uint32_t hostUnsigned = static_cast<uint32_t>(value);
        uint32_t towardZero = 0;
        {
            RoundingMode mode(FE_TOWARDZERO);
            towardZero = mode.Works(FE_TOWARDZERO) ? AsBits(static_cast<float>(hostValue))
                                                   : SoftSingle::FromInt(value).Bits();
        }
        const uint32_t nearest = AsBits(static_cast<float>(hostValue));
        const uint32_t nearestUnsigned = AsBits(static_cast<float>(hostUnsigned));
        if (SoftSingle::FromInt(value).Bits() != towardZero || SoftSingle::FromIntNearest(value).Bits() != nearest ||
            SoftSingle::FromUintNearest(static_cast<uint32_t>(value)).Bits() != nearestUnsigned) {
            if (++mismatches <= 10) {
                ADD_FAILURE() << "integer " << value;
            }
        }
    }
    EXPECT_EQ(mismatches, 0u);
}

// The host truncates what is in range; the type saturates beyond and sends NaNs to fixed words.
TEST_F(SoftSingleHostCompare, ToIntToUintAndSplit)
{
    Random random(0xC0FFEE);
    uint32_t mismatches = 0;
    for (uint32_t i = 0; i < kPairs; ++i) {
        const uint32_t bits = RandomOperand(random) ^ (random.Below(2) << 29);  // also 2^31 and up
        const SoftSingle x = SoftSingle::FromBits(bits);
        const double value = AsFloat(bits);
        const bool nan = IsNaN(bits);
        const bool negative = (bits & kSignBit) != 0;

        int32_t expectedInt = INT32_MAX;
        if (!nan && value < -2147483648.0) {
            expectedInt = INT32_MIN;
        } else if (!nan && value < 2147483648.0) {
            expectedInt = static_cast<int32_t>(value);
        }
        uint32_t expectedUint = 0;
        if (!nan && value >= 4294967296.0) {
            expectedUint = UINT32_MAX;
        } else if (!nan && value >= 1.0) {
            expectedUint = static_cast<uint32_t>(value);
        }
        int32_t expectedWhole = negative ? INT32_MIN : INT32_MAX;
        uint32_t expectedFraction = 0;
        if (!nan && std::fabs(value) < 1.0) {
            expectedWhole = 0;
            expectedFraction = bits;
        } else if (!nan && std::fabs(value) < 2147483648.0) {
            float whole = 0;
            const float fraction = std::modf(AsFloat(bits), &whole);
            expectedWhole = static_cast<int32_t>(whole);
            expectedFraction = fraction == 0.0f ? 0 : AsBits(fraction);
        }
        const SoftSingle::IntegerFraction parts = SoftSingle::SplitIntegerFraction(x);
        if (SoftSingle::ToInt(x) != expectedInt || SoftSingle::ToUint(x) != expectedUint ||
            parts.mInteger != expectedWhole || parts.mFraction.Bits() != expectedFraction) {
            if (++mismatches <= 10) {
                ADD_FAILURE() << "value " << std::hex << bits;
            }
        }
    }
    EXPECT_EQ(mismatches, 0u);
}

}  // namespace
