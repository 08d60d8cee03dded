// Dispatch through the conversion tables, the do-nothing entries and the one-parameter result.
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParametersHelpers.h"

#include <algorithm>
#include <cstring>

#include "LowLevel/ReportAssert.h"

namespace UC {
namespace ParametersHelpers {
namespace {

// Routes a conversion to its kind's table entry and collects the words that a one-parameter change
// touched. Kinds without an entry are filtered out before the table is indexed, so they leave
// block and result alone. ParameterToDspOnCopy runs the same one-parameter entry on a scratch
// copy, which yields the display without writing the caller's block.
constexpr int32_t kLargestBlockBytes = 652;  // the connections' block; every kind's block is smaller

}  // namespace

void ParameterToDspResult::Report(int32_t inWordIndex, uint32_t inWord)
{
    // The index is kept in a byte and 0 marks a free entry, which sets the range 1 to 255.
    if (!UC_ASSERT((inWordIndex > 0) && (inWordIndex <= 0xFF)))
        return;
    // Takes the first free entry without looking for duplicates: a word reported twice uses two of
    // the four.
    for (int32_t i = 0; i < kMaxWords; ++i) {
        if (mWordIndexes[i] == 0) {
            mWordIndexes[i] = static_cast<uint8_t>(inWordIndex);
            mWords[i] = inWord;
            return;
        }
    }
    UC_ASSERT_TEXT(false, "a conversion reports at most four words");
}

int32_t ParameterToDspResult::Count() const
{
    int32_t count = 0;
    for (uint8_t index : mWordIndexes)
        count += index != 0 ? 1 : 0;
    return count;
}

void NoModuleToDsp(const ConversionRecord&, ModuleDspBlock, const ModuleToDspConversionTable&) {}

void NoParameterToDsp(int16_t, int32_t, ParameterToDspResult&, ModuleDspBlock) {}

void ModuleToDsp(const ModuleToDspConversionTable& inTable, ModuleKind inKind, const ConversionRecord& inRecord,
                 ModuleDspBlock ioBlock)
{
    // The table is passed on to its own entry, so that an entry can convert another kind through
    // the same table.
    if (HasConversionEntry(inKind))
        inTable.mEntries[inKind](inRecord, ioBlock, inTable);
}

void ModuleToDsp(ModuleKind inKind, const ConversionRecord& inRecord, ModuleDspBlock ioBlock)
{
    ModuleToDsp(ModuleToDspTable, inKind, inRecord, ioBlock);
}

void ParameterToDsp(ModuleKind inKind, int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                    ModuleDspBlock ioBlock)
{
    if (HasConversionEntry(inKind))
        ParameterToDspTable.mEntries[inKind](inValue, inParameterIndex, ioResult, ioBlock);
}

ParameterToDspResult ParameterToDspOnCopy(ModuleKind inKind, int16_t inValue, int32_t inParameterIndex,
                                          const ModuleDspBlock& inBlock, const ParameterToDspResult& inResult)
{
    alignas(4) uint8_t scratch[kLargestBlockBytes] = {};
    // The view gets the copied size, so the conversion sees the block's own bounds and cannot
    // write past the scratch bytes.
    const int32_t bytes = std::min(inBlock.Size(), kLargestBlockBytes);
    if (bytes > 0)
        std::memcpy(scratch, inBlock.Bytes(), static_cast<size_t>(bytes));
    // Only display and unit carry over. The word entries start empty, so words already in inResult
    // take no room, and those returned describe the copy.
    ParameterToDspResult result;
    result.mDisplayValue = inResult.mDisplayValue;
    result.mUnit = inResult.mUnit;
    ParameterToDsp(inKind, inValue, inParameterIndex, result, ModuleDspBlock(scratch, bytes));
    return result;
}

}  // namespace ParametersHelpers
}  // namespace UC
