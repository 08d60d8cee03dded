// Table-driven checks of conversions: whole records against every block word, one-parameter changes
// against their reports, display, unit and every word of the block.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

#include "ConversionTestKit.h"

namespace ConversionCaseTable {

constexpr uint8_t kFillByte = 0xEE;
constexpr uint32_t kFillWord = 0xEEEEEEEE;
// What a conversion that leaves the display value or unit alone hands back.
constexpr uint32_t kUntouchedDisplay = 0x7FC0BEEF;
constexpr int32_t kUntouchedUnit = 77;

struct WordValue
{
    int32_t mWord;
    int16_t mValue;
};

using WordBits = ConversionTestKit::BlockWord;

// A record (version, then its parameter words) and every block word it must produce; the words not
// listed keep the fill.
struct RecordCase
{
    const char* mName;
    int32_t mVersion;
    std::vector<WordValue> mRecord;
    std::vector<WordBits> mBlock;
};

inline ConversionTestKit::TestRecord MakeRecord(UC::ModuleKind inKind, int32_t inWords, int32_t inVersion,
                                                const std::vector<WordValue>& inValues)
{
    ConversionTestKit::TestRecord record(inWords, inKind, inVersion);
    for (const WordValue& value : inValues)
        record.Set(value.mWord, value.mValue);
    return record;
}

// The block of a record converted whole into a filled block.
inline ConversionTestKit::GuardedBlock ConvertRecord(UC::ModuleKind inKind, int32_t inBlockBytes, int32_t inRecordWords,
                                                     int32_t inVersion, const std::vector<WordValue>& inValues)
{
    const ConversionTestKit::TestRecord record = MakeRecord(inKind, inRecordWords, inVersion, inValues);
    ConversionTestKit::GuardedBlock block(inBlockBytes, kFillByte);
    UC::ParametersHelpers::ModuleToDsp(inKind, record.View(), block.View());
    return block;
}

inline void ExpectBlockWords(ConversionTestKit::GuardedBlock& inBlock, const std::map<int32_t, uint32_t>& inExpected,
                             const char* inName)
{
    UC::ModuleDspBlock view = inBlock.View();
    for (int32_t w = 0; w < view.WordCount(); ++w) {
        const auto expected = inExpected.find(w);
        EXPECT_EQ(view.Word(w), expected != inExpected.end() ? expected->second : kFillWord)
            << inName << ": word " << w;
    }
    EXPECT_TRUE(inBlock.GuardsIntact()) << inName;
}

inline void ExpectRecordCases(UC::ModuleKind inKind, int32_t inBlockBytes, int32_t inRecordWords,
                              const std::vector<RecordCase>& inCases)
{
    for (const RecordCase& c : inCases) {
        ConversionTestKit::GuardedBlock block =
            ConvertRecord(inKind, inBlockBytes, inRecordWords, c.mVersion, c.mRecord);
        std::map<int32_t, uint32_t> expected;
        for (const WordBits& word : c.mBlock)
            expected[word.mIndex] = word.mBits;
        ExpectBlockWords(block, expected, c.mName);
    }
}

// One parameter changed in the block of a base record: the reported words in order, the display value
// and unit, the words changed without a report; every other word keeps its content.
struct ParameterCase
{
    const char* mName;
    int32_t mBase;  // index of the base record in the test's list
    int32_t mIndex;
    int16_t mValue;
    std::vector<WordBits> mReported;
    uint32_t mDisplay;
    int32_t mUnit;
    std::vector<WordBits> mUnreported;
};

struct BaseRecord
{
    int32_t mVersion;
    std::vector<WordValue> mRecord;
};

inline void ExpectParameterCases(UC::ModuleKind inKind, int32_t inBlockBytes, int32_t inRecordWords,
                                 const std::vector<BaseRecord>& inBases, const std::vector<ParameterCase>& inCases)
{
    for (const ParameterCase& c : inCases) {
        const BaseRecord& base = inBases.at(static_cast<size_t>(c.mBase));
        ConversionTestKit::GuardedBlock block =
            ConvertRecord(inKind, inBlockBytes, inRecordWords, base.mVersion, base.mRecord);
        std::map<int32_t, uint32_t> expected;
        for (int32_t w = 0; w < block.View().WordCount(); ++w)
            expected[w] = block.View().Word(w);

        const UC::ParametersHelpers::ParameterToDspResult result = ConversionTestKit::ConvertParameter(
            inKind, c.mValue, c.mIndex, block.View(), kUntouchedDisplay, kUntouchedUnit);
        {
            SCOPED_TRACE(c.mName);
            ConversionTestKit::ExpectReported(result, c.mReported);
        }
        if (testing::Test::HasFatalFailure())
            return;
        for (const WordBits& word : c.mReported)
            expected[word.mIndex] = word.mBits;
        for (const WordBits& word : c.mUnreported)
            expected[word.mIndex] = word.mBits;
        EXPECT_EQ(result.mDisplayValue.Bits(), c.mDisplay) << c.mName << ": display";
        EXPECT_EQ(result.mUnit, c.mUnit) << c.mName << ": unit";
        ExpectBlockWords(block, expected, c.mName);
    }
}

}  // namespace ConversionCaseTable
