// Parameter addresses and values: the MIDI scale, the connection key, transcoding arrays, range rows.
#include <gtest/gtest.h>

#include "HighLevel/UIParameter/ParameterValue.h"
#include "HighLevel/UIParameter/UIParameterAddress.h"

using namespace UC;

namespace {

// Checks the small value types behind the UI parameters on plain constants, without a fixture or
// shared state. Parameter values use a scale 128 times finer than MIDI, and connection keys pack
// six fields into one integer. Addresses compare field by field, transcoding arrays map between a
// position and a stored value, and range rows are searched in order.
TEST(ParameterValueTest, MidiValueIsTheValueShiftedBySeven)
{
    // The shift drops the low seven bits: 127 gives 0 and 128 gives 1, while 8128 / 128 is 63.5
    // and becomes 63.
    const struct
    {
        ParameterValue value;
        int32_t midi;
    } cases[] = {{16256, 127}, {8128, 63}, {8192, 64}, {127, 0}, {128, 1}, {0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ParameterValueToMidi(c.value), c.midi) << c.value;
    EXPECT_EQ(MidiToParameterValue(127), MAX_PARAMETER_VALUE);
    EXPECT_EQ(MidiToParameterValue(64), 8192);
    EXPECT_EQ(CENTER_PARAMETER_VALUE, 8128);
}

TEST(ParameterAddressTest, ConnectionKeyPacksItsFields)
{
    const int32_t key = MakeConnectionKey(1, 2, 3, 10, 4, CONNECTION_KEY_POLARITY);
    // In hex the key is 0x101230A4: input 4 from bit 0, destination 10 from bit 4, tag 3 from bit
    // 12, output 2 from bit 16, source 1 from bit 20 and the kind from bit 28.
    EXPECT_EQ(key, 269627556);
    EXPECT_EQ(ConnectionKeySource(key), 1);
    EXPECT_EQ(ConnectionKeyOutput(key), 2);
    EXPECT_EQ(ConnectionKeyTag(key), 3);
    EXPECT_EQ(ConnectionKeyDestination(key), 10);
    EXPECT_EQ(ConnectionKeyInput(key), 4);
    EXPECT_EQ(ConnectionKeyKind(key), 1);
    // Large values in the neighbouring fields must not spill over, so the kind still has to read
    // 0.
    const int32_t largest = MakeConnectionKey(127, 15, 15, 127, 15, CONNECTION_KEY_AMOUNT);
    EXPECT_EQ(ConnectionKeySource(largest), 127);
    EXPECT_EQ(ConnectionKeyDestination(largest), 127);
    EXPECT_EQ(ConnectionKeyKind(largest), 0);
}

TEST(ParameterAddressTest, AddressesCompareByTargetModuleAndIndex)
{
    const UIParameterAddress a = {1, 10, 7};
    EXPECT_EQ(a, (UIParameterAddress{1, 10, 7}));
    EXPECT_NE(a, (UIParameterAddress{1, 10, 8}));
    // A higher module outweighs a lower index, and a higher first field outweighs both.
    EXPECT_LT(a, (UIParameterAddress{1, 11, 0}));
    EXPECT_LT(a, (UIParameterAddress{2, 0, 0}));
    EXPECT_FALSE((UIParameterAddress{1, 10, 8}) < a);
}

TEST(TranscodingArrayTest, ReadingBackGivesTheFirstIndexOrTheStoredValue)
{
    const int16_t elements[] = {5, -3, 9, -3, 12};
    const TranscodingArray array = {elements, 5};
    EXPECT_EQ(array.StoredValue(2), 9);
    EXPECT_EQ(array.ValueOf(-3), 1);  // occurs twice: the first index
    EXPECT_EQ(array.ValueOf(12), 4);
    EXPECT_EQ(array.ValueOf(7), 7);  // not in the array: unchanged
    EXPECT_EQ(array.SmallestStoredValue(), -3);
    const int16_t positive[] = {4, 8};
    // The result does not rise above 0, so an array of 4 and 8 gives 0 and not 4.
    EXPECT_EQ((TranscodingArray{positive, 2}).SmallestStoredValue(), 0);
    // Positions outside 0 to 4 come back unchanged.
    EXPECT_EQ(array.StoredValue(5), 5);
    EXPECT_EQ(array.StoredValue(-1), -1);
}

TEST(RangeEntryTest, VariantMinusOneMatchesEveryVariantAndTheFirstMatchingRowWins)
{
    // The first three fields are matched: kind, variant and index. The last row repeats those of
    // the first, so it shows that the order of the rows decides.
    const UIParameterRangeEntry rows[] = {
        {6, 2, 11, 0, 100, 0, 0},
        {6, UIParameterRangeEntry::kAnyVariant, 11, 0, 16256, 0, 0},
        {6, 2, 11, 5, 6, 0, 0},
    };
    const auto lookup = [&rows](int32_t inKind, int32_t inVariant, int32_t inIndex) -> const UIParameterRangeEntry* {
        for (const UIParameterRangeEntry& row : rows)
            if (row.Matches(inKind, inVariant, inIndex))
                return &row;
        return nullptr;
    };
    EXPECT_EQ(lookup(6, 2, 11), &rows[0]);
    EXPECT_EQ(lookup(6, 0, 11), &rows[1]);
    EXPECT_EQ(lookup(6, 7, 11), &rows[1]);
    EXPECT_EQ(lookup(6, 2, 12), nullptr);
    EXPECT_EQ(lookup(4, 2, 11), nullptr);
}

}  // namespace
