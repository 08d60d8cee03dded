// Table rows for conversion tests: a record fixture, the block words it gives and one-parameter changes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "ConversionTestKit.h"
#include "Generated/KALVEX/ModulesConf.h"

namespace ConversionCases {

// Fill of a fresh block, so that words a conversion leaves alone are seen to keep their content.
constexpr uint8_t kFill = 0xEE;
constexpr uint32_t kUntouched = 0xEEEEEEEEu;
// What a change that gives no display value leaves in the result.
constexpr uint32_t kKeptDisplay = 0x12345678u;
constexpr int32_t kKeptUnit = 77;

using Word = ConversionTestKit::BlockWord;
using ConversionTestKit::ExpectWords;

// A one-parameter change and what it reports: words in report order, display pattern and unit.
struct Change
{
    int16_t mValue;
    int32_t mParameter;
    std::vector<Word> mReported;
    uint32_t mDisplay;
    int32_t mUnit;
};

// A record (parameter, stored value) converted whole, the block words expected, then changes applied in order.
struct KindCase
{
    const char* mName;
    UC::ModuleKind mKind;
    std::vector<std::pair<int32_t, int16_t>> mRecord;
    std::vector<Word> mBlock;
    std::vector<Change> mChanges;
};

// The kind's block size; the kinds without a block of their own get an effect slot's window of 26 words.
inline int32_t BlockBytes(UC::ModuleKind inKind)
{
    const int32_t bytes = UC::ModulesConf::GetModuleBlockSize(inKind);
    return bytes != 0 ? bytes : 104;
}

inline ConversionTestKit::TestRecord MakeRecord(UC::ModuleKind inKind,
                                                const std::vector<std::pair<int32_t, int16_t>>& inValues)
{
    ConversionTestKit::TestRecord record(40, inKind);
    for (const auto& value : inValues)
        record.Set(value.first, value.second);
    return record;
}

inline UC::ParametersHelpers::ParameterToDspResult Convert(UC::ModuleKind inKind, int16_t inValue, int32_t inParameter,
                                                           UC::ModuleDspBlock ioBlock)
{
    return ConversionTestKit::ConvertParameter(inKind, inValue, inParameter, ioBlock, kKeptDisplay, kKeptUnit);
}

// The change's reports, display and unit; each reported word is what the block now holds, and every
// word that is not reported keeps its content.
inline void ExpectChange(UC::ModuleKind inKind, UC::ModuleDspBlock ioBlock, const Change& inChange)
{
    SCOPED_TRACE(testing::Message() << "parameter " << inChange.mParameter << " value " << inChange.mValue);
    std::vector<uint32_t> before;
    for (int32_t word = 0; word < ioBlock.WordCount(); ++word)
        before.push_back(ioBlock.Word(word));
    const UC::ParametersHelpers::ParameterToDspResult result =
        Convert(inKind, inChange.mValue, inChange.mParameter, ioBlock);
    ConversionTestKit::ExpectReported(result, inChange.mReported);
    if (testing::Test::HasFatalFailure())
        return;
    for (const Word& reported : inChange.mReported) {
        EXPECT_EQ(ioBlock.Word(reported.mIndex), reported.mBits) << "word " << reported.mIndex;
        before[static_cast<size_t>(reported.mIndex)] = reported.mBits;
    }
    for (int32_t word = 0; word < ioBlock.WordCount(); ++word)
        EXPECT_EQ(ioBlock.Word(word), before[static_cast<size_t>(word)]) << "unreported word " << word;
    EXPECT_EQ(result.mDisplayValue.Bits(), inChange.mDisplay) << std::hex << result.mDisplayValue.Bits();
    EXPECT_EQ(result.mUnit, inChange.mUnit);
}

// A change that converts nothing: no word reported or changed, the kept display and unit untouched.
inline Change NoChange(int32_t inParameter, int16_t inValue = 8128)
{
    return {inValue, inParameter, {}, kKeptDisplay, kKeptUnit};
}

inline void RunKindCase(const KindCase& inCase)
{
    SCOPED_TRACE(inCase.mName);
    ConversionTestKit::GuardedBlock block(BlockBytes(inCase.mKind), kFill);
    const ConversionTestKit::TestRecord record = MakeRecord(inCase.mKind, inCase.mRecord);
    UC::ParametersHelpers::ModuleToDsp(inCase.mKind, record.View(), block.View());
    ExpectWords(block.View(), inCase.mBlock);
    for (const Change& change : inCase.mChanges)
        ExpectChange(inCase.mKind, block.View(), change);
    EXPECT_TRUE(block.GuardsIntact());
}

// A single printed with as many significant digits as the decimal of a worked value.
inline std::string Printed(uint32_t inBits, int inDigits)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.*g", inDigits,
                  static_cast<double>(UC::SoftSingle::FromBits(inBits).ToHostFloat()));
    return text;
}

}  // namespace ConversionCases
