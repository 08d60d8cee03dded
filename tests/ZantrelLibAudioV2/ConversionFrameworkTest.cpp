// The conversion framework: the two tables by kind, kinds that convert to nothing, and the effect slot.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ConversionTestKit.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/EffectSlotConversions.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParametersHelpers.h"

using namespace UC;
using namespace UC::ParametersHelpers;
using ConversionTestKit::ConvertParameter;
using ConversionTestKit::GuardedBlock;
using ConversionTestKit::TestRecord;

namespace {

// Exercises dispatch by module kind: a whole record fills a block through ModuleToDsp, and a
// single value changes it through ParameterToDsp and reports the words it touched. Blocks are
// filled with a known byte first, so a stray write is visible. The slot tests place an effect in
// the record, then run the real table or one whose entries all lead to a spy. The spy writes to
// the shared sSpy, which has to be reset before a conversion whose calls are counted. The last
// test covers the limits of the report itself.
constexpr uint32_t kUnitOfTop = 0x3F7FFFFF;  // u(16256) = 0.99999994

TEST(ConversionTablesTest, KindsWithoutTheirConversionYetConvertToNothing)
{
    // Holds for every kind whose family has not registered it yet, and for the do-nothing kinds for good.
    TestRecord record(200, 0);
    // Words 0 to 2 are the record's header and stay as built. The others get distinct nonzero
    // values, the largest 199 * 81 = 16119, which still fits 16 bits.
    for (int32_t w = 3; w < 200; ++w)
        record.Set(w, static_cast<int16_t>(w * 81));
    std::vector<ModuleKind> pending;
    for (ModuleKind kind = 0; kind < MAX_MODULE_KIND; ++kind) {
        // The kinds are chosen at run time, so one that gains a conversion drops out of this test
        // without an edit here.
        if (HasConversion(kind))
            continue;
        pending.push_back(kind);
        GuardedBlock block(600, 0x5A);
        ModuleToDsp(kind, record.View(), block.View());
        for (int32_t index = 0; index < 60; ++index) {
            for (int16_t value : {int16_t(0), int16_t(8128), int16_t(16256), int16_t(-1)}) {
                // The result is passed in and changed in place, so it is rebuilt for each call
                // with marker values. A conversion that set the display or unit without reporting
                // a word would be caught.
                ParameterToDspResult result;
                result.mDisplayValue = SoftSingle::FromBits(0x12345678);
                result.mUnit = 77;
                ParameterToDsp(kind, value, index, result, block.View());
                EXPECT_EQ(result.Count(), 0) << "kind " << kind << " index " << index;
                EXPECT_EQ(result.mDisplayValue.Bits(), 0x12345678u);
                EXPECT_EQ(result.mUnit, 77);
            }
        }
        // One pass after all the calls covers the whole-record conversion and the single values
        // together. The assertion stops at the first changed byte rather than reporting up to 600
        // of them.
        for (int32_t i = 0; i < 600; ++i)
            ASSERT_EQ(block.Bytes()[i], 0x5A) << "kind " << kind << " byte " << i;
        EXPECT_TRUE(block.GuardsIntact());
    }
    std::string list;
    for (ModuleKind kind : pending)
        list += std::to_string(kind) + " ";
    // Puts the list into the test report as information; nothing is asserted about which kinds are
    // in it.
    RecordProperty("KindsConvertingToNothing", list);
}

TEST(ConversionTablesTest, TheDoNothingKindsKeepTheDoNothingEntries)
{
    const ModuleKind noOpKinds[] = {0,  1,  5,  12, 15, 17, 18, 19, 20, 21, 22, 25, 26, 27, 30,
                                    31, 33, 35, 36, 37, 38, 39, 43, 44, 50, 51, 52, 54, 56, 57,
                                    58, 59, 60, 62, 63, 65, 69, 70, 71, 74, 75, 77, 78, 79, 80};
    for (ModuleKind kind : noOpKinds) {
        // Compares function addresses, not effects: a different function that also writes nothing
        // would still fail here.
        EXPECT_EQ(ModuleToDspTable.mEntries[kind], &NoModuleToDsp) << kind;
        EXPECT_EQ(ParameterToDspTable.mEntries[kind], &NoParameterToDsp) << kind;
        EXPECT_FALSE(HasConversion(kind)) << kind;
    }
    // The multi's block is filled by its slot conversion only, never through the table.
    EXPECT_EQ(ModuleToDspTable.mEntries[KIND_MULTI], &NoModuleToDsp);
    EXPECT_TRUE(HasConversion(KIND_EFFECT));
}

TEST(ConversionTablesTest, KindsWithoutAnEntryConvertToNothing)
{
    TestRecord record(40, 0);
    // The list goes past both ends, with -1 standing for the lower one. Such a kind has to be
    // turned away before it is used as a table index.
    for (ModuleKind kind : {82, 85, 86, 255, -1}) {
        EXPECT_FALSE(HasConversionEntry(kind));
        GuardedBlock block(124, 0x11);
        ModuleToDsp(kind, record.View(), block.View());
        EXPECT_EQ(ConvertParameter(kind, 100, 10, block.View()).Count(), 0);
        for (int32_t i = 0; i < 124; ++i)
            ASSERT_EQ(block.Bytes()[i], 0x11) << kind;
    }
}

// The effect slot: a 40-word record whose words 10..39 are the placed effect's chunk.
class EffectSlotTest : public ::testing::Test
{
protected:
    // The 124 bytes are five slot words (20 bytes) followed by a 104-byte tail for the effect. The
    // bytes set here are either sources to be copied or neighbours that must survive, such as 0x99
    // in byte 11 and the low nibble of byte 21. Record word 7 has both its bytes set, so taking
    // the low byte gives 1 while taking the whole word would not; word 9 is the level.
    EffectSlotTest() : mRecord(40, KIND_EFFECT), mBlock(124, 0xEE)
    {
        uint8_t* bytes = mBlock.Bytes();
        bytes[1] = 0x20;  // instance 2
        bytes[4] = 0x01;
        bytes[6] = 62;
        bytes[7] = 3;
        bytes[11] = 0x99;
        bytes[21] = 0x07;
        mRecord.Set(7, 0x0101).Set(9, 16256);
    }
    // Word 11 is word 1 of the effect's chunk, with the kind in its high byte. Kinds from 128 up
    // make the stored word negative, so 200 comes back as 200 only if that byte is read as
    // unsigned.
    void PlaceEffect(int32_t inKind) { mRecord.Set(11, static_cast<int16_t>(inKind << 8 | 0x02)); }

