// The software single-precision type: its rounding, special values and conversions, case by case.
#include <gtest/gtest.h>

#include <cstdint>

#include "ZantrelLibAudioV2/Common/ParametersHelpers/SoftSingle.h"

using UC::SoftSingle;

namespace {

// The first four operations round toward zero, and the four ending in N round to nearest with ties
// to even.
enum class Op { kAdd, kSub, kMul, kDiv, kAddN, kSubN, kMulN, kDivN };

// Works on raw bit patterns from end to end, so the tables can tell -0 from +0 and one NaN from
// another. A comparison of float values would call the two zeros equal and make a NaN differ even
// from itself.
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
    // Not reached for any listed operation, since each case returns. It gives the function a
    // result should the value lie outside the enumeration.
    return 0;
}

struct ArithmeticCase
{
    // Printed when the row fails. Several rows share operands and differ only in operation or
    // rounding, so it is the quickest way to find the row.
    const char* what;
    Op op;
    // Left operand. Order matters for sub and div, and for the choice between two NaNs that are
    // equal apart from the sign.
    uint32_t a;
    uint32_t b;
    // The exact result word, including the sign of a zero and the payload of a NaN.
    uint32_t expected;
};

// Single-precision words: one sign bit, eight exponent bits biased by 127, then 23 fraction bits.
// For 1.0 the exponent field is 127, and 127 << 23 is 0x3F800000.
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
// This is 2^128 - 2^104, one step of 2^104 below the point where the type turns to infinity. As a
// word it is kInf - 1.
constexpr uint32_t kMaxFinite = 0x7F7FFFFF;
// The result expected of an invalid operation such as 0/0: quiet, no payload and the sign set. A
// NaN operand instead passes its own sign and payload on.
constexpr uint32_t kDefaultNaN = 0xFFC00000;
constexpr uint32_t k1e30 = 0x7149F2CA;
constexpr uint32_t k3e38 = 0x7F61B1E6;

// Neighbouring rows often run the same operands in both roundings to show where they part. For 1 -
// 2^-30 the exact result lies just under 1, where singles are 2^-24 apart: truncation must step
// down to 0x3F7FFFFF, while nearest returns to 1. An implementation that drops the small operand
// during alignment would pass the second row and fail the first. In the overflow rows, the maximum
// plus 2^103 stays below 2^128 and truncates back to the maximum, but adding 2^104 lands exactly
// on 2^128 and gives infinity.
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
        // EXPECT rather than ASSERT, so one failing row does not hide the ones after it.
        EXPECT_EQ(Apply(c.op, c.a, c.b), c.expected) << c.what;
    }
}

// Pairs drawn at the edges (subnormal results, deep cancellation, overflow, inexact results) with
// the answers of a host rounding toward zero, for targets whose floating point cannot.
struct HostVector
{
    // Only the four toward-zero operations appear in this table; the nearest ones are covered by
    // the cases above.
    Op op;
    uint32_t a;
    uint32_t b;
    // Where the exact result reaches 2^128 this is infinity, not the largest finite value at which
    // IEEE truncation stops. For example 0x7F596E07 - 0xFF468000 is about 5.5e38 and expects
    // 0x7F800000.
    uint32_t expected;
};

