// The software single-precision type: its rounding, special values and conversions, case by case.
#include <gtest/gtest.h>

#include <cstdint>

#include "ZantrelLibAudioV2/Common/ParametersHelpers/SoftSingle.h"

using UC::SoftSingle;

namespace {

enum class Op { kAdd, kSub, kMul, kDiv, kAddN, kSubN, kMulN, kDivN };

uint32_t Apply(Op inOp, uint32_t inA, uint32_t inB)
{
    const SoftSingle a = SoftSingle::FromBits(inA);
    const SoftSingle b = SoftSingle::FromBits(inB);
    switch (inOp) {
    case Op::kAdd: return SoftSingle::Float32Add(a, b).Bits();
    case Op::kSub: return SoftSingle::Float32Sub(a, b).Bits();
    case Op::kMul: return SoftSingle::Float32Mul(a, b).Bits();
    case Op::kDiv: return SoftSingle::Float32Div(a, b).Bits();
    case Op::kAddN: return SoftSingle::Float32AddNearest(a, b).Bits();
    case Op::kSubN: return SoftSingle::Float32SubNearest(a, b).Bits();
    case Op::kMulN: return SoftSingle::Float32MulNearest(a, b).Bits();
    case Op::kDivN: return SoftSingle::Float32DivNearest(a, b).Bits();
    }
    return 0;
}

struct ArithmeticCase
{
    const char* what;
    Op op;
    uint32_t a;
    uint32_t b;
    uint32_t expected;
};

constexpr uint32_t kOne = 0x3F800000;
constexpr uint32_t kTwo = 0x40000000;
constexpr uint32_t kThree = 0x40400000;
constexpr uint32_t kFive = 0x40A00000;
constexpr uint32_t kMinusFive = 0xC0A00000;
constexpr uint32_t kTen = 0x41200000;
constexpr uint32_t kHalf = 0x3F000000;
constexpr uint32_t kZero = 0x00000000;
constexpr uint32_t kMinusZero = 0x80000000;
constexpr uint32_t kInf = 0x7F800000;
constexpr uint32_t kMinusInf = 0xFF800000;
constexpr uint32_t kMaxFinite = 0x7F7FFFFF;
constexpr uint32_t kDefaultNaN = 0xFFC00000;
constexpr uint32_t k1e30 = 0x7149F2CA;
constexpr uint32_t k3e38 = 0x7F61B1E6;

constexpr ArithmeticCase kArithmeticCases[] = {
    // Rounding toward zero against rounding to nearest.
    {"1/3", Op::kDiv, kOne, kThree, 0x3EAAAAAA},
    {"1/3 nearest", Op::kDivN, kOne, kThree, 0x3EAAAAAB},
    {"2/3", Op::kDiv, kTwo, kThree, 0x3F2AAAAA},
    {"0.1+0.2", Op::kAdd, 0x3DCCCCCD, 0x3E4CCCCD, 0x3E999999},
    {"0.1+0.2 nearest", Op::kAddN, 0x3DCCCCCD, 0x3E4CCCCD, 0x3E99999A},
    {"1/10", Op::kDiv, kOne, kTen, 0x3DCCCCCC},
    {"1/10 nearest", Op::kDivN, kOne, kTen, 0x3DCCCCCD},
    {"1-2^-30 keeps the borrow", Op::kSub, kOne, 0x30800000, 0x3F7FFFFF},
    {"1-2^-30 nearest", Op::kSubN, kOne, 0x30800000, kOne},
    {"1+2^-24 tie to even", Op::kAddN, kOne, 0x33800000, kOne},
    {"odd+half ulp tie to even", Op::kAddN, 0x3F800001, 0x33800000, 0x3F800002},
    {"odd+half ulp", Op::kAdd, 0x3F800001, 0x33800000, 0x3F800001},
    {"cancellation to one ulp", Op::kSub, 0x3F800001, kOne, 0x34000000},
    // Overflow: infinity only from 2^128 up.
    {"1e30*1e30", Op::kMul, k1e30, k1e30, kInf},
    {"-1e30*1e30", Op::kMul, 0xF149F2CA, k1e30, kMinusInf},
    {"3e38+3e38", Op::kAdd, k3e38, k3e38, kInf},
    {"max+half ulp truncates", Op::kAdd, kMaxFinite, 0x73000000, kMaxFinite},
    {"-max-half ulp truncates", Op::kSub, 0xFF7FFFFF, 0x73000000, 0xFF7FFFFF},
    {"max+half ulp nearest", Op::kAddN, kMaxFinite, 0x73000000, kInf},
    {"max+ulp reaches 2^128", Op::kAdd, kMaxFinite, 0x73800000, kInf},
    {"max*(1+2^-23)", Op::kMul, kMaxFinite, 0x3F800001, kInf},
    {"max/0.5", Op::kDiv, kMaxFinite, kHalf, kInf},
    // Gradual underflow.
    {"1e-30*1e-10", Op::kMul, 0x0DA24260, 0x2EDBE6FF, 0x000116C2},
    {"min subnormal/2", Op::kMul, 0x00000001, kHalf, kZero},
    {"-min subnormal/2", Op::kMul, 0x80000001, kHalf, kMinusZero},
    {"3 min subnormals/2", Op::kMul, 0x00000003, kHalf, 0x00000001},
    {"3 min subnormals/2 nearest", Op::kMulN, 0x00000003, kHalf, 0x00000002},
    {"min normal-min subnormal", Op::kSub, 0x00800000, 0x00000001, 0x007FFFFF},
    {"subnormals sum to normal", Op::kAdd, 0x00400000, 0x00400000, 0x00800000},
    {"min normal/2", Op::kDiv, 0x00800000, kTwo, 0x00400000},
    {"subnormal/subnormal", Op::kDiv, 0x00000003, 0x00000002, 0x3FC00000},
    {"subnormal*large", Op::kMul, 0x00000001, 0x4B000000, 0x00800000},
    // Zeros.
    {"5-5", Op::kSub, kFive, kFive, kZero},
    {"-5+5", Op::kAdd, kMinusFive, kFive, kZero},
    {"-5-(-5)", Op::kSub, kMinusFive, kMinusFive, kZero},
    {"-5-(-5) nearest", Op::kSubN, kMinusFive, kMinusFive, kZero},
    {"(-0)+(-0)", Op::kAdd, kMinusZero, kMinusZero, kMinusZero},
    {"(-0)-(+0)", Op::kSub, kMinusZero, kZero, kMinusZero},
    {"(+0)+(-0)", Op::kAdd, kZero, kMinusZero, kZero},
    {"(-0)+(+0)", Op::kAdd, kMinusZero, kZero, kZero},
    {"x+0 keeps a subnormal", Op::kAdd, 0x80000005, kZero, 0x80000005},
    {"(-0)*5", Op::kMul, kMinusZero, kFive, kMinusZero},
    {"-0/5", Op::kDiv, kMinusZero, kFive, kMinusZero},
    // Infinities and invalid operations.
    {"1/0", Op::kDiv, kOne, kZero, kInf},
    {"-1/0", Op::kDiv, 0xBF800000, kZero, kMinusInf},
    {"1/-0", Op::kDiv, kOne, kMinusZero, kMinusInf},
    {"0/0", Op::kDiv, kZero, kZero, kDefaultNaN},
    {"0/0 nearest", Op::kDivN, kZero, kMinusZero, kDefaultNaN},
    {"inf-inf", Op::kSub, kInf, kInf, kDefaultNaN},
    {"-inf+inf", Op::kAdd, kMinusInf, kInf, kDefaultNaN},
    {"inf-(-inf)", Op::kSub, kInf, kMinusInf, kInf},
    {"inf+inf", Op::kAdd, kInf, kInf, kInf},
    {"inf+5", Op::kAdd, kInf, kFive, kInf},
    {"5-inf", Op::kSub, kFive, kInf, kMinusInf},
    {"inf*0", Op::kMul, kInf, kZero, kDefaultNaN},
    {"-0*-inf", Op::kMul, kMinusZero, kMinusInf, kDefaultNaN},
    {"inf*-2", Op::kMul, kInf, 0xC0000000, kMinusInf},
    {"inf*subnormal", Op::kMul, kInf, 0x00000001, kInf},
    {"inf/inf", Op::kDiv, kInf, kMinusInf, kDefaultNaN},
    {"inf/-5", Op::kDiv, kInf, kMinusFive, kMinusInf},
    {"5/inf", Op::kDiv, kFive, kInf, kZero},
    {"-5/inf", Op::kDiv, kMinusFive, kInf, kMinusZero},
    {"inf/0", Op::kDiv, kInf, kZero, kInf},
    // NaN operands: quieted; the quiet one of two; else the larger magnitude; on a tie the second.
    {"signalling NaN+1", Op::kAdd, 0x7F800001, kOne, 0x7FC00001},
    {"1*negative signalling NaN", Op::kMul, kOne, 0xFF800005, 0xFFC00005},
    {"NaN*0 is the operand", Op::kMul, 0x7FC12345, kZero, 0x7FC12345},
    {"inf-NaN is the operand", Op::kSub, kInf, 0xFFC00007, 0xFFC00007},
    {"0/NaN", Op::kDiv, kZero, 0x7FA00000, 0x7FE00000},
    {"signalling then quiet", Op::kAdd, 0x7F8FFFFF, 0x7FC00000, 0x7FC00000},
    {"quiet then signalling", Op::kMul, 0x7FC00000, 0x7F8FFFFF, 0x7FC00000},
    {"two quiet, second larger", Op::kAdd, 0xFFC00001, 0x7FC00002, 0x7FC00002},
    {"two quiet, first larger", Op::kDiv, 0x7FC00003, 0xFFC00002, 0x7FC00003},
    {"two signalling, first larger", Op::kSub, 0x7F800003, 0x7F800002, 0x7FC00003},
    {"signalling larger once quieted", Op::kAdd, 0x7F900000, 0xFF800001, 0x7FD00000},
    {"equal quiet: the second", Op::kAdd, 0x7FC00001, 0xFFC00001, 0xFFC00001},
    {"equal signalling: the second", Op::kMul, 0xFF800001, 0x7F800001, 0x7FC00001},
    {"NaN choice nearest", Op::kDivN, 0x7F800003, 0x7F800002, 0x7FC00003},
};

TEST(SoftSingleArithmetic, EdgeCases)
{
    for (const ArithmeticCase& c : kArithmeticCases) {
        EXPECT_EQ(Apply(c.op, c.a, c.b), c.expected) << c.what;
    }
}

TEST(SoftSingleArithmetic, OperatorsForwardLeftOperandFirst)
{
    const SoftSingle one = SoftSingle::FromBits(kOne);
    const SoftSingle three = SoftSingle::FromBits(kThree);
    EXPECT_EQ((one / three).Bits(), 0x3EAAAAAAu);
    EXPECT_EQ((three / one).Bits(), kThree);
    EXPECT_EQ((one - three).Bits(), 0xC0000000u);
    EXPECT_EQ((one + three).Bits(), 0x40800000u);
    EXPECT_EQ((three * three).Bits(), 0x41100000u);
    EXPECT_EQ(SoftSingle().Bits(), 0u);
}

struct FromIntCase
{
    int32_t value;
    uint32_t towardZero;
    uint32_t nearest;
};

constexpr FromIntCase kFromIntCases[] = {
    {0, 0x00000000, 0x00000000},
    {1, 0x3F800000, 0x3F800000},
    {-1, 0xBF800000, 0xBF800000},
    {16256, 0x467E0000, 0x467E0000},
    {16777216, 0x4B800000, 0x4B800000},
    {16777219, 0x4B800001, 0x4B800002},
    {-16777219, 0xCB800001, 0xCB800002},
    {16777221, 0x4B800002, 0x4B800002},  // a tie goes to the even significand
    {INT32_MAX, 0x4EFFFFFF, 0x4F000000},
    {INT32_MIN, 0xCF000000, 0xCF000000},
};

TEST(SoftSingleConversion, FromInt)
{
    for (const FromIntCase& c : kFromIntCases) {
        EXPECT_EQ(SoftSingle::FromInt(c.value).Bits(), c.towardZero) << c.value;
        EXPECT_EQ(SoftSingle::FromIntNearest(c.value).Bits(), c.nearest) << c.value;
    }
    EXPECT_EQ(SoftSingle::FromUintNearest(0xFFFFFFFFu).Bits(), 0x4F800000u);
    EXPECT_EQ(SoftSingle::FromUintNearest(0xFFFFFF7Fu).Bits(), 0x4F7FFFFFu);
    EXPECT_EQ(SoftSingle::FromUintNearest(0x80000000u).Bits(), 0x4F000000u);
    EXPECT_EQ(SoftSingle::FromUintNearest(0u).Bits(), 0u);
}

struct ToIntCase
{
    uint32_t bits;
    int32_t signedResult;
    uint32_t unsignedResult;
};

constexpr ToIntCase kToIntCases[] = {
    {0x4039999A, 2, 2},                            // 2.9
    {0xC039999A, -2, 0},                           // -2.9
    {0xBF000000, 0, 0},                            // -0.5
    {0x80000000, 0, 0},                            // -0
    {0x00000001, 0, 0},                            // smallest subnormal
    {0x4F32D05E, INT32_MAX, 3000000000u},          // 3.0e9
    {0xCF32D05E, INT32_MIN, 0},                    // -3.0e9
    {0x4EFFFFFF, 2147483520, 2147483520u},         // largest single below 2^31
    {0xCF000000, INT32_MIN, 0},                    // -2^31 converts exactly
    {0x4F000000, INT32_MAX, 0x80000000u},          // 2^31
    {0x4F7FFFFF, INT32_MAX, 0xFFFFFF00u},          // largest single below 2^32
    {0x4F800000, INT32_MAX, UINT32_MAX},           // 2^32
    {0x7F800000, INT32_MAX, UINT32_MAX},           // +infinity
    {0xFF800000, INT32_MIN, 0},                    // -infinity
    {0x7FC00000, INT32_MAX, 0},                    // quiet NaN
    {0xFFC00000, INT32_MAX, 0},                    // the default NaN, sign set
    {0x7F800001, INT32_MAX, 0},                    // signalling NaN
};

TEST(SoftSingleConversion, ToIntTruncatesAndSaturates)
{
    for (const ToIntCase& c : kToIntCases) {
        const SoftSingle x = SoftSingle::FromBits(c.bits);
        EXPECT_EQ(SoftSingle::ToInt(x), c.signedResult) << std::hex << c.bits;
        EXPECT_EQ(SoftSingle::Float32ToInt32(x), c.signedResult) << std::hex << c.bits;
        EXPECT_EQ(SoftSingle::ToUint(x), c.unsignedResult) << std::hex << c.bits;
    }
}

struct SplitCase
{
    uint32_t bits;
    int32_t integer;
    uint32_t fraction;
};

constexpr SplitCase kSplitCases[] = {
    {0x40300000, 2, 0x3F400000},           // 2.75
    {0xC0300000, -2, 0xBF400000},          // -2.75
    {0xC0400000, -3, 0x00000000},          // -3.0: the fraction is +0
    {0x3F000000, 0, 0x3F000000},           // 0.5
    {0x80000000, 0, 0x80000000},           // -0 stays -0
    {0x80000003, 0, 0x80000003},           // a subnormal stays whole in the fraction
    {0x3F800001, 1, 0x34000000},           // 1 + 2^-23
    {0x4996B43A, 1234567, 0x3E800000},     // 1234567.25
    {0x4B7FFFFF, 16777215, 0x00000000},    // whole above 2^23
    {0x4EFFFFFF, 2147483520, 0x00000000},  // largest single below 2^31
    {0x4F32D05E, INT32_MAX, 0x00000000},   // 3.0e9
    {0xCF9502F9, INT32_MIN, 0x00000000},   // -5.0e9
    {0xCF000000, INT32_MIN, 0x00000000},   // -2^31
    {0x7F800000, INT32_MAX, 0x00000000},   // +infinity
    {0xFFC00000, INT32_MIN, 0x00000000},   // NaN with the sign set
    {0x7FC00000, INT32_MAX, 0x00000000},   // NaN
};

TEST(SoftSingleConversion, SplitIntegerFraction)
{
    for (const SplitCase& c : kSplitCases) {
        const SoftSingle::IntegerFraction parts = SoftSingle::SplitIntegerFraction(SoftSingle::FromBits(c.bits));
        EXPECT_EQ(parts.mInteger, c.integer) << std::hex << c.bits;
        EXPECT_EQ(parts.mFraction.Bits(), c.fraction) << std::hex << c.bits;
    }
}

// The two parts give every finite value back exactly; a sweep over exponents 127..157 with
// fraction patterns that put the binary point everywhere.
TEST(SoftSingleConversion, SplitPartsAddBackExactly)
{
    uint32_t seed = 12345;
    for (uint32_t exp = 120; exp < 158; ++exp) {
        for (int k = 0; k < 200; ++k) {
            seed = seed * 1664525u + 1013904223u;
            const uint32_t bits = (seed & 0x80000000u) | (exp << 23) | (seed >> 9);
            const SoftSingle x = SoftSingle::FromBits(bits);
            const SoftSingle::IntegerFraction parts = SoftSingle::SplitIntegerFraction(x);
            const SoftSingle back = SoftSingle::FromInt(parts.mInteger) + parts.mFraction;
            EXPECT_EQ(back.Bits(), bits) << std::hex << bits;
            EXPECT_EQ(parts.mInteger, SoftSingle::ToInt(x)) << std::hex << bits;
        }
    }
}

}  // namespace
