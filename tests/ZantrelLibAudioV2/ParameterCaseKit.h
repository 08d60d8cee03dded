// Table rows for conversion tests: expected block words, and one-parameter changes with the words they report,
// their display value and unit.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ConversionTestKit.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParametersHelpers.h"

namespace ParameterCaseKit {

// The fill of a fresh test block, and the unit values and singles the tests use most.
constexpr uint8_t kFill = 0xEE;
constexpr uint32_t kFillWord = 0xEEEEEEEE;
constexpr uint32_t kU0 = 0x00000000;
constexpr uint32_t kU1 = 0x38810204;      // u(1) = 6.1515748e-05
constexpr uint32_t kU4064 = 0x3E7FFFFF;   // 0.24999999
constexpr uint32_t kU8128 = 0x3EFFFFFF;   // 0.49999997
constexpr uint32_t kU12192 = 0x3F3FFFFF;  // 0.74999994
constexpr uint32_t kU16256 = 0x3F7FFFFF;  // 0.99999994
constexpr uint32_t kHalf = 0x3F000000;
constexpr uint32_t kOne = 0x3F800000;

// What a result holds before the conversion: a NaN pattern and a unit no conversion gives.
constexpr uint32_t kUntouchedDisplay = 0x7FC0DEAD;
constexpr int32_t kUntouchedUnit = -77;

using Word = ConversionTestKit::BlockWord;
using ConversionTestKit::ExpectWords;

// One parameter change: the words it reports (in order, with their content), the display value and unit.
struct ParameterCase
{
    const char* mWhat;
    int32_t mIndex;
    int16_t mValue;
    std::vector<Word> mReported;
    uint32_t mDisplay = kUntouchedDisplay;
    int32_t mUnit = kUntouchedUnit;
};

inline UC::ParametersHelpers::ParameterToDspResult Convert(UC::ModuleKind inKind, int16_t inValue, int32_t inIndex,
                                                           UC::ModuleDspBlock ioBlock)
{
    return ConversionTestKit::ConvertParameter(inKind, inValue, inIndex, ioBlock, kUntouchedDisplay, kUntouchedUnit);
}

inline void ExpectResult(const UC::ParametersHelpers::ParameterToDspResult& inResult, const ParameterCase& inCase)
{
    SCOPED_TRACE(std::string(inCase.mWhat) + ", index " + std::to_string(inCase.mIndex) + ", value " +
                 std::to_string(inCase.mValue));
    ConversionTestKit::ExpectReported(inResult, inCase.mReported);
    if (testing::Test::HasFatalFailure())
        return;
    EXPECT_EQ(inResult.mDisplayValue.Bits(), inCase.mDisplay);
    EXPECT_EQ(inResult.mUnit, inCase.mUnit);
}

// Runs the change on the block and checks its result.
inline void ExpectCase(UC::ModuleKind inKind, const ParameterCase& inCase, UC::ModuleDspBlock ioBlock)
{
    ExpectResult(Convert(inKind, inCase.mValue, inCase.mIndex, ioBlock), inCase);
}

// Runs each change on a fresh block of inBytes filled with inFill, which it must not write past.
inline void ExpectCasesOnFreshBlocks(UC::ModuleKind inKind, const std::vector<ParameterCase>& inCases, int32_t inBytes,
                                     uint8_t inFill = kFill)
{
    for (const ParameterCase& c : inCases) {
        ConversionTestKit::GuardedBlock block(inBytes, inFill);
        ExpectCase(inKind, c, block.View());
        EXPECT_TRUE(block.GuardsIntact()) << c.mWhat;
    }
}

// Every word of the block other than those listed still holds inFill in each byte.
inline void ExpectOthersUntouched(const UC::ModuleDspBlock& inBlock, const std::vector<int32_t>& inWritten,
                                  uint8_t inFill)
{
    const uint32_t fill = inFill * 0x01010101u;
    for (int32_t word = 0; word < inBlock.WordCount(); ++word) {
        bool written = false;
        for (int32_t index : inWritten)
            written = written || index == word;
        if (!written) {
            EXPECT_EQ(inBlock.Word(word), fill) << "word " << word;
        }
    }
}

}  // namespace ParameterCaseKit
