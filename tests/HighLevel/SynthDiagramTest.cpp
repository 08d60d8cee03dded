// The synth diagram: the layout computed from the connections and stored in the program, the stored
// layout read back, the cursor and move rules, adding and removing modules, and the model change
// that drops the connections the new model cannot take.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "HighLevel/DspParameterMessages.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "tests/HighLevel/DiagramFixture.h"

namespace UC {
namespace {

using DiagramPrograms::Voice;
using FrameTest::DiagramFixture;

constexpr int kUp = 204;
constexpr int kDown = 205;
constexpr int kLeft = 206;
constexpr int kRight = 207;

// Tests work on program 1. Load builds the program and the diagram in one go; where the grid
// record has to be edited first, DiagramPrograms::Build is followed by an explicit
// BuildFromProgram.
class SynthDiagramTest : public DiagramFixture
{
protected:
    // The links as (source module, destination module), in link order.
    std::vector<std::pair<int32_t, int32_t>> Links()
    {
        std::vector<std::pair<int32_t, int32_t>> links;
        // A link points at its two cells. Reducing it to module ids makes links comparable even
        // when the modules stand in other cells.
        for (int32_t i = 0; i < Diagram().GetLinkCount(); ++i)
            links.emplace_back(Diagram().GetLink(i).mSource->mModule, Diagram().GetLink(i).mDestination->mModule);
        return links;
    }
    int16_t GridWord(int32_t inWord) { return Program(1).GetModule(SynthDiagram::kGridModuleId)[inWord]; }
};

TEST_F(SynthDiagramTest, WithoutAStoredLayoutTheConnectionsAreFollowedBackFromTheAmplifierAndTheLayoutIsStored)
{
    // The test needs a program without a grid record; otherwise a stored layout could be read
    // instead of a computed one.
    ASSERT_EQ(-1, Program(1).GetModuleType(SynthDiagram::kGridModuleId));
    Load(DiagramPrograms::FilterVoice());

    const struct
    {
        // The amplifier is the root in column 5, the filter feeding it stands in column 4 and the
        // oscillators in column 0. Oscillator 2 is reached before oscillator 1 and so takes the
        // upper row.
        int32_t module, row, column;
    } places[] = {{22, 0, 5}, {10, 0, 4}, {2, 0, 0}, {1, 1, 0}};
    for (const auto& place : places) {
        SCOPED_TRACE(place.module);
        EXPECT_EQ(place.module, CellModule(place.row, place.column));
        // The cell in the diagram and the cell stored in the program have to agree after a build.
        EXPECT_EQ(place.module, Program(1).GetGridCellModuleId(place.row, place.column));
    }
    // Counting the used cells catches a module that was placed twice or in an extra cell.
    int used = 0;
    for (int32_t row = 0; row < SynthDiagram::kRows; ++row)
        for (int32_t column = 0; column < SynthDiagram::kColumns; ++column)
            used += CellModule(row, column) != -1 ? 1 : 0;
    EXPECT_EQ(4, used);
    EXPECT_EQ(1, Program(1).GetModuleType(SynthDiagram::kGridModuleId)) << "the layout is stored";
    EXPECT_EQ(3, Diagram().GetLinkCount());
    EXPECT_EQ(1, Diagram().GetCell(0, 5).mInputs);
    EXPECT_EQ(2, Diagram().GetCell(0, 4).mInputs);
    // Link 0 is the cable from the filter to the amplifier, because the walk starts at the
    // amplifier. The filter's own inputs follow.
    EXPECT_EQ(4, Diagram().GetLink(1).mInputType) << "the filter's FM input, walked first";
    EXPECT_EQ(2, Diagram().GetLink(2).mInputType) << "the filter's audio input";

    // Built again, the stored layout gives the same picture; the links come in list order now.
    Diagram().BuildFromProgram();
    EXPECT_EQ(10, CellModule(0, 4));
    EXPECT_EQ(1, CellModule(1, 0));
    const std::vector<std::pair<int32_t, int32_t>> links = {{2, 10}, {1, 10}, {10, 22}};
    // Both lists are sorted because the link order depends on how the layout was obtained; what
    // must match is the set of cables.
    std::vector<std::pair<int32_t, int32_t>> sorted = Links();
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::pair<int32_t, int32_t>> expected = links;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, sorted);
}

TEST_F(SynthDiagramTest, AModuleFeedingTwoIsPlacedOnceWithTwoLinks)
{
    // A module is given as id and type, a cable as source module, source port, destination module
    // and destination port. Module 1 is reached twice, once through 10 from root 22 and once
    // through 11 from root 23.
    Voice voice{{{22, 0}, {23, 0}, {10, 0}, {11, 0}, {1, 0}},
                {{10, 0, 22, 0}, {11, 0, 23, 0}, {1, 0, 10, 0}, {1, 0, 11, 0}}};
    Load(voice);
    int placed = 0;
    for (int32_t row = 0; row < SynthDiagram::kRows; ++row)
        placed += CellModule(row, 0) == 1 ? 1 : 0;
    // The second arrival at module 1 has to reuse its cell, while each of the four cables still
    // gets its own link.
    EXPECT_EQ(1, placed);
    EXPECT_EQ(4, Diagram().GetLinkCount());
    int32_t row = 0;
    int32_t column = 0;
    ASSERT_TRUE(Diagram().FindCell(1, row, column));
    EXPECT_EQ(2, Diagram().GetCell(row, column).mOutputs);
    EXPECT_EQ(23, CellModule(1, 5)) << "the second root takes the second row";
}

TEST_F(SynthDiagramTest, AStoredLayoutIsReadBackAndACellNamingNoModuleStaysEmpty)
{
    // The program is built without loading the diagram, so that its stored cells can be changed
    // before the diagram reads them.
    DiagramPrograms::Build(Program(1), DiagramPrograms::FilterVoice());
    DiagramPrograms::StoreCell(Program(1), 22, 2, 5);
    DiagramPrograms::StoreCell(Program(1), 10, 3, 3);
    // Kind 3 (oscillator), instance 40: no such module.
    int16_t* grid = Program(1).GetModule(SynthDiagram::kGridModuleId);
    // Cell n keeps its kind in word 4 + 2n and its instance in word 5 + 2n. Here n is 1, which is
    // row 0, column 1.
    grid[4 + 2 * 1] = 3;
    grid[5 + 2 * 1] = 40;
    Diagram().BuildFromProgram();
    EXPECT_EQ(22, CellModule(2, 5));
    EXPECT_EQ(10, CellModule(3, 3));
    EXPECT_EQ(-1, CellModule(0, 1));
    EXPECT_EQ(-1, Diagram().GetCell(0, 1).mModuleType);
    // Once a layout is stored, modules it does not mention are not placed by following the cables.
    EXPECT_EQ(-1, CellModule(0, 0)) << "the oscillators have no stored cell";
    EXPECT_EQ(1, Diagram().GetLinkCount()) << "only the filter to amplifier cable has both ends placed";
}

TEST_F(SynthDiagramTest, AGridRecordOfAnotherSizeIsNeitherReadNorWritten)
{
    DiagramPrograms::Build(Program(1), DiagramPrograms::FilterVoice());
    int16_t* grid = Program(1).GetModule(SynthDiagram::kGridModuleId);
    // Word 2 holds the size of the record. With a size other than the expected one, the positions
    // of the cells cannot be relied on.
    grid[2] = 40;
    // This is a copy, since the build works on the same record that grid points to.
    const std::vector<int16_t> before(grid, grid + SynthDiagram::kGridWords);
    Diagram().BuildFromProgram();
    EXPECT_EQ(before, std::vector<int16_t>(grid, grid + SynthDiagram::kGridWords));
    EXPECT_EQ(22, CellModule(0, 5)) << "the picture is still computed";
}

TEST_F(SynthDiagramTest, TheLayoutMarkWithoutACellCountsAsNoLayout)
{
    // Every program load starts from a grid record marked 1 with no cell; a file without a layout
    // of its own keeps it.
    DiagramPrograms::Build(Program(1), DiagramPrograms::FilterVoice());
    int16_t* grid = Program(1).GetModule(SynthDiagram::kGridModuleId);
    // Word 3 is the layout mark. If the mark alone were enough, the build would take over an empty
    // grid and show no module at all.
    grid[3] = 1;
    Diagram().BuildFromProgram();
    EXPECT_EQ(22, CellModule(0, 5));
    EXPECT_EQ(10, Program(1).GetGridCellModuleId(0, 4)) << "the computed layout is stored";
}

TEST_F(SynthDiagramTest, SourcesAboveTheVoiceLevelGetNoCell)
{
    // Module 1 gets one cable from module 53 and one from module 0, both from above the voice
    // level. Following its inputs must not give these sources a cell.
    Voice voice{{{22, 0}, {1, 0}}, {{1, 0, 22, 0}, {53, 0, 1, 1}, {0, 1, 1, 0}}};
    Program(1).InitModuleDefaults(0);
    Load(voice);
    int32_t row = 0;
    int32_t column = 0;
    EXPECT_FALSE(Diagram().FindCell(53, row, column));
    ASSERT_TRUE(Diagram().FindCell(1, row, column));
    // The oscillator keeps its usual column although it has inputs of its own.
    EXPECT_EQ(0, column);
}

TEST_F(SynthDiagramTest, AtMostSixtyFourLinksAndEveryPlacementSearchEnds)
{
    // Six oscillators into the amplifier and four LFOs into three ports of the last five: 66 cables.
    // The amplifier's list is walked from its end, so oscillator 1 comes sixth and finds no row of
    // column 0; the other 65 cables join placed modules.
    Voice voice;
    // The amplifier comes first, then the four LFOs. The cables are 6 into the amplifier plus 5 *
    // 4 * 3 = 60 from the LFOs.
    voice.mModules = {{22, 0}, {26, 0}, {27, 0}, {28, 0}, {29, 0}};
    for (int32_t oscillator = 1; oscillator <= 6; ++oscillator) {
        voice.mModules.push_back({oscillator, 0});
        voice.mCables.push_back({oscillator, 0, 22, 0});
    }
    for (int32_t oscillator = 2; oscillator <= 6; ++oscillator)
        for (int32_t lfo = 26; lfo <= 29; ++lfo)
            for (int32_t port = 0; port < 3; ++port)
                voice.mCables.push_back({lfo, 0, oscillator, port});
    Load(voice);
    // 65 cables have both ends placed, so the limit of 64 drops one of them.
    EXPECT_EQ(SynthDiagram::kMaxLinks, Diagram().GetLinkCount());
    // A second run has to start from an empty list; appending to the full one would pass the
    // limit.
    Diagram().BuildLinks();
    EXPECT_EQ(SynthDiagram::kMaxLinks, Diagram().GetLinkCount());
    int placed = 0;
    for (int32_t row = 0; row < SynthDiagram::kRows; ++row)
        placed += CellModule(row, 0) != -1 ? 1 : 0;
    // Column 0 has five rows, so five of the six oscillators fit. The search for the sixth has to
    // give up instead of going round for ever.
    EXPECT_EQ(5, placed);
    int32_t row = 0;
    int32_t column = 0;
    EXPECT_FALSE(Diagram().FindCell(1, row, column)) << "no free cell: not placed";
}

// One step from a starting cell. The cursor test applies it to the cursor, the move test to the
// module under the cursor; for a refused step the target equals the start.
struct CursorCase
{
    int row, column, control;
    int expected;  // 0 moved, -1 refused
    int toRow, toColumn;
};

TEST_F(SynthDiagramTest, TheCursorCoversAllCellsAndWrapsBetweenRows)
{
    // Left from (1,0) goes to the end of the row above and right from (0,5) to the start of the
    // row below. Up and down do not wrap, and the first and last cells refuse to go further.
    const CursorCase cases[] = {
        {0, 0, kUp, -1, 0, 0},    {4, 2, kDown, -1, 4, 2},  {0, 0, kLeft, -1, 0, 0}, {4, 5, kRight, -1, 4, 5},
        {1, 0, kLeft, 0, 0, 5},   {0, 5, kRight, 0, 1, 0},  {2, 3, kUp, 0, 1, 3},    {2, 3, kDown, 0, 3, 3},
    };
    for (const CursorCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.column << " " << c.control);
        Diagram().SetCursor(c.row, c.column);
        int32_t row = -1;
        int32_t column = -1;
        EXPECT_EQ(c.expected, Diagram().MoveCursor(c.control, row, column));
        // The position is checked for refused steps too, where the cursor must stay put.
        EXPECT_EQ(c.toRow, Diagram().GetCursorRow());
        EXPECT_EQ(c.toColumn, Diagram().GetCursorColumn());
    }
}

