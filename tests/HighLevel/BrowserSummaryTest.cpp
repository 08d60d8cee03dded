// The browser info panels over header records with chosen and out-of-range bytes.
#include <gtest/gtest.h>

#include <string>

#include "HighLevel/CBrowserSummary.h"
#include "tests/HighLevel/BrowserFixture.h"

namespace UC {
namespace {

using BrowserSummaryTest = BrowserTest::BrowserFixture;

TEST_F(BrowserSummaryTest, TheProgramPanelReadsEveryFieldWithinItsBounds)
{
    struct Case
    {
        const char* what;
        int32_t number;
        void (*edit)(uint8_t* ioRecord);
        int32_t row;
        const char* expected;
    };
    // The sequence row joins a bank letter and the pattern number plus one in two digits, so bank
    // 1 with pattern 11 reads "B12". The long texts fill their field without a terminator, so the
    // panel must stop at the field size: 14 characters for a name, 12 for a designer or project.
    const Case cases[] = {
        {"a synth type of 9 has no name", 12, [](uint8_t* r) { SetLE32(r + kProgramInfoSynthType, 9); }, 4, ""},
        {"synth type 3", 12, [](uint8_t* r) { SetLE32(r + kProgramInfoSynthType, 3); }, 4, "Dravik"},
        {"type 2", 12, [](uint8_t* r) { r[kProgramInfoType] = 2; }, 5, "Bass"},
        {"type 15 is Other", 12, [](uint8_t* r) { r[kProgramInfoType] = 15; }, 5, "Other"},
        {"type -1 is Other", 12, [](uint8_t* r) { r[kProgramInfoType] = 0xFF; }, 5, "Other"},
        {"type 200 is Other", 12, [](uint8_t* r) { r[kProgramInfoType] = 200; }, 5, "Other"},
        {"399 is factory", 399, [](uint8_t*) {}, 8, "FACTORY"},
        {"400 is user", 400, [](uint8_t*) {}, 8, "USER"},
        {"no sequence whatever the pattern bytes", 12,
         [](uint8_t* r) { r[kProgramInfoSequencerOn] = 0; r[kProgramInfoBank] = 3; r[kProgramInfoPattern] = 7; }, 9, "None"},
        {"bank 0, pattern 0", 12, [](uint8_t* r) { r[kProgramInfoSequencerOn] = 1; }, 9, "A01"},
        {"bank 1, pattern 11", 12,
         [](uint8_t* r) { r[kProgramInfoSequencerOn] = 1; r[kProgramInfoBank] = 1; r[kProgramInfoPattern] = 11; }, 9, "B12"},
        {"the cost byte", 12, [](uint8_t* r) { r[kProgramInfoCost] = 75; }, 7, "75"},
        {"a name that fills its field", 12, [](uint8_t* r) { Field(r + kProgramInfoName, 14, "ABCDEFGHIJKLMNOP"); }, 2,
         "ABCDEFGHIJKLMN"},
        {"a designer that fills its field", 12,
         [](uint8_t* r) { Field(r + kProgramInfoDesigner, 12, "DDDDDDDDDDDDDDDD"); }, 3, "DDDDDDDDDDDD"},
        {"a project that fills its field", 12,
         [](uint8_t* r) { Field(r + kProgramInfoProject, 12, "PPPPPPPPPPPPPPPP"); }, 6, "PPPPPPPPPPPP"},
    };
    CProgramBrowserSummary panel(false);
    for (const Case& c : cases) {
        // Program leaves the sequencer, bank and pattern bytes alone. Without this, bank 3 and
        // pattern 7 from one case would still be there in the "bank 0, pattern 0" case.
        EmptyTables();
        c.edit(Program(c.number, {"Deep", 0, 10, "Proj", "Des", 0}));
        panel.ShowPreset(c.number);
        EXPECT_EQ(std::string(c.expected), panel.GetValue(c.row)) << c.what;
    }
}

TEST_F(BrowserSummaryTest, FullAccessMakesEveryProgramUserAndAnEmptyListShowsUnknowns)
{
    Program(12, {"Deep", 2, 10, "Proj", "Des", 0});
    CProgramBrowserSummary panel(true);
    // Program 12 lies below 400, the first number that reads USER without full access. The flag is
    // global, and the fixture's TearDown sets it back to 0.
    gFullAccess = 1;
    panel.ShowPreset(12);
    EXPECT_STREQ("USER", panel.GetValue(8));
    EXPECT_STREQ("12", panel.GetValue(1));
    panel.ShowPreset(-1);
    EXPECT_STREQ("12", panel.GetValue(1)) << "the Id keeps its text";
    for (int32_t row = 2; row <= CProgramBrowserSummary::kRows; ++row)
        EXPECT_STREQ("???", panel.GetValue(row)) << row;
}

TEST_F(BrowserSummaryTest, TheMultiPanelNamesTheProgramsOfItsSlots)
{
    Program(7, {"Seven", 0, 10, "", "", 0});
    // 0xFFFF and 65535 are the same value, the mark for no program. 1000 is a different case: a
    // number that is not the mark but has no header either.
    Multi(1100, "Layered", "Live", {7, 0xFFFF, 1000, 65535});
    CMultiBrowserSummary panel(false);
    panel.ShowPreset(1100);
    EXPECT_STREQ("1100", panel.GetValue(1));
    EXPECT_STREQ("Layered", panel.GetValue(2));
    EXPECT_STREQ("Live", panel.GetValue(3));
    EXPECT_STREQ("Multi Maker", panel.GetValue(4));
    EXPECT_STREQ("Seven", panel.GetValue(5));
    // Numbers 1000 and 65535 name no header: they read as empty slots.
    for (int32_t row = 6; row <= 8; ++row)
        EXPECT_STREQ(" -------", panel.GetValue(row)) << row;
    panel.ShowPreset(-1);
    EXPECT_STREQ("Layered", panel.GetValue(2)) << "the name keeps its text";
    for (int32_t row = 3; row <= 8; ++row)
        EXPECT_STREQ("???", panel.GetValue(row)) << row;
}

}  // namespace
}  // namespace UC
