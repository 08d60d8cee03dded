// Fixtures for conversion tests: a module record, a block with guard bytes around it, and one-parameter calls.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParametersHelpers.h"

namespace ConversionTestKit {

// A module record: header words for (level, version, instance, kind) and its size, then its words.
class TestRecord
{
public:
    TestRecord(int32_t inWords, int32_t inKind, int32_t inVersion = 1, int32_t inLevel = 0, int32_t inInstance = 0)
        : mWords(static_cast<size_t>(inWords), 0)
    {
        mWords[0] = static_cast<int16_t>(inLevel | inVersion << 8);
        mWords[1] = static_cast<int16_t>(inInstance | inKind << 8);
        mWords[2] = static_cast<int16_t>(inWords);
    }
    TestRecord& Set(int32_t inWord, int16_t inValue)
    {
        mWords.at(static_cast<size_t>(inWord)) = inValue;
        return *this;
    }
    int16_t* Words() { return mWords.data(); }
    UC::ConversionRecord View() const
    {
        return UC::ConversionRecord(mWords.data(), static_cast<int32_t>(mWords.size()));
    }

private:
    std::vector<int16_t> mWords;
};

// A block of inBytes between guard bytes; GuardsIntact tells whether anything was written outside it.
class GuardedBlock
{
public:
    static constexpr size_t kGuard = 64;
    static constexpr uint8_t kGuardByte = 0xA5;

    explicit GuardedBlock(int32_t inBytes, uint8_t inFill = 0)
        : mBytes(inBytes), mStorage(static_cast<size_t>(inBytes) + 2 * kGuard, kGuardByte)
    {
        std::memset(mStorage.data() + kGuard, inFill, static_cast<size_t>(inBytes));
    }
    UC::ModuleDspBlock View() { return UC::ModuleDspBlock(Bytes(), mBytes); }
    uint8_t* Bytes() { return mStorage.data() + kGuard; }
    bool GuardsIntact() const
    {
        for (size_t i = 0; i < kGuard; ++i)
            if (mStorage[i] != kGuardByte || mStorage[kGuard + static_cast<size_t>(mBytes) + i] != kGuardByte)
                return false;
        return true;
    }

private:
    int32_t mBytes;
    std::vector<uint8_t> mStorage;
};

// A block word and its content.
struct BlockWord
{
    int32_t mIndex;
    uint32_t mBits;
};

// One parameter through the kind's table entry, with zeroed word indexes and the display value and unit the
// result holds before, so that a conversion that leaves them alone is seen to.
inline UC::ParametersHelpers::ParameterToDspResult ConvertParameter(UC::ModuleKind inKind, int16_t inValue,
                                                                    int32_t inIndex, UC::ModuleDspBlock ioBlock,
                                                                    uint32_t inDisplayBefore = 0,
                                                                    int32_t inUnitBefore = 0)
{
    UC::ParametersHelpers::ParameterToDspResult result;
    result.mDisplayValue = UC::SoftSingle::FromBits(inDisplayBefore);
    result.mUnit = inUnitBefore;
    UC::ParametersHelpers::ParameterToDsp(inKind, inValue, inIndex, result, ioBlock);
    return result;
}

// The result reports inReported, in order and with their content (a fatal failure when the count differs).
inline void ExpectReported(const UC::ParametersHelpers::ParameterToDspResult& inResult,
                           const std::vector<BlockWord>& inReported)
{
    ASSERT_EQ(inResult.Count(), static_cast<int32_t>(inReported.size()));
    for (size_t i = 0; i < inReported.size(); ++i) {
        EXPECT_EQ(inResult.mWordIndexes[i], inReported[i].mIndex) << "report " << i;
        EXPECT_EQ(inResult.mWords[i], inReported[i].mBits) << std::hex << "report " << i;
    }
}

inline void ExpectWords(const UC::ModuleDspBlock& inBlock, const std::vector<BlockWord>& inWords)
{
    for (const BlockWord& word : inWords)
        EXPECT_EQ(inBlock.Word(word.mIndex), word.mBits) << std::hex << "word " << std::dec << word.mIndex;
}

}  // namespace ConversionTestKit
