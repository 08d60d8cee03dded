// The ZR46 template: module 78, the refusals, the parameter configuration and the sub oscillator.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HighLevel/Template/ZR46/UIParameterForZR46Template.h"
#include "SharedSources/CommandCode.h"
#include "TemplateFixture.h"
#include "tests/HighLevel/ZR46Programs.h"

using namespace UC;

namespace {

// Puts a program into a slot, runs the template's stamp or a load over it, and reads back module
// words, connection amounts and sent DSP messages. Most tests use LoadZR46 and then write through
// UIParameters, whose values are on the control's scale while the stored words and amounts can be
// on another. The tests of the stamp work on the program directly or through ZR46Programs::Build,
// and the one that watches the DSP link runs the load steps itself: prepare the slot, build, set
// the template, post-load. A Key names a connection by its four ends and serves both to create it
// and to find its amount.
struct Key
{
    int32_t source, output, destination, input;
};

// The connections a ZR46 program of these tests holds.
constexpr Key kProgramConnections[] = {
    {1, 0, 22, 0},  {11, 0, 22, 0}, {4, 0, 23, 0},  {13, 0, 23, 0}, {0, 5, 10, 1},  {0, 5, 11, 1},
    {0, 5, 12, 1},  {0, 5, 13, 1},  {58, 1, 10, 1}, {58, 1, 11, 1}, {0, 5, 22, 2},  {58, 1, 22, 2},
    {58, 1, 53, 2}, {58, 1, 44, 1}, {53, 0, 22, 2}, {53, 0, 23, 2},
};

class ZR46TemplateTest : public TemplateFixture
{
protected:
    static Template* ZR46() { return TemplateOf(SYNTH_TYPE_ZR46); }
    // Slot inTarget, counted from 1, gets the ZR46 type and the other three get type 0. The
    // connections are made before Load, so they are already in the program when the slot is
    // brought up.
    static void LoadZR46(int32_t inTarget = 1)
    {
        for (const Key& k : kProgramConnections)
            Connect(inTarget, k.source, k.output, k.destination, k.input);
        uint32_t types[4] = {0, 0, 0, 0};
        types[inTarget - 1] = SYNTH_TYPE_ZR46;
        Load(types);
    }
    static int16_t AmountOf(const Key& inKey, int32_t inTarget = 1)
    {
        return Amount(inTarget, inKey.source, inKey.output, inKey.destination, inKey.input);
    }
    // Writes through the connection's parameter, so that the template's scaling and follower links
    // take effect. The parameter is looked up on each call, because a change of connections
    // rebuilds them. A failed assertion leaves this helper only, and the calling test goes on.
    static void SetAmount(const Key& inKey, int16_t inValue, int32_t inTarget = 1)
    {
        UIParameter* parameter = AmountParameter(inTarget, inKey.source, inKey.output, inKey.destination, inKey.input);
        ASSERT_NE(parameter, nullptr);
        parameter->SetValue(inValue, 0, 0, false);
    }
};

TEST_F(ZR46TemplateTest, InitProgramWritesModule78WholeAndLfo1sType)
{
    // Fills all 16 words with a pattern that is not among the expected values, so a word the stamp
    // skipped would show, even where 0 is expected.
    for (int32_t word = 0; word < 16; ++word)
        SetWord(1, 78, word, 0x2222);
    ZR46()->InitProgram(Program(1));
    EXPECT_EQ(Program(1).GetProgramInfo().GetSynthType(), 2u);
    const int16_t expected[16] = {0x0101, 80 << 8, 16, 2, 0, 0, 0, 0, 0, 0, 0, 8128, 8128, 8128, 0, 0};
    for (int32_t word = 0; word < 16; ++word)
        EXPECT_EQ(Word(1, 78, word), expected[word]) << word;
    EXPECT_EQ(Program(1).GetModuleType(53), 2);
}

// A program whose sub oscillator is of another type plays it with the template's type from its first
// load: the stamp sends module 53's block again; a program stamped already sends nothing more.
TEST_F(ZR46TemplateTest, TheFirstLoadSendsTheSubOscillatorWithTheTemplatesType)
{
    // Takes what was sent since the last call and keeps the preset chunks for module 53. The top
    // bit of the command byte is masked off before the comparison, and the size test comes first
    // so that byte 14 here and bytes 16 and 17 in the checks exist.
    const auto subOscillatorBlocks = [this] {
        std::vector<std::vector<uint8_t>> blocks;
        for (const ParameterDspLog::Sent& sent : mDsp.Take())
            if ((sent.bytes[0] & 0x7F) == CommandCode_NATIVE_PRESET_CHUNK && sent.bytes.size() > 20 && sent.bytes[8 + 6] == 53)
                blocks.push_back(sent.bytes);
        return blocks;
    };
    CPresetManager::PrepareSlotTemplate(0);
    ZR46Programs::Build(1);
    // The stamp has something to change only if the type differs from 2, so this precondition is
    // checked first.
    ASSERT_EQ(0, Program(1).GetModuleType(53));
    // Empties the log, so that the count below covers the load steps alone.
    mDsp.Take();
    CPresetManager::SetSlotTemplateFromProgram(0);
    CPresetManager::PostLoad(false);
    const std::vector<std::vector<uint8_t>> blocks = subOscillatorBlocks();
    ASSERT_EQ(1u, blocks.size());
    EXPECT_EQ(2, blocks[0][16]) << "block word 2, the LFO's type";
    EXPECT_EQ(0, blocks[0][17]);
    // The type is 2 by now, so a further post-load finds nothing to stamp and sends no block for
    // module 53.
    CPresetManager::PostLoad(false);
    EXPECT_TRUE(subOscillatorBlocks().empty());
}

// The stamp of the sub oscillator's type leaves the cost byte as the load computed it: the load
// counts the voice modules only, so a stamped program reloaded from its file carries the same byte.
TEST_F(ZR46TemplateTest, TheStampLeavesTheCostByteAsTheLoadComputedIt)
{
    ZR46Programs::Build(1);
    ASSERT_EQ(0, Program(1).GetModuleType(53));
    // 40 is a marker set by hand; a recount during the stamp would replace it.
    Program(1).GetProgramInfo().SetCost(40);
    ZR46()->InitProgram(Program(1));
    EXPECT_EQ(2, Program(1).GetModuleType(53));
    EXPECT_EQ(40, Program(1).GetProgramInfo().GetCost());
}

TEST_F(ZR46TemplateTest, TheRefusalsOfTheInstrument)
{
    for (int32_t id : {2, 3, 5, 6, 44, 45}) {
        EXPECT_FALSE(ZR46()->IsModuleAllowed(id)) << id;
        EXPECT_FALSE(ZR46()->IsModuleSelectable(id)) << id;
    }
    // These ids lie next to the refused ones, which shows that the refusal goes by single ids and
    // not by a range from 1 to 7 or 43 to 46.
    for (int32_t id : {1, 4, 7, 43, 46}) {
        EXPECT_TRUE(ZR46()->IsModuleAllowed(id)) << id;
        EXPECT_TRUE(ZR46()->IsModuleSelectable(id)) << id;
    }
    // A refusal needs all four ends to match: 53:0->22:2 is refused, but input 0 or output 1 in
    // its place is allowed. Some refused connections, such as 58:1->53:2, are among those LoadZR46
    // creates, so the answer does not describe what a program may already contain.
    const struct
    {
        Key key;
        bool allowed;
    } connections[] = {
        {{53, 0, 22, 2}, false}, {{53, 0, 22, 0}, true}, {{53, 1, 22, 2}, true}, {{58, 1, 53, 2}, false},
        {{58, 2, 53, 2}, true},  {{53, 0, 44, 0}, false}, {{53, 0, 45, 0}, false}, {{53, 0, 23, 2}, false},
    };
    for (const auto& c : connections)
        EXPECT_EQ(ZR46()->IsConnectionAllowed(c.key.source, c.key.output, c.key.destination, c.key.input), c.allowed)
            << c.key.source << ":" << c.key.output << "->" << c.key.destination << ":" << c.key.input;
    // The refusal depends on 14, the index and the final 2 together; changing the 14 to 10 or the
    // 2 to 1 lifts it, and index 12 is not affected.
    for (int32_t index : {11, 13, 14}) {
        EXPECT_FALSE(ZR46()->IsInputAllowed(1, 14, index, 2)) << index;
        EXPECT_TRUE(ZR46()->IsInputAllowed(1, 14, index, 1)) << index;
        EXPECT_TRUE(ZR46()->IsInputAllowed(1, 10, index, 2)) << index;
    }
    EXPECT_TRUE(ZR46()->IsInputAllowed(1, 14, 12, 2));
    EXPECT_TRUE(ZR46()->IsFxAllowed(3));
    EXPECT_FALSE(ZR46()->IsFxAllowed(1));
    EXPECT_FALSE(ZR46()->IsFxAllowed(2));
    EXPECT_FALSE(ZR46()->IsFxRoutingEditable());
    EXPECT_FALSE(ZR46()->HasPatchPage());
}

TEST_F(ZR46TemplateTest, WaveformSwitchesKeyboardScalingAndPaths)
{
    LoadZR46();
    // value is what the control is set to and stored is the word that results. Switch positions
    // map to waveform numbers, so 2 on module 3 stores 3. Module 44's scaling uses the upper half,
    // 0 giving 8128 and 16256 staying 16256. Index 20 of module 0 runs backwards over the middle
    // half, from 12192 down to 4064. Rows without a text are continuous values.
    const struct
    {
        int32_t module, index;
        int16_t value, stored;
        const char* text;
    } cases[] = {
        {2, 12, 0, 11, "OFF"}, {2, 12, 1, 1, "ON"}, {5, 12, 1, 1, "ON"},  {3, 12, 2, 3, "TRI"},
        {3, 12, 1, 0, "SAW"},  {6, 12, 0, 11, "OFF"}, {44, 9, 0, 8128, nullptr}, {44, 9, 16256, 16256, nullptr},
        {45, 9, 0, 8128, nullptr}, {0, 20, 0, 12192, nullptr}, {0, 20, 16256, 4064, nullptr},
        {0, 18, 0, 4064, nullptr}, {0, 25, 16256, 12192, nullptr}, {0, 27, 0, 12192, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.module << ":" << c.index << " = " << c.value);
        Set(1, c.module, c.index, c.value);
        EXPECT_EQ(Word(1, c.module, c.index), c.stored);
        if (c.text != nullptr) {
            EXPECT_STREQ(Parameter(1, c.module, c.index)->GetValueText(false), c.text);
        }
    }
    EXPECT_EQ(Parameter(1, 3, 12)->GetMax(), 2);
}

TEST_F(ZR46TemplateTest, TouchLeadersSetTheirFollowersAndLevelsAreUnipolar)
{
    LoadZR46();
    // Full travel of this leader is stored as 5690, about 35 percent of 16256, and half travel as
    // 2845. The follower gets the scaled amount, not the control's value.
    SetAmount({0, 5, 10, 1}, 16256);
    EXPECT_EQ(AmountOf({0, 5, 10, 1}), 5690);
    EXPECT_EQ(AmountOf({0, 5, 11, 1}), 5690);
    SetAmount({0, 5, 10, 1}, 8128);
    EXPECT_EQ(AmountOf({0, 5, 10, 1}), 2845);
    EXPECT_EQ(AmountOf({0, 5, 11, 1}), 2845);
    // The leaders from source 58 have their own, smaller full-travel amount of 2700.
    SetAmount({58, 1, 10, 1}, 16256);
    EXPECT_EQ(AmountOf({58, 1, 11, 1}), 2700);
    // A leader whose follower the program lacks sets only itself.
    SetAmount({0, 5, 12, 1}, 16256);
    EXPECT_EQ(AmountOf({0, 5, 13, 1}), 5690);
    // These levels are stored unscaled, with 0 at the bottom of the travel and not in the middle.
    for (const Key& k : {Key{1, 0, 22, 0}, Key{0, 5, 22, 2}, Key{58, 1, 53, 2}, Key{58, 1, 44, 1}}) {
        SetAmount(k, 0);
        EXPECT_EQ(AmountOf(k), 0);
        SetAmount(k, 8128);
        EXPECT_EQ(AmountOf(k), 8128);
    }
}

TEST_F(ZR46TemplateTest, TheSubOscillatorDepthTakesTheSignOfTheShape)
{
    LoadZR46();
    UIParameter* shape = Parameter(1, 78, 9);
    UIParameter* depth = Parameter(1, 78, 10);
    ASSERT_NE(dynamic_cast<UIParameterForZR46Template*>(shape), nullptr);
    ASSERT_NE(dynamic_cast<UIParameterForZR46Template*>(depth), nullptr);
    EXPECT_EQ(shape->GetMax(), 4);
    Set(1, 78, 9, 4);
    // The shape belongs to module 78 but is passed on to word 9 of module 53.
    EXPECT_EQ(Word(1, 53, 9), 4);
    SetAndNotify(1, 78, 9, 0);
    // The depth is stored as a quarter of its value, 16256 / 4 = 4064, in both paths at once, and
    // is negative while the shape is 0.
    Set(1, 78, 10, 16256);
    EXPECT_EQ(AmountOf({53, 0, 22, 2}), -4064);
    EXPECT_EQ(AmountOf({53, 0, 23, 2}), -4064);
    SetAndNotify(1, 78, 9, 2);
    EXPECT_EQ(AmountOf({53, 0, 22, 2}), -4064);  // the shape alone changes no amount
    // The sign is applied when the depth is written, so the same depth has to be set again before
    // shape 2 turns the amount positive.
    Set(1, 78, 10, 16256);
    EXPECT_EQ(AmountOf({53, 0, 22, 2}), 4064);
    // A relative move steps within 0..16256 whatever the sign.
    Set(1, 78, 10, 8128);
    EXPECT_EQ(AmountOf({53, 0, 22, 2}), 2032);
    // One step up from 8128 lands on 8192, a multiple of 128, and not on 8256. The amount follows
    // as 8192 / 4 = 2048.
    depth->SetValue(1, 1, 128, false);
    EXPECT_EQ(depth->GetValue(), 8192);
    EXPECT_EQ(AmountOf({53, 0, 22, 2}), 2048);
    SetAndNotify(1, 78, 9, 0);
    // The step works on the positive depth, 8192 to 8064, and the sign is added afterwards, giving
    // -2016. Stepping the signed amount instead would turn the encoder's direction around.
    depth->SetValue(-1, 1, 128, false);
    EXPECT_EQ(depth->GetValue(), 8064);
    EXPECT_EQ(AmountOf({53, 0, 22, 2}), -2016);
}

TEST_F(ZR46TemplateTest, ASecondConfigurationCreatesAndLinksNothingTwice)
{
    LoadZR46();
    // Load, InitSlotParameters and ConfigureUIParameters each go over a slot that is already
    // configured. A link added twice would show below as a second listener or kernel action.
    Load({SYNTH_TYPE_ZR46, 0, 0, 0});
    Manager()->InitSlotParameters(1);
    ZR46()->ConfigureUIParameters(1);
    EXPECT_EQ(Indexes(1, 78), (std::vector<int32_t>{9, 10}));
    EXPECT_EQ(Parameter(1, 78, 9)->GetListenerCount(), 1u);
    EXPECT_EQ(AmountParameter(1, 0, 5, 10, 1)->GetKernelActions().size(), 1u);
    const std::string console = Console([] { LoadOneSlot(1, 0); });
    EXPECT_EQ(console.find("ui_parameter == NULL"), std::string::npos) << console;
}

TEST_F(ZR46TemplateTest, AfterAConnectionChangeTheLinksHangOnTheNewParameters)
{
    LoadZR46();
    // Shape 0 is set before the parameters are rebuilt, so the negative depth at the end shows
    // that the sign still follows the shape afterwards.
    SetAndNotify(1, 78, 9, 0);
    // The list changes before the depth's connections and the connection parameters are rebuilt.
    ASSERT_GE(Connect(1, 58, 2, 10, 2), 0);
    ASSERT_GE(Connect(1, 0, 5, 23, 2), 0);
    SetAmount({0, 5, 10, 1}, 16256);
    EXPECT_EQ(AmountOf({0, 5, 11, 1}), 5690);
    SetAmount({0, 5, 22, 2}, 8128);
    EXPECT_EQ(AmountOf({0, 5, 22, 2}), 8128);
    Set(1, 78, 10, 16256);
    EXPECT_EQ(AmountOf({53, 0, 22, 2}), -4064);
    EXPECT_EQ(AmountOf({53, 0, 23, 2}), -4064);
    // Neither of these was written, so 0 shows that the touch level and the depth reached their
    // own connections and did not spill over to neighbours on the same inputs.
    EXPECT_EQ(AmountOf({0, 5, 23, 2}), 0);
    EXPECT_EQ(AmountOf({58, 1, 22, 2}), 0);
}

TEST_F(ZR46TemplateTest, AnotherTemplateInTheSlotStoresTheCatalogueWords)
{
    // ZR46 is loaded first so that its conversions are in place and have to be gone after the
    // change of template. Under ZR46 the same two settings would store 8128 and 4064.
    LoadZR46();
    Load({SYNTH_TYPE_KALVEX, 0, 0, 0});
    Set(1, 44, 9, 0);
    EXPECT_EQ(Word(1, 44, 9), 0);
    Set(1, 0, 20, 16256);
    EXPECT_EQ(Word(1, 0, 20), 16256);
}

}  // namespace
