// The modulation matrix page: rows that each join one source of a list to one destination of a list
// through a connection of the current program slot tagged row + 2, with a knob for its amount.
#pragma once

#include <cstdint>

#include "HighLevel/SynthModuleDialog.h"
#include "LowLevel/CPopupMenu.h"

namespace UC {

class CKnob1;
class CLabel;
class CRoundedRectangle;

constexpr int32_t MATRIX_MAX_ENTRIES = 6;
constexpr int32_t MATRIX_MAX_SOURCES_NUMBER = 20;
constexpr int32_t MATRIX_MAX_DESTINATIONS_NUMBER = 40;

// One element of a source or destination list, made once by the list's owner.
struct MatrixEntry
{
    char mName[32];
    int32_t mModuleId;  // -1 for none
    int32_t mPort;      // output of a source, input of a destination; -1 for none
};
static_assert(sizeof(MatrixEntry) == 40, "a list entry is a 32-character name and two words");

// What a row joins: -1 in any field for none.
struct MatrixRow
{
    int32_t mSourceModule;
    int32_t mSourcePort;
    int32_t mPolarity;
    int32_t mDestinationModule;
    int32_t mDestinationPort;
};
static_assert(sizeof(MatrixRow) == 20, "a row record is five words");

class CMatrixMod : public SynthModuleDialog, public CNaviguableMenuListener
{
public:
    static constexpr int32_t kFirstTag = 2;
    static constexpr int16_t kWidth = 162;
    static constexpr int16_t kHeight = 158;

    CMatrixMod(CConnectionDialog* inConnectionDialog, Colour inModuleColour, Colour inCellBackground,
               Colour inHeaderText, Colour inCellText, Colour inDark, int32_t inRows, int32_t inSources,
               int32_t inDestinations);

    void SetSources(const MatrixEntry* const* inEntries, int32_t inNb);
    void SetDestinations(const MatrixEntry* const* inEntries, int32_t inNb);

    void SelectGraphic(int8_t inIndex) override;
    void OnMenuEvent(int32_t inMenuId, MenuEvent inEvent, int32_t inItemIndex) override;

    // The cell of a navigation item: 2r for the source cell and the knob of row r, 2r + 1 for its
    // destination cell; -1 outside the rows.
    int32_t GetFocusedCell(int32_t inItem) const;
    void SetRowChoice(int32_t inItem, int32_t inCell);
    void ApplyEntry(int32_t inRow);
    void LoadFromConnections();
    // Every row from the current slot's connection of its tag: the cells name the list entries of its
    // ends ("OFF" for none or an end the list lacks), the knobs edit the amounts.
    void RebuildFromConnections();
    // On a program or slot other than the rows were built for, the rows are built again.
    void Update() override;

    CLabel* GetCell(int32_t inCell) const;
    CKnob1* GetKnob(int32_t inRow) const;
    const MatrixRow& GetRow(int32_t inRow) const { return mMatrixRows[inRow]; }
    CPopupMenu& GetSourceMenu() { return mSourceMenu; }
    CPopupMenu& GetDestinationMenu() { return mDestinationMenu; }

private:
    // What the rows were built for: the slot and its configuration count, which every load changes.
    struct BuiltFor
    {
        int32_t mTarget;
        uint32_t mConfiguration;
        bool operator==(const BuiltFor& inOther) const
        {
            return mTarget == inOther.mTarget && mConfiguration == inOther.mConfiguration;
        }
    };
    static BuiltFor CurrentProgram();
    static int32_t FindEntry(const MatrixEntry* const* inEntries, int32_t inCount, int32_t inModule, int32_t inPort);
    void OpenMenu(CPopupMenu& ioMenu, const MatrixEntry* const* inEntries, int32_t inCount, int32_t inCell);
    void ChooseSource(int32_t inRow, int32_t inItem);
    void ChooseDestination(int32_t inRow, int32_t inItem);

    int32_t mNumberEntries;
    CRoundedRectangle* mBackground = nullptr;
    CKnob1* mKnobs[MATRIX_MAX_ENTRIES] = {};
    CLabel* mCells[2 * MATRIX_MAX_ENTRIES] = {};
    CLabel* mSourceHeader = nullptr;
    CLabel* mDestinationHeader = nullptr;
    CLabel* mAmountHeader = nullptr;
    CLabel* mTitle = nullptr;
    CPopupMenu mSourceMenu;
    CPopupMenu mDestinationMenu;
    const MatrixEntry* mSources[MATRIX_MAX_SOURCES_NUMBER] = {};
    int32_t mNumberSources;
    const MatrixEntry* mDestinations[MATRIX_MAX_DESTINATIONS_NUMBER] = {};
    int32_t mNumberDestinations;
    MatrixRow mMatrixRows[MATRIX_MAX_ENTRIES];
    BuiltFor mBuiltFor;
};

}  // namespace UC
