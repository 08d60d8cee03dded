// The connection list: order, limits, tokens, tags, chunk entries and signal-type compatibility.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "ZantrelLibAudioV2/Common/Connections/ConnectionManager.h"

using namespace UC;

namespace {

// Checks the connection list from packing one descriptor to reloading a whole chunk. The list
// stays sorted by a key made of destination module, input, tag, source module and output, and the
// expected indexes and tags below follow from that order. Tokens are derived from the list's
// current content, so they can shift when a connection goes. StoredConnections gives the manager
// an array for up to MAX_CONNECTIONS_PER_VOICE descriptors, bound in the constructor before a test
// adds anything.
class StoredConnections : public ConnectionManager
{
public:
    StoredConnections() { BindStorage(mStorage); }

private:
    ConnectionDescriptor mStorage[MAX_CONNECTIONS_PER_VOICE];
};

TEST(ConnectionDescriptorTest, PackingAndKey)
{
    const ConnectionDescriptor d = MakeConnectionDescriptor(5, 93, 9, 15, 90, 12, 16256, 0xBEEF, 2, 1);
    EXPECT_EQ(d.GetOutputType(), 5);
    EXPECT_EQ(d.GetFlag(), 1);
    EXPECT_EQ(d.GetOutputModuleId(), 93);
    EXPECT_EQ(d.GetOutputPort(), 9);
    EXPECT_EQ(d.GetPolarity(), 2);
    EXPECT_EQ(d.GetInputModuleId(), 90);
    EXPECT_EQ(d.GetInputPort(), 12);
    EXPECT_EQ(d.GetTag(), 15);
    EXPECT_EQ(d.GetAmount(), 16256);
    EXPECT_EQ(d.GetMapping(), 0xBEEF);
    // Destination fields sit above the source fields, so sorting by key groups the connections of
    // one input, then orders them by tag.
    EXPECT_EQ(d.Key(), 90u << 20 | 12u << 16 | 15u << 12 | 93u << 4 | 9u);
    // Type 5 takes bits 0 to 2, the flag bit 3, and the low four bits of module 93, which are 13,
    // the upper half: the byte is 0xDD.
    EXPECT_EQ(d.mBytes[0], 5 | 8 | (93 & 15) << 4);  // little-endian word
}

TEST(ConnectionManagerTest, AddingInAnyOrderKeepsTheKeyOrderAndTheListHoldsEighty)
{
    StoredConnections list;
    const int32_t sources[] = {26, 0, 55, 27, 0};
    const int32_t destinations[] = {10, 10, 1, 22, 1};
    for (int32_t i = 0; i < 5; ++i)
        ASSERT_GE(list.AddConnection(3, sources[i], 0, 0, destinations[i], 1, 100, 0, 0), 0);
    for (int32_t i = 0; i + 1 < list.GetConnectionsNumber(); ++i)
        EXPECT_LT(list.GetConnection(i).Key(), list.GetConnection(i + 1).Key());
    EXPECT_EQ(list.GetConnection(0).GetInputModuleId(), 1);
    EXPECT_EQ(list.GetConnection(0).GetOutputModuleId(), 0);

    EXPECT_EQ(list.RemoveConnection(26, 0, 1, 10, 1), -1);  // another tag
    // By key the order is 0 to 1, 55 to 1, 0 to 10, 26 to 10, 27 to 22, so the removed entry was
    // at index 3, which is the return value.
    EXPECT_EQ(list.RemoveConnection(26, 0, 0, 10, 1), 3);
    EXPECT_EQ(list.GetConnectionsNumber(), 4);

    StoredConnections full;
    // No key repeats: 8 sources times 6 tags give 48 for module 22, and the other 32 go to module
    // 23. The add after the loop brings a new key too, so its -1 comes from the full list and not
    // from a duplicate.
    for (int32_t i = 0; i < MAX_CONNECTIONS_PER_VOICE; ++i)
        ASSERT_EQ(full.AddConnection(0, 14 + i % 8, 0, i / 8 % 6, 22 + i / 48, i % 4, 0, 0, 0) >= 0, true) << i;
    EXPECT_EQ(full.AddConnection(0, 14, 0, 0, 25, 0, 0, 0, 0), -1);
    EXPECT_EQ(full.GetConnectionsNumber(), MAX_CONNECTIONS_PER_VOICE);
    StoredConnections empty;
    EXPECT_EQ(empty.RemoveConnection(0, 0, 0, 1, 0), -1);
}

TEST(ConnectionManagerTest, TokensByRoleAndTheOldToNewMap)
{
    StoredConnections list;
    list.AddConnection(3, 26, 0, 0, 1, 0, 100, 0, 0);  // LFO 26 three times
    list.AddConnection(3, 26, 0, 0, 10, 1, 100, 0, 0);
    list.AddConnection(3, 26, 0, 0, 14, 1, 100, 0, 0);
    list.AddConnection(4, 0, 0, 0, 14, 0, 100, 0, 0);  // the keyboard
    list.AddConnection(0, 14, 0, 0, 22, 1, 100, 0, 0);  // into output 22
    EXPECT_EQ(list.GetTokenOfModule(0), 0);
    EXPECT_EQ(list.GetTokenOfModule(22), 2);  // after the envelope, which is a source too
    EXPECT_EQ(list.GetTokenOfModule(14), 1);
    EXPECT_EQ(list.GetTokenOfModule(26), 3);
    // Six modules are connected, yet modules 1 and 10, which are destinations without being
    // sources, add no token, unlike output 22.
    EXPECT_EQ(list.GetNumTokens(), 4);
    EXPECT_EQ(list.GetInputCounter(14, 1), 1u);
    EXPECT_EQ(list.GetInputCounter(14, 0), 1u);
    EXPECT_EQ(list.GetFirstIndexOfModule(14), 2);

    StoredConnections stored;
    stored.AddConnection(3, 26, 0, 0, 1, 0, 100, 0, 0);
    stored.AddConnection(3, 26, 0, 0, 10, 1, 100, 0, 0);
    stored.AddConnection(3, 26, 0, 0, 30, 5, 100, 0, 0);
    stored.AddConnection(4, 0, 0, 0, 36, 6, 100, 0, 0);
    stored.AddConnection(1, 30, 0, 0, 22, 0, 100, 0, 0);
    EXPECT_EQ(stored.GetTokenOfModule(0), 0);
    EXPECT_EQ(stored.GetTokenOfModule(22), 1);
    EXPECT_EQ(stored.GetTokenOfModule(26), 2);
    uint8_t map[kTokenMapSize];
    // The keyboard's sole connection goes, so its token 0 is freed and module 22 moves from 1 to
    // 0. The map is indexed by old token and needs kTokenMapSize entries; a token read before the
    // removal has to pass through it.
    stored.RemoveConnectionKnowingDescIndex(stored.GetConnectionIndex(0, 0, 0, 36, 6), map);
    EXPECT_EQ(stored.GetTokenOfModule(22), 0);
    EXPECT_EQ(map[1], 0);
    EXPECT_EQ(map[0], kNoToken);
}

// A connections chunk's words from word 5 on: LFO 26 into input 1 of instance 0 of each entry's
// destination kind, with the entry's tag and amount.
struct LfoEntry
{
    uint16_t mKind;
    uint16_t mTag;
    uint16_t mAmount;
};
std::vector<uint16_t> LfoChunkWords(std::initializer_list<LfoEntry> inEntries)
{
    std::vector<uint16_t> words = {0, 1, 1 | 3 << 8, 50 << 8, 3 + 4 * 8};
    for (const LfoEntry& entry : inEntries) {
        // Source kind 8, instance 0, is LFO 26, and 0x0300 is output 0 with type 3 in the high
        // byte.
        const std::vector<uint16_t> e = {0, 8, 0x0300, 1, entry.mKind, static_cast<uint16_t>(1 | entry.mTag << 8),
                                         entry.mAmount, 0};
        words.insert(words.end(), e.begin(), e.end());
    }
    return words;
}

TEST(ConnectionManagerTest, ReloadedTagsAreKeptAndADuplicateKeyTakesTheLowestFreeTag)
{
    // LFO 26 -> filter 10 input 1 with tags 3, 0, 7 and 0 again
    const std::vector<uint16_t> words = LfoChunkWords({{4, 3, 1}, {4, 0, 2}, {4, 7, 3}, {4, 0, 4}});
    StoredConnections list;
    ConnectionDescriptor storage[MAX_CONNECTIONS_PER_VOICE];
    EXPECT_EQ(list.SetConnectionsFromChunk(words.data(), 4, 1, 5, storage), 4);
    ASSERT_EQ(list.GetConnectionsNumber(), 4);
    std::vector<int32_t> tags;
    for (int32_t i = 0; i < 4; ++i)
        tags.push_back(list.GetConnection(i).GetTag());
    EXPECT_EQ(tags, std::vector<int32_t>({0, 1, 3, 7}));
    // Every tag is kept; the second 0 takes the lowest tag no other connection between the two holds.
    const std::vector<uint16_t> amounts = {2, 4, 1, 3};
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(list.GetConnection(i).GetAmount(), amounts[static_cast<size_t>(i)]) << i;
}

TEST(ConnectionManagerTest, RepeatedEndsAmongOtherConnectionsTakeFreeTagsOfTheirOwnEnds)
{
    // Filter 10, envelope 14, filter 10, VCA 22, envelope 14, filter 10: all with tag 0.
    const std::vector<uint16_t> words =
        LfoChunkWords({{4, 0, 1}, {6, 0, 2}, {4, 0, 3}, {7, 0, 4}, {6, 0, 5}, {4, 0, 6}});
    StoredConnections list;
    ConnectionDescriptor storage[MAX_CONNECTIONS_PER_VOICE];
    EXPECT_EQ(list.SetConnectionsFromChunk(words.data(), 6, 1, 5, storage), 6);
    ASSERT_EQ(list.GetConnectionsNumber(), 6);
    // Amounts number the entries in chunk order, so they show which entry got which tag: the third
    // into filter 10, amount 6, finds 0 and 1 taken and gets 2, while envelope 14 starts again at
    // 0.
    const struct
    {
        int32_t destination, tag;
        uint16_t amount;
    } expected[] = {{10, 0, 1}, {10, 1, 3}, {10, 2, 6}, {14, 0, 2}, {14, 1, 5}, {22, 0, 4}};
    for (int32_t i = 0; i < 6; ++i) {
        const ConnectionDescriptor& connection = list.GetConnection(i);
        EXPECT_EQ(connection.GetInputModuleId(), expected[i].destination) << i;
        EXPECT_EQ(connection.GetTag(), expected[i].tag) << i;
        EXPECT_EQ(connection.GetAmount(), expected[i].amount) << i;
    }
}

TEST(ConnectionManagerTest, ChunkEntriesBothWays)
{
    // Source 55 is instance 0 of kind 41, so word 1 is plain 41; destination 62 is instance 2 of
    // kind 49, so word 4 carries 2 in its high byte.
    const ConnectionDescriptor d = MakeConnectionDescriptor(3, 55, 3, 2, 62 - 2 + 2, 1, 9000, 77, 1, 1);
    uint16_t words[8];
    ConnectionDescriptorToChunkWords(d, words, 0);
    EXPECT_EQ(words[0], 1 | 1 << 8);
    EXPECT_EQ(words[1], 41);
    EXPECT_EQ(words[2], 3 | 3 << 8);
    EXPECT_EQ(words[3], 1 | 1 << 8);
    EXPECT_EQ(words[4], 49 | 2 << 8);
    EXPECT_EQ(words[5], 1 | 2 << 8);
    ConnectionDescriptor back{};
    ASSERT_TRUE(ChunkWordsToConnectionDescriptor(back, words, 0));
    EXPECT_EQ(back.Word(), d.Word());
    EXPECT_EQ(back.GetAmount(), 9000);
    EXPECT_EQ(back.GetMapping(), 77);

    // The output type is taken from the source's port, not from the entry.
    words[2] = 3 | 7 << 8;
    ASSERT_TRUE(ChunkWordsToConnectionDescriptor(back, words, 0));
    EXPECT_EQ(back.GetOutputType(), 3);
    // Modules that do not resolve, and ports beyond the module's, are refused.
    const std::vector<std::vector<uint16_t>> refused = {
        {1 << 8, 41 | 9 << 8, 0, 1 << 8, 49, 0, 0, 0},     // sequencer instance 9
        {1 << 8, 41, 9, 1 << 8, 49, 0, 0, 0},               // sequencer output 9 of 9
        {1 << 8, 41, 0, 1 << 8, 49, 10, 0, 0},              // effect input 10 of 10
        {3 << 8, 41, 0, 1 << 8, 49, 0, 0, 0},               // level 3
    };
    for (const std::vector<uint16_t>& entry : refused)
        EXPECT_FALSE(ChunkWordsToConnectionDescriptor(back, entry.data(), 0));
}

TEST(ConnectionManagerTest, SignalTypeCompatibility)
{
    int32_t types[4] = {-1, -1, -1, -1};
    EXPECT_EQ(GetOutputTypesForInputType(3, types), 4);
    EXPECT_EQ(std::vector<int32_t>(types, types + 4), std::vector<int32_t>({0, 1, 2, 3}));
    EXPECT_EQ(GetOutputTypesForInputType(5, types), 3);
    EXPECT_EQ(GetOutputTypesForInputType(7, types), 0);
    // The two lookups read one relation from both sides: input type 3 lists output type 0, and
    // output type 0 lists input type 3.
    EXPECT_EQ(GetInputTypesForOutputType(0, types), 4);
    EXPECT_EQ(std::vector<int32_t>(types, types + 4), std::vector<int32_t>({0, 3, 4, 5}));
    EXPECT_EQ(GetInputTypesForOutputType(5, types), 1);
    EXPECT_EQ(types[0], 6);
    int32_t untouched[4] = {9, 9, 9, 9};
    EXPECT_EQ(GetInputTypesForOutputType(6, untouched), 0);
    EXPECT_EQ(untouched[0], 9);
    EXPECT_EQ(GetModuleInputBase(93), kTotalModuleInputs);
}

}  // namespace
