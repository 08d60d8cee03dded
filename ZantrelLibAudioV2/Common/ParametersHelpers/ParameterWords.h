// Parameters that set one block word from their stored value alone, as table rows shared by both conversions.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParameterWordRules.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParametersHelpers.h"

namespace UC {
namespace ParametersHelpers {

using WordOfValueFn = uint32_t (*)(int16_t inValue);

// What a one-parameter conversion shows for a row.
enum class DisplayOf : uint8_t
{
    kUntouched,
    kWord,                  // the new word, a single
    kValue,                 // the stored value as a single (exact for 16-bit values)
    kUnsignedValueNearest,  // the stored value read as unsigned 32-bit, converted to nearest
};

constexpr int32_t kUnitUntouched = -1;

// Parameters inFirstParameter .. + inCount - 1 set words inFirstWord .. + inCount - 1.
struct ParameterWordRow
{
    int32_t mFirstParameter;
    int32_t mCount;
    int32_t mFirstWord;
    WordOfValueFn mWordOf;
    DisplayOf mDisplay;
    int32_t mUnit;  // kUnitUntouched leaves the unit as it is
};

// Every word of the rows from the record's parameters.
void WriteParameterWords(const ParameterWordRow* inRows, size_t inCount, const ConversionRecord& inRecord,
                         ModuleDspBlock ioBlock);
// The word of the row that holds the parameter, reported with its display and unit; false when no row does.
bool ConvertParameterWord(const ParameterWordRow* inRows, size_t inCount, int16_t inValue, int32_t inParameterIndex,
                          ParameterToDspResult& ioResult, ModuleDspBlock ioBlock);

template <size_t N>
void WriteParameterWords(const ParameterWordRow (&inRows)[N], const ConversionRecord& inRecord, ModuleDspBlock ioBlock)
{
    WriteParameterWords(inRows, N, inRecord, ioBlock);
}
template <size_t N>
bool ConvertParameterWord(const ParameterWordRow (&inRows)[N], int16_t inValue, int32_t inParameterIndex,
                          ParameterToDspResult& ioResult, ModuleDspBlock ioBlock)
{
    return ConvertParameterWord(inRows, N, inValue, inParameterIndex, ioResult, ioBlock);
}

// u(v - 8128), the difference taken as a signed 16-bit value: -0.5 .. +0.5 around the middle value.
SoftSingle CentredUnit(int16_t inValue);

}  // namespace ParametersHelpers
}  // namespace UC
