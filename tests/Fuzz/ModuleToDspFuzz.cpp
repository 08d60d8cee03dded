// The module-to-DSP conversion of every kind on a module record of any words and a block of any
// size: no conversion writes beyond its block, the same record gives the same block, and a
// displayed value is computed without writing the block.
#include <cstring>
#include <memory>
#include <vector>

#include "Generated/KALVEX/ModuleKind.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParametersHelpers.h"
#include "tests/Fuzz/FuzzCheck.h"
#include "tests/Fuzz/FuzzInput.h"

using namespace UC;
using namespace UC::ParametersHelpers;

namespace {

constexpr int32_t kMaxBlockWords = 128;
constexpr int32_t kMaxRecordWords = 256;

std::vector<uint8_t> Convert(ModuleKind inKind, const std::vector<int16_t>& inRecord, int32_t inBlockSize)
{
    // A heap block of exactly the size, so that a write beyond it is seen.
    std::unique_ptr<uint8_t[]> bytes(new uint8_t[size_t(inBlockSize)]);
    std::memset(bytes.get(), 0, size_t(inBlockSize));
    const ConversionRecord record(inRecord.data(), int32_t(inRecord.size()));
    ModuleToDsp(inKind, record, ModuleDspBlock(bytes.get(), inBlockSize));
    return std::vector<uint8_t>(bytes.get(), bytes.get() + inBlockSize);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* inData, size_t inSize)
{
    Fuzz::FuzzInput input(inData, inSize);
    const ModuleKind kind = input.Byte() % MAX_MODULE_KIND;
    const int32_t blockSize = 4 * (1 + input.Byte() % kMaxBlockWords);
    const int16_t value = static_cast<int16_t>(input.Le16());
    const int32_t parameter = input.Byte();
    std::vector<int16_t> record;
    while (input.Remaining() >= 2 && record.size() < size_t(kMaxRecordWords))
        record.push_back(static_cast<int16_t>(input.Le16()));

    const std::vector<uint8_t> block = Convert(kind, record, blockSize);
    FUZZ_CHECK(Convert(kind, record, blockSize) == block);

    std::vector<uint8_t> copy(block);
    const ModuleDspBlock shown(copy.data(), blockSize);
    ParameterToDspOnCopy(kind, value, parameter, shown, ParameterToDspResult());
    FUZZ_CHECK(copy == block);

    ParameterToDspResult result;
    ParameterToDsp(kind, value, parameter, result, ModuleDspBlock(copy.data(), blockSize));
    FUZZ_CHECK(result.Count() >= 0 && result.Count() <= ParameterToDspResult::kMaxWords);
    return 0;
}