TEST_F(SynthDiagramTest, AModuleMovesToTheNearestEmptyCellAndItsLinksFollow)
{
    Load(DiagramPrograms::FilterVoice());  // 22 at (0,5), 10 at (0,4), oscillators at (0,0) and (1,0)
    // The module has to exist before the rebuild, because a stored cell that names no module stays
    // empty. It has no cables and is placed by its stored cell alone.
    DiagramPrograms::StoreCell(Program(1), 14, 4, 4);
    Program(1).InitModuleDefaults(14);
    Program(1).SetModuleType(14, 0);
    Diagram().BuildFromProgram();
    // The cases build on each other: the oscillator moved down to (2,0) is the one that the next
    // case moves right to (2,1). Changing their order would change the expected cells.
    const CursorCase cases[] = {
        {0, 4, kRight, -1, 0, 4},  // column 4 is the last column off row 4
        {0, 5, kUp, -1, 0, 5},     // nothing moves up in column 5
        {0, 0, kLeft, -1, 0, 0},
        {0, 0, kDown, 0, 2, 0},    // over the oscillator in row 1
        {2, 0, kRight, 0, 2, 1},
        {4, 4, kRight, 0, 4, 5},   // row 4 reaches column 5
        {0, 4, kLeft, 0, 0, 3},
    };
    for (const CursorCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.column << " " << c.control);
        Diagram().SetCursor(c.row, c.column);
        // The id is read before the move, since the starting cell is empty after a successful one.
        const int32_t module = CellModule(c.row, c.column);
        EXPECT_EQ(c.expected, Diagram().MoveSelectedModule(c.control));
        EXPECT_EQ(c.toRow, Diagram().GetCursorRow());
        EXPECT_EQ(c.toColumn, Diagram().GetCursorColumn());
        EXPECT_EQ(module, CellModule(c.toRow, c.toColumn));
        if (c.expected == 0) {
            EXPECT_EQ(-1, CellModule(c.row, c.column));
            // A move is written to the stored layout at once, so the next build shows it in the
            // same place.
            EXPECT_EQ(module, Program(1).GetGridCellModuleId(c.toRow, c.toColumn));
        }
    }
    // The filter's links now point at its new cell.
    for (int32_t i = 0; i < Diagram().GetLinkCount(); ++i) {
        const SynthDiagramLink& link = Diagram().GetLink(i);
        if (link.mDestination->mModule == 10) {
            EXPECT_EQ(3, link.mDestination->mColumn);
        }
        // No link may still point at a cell that its module has left.
        EXPECT_TRUE(link.mSource->mUsed && link.mDestination->mUsed);
    }
}

