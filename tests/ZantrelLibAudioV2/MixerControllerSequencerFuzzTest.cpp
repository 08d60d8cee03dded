// Random records and parameter changes for the amplifier, mixer, controller, multi, zones and sequencer kinds:
// nothing is written outside the block, whatever the record holds or however small the block is.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "ConversionTestKit.h"
#include "Generated/KALVEX/ModuleDspBlocks.h"
#include "Generated/KALVEX/ModulesConf.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/AmplifierMixerConversions.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/MultiZonesConversions.h"

using namespace UC;
using namespace UC::ParametersHelpers;
using ConversionTestKit::GuardedBlock;

namespace {

// The size of this kind's block is looked up by module id, that of the others by kind.
constexpr int32_t kTovrin3ModuleId = 79;

struct FuzzedKind
{
    ModuleKind mKind;
    // The full size, which bounds the reported words even when a shorter block is passed in.
    int32_t mBlockBytes;
};

const FuzzedKind kFuzzedKinds[] = {
    {KIND_VCA, ModulesConf::GetModuleBlockSize(KIND_VCA)},
    {KIND_MINIMIXER, ModulesConf::GetModuleBlockSize(KIND_MINIMIXER)},
    {KIND_FXMIXER, ModulesConf::GetModuleBlockSize(KIND_FXMIXER)},
    {KIND_GLOBALKERNELLEVELS, ModulesConf::GetModuleBlockSize(KIND_GLOBALKERNELLEVELS)},
    {KIND_GLOBALKERNELSETTINGS, ModulesConf::GetModuleBlockSize(KIND_GLOBALKERNELSETTINGS)},
    {KIND_KEYBOARD, ModulesConf::GetModuleBlockSize(KIND_KEYBOARD)},
    {KIND_PROGINPUTS, ModulesConf::GetModuleBlockSize(KIND_PROGINPUTS)},
    {KIND_ADVJOYSTICK, ModulesConf::GetModuleBlockSize(KIND_ADVJOYSTICK)},
    {KIND_PROGRAMHEADER, ModulesConf::GetModuleBlockSize(KIND_PROGRAMHEADER)},
    {KIND_ARPEGGIO, ModulesConf::GetModuleBlockSize(KIND_ARPEGGIO)},
    {KIND_TOVRIN3SPEC, ModuleDspBlocks::GetBlockSize(kTovrin3ModuleId)},
    {KIND_ZONESCONFIG, ModulesConf::GetModuleBlockSize(KIND_ZONESCONFIG)},
    {KIND_MULTI, ModulesConf::GetModuleBlockSize(KIND_MULTI)},
    {KIND_SEQUENCER, ModulesConf::GetModuleBlockSize(KIND_SEQUENCER)},
    {KIND_SEQUENCE, ModulesConf::GetModuleBlockSize(KIND_SEQUENCE)},
};

// Converts random records into a block of inBytes and random changes into it, checking the guard bytes and that
// every reported word lies in the kind's block.
void FuzzKind(std::mt19937& ioRandom, const FuzzedKind& inKind, int32_t inBytes)
{
    // Starts at 0, so empty and cut-off records occur too.
    std::uniform_int_distribution<int32_t> recordWords(0, 220);
    std::uniform_int_distribution<int32_t> word(-32768, 32767);
    // Covers negative indexes and some past the longest record of 220 words.
    std::uniform_int_distribution<int32_t> index(-8, 300);
    std::uniform_int_distribution<int32_t> byte(0, 255);
    for (int32_t round = 0; round < 60; ++round) {
        std::vector<int16_t> record(static_cast<size_t>(recordWords(ioRandom)));
        for (int16_t& w : record)
            w = static_cast<int16_t>(word(ioRandom));
        const ConversionRecord view(record.data(), static_cast<int32_t>(record.size()));
        // The fill is random because a change can depend on what the block already holds.
        GuardedBlock block(inBytes, static_cast<uint8_t>(byte(ioRandom)));
        ModuleToDsp(inKind.mKind, view, block.View());
        if (inKind.mKind == KIND_MULTI)
            MultiSlotsToDsp(view, block.View());
        // Changes pile up in one block, so each meets the state left by those before it.
        for (int32_t change = 0; change < 40; ++change) {
            const ParameterToDspResult result =
                ConversionTestKit::ConvertParameter(inKind.mKind, static_cast<int16_t>(word(ioRandom)),
                                                    index(ioRandom), block.View());
            // Must precede the loop, which indexes mWordIndexes up to this count.
            ASSERT_LE(result.Count(), ParameterToDspResult::kMaxWords);
            for (int32_t i = 0; i < result.Count(); ++i) {
                // The limit is the kind's full block, not inBytes: even with an empty block a
                // change may report a word that the kind has. kVcaUnnamedParameter is the one
                // index accepted beyond it.
                const bool inBlock = result.mWordIndexes[i] < inKind.mBlockBytes / 4;
                ASSERT_TRUE(inBlock || result.mWordIndexes[i] == kVcaUnnamedParameter)
                    << "kind " << inKind.mKind << " reports word " << int(result.mWordIndexes[i]);
            }
        }
        ASSERT_TRUE(block.GuardsIntact()) << "kind " << inKind.mKind << ", " << inBytes << " bytes";
    }
}

TEST(MixerControllerSequencerFuzzTest, RandomRecordsAndChangesStayInsideTheBlock)
{
    // The fixed seed makes a failure repeatable with the same standard library. The kinds share
    // one generator, so a new kind or an extra draw changes the values of those that follow.
    std::mt19937 random(20240611);
    // Random targets and short blocks are reported: keep the reports off the test's output.
    testing::internal::CaptureStdout();
    for (const FuzzedKind& kind : kFuzzedKinds) {
        // A size of 0 would also turn the last of the shorter sizes into -4.
        ASSERT_GT(kind.mBlockBytes, 0) << kind.mKind;
        FuzzKind(random, kind, kind.mBlockBytes);
        // With the full size this makes 6 sizes of 60 records and 40 changes, 14400 changes per
        // kind. The last size is one word short, where a bound that is off by one word shows up.
        for (int32_t shorter : {0, 4, 8, kind.mBlockBytes / 2, kind.mBlockBytes - 4})
            FuzzKind(random, kind, shorter);
    }
    // Ends the capture and drops the text; guard bytes and word indexes decide the outcome.
    testing::internal::GetCapturedStdout();
}

}  // namespace
