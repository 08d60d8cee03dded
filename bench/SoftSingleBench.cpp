// Nanoseconds per software single-precision add, multiply and divide, and per curve look-up.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "ZantrelLibAudioV2/Common/ParametersHelpers/ConversionCurves.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/SoftSingle.h"

using UC::SoftSingle;

namespace {

constexpr size_t kOperands = 1024;  // a power of two, so the index wraps with a mask

// Normal operands of mixed signs and magnitudes, the same every run.
std::vector<SoftSingle> Operands(uint32_t inSeed)
{
    std::vector<SoftSingle> values(kOperands);
    // The unsigned state wraps at 32 bits, so a seed fixes the whole sequence; seeds 1 and 2 give
    // the two operand lists.
    uint32_t state = inSeed;
    for (SoftSingle& value : values) {
        state = state * 1664525u + 1013904223u;
        // Biased exponents 100 to 154, magnitudes from 2^-27 to just under 2^28: no zero,
        // denormal, infinity or NaN. A top byte of 200 gives 200 % 55 = 35, exponent 135, thus a
        // negative value of magnitude 256 up to 512.
        const uint32_t exponent = 100 + (state >> 24) % 55;
        value = SoftSingle::FromBits((state & 0x80000000u) | (exponent << 23) | (state & 0x7FFFFFu));
    }
    return values;
}

// The operation is a template argument, so each one gets a loop of its own, without a function
// pointer read at run time.
template <SoftSingle (*Operation)(SoftSingle, SoftSingle)>
void BinaryOperation(benchmark::State& ioState)
{
    const std::vector<SoftSingle> a = Operands(1);
    const std::vector<SoftSingle> b = Operands(2);
    size_t i = 0;
    for (auto _ : ioState) {
        benchmark::DoNotOptimize(Operation(a[i], b[i]));
        // After 1023, 1024 & 1023 is 0 again, without a division in the timed loop.
        i = (i + 1) & (kOperands - 1);
    }
    ioState.SetItemsProcessed(ioState.iterations());
}

void ParameterToTime(benchmark::State& ioState)
{
    int16_t value = 0;
    for (auto _ : ioState) {
        benchmark::DoNotOptimize(UC::ParametersHelpers::TimeCurve(UC::ParametersHelpers::ScaleParameterValue(value)));
        // 37 and 16257 share no factor, so all values 0 to 16256 come up before one repeats; 16243
        // is followed by 16280 - 16257 = 23.
        value = static_cast<int16_t>((value + 37) % 16257);
    }
    ioState.SetItemsProcessed(ioState.iterations());
}

}  // namespace

BENCHMARK_TEMPLATE(BinaryOperation, SoftSingle::Float32Add)->Name("SoftSingle/Add");
BENCHMARK_TEMPLATE(BinaryOperation, SoftSingle::Float32Mul)->Name("SoftSingle/Mul");
BENCHMARK_TEMPLATE(BinaryOperation, SoftSingle::Float32Div)->Name("SoftSingle/Div");
BENCHMARK_TEMPLATE(BinaryOperation, SoftSingle::Float32AddNearest)->Name("SoftSingle/AddNearest");
BENCHMARK(ParameterToTime)->Name("ParametersHelpers/TimeCurveOfParameter");

BENCHMARK_MAIN();
