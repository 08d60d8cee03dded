// The parameter subclasses (macros, sequence selection and steps, volumes, joystick axes) and the
// fake modules with their macro definitions.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "HighLevel/UIParameter/JoystickAxisUIParameter.h"
#include "HighLevel/UIParameter/MacroUIParameter.h"
#include "HighLevel/UIParameter/SequenceUIParameters.h"
#include "HighLevel/UIParameter/UIModulesConf.h"
#include "HighLevel/UIParameter/UIParameterLayerVolume.h"
#include "ParameterModelFixture.h"
#include "SharedSources/MacroStructDefs.h"

using namespace UC;

namespace {

// Program 1 is set up before the ranges are initialised, because InitAllRanges works on parameters
// that already exist.
class SubclassTest : public ParameterModelFixture
{
protected:
    void SetUp() override
    {
        ParameterModelFixture::SetUp();
        Manager()->InitSlotParameters(1);
        Manager()->InitAllRanges();
    }
    MacroUIParameter* Macro(int32_t inModule, int32_t inIndex)
    {
        // Gives null both for an address without a parameter and for a parameter that is not a
        // macro.
        return dynamic_cast<MacroUIParameter*>(Parameter(1, inModule, inIndex));
    }
};

TEST_F(SubclassTest, ARelativeMacroMovesItsTargetsAroundTheirOwnValues)
{
    MacroUIParameter* macro = Macro(94, 0);
    ASSERT_NE(macro, nullptr);
    EXPECT_EQ(macro->GetMode(), MacroUIParameter::kModeRelative);
    EXPECT_EQ(macro->GetValue(), 0);
    EXPECT_EQ(macro->GetMacroRange(), 0);  // no target

    UIParameter* a = Parameter(1, 1, 8);
    UIParameter* b = Parameter(1, 2, 8);
    a->SetValue(1000, 0, 0, false);
    b->SetValue(5000, 0, 0, false);
    macro->AddTarget(a);
    macro->AddTarget(b);
    // The targets stand at 1000 and 5000. Their bases are the distances from the lowest, 0 and
    // 4000, which leaves 16256 - 4000 = 12256 for the macro to move them. The macro shows where
    // the lowest one is in that range: 1000 * 16256 / 12256 = 1326, rounded down.
    EXPECT_EQ(macro->GetMacroRange(), 12256);
    EXPECT_EQ(macro->GetValue(), 1326);
    EXPECT_EQ(macro->GetBase(0), 0);
    EXPECT_EQ(macro->GetBase(1), 4000);
    macro->SetValue(16256, 0, 0, false);
    // At full scale each target is its base plus the range: 0 + 12256 and 4000 + 12256. The
    // distance between them is kept and the higher one just reaches the top.
    EXPECT_EQ(a->GetValue(), 12256);
    EXPECT_EQ(b->GetValue(), 16256);
    EXPECT_EQ(macro->GetValue(), 16256);
    EXPECT_EQ(macro->GetUnit(), 14);
    EXPECT_STREQ(macro->GetValueText(false), a->GetValueText(false));

    macro->SetMode(MacroUIParameter::kModeAbsolute);
    // In absolute mode the distances no longer count: the range is the full scale, and the targets
    // take the macro's value.
    EXPECT_EQ(macro->GetMacroRange(), 16256);
    macro->SetValue(20000, 0, 0, false);  // limited to the scale
    EXPECT_EQ(a->GetValue(), 16256);
    macro->SetValue(-5, 0, 0, false);
    EXPECT_EQ(b->GetValue(), 0);

    // A target that goes away leaves the macro.
    macro->RemoveTarget(b);
    // Removing a target that is no longer there changes nothing, so the count is still 1.
    macro->RemoveTarget(b);
    EXPECT_EQ(macro->CountTargets(), 1);
    // Rebuilding module 1 destroys the last target, and the macro drops it without being asked.
    Manager()->ReinitModule(1, 1, true);
    EXPECT_EQ(macro->CountTargets(), 0);
}

TEST_F(SubclassTest, MacroUpdatesFollowTheControlTypeAndSkipAMissingMacro)
{
    uint8_t* chunk = reinterpret_cast<uint8_t*>(Program(1).GetMacroRecord());
    MacroStructDefs::SetControlType(chunk, 3, MacroUIParameter::kModeAbsolute);
    // The slot counts from 0, so this updates program 1, whose record was just changed.
    Manager()->UpdateAllMacroTargets(0);
    for (int32_t i = 0; i < 6; ++i)
        EXPECT_EQ(Macro(97, i)->GetMode(), MacroUIParameter::kModeAbsolute);
    EXPECT_EQ(Macro(94, 0)->GetMode(), MacroUIParameter::kModeAbsolute);  // the zeroed chunk's type
    // Takes the macro of module 95 away, so that the update meets a gap; it has to report this and
    // carry on.
    Manager()->GetMacroManager(0)->DeleteModuleParameters(95);
    const std::string console = Console([] { Manager()->UpdateMacroTargetsForModule(0, 10); });
    EXPECT_TRUE(Reported(console, "macro_parameter != NULL"));
}

TEST_F(SubclassTest, TheSeventeenthTargetIsRefused)
{
    MacroUIParameter* macro = Macro(97, 5);
    // Eleven targets here and five in the next loop fill the macro's 16 places exactly.
    for (int32_t index : {8, 9, 10, 11, 12, 13, 14, 16, 17, 18, 19})
        macro->AddTarget(Parameter(1, 14, index));
    for (int32_t index : {7, 8, 9, 10, 11})
        macro->AddTarget(Parameter(1, 30, index));
    EXPECT_EQ(macro->CountTargets(), 16);
    const std::string console = Console([&] { macro->AddTarget(Parameter(1, 10, 7)); });
    EXPECT_TRUE(Reported(console, "0"));
    EXPECT_EQ(macro->CountTargets(), 16);
    macro->Reset();
    EXPECT_EQ(macro->CountTargets(), 0);
    // Reset also takes the macro off its targets' listener lists, so no target keeps calling it.
    EXPECT_EQ(Parameter(1, 14, 8)->GetListenerCount(), 0u);
}

TEST_F(SubclassTest, SequenceSelectionWrapsAndShowsLettersAndNumbers)
{
    UIParameter* bank = Parameter(1, 99, 1);
    UIParameter* pattern = Parameter(1, 99, 0);
    const struct
    {
        // A relative value is added to the start value. From 15, a step of 1 stays at 15 without
        // wrap and goes to 0 with it; an absolute 40 is limited to 15. Values 0 to 15 read as A to
        // P.
        int16_t start, value, relative;
        bool wrap;
        int16_t expected;
        const char* text;
    } cases[] = {{15, 1, 1, false, 15, "P"}, {15, 1, 1, true, 0, "A"}, {0, -1, 1, true, 15, "P"},
                 {0, -1, 1, false, 0, "A"},  {3, 9, 0, false, 9, "J"},  {3, 40, 0, false, 15, "P"}};
    for (const auto& c : cases) {
        bank->SetValue(c.start, 0, 0, false);
        bank->SetValue(c.value, c.relative, 1, c.wrap);
        EXPECT_EQ(bank->GetValue(), c.expected) << c.start << " " << c.value;
        EXPECT_STREQ(bank->GetValueText(false), c.text);
    }
    pattern->SetValue(4, 0, 0, false);
    // Patterns are shown counting from 1, so value 4 reads "5".
    EXPECT_STREQ(pattern->GetValueText(false), "5");

    struct : UIParameterListener
    {
        void ParameterChanged(UIParameter*, int16_t inValue) override { mHeard += std::to_string(inValue) + " "; }
        std::string mHeard;
    } listener;
    UIParameter* signal = Parameter(1, 99, 2);
    signal->AddListener(&listener);
    signal->SetValue(1, 0, 0, false);
    signal->Refresh(true, 9);
    // The two calls together reach the listener once, with 0; neither the 1 nor the 9 is passed
    // on.
    EXPECT_EQ(listener.mHeard, "0 ");
    EXPECT_STREQ(signal->GetValueText(true), "");
    // The listener is a local and the parameter outlives it, so it has to leave the list first.
    signal->RemoveListener(&listener);
}

TEST_F(SubclassTest, QuantisedStepTextsStayInsideTheirTable)
{
    // The text is the step times 48, limited to 24 either way: 7/48 reads "+7", 0.5 just reaches
    // "+24", and 1.0 would be 48 but also reads "+24".
    const struct
    {
        float step;
        const char* text;
    } cases[] = {{0.5f, "+24"}, {-0.5f, "-24"}, {0.0f, "0"},   {12.0f / 48, "+12"}, {-12.0f / 48, "-12"},
                 {1.0f / 48, "+1"}, {7.0f / 48, "+7"}, {1.0f, "+24"}, {-1.0f, "-24"}};
    for (const auto& c : cases)
        EXPECT_STREQ(QuantizedStepText(SoftSingle::FromHostFloat(c.step)), c.text) << c.step;
    UIParameter* step = Parameter(1, 72, 21);
    ASSERT_NE(dynamic_cast<SeqStepUIParameter*>(step), nullptr);
    step->SetValue(16256, 0, 0, false);
    EXPECT_STREQ(step->GetValueText(false), "1.00");
    step->SetValue(8128, 0, 0, false);
    EXPECT_STREQ(step->GetValueText(false), "-0.00");  // the truncating arithmetic lands just below 0
}

TEST_F(SubclassTest, AMutedVolumeKeepsItsValueUntilUnmuted)
{
    UIParameter* parameter = Parameter(1, 59, 7);
    UIParameterLayerVolume* volume = dynamic_cast<UIParameterLayerVolume*>(parameter);
    ASSERT_NE(volume, nullptr);
    volume->SetValue(9000, 0, 0, false);
    mDsp.Take();
    Manager()->SetVcaMuted(0, 0, true, false);  // not enabled: nothing happens
    EXPECT_FALSE(Manager()->IsVcaMuted(0, 0));
    Manager()->SetVcaMuteEnabled(0, 0, true);
    // Slot 0 and volume 0 are module 59, index 7 of program 1. Muting sends one message for it but
    // changes neither the parameter's value nor the word in the program.
    Manager()->SetVcaMuted(0, 0, true, false);
    EXPECT_TRUE(Manager()->IsVcaMuted(0, 0));
    std::vector<ParameterDspLog::Sent> sent = mDsp.Take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(std::vector<uint8_t>(sent[0].bytes.begin(), sent[0].bytes.begin() + 3),
              (std::vector<uint8_t>{0xD4, 1, 59}));
    EXPECT_EQ(volume->GetValue(), 9000);
    EXPECT_EQ(*Program(1).GetModuleWordPtr(59, 7), 9000);

    volume->SetValue(4000, 0, 0, false);
    // While muted, a new value stays in the parameter: nothing is sent and the program's word
    // keeps 9000. Unmuting then writes the 4000 to the program and sends it once.
    EXPECT_TRUE(mDsp.Take().empty());
    EXPECT_EQ(volume->GetValue(), 4000);
    EXPECT_EQ(*Program(1).GetModuleWordPtr(59, 7), 9000);

    Manager()->UnmuteAllVcas(0);
    EXPECT_FALSE(Manager()->IsVcaMuted(0, 0));
    EXPECT_EQ(*Program(1).GetModuleWordPtr(59, 7), 4000);
    EXPECT_EQ(mDsp.Take().size(), 1u);

    const std::string console = Console([] { Manager()->SetVcaMuteEnabled(0, 4, true); });
    EXPECT_TRUE(Reported(console, "(inVca >= 0) && (inVca < 4)"));
    EXPECT_NE(dynamic_cast<UIParameterLayerVolume*>(Parameter(0, 82, 26)), nullptr);
    Manager()->SetLayerMuteEnabled(2, true);
    EXPECT_TRUE(Manager()->IsLayerMuteEnabled(2));
}

// The pair's message of a change of one axis: "$", target, pair, 0, X and Y little-endian.
std::vector<std::vector<uint8_t>> PairMessages(ParameterDspLog& inDsp)
{
    // Taking the messages empties the log, so those of other kinds are dropped here as well.
    std::vector<std::vector<uint8_t>> messages;
    for (const ParameterDspLog::Sent& sent : inDsp.Take())
        if (sent.bytes[0] == '$')
            messages.push_back(sent.bytes);
    return messages;
}

TEST_F(SubclassTest, AJoystickAxisSendsItsPair)
{
    // The axes made over the default joystick record; X moved first: the Y of the message is the
    // program's 8128, not 0.
    Program(1).InitModuleDefaults(66);
    Build();
    Manager()->InitSlotParameters(1);
    UIParameter* x = Parameter(1, 66, 10);
    UIParameter* y = Parameter(1, 66, 11);
    mDsp.Take();
    x->SetValue(0x0456, 0, 0, false);
    EXPECT_EQ(*Program(1).GetModuleWordPtr(66, 10), 0x0456);
    // Both axes travel in each message, low byte first: 0x56, 0x04 is the new X of 0x0456 and
    // 0xC0, 0x1F is 0x1FC0, or 8128.
    EXPECT_EQ((std::vector<std::vector<uint8_t>>{{'$', 1, 1, 0, 0x56, 0x04, 0xC0, 0x1F}}), PairMessages(mDsp));
    // Y moved and heard by its partner.
    y->SetValue(0x1234, 0, 0, false);
    // The refresh is what lets X hear the new Y; X's next message then carries 0x1234 for its
    // partner.
    y->Refresh(false, 0);
    mDsp.Take();
    x->SetValue(0x0457, 0, 0, false);
    EXPECT_EQ((std::vector<std::vector<uint8_t>>{{'$', 1, 1, 0, 0x57, 0x04, 0x34, 0x12}}), PairMessages(mDsp));
    // A load writes the record behind the parameters' back; the slot's parameters, set up again after
    // it, take both axes from the record.
    *Program(1).GetModuleWordPtr(66, 10) = 0x0300;
    *Program(1).GetModuleWordPtr(66, 11) = 0x0200;
    Manager()->InitSlotParameters(1);
    mDsp.Take();
    y->SetValue(0x0201, 0, 0, false);
    // Y moved, and the X beside it is the record's 0x0300 and not the 0x0457 set earlier.
    EXPECT_EQ((std::vector<std::vector<uint8_t>>{{'$', 1, 1, 0, 0x00, 0x03, 0x01, 0x02}}), PairMessages(mDsp));
}

TEST(UIModulesConfTest, FakeModulesAnswerFromTheirTable)
{
    UIModulesConf& conf = UIModulesConf::GetInstance();
    EXPECT_EQ(conf.GetModuleKind(99), -1);
    EXPECT_EQ(conf.GetModuleKind(95), 87);
    EXPECT_EQ(conf.GetModuleId(89), 97);
    EXPECT_STREQ(conf.GetModuleKindName(88), "Macro Lfo");
    EXPECT_STREQ(conf.GetModuleName(95), "Filter Macro");
    EXPECT_STREQ(conf.GetModuleShortName(95), "Flt Macro");
    EXPECT_STREQ(conf.GetModuleName(99), "Sequence");
    EXPECT_STREQ(conf.GetParameterName(0, 99, 1), "Bank");
    EXPECT_STREQ(conf.GetParameterName(0, 99, 0), "Pattern");
    EXPECT_STREQ(conf.GetParameterName(0, 98, 0), "Mod. Amount");
    EXPECT_TRUE(conf.IsParameterAssignable(96));
    EXPECT_FALSE(conf.IsParameterAssignable(98));
    // The look-ups that follow fail and print a report, so the output is caught and checked once
    // for all of them.
    testing::internal::CaptureStdout();
    EXPECT_EQ(conf.GetModuleKind(98), 0);
    EXPECT_EQ(conf.GetModuleName(100), nullptr);
    EXPECT_EQ(conf.GetModuleKindName(85), nullptr);
    EXPECT_EQ(conf.GetModuleId(90), 0);
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_NE(console.find("ASSERT: 0"), std::string::npos);
}

TEST(MacroStructDefsTest, EachKindReadsAndWritesItsOwnRecord)
{
    uint8_t chunk[90] = {};
    uint8_t before[90];
    // Record 2 starts at byte 46 and its assigned flag is the second byte, 47. Clearing that byte
    // in a copy and comparing with zeros shows that no other byte was written.
    MacroStructDefs::SetMacroAssigned(chunk, 2, 1);
    std::memcpy(before, chunk, sizeof chunk);
    EXPECT_EQ(chunk[47], 1);
    before[47] = 0;
    uint8_t zero[90] = {};
    EXPECT_EQ(std::memcmp(before, zero, sizeof zero), 0);
    const struct
    {
        int32_t kind;
        int32_t offset;
    } records[] = {{0, 8}, {1, 32}, {2, 46}, {3, 68}};
    for (const auto& r : records) {
        MacroStructDefs::SetControlType(chunk, r.kind, 1);
        MacroStructDefs::SetModuleIndex(chunk, r.kind, 3);
        MacroStructDefs::WriteTargetMask(chunk, r.kind, 0xA5C3);
        EXPECT_EQ(chunk[r.offset], 1);
        EXPECT_EQ(chunk[r.offset + 2], 3);
        EXPECT_EQ(chunk[r.offset + 4], 0xC3);
        EXPECT_EQ(chunk[r.offset + 5], 0xA5);
        EXPECT_EQ(chunk[r.offset + 6], 0);  // the mask stays 16 bits
        EXPECT_EQ(MacroStructDefs::GetTargetMask(chunk, r.kind), chunk + r.offset + 4);
        EXPECT_EQ(MacroStructDefs::ReadTargetMask(chunk, r.kind), 0xA5C3);
        EXPECT_EQ(MacroStructDefs::GetControlType(chunk, r.kind), 1);
    }
    // Kinds outside 0 to 3 have no record: reading gives 0 or null, and the write at the end just
    // has to return.
    EXPECT_EQ(MacroStructDefs::GetControlType(chunk, 4), 0);
    EXPECT_EQ(MacroStructDefs::GetTargetMask(chunk, -1), nullptr);
    MacroStructDefs::SetControlType(chunk, 4, 1);
}

}  // namespace