// Two rows worked by hand: 0x47D8B6C5 - 0x47D8B645 has equal exponent fields of 143, so one unit
// in the last place is 2^-7. The significands differ by 0x80 = 128 units, and 128 * 2^-7 is
// exactly 1.0, or 0x3F800000. In 0x3F8F86D3 - 0x1763322A the second operand is far below one unit,
// yet truncation still lowers the last digit, to 0x3F8F86D2.
constexpr HostVector kHostVectors[] = {
    {Op::kAdd, 0xA66CD0D3, 0x14350390, 0xA66CD0D2},
    {Op::kAdd, 0x211B97E6, 0x211B9761, 0x219B97A3},
    {Op::kAdd, 0x389CFC06, 0x38DB1F13, 0x393C0D8C},
    {Op::kAdd, 0xD5DFCBB5, 0xF1B1FC60, 0xF1B1FC60},
    {Op::kAdd, 0x44EF7A26, 0x44EF7A71, 0x456F7A4B},
    {Op::kAdd, 0x807FC101, 0x8A3EA6C0, 0x8A3EA6CF},
    {Op::kAdd, 0x298502FC, 0x9436F644, 0x298502FB},
    {Op::kAdd, 0x0FCB54DB, 0x8F605000, 0x0F3659B6},
    {Op::kAdd, 0xA8E3059F, 0x91A0B400, 0xA8E3059F},
    {Op::kAdd, 0xA1B7926E, 0xA216B28E, 0xA2727BC5},
    {Op::kAdd, 0xF6F20287, 0x76F20242, 0xEE0A0000},
    {Op::kAdd, 0x2F326A75, 0xAF326ADD, 0xA6D00000},
    {Op::kAdd, 0x38403C2A, 0xB8403C5A, 0xAF400000},
    {Op::kAdd, 0xCC98ADF1, 0x4C98AD0E, 0xC4E30000},
    {Op::kAdd, 0x78BCF0E6, 0xF8BCF0DB, 0x6EB00000},
    {Op::kAdd, 0x7EA7A5CA, 0x7F162CA0, 0x7F69FF85},
    {Op::kAdd, 0x06152FCD, 0x86152FF3, 0x80013000},
    {Op::kAdd, 0x85D12657, 0x05D1267F, 0x0000A000},
    {Op::kAdd, 0x0022F028, 0x8022F00E, 0x0000001A},
    {Op::kAdd, 0xFEC17D06, 0xFEC17D13, 0xFF417D0C},
    {Op::kAdd, 0xB91C4A64, 0xFF53AC67, 0xFF53AC67},
    {Op::kAdd, 0x003EF635, 0x80600000, 0x802109CB},
    {Op::kAdd, 0xFF4BA93A, 0x7DB4B9F5, 0xFF3511FB},
    {Op::kAdd, 0x7EB5E621, 0x7D8B329D, 0x7ED8B2C8},
    {Op::kAdd, 0x8140CC88, 0x0140CC01, 0x8000010E},
    {Op::kSub, 0x80F25655, 0x3578EACC, 0xB578EACC},
    {Op::kSub, 0x97FB2872, 0xA3F9B91F, 0x23F9B91E},
    {Op::kSub, 0x974D7D53, 0x2B25E8A4, 0xAB25E8A4},
    {Op::kSub, 0xA1DCCF85, 0xA1DCCFCC, 0x190E0000},
    {Op::kSub, 0xD0ABFF0F, 0x4309FCDA, 0xD0ABFF0F},
    {Op::kSub, 0x79D56FDD, 0x7B657980, 0xFB4ACB84},
    {Op::kSub, 0xA2E2A40E, 0x93BAD628, 0xA2E2A40D},
    {Op::kSub, 0x857CBEC8, 0xB334E000, 0x3334DFFF},
    {Op::kSub, 0xB9FC05F8, 0xEA3FA969, 0x6A3FA968},
    {Op::kSub, 0xAA636559, 0x9325EA2F, 0xAA636558},
    {Op::kSub, 0x3F8F86D3, 0x1763322A, 0x3F8F86D2},
    {Op::kSub, 0x89360ADF, 0x89360A37, 0x81280000},
    {Op::kSub, 0x47D8B6C5, 0x47D8B645, 0x3F800000},
    {Op::kSub, 0x9CE71486, 0x9CE71470, 0x93300000},
    {Op::kSub, 0xBBA11A6C, 0xBBA11AB7, 0x33160000},
    {Op::kSub, 0x7F596E07, 0xFF468000, 0x7F800000},
    {Op::kSub, 0x7F397F09, 0xFF397F77, 0x7F800000},
    {Op::kSub, 0x049C4F48, 0x049C4FEF, 0x8000A700},
    {Op::kSub, 0x809CFD64, 0x809CFD61, 0x80000003},
    {Op::kSub, 0x818B02EE, 0x818B027E, 0x800001C0},
    {Op::kSub, 0xE1A7C67A, 0x7F2B26CB, 0xFF2B26CB},
    {Op::kSub, 0x009A0132, 0x009A019F, 0x8000006D},
    {Op::kSub, 0x8030E89C, 0x000D8000, 0x803E689C},
    {Op::kSub, 0x7CDFA8A8, 0xFE76B8DD, 0x7E8956F9},
    {Op::kSub, 0xBD658FDE, 0x7F16C600, 0xFF16C600},
    {Op::kMul, 0xE21170BA, 0xE1C9146A, 0x7F800000},
    {Op::kMul, 0xA1A38982, 0xBA8B1E5E, 0x1CB1BE1F},
    {Op::kMul, 0x8D3490C1, 0x8C148D0A, 0x00000000},
    {Op::kMul, 0xD2B40C68, 0x52B40C18, 0xE5FD4275},
    {Op::kMul, 0xF0902E13, 0x34A70000, 0xE5BC1C1C},
    {Op::kMul, 0x00DD419C, 0xC813331E, 0x897E71B5},
    {Op::kMul, 0x1DED3C94, 0x1E35A245, 0x0000A852},
    {Op::kMul, 0x3287656A, 0x8E400000, 0x814B181F},
    {Op::kMul, 0x14137DFC, 0x23820000, 0x0000004A},
    {Op::kMul, 0x9A7C0CC5, 0x43C00000, 0x9EBD0993},
    {Op::kMul, 0x3F7F229A, 0xBF7F2218, 0xBF7E4571},
    {Op::kMul, 0x79CC3B57, 0x79CC3BD0, 0x7F800000},
    {Op::kMul, 0x96218F2E, 0x7132486C, 0xC7E10684},
    {Op::kMul, 0x82EA1F83, 0xB5D889E3, 0x0000018C},
    {Op::kMul, 0xBBA153CA, 0xBB0B4CD2, 0x372F91CF},
    {Op::kMul, 0x24BF109F, 0x182E7640, 0x000208D6},
    {Op::kMul, 0x8F59AAA1, 0xA97E3500, 0x000001B0},
    {Op::kMul, 0x6ACF3A19, 0x69DD541C, 0x7F800000},
    {Op::kMul, 0x613B6ADD, 0xE13B6A0E, 0xFF800000},
    {Op::kMul, 0x745D4A32, 0xF5927660, 0xFF800000},
    {Op::kDiv, 0x3D9344CC, 0xBD93440E, 0xBF8000A5},
    {Op::kDiv, 0x03BB6B6B, 0x35440472, 0x0DF4C571},
    {Op::kDiv, 0xEAEF06A3, 0x695129C0, 0xC1124662},
    {Op::kDiv, 0x4C30864C, 0x7E1BD931, 0x0D90FB49},
    {Op::kDiv, 0x8A709E83, 0x4A433000, 0x802772C3},
    {Op::kDiv, 0x6A0117AC, 0x21A50000, 0x7F800000},
    {Op::kDiv, 0x6AEC23A2, 0x3A4B8027, 0x70148785},
    {Op::kDiv, 0x6A453D8E, 0x6C353ECA, 0x3D8B4BD3},
    {Op::kDiv, 0x46EE737A, 0xFC000000, 0x8A6E737A},
    {Op::kDiv, 0xC5297A5A, 0xC4C7DE84, 0x3FD912DF},
    {Op::kDiv, 0x346DDB5F, 0x645EB378, 0x0F88B604},
    {Op::kDiv, 0xC773B0E6, 0xC126286E, 0x45BBBA4B},
    {Op::kDiv, 0x67FB2ED2, 0x92A496F8, 0xFF800000},
    {Op::kDiv, 0xF068CA76, 0xA9881F4A, 0x7F800000},
    {Op::kDiv, 0x369B912D, 0x7669F18B, 0x002A8EFC},
    {Op::kDiv, 0x7548CD76, 0x16538000, 0x7F800000},
    {Op::kDiv, 0x5B3835CE, 0x0A487C00, 0x7F800000},
    {Op::kDiv, 0x95D60304, 0xDEB00000, 0x00000009},
    {Op::kDiv, 0xB3969C72, 0x78A74000, 0x80000734},
    {Op::kDiv, 0x8428BDB0, 0x43AA0FD0, 0x803F80C0},
};