TEST_F(SynthDiagramTest, AddingPlacesAmplifiersInTheirRowAndOthersInTheFirstFreeCell)
{
    Load(DiagramPrograms::FilterVoice());
    Diagram().SetCursor(3, 2);
    // Amplifiers 22, 23 and 24 belong to rows 0, 1 and 2 of column 5, so the cursor at (3,2) has
    // no say.
    ASSERT_EQ(0, Diagram().AddModule(24, 0));
    EXPECT_EQ(24, CellModule(2, 5)) << "output 3 stands in row 2 wherever the cursor is";
    EXPECT_EQ(24, Program(1).GetGridCellModuleId(2, 5));
    // Adding the amplifier also takes its mute control into use, under instance index 2.
    EXPECT_TRUE(UIParameterManager::GetInstance()->IsVcaMuteEnabled(0, 2));

    // The cursor's cell is occupied, so the search runs from the top left. (0,0) holds an
    // oscillator, which makes (0,1) the first free cell.
    Diagram().SetCursor(0, 4);  // the filter's cell
    ASSERT_EQ(0, Diagram().AddModule(14, 0));
    EXPECT_EQ(14, CellModule(0, 1)) << "the first free cell of columns 0 to 4";

    // Column 5 is closed to other modules here even when the cell is empty. (0,1) was taken by the
    // previous step, so the module lands in (0,2).
    Diagram().SetCursor(4, 5);  // an empty cell of the amplifier column
    ASSERT_EQ(0, Diagram().AddModule(15, 0));
    EXPECT_EQ(15, CellModule(0, 2));
    EXPECT_EQ(-1, CellModule(4, 5));

    // An empty cell outside the amplifier column is used as it is, without a search.
    Diagram().SetCursor(3, 3);
    // The messages of the earlier additions are dropped, so that front and back belong to this
    // addition alone.
    mLink.mSent.clear();
    ASSERT_EQ(0, Diagram().AddModule(3, 1));
    EXPECT_EQ(3, CellModule(3, 3));
    EXPECT_EQ(1, Diagram().GetCell(3, 3).mModuleType);
    ASSERT_FALSE(mLink.mSent.empty());
    // The program is disabled before the first change is sent and enabled after the last one.
    EXPECT_EQ((std::vector<uint8_t>{20, 1, 0, 0}), mLink.mSent.front().bytes);
    EXPECT_EQ((std::vector<uint8_t>{21, 1, 0, 0}), mLink.mSent.back().bytes);

    // Removing an amplifier lets go of its mute control.
    Diagram().SetCursor(2, 5);
    EXPECT_EQ(24, Diagram().RemoveSelectedModule());
    EXPECT_FALSE(UIParameterManager::GetInstance()->IsVcaMuteEnabled(0, 2));
    EXPECT_EQ(-1, Program(1).GetModuleType(24));
    // The cursor is still on the cell that was just emptied.
    EXPECT_EQ(-1, Diagram().RemoveSelectedModule()) << "an empty cell removes nothing";
}