    TestRecord mRecord;
    GuardedBlock mBlock;
};

// Records what the effect's own conversion was handed.
struct SpyCall
{
    int calls = 0;
    int16_t firstWord = 0;
    const uint8_t* bytes = nullptr;
    int32_t size = 0;
};
// Table entries are plain function pointers and cannot carry an object, so the spy has to leave
// its findings in a global.
SpyCall sSpy;

// Records its arguments and leaves the block alone, so whatever changes in the block during a
// spied call comes from the slot conversion.
void SpyModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock, const ModuleToDspConversionTable&)
{
    ++sSpy.calls;
    sSpy.firstWord = inRecord.Word(0);
    sSpy.bytes = ioBlock.Bytes();
    sSpy.size = ioBlock.Size();
}

ModuleToDspConversionTable SpyTable()
{
    ModuleToDspConversionTable table;
    // Filling all entries means a call is counted whichever kind the slot looks up.
    for (ModuleToDspFn& entry : table.mEntries)
        entry = &SpyModuleToDsp;
    return table;
}

TEST_F(EffectSlotTest, WholeSlotWritesBothDescriptorsTheLevelAndTheFlag)
{
    PlaceEffect(KIND_REVERB);
    EffectModuleToDsp(mRecord.View(), mBlock.View(), ModuleToDspTable);
    const uint8_t* b = mBlock.Bytes();
    // Bytes 21, 26 and 27 take their content from bytes 1, 6 and 7, twenty bytes earlier. Byte 21
    // joins two sources: high nibble 2 from 0x20 and its own low nibble 7 give 0x27.
    EXPECT_EQ(b[22], KIND_REVERB);
    EXPECT_EQ(b[21], 0x27);  // instance nibble of byte 1, own low nibble kept
    EXPECT_EQ(b[25], 3);
    EXPECT_EQ(b[26], 62);
    EXPECT_EQ(b[27], 3);
    EXPECT_EQ(b[8], KIND_REVERB);
    EXPECT_EQ(b[9], 1);   // low byte of the bypass word
    EXPECT_EQ(b[10], 2);  // the instance
    EXPECT_EQ(b[11], 0x99);
    EXPECT_EQ(mBlock.View().Word(3), kUnitOfTop);
    // Bit 1 is added to the 0x01 already there, so the flag must be merged into the byte rather
    // than stored over it.
    EXPECT_EQ(b[4], 0x03);
    EXPECT_TRUE(mBlock.GuardsIntact());
}

