// The Dravik modulation matrix: six rows, each a source joined to one to three destinations by
// connections of the current slot that carry the row's tag (6 for row 0 to 11 for row 5).
#pragma once

#include <cstdint>

#include "HighLevel/SynthModuleDialog.h"
#include "LowLevel/CNaviguableMenu.h"

namespace UC {

class CKnob1;
class CLabel;
class CPopupMenu;
class GUIConnectionManager;

// One row as the page holds it; -1 for none.
struct DravikMatrixRow
{
    int32_t sourceModule;
    int32_t sourceOutput;
    int32_t polarity;
    int32_t destinations[3];
    int32_t destinationInput;
};

struct DravikSourceEntry
{
    char name[32];
    int32_t module;
    int32_t output;
    int32_t polarity;
};

struct DravikDestinationEntry
{
    char name[32];
    int32_t modules[3];
    int32_t input;
};

class CDravMod : public SynthModuleDialog, public CNaviguableMenuListener
{
public:
    static constexpr int32_t kRowCount = 6;
    static constexpr int32_t kFirstTag = 6;
    static constexpr int32_t kSourceCount = 10;
    static constexpr int32_t kDestinationCount = 26;
    static constexpr uint16_t kNewAmount = 16256;
    static constexpr int16_t kWidth = 162;
    static constexpr int16_t kHeight = 160;

    CDravMod();

    // Reads the rows back from the slot's connections, shows them and binds the amount knobs.
    void Update() override;
    // A label opens its menu; a knob goes into edit mode.
    void SelectGraphic(int8_t inIndex) override;
    virtual void ShowRows();
    void OnMenuEvent(int32_t inMenuId, MenuEvent inEvent, int32_t inItemIndex) override;

    const DravikMatrixRow& GetRow(int32_t inRow) const { return mRows[inRow < 0 || inRow >= kRowCount ? 0 : inRow]; }
    CLabel* GetLabel(int32_t inIndex) const { return mLabels[inIndex < 0 || inIndex >= 2 * kRowCount ? 0 : inIndex]; }
    CKnob1* GetKnob(int32_t inRow) const { return mAmountKnobs[inRow < 0 || inRow >= kRowCount ? 0 : inRow]; }
    CPopupMenu* GetSourceMenu() const { return mSourceMenu; }
    CPopupMenu* GetDestinationMenu() const { return mDestinationMenu; }

    static const DravikSourceEntry& SourceEntry(int32_t inIndex);
    static const DravikDestinationEntry& DestinationEntry(int32_t inIndex);

private:
    static GUIConnectionManager& Connections();
    void RebuildRows();
    void BindRowAmounts();
    void BindRowAmount(int32_t inRow);
    void RemoveRowConnections(int32_t inRow);
    void AddRowConnections(int32_t inRow, CLabel* ioEditedLabel);

    CKnob1* mAmountKnobs[kRowCount] = {};
    CLabel* mLabels[2 * kRowCount] = {};
    CPopupMenu* mSourceMenu = nullptr;
    CPopupMenu* mDestinationMenu = nullptr;
    DravikMatrixRow mRows[kRowCount];
};

}  // namespace UC
