// The preset manager's module lookups: kinds with effect slots resolved, ids, descriptors, storage.
#include <gtest/gtest.h>

#include <string>

#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "ProgramFixture.h"

using namespace UC;

namespace {

using ModuleLookupTest = ProgramFixture;

// These tests ask the preset manager's static lookups about fixed ids and compare the answers with
// literal numbers or with addresses inside the fixture's programs. A lookup takes a target and a
// module id, where target 0 is the top level and 1 to 4 are the program slots. Tests that depend
// on a slot's content write it first, through PlaceEffect or Program(n), and then query the same
// slot. Out-of-range input is part of the contract: it gives 0, -1 or null, and for a resolved
// effect kind a printed assertion too.
TEST_F(ModuleLookupTest, EffectSlotsResolveToTheLoadedEffect)
{
    // Effect index 1 sits at module id 61, and index 2, used in the descriptor test, at 62.
    PlaceEffect(2, 1, KIND_REVERB);
    EXPECT_EQ(CPresetManager::GetModuleKind(2, 61, true), KIND_REVERB);
    // With the last argument false the lookup stays at the slot's general kind, even though a
    // reverb is loaded.
    EXPECT_EQ(CPresetManager::GetModuleKind(2, 61, false), KIND_EFFECT);
    EXPECT_EQ(CPresetManager::GetModuleKind(1, 61, true), 0);  // nothing loaded in slot 1's second effect
    testing::internal::CaptureStdout();
    // Target 0 has no program to resolve the effect in, so the call reports the range and falls
    // back to the unresolved kind.
    EXPECT_EQ(CPresetManager::GetModuleKind(0, 61, true), KIND_EFFECT);
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_NE(console.find("ASSERT: (inTarget >= SYSEX_TARGET_PROGRAM1) && (inTarget <= SYSEX_TARGET_PROGRAM4)"),
              std::string::npos)
        << console;
}

TEST_F(ModuleLookupTest, KindsOfSystemTargetsTableIdsAndFakeModules)
{
    // For target 17 the id itself comes back as the kind, while in the id table 5 is instance 4 of
    // kind 3.
    EXPECT_EQ(CPresetManager::GetModuleKind(17, 5, false), 5);
    EXPECT_EQ(CPresetManager::GetModuleKind(1, 10, true), KIND_FILTER);
    EXPECT_EQ(CPresetManager::GetModuleKind(0, 93, false), KIND_GLOBALKERNELSETTINGS);
    // Ids 94 and 97 map to their kinds by subtracting 8, and GetModuleId below turns 86 and 89
    // back. Id 99 has no kind and gives -1.
    EXPECT_EQ(CPresetManager::GetModuleKind(1, 94, false), 86);
    EXPECT_EQ(CPresetManager::GetModuleKind(1, 97, false), 89);
    EXPECT_EQ(CPresetManager::GetModuleKind(1, 99, false), -1);
    EXPECT_EQ(CPresetManager::GetModuleInstance(96), 0);
    EXPECT_EQ(CPresetManager::GetModuleLevel(96), LEVEL_PROGRAM);
    // Instances count from zero: the first filter is id 10, so id 13 is instance 3.
    EXPECT_EQ(CPresetManager::GetModuleInstance(13), 3);
    EXPECT_EQ(CPresetManager::GetModuleLevel(85), LEVEL_TOP);
    // The arguments are level, kind and instance. The first oscillator is id 1, so instance 4 is
    // id 5.
    EXPECT_EQ(CPresetManager::GetModuleId(0, 3, 4), 5);
    EXPECT_EQ(CPresetManager::GetModuleId(1, 8, 1), 54);
    EXPECT_EQ(CPresetManager::GetModuleId(1, 89, 0), 97);
    EXPECT_EQ(CPresetManager::GetModuleId(1, 86, 0), 94);
}

TEST_F(ModuleLookupTest, VoiceModuleTypeOfAProgramSlot)
{
    // The type is read from word 3. Module 52 gets a non-zero word there as well, so its 0 below
    // shows that the module is rejected, not that the word was empty.
    Program(3).SetModuleWord(5, 3, 7);
    Program(3).SetModuleWord(52, 3, 4);
    EXPECT_EQ(CPresetManager::GetVoiceModuleType(3, 5), 7);
    EXPECT_EQ(CPresetManager::GetVoiceModuleType(3, 52), 0);  // not a voice module
    EXPECT_EQ(CPresetManager::GetVoiceModuleType(0, 5), 0);
    EXPECT_EQ(CPresetManager::GetVoiceModuleType(5, 5), 0);
}

TEST_F(ModuleLookupTest, DescriptorHoldsInstanceKindLevelIdAndTarget)
{
    // The 0xFF bytes mark what the call has to overwrite, while 0x33 and 0x44 must survive it.
    uint8_t block[8] = {0xFF, 0xFF, 0xFF, 0x33, 0x44, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(CPresetManager::FillModuleDescriptor(27, 2, block), KIND_LFO);
    const uint8_t lfo[8] = {0x00, 0x10, 8, 0x33, 0x44, 0, 27, 2};
    EXPECT_EQ(std::memcmp(block, lfo, 8), 0);

    PlaceEffect(4, 2, KIND_DELAY);
    // The kind byte holds the loaded effect's kind, so the effect must be in place before the
    // descriptor is filled.
    EXPECT_EQ(CPresetManager::FillModuleDescriptor(62, 4, block), KIND_DELAY);
    const uint8_t effect[8] = {0x00, 0x20, KIND_DELAY, 0x33, 0x44, 1, 62, 4};
    EXPECT_EQ(std::memcmp(block, effect, 8), 0);

    // The block still holds the delay's bytes, 0x20 and level 1, so the checks below show that
    // they are replaced.
    EXPECT_EQ(CPresetManager::FillModuleDescriptor(86, 0, block), KIND_SCREENENCODERS);
    EXPECT_EQ(block[1], 0x30);
    EXPECT_EQ(block[5], LEVEL_TOP);
}

TEST_F(ModuleLookupTest, DescriptorsOfTheTopLevelAndOfTheProgramSlots)
{
    const struct
    {
        int32_t target;
        int32_t id;
        // Zero means that there is no descriptor: the pointer is then null and the size 0.
        int32_t bytes;
    } blocks[] = {{0, 80, 8}, {0, 81, 104}, {0, 82, 88},  {0, 91, 20}, {0, 93, 40}, {0, 83, 0}, {0, 10, 0},
                  {5, 10, 0}, {17, 1, 0},   {1, 10, 112}, {4, 79, 84}, {2, 80, 0},  {3, 94, 0}};
    // An id counts only together with its target: module 10 has 112 bytes in slot 1 but none under
    // targets 0 and 5, and module 80 has 8 bytes at the top but none in slot 2.
    for (const auto& b : blocks) {
        uint8_t* block = CPresetManager::GetModuleDescriptor(b.target, b.id);
        EXPECT_EQ(block != nullptr, b.bytes != 0) << b.target << ":" << b.id;
        EXPECT_EQ(CPresetManager::GetModuleDescriptorSize(b.target, b.id), b.bytes) << b.target << ":" << b.id;
    }
    // The pointer leads into the program's own block, so a write through it changes the program.
    EXPECT_EQ(CPresetManager::GetModuleDescriptor(2, 10), Program(2).GetModuleDspBlocks().GetBlock(10));
    EXPECT_NE(CPresetManager::GetModuleDescriptor(0, 80), CPresetManager::GetModuleDescriptor(0, 81));
}

TEST_F(ModuleLookupTest, ParameterStorageOfTheMultiTheProgramsAndTheTopLevelRecords)
{
    CurrentMultiRecord& multi = CPresetManager::GetCurrentMulti();
    EXPECT_EQ(CPresetManager::GetParameterAddress(12, 0, 82, 12), &multi.mMultiChunk[12]);  // slice 1 CtrlMidiChan
    EXPECT_EQ(CPresetManager::GetParameterAddress(12, 0, 81, 3), &multi.mZonesChunk[3]);
    EXPECT_EQ(CPresetManager::GetParameterAddress(12, 0, 81, 67), nullptr);
    EXPECT_EQ(CPresetManager::GetParameterAddress(12, 0, 82, 40), nullptr);
    EXPECT_EQ(CPresetManager::GetParameterAddress(12, 0, 80, 3), nullptr);
    EXPECT_NE(CPresetManager::GetParameterAddress(12, 0, 93, 4), nullptr);
    EXPECT_NE(CPresetManager::GetParameterAddress(12, 0, 91, 6), nullptr);
    EXPECT_EQ(CPresetManager::GetParameterAddress(12, 0, 91, 7), nullptr);

    EXPECT_EQ(CPresetManager::GetParameterAddress(12, 2, 14, 9), Program(2).GetModuleWordPtr(14, 9));
    // Target 19 is no slot number, yet it reaches slot 1's record.
    EXPECT_EQ(CPresetManager::GetParameterAddress(12, 19, 14, 9), Program(1).GetModuleWordPtr(14, 9));
    EXPECT_EQ(CPresetManager::GetParameterAddress(12, 1, 14, 20), nullptr);  // beyond the envelope's 20 words
    EXPECT_EQ(CPresetManager::GetParameterAddress(12, 1, 63, 4), nullptr);   // the connections have no record
    EXPECT_EQ(CPresetManager::GetParameterAddress(12, 1, 85, 4), nullptr);
    EXPECT_EQ(CPresetManager::GetParameterAddress(12, 5, 14, 9), nullptr);
    // Slot, module and word are valid here, so the null comes from the first argument alone.
    EXPECT_EQ(CPresetManager::GetParameterAddress(20, 1, 14, 9), nullptr);
}

TEST_F(ModuleLookupTest, TemplateModulesShareOneRecord)
{
    // Ids 74 to 78 lead to the same address, so a word written for one of them changes for all
    // five. Module 79 has its own storage.
    for (int32_t id = 75; id <= 78; ++id)
        EXPECT_EQ(CPresetManager::GetParameterAddress(12, 1, id, 5), CPresetManager::GetParameterAddress(12, 1, 74, 5));
    EXPECT_NE(CPresetManager::GetParameterAddress(12, 1, 79, 5), CPresetManager::GetParameterAddress(12, 1, 74, 5));
}

TEST_F(ModuleLookupTest, AConnectionIntoAnAudioInputIsNotAssignable)
{
    // The low bits hold the destination: module 10 shifted up by four, then the port. That makes
    // 0x1000A0 for the audio input and 0x1000A1 for FM, so the port alone decides between the two
    // answers.
    const int32_t intoFilterAudio = (1 << 20) | (10 << 4) | 0;
    const int32_t intoFilterFm = (1 << 20) | (10 << 4) | 1;
    EXPECT_FALSE(CPresetManager::IsParameterEnabled(1, 63, intoFilterAudio));
    EXPECT_TRUE(CPresetManager::IsParameterEnabled(1, 63, intoFilterFm));
    EXPECT_TRUE(CPresetManager::IsParameterEnabled(1, 94, 0));
    EXPECT_FALSE(CPresetManager::IsParameterEnabled(1, 98, 0));
}

TEST_F(ModuleLookupTest, CurrentSlotRecords)
{
    // These two lookups take no target and read the slot from this static, so it has to be set
    // first.
    CPresetManager::sCurrentSlot = 3;
    EXPECT_EQ(CPresetManager::GetCurrentEncoderRecord(), Program(3).GetModule(64));
    EXPECT_EQ(CPresetManager::GetCurrentMacroRecord(), Program(3).GetModule(65));
}

}  // namespace
