// The multi's slot conversion and the keyboard zones' conversion, with the slot refresh of the zones.
#include <gtest/gtest.h>

#include "ConversionTestKit.h"
#include "ParameterCaseKit.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/MultiZonesConversions.h"

using namespace UC;
using namespace UC::ParametersHelpers;
using namespace ParameterCaseKit;
using ConversionTestKit::GuardedBlock;
using ConversionTestKit::TestRecord;

namespace {

constexpr int32_t kMultiBytes = 88;
constexpr int32_t kZonesBytes = 104;

// Per slot from 4 + 9s: valid, process order, Priority, Polyphony, MixLevel, Transpose, Muted, Pattern,
// CtrlMidiChan.
TestRecord MultiRecord()
{
    const int16_t slots[4][9] = {
        {1, 0, 1, 16, 8128, 0, 0, 0, 1},
        {0x13, 5, 0x102, 8, 16256, -3, 0x21, 7, 0},
        {0, 0, 0, 0, 0, 0, 0, 0, 0},
        {1, 2, 4, 32, 4064, 12, 1, 15, 16},
    };
    TestRecord record(40, KIND_MULTI, 1, 2);
    record.Set(3, 1);
    for (int32_t s = 0; s < 4; ++s)
        for (int32_t f = 0; f < 9; ++f)
            record.Set(4 + 9 * s + f, slots[s][f]);
    return record;
}

TEST(MultiConversionTest, SlotsArePackedIntoTheirThreeWords)
{
    GuardedBlock block(kMultiBytes, kFill);
    MultiSlotsToDsp(MultiRecord().View(), block.View());
    // Byte 3 keeps its high nibble and takes CtrlMidiChan - 1: channel 1 sends 0, channel 0 sends 15.
    ExpectWords(block.View(), {{4, 0xE0100101}, {5, 0xEEEE0000}, {6, 0x3EFFFFFF},
                               {9, 0xEF080213}, {10, 0xEEEEFD07}, {11, 0x3F7FFFFF},
                               {14, 0xEF000000}, {15, 0xEEEE0000}, {16, 0},
                               {19, 0xEF200411}, {20, 0xEEEE0C0F}, {21, 0x3E7FFFFF}});
    ExpectOthersUntouched(block.View(), {4, 5, 6, 9, 10, 11, 14, 15, 16, 19, 20, 21}, kFill);
    EXPECT_TRUE(block.GuardsIntact());
}

TEST(MultiConversionTest, TheTableEntryLeavesTheBlockAlone)
{
    GuardedBlock block(kMultiBytes, kFill);
    ModuleToDsp(KIND_MULTI, MultiRecord().View(), block.View());
    ExpectOthersUntouched(block.View(), {}, kFill);
}

TEST(MultiConversionTest, OneParameterChanges)
{
    ExpectCasesOnFreshBlocks(KIND_MULTI, {
        {"SLICE1 Priority", 6, 3, {{4, 0xEEEE03EE}}, 0x40400000, 8},
        {"SLICE2 Polyphony", 16, 0x120, {{9, 0xEE20EEEE}}, 0x43900000, 8},
        {"SLICE3 Muted", 28, 1, {{14, 0xEEEEEE1E}}, kOne, 9},
        {"SLICE4 CtrlMidiChan", 39, 1, {{19, 0xE1EEEEEE}}, kOne, 8},
        {"SLICE1 Pattern", 11, 5, {{5, 0xEEEEEE05}}, 0x40A00000, 8},
        {"SLICE4 Transpose", 36, -3, {{20, 0xEEEEFDEE}}, 0xC0400000, 8},
        {"SLICE2 MixLevel", 17, 8128, {{11, 0x3EFFFFFF}}, 0x3EFFFFFF, 8},
        {"SLICE1 valid", 4, 1, {}},
        {"SLICE2 process order", 14, 1, {}},
        {"Valid", 3, 1, {}},
        {"beyond the slots", 40, 1, {}},
        {"header", 2, 1, {}},
    }, kMultiBytes, kFill);
}

// The whole block stores CtrlMidiChan - 1, a change alone stores the channel itself.
TEST(MultiConversionTest, ControlChannelDiffersBetweenWholeBlockAndChange)
{
    TestRecord record = MultiRecord();
    GuardedBlock block(kMultiBytes, kFill);
    MultiSlotsToDsp(record.View(), block.View());
    EXPECT_EQ(block.View().Byte(4 * 4 + 3) & 0x0F, 0);
    Convert(KIND_MULTI, 1, 12, block.View());
    EXPECT_EQ(block.View().Byte(4 * 4 + 3) & 0x0F, 1);
}

// Per zone from 3 + 12z: MidiChannel, Active, LoNote, HiNote, Transpose, EnAftertouch, EnPitchbend, EnModwheel,
// EnExpression, EnFootswitch, EnRibbon, Local; then SLOT_ZONE 1..16.
TestRecord ZonesRecord()
{
    const int16_t zones[4][12] = {
        {1, 1, 0, 59, 0, 1, 1, 1, 1, 1, 1, 1},
        {0, 1, 60, 127, -2, 1, 0, 1, 0, 1, 0, 2},
        {16, 0, 10, 20, 5, 0, 0, 0, 1, 0, 1, 0},
        {3, 1, 0x1FF, 0, 0, 0, 1, 0, 0, 0, 0, 3},
    };
    TestRecord record(67, KIND_ZONESCONFIG, 1, 2);
    for (int32_t z = 0; z < 4; ++z)
        for (int32_t f = 0; f < 12; ++f)
            record.Set(3 + 12 * z + f, zones[z][f]);
    record.Set(51, 2).Set(52, 2).Set(53, 0).Set(54, 4);
    for (int32_t w = 55; w < 67; ++w)
        record.Set(w, 1);  // SLOT_ZONE 5..16 have no place in the block
    return record;
}

TEST(ZonesConversionTest, WholeBlockPacksZonesAndRefreshesTheSlots)
{
    GuardedBlock block(kZonesBytes, kFill);
    ModuleToDsp(KIND_ZONESCONFIG, ZonesRecord().View(), block.View());
    // Slots 0 and 1 play in zone 2 and take its range; slot 2 is in no zone and keeps its note bytes.
    ExpectWords(block.View(), {{2, 0xEE7F3C02}, {3, 0xEE7F3C02}, {4, 0xEEEEEE00}, {5, 0xEE00FF04},
                               {6, 0}, {7, 0x3}, {8, 0}, {9, 0x8}});
    // MidiChannel 1 sends 0 and 0 sends -1; EnFootswitch is bit 29, EnRibbon bit 28.
    ExpectWords(block.View(), {{12, 0x7F3B0001}, {13, 0},
                               {16, 0xA57F3CFD}, {17, 0xFFFFFFFF},
                               {20, 0x18140A0A}, {21, 15},
                               {24, 0xC200FF01}, {25, 2}});
    ExpectOthersUntouched(block.View(), {2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 16, 17, 20, 21, 24, 25}, kFill);
    EXPECT_TRUE(block.GuardsIntact());
}

TEST(ZonesConversionTest, OneParameterChanges)
{
    const ParameterCase cases[] = {
        {"zone 1 MidiChannel", 3, 1, {{13, 0}}, kOne, 13},
        {"zone 1 MidiChannel 0", 3, 0, {{13, 0xFFFFFFFF}}, 0, 13},
        {"zone 3 Transpose", 31, 3, {{20, 0x18140A06}}, 0x40400000, 8},
        {"zone 2 HiNote", 18, 100, {{16, 0xA5643CFD}}, 0x42C80000, 8},
        {"zone 4 Local", 50, 1, {{24, 0x4200FF01}}, kOne, 9},
        {"zone 1 EnRibbon", 13, 0, {{12, 0x6F3B0001}}, 0, 9},
        {"zone 2 EnPitchbend", 9 + 12, 1, {{16, 0xA77F3CFD}}, kOne, 9},
        {"zone 2 Active", 16, 0, {{16, 0xA57F3CFC}}, 0, 9},
        {"SLOT_ZONE 3 reports the stored value", 53, 4, {{4, 4}}, 0x40800000, 8},
        {"SLOT_ZONE 5 has no place", 55, 1, {}},
        {"SLOT_ZONE 16 has no place", 66, 1, {}},
        {"beyond", 67, 1, {}},
        {"header", 2, 1, {}},
    };
    for (const ParameterCase& c : cases) {
        GuardedBlock block(kZonesBytes, kFill);
        ModuleToDsp(KIND_ZONESCONFIG, ZonesRecord().View(), block.View());
        ExpectCase(KIND_ZONESCONFIG, c, block.View());
    }
}

// A note range reaches the slots only with the next Active or SLOT_ZONE change (or whole block); the masks and
// slot note bytes that the refresh changes are not reported.
TEST(ZonesConversionTest, SlotRefreshFollowsActiveAndSlotZoneChangesOnly)
{
    GuardedBlock block(kZonesBytes, kFill);
    ModuleToDsp(KIND_ZONESCONFIG, ZonesRecord().View(), block.View());

    Convert(KIND_ZONESCONFIG, 50, 17, block.View());  // ZONE2 LoNote
    EXPECT_EQ(block.View().Word(2), 0xEE7F3C02u);
    EXPECT_EQ(block.View().Word(3), 0xEE7F3C02u);

    ExpectCase(KIND_ZONESCONFIG, {"zone 2 Active", 16, 1, {{16, 0xA57F32FD}}, kOne, 9}, block.View());
    EXPECT_EQ(block.View().Word(2), 0xEE7F3202u);
    EXPECT_EQ(block.View().Word(3), 0xEE7F3202u);

    // SLOT_ZONE 3 = 4: slot 2 joins zone 4 and takes its range; SLOT_ZONE 1 = 0: slot 0 leaves every mask and
    // keeps its note bytes.
    Convert(KIND_ZONESCONFIG, 4, 53, block.View());
    EXPECT_EQ(block.View().Word(4), 0xEE00FF04u);
    EXPECT_EQ(block.View().Word(9), 0xCu);
    ExpectCase(KIND_ZONESCONFIG, {"SLOT_ZONE 1", 51, 0, {{2, 0}}, 0, 8}, block.View());
    EXPECT_EQ(block.View().Word(2), 0xEE7F3200u);
    EXPECT_EQ(block.View().Word(7), 0x2u);
}

}  // namespace
