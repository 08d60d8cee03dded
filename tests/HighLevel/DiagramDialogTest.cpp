// The patch page: the grid laid out on the screen, the cursor keys and menu-bar commands, the cable
// routes through gaps and channels, the pin offsets, the crowded second routing pass and the view mode.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "HighLevel/DiagramDialog.h"
#include "HighLevel/PresetDisplayNames.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/SkinColours.h"
#include "tests/HighLevel/DiagramFixture.h"

namespace UC {
namespace {

using DiagramPrograms::Voice;
using FrameTest::DiagramFixture;
using WidgetTest::AssertCapture;

constexpr Colour kAudioCable = 0x7C00;  // input type 2
// The two colours let the tests tell cable kinds apart by pixel: the filter and oscillator outputs
// are looked for in the first, the LFO and FM cables in this one.
constexpr Colour kModulationCable = 0x03E0;

// The tests load a voice into slot 1, show page 15, then compare the page's routes and labels, the
// diagram's cells and the drawn pixels. Load builds the diagram itself, but LoadLaidOut only
// stores the grid cells in the program, so its callers run ShowPatch before they read links or
// routes. Cells are numbered row * 6 + column wherever a test uses a focus or label index.
class DiagramDialogTest : public DiagramFixture
{
protected:
    // The cast is unchecked, so page 15 must stay the patch page.
    static CDiagramDialog* Patch() { return static_cast<CDiagramDialog*>(Pages()->GetPageDialog(15)); }
    void ShowPatch()
    {
        Pages()->EnablePatchPage(true);
        Pages()->SetPage(15);
    }
    // A voice in slot 1 with its layout stored as given: (module, row, column).
    void LoadLaidOut(const Voice& inVoice, const std::vector<std::array<int32_t, 3>>& inCells)
    {
        // The voice is built first and the cells are stored on top of it; {14, 1, 2} puts module
        // 14 in row 1, column 2.
        DiagramPrograms::Build(Program(1), inVoice);
        for (const auto& cell : inCells)
            DiagramPrograms::StoreCell(Program(1), cell[0], cell[1], cell[2]);
        UIParameterManager::GetInstance()->InitSlotParameters(1);
        mLink.mSent.clear();
    }
    // The pixels of the colour in the page's cable band.
    static int CablePixels(Colour inColour) { return CountOf(inColour, 0, 20, 319, 202); }
};

TEST_F(DiagramDialogTest, WithoutCrowdingTheBoxesStandAtTheFixedColumnsAndRows)
{
    Load(DiagramPrograms::FilterVoice());
    ShowPatch();
    // Columns are 54 pixels apart (7 + 5 * 54 = 277) and rows 38 apart (4 + 4 * 38 = 156). Row
    // values are relative to the page area, which begins 18 pixels down the screen, so a label in
    // row 0 has y = 22.
    const int32_t columns[] = {7, 61, 115, 169, 223, 277};
    const int32_t rows[] = {4, 42, 80, 118, 156};
    for (int32_t c = 0; c < 6; ++c)
        EXPECT_EQ(columns[c], Patch()->GetColumnX(c));
    for (int32_t r = 0; r < 5; ++r)
        EXPECT_EQ(rows[r], Patch()->GetRowY(r));
    // Label 5 is row 0, column 5, where output 1 stands. Labels 11 and 29 below are the same
    // column in rows 1 and 4; row 4 has no output to name, so its label is blank and dark.
    const CLabel* amplifier = Patch()->GetLabel(5);
    EXPECT_EQ(277, amplifier->GetPosition().x);
    EXPECT_EQ(18 + 4, amplifier->GetPosition().y);
    EXPECT_STREQ(PresetDisplayNames::GetModuleShortName(1, 22), amplifier->GetText());
    EXPECT_EQ(CDiagramDialog::GetSynthTypeColour(0), amplifier->mBackgroundColour);
    EXPECT_EQ(gDiagramTextColor, amplifier->mTextColour);
    EXPECT_STREQ(PresetDisplayNames::GetModuleShortName(1, 23), Patch()->GetLabel(11)->GetText())
        << "an empty output place names its output";
    EXPECT_STREQ("", Patch()->GetLabel(29)->GetText());
    EXPECT_EQ(gDiagramDarkColor, Patch()->GetLabel(29)->mBackgroundColour);
}

TEST_F(DiagramDialogTest, TheMenuBarItemsFollowTheCursorCell)
{
    Load(DiagramPrograms::FilterVoice());
    ShowPatch();
    // The flags stand for items 3 to 6. Add needs an empty cell and the other three an occupied
    // one, except that an amplifier cannot be changed.
    struct
    {
        int row, column;
        bool add, remove, change, move;
    } cases[] = {
        {0, 4, false, true, true, true},    // the filter
        {0, 5, false, true, false, true},   // the amplifier
        {2, 2, true, false, false, false},  // an empty cell
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.column);
        Diagram().SetCursor(c.row, c.column);
        EXPECT_EQ(c.add, Patch()->IsMenuBarItemEnabled(3));
        EXPECT_EQ(c.remove, Patch()->IsMenuBarItemEnabled(4));
        EXPECT_EQ(c.change, Patch()->IsMenuBarItemEnabled(5));
        EXPECT_EQ(c.move, Patch()->IsMenuBarItemEnabled(6));
        EXPECT_TRUE(Patch()->IsMenuBarItemEnabled(7));
    }
    EXPECT_STREQ("VIEW =", Patch()->GetMenuBarItemText(7));
    Patch()->OnMenuBarItemPressed(7);
    EXPECT_STREQ("VIEW -", Patch()->GetMenuBarItemText(7));
    // The second press keeps the test from ending in the view mode it has just checked.
    Patch()->OnMenuBarItemPressed(7);
    EXPECT_FALSE(Patch()->HasCustomMenuBarItem(2));
    // The capture starts here because the next two calls are meant to assert: item 2 has no custom
    // text, and 9 is beyond the last place, 8. Reported is given the text of the failed condition.
    AssertCapture asserts;
    Patch()->GetMenuBarItemText(2);
    EXPECT_TRUE(asserts.Reported("0"));
    Patch()->HasCustomMenuBarItem(9);
    EXPECT_TRUE(asserts.Reported("(inMenuPlaceNmr >=0) && (inMenuPlaceNmr<=8)"));
}

TEST_F(DiagramDialogTest, ArrowsAndTheEncoderMoveTheCursorAndTheFocus)
{
    Load(DiagramPrograms::FilterVoice());
    ShowPatch();
    Diagram().SetCursor(0, 0);
    Patch()->SetFocus(0, false);
    EXPECT_TRUE(Patch()->HandleEvent(207, 1));
    EXPECT_EQ(1, Patch()->GetFocus());
    // Down adds a whole row to the focus: 1 + 6 = 7.
    EXPECT_TRUE(Patch()->HandleEvent(205, 1));
    EXPECT_EQ(7, Patch()->GetFocus());
    EXPECT_TRUE(Patch()->HandleEvent(64, -1));
    EXPECT_EQ(6, Patch()->GetFocus());
    // The encoder moves one cell by the sign of its value, so 3 goes from 6 to 7 and not to 9.
    EXPECT_TRUE(Patch()->HandleEvent(64, 3));
    EXPECT_EQ(7, Patch()->GetFocus());
    EXPECT_TRUE(Patch()->HandleEvent(204, 0)) << "a release is consumed too";
    EXPECT_EQ(7, Patch()->GetFocus());
}

TEST_F(DiagramDialogTest, MoveModeMovesTheModuleAndMoveOnAnAmplifierDoesNothing)
{
    Load(DiagramPrograms::FilterVoice());
    ShowPatch();
    Diagram().SetCursor(0, 5);
    // The move item is enabled on an amplifier, yet pressing it must leave move mode off.
    Patch()->OnMenuBarItemPressed(6);
    EXPECT_FALSE(Patch()->IsMoveMode());
    Diagram().SetCursor(0, 4);
    Patch()->OnMenuBarItemPressed(6);
    ASSERT_TRUE(Patch()->IsMoveMode());
    Patch()->HandleEvent(205, 1);
    // The move has to reach both the diagram cell and the grid stored in the program.
    EXPECT_EQ(10, CellModule(1, 4));
    EXPECT_EQ(10, Program(1).GetGridCellModuleId(1, 4));
    // This 10 is the cell index, 1 * 6 + 4, and only by coincidence also the filter's module
    // number.
    EXPECT_EQ(10, Patch()->GetFocus());
    Patch()->HandleEvent(190, 1);
    EXPECT_FALSE(Patch()->IsMoveMode());
}

TEST_F(DiagramDialogTest, PressingAnEmptyOutputPlaceAddsTheFirstFreeOutputInItsOwnRow)
{
    Load(DiagramPrograms::FilterVoice());
    ShowPatch();
    Diagram().SetCursor(3, 5);
    // The focus is set to the cursor's cell, 3 * 6 + 5 = 23, so that the key press acts on that
    // place.
    Patch()->SetFocus(static_cast<int8_t>(Diagram().GetCursorIndex()), false);
    Patch()->HandleEvent(190, 1);
    // Type 0 means the module is present; an absent one reads -1.
    EXPECT_EQ(0, Program(1).GetModuleType(23));
    EXPECT_EQ(23, CellModule(1, 5)) << "output 2 stands in row 1";
    EXPECT_EQ(-1, CellModule(3, 5));
}

TEST_F(DiagramDialogTest, CablesRunStraightAlongAFreeRowAndThroughTheChannelAroundABox)
{
    const Voice voice{{{22, 0}, {1, 0}, {10, 0}, {14, 0}}, {{1, 0, 10, 0}, {10, 0, 22, 0}, {14, 0, 22, 1}}};
    LoadLaidOut(voice, {{22, 0, 5}, {1, 0, 0}, {10, 0, 3}, {14, 1, 2}});
    ShowPatch();
    const CableRoute* oscillator = nullptr;
    const CableRoute* filter = nullptr;
    // Links are found by their source module, so the test does not depend on link order.
    for (int32_t i = 0; i < Diagram().GetLinkCount(); ++i) {
        if (Diagram().GetLink(i).mSource->mModule == 1)
            oscillator = &Patch()->GetRoute(i);
        if (Diagram().GetLink(i).mSource->mModule == 10)
            filter = &Patch()->GetRoute(i);
    }
    ASSERT_NE(nullptr, oscillator);
    ASSERT_NE(nullptr, filter);
    EXPECT_EQ(1, oscillator->mDirect);
    EXPECT_EQ(1, filter->mDirect);
    // The straight cable at the oscillator's first pin, from its box to the filter's.
    const int y = 18 + 4 + 8;
    // y = 30 is the page offset 18, row top 4 and pin offset 8. Both points lie between the boxes
    // in columns 0 and 3, over cells left empty.
    EXPECT_EQ(kAudioCable, At(80, y));
    EXPECT_EQ(kAudioCable, At(115 - 2, y));

    // A box between them: the cable leaves through the gap and runs in the channel below the row.
    LoadLaidOut(voice, {{22, 0, 5}, {1, 0, 0}, {10, 0, 3}, {14, 0, 1}});
    ShowPatch();
    for (int32_t i = 0; i < Diagram().GetLinkCount(); ++i) {
        if (Diagram().GetLink(i).mSource->mModule != 1)
            continue;
        const CableRoute& route = Patch()->GetRoute(i);
        EXPECT_EQ(0, route.mDirect);
        // Slots count from 1, and this cable takes the first one in each gap and channel it
        // passes.
        EXPECT_EQ(1, route.mSourceGapSlot);
        EXPECT_EQ(1, route.mSourceChannelSlot);
        EXPECT_EQ(1, route.mEntryGapSlot);
    }
    // y = 44 falls between the tops of row 0 (22) and row 1 (60), and x = 100 is left of column 2
    // at 115.
    const int channelY = 18 + 4 + 20 + 2;
    EXPECT_EQ(kAudioCable, At(100, channelY));
}

TEST_F(DiagramDialogTest, TheFourthCableIntoABoxEntersThirteenPixelsBelowItsTop)
{
    const Voice voice{{{22, 0}, {10, 0}, {14, 0}, {26, 0}, {27, 0}},
                      {{10, 0, 22, 0}, {14, 0, 22, 1}, {26, 0, 22, 2}, {27, 0, 22, 3}}};
    LoadLaidOut(voice, {{22, 0, 5}, {10, 0, 4}, {14, 1, 4}, {26, 2, 4}, {27, 3, 4}});
    ShowPatch();
    // Entries at offsets 8, 10, 6 and 12 (plus one) in link order; the fourth link is the LFO 2 cable.
    ASSERT_EQ(4, Diagram().GetLinkCount());
    EXPECT_EQ(27, Diagram().GetLink(3).mSource->mModule);
    // One pixel left of the amplifier's box, where only incoming cables are drawn.
    const int entryX = 277 - 1;
    const int top = 18 + 4;
    EXPECT_EQ(kModulationCable, At(entryX, top + 13));
    // The third link, from module 26, enters at 6 + 1 = 7. The check at 15 shows that no
    // modulation cable enters lower than the fourth one.
    EXPECT_EQ(kModulationCable, At(entryX, top + 7));
    EXPECT_NE(kModulationCable, At(entryX, top + 15));
}

TEST_F(DiagramDialogTest, ACrowdedPatchUsesNoSlotAboveEight)
{
    Load(DiagramPrograms::CrowdedVoice());
    ShowPatch();
    // The first routing pass of this fixture takes 48 gap slots, so the second pass caps them at 8.
    int32_t widest = 0;
    for (int32_t c = 0; c < 6; ++c)
        widest = Patch()->GetGapUse(c) > widest ? Patch()->GetGapUse(c) : widest;
    // Equality asks for more than the limit: the widest gap must actually reach the cap as well as
    // not pass it.
    EXPECT_EQ(CDiagramDialog::kCrowdedChannelSlot, widest);
    int highest = 0;
    for (int32_t i = 0; i < Diagram().GetLinkCount(); ++i) {
        const CableRoute& route = Patch()->GetRoute(i);
        // Gap and channel slots share the same cap, so one maximum over all four covers each
        // route.
        for (int slot : {route.mSourceGapSlot, route.mSourceChannelSlot, route.mEntryGapSlot,
                         route.mDestinationChannelSlot})
            highest = slot > highest ? slot : highest;
    }
    EXPECT_EQ(CDiagramDialog::kCrowdedChannelSlot, highest);
}

TEST_F(DiagramDialogTest, ViewModeOneDrawsOnlyTheCablesOfTheModuleUnderTheCursor)
{
    Load(DiagramPrograms::FilterVoice());
    ShowPatch();
    // Cables must be visible before the mode changes, or the zero counts below would prove
    // nothing.
    ASSERT_GT(CablePixels(kAudioCable), 0);
    Diagram().SetCursor(2, 2);
    Patch()->OnMenuBarItemPressed(7);
    ASSERT_EQ(1, Patch()->GetViewMode());
    EXPECT_EQ(0, CablePixels(kAudioCable));
    EXPECT_EQ(0, CablePixels(0x03E0)) << "no cable at all on an empty box";
    Diagram().SetCursor(0, 5);
    // The cursor was set on the diagram directly, so the page is shown again before its pixels are
    // counted.
    Pages()->ShowPage();
    EXPECT_EQ(0, CablePixels(0x03E0)) << "the FM cable does not touch the amplifier";
    EXPECT_GT(CablePixels(kAudioCable), 0);
    Patch()->OnMenuBarItemPressed(7);
}

TEST_F(DiagramDialogTest, RemoveRefusesOutputOneAndRemovesTheFilter)
{
    Load(DiagramPrograms::FilterVoice());
    ShowPatch();
    Diagram().SetCursor(0, 5);
    // The result is the number of the removed module, or -1 when nothing was removed; output 1
    // must then still have its type.
    EXPECT_EQ(-1, Patch()->RemoveSelectedModule());
    EXPECT_EQ(0, Program(1).GetModuleType(22));
    Diagram().SetCursor(0, 4);
    EXPECT_EQ(10, Patch()->RemoveSelectedModule());
    // Removal has to clear both the module in the program and its cell in the diagram.
    EXPECT_EQ(-1, Program(1).GetModuleType(10));
    EXPECT_EQ(-1, CellModule(0, 4));
}

}  // namespace
}  // namespace UC
