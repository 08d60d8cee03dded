// Random records, block contents and changes of the tone-source, filter and envelope kinds stay inside their blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "ConversionTestKit.h"
#include "Generated/KALVEX/ModulesConf.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParametersHelpers.h"

using namespace UC;
using namespace UC::ParametersHelpers;
using ConversionTestKit::GuardedBlock;

namespace {

constexpr ModuleKind kKinds[] = {KIND_OSCILLATOR, KIND_WAVETABLEOSC, KIND_TONEWHEELS, KIND_FILTER,
                                 KIND_ENVELOPE,   KIND_ENV2D,        KIND_JOYMIXER};
// With 24 changes a round this makes 9600 changes for each kind.
constexpr int kRounds = 400;
constexpr int kChangesPerRound = 24;
// Parameter indexes are drawn from -4 to 40, so some fall outside even the longest record.
constexpr int32_t kLongestRecord = 40;

// Stored values at the edges of the scales, beside fully random ones.
constexpr int16_t kEdgeValues[] = {0, 1, -1, 2, 3, 7, 8, 9, 8128, 16256, 16257, 32767, -32768, -8128};

// One engine feeds all draws of a test, so a fixed seed repeats the same run with the same
// standard library. Adding a draw or a kind shifts everything drawn after it.
class Source
{
public:
    explicit Source(uint32_t inSeed) : mEngine(inSeed) {}

    // Both ends are included, and inLow must not exceed inHigh.
    int32_t Between(int32_t inLow, int32_t inHigh)
    {
        return std::uniform_int_distribution<int32_t>(inLow, inHigh)(mEngine);
    }
    int16_t Value()
    {
        // About half of the values come from the edge list; a uniform draw over 65536 values would
        // seldom hit them.
        if (Between(0, 1) == 0)
            return kEdgeValues[Between(0, static_cast<int32_t>(sizeof kEdgeValues / sizeof kEdgeValues[0]) - 1)];
        return static_cast<int16_t>(Between(-32768, 32767));
    }
    uint8_t Byte() { return static_cast<uint8_t>(Between(0, 255)); }

private:
    std::mt19937 mEngine;
};

struct Outcome
{
    std::string mConsole;
    // Stays 0 when no change reports a word.
    int32_t mHighestReportedWord = 0;
};

// Converts one random record into a block of random content, then changes random parameters.
Outcome ConvertRandomly(ModuleKind inKind, int32_t inBlockBytes, Source& ioSource, GuardedBlock& ioBlock)
{
    Outcome outcome;
    // The length may be 0, so empty records are covered too.
    std::vector<int16_t> words(static_cast<size_t>(ioSource.Between(0, kLongestRecord)));
    for (int16_t& word : words)
        word = ioSource.Value();
    // inBlockBytes must not exceed the size of ioBlock, or this loop itself would overwrite the
    // guard bytes.
    for (int32_t i = 0; i < inBlockBytes; ++i)
        ioBlock.Bytes()[i] = ioSource.Byte();

    // Only one capture can be open at a time, so it has to be closed below before the next round
    // starts.
    testing::internal::CaptureStdout();
    ModuleToDsp(inKind, ConversionRecord(words.data(), static_cast<int32_t>(words.size())), ioBlock.View());
    for (int change = 0; change < kChangesPerRound; ++change) {
        ParameterToDspResult result;
        ParameterToDsp(inKind, ioSource.Value(), ioSource.Between(-4, 40), result, ioBlock.View());
        for (int32_t i = 0; i < result.Count(); ++i)
            outcome.mHighestReportedWord = std::max<int32_t>(outcome.mHighestReportedWord, result.mWordIndexes[i]);
    }
    outcome.mConsole = testing::internal::GetCapturedStdout();
    return outcome;
}

TEST(ToneFilterEnvelopeFuzzTest, RandomRecordsAndChangesStayInsideTheirBlocks)
{
    Source source(0x5EED0001u);
    for (ModuleKind kind : kKinds) {
        const int32_t bytes = ModulesConf::GetModuleBlockSize(kind);
        // A kind without a block would leave the rounds below with nothing to test.
        ASSERT_GT(bytes, 0) << kind;
        for (int round = 0; round < kRounds; ++round) {
            GuardedBlock block(bytes);
            const Outcome outcome = ConvertRandomly(kind, bytes, source, block);
            ASSERT_TRUE(block.GuardsIntact()) << "kind " << kind << " round " << round;
            // Within its own block a conversion never even asks for a word outside it.
            ASSERT_EQ(outcome.mConsole.find("ASSERT"), std::string::npos) << "kind " << kind << ": " << outcome.mConsole;
            ASSERT_LT(outcome.mHighestReportedWord, block.View().WordCount()) << kind;
        }
    }
}

// Only the guards are checked here: in a block that is too short, a conversion may well ask for
// words outside it, so the console text and reported indexes are ignored.
TEST(ToneFilterEnvelopeFuzzTest, BlocksShorterThanTheKindsAreNotWrittenBeyond)
{
    Source source(0x5EED0002u);
    for (ModuleKind kind : kKinds) {
        const int32_t bytes = ModulesConf::GetModuleBlockSize(kind);
        for (int round = 0; round < kRounds / 8; ++round) {
            // The size may be 0 or end in the middle of a word, such as 7 bytes.
            const int32_t shortBytes = source.Between(0, bytes - 1);
            GuardedBlock block(shortBytes);
            ConvertRandomly(kind, shortBytes, source, block);
            ASSERT_TRUE(block.GuardsIntact()) << "kind " << kind << " bytes " << shortBytes;
        }
    }
}

}  // namespace