TEST_F(EffectSlotTest, ThePlacedEffectConvertsItsChunkIntoTheBlockFromWordFive)
{
    const ModuleToDspConversionTable spy = SpyTable();
    for (int32_t kind = 0; kind < kConvertedKindCount; ++kind) {
        if (kind == KIND_EFFECT || kind == KIND_FILTER || kind == KIND_VORTAN || kind == KIND_SEQUENCE)
            continue;  // their blocks do not fit the slot: below
        PlaceEffect(kind);
        sSpy = SpyCall();
        EffectModuleToDsp(mRecord.View(), mBlock.View(), spy);
        // Fatal on failure, because the checks below mean nothing unless the spy ran exactly once.
        ASSERT_EQ(sSpy.calls, 1) << kind;
        EXPECT_EQ(sSpy.firstWord, mRecord.View().Word(10));
        // The address shows that the effect works directly in the slot's block, not in a copy. It
        // is given the full 124 - 20 = 104 bytes whatever its own block size.
        EXPECT_EQ(sSpy.bytes, mBlock.Bytes() + 20);
        EXPECT_EQ(sSpy.size, 104);
    }
}

TEST_F(EffectSlotTest, TheSlotsOwnKindAndKindsOutOfRangeConvertToNothing)
{
    const ModuleToDspConversionTable spy = SpyTable();
    // The slot's own kind, kinds out of range, and kinds whose block is larger than the slot's 104-byte tail.
    for (int32_t kind : {int32_t(KIND_EFFECT), 82, 85, 200, 255, int32_t(KIND_FILTER), int32_t(KIND_VORTAN),
                         int32_t(KIND_SEQUENCE)}) {
        PlaceEffect(kind);
        sSpy = SpyCall();
        // Capture starts and ends within each pass, so the comparison covers the complete output
        // for one kind: a single message and nothing else.
        testing::internal::CaptureStdout();
        EffectModuleToDsp(mRecord.View(), mBlock.View(), spy);
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "EffectModuleToDsp: kind " + std::to_string(kind) + " does not fit the effect slot, not converted\n");
        EXPECT_EQ(sSpy.calls, 0) << kind;
        // The kind is written to byte 8 even when its conversion is refused. Code that later reads
        // byte 8 can therefore meet a kind that does not fit and has to check it again.
        EXPECT_EQ(mBlock.Bytes()[8], kind);
        // Starts at 28 because the slot writes its descriptor bytes up to 27 itself even for a
        // refused kind.
        for (int32_t i = 28; i < 124; ++i)
            ASSERT_EQ(mBlock.Bytes()[i], 0xEE) << kind;
        // The same kind in byte 8 makes the effect's parameters change nothing either.
        EXPECT_EQ(ConvertParameter(KIND_EFFECT, 8128, 19, mBlock.View()).Count(), 0) << kind;
        EXPECT_TRUE(mBlock.GuardsIntact());
    }
}

// No effect has been placed, so byte 8 still holds the 0xEE fill. Bypass and level have to work
// without a valid effect kind.
TEST_F(EffectSlotTest, SlotParametersBypassAndLevel)
{
    const ParameterToDspResult bypass = ConvertParameter(KIND_EFFECT, 1, 7, mBlock.View());
    EXPECT_EQ(mBlock.Bytes()[9], 1);
    ASSERT_EQ(bypass.Count(), 1);
    EXPECT_EQ(bypass.mWordIndexes[0], 2);
    // One byte changes, but the report carries the whole of word 2, including its neighbouring
    // bytes.
    EXPECT_EQ(bypass.mWords[0], mBlock.View().Word(2));
    EXPECT_EQ(bypass.mDisplayValue.Bits(), 0x3F800000u);
    EXPECT_EQ(bypass.mUnit, 9);

    const ParameterToDspResult level = ConvertParameter(KIND_EFFECT, 16256, 9, mBlock.View());
    ASSERT_EQ(level.Count(), 1);
    EXPECT_EQ(level.mWordIndexes[0], 3);
    EXPECT_EQ(level.mWords[0], kUnitOfTop);
    // The display value is the raw 16256 as a single, while the block word holds the scaled
    // 0.99999994.
    EXPECT_EQ(level.mDisplayValue.Bits(), 0x467E0000u);  // 16256.0
    EXPECT_EQ(level.mUnit, 11);

    // Parameters 4 and 8 belong to the slot's range but convert nothing; comparing all bytes shows
    // that silence in the report also means no write.
    const std::vector<uint8_t> before(mBlock.Bytes(), mBlock.Bytes() + 124);
    EXPECT_EQ(ConvertParameter(KIND_EFFECT, 5000, 8, mBlock.View()).Count(), 0);
    EXPECT_EQ(ConvertParameter(KIND_EFFECT, 5000, 4, mBlock.View()).Count(), 0);
    EXPECT_EQ(std::vector<uint8_t>(mBlock.Bytes(), mBlock.Bytes() + 124), before);
}

