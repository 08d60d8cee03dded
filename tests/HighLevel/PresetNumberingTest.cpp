// The preset numbering: ranges with and without full access, the next and previous user preset,
// the free-number search, the lookups outside their ranges, and the mode and slot rules.
#include <gtest/gtest.h>

#include "HighLevel/CGlobalSettings.h"
#include "SharedSources/PresetManagerDef.h"
#include "tests/HighLevel/PresetStoreFixture.h"

using namespace UC;

namespace {

// Checks that the number ranges, the user preset search and the current mode and slot follow from
// a few process-wide values: gFullAccess moves the ranges, while sCurrentMode and sCurrentSlot
// carry the selection from one call to the next. The tests set these values directly or through
// the setters, then read the outcome through CPresetManager and PresetManagerDef. The values
// outlive a test object, so TearDown restores them before the base class cleans up; otherwise a
// test would depend on which one ran before it.
class PresetNumberingTest : public PresetStoreFixture
{
protected:
    void TearDown() override
    {
        gFullAccess = 0;
        CPresetManager::sCurrentMode = 0;
        CPresetManager::sCurrentSlot = 1;
        PresetStoreFixture::TearDown();
    }
};

TEST_F(PresetNumberingTest, RangesNormalAndWithFullAccess)
{
    // Holds the accessors as function pointers, so one table can be evaluated both before and
    // after gFullAccess changes.
    struct Row
    {
        int32_t (*accessor)();
        int32_t normal;
        int32_t full;
    };
    const Row rows[] = {
        {PresetManagerDef::GetFactoryProgramStart, 0, 0},     {PresetManagerDef::GetFactoryProgramEnd, 399, -1},
        {PresetManagerDef::GetUserProgramStart, 400, 0},      {PresetManagerDef::GetUserProgramEnd, 999, 999},
        {PresetManagerDef::GetFactoryMultiStart, 1000, 1000}, {PresetManagerDef::GetFactoryMultiEnd, 1099, -1},
        {PresetManagerDef::GetUserMultiStart, 1100, 1000},    {PresetManagerDef::GetUserMultiEnd, 1255, 1255},
        {PresetManagerDef::GetUserSeqBankStart, 8, 0},        {PresetManagerDef::GetTotalAccessibleMultiNumber, 256, 256},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.normal, row.accessor());
    EXPECT_TRUE(CPresetManager::IsFactoryPreset(0));
    EXPECT_TRUE(CPresetManager::IsFactoryPreset(1000));
    EXPECT_FALSE(CPresetManager::IsFactoryPreset(400));
    gFullAccess = 1;
    for (const Row& row : rows)
        EXPECT_EQ(row.full, row.accessor());
    // Full access leaves the factory ranges empty: programs run from 0 to -1 and multis from 1000
    // to -1, so no number lies inside them.
    EXPECT_FALSE(CPresetManager::IsFactoryPreset(0));
    EXPECT_FALSE(CPresetManager::IsFactoryPreset(1000));
}

TEST_F(PresetNumberingTest, NextAndPreviousUserPresetClampAndCopyTheName)
{
    UseProgram(999, "Last One", 1);
    UseProgram(400, "First User", 2);
    UseMulti(1101, "ThirteenChars", 3);
    char name[14];
    // The fill of x shows which bytes a call writes; a zeroed buffer would hide a missing
    // terminator.
    std::memset(name, 'x', sizeof name);
    EXPECT_EQ(999, CPresetManager::GetNextUserPreset(999, name, false));
    EXPECT_STREQ("Last One", name);
    EXPECT_EQ(400, CPresetManager::GetPreviousUserPreset(400, name, false));
    EXPECT_STREQ("First User", name);
    // 5 is a factory number, so the step lands on the first user program, 400, and not on 6.
    EXPECT_EQ(400, CPresetManager::GetNextUserPreset(5, name, false));
    std::memset(name, 'x', sizeof name);
    EXPECT_EQ(1101, CPresetManager::GetNextUserPreset(1100, name, true));
    EXPECT_EQ(0, std::memcmp("ThirteenChars", name, 13));
    EXPECT_EQ('x', name[13]) << "a 13-character name is not terminated";
}

TEST_F(PresetNumberingTest, FreeNumbersAndLookupsOutsideTheirRanges)
{
    EXPECT_EQ(400, CPresetManager::FindFirstFreeUserProgram());
    UseProgram(400, "a", 1);
    UseProgram(401, "b", 2);
    EXPECT_EQ(402, CPresetManager::FindFirstFreeUserProgram());
    for (int32_t n = 400; n <= 999; ++n)
        UseProgram(n, "u", static_cast<uint32_t>(n));
    // 400 is the answer both when it is free and when nothing is, so the result alone does not
    // tell a caller that the number may be overwritten.
    EXPECT_EQ(400, CPresetManager::FindFirstFreeUserProgram()) << "none free: the user start";
    EXPECT_EQ(1100, CPresetManager::FindFirstFreeUserMulti());
    EXPECT_EQ(nullptr, CPresetManager::GetPresetName(1256));
    EXPECT_EQ(nullptr, CPresetManager::GetPresetName(-1));
    EXPECT_EQ(nullptr, CPresetManager::GetMultiInfo(200));
    // The failed assertion prints to stdout and execution goes on to return false, so the capture
    // has to start before the call.
    testing::internal::CaptureStdout();
    const uint8_t uid[8] = {};
    EXPECT_FALSE(CPresetManager::MultiHasUID(999, uid));
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStdout().find("ASSERT: (inMultiNumber >= "));
}

