// Random records and values for the modulation generators and the effects: every write stays inside the
// kind's block, on its own and inside an effect slot.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "ConversionCases.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/EffectSlotConversions.h"

using namespace UC;
using namespace UC::ParametersHelpers;
using ConversionCases::BlockBytes;
using ConversionTestKit::GuardedBlock;
using ConversionTestKit::TestRecord;

namespace {

// Stored values: anything a 16-bit word holds, with the ends and centre of the ranges and small selectors.
int16_t RandomValue(std::mt19937& ioRandom)
{
    static const int16_t kSpecial[] = {0, 1, -1, 2, 5, 7, 8128, 16256, 16257, 32767, -32768, -16256};
    switch (ioRandom() % 3) {
    case 0:
        return kSpecial[ioRandom() % (sizeof kSpecial / sizeof kSpecial[0])];
    case 1:
        return static_cast<int16_t>(ioRandom() % 16257);
    default:
        return static_cast<int16_t>(ioRandom());
    }
}

TestRecord RandomRecord(std::mt19937& ioRandom, ModuleKind inKind, int32_t inWords)
{
    TestRecord record(inWords, inKind);
    for (int32_t word = 3; word < inWords; ++word)
        record.Set(word, RandomValue(ioRandom));
    return record;
}

// What the conversions print while it lives: a write outside a block is reported there.
class ConsoleCapture
{
public:
    ConsoleCapture() { testing::internal::CaptureStdout(); }
    ~ConsoleCapture()
    {
        if (!mTaken)
            testing::internal::GetCapturedStdout();
    }
    std::string Take()
    {
        mTaken = true;
        return testing::internal::GetCapturedStdout();
    }

private:
    bool mTaken = false;
};

// A whole record of any length (a short one reads 0 past its end), then every parameter index, one after
// the other on the same block; in a slot (inBlockKind the slot's) the effect's indexes are shifted. Every
// reported word is one of the block's, nothing is written outside it, and unless inRefusalsExpected no
// write outside it is even attempted (it would be reported on the console).
testing::AssertionResult ConvertAtRandom(std::mt19937& ioRandom, ModuleKind inKind, ModuleKind inBlockKind,
                                         bool inRefusalsExpected = false)
{
    const bool inSlot = inBlockKind != inKind;
    const int32_t shift = inSlot ? kEffectParameterShift : 0;
    GuardedBlock block(BlockBytes(inBlockKind), static_cast<uint8_t>(ioRandom()));
    int32_t words = 3 + static_cast<int32_t>(ioRandom() % 48);
    if (inSlot && words < kEffectChunkWord + 2)
        words = kEffectChunkWord + 2;  // the slot's record holds the effect's kind at least
    TestRecord record = RandomRecord(ioRandom, inBlockKind, words);
    if (inSlot)
        record.Set(kEffectChunkWord + 1, static_cast<int16_t>(inKind << 8 | 0x02));
    ConsoleCapture console;
    ModuleToDsp(inBlockKind, record.View(), block.View());
    for (int32_t index = -2; index < 45 + shift; ++index) {
        ParameterToDspResult result;
        ParameterToDsp(inBlockKind, RandomValue(ioRandom), index, result, block.View());
        for (int32_t i = 0; i < result.Count(); ++i) {
            if (!block.View().HasWord(result.mWordIndexes[i]))
                return testing::AssertionFailure()
                       << "parameter " << index << " reports word " << int(result.mWordIndexes[i]);
        }
    }
    const std::string reports = console.Take();
    if (!block.GuardsIntact())
        return testing::AssertionFailure() << "written outside the block";
    if (inRefusalsExpected == reports.empty())
        return testing::AssertionFailure() << "console: \"" << reports.substr(0, 200) << "\"";
    return testing::AssertionSuccess();
}

const ModuleKind kKinds[] = {
    KIND_LFO,    KIND_VORTAN,     KIND_CVMODULATOR, KIND_CHORUS,  KIND_DELAY,     KIND_REVERB,  KIND_ANALOGDUALPHASER,
    KIND_WURVEL, KIND_BITCRUSHER, KIND_DISTORTION,  KIND_PARAMEQ, KIND_RINGMODFX, KIND_RINGMOD, KIND_VARSHIFT,
};
constexpr int kRounds = 300;

// Each kind on its own block, and placed in an effect slot where it fits the slot's window.
TEST(EffectModulationFuzz, RandomRecordsWriteOnlyInsideTheBlock)
{
    std::mt19937 random(0x5EED);
    for (ModuleKind kind : kKinds) {
        ASSERT_TRUE(HasConversion(kind)) << kind;
        const bool fitsASlot = BlockBytes(kind) <= BlockBytes(KIND_EFFECT) - 4 * kEffectBlockWord;
        for (int round = 0; round < kRounds; ++round) {
            ASSERT_TRUE(ConvertAtRandom(random, kind, kind)) << "kind " << kind;
            if (fitsASlot) {
                ASSERT_TRUE(ConvertAtRandom(random, kind, KIND_EFFECT)) << "kind " << kind << " in a slot";
            }
        }
    }
}

// A slot record naming a kind that has a conversion but whose block does not fit the slot's tail (a filter,
// the three-axis LFO, the sequence): the slot converts none of it, says so in one console line, and its tail
// stays as it was; random parameter changes of the effect then convert nothing either.
TEST(EffectModulationFuzz, AKindThatDoesNotFitTheSlotConvertsNothingInIt)
{
    std::mt19937 random(0xB16);
    for (ModuleKind kind : {KIND_FILTER, KIND_VORTAN, KIND_SEQUENCE}) {
        ASSERT_TRUE(HasConversion(kind)) << kind;
        const std::string line =
            "EffectModuleToDsp: kind " + std::to_string(kind) + " does not fit the effect slot, not converted\n";
        for (int round = 0; round < kRounds; ++round) {
            const uint8_t fill = static_cast<uint8_t>(random());
            GuardedBlock block(BlockBytes(KIND_EFFECT), fill);
            TestRecord record = RandomRecord(random, KIND_EFFECT, kEffectChunkWord + 2 + static_cast<int32_t>(random() % 30));
            record.Set(kEffectChunkWord + 1, static_cast<int16_t>(kind << 8 | 0x02));
            ConsoleCapture console;
            ModuleToDsp(KIND_EFFECT, record.View(), block.View());
            ASSERT_EQ(line, console.Take()) << "kind " << kind;
            for (int32_t byte = 4 * (kEffectBlockWord + 2); byte < BlockBytes(KIND_EFFECT); ++byte)
                ASSERT_EQ(fill, block.Bytes()[byte]) << "kind " << kind << " byte " << byte;
            ASSERT_TRUE(block.GuardsIntact());
            ASSERT_TRUE(ConvertAtRandom(random, kind, KIND_EFFECT, true)) << "kind " << kind;
        }
    }
}

}  // namespace
