// The connection page's output lookups: counts without flagged entries, ports by entry, reported arguments.
#include <gtest/gtest.h>

#include <string>

#include "HighLevel/ConnectionDialog.h"

using namespace UC;

namespace {

TEST(ConnectionDialogPortsTest, OutputListsCountOnlyUnflaggedEntries)
{
    const struct
    {
        ModuleKind kind;
        int32_t level;
        int32_t synthType;
        int32_t list;
        uint8_t count;
    } cases[] = {
        {KIND_KEYBOARD, 0, 0, 4, 5},   {KIND_KEYBOARD, 0, 0, 3, 5},    {KIND_SEQUENCER, 1, 0, 0, 3},
        {KIND_FXMIXER, 1, 0, 1, 0},    {KIND_ADVANCEDPAN, 1, 0, 3, 0}, {KIND_OSCILLATOR, 0, 1, 5, 0},
        {KIND_OSCILLATOR, 0, 7, 5, 1}, {KIND_VCA, 0, 0, 1, 0},         {KIND_LFO, 1, 0, 3, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CConnectionDialog::CountModuleOutputs(c.kind, c.level, c.synthType, c.list), c.count)
            << c.kind << " " << c.level << " " << c.synthType << " " << c.list;
}

TEST(ConnectionDialogPortsTest, PortsByEntryAndMinusOneForFlaggedOrMissingEntries)
{
    EXPECT_EQ(CConnectionDialog::GetModuleOutputPort(KIND_KEYBOARD, 0, 0, 4, 0), 0);
    EXPECT_EQ(CConnectionDialog::GetModuleOutputPort(KIND_KEYBOARD, 0, 0, 4, 4), 9);
    EXPECT_EQ(CConnectionDialog::GetModuleOutputPort(KIND_KEYBOARD, 0, 0, 4, 5), -1);
    EXPECT_EQ(CConnectionDialog::GetModuleOutputPort(KIND_VARSHIFT, 0, 4, 1, 0), 2);
    EXPECT_EQ(CConnectionDialog::GetModuleOutputPort(KIND_EFFECT, 1, 0, 1, 1), -1);
    EXPECT_EQ(CConnectionDialog::GetModuleOutputPort(KIND_VCA, 0, 0, 1, 0), -1);
}

TEST(ConnectionDialogPortsTest, ArgumentsOutOfRangeAreReportedAndGiveNoList)
{
    const struct
    {
        ModuleKind kind;
        int32_t level;
        int32_t synthType;
        int32_t list;
        const char* report;
    } cases[] = {
        {86, 0, 0, 1, "ASSERT: (inModuleKind>=0)&&(inModuleKind<MAX_MODULE_KIND)"},
        {3, 3, 0, 1, "ASSERT: (inModuleLevel>=0)&&(inModuleLevel<LEVEL_FXMIX)"},
        {3, 0, 8, 1, "ASSERT: (inSynthType>=0)&&(inSynthType<MAX_SYNTH_TYPES)"},
        {3, 0, 0, 6, "ASSERT: (inConnectionType>=0)&&(inConnectionType<kModuleOutputType_NUMBER_OF_TYPES)"},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(CConnectionDialog::CountModuleOutputs(c.kind, c.level, c.synthType, c.list), 0);
        EXPECT_EQ(CConnectionDialog::GetModuleOutputPort(c.kind, c.level, c.synthType, c.list, 0), -1);
        const std::string console = testing::internal::GetCapturedStdout();
        EXPECT_NE(console.find(c.report), std::string::npos) << console;
    }
}

}  // namespace
