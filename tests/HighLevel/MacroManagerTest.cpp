// The macro manager over the product's own template: the shared value store, the names, ticking a
// candidate in and out of a macro, and the control type.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "HighLevel/MacroManager.h"
#include "HighLevel/UIParameter/MacroUIParameter.h"
#include "HighLevel/UIParameter/UIModulesConf.h"
#include "ParameterModelFixture.h"
#include "SharedSources/MacroStructDefs.h"

using namespace UC;

namespace {

// The group's place in the macro chunk. Its macro parameters belong to module 97, and its
// candidate n is module 14 + n, so candidate 3 is module 17.
constexpr int32_t kEnvGroup = 3;
// What the six envelope fake parameters drive in every envelope.
constexpr int32_t kEnvDriven[6] = {8, 9, 11, 10, 14, 13};

// Slot 1 and 2 hold envelopes 1 to 4 (envelope 2 of type word 2) and no envelope 5 to 8.
class MacroManagerTest : public ParameterModelFixture
{
protected:
    void SetUp() override
    {
        ParameterModelFixture::SetUp();
        for (int32_t slot = 1; slot <= 2; ++slot) {
            // The absent modules and the type of module 15 are written before the slot's
            // parameters are made, because both decide what a macro can drive later. The ranges
            // follow once both slots are complete.
            for (int32_t module = 18; module <= 21; ++module)
                Program(slot).GetModule(module)[3] = -1;
            Program(slot).GetModule(15)[3] = 2;
            Manager()->InitSlotParameters(slot);
        }
        Manager()->InitAllRanges();
    }
    // Gives null when the parameter is missing and also when it is not a macro parameter, since
    // the cast is checked at run time.
    static MacroUIParameter* Macro(int32_t inModule, int32_t inIndex, int32_t inTarget = 1)
    {
        return dynamic_cast<MacroUIParameter*>(Parameter(inTarget, inModule, inIndex));
    }
    static uint8_t* Chunk(int32_t inSlot = 1) { return reinterpret_cast<uint8_t*>(Program(inSlot).GetMacroRecord()); }
    // Copies the first 90 bytes of the record, so that a comparison before and after an action
    // also notices changes outside the field it was meant to touch.
    static std::vector<uint8_t> ChunkBytes() { return std::vector<uint8_t>(Chunk(), Chunk() + 90); }
    // The parameters the macro now drives, in target order.
    static std::vector<UIParameter*> Targets(MacroUIParameter* inMacro)
    {
        std::vector<UIParameter*> targets;
        // A place may be empty, so the walk covers all of them and collects those in use instead
        // of stopping at the first gap.
        for (int32_t place = 0; place < MacroUIParameter::kMaxTargets; ++place)
            if (UIParameter* target = inMacro->GetTargetAt(place))
                targets.push_back(target);
        return targets;
    }
};

TEST_F(MacroManagerTest, TickingAnEnvelopeAddsOneTargetPerFakeParameterAndUntickingRemovesThem)
{
    const std::vector<uint8_t> before = ChunkBytes();
    // The first argument counts programs from 0, so 0 means slot 1. Candidate 3 sets bit 3 of the
    // mask, the value 8.
    ToggleMacroTarget(0, kEnvGroup, 3, true);
    EXPECT_EQ(MacroStructDefs::ReadTargetMask(Chunk(), kEnvGroup), 1u << 3);
    std::vector<uint8_t> after = ChunkBytes();
    // The mask byte is put back to its old value in the copy. If the two copies then match, byte
    // 72 is the only one of the 90 that the tick changed.
    after[72] = before[72];
    EXPECT_EQ(before, after) << "only the low mask byte of the envelope record changed";
    for (int32_t p = 0; p < 6; ++p)
        EXPECT_EQ(Targets(Macro(97, p)), std::vector<UIParameter*>{Parameter(1, 17, kEnvDriven[p])}) << p;
    EXPECT_TRUE(Targets(Macro(97, 0, 2)).empty()) << "slot 2's macro is its own";

    ToggleMacroTarget(0, kEnvGroup, 3, false);
    EXPECT_EQ(MacroStructDefs::ReadTargetMask(Chunk(), kEnvGroup), 0u);
    for (int32_t p = 0; p < 6; ++p)
        EXPECT_TRUE(Targets(Macro(97, p)).empty()) << p;
}

TEST_F(MacroManagerTest, AnEnvelopeOfTypeTwoKeepsItsBitButDrivesNoSustainOrPreDecay)
{
    ToggleMacroTarget(0, kEnvGroup, 1, true);
    EXPECT_EQ(MacroStructDefs::ReadTargetMask(Chunk(), kEnvGroup), 1u << 1);
    for (int32_t p = 0; p < 6; ++p) {
        // Fake parameters 2, 4 and 5 stand for envelope parameters 11, 14 and 13, which an
        // envelope of type 2 does not take as targets. The mask bit is set all the same, so it
        // records the user's choice and not what is driven.
        const bool refused = p == 2 || p == 4 || p == 5;
        EXPECT_EQ(Targets(Macro(97, p)),
                  refused ? std::vector<UIParameter*>{} : std::vector<UIParameter*>{Parameter(1, 15, kEnvDriven[p])})
            << p;
    }
    ToggleMacroTarget(0, kEnvGroup, 1, false);
    for (int32_t p = 0; p < 6; ++p)
        EXPECT_TRUE(Targets(Macro(97, p)).empty()) << p;
}

TEST_F(MacroManagerTest, ACandidateWithoutParametersOnlyChangesTheMask)
{
    // Candidate 6 is module 20, which the program lacks. Its bit, 0x40, is stored although no
    // macro gains a target.
    const std::string console = Console([] { ToggleMacroTarget(0, kEnvGroup, 6, true); });
    EXPECT_EQ(MacroStructDefs::ReadTargetMask(Chunk(), kEnvGroup), 1u << 6) << console;
    for (int32_t p = 0; p < 6; ++p)
        EXPECT_EQ(Macro(97, p)->CountTargets(), 0) << p;
}

TEST_F(MacroManagerTest, TheControlTypeStepsAndIsHeldToAbsoluteAndRelative)
{
    // The result is held between 0 and 1: 0 with a step of 3 gives 1, and 0 with a step of -1
    // stays 0. The last case starts from 1 in the chunk while the macros still have mode 0 from
    // the case before, so a step of 0 must also pass the stored type on to them.
    const struct
    {
        uint8_t start;
        int32_t step;
        uint8_t expected;
    } cases[] = {{0, 3, 1}, {1, -1, 0}, {1, 1, 1}, {0, -1, 0}, {0, 0, 0}, {1, 0, 1}};
    for (const auto& c : cases) {
        MacroStructDefs::SetControlType(Chunk(), kEnvGroup, c.start);
        StepMacroControlType(0, kEnvGroup, c.step);
        EXPECT_EQ(MacroStructDefs::GetControlType(Chunk(), kEnvGroup), c.expected) << int(c.start) << " " << c.step;
        for (int32_t p = 0; p < 6; ++p)
            EXPECT_EQ(Macro(97, p)->GetMode(), c.expected) << p;
    }
}

TEST_F(MacroManagerTest, AStepThatKeepsRelativeStillRecomputesTheTargets)
{
    MacroStructDefs::SetControlType(Chunk(), kEnvGroup, 1);
    ToggleMacroTarget(0, kEnvGroup, 0, true);
    ToggleMacroTarget(0, kEnvGroup, 2, true);
    // The values change after the ticks, so whatever was worked out while ticking no longer fits.
    // The step below must compute it again although the type stays relative.
    Parameter(1, 14, 8)->SetValue(1000, 0, 0, false);
    Parameter(1, 16, 8)->SetValue(5000, 0, 0, false);
    StepMacroControlType(0, kEnvGroup, 1);
    MacroUIParameter* attack = Macro(97, 0);
    EXPECT_EQ(attack->GetMode(), MacroUIParameter::kModeRelative);
    // The two attacks lie 4000 apart, so the macro can move both by 16256 - 4000 = 12256 before
    // one reaches the end. The lower one at 1000 then puts the macro at 1000 * 16256 / 12256,
    // which is 1326 without its fraction.
    EXPECT_EQ(attack->GetMacroRange(), 12256);
    EXPECT_EQ(attack->GetValue(), 1326);
    StepMacroControlType(0, kEnvGroup, -1);
    EXPECT_EQ(attack->GetMacroRange(), 16256);
    EXPECT_EQ(attack->GetBase(1), 0);
}

// A fresh program marks its macro record absent; a tick and a control-type step make it present, so
// that the program's file keeps them and a reload brings them back.
TEST_F(MacroManagerTest, MacroChoicesOfAFreshProgramSurviveASaveAndReload)
{
    Program(1).ResetProgram(false);
    ASSERT_EQ(-1, Program(1).GetModuleType(CProgramPreset::kMacroRecordId));
    ToggleMacroTarget(0, kEnvGroup, 3, true);
    StepMacroControlType(0, kEnvGroup, 1);
    EXPECT_NE(-1, Program(1).GetModuleType(CProgramPreset::kMacroRecordId));
    const std::vector<uint8_t> edited = ChunkBytes();
    std::vector<uint8_t> image(MAX_PROGRAM_SIZE);
    // The buffer starts at the largest program size and is cut to the length that was written, so
    // the parser below gets the true size.
    image.resize(static_cast<size_t>(Program(1).SerializeProgram(image.data(), MAX_PROGRAM_SIZE)));
    // Parsing begins behind the magic, so the pointer and the length both move by
    // kProgramMagicSize. The image goes into slot 2, which shows that the bytes come from the file
    // and not from slot 1's memory.
    ASSERT_EQ(0, Program(2).ParseProgram(image.data() + kProgramMagicSize,
                                         static_cast<int32_t>(image.size()) - kProgramMagicSize, false, false));
    EXPECT_EQ(edited, std::vector<uint8_t>(Chunk(2), Chunk(2) + 90));
}

TEST_F(MacroManagerTest, ALoadRebuildsTheTargetsFromTheMaskAndSkipsAbsentModules)
{
    // The mask is written straight into the chunk, as a loaded file would leave it. Bit 0 is
    // module 14, which exists, and bit 5 is module 19, which does not, so one target per macro is
    // expected.
    MacroStructDefs::WriteTargetMask(Chunk(), kEnvGroup, (1u << 0) | (1u << 5));
    MacroStructDefs::SetControlType(Chunk(), kEnvGroup, 0);
    Manager()->UpdateAllMacroTargets(0);
    for (int32_t p = 0; p < 6; ++p) {
        EXPECT_EQ(Targets(Macro(97, p)), std::vector<UIParameter*>{Parameter(1, 14, kEnvDriven[p])}) << p;
        EXPECT_EQ(Macro(97, p)->GetMode(), MacroUIParameter::kModeAbsolute);
    }
}

TEST_F(MacroManagerTest, ASectionPotMovesTheMacroOnTheIOThreadWhileThePageTicksItsTargets)
{
    MacroStructDefs::SetControlType(Chunk(), kEnvGroup, 1);
    StepMacroControlType(0, kEnvGroup, 0);
    MacroUIParameter* attack = Macro(97, 0);
    // One target is ticked before the thread starts and stays ticked throughout, so each value
    // from the IO side has something to drive.
    ToggleMacroTarget(0, kEnvGroup, 0, true);
    std::atomic<bool> done{false};
    std::thread io([&] {
        int16_t value = 0;
        // The body runs at least once even if the page's loop ends first, so the final check for
        // words from the IO side does not depend on timing. The remainder keeps the values from 0
        // to 16255.
        do {
            attack->SetValueFromIO(value, 0, 0, false, false);
            value = static_cast<int16_t>((value + 97) % 16256);
        } while (!done.load(std::memory_order_relaxed));
    });
    // Candidates 1 to 3 are ticked in three rounds and unticked in the next three. The 300 rounds
    // make 50 such cycles and end on an untick, round 299 giving 99 % 2 = 1, so candidate 0 alone
    // is left: mask 1 and one target.
    for (int32_t round = 0; round < 300; ++round)
        ToggleMacroTarget(0, kEnvGroup, 1 + round % 3, (round / 3) % 2 == 0);
    done = true;
    io.join();
    EXPECT_EQ(MacroStructDefs::ReadTargetMask(Chunk(), kEnvGroup), 1u);
    EXPECT_EQ(attack->CountTargets(), 1);
    bool fromIO = false;
    for (const ParameterDspLog::Sent& sent : mDsp.Take())
        fromIO = fromIO || sent.fromIO;
    EXPECT_TRUE(fromIO) << "the targets' words went out from the IO side";
}

TEST(MacroStoreTest, TheSlotsShareOneWordPerFakeParameterAndAStrayIndexStaysOutOfTheTable)
{
    UIModulesConf& conf = UIModulesConf::GetInstance();
    int16_t* oscFirst = GetMacroParameterValue(94, 0);
    ASSERT_NE(oscFirst, nullptr);
    EXPECT_EQ(conf.GetParameterPtr(1, 94, 0), oscFirst);
    EXPECT_EQ(conf.GetParameterPtr(3, 94, 0), oscFirst) << "one store for every slot";
    // Eleven words: LFO 0, envelope 0..5, filter 0..1, oscillator 0..1.
    int16_t* first = GetMacroParameterValue(96, 0);
    const struct
    {
        int32_t module;
        int32_t index;
        int32_t place;
    } places[] = {{96, 0, 0}, {97, 0, 1}, {97, 5, 6}, {95, 0, 7}, {95, 1, 8}, {94, 0, 9}, {94, 1, 10}};
    for (const auto& p : places)
        EXPECT_EQ(GetMacroParameterValue(p.module, p.index) - first, p.place) << p.module << " " << p.index;

    // This copy serves twice: it checks the starting value, 8128 being half of 16256, and it is
    // the reference for the table after the stray writes.
    std::vector<int16_t> table(first, first + kMacroValueCount);
    EXPECT_EQ(table, std::vector<int16_t>(kMacroValueCount, 8128)) << "every word starts at half scale";
    const struct
    {
        int32_t module;
        int32_t index;
        const char* assertion;
    } strays[] = {{94, 2, "inFakeParamId < MACRO_OSC_NB_PARAMS"},
                  {95, 2, "inFakeParamId < MACRO_FILTER_NB_PARAMS"},
                  {96, 1, "inFakeParamId < MACRO_LFO_NB_PARAMS"},
                  {97, 6, "inFakeParamId < MACRO_ENV_NB_PARAMS"},
                  {97, -1, "inFakeParamId < MACRO_ENV_NB_PARAMS"}};
    // A stray index is reported but still yields a word that can be written, outside the shared
    // table. Writing 1234 there and comparing the table afterwards shows that a caller with a bad
    // index cannot alter another macro's value. The index -1 is reported by the same upper-bound
    // assertion.
    for (const auto& s : strays) {
        testing::internal::CaptureStdout();
        int16_t* word = GetMacroParameterValue(s.module, s.index);
        const std::string console = testing::internal::GetCapturedStdout();
        EXPECT_NE(console.find(std::string("ASSERT: ") + s.assertion + "\n"), std::string::npos) << console;
        ASSERT_NE(word, nullptr);
        EXPECT_TRUE(word < first || word >= first + kMacroValueCount);
        *word = 1234;
    }
    EXPECT_EQ(std::vector<int16_t>(first, first + kMacroValueCount), table) << "the stray writes touched nothing";
    testing::internal::CaptureStdout();
    // An unknown module differs from a stray index: there is no spare word or name for it, so the
    // result is null and callers must check it.
    EXPECT_EQ(GetMacroParameterValue(98, 0), nullptr);
    EXPECT_EQ(GetMacroName(93), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("ASSERT: 0\n"), std::string::npos);
}

TEST(MacroStoreTest, TheMacrosAreNamedByTheMacroManager)
{
    const struct
    {
        int32_t module;
        const char* name;
        const char* shortName;
    } names[] = {{94, "Osc Macro", "Osc Macro"},
                 {95, "Filter Macro", "Flt Macro"},
                 {96, "Lfo Macro", "Lfo Macro"},
                 {97, "Env Macro", "Env Macro"}};
    for (const auto& n : names) {
        EXPECT_STREQ(GetMacroName(n.module), n.name);
        EXPECT_STREQ(GetMacroShortName(n.module), n.shortName);
        EXPECT_STREQ(UIModulesConf::GetInstance().GetModuleShortName(n.module), n.shortName);
        EXPECT_TRUE(MacroParameterAttribute2(n.module));
    }
}

}  // namespace
