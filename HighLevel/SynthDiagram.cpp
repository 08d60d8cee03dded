// The synth diagram: the grid of the current slot's voice modules and its editing operations.
#include "HighLevel/SynthDiagram.h"

#include "Generated/KALVEX/ModulesConf.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/Controllers/HardControllerManager.h"
#include "HighLevel/GUIConnectionManager.h"
#include "HighLevel/LedMgr.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "HighLevel/UIParameter/UITranscodingTables.h"
#include "LowLevel/SkinColours.h"
#include "LowLevel/ThreadOwnership.h"

namespace UC {
namespace {

// Keeps the grid of modules and the cables between them in step with the program of the current
// slot. BuildFromProgram comes first: it sets mConnections and fills the cells from the stored
// layout, or computes one by walking the connections back from the amplifiers and stores it. Links
// are pointers into mCells, so a change of the grid must either redirect them, as MoveCell does,
// or rebuild them with BuildLinks, as the removals do. The editing operations act on the cursor's
// cell or on a module id and change both the grid and the program.
constexpr Colour kBlack = 0;
constexpr Colour kWhite = 0x7FFF;
constexpr Colour kPromptBox = 0x318C;
constexpr Colour kPromptHighlight = 0x7C00;
// Module ids 1 to 9 are placed in column 0 when a layout is computed.
constexpr int32_t kFirstOscillator = 1;
constexpr int32_t kLastOscillator = 9;
// Modules from this id on are program and top-level modules.
constexpr int32_t kFirstProgramModule = 52;
constexpr int32_t kKeyboardModule = 0;
constexpr int32_t kControlUp = 204;
constexpr int32_t kControlDown = 205;
constexpr int32_t kControlLeft = 206;
constexpr int32_t kControlRight = 207;
// These come to 4 and 5. Column 5 is the amplifiers', so kLastColumn - 1, which is 4, is the last
// column generally open to other modules.
constexpr int32_t kLastRow = SynthDiagram::kRows - 1;
constexpr int32_t kLastColumn = SynthDiagram::kColumns - 1;

bool IsAmplifier(int32_t inModule)
{
    return ModulesConf::GetModuleKind(inModule) == KIND_VCA;
}

}  // namespace

SynthDiagram& SynthDiagram::GetInstance()
{
    static SynthDiagram sDiagram;
    return sDiagram;
}

SynthDiagram::SynthDiagram()
    : mModuleAdder(0),
      mRemovePrompt(0, kPromptBox, kWhite, "Remove Module?", nullptr, nullptr, true, kPromptHighlight, 2),
      mDeletePresetPrompt(0, kPromptBox, kWhite, "Are you sure you want to delete this preset?", nullptr, nullptr, true,
                          kPromptHighlight, 1),
      mTypePopup(2, 8, kBlack, kWhite, gLayerColor, 1, 18, Point{0, 18}, Point{320, 186}, 68)
{
    // A fresh cell has row and column 0; this gives each one its real place, which MoveCell and
    // the cursor later read back from the cell.
    ClearCells();
}

// Looked up anew on each call, so it follows a change of slot; the result can be null and callers
// test it.
CProgramPreset* SynthDiagram::Program()
{
    return CPresetManager::GetProgram(CPresetManager::GetCurrentSlot());
}

// A place outside the grid gives the top-left cell, so the reference is valid for any arguments.
SynthDiagramCell& SynthDiagram::GetCell(int32_t inRow, int32_t inColumn)
{
    const bool inGrid = inRow >= 0 && inRow < kRows && inColumn >= 0 && inColumn < kColumns;
    return inGrid ? mCells[inRow][inColumn] : mCells[0][0];
}

// A place outside the grid leaves the cursor where it was. GetCursorCell indexes mCells without a
// test and relies on this.
void SynthDiagram::SetCursor(int32_t inRow, int32_t inColumn)
{
    if (inRow >= 0 && inRow < kRows && inColumn >= 0 && inColumn < kColumns) {
        mCursorRow = static_cast<int8_t>(inRow);
        mCursorColumn = static_cast<int8_t>(inColumn);
    }
}

void SynthDiagram::ClearCells()
{
    // The links point at cells about to be emptied, so they go first. The cursor and mConnections
    // keep their values.
    mLinkCount = 0;
    for (int32_t row = 0; row < kRows; ++row) {
        for (int32_t column = 0; column < kColumns; ++column) {
            SynthDiagramCell& cell = mCells[row][column];
            cell = SynthDiagramCell{};
            cell.mRow = static_cast<int8_t>(row);
            cell.mColumn = static_cast<int8_t>(column);
        }
    }
}

// Only a grid record of its full size is read or written.
bool SynthDiagram::IsGridRecordUsable(CProgramPreset& inProgram)
{
    int32_t size = 0;
    return inProgram.GetModule(kGridModuleId, &size) != nullptr && size == kGridWords &&
           CProgramPreset::GetModuleRoom(kGridModuleId) >= kGridWords;
}

// Without a usable grid record nothing is stored, and the layout lives in mCells alone.
void SynthDiagram::StoreCell(int32_t inModule, int32_t inRow, int32_t inColumn)
{
    CProgramPreset* program = Program();
    if (program != nullptr && IsGridRecordUsable(*program))
        program->PlaceModuleInGrid(inModule, inRow, inColumn);
}

bool SynthDiagram::AppendLink(SynthDiagramCell& ioDestination, SynthDiagramCell& ioSource, uint8_t inInputType)
{
    // Refused before the counters change, so mInputs and mOutputs count only cables that are in
    // the list; the 65th is turned away.
    if (mLinkCount >= kMaxLinks)
        return false;
    mLinks[mLinkCount++] = SynthDiagramLink{&ioDestination, &ioSource, inInputType};
    ++ioDestination.mInputs;
    ++ioSource.mOutputs;
    return true;
}

// Marks the cell in the grid only; storing the place in the program is StoreCell's part. The type
// is -1 when there is no program.
void SynthDiagram::UseCell(SynthDiagramCell& ioCell, int32_t inModule)
{
    CProgramPreset* program = Program();
    ioCell.mUsed = true;
    ioCell.mModule = inModule;
    ioCell.mModuleType = program != nullptr ? static_cast<int8_t>(program->GetModuleType(inModule)) : -1;
}

void SynthDiagram::BuildFromProgram()
{
    CProgramPreset* program = Program();
    // Cleared before the null test, so a slot without a program shows an empty grid and not the
    // previous one.
    ClearCells();
    if (program == nullptr)
        return;
    mConnections = &program->GetConnections();
    const bool usable = IsGridRecordUsable(*program);
    // A module type other than -1 is the mark that the record holds a layout.
    if (usable && program->GetModuleType(kGridModuleId) != -1) {
        bool placed = false;
        for (int32_t row = 0; row < kRows; ++row) {
            for (int32_t column = 0; column < kColumns; ++column) {
                const int32_t module = program->GetGridCellModuleId(row, column);
                if (module != -1) {
                    UseCell(mCells[row][column], module);
                    placed = true;
                }
            }
        }
        // The record every program load starts from has the layout mark without a cell: a program
        // file without a layout of its own has none yet.
        if (placed) {
            BuildLinks();
            return;
        }
    }
    // The record gets its defaults before the first StoreCell below, so the computed places are
    // written into a fresh layout.
    if (usable)
        program->InitModuleDefaults(kGridModuleId);
    // Amplifiers with an incoming connection take consecutive rows, whatever their number. With
    // only modules 23 and 25 connected, 23 goes to row 0 and 25 to row 1; FreeAmplifierRow sorts
    // out the difference when one is added later.
    int32_t rootRow = 0;
    for (int32_t module = kFirstAmplifier; module < kFirstAmplifier + kAmplifierCount; ++module) {
        int32_t indices[kMaxModuleConnections];
        // Goes in as the room in indices and comes back as the number of connections found.
        int32_t count = kMaxModuleConnections;
        mConnections->GetConnectionsToModule(module, false, indices, count);
        if (count == 0)
            continue;
        SynthDiagramCell& root = mCells[rootRow][kAmplifierColumn];
        UseCell(root, module);
        StoreCell(module, rootRow, kAmplifierColumn);
        ++rootRow;
        PlaceSources(root);
    }
}

// Oscillators take the first empty row of column 0; any other module the first empty cell of a
// leftward walk from the column left of the cell, row by row, over columns 4 to 1.
SynthDiagramCell* SynthDiagram::FindSourcePlace(const SynthDiagramCell& inCell, int32_t inSource)
{
    // An oscillator never goes to another column: with column 0 full it gets no cell, even if
    // others are empty.
    if (inSource >= kFirstOscillator && inSource <= kLastOscillator) {
        for (int32_t row = 0; row < kRows; ++row)
            if (!mCells[row][0].mUsed)
                return &mCells[row][0];
        return nullptr;
    }
    int32_t row = 0;
    // The walk starts in row 0 whatever the row of the cell. For a cell in column 3 it tries
    // columns 2 and 1 of row 0, then columns 4 to 1 of row 1 and so on. From column 1 it starts at
    // column 0, which is tried in row 0 only; from column 0 it starts at column 4. Column 5 is
    // never tried, so the amplifiers' places stay free.
    int32_t column = inCell.mColumn == 0 ? kLastColumn - 1 : inCell.mColumn - 1;
    while (row < kRows) {
        if (!mCells[row][column].mUsed)
            return &mCells[row][column];
        if (column <= 1) {
            ++row;
            column = kLastColumn - 1;
        } else {
            --column;
        }
    }
    return nullptr;
}

// Each cell walks its own copy of the connections that end at it, from the last of the list to the
// first; a source placed on the way has its own sources placed before the walk goes on.
void SynthDiagram::PlaceSources(SynthDiagramCell& ioCell)
{
    // Held per call, because the recursion below reads the connections of other modules while this
    // list is still being walked.
    int32_t indices[kMaxCellConnections];
    int32_t count = kMaxCellConnections;
    mConnections->GetConnectionsToModule(ioCell.mModule, false, indices, count);
    ioCell.mConnectionCount = count;
    for (int32_t i = 0; i < count; ++i) {
        const ConnectionDescriptor& connection = mConnections->GetConnection(indices[i]);
        const int32_t source = connection.GetOutputModuleId();
        const uint8_t inputType =
            static_cast<uint8_t>(mConnections->GetInputType(ioCell.mModule, connection.GetInputPort()));
        int32_t row = 0;
        int32_t column = 0;
        // A source that already has a cell is only linked, not placed or followed again. This ends
        // the recursion when modules feed each other in a loop, and gives a module connected to
        // itself a link with both ends on one cell.
        if (FindCell(source, row, column)) {
            AppendLink(ioCell, mCells[row][column], inputType);
            continue;
        }
        // A module above the voice level would be stored as the voice module of its kind and
        // instance, so it gets no cell.
        if (source >= kFirstProgramModule)
            continue;
        SynthDiagramCell* place = FindSourcePlace(ioCell, source);
        // With no place left the source gets neither cell nor link, and its own sources are not
        // followed from here.
        if (place == nullptr)
            continue;
        // The cell must be marked before the recursion, or a loop of connections would not find it
        // and would place the module again. Each deeper call has taken a free cell, so the depth
        // cannot pass the number of cells.
        UseCell(*place, source);
        StoreCell(source, place->mRow, place->mColumn);
        AppendLink(ioCell, *place, inputType);
        PlaceSources(*place);
    }
}

void SynthDiagram::BuildLinks()
{
    // The counters are zeroed together with the list because AppendLink adds to them; otherwise
    // each rebuild would count the same cables again. This comes before the test for connections,
    // so without any the grid has no cables.
    mLinkCount = 0;
    for (auto& row : mCells) {
        for (SynthDiagramCell& cell : row) {
            cell.mInputs = 0;
            cell.mOutputs = 0;
        }
    }
    if (mConnections == nullptr)
        return;
    for (auto& row : mCells) {
        for (SynthDiagramCell& cell : row) {
            if (!cell.mUsed)
                continue;
            int32_t indices[kMaxCellConnections];
            int32_t count = kMaxCellConnections;
            mConnections->GetConnectionsToModule(cell.mModule, false, indices, count);
            // The list answers from the last connection to the first.
            for (int32_t i = count - 1; i >= 0; --i) {
                const ConnectionDescriptor& connection = mConnections->GetConnection(indices[i]);
                const int32_t source = connection.GetOutputModuleId();
                int32_t sourceRow = 0;
                int32_t sourceColumn = 0;
                // A cable needs a cell at both ends; a connection whose source has none is left
                // out of the list but stays in the program.
                if (source >= kFirstProgramModule || !FindCell(source, sourceRow, sourceColumn))
                    continue;
                const int32_t port = connection.GetOutputPort();
                // Outputs 1 to 4 of the keyboard module override the type of the input they reach:
                // port 3 gives kKeyboardCable, while port 0 or 5 gives the input's own type.
                const uint8_t inputType =
                    (source == kKeyboardModule && port >= 1 && port <= 4)
                        ? kKeyboardCable
                        : static_cast<uint8_t>(mConnections->GetInputType(cell.mModule, connection.GetInputPort()));
                AppendLink(cell, mCells[sourceRow][sourceColumn], inputType);
            }
        }
    }
}

// Searches column by column, so a module standing in two cells is found in the leftmost column.
// The outputs are untouched when it is not found. The test of mUsed matters because an empty cell
// holds module 0, which is the keyboard's id.
bool SynthDiagram::FindCell(int32_t inModule, int32_t& outRow, int32_t& outColumn)
{
    for (int32_t column = 0; column < kColumns; ++column) {
        for (int32_t row = 0; row < kRows; ++row) {
            if (mCells[row][column].mUsed && mCells[row][column].mModule == inModule) {
                outRow = row;
                outColumn = column;
                return true;
            }
        }
    }
    return false;
}

// Searches row by row over columns 0 to 4: with those of row 0 full, row 1 column 0 comes next.
// The amplifier column is left out.
bool SynthDiagram::FindFreeCell(int32_t& outRow, int32_t& outColumn)
{
    for (int32_t row = 0; row < kRows; ++row) {
        for (int32_t column = 0; column < kAmplifierColumn; ++column) {
            if (!mCells[row][column].mUsed) {
                outRow = row;
                outColumn = column;
                return true;
            }
        }
    }
    return false;
}

int32_t SynthDiagram::GetSelectedModule()
{
    const SynthDiagramCell& cell = GetCursorCell();
    // Module 0 is a real module, so an empty cell has to answer -1 and not its stored 0.
    return cell.mUsed ? cell.mModule : -1;
}

// The cursor covers all six columns, so an amplifier in column 5 takes it there too.
void SynthDiagram::SetCursorToModule(int32_t inModule)
{
    int32_t row = 0;
    int32_t column = 0;
    if (FindCell(inModule, row, column))
        SetCursor(row, column);
}

// Up and down stop at the edges, while left and right run on through the rows: left from row 1
// column 0 goes to row 0 column 5, and only the first and last cells of the grid stop them. A
// refused move leaves the cursor and both outputs unchanged.
int32_t SynthDiagram::MoveCursor(int32_t inControl, int32_t& outRow, int32_t& outColumn)
{
    int32_t row = mCursorRow;
    int32_t column = mCursorColumn;
    switch (inControl) {
    case kControlUp:
        if (row == 0)
            return -1;
        --row;
        break;
    case kControlDown:
        if (row == kLastRow)
            return -1;
        ++row;
        break;
    case kControlLeft:
        if (row == 0 && column == 0)
            return -1;
        if (column == 0) {
            --row;
            column = kLastColumn;
        } else {
            --column;
        }
        break;
    case kControlRight:
        if (row == kLastRow && column == kLastColumn)
            return -1;
        if (column == kLastColumn) {
            ++row;
            column = 0;
        } else {
            ++column;
        }
        break;
    default:
        return -1;
    }
    SetCursor(row, column);
    outRow = row;
    outColumn = column;
    return 0;
}

// Moves the module to the nearest empty cell in the direction, jumping over used ones and swapping
// none. With row 2 column 2 used, a module in column 1 moves right to column 3. The cursor follows
// it.
int32_t SynthDiagram::MoveSelectedModule(int32_t inControl)
{
    SynthDiagramCell& from = GetCursorCell();
    if (!from.mUsed)
        return -1;
    const int32_t row = mCursorRow;
    const int32_t column = mCursorColumn;
    int32_t dRow = 0;
    int32_t dColumn = 0;
    // The search normally ends at column 4. A move down from column 5 therefore fails the loop's
    // first test and is refused.
    int32_t lastColumn = kLastColumn - 1;
    switch (inControl) {
    case kControlUp:
        if (row == 0 || column == kAmplifierColumn)
            return -1;
        dRow = -1;
        break;
    case kControlDown:
        if (row == kLastRow)
            return -1;
        dRow = 1;
        break;
    case kControlLeft:
        if (column == 0)
            return -1;
        dColumn = -1;
        break;
    case kControlRight:
        if (column == kAmplifierColumn || (column == kLastColumn - 1 && row != kLastRow))
            return -1;
        // AddModule gives amplifiers rows 0 to 3, so the bottom cell of column 5 is open to other
        // modules, and a move right in the last row may reach it.
        if (row == kLastRow)
            lastColumn = kLastColumn;
        dColumn = 1;
        break;
    default:
        return -1;
    }
    SynthDiagramCell* target = nullptr;
    for (int32_t r = row + dRow, c = column + dColumn; r >= 0 && r < kRows && c >= 0 && c <= lastColumn;
         r += dRow, c += dColumn) {
        if (!mCells[r][c].mUsed) {
            target = &mCells[r][c];
            break;
        }
    }
    if (target == nullptr)
        return -1;
    MoveCell(from, *target);
    SetCursor(target->mRow, target->mColumn);
    return 0;
}

// ioTo must be empty and a different cell, since ioFrom is emptied at the end. The screen position
// and the drawing counters are not copied, because they belong to the place and not to the module.
void SynthDiagram::MoveCell(SynthDiagramCell& ioFrom, SynthDiagramCell& ioTo)
{
    ioTo.mUsed = true;
    ioTo.mModule = ioFrom.mModule;
    ioTo.mModuleType = ioFrom.mModuleType;
    ioTo.mConnectionCount = ioFrom.mConnectionCount;
    ioTo.mInputs = ioFrom.mInputs;
    ioTo.mOutputs = ioFrom.mOutputs;
    if (CProgramPreset* program = Program(); program != nullptr && IsGridRecordUsable(*program))
        program->MoveModuleInGrid(ioFrom.mModule, ioTo.mRow, ioTo.mColumn);
    // The links are redirected instead of rebuilt, which keeps their order. Both ends are tested
    // separately because a module connected to itself has the same cell at each.
    for (int32_t i = 0; i < mLinkCount; ++i) {
        if (mLinks[i].mDestination == &ioFrom)
            mLinks[i].mDestination = &ioTo;
        if (mLinks[i].mSource == &ioFrom)
            mLinks[i].mSource = &ioTo;
    }
    EmptyCell(ioFrom);
}

bool SynthDiagram::FreeAmplifierRow(int32_t inRow, int32_t inModule)
{
    SynthDiagramCell& taken = mCells[inRow][kAmplifierColumn];
    if (!taken.mUsed)
        return true;
    // The module is in the grid already; false makes AddModule refuse to add it twice.
    if (taken.mModule == inModule)
        return false;
    // A computed layout puts its amplifiers in consecutive rows: the one standing in this row goes
    // to the row of its own instance, or else to the first free row of the column.
    const int32_t own = CPresetManager::GetModuleInstance(taken.mModule);
    // Suppose instances 1 and 3 stand in rows 0 and 1 and instance 0 is added. Instance 1 has to
    // leave row 0; its own row 1 is used, so the search starts from row 0 and ends at row 2. Had
    // row 1 been empty, it would have gone there directly.
    int32_t row = own >= 0 && own < kRows && !mCells[own][kAmplifierColumn].mUsed ? own : 0;
    while (row < kRows && mCells[row][kAmplifierColumn].mUsed)
        ++row;
    if (row == kRows)
        return false;
    MoveCell(taken, mCells[row][kAmplifierColumn]);
    return true;
}

// An amplifier ignores the cursor and goes to the row of its instance in column 5. Any other
// module takes the cursor's cell if that is empty and not in column 5, or else the first free
// cell.
int32_t SynthDiagram::AddModule(int32_t inModule, int16_t inType)
{
    CProgramPreset* program = Program();
    if (program == nullptr)
        return -1;
    int32_t row = mCursorRow;
    int32_t column = mCursorColumn;
    const bool amplifier = IsAmplifier(inModule);
    if (amplifier) {
        row = CPresetManager::GetModuleInstance(inModule);
        column = kAmplifierColumn;
        if (row < 0 || row >= kAmplifierCount || !FreeAmplifierRow(row, inModule))
            return -1;
    } else if (mCells[row][column].mUsed || column == kAmplifierColumn) {
        // Column 5 belongs to the amplifiers.
        if (!FindFreeCell(row, column))
            return -1;
    }
    // The program decides first: the cell is filled only after it accepts, so a refusal leaves no
    // module in the grid that the program lacks.
    if (program->AddModule(inModule, inType, row, column) != 0)
        return -1;
    // The calls below take the slot counted from 0, so slot 1 is passed as 0.
    const int32_t slotIndex = CPresetManager::GetCurrentSlot() - 1;
    if (amplifier) {
        // The row serves as the amplifier's number here, which holds because it was set from the
        // instance above.
        UIParameterManager::GetInstance()->SetVcaMuteEnabled(slotIndex, row, true);
        LedMgr::GetInstance()->UpdateSlotLeds();
    }
    SynthDiagramCell& cell = mCells[row][column];
    cell.mUsed = true;
    cell.mModule = inModule;
    cell.mModuleType = static_cast<int8_t>(inType);
    UIParameterManager::GetInstance()->ReinitModuleAndMacros(slotIndex, inModule);
    HardControllerManager::GetInstance()->SelectAddedModule(inModule);
    return 0;
}

// A cell keeps its place and screen position when it empties.
void SynthDiagram::EmptyCell(SynthDiagramCell& ioCell)
{
    SynthDiagramCell empty;
    empty.mRow = ioCell.mRow;
    empty.mColumn = ioCell.mColumn;
    empty.mX = ioCell.mX;
    empty.mY = ioCell.mY;
    ioCell = empty;
}

// Does not touch mLinks, which can still point at the emptied cell, so the caller must run
// BuildLinks afterwards.
void SynthDiagram::RemoveCellModule(SynthDiagramCell& ioCell)
{
    // Read before EmptyCell, which resets the cell's module to 0.
    const int32_t module = ioCell.mModule;
    EmptyCell(ioCell);
    if (CProgramPreset* program = Program())
        program->RemoveModule(module);
    // Modules 22 to 25 are the amplifiers, and their mutes count from 0: removing module 24
    // switches off number 2.
    if (module >= kFirstAmplifier && module < kFirstAmplifier + kAmplifierCount) {
        UIParameterManager::GetInstance()->SetVcaMuteEnabled(CPresetManager::GetCurrentSlot() - 1,
                                                             module - kFirstAmplifier, false);
        LedMgr::GetInstance()->UpdateSlotLeds();
    }
}

// Answers the removed id, or -1 when it has no cell. As 0 is a valid id, the result must be
// compared with -1. The links are rebuilt in both cases.
int32_t SynthDiagram::RemoveModule(int32_t inModule)
{
    int32_t row = 0;
    int32_t column = 0;
    if (!FindCell(inModule, row, column)) {
        BuildLinks();
        return -1;
    }
    RemoveCellModule(mCells[row][column]);
    BuildLinks();
    return inModule;
}

int32_t SynthDiagram::RemoveSelectedModule()
{
    SynthDiagramCell& cell = GetCursorCell();
    if (!cell.mUsed) {
        BuildLinks();
        return -1;
    }
    // Kept for the return value, since the removal empties the cell.
    const int32_t module = cell.mModule;
    RemoveCellModule(cell);
    BuildLinks();
    return module;
}

// The failing connections are copied out first, so removing one moves none that is still to test.
void SynthDiagram::RemoveFailingConnections(int32_t inModule, int16_t inType)
{
    if (mConnections == nullptr)
        return;
    const ModuleKind kind = CPresetManager::GetModuleKind(CPresetManager::GetCurrentSlot(), inModule, true);
    const int32_t level = CPresetManager::GetModuleLevel(inModule);
    int32_t indices[kMaxModuleConnections];
    int32_t count = kMaxModuleConnections;
    mConnections->GetConnectionsOfModule(inModule, false, indices, count);
    ConnectionDescriptor failing[kMaxModuleConnections];
    int32_t failingCount = 0;
    for (int32_t i = 0; i < count; ++i) {
        const ConnectionDescriptor& connection = mConnections->GetConnection(indices[i]);
        // Each end is tested only if it belongs to this module, and against the new type. A
        // connection from the module to itself has both ends tested and goes if either fails.
        const bool outputFails = connection.GetOutputModuleId() == inModule &&
                                 ModulesConf::CanConnectOutput(kind, level, inType, connection.GetOutputPort()) == 0;
        const bool inputFails = connection.GetInputModuleId() == inModule &&
                                ModulesConf::CanConnectInput(kind, level, inType, connection.GetInputPort()) == 0;
        if (outputFails || inputFails)
            failing[failingCount++] = connection;
    }
    // Removal is by matching the copied connection and not by index, so the shifting of the list
    // does not matter.
    for (int32_t i = 0; i < failingCount; ++i)
        mConnections->RemoveMatchingConnection(failing[i], true);
}

// Changes the stored values that the new type cannot take over as they are. Word 3 is read as the
// old type, so this must run before the program is given the new one.
void SynthDiagram::AdaptRecordToType(int32_t inModule, int16_t inType)
{
    CProgramPreset* program = Program();
    int16_t* record = program != nullptr ? program->GetModule(inModule) : nullptr;
    if (record == nullptr)
        return;
    const int16_t oldType = record[3];
    switch (CPresetManager::GetModuleKind(CPresetManager::GetCurrentSlot(), inModule, true)) {
    case KIND_OSCILLATOR: {
        // Clamped to the new type's range first, then converted, because type 2 counts this word
        // differently: leaving it turns 2 into 1 and 4 into 2, and entering it turns 1 into 2 and
        // 2 into 4. Other values, and changes not involving type 2, keep the clamped value.
        int16_t octave = ClampToSynthTypeRange(record[7], inType);
        if (oldType == 2 && inType != 2)
            octave = octave == 2 ? 1 : octave == 4 ? 2 : octave;
        else if (oldType != 2 && inType == 2)
            octave = octave == 1 ? 2 : octave == 2 ? 4 : octave;
        record[7] = octave;
        record[12] = SnapToSynthTypeValues(record[12], inType);
        if (inType == 2)
            record[10] = 8128;
        if (inType == 3)
            record[8] = 8000;
        // Word 20 survives only a change to type 0 or 2.
        if (inType != 0 && inType != 2)
            record[20] = 0;
        break;
    }
    case KIND_FILTER:
        record[11] = SnapToSynthTypeValues2(record[11], inType);
        break;
    // An envelope gets the same two values whatever its new type.
    case KIND_ENVELOPE:
        record[14] = 0;
        record[13] = 16256;
        break;
    default:
        break;
    }
}

// Works on the cursor's module and does nothing on an empty cell. Connections go first, while the
// module still has its old type in the program, then the record is adapted, and only then is the
// new type set.
void SynthDiagram::ChangeSelectedModuleType(int16_t inType)
{
    UC_ASSERT_UI_THREAD();
    SynthDiagramCell& cell = GetCursorCell();
    CProgramPreset* program = Program();
    if (!cell.mUsed || program == nullptr)
        return;
    const int32_t module = cell.mModule;
    RemoveFailingConnections(module, inType);
    AdaptRecordToType(module, inType);
    cell.mModuleType = static_cast<int8_t>(inType);
    program->SetModuleType(module, inType);
    // The finished block is sent while the program is disabled on the DSP, so it does not run with
    // a half-changed module.
    program->SendDisableProgToDSP();
    program->SendModuleBlock(module, false, false);
    program->SendEnableProgToDSP();
    UIParameterManager::GetInstance()->ReinitModule(CPresetManager::GetCurrentSlot(), module, false);
}

}  // namespace UC