// Without a stored layout the reached amplifiers stand in consecutive rows: output 3 (24) in row
// 1. Adding output 2 (23), whose row that is, moves output 3 to its own row: no output leaves the
// grid, and each one can still be selected and removed.
TEST_F(SynthDiagramTest, AnAmplifierAddedBesideComputedOnesLeavesEveryAmplifierInTheGrid)
{
    // The amplifiers 22 and 24 are both roots. They take rows 0 and 1 in the order they are found,
    // so 24 stands in the row that belongs to 23.
    Load(Voice{{{22, 0}, {24, 0}, {10, 0}, {1, 0}}, {{10, 0, 22, 0}, {1, 0, 24, 0}, {1, 0, 10, 0}}});
    ASSERT_EQ(24, CellModule(1, 5));
    ASSERT_EQ(0, Diagram().AddModule(23, 0));
    EXPECT_EQ(22, CellModule(0, 5));
    EXPECT_EQ(23, CellModule(1, 5)) << "output 2 in the row of its instance";
    EXPECT_EQ(24, CellModule(2, 5)) << "output 3 moved to its own row";
    // Moving output 3 aside must reach the stored layout as well as the diagram.
    for (int32_t row : {0, 1, 2})
        EXPECT_EQ(CellModule(row, 5), Program(1).GetGridCellModuleId(row, 5)) << row;
    int32_t links = 0;
    // Comparing addresses works because links point into the diagram's own cells. The count shows
    // that the cable ends in the new cell of output 3.
    for (int32_t i = 0; i < Diagram().GetLinkCount(); ++i)
        links += Diagram().GetLink(i).mDestination == &Diagram().GetCell(2, 5) ? 1 : 0;
    EXPECT_EQ(1, links) << "output 3's cable follows it";
    Diagram().SetCursor(2, 5);
    EXPECT_EQ(24, Diagram().RemoveSelectedModule());
    EXPECT_EQ(-1, Program(1).GetModuleType(24));
    // The addition is refused although a module with this id has a row of its own, since that row
    // already holds it.
    EXPECT_EQ(-1, Diagram().AddModule(23, 0)) << "an amplifier that stands in the grid is not added twice";
    EXPECT_EQ(23, CellModule(1, 5));
}

