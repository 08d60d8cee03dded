// The grid model behind the patch and rack pages: the voice modules of the current slot on 5 rows by
// 6 columns, the cables between them and a cursor, with the layout stored in the program; it edits the
// program (add, remove, move, change of model) and owns the popups the layer pages share.
#pragma once

#include <cstdint>

#include "HighLevel/CModuleAdder.h"
#include "HighLevel/Prompts.h"
#include "LowLevel/CPopupMenu.h"

namespace UC {

class CProgramPreset;
class GUIConnectionManager;

struct SynthDiagramCell
{
    bool mUsed = false;
    int8_t mRow = 0;
    int8_t mColumn = 0;
    int32_t mX = 0;  // screen position of the box, written by the patch page
    int32_t mY = 0;
    int32_t mModule = 0;
    int8_t mModuleType = -1;
    int32_t mConnectionCount = 0;
    uint8_t mInputs = 0;
    uint8_t mOutputs = 0;
    int16_t mInputsDrawn = 0;  // the patch page's counters while it draws
    int16_t mOutputsDrawn = 0;
};

struct SynthDiagramLink
{
    SynthDiagramCell* mDestination;
    SynthDiagramCell* mSource;
    uint8_t mInputType;
};

class SynthDiagram
{
public:
    static constexpr int32_t kRows = 5;
    static constexpr int32_t kColumns = 6;
    static constexpr int32_t kAmplifierColumn = 5;
    static constexpr int32_t kMaxLinks = 64;
    // Connections read for one cell.
    static constexpr int32_t kMaxCellConnections = 64;
    static constexpr int32_t kMaxModuleConnections = 80;
    // The input type of a cable from the keyboard module's outputs 1 to 4.
    static constexpr uint8_t kKeyboardCable = 100;
    static constexpr int32_t kFirstAmplifier = 22;
    static constexpr int32_t kAmplifierCount = 4;
    static constexpr int32_t kGridModuleId = 67;
    static constexpr int32_t kGridWords = 64;

    static SynthDiagram& GetInstance();

    void BuildFromProgram();
    void BuildLinks();
    bool FindCell(int32_t inModule, int32_t& outRow, int32_t& outColumn);
    bool FindFreeCell(int32_t& outRow, int32_t& outColumn);
    int32_t GetSelectedModule();
    void SetCursorToModule(int32_t inModule);
    // 0, or -1 when the move is refused.
    int32_t MoveCursor(int32_t inControl, int32_t& outRow, int32_t& outColumn);
    int32_t MoveSelectedModule(int32_t inControl);
    // 0, or -1 when the module is not placed (no free cell, or the program refuses it).
    int32_t AddModule(int32_t inModule, int16_t inType);
    int32_t RemoveModule(int32_t inModule);
    int32_t RemoveSelectedModule();
    void ChangeSelectedModuleType(int16_t inType);

    SynthDiagramCell& GetCell(int32_t inRow, int32_t inColumn);
    SynthDiagramCell& GetCursorCell() { return mCells[mCursorRow][mCursorColumn]; }
    const SynthDiagramLink& GetLink(int32_t inIndex) const { return mLinks[inIndex]; }
    int32_t GetLinkCount() const { return mLinkCount; }
    int8_t GetCursorRow() const { return mCursorRow; }
    int8_t GetCursorColumn() const { return mCursorColumn; }
    int32_t GetCursorIndex() const { return kColumns * mCursorRow + mCursorColumn; }
    void SetCursor(int32_t inRow, int32_t inColumn);

    CModuleAdder& GetModuleAdder() { return mModuleAdder; }
    CSmallPrompt& GetRemovePrompt() { return mRemovePrompt; }
    CBigPrompt& GetDeletePresetPrompt() { return mDeletePresetPrompt; }
    CPopupMenu& GetTypePopup() { return mTypePopup; }

private:
    SynthDiagram();

    static CProgramPreset* Program();
    static bool IsGridRecordUsable(CProgramPreset& inProgram);
    void ClearCells();
    void StoreCell(int32_t inModule, int32_t inRow, int32_t inColumn);
    bool AppendLink(SynthDiagramCell& ioDestination, SynthDiagramCell& ioSource, uint8_t inInputType);
    SynthDiagramCell* FindSourcePlace(const SynthDiagramCell& inCell, int32_t inSource);
    void PlaceSources(SynthDiagramCell& ioCell);
    void UseCell(SynthDiagramCell& ioCell, int32_t inModule);
    static void EmptyCell(SynthDiagramCell& ioCell);
    // The module, its links and its stored grid cell move to an empty cell.
    void MoveCell(SynthDiagramCell& ioFrom, SynthDiagramCell& ioTo);
    // Makes the amplifier column's row free for amplifier inModule: another amplifier standing there
    // moves; false when inModule stands there already or no row is free.
    bool FreeAmplifierRow(int32_t inRow, int32_t inModule);
    void RemoveCellModule(SynthDiagramCell& ioCell);
    void RemoveFailingConnections(int32_t inModule, int16_t inType);
    void AdaptRecordToType(int32_t inModule, int16_t inType);

    SynthDiagramCell mCells[kRows][kColumns];
    SynthDiagramLink mLinks[kMaxLinks];
    int32_t mLinkCount = 0;
    GUIConnectionManager* mConnections = nullptr;
    int8_t mCursorColumn = 0;
    int8_t mCursorRow = 0;
    CModuleAdder mModuleAdder;
    CSmallPrompt mRemovePrompt;
    CBigPrompt mDeletePresetPrompt;
    CPopupMenu mTypePopup;
};

}  // namespace UC