TEST_F(EffectSlotTest, DelayParametersAreShiftedByTenAndItsWordsByFive)
{
    PlaceEffect(KIND_DELAY);
    // Must run before the slot parameter, since the effect's kind is looked up from byte 8, which
    // this call fills.
    EffectModuleToDsp(mRecord.View(), mBlock.View(), ModuleToDspTable);
    GuardedBlock delay(104);
    // The tail is copied before either call, because conversions change the block in place and
    // both need the same starting content.
    std::memcpy(delay.Bytes(), mBlock.Bytes() + 20, 104);
    const ParameterToDspResult direct = ConvertParameter(KIND_DELAY, 9000, 9, delay.View());
    // Slot parameter 19 is delay parameter 9. The delay's words 2 and 4 come back as 7 and 9, as
    // its block starts at slot word 5.
    const ParameterToDspResult slot = ConvertParameter(KIND_EFFECT, 9000, 19, mBlock.View());
    ASSERT_EQ(slot.Count(), direct.Count());
    for (int32_t i = 0; i < direct.Count(); ++i) {
        EXPECT_EQ(slot.mWordIndexes[i], direct.mWordIndexes[i] + 5);
        EXPECT_EQ(slot.mWords[i], direct.mWords[i]);
    }
    EXPECT_EQ(slot.mWordIndexes[0], 7);
    EXPECT_EQ(slot.mWordIndexes[1], 9);
}

TEST_F(EffectSlotTest, ADisplayValueIsComputedOnACopyOfTheBlock)
{
    const std::vector<uint8_t> before(mBlock.Bytes(), mBlock.Bytes() + 124);
    ParameterToDspResult kept;
    kept.mUnit = 3;
    const ParameterToDspResult level = ParameterToDspOnCopy(KIND_EFFECT, 16256, 9, mBlock.View(), kept);
    EXPECT_EQ(level.mWords[0], kUnitOfTop);
    EXPECT_EQ(level.mDisplayValue.Bits(), 0x467E0000u);
    EXPECT_EQ(level.mUnit, 11);
    EXPECT_EQ(std::vector<uint8_t>(mBlock.Bytes(), mBlock.Bytes() + 124), before);
    // Parameter 8 converts nothing, so the unit from the result passed in, 3, comes through
    // unchanged.
    EXPECT_EQ(ParameterToDspOnCopy(KIND_EFFECT, 5, 8, mBlock.View(), kept).mUnit, 3);
}

TEST(ParameterToDspResultTest, ReportsAtMostFourWordsAndNeverWordZero)
{
    ParameterToDspResult result;
    testing::internal::CaptureStdout();
    // Word 0 is refused without using up a place, so the first stored index is 2. Words 2 to 5
    // then fill the four places, leaving 50 in the last, and word 6 is dropped. Both refusals
    // print a message and carry on, which lets the test read the result afterwards.
    result.Report(0, 1);
    for (int32_t w = 2; w <= 6; ++w)
        result.Report(w, static_cast<uint32_t>(w * 10));
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_EQ(result.Count(), 4);
    EXPECT_EQ(result.mWordIndexes[0], 2);
    EXPECT_EQ(result.mWords[3], 50u);
    EXPECT_NE(console.find("ASSERT: (inWordIndex > 0) && (inWordIndex <= 0xFF)"), std::string::npos) << console;
    EXPECT_NE(console.find("ASSERT: a conversion reports at most four words"), std::string::npos) << console;
}

}  // namespace