TEST_F(SynthDiagramTest, WithNoFreeCellAModuleIsNotPlaced)
{
    Voice full;
    for (int32_t id = 1; id <= 20; ++id)
        full.mModules.push_back({id, 0});
    DiagramPrograms::Build(Program(1), full);
    // Five modules fill each row: id 1 goes to (0,0), id 6 to (1,0) and id 20 to (3,4).
    for (int32_t id = 1; id <= 20; ++id)
        DiagramPrograms::StoreCell(Program(1), id, (id - 1) / 5, (id - 1) % 5);
    // A program of 19 modules with every cell of columns 0 to 4 used.
    Program(1).RemoveModule(20);
    // Module 21 takes over the cell that module 20 had.
    DiagramPrograms::StoreCell(Program(1), 21, 3, 4);
    Program(1).InitModuleDefaults(21);
    Program(1).SetModuleType(21, 0);
    Program(1).RecountVoiceModules();
    // Columns 0 to 3 name modules 26 to 29. Column 4 names 26 again, which keeps module 30 out of
    // the grid for the addition below.
    for (int32_t column = 0; column < 5; ++column)
        DiagramPrograms::StoreCell(Program(1), 26 + (column < 4 ? column : 0), 4, column);
    Diagram().BuildFromProgram();
    int32_t row = 0;
    int32_t column = 0;
    ASSERT_FALSE(Diagram().FindFreeCell(row, column));
    Diagram().SetCursor(0, 0);
    // An empty list afterwards proves that a refused addition sends nothing.
    mLink.mSent.clear();
    EXPECT_EQ(-1, Diagram().AddModule(30, 0));
    EXPECT_TRUE(mLink.mSent.empty());
    // The refusal must come before the module is created, or the program would hold a module that
    // the diagram cannot show.
    EXPECT_EQ(-1, Program(1).GetModuleType(30));
}

