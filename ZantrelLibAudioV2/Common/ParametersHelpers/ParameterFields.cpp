// Word and bit-field rows of the amplifier, mixer, controller, multi and sequencer conversions.
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParameterFields.h"

#include "ZantrelLibAudioV2/Common/ParametersHelpers/ConversionCurves.h"

namespace UC {
namespace ParametersHelpers {
namespace ParameterFields {

SoftSingle StoredNearestDisplay(int16_t inValue, uint32_t)
{
    return SoftSingle::FromIntNearest(inValue);
}

SoftSingle FieldDisplay(int16_t, uint32_t inWritten)
{
    return SoftSingle::FromInt(static_cast<int32_t>(inWritten));
}

SoftSingle LevelDbDisplay(int16_t, uint32_t inWritten)
{
    return LevelDb(SoftSingle::FromBits(inWritten));
}

void SetDisplay(ParameterToDspResult& ioResult, DisplayFn inDisplay, int16_t inValue, uint32_t inWritten,
                int32_t inUnit)
{
    if (inDisplay != nullptr)
        ioResult.mDisplayValue = inDisplay(inValue, inWritten);
    if (inUnit != kUnitUntouched)
        ioResult.mUnit = inUnit;
}

bool SplitGroups(int32_t inIndex, int32_t inFirst, int32_t inStride, int32_t inCount, int32_t& outGroup,
                 int32_t& outOffset)
{
    if (inIndex < inFirst || inIndex >= inFirst + inStride * inCount)
        return false;
    outGroup = (inIndex - inFirst) / inStride;
    outOffset = (inIndex - inFirst) % inStride;
    return true;
}

namespace {

template <typename Row>
const Row* FindRow(const Row* inRows, size_t inCount, int32_t inParameter)
{
    for (size_t i = 0; i < inCount; ++i)
        if (inRows[i].mParameter == inParameter)
            return &inRows[i];
    return nullptr;
}

// Each writes a row's word or field and answers what it wrote: the word, or the field's new content (the
// value's low bits).
uint32_t WriteRow(const WordRow& inRow, int16_t inValue, ModuleDspBlock ioBlock, int32_t inWordBase)
{
    const uint32_t word = inRow.mWordOf(inValue);
    ioBlock.SetWord(inWordBase + inRow.mWord, word);
    return word;
}

uint32_t WriteRow(const FieldRow& inRow, int16_t inValue, ModuleDspBlock ioBlock, int32_t inWordBase)
{
    const uint32_t mask = inRow.mBitCount >= 32 ? 0xFFFFFFFFu : (1u << inRow.mBitCount) - 1u;
    const uint32_t field = static_cast<uint32_t>(static_cast<int32_t>(inValue)) & mask;
    ioBlock.SetBits(inWordBase + inRow.mWord, inRow.mFirstBit, inRow.mBitCount, field);
    return field;
}

template <typename Row>
void WriteRows(const Row* inRows, size_t inCount, const ConversionRecord& inRecord, ModuleDspBlock ioBlock,
               GroupBase inBase)
{
    for (size_t i = 0; i < inCount; ++i)
        WriteRow(inRows[i], inRecord.Word(inBase.mParameter + inRows[i].mParameter), ioBlock, inBase.mWord);
}

template <typename Row>
const Row* ConvertRow(const Row* inRows, size_t inCount, int16_t inValue, int32_t inParameter,
                      ParameterToDspResult& ioResult, ModuleDspBlock ioBlock, GroupBase inBase)
{
    const Row* row = FindRow(inRows, inCount, inParameter - inBase.mParameter);
    if (row == nullptr)
        return nullptr;
    const uint32_t written = WriteRow(*row, inValue, ioBlock, inBase.mWord);
    ioResult.ReportWord(ioBlock, inBase.mWord + row->mWord);
    SetDisplay(ioResult, row->mDisplay, inValue, written, row->mUnit);
    return row;
}

}  // namespace

void WriteWords(const WordRow* inRows, size_t inCount, const ConversionRecord& inRecord, ModuleDspBlock ioBlock,
                GroupBase inBase)
{
    WriteRows(inRows, inCount, inRecord, ioBlock, inBase);
}

void PackFields(const FieldRow* inRows, size_t inCount, const ConversionRecord& inRecord, ModuleDspBlock ioBlock,
                GroupBase inBase)
{
    WriteRows(inRows, inCount, inRecord, ioBlock, inBase);
}

const WordRow* ConvertWord(const WordRow* inRows, size_t inCount, int16_t inValue, int32_t inParameter,
                           ParameterToDspResult& ioResult, ModuleDspBlock ioBlock, GroupBase inBase)
{
    return ConvertRow(inRows, inCount, inValue, inParameter, ioResult, ioBlock, inBase);
}

const FieldRow* ConvertField(const FieldRow* inRows, size_t inCount, int16_t inValue, int32_t inParameter,
                             ParameterToDspResult& ioResult, ModuleDspBlock ioBlock, GroupBase inBase)
{
    return ConvertRow(inRows, inCount, inValue, inParameter, ioResult, ioBlock, inBase);
}

}  // namespace ParameterFields
}  // namespace ParametersHelpers
}  // namespace UC
