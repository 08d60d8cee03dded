// The TV3 template: module 79's parameters, the waveform tables, the LFO follower and the routing of
// the LFO frequency modulation.
#include <gtest/gtest.h>

#include <string>

#include "HighLevel/Template/TV3/UIParameterForTV3Template.h"
#include "TemplateFixture.h"

using namespace UC;

namespace {

// Each test starts from a fixture that has cleared all four slots' connections, so LoadTV3 builds
// the ones the template works on before the load runs.
class TV3TemplateTest : public TemplateFixture
{
protected:
    static Template* TV3() { return TemplateOf(SYNTH_TYPE_TV3); }
    static void LoadTV3(int32_t inTarget = 1)
    {
        // The starting amount 1111 is expected by no test, so a connection that the template fails
        // to rewrite shows up as a wrong value.
        for (int32_t destination : {1, 2})
            Connect(inTarget, 53, 0, destination, 0, 1111);
        Connect(inTarget, 2, 0, 1, 0);
        Connect(inTarget, 53, 0, 11, 1);
        uint32_t types[4] = {0, 0, 0, 0};
        // Targets count from 1 and the type array from 0, so target 1 fills types[0]; the other
        // slots load with type 0.
        types[inTarget - 1] = SYNTH_TYPE_TV3;
        Load(types);
    }
    // Amount answers INT16_MIN for a connection that does not exist, so an expected 0 here also
    // proves that the connection is still present.
    static int16_t ToVco(int32_t inVco, int32_t inTarget = 1) { return Amount(inTarget, 53, 0, inVco, 0); }
};

TEST_F(TV3TemplateTest, InitProgramStampsTheTypeAndModule79sTypeWord)
{
    // Word 3 starts at 0 and must come back as 7, so the load has to write it. Word 7 starts at 2
    // and must still be 2, so the load may not reset a stored switch.
    SetWord(1, 79, 3, 0);
    SetWord(1, 79, 7, 2);
    Program(1).GetProgramInfo().SetSynthType(0);
    LoadTV3();
    EXPECT_EQ(Program(1).GetProgramInfo().GetSynthType(), 7u);
    EXPECT_EQ(Word(1, 79, 3), 7);
    EXPECT_EQ(Word(1, 79, 7), 2);
}

TEST_F(TV3TemplateTest, WaveformSelectorsStoreBothCodeTables)
{
    LoadTV3();
    const struct
    {
        int32_t index;
        int16_t position;
        int32_t module, word;
        // The two codes can differ: selector 28 stores own code 1 at position 2 and 6 at position
        // 3, while module 1 receives 1 for both. Only module 79's own word tells these positions
        // apart.
        int16_t own, standard;
    } cases[] = {
        {27, 0, 53, 9, 3, 3}, {27, 4, 53, 9, 5, 5}, {27, 3, 53, 9, 1, 1}, {28, 2, 1, 12, 1, 1},
        {28, 3, 1, 12, 6, 1}, {28, 0, 1, 12, 3, 3}, {29, 3, 2, 12, 4, 4}, {29, 0, 2, 12, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "79:" << c.index << " at " << c.position);
        Set(1, 79, c.index, c.position);
        EXPECT_EQ(Word(1, 79, c.index), c.own);
        EXPECT_EQ(Word(1, c.module, c.word), c.standard);
    }
    // The maximum is the highest position: 4 gives five waveforms and 2 gives three switch
    // settings.
    EXPECT_EQ(Parameter(1, 79, 27)->GetMax(), 4);
    EXPECT_EQ(Parameter(1, 79, 7)->GetMax(), 2);
    EXPECT_EQ(Parameter(1, 79, 10)->GetMax(), 2);
    EXPECT_EQ(Parameter(1, 79, 8)->GetMax(), 16256);
}

TEST_F(TV3TemplateTest, TheLfoSelectorFollowsTheShape)
{
    LoadTV3();
    // Indexed by shape, this undoes the selector's table: position 0 stores code 3, and shape 3
    // leads back to position 0.
    const int16_t positions[] = {2, 3, 1, 0, 4};
    for (int16_t shape = 0; shape < 5; ++shape) {
        SetAndNotify(1, 53, 9, shape);
        EXPECT_EQ(Parameter(1, 79, 27)->GetValue(), positions[shape]) << shape;
        // Setting the selector writes module 53's word 9 too, so following a shape must not
        // disturb the value just set there.
        EXPECT_EQ(Parameter(1, 53, 9)->GetValue(), shape) << shape;
    }
}

TEST_F(TV3TemplateTest, CoarseTuneAndUnipolarAmounts)
{
    LoadTV3();
    Set(1, 2, 10, 0);
    // A coarse tune of 0 is stored as 4064, while the top value 16256 is stored unchanged.
    EXPECT_EQ(Word(1, 2, 10), 4064);
    Set(1, 2, 10, 16256);
    EXPECT_EQ(Word(1, 2, 10), 16256);
    for (int16_t value : {0, 8128, 16256}) {
        AmountParameter(1, 2, 0, 1, 0)->SetValue(value, 0, 0, false);
        AmountParameter(1, 53, 0, 11, 1)->SetValue(value, 0, 0, false);
        EXPECT_EQ(Amount(1, 2, 0, 1, 0), value);
        EXPECT_EQ(Amount(1, 53, 0, 11, 1), value);
    }
}

TEST_F(TV3TemplateTest, TheSwitchRoutesTheDepth)
{
    LoadTV3();
    Set(1, 79, 8, 8128);
    // Setting 1 sends the depth to both VCOs, 0 to the first only and 2 to the second only. The
    // connection left out goes to 0 instead of keeping its last amount.
    SetAndNotify(1, 79, 7, 1);
    EXPECT_EQ(ToVco(1), 8128);
    EXPECT_EQ(ToVco(2), 8128);
    SetAndNotify(1, 79, 7, 0);
    EXPECT_EQ(ToVco(1), 8128);
    EXPECT_EQ(ToVco(2), 0);
    // No notification follows, so a new depth must reach the routed connection through SetValue
    // alone.
    Set(1, 79, 8, 16256);
    EXPECT_EQ(ToVco(1), 16256);
    EXPECT_EQ(ToVco(2), 0);
    SetAndNotify(1, 79, 7, 2);
    EXPECT_EQ(ToVco(1), 0);
    EXPECT_EQ(ToVco(2), 16256);
    // A value beyond the switch leaves the amounts and unlinks them.
    Parameter(1, 79, 7)->SetValue(3, 0, 0, false);
    // The value was set without a notification, so the routing is called directly, with 3 being
    // one past the switch's maximum of 2.
    static_cast<UIParameterForTV3Template*>(Parameter(1, 79, 7))->RouteVcoModulation(3);
    Set(1, 79, 8, 100);
    EXPECT_EQ(ToVco(1), 0);
    EXPECT_EQ(ToVco(2), 16256);
    EXPECT_TRUE(Parameter(1, 79, 8)->GetKernelActions().empty());
}

TEST_F(TV3TemplateTest, ASlotThatIsNotCurrentRoutesItsOwnConnections)
{
    LoadTV3(1);
    for (int32_t destination : {1, 2})
        Connect(3, 53, 0, destination, 0, 1111);
    Load({SYNTH_TYPE_TV3, 0, SYNTH_TYPE_TV3, 0});
    // The edits below go to slot 3 while slot 1 is current, so routing by the current slot would
    // change the wrong program.
    CPresetManager::sCurrentSlot = 1;
    Set(3, 79, 8, 4000);
    SetAndNotify(3, 79, 7, 2);
    EXPECT_EQ(ToVco(1, 3), 0);
    EXPECT_EQ(ToVco(2, 3), 4000);
    Set(3, 79, 8, 6000);
    EXPECT_EQ(ToVco(2, 3), 6000);
    EXPECT_EQ(ToVco(2, 1), 0);  // routed by slot 1's own stored switch, depth 0
}

TEST_F(TV3TemplateTest, ASecondLoadCreatesNoParameterAndNoListener)
{
    LoadTV3();
    const size_t shapeListeners = Parameter(1, 53, 9)->GetListenerCount();
    UIParameter* selector = Parameter(1, 79, 27);
    std::string console = Console([] { Load({SYNTH_TYPE_TV3, 0, 0, 0}); });
    // Slot index 1 is program 2. Program 1 is not released this time, yet the post-load steps run
    // again and must not set it up twice.
    console += Console([] { LoadOneSlot(1, SYNTH_TYPE_TV3); });
    EXPECT_EQ(console.find("ui_parameter == NULL"), std::string::npos) << console;
    EXPECT_EQ(Parameter(1, 79, 27), selector);
    EXPECT_EQ(Parameter(1, 53, 9)->GetListenerCount(), shapeListeners);
    // The catalogue's switches, then the template's own parameters, each once.
    EXPECT_EQ(Indexes(1, 79), (std::vector<int32_t>{12, 13, 14, 15, 16, 18, 19, 20, 17, 21, 22, 23, 24, 25, 27, 7, 8,
                                                     9, 10, 11, 28, 29}));
    EXPECT_EQ(Parameter(1, 79, 7)->GetListenerCount(), 1u);
}

TEST_F(TV3TemplateTest, AfterAConnectionChangeTheDepthMovesOnlyItsRoutedConnection)
{
    LoadTV3();
    Set(1, 79, 8, 2000);
    SetAndNotify(1, 79, 7, 0);
    ASSERT_GE(Connect(1, 0, 5, 1, 0, 777), 0);  // sorts before the routed connections
    Set(1, 79, 8, 3000);
    // The new connection shifts the order of the list, so a position remembered from before the
    // change would now hit a neighbour.
    EXPECT_EQ(ToVco(1), 3000);
    EXPECT_EQ(ToVco(2), 0);
    EXPECT_EQ(Amount(1, 0, 5, 1, 0), 777);
    EXPECT_EQ(Amount(1, 2, 0, 1, 0), 0);
    AmountParameter(1, 53, 0, 11, 1)->SetValue(8128, 0, 0, false);
    EXPECT_EQ(Amount(1, 53, 0, 11, 1), 8128);
}

TEST_F(TV3TemplateTest, AnotherTemplateInTheSlotGetsTheCatalogueCoarseTuneAndAQuietShape)
{
    LoadTV3();
    Load({SYNTH_TYPE_KALVEX, 0, 0, 0});
    Set(1, 2, 10, 0);
    // Under TV3 the same 0 was stored as 4064, so that lower limit has to go when the template
    // leaves the slot.
    EXPECT_EQ(Word(1, 2, 10), 0);
    Set(1, 79, 27, 1);
    SetAndNotify(1, 53, 9, 4);
    EXPECT_EQ(Word(1, 79, 27), 2);  // position 1 stored, not followed
    Set(1, 79, 8, 5000);
    EXPECT_EQ(ToVco(1), 0);
    // And back to TV3: the selector follows again.
    Load({SYNTH_TYPE_TV3, 0, 0, 0});
    SetAndNotify(1, 53, 9, 4);
    EXPECT_EQ(Parameter(1, 79, 27)->GetValue(), 4);
}

}  // namespace