TEST_F(SynthDiagramTest, AnOscillatorChangedToTheWexaModelLosesExactlyItsSyncConnections)
{
    // Oscillator 1: FM, AM, PWM and SYNC in; AUDIO and SYNC out.
    Voice voice{{{22, 0}, {1, 0}, {2, 0}, {26, 0}, {14, 0}},
                {{1, 0, 22, 0},
                 {26, 0, 1, 0},
                 {14, 0, 1, 1},
                 {26, 0, 1, 2},
                 {2, 1, 1, 3},
                 {1, 1, 2, 3},
                 {2, 0, 22, 2}}};
    Load(voice);
    int32_t row = 0;
    int32_t column = 0;
    // The change acts on the module under the cursor, so its computed cell is looked up instead of
    // being assumed.
    ASSERT_TRUE(Diagram().FindCell(1, row, column));
    Diagram().SetCursor(row, column);
    GUIConnectionManager& connections = Program(1).GetConnections();
    ASSERT_EQ(7, connections.GetConnectionsNumber());

    Diagram().ChangeSelectedModuleType(1);

    EXPECT_EQ(5, connections.GetConnectionsNumber());
    for (int32_t i = 0; i < connections.GetConnectionsNumber(); ++i) {
        const ConnectionDescriptor& c = connections.GetConnection(i);
        EXPECT_FALSE(c.GetOutputModuleId() == 1 && c.GetOutputPort() == 1) << "the SYNC output is gone";
        EXPECT_FALSE(c.GetInputModuleId() == 1 && c.GetInputPort() == 3) << "the SYNC input is gone";
    }
    EXPECT_EQ(1, Program(1).GetModuleType(1));
    EXPECT_EQ(1, Diagram().GetCell(row, column).mModuleType);

    // Two REMOVE_CONNECTIONs, then DISABLE_PROG, the block alone and ENABLE_PROG.
    const std::vector<std::vector<uint8_t>> sent = Sent();
    // The fixed positions below need at least five messages: two removals, the disabling, one
    // piece of the block and the enabling.
    ASSERT_GE(sent.size(), 5u);
    // The removals go out first, so the cables are gone before the block with the new model
    // arrives.
    EXPECT_EQ(16, sent[0][0]);
    EXPECT_EQ(16, sent[1][0]);
    EXPECT_EQ((std::vector<uint8_t>{20, 1, 0, 0}), sent[2]);
    std::vector<std::vector<uint8_t>> block;
    uint8_t piece[kNativeChunkPieceMaxBytes];
    // Pieces are numbered from 0 and a length of 0 marks the end, which is the way out of this
    // loop. They are built after the change, so the comparison shows that the new contents were
    // sent.
    for (int32_t n = 0;; ++n) {
        const int32_t length = BuildNativeChunkPiece(1, 1, false, n, piece);
        if (length == 0)
            break;
        block.emplace_back(piece, piece + length);
    }
    // The 4 counts the two removals, the disabling and the enabling; the block has to account for
    // all the rest.
    ASSERT_EQ(sent.size(), 4 + block.size());
    // The block starts after the first three messages and ends before the last one.
    EXPECT_EQ(block, std::vector<std::vector<uint8_t>>(sent.begin() + 3, sent.end() - 1));
    EXPECT_EQ((std::vector<uint8_t>{21, 1, 0, 0}), sent.back());
}