TEST(SoftSingleArithmetic, HostVectorsTowardZero)
{
    for (const HostVector& v : kHostVectors) {
        // These rows have no name, so the operands identify them. They are printed in hex to match
        // the way the table is written.
        EXPECT_EQ(Apply(v.op, v.a, v.b), v.expected) << std::hex << v.a << ", " << v.b;
    }
}

// Division and subtraction reveal swapped operands: 1/3 against 3/1, and -2 against +2. Addition
// and multiplication give the same word either way, so those lines check only that the right
// operation is called.
TEST(SoftSingleArithmetic, OperatorsForwardLeftOperandFirst)
{
    const SoftSingle one = SoftSingle::FromBits(kOne);
    const SoftSingle three = SoftSingle::FromBits(kThree);
    // The last digit also fixes the operators' rounding as toward zero; to nearest it would be
    // 0x3EAAAAAB.
    EXPECT_EQ((one / three).Bits(), 0x3EAAAAAAu);
    EXPECT_EQ((three / one).Bits(), kThree);
    EXPECT_EQ((one - three).Bits(), 0xC0000000u);
    EXPECT_EQ((one + three).Bits(), 0x40800000u);
    EXPECT_EQ((three * three).Bits(), 0x41100000u);
    // A default-constructed value is +0, not an indeterminate word.
    EXPECT_EQ(SoftSingle().Bits(), 0u);
}

