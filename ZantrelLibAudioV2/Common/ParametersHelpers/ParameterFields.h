// Rows that say how stored parameters fill the words and bit fields of a block, for the amplifier, mixer,
// controller, multi and sequencer conversions.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParameterWordRules.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParameterWords.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParametersHelpers.h"

namespace UC {
namespace ParametersHelpers {
namespace ParameterFields {

constexpr SoftSingle kZero = SoftSingle::FromBits(0x00000000);
constexpr SoftSingle kHalf = SoftSingle::FromBits(0x3F000000);
constexpr SoftSingle kOne = SoftSingle::FromBits(0x3F800000);
constexpr SoftSingle kTwo = SoftSingle::FromBits(0x40000000);

// The display value of a one-parameter change from the stored value and what it wrote (the word, or the
// field's new content for a bit field); null where the change gives no display value. WordDisplay and
// StoredValueDisplay serve as well.
using DisplayFn = SoftSingle (*)(int16_t inValue, uint32_t inWritten);

SoftSingle StoredNearestDisplay(int16_t inValue, uint32_t inWritten);  // float(v) [n]
SoftSingle FieldDisplay(int16_t inValue, uint32_t inWritten);          // the field's content as a number
SoftSingle LevelDbDisplay(int16_t inValue, uint32_t inWritten);        // LevelDb of the unit value written

// Sets the display value (when inDisplay gives one) and the unit (unless kUnitUntouched).
void SetDisplay(ParameterToDspResult& ioResult, DisplayFn inDisplay, int16_t inValue, uint32_t inWritten,
                int32_t inUnit);

// A block word that holds one stored parameter. Parameter and word count from the bases a caller gives.
struct WordRow
{
    int32_t mParameter;
    int32_t mWord;
    WordOfValueFn mWordOf;  // IntegerWord, UnitWord, StoredFloatWord or a kind's own
    DisplayFn mDisplay;
    int32_t mUnit;
};

// A bit field of a block word that takes the low bits of one stored parameter.
struct FieldRow
{
    int32_t mParameter;
    int32_t mWord;
    int32_t mFirstBit;
    int32_t mBitCount;
    DisplayFn mDisplay;
    int32_t mUnit;
};

// Where a group of parameters (a zone, a slot, an output, a slice) starts in the record and in the block.
struct GroupBase
{
    int32_t mParameter;
    int32_t mWord;
};

// The group and the offset inside it of a parameter index among inCount groups of inStride parameters from
// inFirst; false outside them.
bool SplitGroups(int32_t inIndex, int32_t inFirst, int32_t inStride, int32_t inCount, int32_t& outGroup,
                 int32_t& outOffset);

// The whole-module side: every row, in row order.
void WriteWords(const WordRow* inRows, size_t inCount, const ConversionRecord& inRecord, ModuleDspBlock ioBlock,
                GroupBase inBase = {0, 0});
void PackFields(const FieldRow* inRows, size_t inCount, const ConversionRecord& inRecord, ModuleDspBlock ioBlock,
                GroupBase inBase = {0, 0});

// The one-parameter side: the row of inParameter (counted from inBase) writes its word or field, reports the
// word with its whole content and sets the display; the row found, or null (nothing changed).
const WordRow* ConvertWord(const WordRow* inRows, size_t inCount, int16_t inValue, int32_t inParameter,
                           ParameterToDspResult& ioResult, ModuleDspBlock ioBlock, GroupBase inBase = {0, 0});
const FieldRow* ConvertField(const FieldRow* inRows, size_t inCount, int16_t inValue, int32_t inParameter,
                             ParameterToDspResult& ioResult, ModuleDspBlock ioBlock, GroupBase inBase = {0, 0});

template <size_t N>
void WriteWords(const WordRow (&inRows)[N], const ConversionRecord& inRecord, ModuleDspBlock ioBlock,
                GroupBase inBase = {0, 0})
{
    WriteWords(inRows, N, inRecord, ioBlock, inBase);
}
template <size_t N>
void PackFields(const FieldRow (&inRows)[N], const ConversionRecord& inRecord, ModuleDspBlock ioBlock,
                GroupBase inBase = {0, 0})
{
    PackFields(inRows, N, inRecord, ioBlock, inBase);
}
template <size_t N>
const WordRow* ConvertWord(const WordRow (&inRows)[N], int16_t inValue, int32_t inParameter,
                           ParameterToDspResult& ioResult, ModuleDspBlock ioBlock, GroupBase inBase = {0, 0})
{
    return ConvertWord(inRows, N, inValue, inParameter, ioResult, ioBlock, inBase);
}
template <size_t N>
const FieldRow* ConvertField(const FieldRow (&inRows)[N], int16_t inValue, int32_t inParameter,
                             ParameterToDspResult& ioResult, ModuleDspBlock ioBlock, GroupBase inBase = {0, 0})
{
    return ConvertField(inRows, N, inValue, inParameter, ioResult, ioBlock, inBase);
}

}  // namespace ParameterFields
}  // namespace ParametersHelpers
}  // namespace UC