TEST_F(SynthDiagramTest, TheModelChangeAdaptsTheRecordWordsOfItsKind)
{
    Load(Voice{{{22, 0}, {1, 2}, {14, 0}}, {{1, 0, 22, 0}, {14, 0, 22, 1}}});
    CProgramPreset& program = Program(1);
    // The word is set by hand to a value that the new model does not take over unchanged.
    program.SetModuleWord(1, 7, 4);
    int32_t row = 0;
    int32_t column = 0;
    ASSERT_TRUE(Diagram().FindCell(1, row, column));
    Diagram().SetCursor(row, column);
    Diagram().ChangeSelectedModuleType(3);
    // Leaving type 2: 4 is clamped to 2 for the Dravik model, then 2 becomes 1.
    EXPECT_EQ(1, program.GetModule(1)[7]);
    EXPECT_EQ(8000, program.GetModule(1)[8]);
    EXPECT_EQ(0, program.GetModule(1)[20]);

    ASSERT_TRUE(Diagram().FindCell(14, row, column));
    Diagram().SetCursor(row, column);
    // 99 is a marker: the 0 read afterwards has to come from the model change, which follows
    // different rules for this kind than for an oscillator.
    program.SetModuleWord(14, 14, 99);
    Diagram().ChangeSelectedModuleType(2);
    EXPECT_EQ(0, program.GetModule(14)[14]);
    EXPECT_EQ(16256, program.GetModule(14)[13]);
}

}  // namespace
}  // namespace UC