TEST_F(PresetNumberingTest, SlotAndModeRules)
{
    CPresetManager::SetCurrentSlot(3, false);
    EXPECT_EQ(1, CPresetManager::GetCurrentSlot()) << "program mode is always slot 1";
    // Set directly, because SetCurrentSlot gives 1 in program mode; 2 differs from both that
    // default and the slot 3 expected later.
    CPresetManager::sCurrentSlot = 2;
    CurrentMultiRecord& multi = CPresetManager::GetCurrentMulti();
    for (int32_t slot = 0; slot < 4; ++slot)
        CPresetManager::SetMultiSlotProgram(multi.mMultiInfo, slot, -1);
    CPresetManager::SetCurrentMode(CPresetManager::kMultiMode);
    EXPECT_EQ(2, CPresetManager::GetCurrentSlot()) << "an empty multi leaves the slot";
    // Slots count from 0 inside a multi record but from 1 in GetCurrentSlot, so index 2 is
    // reported as slot 3.
    CPresetManager::SetMultiSlotProgram(multi.mMultiInfo, 2, 7);
    CPresetManager::SetCurrentMode(CPresetManager::kMultiMode);
    EXPECT_EQ(3, CPresetManager::GetCurrentSlot()) << "the first slot holding a program";
    EXPECT_EQ(1, CGlobalSettings::GetLastMode());
    CPresetManager::SetCurrentMode(CPresetManager::kProgramMode);
    EXPECT_EQ(1, CPresetManager::GetCurrentSlot());
    EXPECT_FALSE(CPresetManager::IsMultiMode());
}

TEST(PresetManagerDefTest, VocabularyAndCostClasses)
{
    EXPECT_STREQ("Tovrin 3", PresetManagerDef::kSynthTypeNames[7]);
    EXPECT_STREQ("Other", PresetManagerDef::kProgramTypeNames[kEmptyProgramType]);
    EXPECT_STREQ(" < 40", PresetManagerDef::kDspCostRangeLabels[0]);
    // Both limits belong to the lower class: 40 still gives 0 and 75 still gives 1, while 41 and
    // 76 start the next class.
    const int32_t costs[][2] = {{0, 0}, {40, 0}, {41, 1}, {75, 1}, {76, 2}, {9999, 2}};
    for (const auto& row : costs)
        EXPECT_EQ(row[1], PresetManagerDef::GetDspCostClass(row[0])) << row[0];
}

}  // namespace
