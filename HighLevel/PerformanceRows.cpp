// The PERF page's shared rows.
#include "HighLevel/PerformanceRows.h"

#include "HighLevel/ConnectionDialog.h"
#include "HighLevel/ConnectionDialogElement.h"
#include "HighLevel/ProgramPageParts.h"
#include "LowLevel/CKnob1.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CLabelController.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/SkinColours.h"

namespace UC {

namespace {

// Lays out what the performance panels have in common: background, title, labelled controller rows
// and the moves between the rows' controls. AddControllerRows goes through the row table and
// builds each row with AddPerformanceRow, which registers it with the connection dialog.
// SetControllerRowNavigation later fetches those rows by index, so it must run after they have
// been added.
constexpr int32_t kControlSignal = 3;
constexpr uint32_t kLeftAligned = 0x20;

// Pairs a label with an output of module 58. The output is not the row index: "Mod Wheel" is row 1
// but output 2.
struct ControllerRow
{
    const char* label;
    int32_t port;
};
// In the order of the page: pitch bend, mod wheel, expression, aftertouch (its output is "Pressure").
const ControllerRow kControllerRows[kControllerRowCount] = {
    {"Pitch Bend", 0}, {"Mod Wheel", 2}, {"Expr. Pedal", 3}, {"Aftertouch", 1}};

}  // namespace

void AddPerformanceBackground(CDialog* ioPart)
{
    ioPart->AddGraphicAt(0, 0, new CRoundedRectangle(Rect{0, 0, kPerformancePartWidth, kPerformancePartHeight},
                                                     kProgramPageGrey));
    ioPart->AddGraphicAt(2, 2, new CLabel("Performance", 100, 20, kProgramPageBlack, kProgramPageWhite, 2, kLeftAligned, 0));
}

CConnectionDialogElement* AddPerformanceRow(CConnectionDialog* ioPart, int32_t inPort, int16_t inX, int16_t inY)
{
    CConnectionDialogElement* row = new CConnectionDialogElement(false, true);
    row->SetPanelColour(gProgramColorSoft);
    row->SetPortInfo(kProgInputsModule, 0, inPort, kControlSignal);
    row->mDirection = CConnectionDialogElement::kOutputRow;
    // The row is registered twice: as an element, which lets GetElement find it by index, and as a
    // graphic, which gives it a position.
    ioPart->AddElement(row);
    ioPart->AddGraphicAt(inX, inY, row);
    return row;
}

void AddControllerRows(CConnectionDialog* ioPart, int16_t inTop)
{
    for (int32_t r = 0; r < kControllerRowCount; ++r) {
        // With inTop = 30 the rows lie at y = 30, 46, 62 and 78, and their labels one pixel
        // higher.
        const int16_t y = static_cast<int16_t>(inTop + 16 * r);
        ioPart->AddGraphicAt(9, static_cast<int16_t>(y - 1),
                             new CLabel(kControllerRows[r].label, 50, 12, kProgramPageBlack, kProgramPageWhite, 1,
                                        kLeftAligned, 0));
        AddPerformanceRow(ioPart, kControllerRows[r].port, 86, y);
    }
}

void SetControllerRowNavigation(CConnectionDialog* ioPart, int32_t inFirst, int32_t inFirstRow, const int8_t inAbove[3])
{
    for (int32_t r = 0; r < kControllerRowCount; ++r) {
        // inFirstRow skips the rows the part added before the controller rows; a wrong value would
        // wire up the controls of other rows.
        CConnectionDialogElement* row = ioPart->GetElement(inFirstRow + r);
        CGraphic* const controls[3] = {row->GetConnectionLabel(), row->GetAmountKnob(), row->GetPolarityControl()};
        for (int32_t c = 0; c < 3; ++c) {
            // Entries are numbered row by row. With inFirst = 4, control 2 of row 1 is entry 4 + 3
            // + 2 = 9: left leads to 8, up to 6, down to 12, and right nowhere (-1). Entries are
            // stored as int8_t, so inFirst + 11 must not exceed 127.
            const int32_t entry = inFirst + 3 * r + c;
            const NavigationRow moves = {
                static_cast<int8_t>(c > 0 ? entry - 1 : -1), static_cast<int8_t>(c < 2 ? entry + 1 : -1),
                static_cast<int8_t>(r > 0 ? entry - 3 : inAbove[c]),
                static_cast<int8_t>(r < kControllerRowCount - 1 ? entry + 3 : -1)};
            ioPart->SetNavigation(static_cast<int8_t>(entry), controls[c], moves);
        }
    }
}

}  // namespace UC