struct FromIntCase
{
    int32_t value;
    // Result of FromInt, which drops the bits that do not fit in the 24-bit significand.
    uint32_t towardZero;
    // Result of FromIntNearest. It can differ from towardZero only when the magnitude is above
    // 2^24, as smaller integers are exact.
    uint32_t nearest;
};

// From 2^24 to 2^25 singles are 2 apart, so 16777219 lies midway between 16777218 (0x4B800001) and
// 16777220 (0x4B800002). Truncation takes the first, while nearest takes the second because its
// significand is even. INT32_MAX truncates to 2147483520, but nearest carries into the next
// exponent and gives 2^31. INT32_MIN is exact, though its magnitude does not fit in int32_t, so a
// conversion that negates the signed value first would overflow here.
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
    // Rounding up carries through the whole significand into the exponent, giving 2^32.
    EXPECT_EQ(SoftSingle::FromUintNearest(0xFFFFFFFFu).Bits(), 0x4F800000u);
    // Singles just below 2^32 are 256 apart. This value is 0xFFFFFF00 + 127, one short of the
    // halfway point at 128, so it rounds down.
    EXPECT_EQ(SoftSingle::FromUintNearest(0xFFFFFF7Fu).Bits(), 0x4F7FFFFFu);
    // The top bit counts as magnitude here, not as a sign: the result is +2^31, while FromInt
    // gives -2^31 for the same 32 bits.
    EXPECT_EQ(SoftSingle::FromUintNearest(0x80000000u).Bits(), 0x4F000000u);
    EXPECT_EQ(SoftSingle::FromUintNearest(0u).Bits(), 0u);
}

