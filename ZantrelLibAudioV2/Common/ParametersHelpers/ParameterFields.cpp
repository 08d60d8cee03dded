// Word and bit-field rows of the conversions, read by the whole-module and the one-parameter path.
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParameterFields.h"

namespace UC {
namespace ParametersHelpers {

// Applies tables of rows to a block: a row either replaces a whole word with a function of the
// stored value or fills a bit field with its low bits. WriteParameterRows runs the rows over a
// full record, and ConvertParameterRow runs those that match one parameter, then reports the
// changed word and sets its display. Both write through WriteRow, which keeps their results alike.
// The small functions are the word contents and display values that rows point to.
uint32_t UnitWord(int16_t inStored)
{
    return ScaleParameterValue(inStored).Bits();
}

uint32_t IntegerWord(int16_t inStored)
{
    // Widening through int32_t keeps the sign: -1 becomes 0xFFFFFFFF.
    return static_cast<uint32_t>(static_cast<int32_t>(inStored));
}

uint32_t StoredFloatWord(int16_t inStored)
{
    return SoftSingle::FromInt(inStored).Bits();
}

SoftSingle WordDisplay(int16_t, uint32_t inWritten)
{
    return SoftSingle::FromBits(inWritten);
}

SoftSingle StoredValueDisplay(int16_t inStored, uint32_t)
{
    return SoftSingle::FromInt(inStored);
}

SoftSingle StoredNearestDisplay(int16_t inStored, uint32_t)
{
    return SoftSingle::FromIntNearest(inStored);
}

SoftSingle IntegerWordDisplay(int16_t, uint32_t inWritten)
{
    // A word written from -1 shows as -1 again, but a field narrower than 32 bits arrives masked:
    // -1 in three bits shows as 7.
    return SoftSingle::FromInt(static_cast<int32_t>(inWritten));
}

SoftSingle UnsignedWordDisplay(int16_t, uint32_t inWritten)
{
    return SoftSingle::FromUintNearest(inWritten);
}

SoftSingle LevelDbDisplay(int16_t, uint32_t inWritten)
{
    return LevelDb(SoftSingle::FromBits(inWritten));
}

void SetDisplay(ParameterToDspResult& ioResult, DisplayFn inDisplay, int16_t inValue, uint32_t inWritten,
                int32_t inUnit)
{
    // Value and unit are skipped independently, so what the caller put in the result beforehand
    // survives where a row gives none.
    if (inDisplay != nullptr)
        ioResult.mDisplayValue = inDisplay(inValue, inWritten);
    if (inUnit != kUnitUntouched)
        ioResult.mUnit = inUnit;
}

bool SplitGroups(int32_t inIndex, int32_t inFirst, int32_t inStride, int32_t inCount, int32_t& outGroup,
                 int32_t& outOffset)
{
    // An empty range (stride or count 0) also ends here, before the division, and the outputs stay
    // unset. With first 10, stride 6 and count 4, indexes 10 to 33 pass, and 23 gives group 2,
    // offset 1.
    if (inIndex < inFirst || inIndex >= inFirst + inStride * inCount)
        return false;
    outGroup = (inIndex - inFirst) / inStride;
    outOffset = (inIndex - inFirst) % inStride;
    return true;
}

namespace {

// Writes the row's word inOffset (or its field) and answers what it wrote: the word, or the field's new
// content (the value's low bits).
uint32_t WriteRow(const ParameterRow& inRow, int32_t inOffset, int16_t inValue, ModuleDspBlock ioBlock,
                  int32_t inWordBase)
{
    const int32_t word = inWordBase + inRow.mWord + inOffset;
    if (inRow.mWordOf != nullptr) {
        const uint32_t content = inRow.mWordOf(inValue);
        ioBlock.SetWord(word, content);
        return content;
    }
    // Shifting a 32-bit one by 32 is undefined, so full width has its own mask. Three bits give
    // mask 7, and a value of 9 is stored as 1.
    const uint32_t mask = inRow.mBitCount >= 32 ? 0xFFFFFFFFu : (1u << inRow.mBitCount) - 1u;
    const uint32_t field = static_cast<uint32_t>(static_cast<int32_t>(inValue)) & mask;
    ioBlock.SetBits(word, inRow.mFirstBit, inRow.mBitCount, field);
    return field;
}

}  // namespace

void WriteParameterRows(const ParameterRow* inRows, size_t inCount, const ConversionRecord& inRecord,
                        ModuleDspBlock ioBlock, GroupBase inBase)
{
    // Row order matters where rows share a word: a whole-word row placed after a bit field of that
    // word would wipe the field.
    for (size_t r = 0; r < inCount; ++r) {
        const ParameterRow& row = inRows[r];
        if (row.mPath == RulePath::kOneParameter)
            continue;
        for (int32_t i = 0; i < row.mCount; ++i)
            WriteRow(row, i, inRecord.Word(inBase.mParameter + row.mParameter + i), ioBlock, inBase.mWord);
    }
}

const ParameterRow* ConvertParameterRow(const ParameterRow* inRows, size_t inCount, int16_t inValue,
                                        int32_t inParameter, ParameterToDspResult& ioResult, ModuleDspBlock ioBlock,
                                        GroupBase inBase)
{
    const ParameterRow* first = nullptr;
    for (size_t r = 0; r < inCount; ++r) {
        const ParameterRow& row = inRows[r];
        const int32_t offset = inParameter - inBase.mParameter - row.mParameter;
        if (offset < 0 || offset >= row.mCount || row.mPath == RulePath::kWholeModule)
            continue;
        const uint32_t written = WriteRow(row, offset, inValue, ioBlock, inBase.mWord);
        // Reported after the write, so a field's word goes out with its neighbouring bits. Each
        // matching row takes one of the result's four entries, and the last one with a display or
        // unit decides what is shown.
        ioResult.ReportWord(ioBlock, inBase.mWord + row.mWord + offset);
        SetDisplay(ioResult, row.mDisplay, inValue, written, row.mUnit);
        if (first == nullptr)
            first = &row;
    }
    return first;
}

}  // namespace ParametersHelpers
}  // namespace UC
