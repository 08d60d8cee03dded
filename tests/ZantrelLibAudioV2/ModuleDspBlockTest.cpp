// Bounded views of records and DSP blocks: little-endian words, fields, sub-views, refused writes.
#include <gtest/gtest.h>

#include <string>

#include "ConversionTestKit.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ModuleDspBlock.h"

using namespace UC;
using ConversionTestKit::GuardedBlock;
using ConversionTestKit::TestRecord;

namespace {

TEST(ModuleDspBlockTest, WordsAreLittleEndianAndFieldsKeepTheirNeighbours)
{
    GuardedBlock block(16);
    ModuleDspBlock view = block.View();
    view.SetWord(1, 0x11223344);
    EXPECT_EQ(block.Bytes()[4], 0x44);
    EXPECT_EQ(block.Bytes()[7], 0x11);
    EXPECT_EQ(view.Word(1), 0x11223344u);
    // Arguments are word, first bit, bit count and value. The value is cut to 4 bits, so 0xFF
    // changes the digit 3 to F and nothing else.
    view.SetBits(1, 8, 4, 0xFF);
    EXPECT_EQ(view.Word(1), 0x11223F44u);
    EXPECT_EQ(view.Bits(1, 8, 4), 0xFu);
    // Full width is a case of its own, since shifting a 32-bit value by 32 is undefined in C++.
    view.SetBits(2, 0, 32, 0xCAFEF00D);
    EXPECT_EQ(view.Word(2), 0xCAFEF00Du);
    // Byte 13 is the second byte of word 3, hence 0x7E00.
    view.SetByte(13, 0x7E);
    EXPECT_EQ(view.Word(3), 0x7E00u);
    EXPECT_TRUE(block.GuardsIntact());
}

TEST(ModuleDspBlockTest, AccessOutsideTheBlockIsReportedAndSkipped)
{
    GuardedBlock block(20, 0x33);
    ModuleDspBlock view = block.View();
    testing::internal::CaptureStdout();
    // Twenty bytes hold words 0 to 4, so word 5 is the first one outside.
    view.SetWord(5, 0xFFFFFFFF);
    view.SetWord(-1, 0xFFFFFFFF);
    view.SetByte(20, 1);
    view.SetSingle(100, SoftSingle::FromBits(0x3F800000));
    // The word exists, but bits 30 to 33 would run past its end.
    view.SetBits(0, 30, 4, 3);
    const std::string console = testing::internal::GetCapturedStdout();
    // The report quotes the condition as written in the source, so rewording it there breaks this
    // check.
    EXPECT_NE(console.find("ASSERT: (inByte >= 0) && (inByte + inWidth <= mSize)"), std::string::npos) << console;
    EXPECT_NE(console.find("ASSERT: (inFirstBit >= 0) && (inBitCount > 0) && (inFirstBit + inBitCount <= 32)"),
              std::string::npos);
    // Reads outside give 0, not the fill 0x33.
    EXPECT_EQ(view.Word(5), 0u);
    EXPECT_EQ(view.Byte(-1), 0);
    EXPECT_TRUE(block.GuardsIntact());
    for (int32_t i = 0; i < 20; ++i)
        EXPECT_EQ(block.Bytes()[i], 0x33);
}

TEST(ModuleDspBlockTest, SubViewsStartAtAWordAndEndWithTheBlock)
{
    GuardedBlock block(124);
    const ModuleDspBlock inner = block.View().FromWord(5);
    EXPECT_EQ(inner.Bytes(), block.Bytes() + 20);
    // Word 5 starts at byte 20, which leaves 104 of 124 bytes.
    EXPECT_EQ(inner.Size(), 104);
    // Word 31 is exactly the end: the view is empty and its pointer null.
    EXPECT_EQ(block.View().FromWord(31).Size(), 0);
    EXPECT_EQ(block.View().FromWord(31).Bytes(), nullptr);
    EXPECT_EQ(ModuleDspBlock(nullptr, 100).Size(), 0);
}

TEST(ConversionRecordTest, WordsBytesAndTheEffectChunk)
{
    TestRecord record(40, 49, 3, 1, 2);
    record.Set(11, 0x1C05).Set(39, -7);
    const ConversionRecord view = record.View();
    EXPECT_EQ(view.ChunkVersion(), 3);
    EXPECT_EQ(view.Byte(0), 1);
    EXPECT_EQ(view.Byte(3), 49);
    // The high byte of word 11, at 11 * 2 + 1.
    EXPECT_EQ(view.Byte(23), 0x1C);
    EXPECT_EQ(view.Word(40), 0);
    EXPECT_EQ(view.Word(-1), 0);
    const ConversionRecord chunk = view.FromWord(10);
    EXPECT_EQ(chunk.Size(), 30);
    // The same byte as 23 above, since the chunk starts 20 bytes in.
    EXPECT_EQ(chunk.Byte(3), 0x1C);
    EXPECT_EQ(chunk.Word(29), -7);
    EXPECT_EQ(chunk.Word(30), 0);
    EXPECT_EQ(view.FromWord(40).Size(), 0);
}

}  // namespace