struct ToIntCase
{
    uint32_t bits;
    // Saturates at INT32_MIN and INT32_MAX; a NaN of either sign gives INT32_MAX.
    int32_t signedResult;
    // Negative values give 0 instead of wrapping, values from 2^32 up give UINT32_MAX, and a NaN
    // gives 0, unlike in the signed conversion.
    uint32_t unsignedResult;
};

// The boundary rows sit on both sides of each limit. 0x4EFFFFFF is 0xFFFFFF * 2^7 = 2147483520 and
// still fits; the next single, 0x4F000000, is 2^31, one more than INT32_MAX, and saturates. The
// negative limit is not symmetric, as -2^31 itself is in range.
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
        // Float32ToInt32 has to agree with ToInt on every row, including the saturated ones and
        // the NaNs.
        EXPECT_EQ(SoftSingle::Float32ToInt32(x), c.signedResult) << std::hex << c.bits;
        EXPECT_EQ(SoftSingle::ToUint(x), c.unsignedResult) << std::hex << c.bits;
    }
}

struct SplitCase
{
    uint32_t bits;
    // The value truncated toward zero. Out of range it saturates by sign, and so does a NaN:
    // 0xFFC00000 gives INT32_MIN here, whereas ToInt gives INT32_MAX for it.
    int32_t integer;
    // Carries the sign of the input when it is not zero. Once the magnitude reaches 1, a zero
    // fraction is +0 even for a negative input; below 1 the input word comes back unchanged, so -0
    // survives.
    uint32_t fraction;
};

// Truncation, not floor: -2.75 splits into -2 and -0.75, not -3 and 0.25. For 1 + 2^-23 only the
// lowest significand bit remains after the 1 is removed, so the fraction has to be normalised
// again, giving exponent field 104 and the word 0x34000000. Saturated inputs leave a fraction of
// +0.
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
        // Compared as bits because a float comparison would accept -0 where the table asks for +0.
        EXPECT_EQ(parts.mFraction.Bits(), c.fraction) << std::hex << c.bits;
    }
}

// The two parts give every finite value back exactly; a sweep over exponents 127..157 with
// fraction patterns that put the binary point everywhere.
TEST(SoftSingleConversion, SplitPartsAddBackExactly)
{
    // A fixed start makes each run test the same values, so a failure can be repeated.
    uint32_t seed = 12345;
    // The sweep really begins at 120: fields 120 to 126 are magnitudes from 2^-7 to just under 1,
    // where the integer part is 0 and the fraction is the whole value. It must stop at 157, the
    // last exponent below 2^31; at 158 the split saturates and the parts no longer add up to the
    // input.
    for (uint32_t exp = 120; exp < 158; ++exp) {
        for (int k = 0; k < 200; ++k) {
            // Unsigned arithmetic, so the overflow wraps modulo 2^32 and is well defined.
            seed = seed * 1664525u + 1013904223u;
            // The shift leaves 23 bits, so the fraction cannot spill into the exponent. Bit 31 of
            // the seed supplies both the sign and the top fraction bit: seed 0x80000000 with
            // exponent 127 gives 0xBFC00000, which is -1.5.
            const uint32_t bits = (seed & 0x80000000u) | (exp << 23) | (seed >> 9);
            const SoftSingle x = SoftSingle::FromBits(bits);
            const SoftSingle::IntegerFraction parts = SoftSingle::SplitIntegerFraction(x);
            // Neither step rounds. The integer part comes from a 24-bit significand, so FromInt is
            // exact, and the sum is the original single. An input of -0 would not survive, since
            // +0 + -0 is +0, but the exponents used here exclude zeros.
            const SoftSingle back = SoftSingle::FromInt(parts.mInteger) + parts.mFraction;
            EXPECT_EQ(back.Bits(), bits) << std::hex << bits;
            // Holds because every value here is finite and in range; for a NaN with the sign set
            // the two functions differ.
            EXPECT_EQ(parts.mInteger, SoftSingle::ToInt(x)) << std::hex << bits;
        }
    }
}

}  // namespace
