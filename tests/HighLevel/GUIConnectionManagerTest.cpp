// The GUI connection list: tags, default amounts, rules, the four connection messages and texts.
#include <gtest/gtest.h>

#include <vector>

#include "HighLevel/CProgramPreset.h"
#include "HighLevel/GUIConnectionManager.h"
#include "ProgramModelFixture.h"

using namespace UC;

namespace {

using Bytes = std::vector<uint8_t>;

// Exercises a program's connection list through its public calls and checks the results in three
// places: return values, the per-index mirrors of amount, polarity and mapping, and the byte
// messages captured in mLink.mSent. Each test fetches the list of one slot with List and builds
// its connections itself. Indices are positions in that list, so removing or replacing a
// connection can change what an index refers to. Message checks clear mSent first, so that only
// the calls under test are counted.
class GUIConnectionManagerTest : public ProgramModelFixture
{
protected:
    GUIConnectionManager& List(int32_t inSlot) { return Program(inSlot).GetConnections(); }
};

TEST_F(GUIConnectionManagerTest, FreeTagsAndDefaultAmounts)
{
    GUIConnectionManager& list = List(1);
    for (int32_t tag = 0; tag < 5; ++tag)
        ASSERT_GE(list.CreateConnection(26, 0, tag, 10, 1, 100, 0, 1), 0);
    // Tags are counted per source, output, destination and input. With 0 to 4 taken the answer is
    // 5. Once 5 is taken too the answer is -1, while input 2 of the same module still starts at 0.
    EXPECT_EQ(list.GetFreeTag(26, 0, 10, 1), 5);
    ASSERT_GE(list.CreateConnection(26, 0, 5, 10, 1, 100, 0, 1), 0);
    EXPECT_EQ(list.GetFreeTag(26, 0, 10, 1), -1);
    EXPECT_EQ(list.GetFreeTag(26, 0, 10, 2), 0);

    // The amounts are fractions of 16256: 8128 is a half, 4064 a quarter, and 5418 a third with
    // the remainder dropped.
    const std::vector<std::tuple<int32_t, int32_t, uint16_t>> amounts = {
        {10, 1, 4064}, {22, 3, 5418}, {22, 2, 8128}, {30, 5, 8128}, {30, 4, 16256}, {1, 0, 16256}};
    for (const auto& [destination, input, amount] : amounts)
        EXPECT_EQ(GUIConnectionManager::GetDefaultAmount(26, 0, destination, input), amount)
            << destination << "/" << input;
}

TEST_F(GUIConnectionManagerTest, MessagesCarryTheSlotTheIndexAndTheFigures)
{
    Program(2).SetSlot(2);
    GUIConnectionManager& list = List(2);
    for (int32_t destination : {1, 2, 3})
        ASSERT_GE(list.CreateConnection(26, 0, 0, destination, 0, 100, 0, 1), 0);
    mLink.mSent.clear();
    ASSERT_EQ(list.CreateConnection(26, 0, 0, 4, 0, 200, 0, 0), 3);
    // Asserted rather than expected, because mSent[0] is read next and must exist.
    ASSERT_EQ(mLink.mSent.size(), 1u);
    // This reference points into mSent and is invalid after the clear below.
    const Bytes& add = mLink.mSent[0].bytes;
    ASSERT_EQ(add.size(), 24u);
    EXPECT_EQ(Bytes(add.begin(), add.begin() + 4), Bytes({0x8F, 2, 0, 3}));
    EXPECT_EQ(list.GetAmountMirror(3), 200);

    mLink.mSent.clear();
    EXPECT_EQ(list.SendConnectionAmountToDSP(false, 3, 0x1234), 0);
    EXPECT_EQ(list.SendConnectionPolarityToDSP(true, 1, 2), 0);
    // Four connections make 0 to 3 the valid indices. Index 4 returns -1 and sends nothing, which
    // the count of two messages confirms.
    EXPECT_EQ(list.SendConnectionAmountToDSP(false, 4, 1), -1);
    EXPECT_EQ(list.SendAddConnectionToDSP(4), -1);
    ASSERT_EQ(mLink.mSent.size(), 2u);
    // The index is in the fourth byte and the amount follows low byte first, so 0x1234 arrives as
    // 0x34, 0x12.
    EXPECT_EQ(mLink.mSent[0].bytes, Bytes({13, 2, 0, 3, 0x34, 0x12}));
    // The first argument of the send call comes back as fromIO.
    EXPECT_FALSE(mLink.mSent[0].fromIO);
    EXPECT_EQ(mLink.mSent[1].bytes, Bytes({44, 2, 0, 1, 2, 0}));
    EXPECT_TRUE(mLink.mSent[1].fromIO);

    // A module with three connections: three removals, the last connection's first.
    mLink.mSent.clear();
    // This connection has another source, so it must survive the removal of module 26.
    list.CreateConnection(14, 0, 0, 22, 1, 100, 0, 1);
    mLink.mSent.clear();
    EXPECT_EQ(list.RemoveModuleConnections(26, true), 0);
    ASSERT_EQ(mLink.mSent.size(), 4u);
    const std::vector<uint8_t> indices = {mLink.mSent[0].bytes[3], mLink.mSent[1].bytes[3], mLink.mSent[2].bytes[3],
                                          mLink.mSent[3].bytes[3]};
    // Going from the highest index down keeps the indices still to be removed valid.
    EXPECT_EQ(indices, Bytes({3, 2, 1, 0}));
    EXPECT_EQ(mLink.mSent[0].bytes[0], 16);
    EXPECT_EQ(list.GetConnectionsNumber(), 1);
    EXPECT_EQ(list.GetAmountMirror(0), 100);
}

TEST_F(GUIConnectionManagerTest, ReplaceReportsFailuresWithMinusOne)
{
    GUIConnectionManager& list = List(1);
    ASSERT_GE(list.CreateConnection(26, 0, 0, 10, 1, 100, 0, 1), 0);
    // Different sources into different destinations: refused.
    EXPECT_EQ(list.ReplaceConnection(26, 0, 27, 0, 0, 0, 10, 1, 11, 1, 100, 0, 1), -1);
    // Different sources: the old one must exist.
    EXPECT_EQ(list.ReplaceConnection(28, 0, 27, 0, 0, 0, 10, 1, 10, 1, 100, 0, 1), -1);
    // The old source 26 exists this time, so source 27 takes over the same input.
    EXPECT_EQ(list.ReplaceConnection(26, 0, 27, 0, 0, 0, 10, 1, 10, 1, 300, 0, 1), 0);
    EXPECT_NE(list.GetConnectionIndex(27, 0, 0, 10, 1), -1);
    EXPECT_EQ(list.GetAmountMirror(0), 300);
    // Same source, other input: the result is the removed connection's index.
    const int32_t removed = list.ReplaceConnection(27, 0, 27, 0, 0, 0, 10, 1, 10, 2, 400, 0, 1);
    EXPECT_EQ(removed, 0);
    EXPECT_EQ(list.GetConnectionsNumber(), 1);
    EXPECT_EQ(list.GetConnection(0).GetInputPort(), 2);
    EXPECT_EQ(list.GetAmountMirror(0), 400);
    EXPECT_EQ(list.ReplaceConnection(27, 0, 27, 0, 3, 0, 10, 1, 10, 3, 400, 0, 1), -1);  // old one missing
}

TEST_F(GUIConnectionManagerTest, ConnectionRules)
{
    const GUIConnectionManager& list = List(1);
    EXPECT_FALSE(list.CanConnect(0, 5, 0, 1, 0, 0));    // keyboard velocity
    EXPECT_FALSE(list.CanConnect(58, 1, 0, 10, 1, 0));  // program inputs pressure
    EXPECT_FALSE(list.CanConnect(58, 2, 0, 22, 1, 0));
    // Same destination and input as the refused case above, so the output number alone decides.
    EXPECT_TRUE(list.CanConnect(58, 0, 0, 10, 1, 0));
    EXPECT_TRUE(list.CanConnect(0, 1, 0, 1, 0, 0));
    // Restricted ports: the flagged entries of the lists.
    EXPECT_TRUE(list.IsRestrictedOutput(68, 0, 0));
    EXPECT_FALSE(list.IsRestrictedOutput(53, 0, 0));
    EXPECT_TRUE(list.IsRestrictedInput(55, 0, 0));
    EXPECT_FALSE(list.CanConnect(68, 0, 0, 10, 1, 0));
    EXPECT_FALSE(list.CanConnect(26, 0, 0, 55, 0, 0));
    EXPECT_TRUE(list.CanConnect(44, 0, 0, 55, 0, 0));  // from a CV modulator
    EXPECT_FALSE(list.CanConnectOutputTo(68, 0, 0, 22));
    // This check takes no input number. It accepts module 10 although CanConnect refuses the same
    // output for input 1 of that module.
    EXPECT_TRUE(list.CanConnectOutputTo(68, 0, 0, 10));
    EXPECT_FALSE(list.IsConnectionExcluded());
}

TEST_F(GUIConnectionManagerTest, QueriesAndTexts)
{
    GUIConnectionManager& list = List(1);
    list.CreateConnection(26, 0, 0, 10, 1, 100, 0, 1);
    list.CreateConnection(26, 0, 7, 1, 0, 100, 0, 1);
    list.CreateConnection(14, 0, 0, 10, 3, 100, 0, 1);
    int32_t indices[8];
    // The count goes in as the array's capacity and comes out as the number of indices written, so
    // it must be reset before each query.
    int32_t count = 8;
    list.GetConnectionsToModule(10, false, indices, count);
    EXPECT_EQ(std::vector<int32_t>(indices, indices + count), std::vector<int32_t>({2, 1}));
    count = 8;
    list.GetConnectionsFromModule(26, true, indices, count);
    EXPECT_EQ(std::vector<int32_t>(indices, indices + count), std::vector<int32_t>({0}));
    count = 1;
    list.GetConnectionsOfModule(26, false, indices, count);
    // Module 26 was given two connections, but a capacity of 1 limits the result to one.
    EXPECT_EQ(count, 1);
    EXPECT_EQ(list.FindConnectionToInput(10, 3, 0), 2);
    EXPECT_EQ(list.GetInputType(10, 1), 4);
    // The key packs source module, output, destination module and input from bits 20, 16, 4 and 0,
    // here 0x1A000A1.
    EXPECT_STREQ(list.GetConnectionText(26 << 20 | 0 << 16 | 10 << 4 | 1), "PolyLfo1-OUTPUT => FLT1-FM");
}

TEST_F(GUIConnectionManagerTest, SettersCheckTheIndexAndKeepTheMirrors)
{
    GUIConnectionManager& list = List(1);
    list.CreateConnection(26, 0, 0, 10, 1, 100, 0, 1);
    list.SetConnectionAmount(0, 555);
    list.SetConnectionPolarity(0, 2);
    list.SetConnectionMapping(0, 9);
    EXPECT_EQ(list.GetConnection(0).GetAmount(), 555);
    EXPECT_EQ(list.GetAmountMirror(0), 555);
    EXPECT_EQ(list.GetPolarityMirror(0), 2);
    EXPECT_EQ(list.GetMappingMirror(0), 9);
    // Only index 0 is in use. The value just past it is saved so that the rejected writes can be
    // shown to leave it alone.
    const uint16_t beyond = list.GetAmountMirror(1);
    // A failed index check prints its condition to stdout and execution continues, so the text is
    // captured and searched.
    testing::internal::CaptureStdout();
    list.SetConnectionAmount(1, 1);
    list.SetConnectionAmount(-1, 1);
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_NE(console.find("ASSERT: (inIndex >= 0) && (inIndex < _M_.mConnectionsNumber)"), std::string::npos);
    EXPECT_EQ(list.GetAmountMirror(1), beyond);
    // Finds the connection by its end points and tag instead of by index, then overwrites both
    // amount and polarity: 555 becomes 700 and 2 becomes 0.
    EXPECT_EQ(list.SetConnectionValues(26, 0, 0, 10, 1, 700, 0, 0), 0);
    EXPECT_EQ(list.GetAmountMirror(0), 700);
    EXPECT_EQ(list.GetPolarityMirror(0), 0);
    // No connection starts at module 27, so the lookup fails with -1.
    EXPECT_EQ(list.SetConnectionValues(27, 0, 0, 10, 1, 700, 0, 0), -1);
}

}  // namespace
