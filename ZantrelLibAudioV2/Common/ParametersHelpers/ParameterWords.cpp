// Table rows of parameters that set one block word from their stored value alone.
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParameterWords.h"

#include "ZantrelLibAudioV2/Common/ParametersHelpers/ConversionCurves.h"

namespace UC {
namespace ParametersHelpers {
namespace {

// Converts parameters whose word depends on their own stored value alone, from rows that map a run
// of parameters to a run of words. WriteParameterWords fills every word of the rows from a record;
// ConvertParameterWord finds one parameter's row, writes its word and reports it. Both call the
// row's mWordOf, so they agree on the content.
constexpr int32_t kMiddleValue = 8128;

SoftSingle DisplayValue(DisplayOf inDisplay, int16_t inValue, uint32_t inWord)
{
    switch (inDisplay) {
    case DisplayOf::kWord:
        return SoftSingle::FromBits(inWord);
    case DisplayOf::kValue:
        return SoftSingle::FromInt(inValue);
    case DisplayOf::kUnsignedValueNearest:
        // Sign extension comes first, so -1 is read as 4294967295 and shows as 4294967296, the
        // nearest single.
        return SoftSingle::FromUintNearest(static_cast<uint32_t>(static_cast<int32_t>(inValue)));
    case DisplayOf::kUntouched:
        break;
    }
    return SoftSingle();
}

}  // namespace

void WriteParameterWords(const ParameterWordRow* inRows, size_t inCount, const ConversionRecord& inRecord,
                         ModuleDspBlock ioBlock)
{
    for (size_t r = 0; r < inCount; ++r) {
        const ParameterWordRow& row = inRows[r];
        for (int32_t i = 0; i < row.mCount; ++i)
            ioBlock.SetWord(row.mFirstWord + i, row.mWordOf(inRecord.Word(row.mFirstParameter + i)));
    }
}

bool ConvertParameterWord(const ParameterWordRow* inRows, size_t inCount, int16_t inValue, int32_t inParameterIndex,
                          ParameterToDspResult& ioResult, ModuleDspBlock ioBlock)
{
    for (size_t r = 0; r < inCount; ++r) {
        const ParameterWordRow& row = inRows[r];
        const int32_t offset = inParameterIndex - row.mFirstParameter;
        if (offset < 0 || offset >= row.mCount)
            continue;
        const int32_t word = row.mFirstWord + offset;
        ioBlock.SetWord(word, row.mWordOf(inValue));
        ioResult.ReportWord(ioBlock, word);
        if (row.mDisplay != DisplayOf::kUntouched)
            ioResult.mDisplayValue = DisplayValue(row.mDisplay, inValue, ioBlock.Word(word));
        if (row.mUnit != kUnitUntouched)
            ioResult.mUnit = row.mUnit;
        // The search ends at the first matching row, while WriteParameterWords runs them all, so a
        // parameter should sit in one row only.
        return true;
    }
    return false;
}

SoftSingle CentredUnit(int16_t inValue)
{
    // 8128 gives 0 and 12192 gives 4064, a unit value of 0.25. Stored values below -24640 wrap
    // round in the cast.
    return ScaleParameterValue(static_cast<int16_t>(inValue - kMiddleValue));
}

}  // namespace ParametersHelpers
}  // namespace UC
