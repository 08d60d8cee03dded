// The generated module tables: ids by level, kind and instance, connection lists, sizes, names and layout.
#include <gtest/gtest.h>

#include <string>

#include "Generated/KALVEX/ModuleConnectionLists.h"
#include "Generated/KALVEX/ModuleDspBlocks.h"
#include "Generated/KALVEX/ModulesConf.h"

using namespace UC;

namespace {

// Table-driven checks of the generated lookups. IdCase rows drive two tests: one turns level, kind
// and instance into an id, and the other turns first ids back into kind, level and instance. Level
// 0 is the voice, 1 the program and 2 the top level. The connection tests ask yes-or-no questions
// by kind, level, synth type and port, then look into the lists themselves. The last two tests
// build a ModuleDspBlocks and compare its block addresses with its sizes.
struct IdCase
{
    int32_t level;
    ModuleKind kind;
    int32_t instance;
    int32_t id;
};

// The id is the first id plus the instance, but the sum must stay inside the kind's own run. Kind
// 3 starts at id 1 in level 0, so instance 8 gives 9. Instance 9 would give 10, which is the first
// id of kind 4, so the answer is -1.
TEST(ModulesConfTest, ModuleIdIsTheFirstIdOfTheKindAtTheLevelPlusTheInstance)
{
    // Several rows would reach another module's id if the sum went unchecked: kind 3 with instance
    // -1 gives 0, which belongs to kind 2, and kind 73 with instance 8 gives 52, the first id of
    // level 1.
    const IdCase cases[] = {
        {0, 3, 8, 9},
        {0, 3, 9, -1},
        {1, 8, 1, 54},
        {2, 51, 3, 86},
        {1, 3, 0, -1},
        {0, 3, 4, 5},
        {0, 73, 7, 51},
        {0, 73, 8, -1},
        {2, 64, 1, -1},
        {0, 3, -1, -1},
        {0, 2, -1, -1},
        {0, 8, 4, -1},
        {0, 62, 33, -1},  // would land on id 70, the program level's fake
                          // destination
        {3, 0, 0, -1},
        {-1, 2, 0, -1},
        {0, 86, 0, -1},
    };
    for (const IdCase& c : cases) {
        EXPECT_EQ(ModulesConf::GetModuleId(c.level, c.kind, c.instance), c.id)
            << "level " << c.level << " kind " << c.kind << " instance " << c.instance;
    }
}

// Ids run on without a gap between levels: 0 to 51, 52 to 79 and 80 to 93. The distance to the
// next first id is the number of instances, so kind 73 at level 0 has 52 - 44 = 8. Adding an
// instance shifts the later ids and the rows here with them.
TEST(ModulesConfTest, FirstIdsOfEveryKindAtEveryLevel)
{
    // A kind can occur at more than one level and then has a separate first id at each: kind 62
    // starts at 37, 70 and 92.
    const IdCase firsts[] = {
        {0, 2, 0, 0},   {0, 3, 0, 1},   {0, 4, 0, 10},  {0, 6, 0, 14},  {0, 7, 0, 22},  {0, 8, 0, 26},  {0, 9, 0, 30},
        {0, 13, 0, 34}, {0, 14, 0, 35}, {0, 16, 0, 36}, {0, 62, 0, 37}, {0, 67, 0, 38}, {0, 72, 0, 42}, {0, 73, 0, 44},
        {1, 1, 0, 52},  {1, 8, 0, 53},  {1, 41, 0, 55}, {1, 42, 0, 56}, {1, 45, 0, 57}, {1, 47, 0, 58}, {1, 48, 0, 59},
        {1, 49, 0, 60}, {1, 50, 0, 63}, {1, 51, 0, 64}, {1, 52, 0, 65}, {1, 53, 0, 66}, {1, 56, 0, 67}, {1, 57, 0, 68},
        {1, 61, 0, 69}, {1, 62, 0, 70}, {1, 66, 0, 71}, {1, 68, 0, 72}, {1, 71, 0, 74}, {1, 77, 0, 75}, {1, 78, 0, 76},
        {1, 79, 0, 77}, {1, 80, 0, 78}, {1, 81, 0, 79}, {2, 0, 0, 80},  {2, 10, 0, 81}, {2, 46, 0, 82}, {2, 51, 0, 83},
        {2, 52, 0, 87}, {2, 55, 0, 91}, {2, 62, 0, 92}, {2, 64, 0, 93},
    };
    for (const IdCase& c : firsts) {
        EXPECT_EQ(ModulesConf::GetModuleId(c.level, c.kind, 0), c.id) << "level " << c.level << " kind " << c.kind;
        // The way back from the same id has to agree with the row, so the forward and reverse
        // lookups cannot drift apart.
        EXPECT_EQ(ModulesConf::GetModuleKind(c.id), c.kind);
        EXPECT_EQ(ModulesConf::GetModuleLevel(c.id), c.level);
        EXPECT_EQ(ModulesConf::GetModuleInstance(c.id), 0);
    }
}

// The instance is the id minus the first id of its kind at its own level, so counting restarts at
// a new level. Ids 29 and 54 are both kind 8: 29 - 26 = 3 in the voice, and 54 - 53 = 1 in the
// program.
TEST(ModulesConfTest, InstancesCountEachKindAtEachLevelApart)
{
    EXPECT_EQ(ModulesConf::GetModuleInstance(29), 3);  // Lfo 4 of the voice
    EXPECT_EQ(ModulesConf::GetModuleInstance(54), 1);  // Lfo 2 of the program
    EXPECT_EQ(ModulesConf::GetModuleInstance(86), 3);  // ScreenEncoders 4 of the top level
    EXPECT_EQ(ModulesConf::GetModuleInstance(92), 0);  // the third fake destination, alone at its level
    // The last id is 93, so 94 is the first one past the end. Ids outside the table answer -1,
    // which is no valid kind or level.
    EXPECT_EQ(ModulesConf::GetModuleKind(94), -1);
    EXPECT_EQ(ModulesConf::GetModuleLevel(-1), -1);
}

// One question to the connection lists. The output flag picks which of the two lookups is called,
// and result is its answer, 1 or 0.
struct ConnectCase
{
    bool output;
    ModuleKind kind;
    int32_t level;
    int32_t synthType;
    int32_t port;
    int32_t result;
};

// The rows come largely in pairs that differ in one argument, to show that this argument decides.
// Input port 3 of kind 3 connects under synth type 0 but not under 3, and input port 9 of kind 49
// connects while port 10 does not. The last row asks for kind 46 at level 1, though its first id
// is at level 2.
TEST(ModulesConfTest, PortsConnectOnlyWhereAListOfTheKindLevelAndSynthTypeHoldsThem)
{
    const ConnectCase cases[] = {
        {true, 3, 0, 0, 1, 1},                                                      // oscillator sync out
        {true, 3, 0, 1, 1, 0},                                                      // no sync output under synth type 1
        {true, 3, 0, 7, 1, 1},   {true, 3, 0, 2, 0, 1},    {false, 7, 0, 0, 1, 1},  // Vca envelope input
        {false, 7, 0, 1, 1, 0},  {false, 3, 0, 0, 3, 1},   {false, 3, 0, 3, 3, 0},  {false, 8, 1, 0, 3, 1},
        {true, 14, 0, 4, 2, 1},  {true, 14, 0, 0, 2, 0},   {false, 62, 2, 0, 0, 1}, {true, 6, 0, 2, 0, 1},
        {true, 6, 0, 2, 1, 0},  // the envelope's END output is in no list
        {false, 49, 1, 0, 9, 1}, {false, 49, 1, 0, 10, 0}, {true, 46, 1, 0, 0, 0},
    };
    for (const ConnectCase& c : cases) {
        const int32_t result = c.output ? ModulesConf::CanConnectOutput(c.kind, c.level, c.synthType, c.port)
                                        : ModulesConf::CanConnectInput(c.kind, c.level, c.synthType, c.port);
        EXPECT_EQ(result, c.result) << (c.output ? "output" : "input") << " kind " << c.kind << " level " << c.level
                                    << " synth " << c.synthType << " port " << c.port;
    }
}

// The valid ranges are kinds 0 to 85, levels 0 to 2 and synth types 0 to 7. A value outside them
// prints the broken condition to standard output, and the call still returns 0 instead of ending
// the program.
TEST(ModulesConfTest, OutOfRangeConnectionArgumentsAreReportedAndAnswerZero)
{
    struct Case
    {
        ModuleKind kind;
        int32_t level;
        int32_t synthType;
        const char* report;
    };
    const Case cases[] = {
        {86, 0, 0, "ASSERT: (inModuleKind>=0)&&(inModuleKind<MAX_MODULE_KIND)"},
        {-1, 0, 0, "ASSERT: (inModuleKind>=0)&&(inModuleKind<MAX_MODULE_KIND)"},
        {3, 3, 0, "ASSERT: (inModuleLevel>=0)&&(inModuleLevel<LEVEL_FXMIX)"},
        {3, 0, 8, "ASSERT: (inSynthType>=0)&&(inSynthType<MAX_SYNTH_TYPES)"},
    };
    for (const Case& c : cases) {
        // The capture starts afresh for each case, so a report from an earlier case cannot satisfy
        // a later one. GoogleTest allows one stdout capture at a time, so it has to be read back
        // before the next begins.
        testing::internal::CaptureStdout();
        EXPECT_EQ(ModulesConf::CanConnectOutput(c.kind, c.level, c.synthType, 0), 0);
        EXPECT_EQ(ModulesConf::CanConnectInput(c.kind, c.level, c.synthType, 0), 0);
        const std::string console = testing::internal::GetCapturedStdout();
        EXPECT_NE(console.find(c.report), std::string::npos) << console;
    }
}

TEST(ModulesConfTest, ListEntriesCarryTheirFlagAndModulationKind)
{
    // The arguments after the kind are level, synth type and list type. The ports skip 4, and port
    // 5 has modulation kind 1 where the others have 7.
    const ModulePortList envelopeMods = GetModuleInputList(KIND_ENVELOPE, 0, 0, 5);
    // A fatal check, because the loop below indexes four entries and must not run on a shorter
    // list.
    ASSERT_EQ(envelopeMods.mCount, 4);
    const int8_t ports[] = {1, 2, 3, 5};
    const uint8_t mods[] = {7, 7, 7, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(envelopeMods.mEntries[i].mPort, ports[i]);
        EXPECT_EQ(envelopeMods.mEntries[i].mModulation, mods[i]);
        EXPECT_EQ(envelopeMods.mEntries[i].mFlag, 0);
    }
    const ModulePortList trigger = GetModuleInputList(KIND_SEQUENCER, 1, 0, 1);
    ASSERT_EQ(trigger.mCount, 1);
    EXPECT_EQ(trigger.mEntries[0].mFlag, 1);
    const ModulePortList shifter = GetModuleOutputList(KIND_VARSHIFT, 0, 4, 1);  // keeps the generated order
    ASSERT_EQ(shifter.mCount, 3);
    EXPECT_EQ(shifter.mEntries[0].mPort, 2);
    EXPECT_EQ(shifter.mEntries[2].mPort, 1);
    const ModulePortList effectMods = GetModuleInputList(KIND_EFFECT, 1, 0, 5);
    ASSERT_EQ(effectMods.mCount, 8);
    EXPECT_EQ(effectMods.mEntries[7].mPort, 9);
    EXPECT_EQ(effectMods.mEntries[7].mFlag, 1);
    // A kind without a matching list gives a count of 0, so callers can loop over the result
    // without a special case.
    EXPECT_EQ(GetModuleOutputList(KIND_VCA, 0, 0, 1).mCount, 0);
    EXPECT_EQ(GetModuleOutputList(KIND_OSCILLATOR, 0, 0, 6).mCount, 0);
}

// Type 0 is a real answer, as port 1 of the Vca shows, so callers must compare with -1 to detect a
// port that is in no list.
TEST(ModulesConfTest, InputTypeIsTheInputListThatHoldsThePort)
{
    EXPECT_EQ(GetModuleInputType(KIND_FILTER, 0), 2);
    EXPECT_EQ(GetModuleInputType(KIND_FILTER, 1), 4);
    EXPECT_EQ(GetModuleInputType(KIND_VCA, 1), 0);
    EXPECT_EQ(GetModuleInputType(KIND_EFFECT, 2), 5);
    EXPECT_EQ(GetModuleInputType(KIND_RINGMOD, 0), -1);
    EXPECT_EQ(GetModuleInputType(KIND_KEYBOARD, 0), -1);
}

// This table goes by kind, while ModuleDspBlocks goes by module id, and the two can differ. Kind
// 50 is 0 here, yet its module, id 63, takes 652 bytes in the layout. Kind 49 gives 124 in both.
// An out-of-range kind also gives 0.
TEST(ModulesConfTest, BlockSizesComeFromTheKindTable)
{
    EXPECT_EQ(ModulesConf::GetModuleBlockSize(68), 516);
    EXPECT_EQ(ModulesConf::GetModuleBlockSize(50), 0);
    EXPECT_EQ(ModulesConf::GetModuleBlockSize(81), 0);
    EXPECT_EQ(ModulesConf::GetModuleBlockSize(49), 124);
    EXPECT_EQ(ModulesConf::GetModuleBlockSize(86), 0);
    // A size divisible by 4 keeps whatever follows the block on a 4-byte boundary. Kinds of size 0
    // pass as well.
    for (ModuleKind kind = 0; kind < MAX_MODULE_KIND; ++kind) {
        EXPECT_EQ(ModulesConf::GetModuleBlockSize(kind) % 4, 0) << kind;
    }
}

// Kind and port names are looked up by kind, module names by id. The number in a module name
// counts from 1: id 51 is instance 51 - 44 = 7 of kind 73, hence "CVModulator 8".
TEST(ModulesConfTest, NamesOfKindsModulesAndPorts)
{
    EXPECT_STREQ(ModulesConf::GetModuleKindName(40), "AnalogDualPhaser");
    EXPECT_STREQ(ModulesConf::GetModuleKindShortName(15), "S&H");
    EXPECT_STREQ(ModulesConf::GetModuleKindTraceTag(67), "WVTOSC");
    // A kind in range can lack a trace tag, and it answers null just as the out-of-range kind 86
    // does below. Callers must test for null before using the text.
    EXPECT_EQ(ModulesConf::GetModuleKindTraceTag(5), nullptr);
    EXPECT_EQ(ModulesConf::GetModuleKindName(86), nullptr);
    EXPECT_STREQ(ModulesConf::GetModuleName(80), "Inputs");
    EXPECT_STREQ(ModulesConf::GetModuleName(79), "Tovrin3Spec");
    EXPECT_STREQ(ModulesConf::GetModuleName(51), "CVModulator 8");
    EXPECT_STREQ(ModulesConf::GetModuleShortName(77), "Nadrel41");
    EXPECT_STREQ(ModulesConf::GetModuleShortName(90), "none4");
    EXPECT_EQ(ModulesConf::GetModuleName(94), nullptr);
    // The number in a port name is not the port number: port 9 is "Mod 8".
    EXPECT_STREQ(ModulesConf::GetInputName(49, 9), "Mod 8");
    EXPECT_STREQ(ModulesConf::GetInputName(9, 5), "AM");
    EXPECT_STREQ(ModulesConf::GetOutputName(73, 0), "CV CV");
    EXPECT_STREQ(ModulesConf::GetOutputName(76, 1), "Audio 2");
    EXPECT_EQ(ModulesConf::GetOutputName(81, 0), nullptr);
    EXPECT_EQ(ModulesConf::GetOutputName(2, 10), nullptr);
    EXPECT_EQ(ModulesConf::GetInputName(2, 0), nullptr);
    EXPECT_EQ(ModulesConf::GetOutputName(62, 0), nullptr);
    EXPECT_EQ(ModulesConf::GetInputName(-1, 0), nullptr);
}

TEST(ModuleDspBlocksTest, BlocksFollowEachOtherInIdOrder)
{
    ModuleDspBlocks blocks;
    EXPECT_EQ(ModuleDspBlocks::GetBlockSize(71), 76);
    EXPECT_EQ(blocks.GetBlock(72), blocks.GetBlock(71) + 76);
    EXPECT_EQ(blocks.GetBlock(73), blocks.GetBlock(72) + 516);
    // Starts at 1 because each step looks back at the block before. A start equal to the previous
    // start plus its size rules out both gaps and overlaps.
    for (int32_t id = 1; id < ModuleDspLayout::kProgramModuleCount; ++id) {
        EXPECT_EQ(blocks.GetBlock(id), blocks.GetBlock(id - 1) + ModuleDspBlocks::GetBlockSize(id - 1)) << id;
        EXPECT_GT(ModuleDspBlocks::GetBlockSize(id), 0) << id;
    }
    EXPECT_EQ(reinterpret_cast<uintptr_t>(blocks.GetBlock(0)) % 4, 0u);
}

// Ids 37 and 70 are both kind 62, at different levels, and have the same size. Id 80 is the first
// of the top level, which has no storage here: its size is 0 and its blocks are null.
TEST(ModuleDspBlocksTest, ProgramLayoutSizesAndTheTopLevel)
{
    const struct
    {
        int32_t id;
        int32_t bytes;
    } sizes[] = {{37, 8}, {70, 8}, {63, 652}, {74, 12}, {75, 8}, {78, 8}, {79, 84}, {60, 124}, {0, 68}, {80, 0}};
    for (const auto& s : sizes) {
        EXPECT_EQ(ModuleDspBlocks::GetBlockSize(s.id), s.bytes) << s.id;
    }
    ModuleDspBlocks blocks;
    for (int32_t id = 80; id < MAX_MODULE_ID; ++id) {
        EXPECT_EQ(blocks.GetBlock(id), nullptr) << id;
    }
    EXPECT_EQ(blocks.GetBlock(94), nullptr);
    EXPECT_EQ(blocks.GetBlock(-1), nullptr);
    // Block 79 is the last one and 84 bytes long, so its end has to meet the total size exactly,
    // with no bytes left over.
    EXPECT_EQ(blocks.GetBlock(79) + 84, blocks.GetBlock(0) + ModuleDspLayout::kTotalSize);
}

}  // namespace
