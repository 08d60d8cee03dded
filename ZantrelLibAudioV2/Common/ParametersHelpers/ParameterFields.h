// Rows that say how stored parameters fill the words and bit fields of a block, read by both conversions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "ZantrelLibAudioV2/Common/ParametersHelpers/ConversionCurves.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParametersHelpers.h"

namespace UC {
namespace ParametersHelpers {

namespace ParameterFields {
constexpr SoftSingle kZero = SoftSingle::FromBits(0x00000000);
constexpr SoftSingle kHalf = SoftSingle::FromBits(0x3F000000);
constexpr SoftSingle kOne = SoftSingle::FromBits(0x3F800000);
constexpr SoftSingle kTwo = SoftSingle::FromBits(0x40000000);
}  // namespace ParameterFields

using WordOfValueFn = uint32_t (*)(int16_t inValue);
// The display value of a one-parameter change from the stored value and what it wrote (the word, or the
// field's new content for a bit field).
using DisplayFn = SoftSingle (*)(int16_t inValue, uint32_t inWritten);

constexpr int32_t kUnitUntouched = -1;

// Which conversion writes a row.
enum class RulePath : uint8_t
{
    kBoth,
    kWholeModule,
    kOneParameter,
};

// Parameters mParameter .. + mCount - 1 set words mWord .. + mCount - 1 (or, with mBitCount, the bit field
// mFirstBit .. of word mWord takes the low bits of the one parameter). Parameter and word count from the bases
// a caller gives. The one-parameter path reports the word and sets the display value (unless mDisplay is null)
// and the unit (unless kUnitUntouched).
struct ParameterRow
{
    int32_t mParameter;
    int32_t mWord;
    WordOfValueFn mWordOf;  // null for a bit field
    DisplayFn mDisplay;
    int32_t mUnit;
    RulePath mPath = RulePath::kBoth;
    int32_t mCount = 1;
    int32_t mFirstBit = 0;
    int32_t mBitCount = 0;
};

// inCount parameters from inFirstParameter into as many words from inFirstWord.
constexpr ParameterRow WordRun(int32_t inFirstParameter, int32_t inCount, int32_t inFirstWord, WordOfValueFn inWordOf,
                               DisplayFn inDisplay, int32_t inUnit)
{
    return {inFirstParameter, inFirstWord, inWordOf, inDisplay, inUnit, RulePath::kBoth, inCount, 0, 0};
}
// A bit field of a block word that takes the low bits of one stored parameter.
constexpr ParameterRow BitField(int32_t inParameter, int32_t inWord, int32_t inFirstBit, int32_t inBitCount,
                                DisplayFn inDisplay, int32_t inUnit, RulePath inPath = RulePath::kBoth)
{
    return {inParameter, inWord, nullptr, inDisplay, inUnit, inPath, 1, inFirstBit, inBitCount};
}

// Word contents.
uint32_t UnitWord(int16_t inStored);         // u(v)
uint32_t IntegerWord(int16_t inStored);      // int v
uint32_t StoredFloatWord(int16_t inStored);  // float(v)
template <SoftSingle (*Curve)(SoftSingle)>
uint32_t UnitCurveWord(int16_t inStored)
{
    return Curve(ScaleParameterValue(inStored)).Bits();
}

// Display values.
SoftSingle WordDisplay(int16_t inStored, uint32_t inWritten);           // the word itself
SoftSingle StoredValueDisplay(int16_t inStored, uint32_t inWritten);    // float(v)
SoftSingle StoredNearestDisplay(int16_t inStored, uint32_t inWritten);  // float(v) [n]
SoftSingle IntegerWordDisplay(int16_t inStored, uint32_t inWritten);    // float(word), also a field's content
SoftSingle UnsignedWordDisplay(int16_t inStored, uint32_t inWritten);   // the word read as unsigned [n]
SoftSingle LevelDbDisplay(int16_t inStored, uint32_t inWritten);        // LevelDb of the unit value written
template <SoftSingle (*Curve)(SoftSingle)>
SoftSingle UnitCurveDisplay(int16_t inStored, uint32_t)
{
    return Curve(ScaleParameterValue(inStored));
}

// Sets the display value (when inDisplay gives one) and the unit (unless kUnitUntouched).
void SetDisplay(ParameterToDspResult& ioResult, DisplayFn inDisplay, int16_t inValue, uint32_t inWritten,
                int32_t inUnit);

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

// The whole-module side: every word and field of the rows it owns, in row order.
void WriteParameterRows(const ParameterRow* inRows, size_t inCount, const ConversionRecord& inRecord,
                        ModuleDspBlock ioBlock, GroupBase inBase = {0, 0});
// The one-parameter side: every row that the path owns for inParameter (counted from inBase), in row order,
// writes its word or field, reports the word with its whole content and sets the display; the first such
// row, or null (nothing changed).
const ParameterRow* ConvertParameterRow(const ParameterRow* inRows, size_t inCount, int16_t inValue,
                                        int32_t inParameter, ParameterToDspResult& ioResult, ModuleDspBlock ioBlock,
                                        GroupBase inBase = {0, 0});

template <typename Rows>
void WriteParameterRows(const Rows& inRows, const ConversionRecord& inRecord, ModuleDspBlock ioBlock,
                        GroupBase inBase = {0, 0})
{
    WriteParameterRows(std::data(inRows), std::size(inRows), inRecord, ioBlock, inBase);
}
template <typename Rows>
const ParameterRow* ConvertParameterRow(const Rows& inRows, int16_t inValue, int32_t inParameter,
                                        ParameterToDspResult& ioResult, ModuleDspBlock ioBlock,
                                        GroupBase inBase = {0, 0})
{
    return ConvertParameterRow(std::data(inRows), std::size(inRows), inValue, inParameter, ioResult, ioBlock, inBase);
}

}  // namespace ParametersHelpers
}  // namespace UC
