// The module-to-DSP conversion framework: what a conversion receives and returns, and the two tables
// by module kind through which every conversion is reached.
#pragma once

#include <cstdint>

#include "Generated/KALVEX/ModuleKind.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ModuleDspBlock.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/SoftSingle.h"

namespace UC {
namespace ParametersHelpers {

// Kinds 0..81 have table entries; 82..85 have none and convert to nothing.
constexpr ModuleKind kConvertedKindCount = 82;

// What a one-parameter conversion hands back. The caller sets the display value and unit it keeps
// (a conversion may leave them untouched) and zeroes the word indexes.
struct ParameterToDspResult
{
    static constexpr int32_t kMaxWords = 4;

    SoftSingle mDisplayValue;
    int32_t mUnit = 0;
    uint8_t mWordIndexes[kMaxWords] = {};  // 0: no word in this entry
    uint32_t mWords[kMaxWords] = {};

    // Adds a changed word in report order; word 0 (the descriptor) and a fifth word are refused.
    void Report(int32_t inWordIndex, uint32_t inWord);
    // A word beyond the block was refused when written, so it is not reported (nor sent) either.
    void ReportWord(const ModuleDspBlock& inBlock, int32_t inWordIndex)
    {
        if (inBlock.HasWord(inWordIndex))
            Report(inWordIndex, inBlock.Word(inWordIndex));
    }
    void SetDisplay(SoftSingle inValue, int32_t inUnit)
    {
        mDisplayValue = inValue;
        mUnit = inUnit;
    }
    int32_t Count() const;
};

struct ModuleToDspConversionTable;

// Fills the whole block from the record. Only the effect slot uses the table argument.
using ModuleToDspFn = void (*)(const ConversionRecord& inRecord, ModuleDspBlock ioBlock,
                               const ModuleToDspConversionTable& inTable);
// Converts one stored value of parameter inParameterIndex into the changed words of the block.
using ParameterToDspFn = void (*)(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                                  ModuleDspBlock ioBlock);

struct ModuleToDspConversionTable
{
    ModuleToDspFn mEntries[kConvertedKindCount];
};

struct ParameterToDspConversionTable
{
    ParameterToDspFn mEntries[kConvertedKindCount];
};

// One kind's pair of conversions, as a family registers it.
struct ConversionRow
{
    ModuleKind mKind;
    ModuleToDspFn mModuleToDsp;
    ParameterToDspFn mParameterToDsp;
};

extern const ModuleToDspConversionTable ModuleToDspTable;
extern const ParameterToDspConversionTable ParameterToDspTable;

// The entries of the kinds that convert to nothing: they return at once.
void NoModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock, const ModuleToDspConversionTable& inTable);
void NoParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                      ModuleDspBlock ioBlock);

// Whether a kind has an entry in the tables (0..81).
constexpr bool HasConversionEntry(int32_t inKind)
{
    return inKind >= 0 && inKind < kConvertedKindCount;
}
// Whether a kind's entries are other than the do-nothing pair.
bool HasConversion(ModuleKind inKind);

// The kind's entry of a table; a kind without an entry converts to nothing.
void ModuleToDsp(const ModuleToDspConversionTable& inTable, ModuleKind inKind, const ConversionRecord& inRecord,
                 ModuleDspBlock ioBlock);
void ModuleToDsp(ModuleKind inKind, const ConversionRecord& inRecord, ModuleDspBlock ioBlock);
void ParameterToDsp(ModuleKind inKind, int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                    ModuleDspBlock ioBlock);

// The display value and unit of a stored value, computed on a copy of the block so that the block
// the DSPs are sent is not written; inResult holds the display value and unit to keep where the
// conversion gives none.
ParameterToDspResult ParameterToDspOnCopy(ModuleKind inKind, int16_t inValue, int32_t inParameterIndex,
                                          const ModuleDspBlock& inBlock, const ParameterToDspResult& inResult);

}  // namespace ParametersHelpers
}  // namespace UC
