// What the two left parts of the PERF page share: the title, the controller rows of the program's
// controller-input module (58) with their labels, and their 4 x 3 grid of moves.
#pragma once

#include <cstdint>

namespace UC {

class CConnectionDialog;
class CDialog;
class CConnectionDialogElement;

constexpr int32_t kProgInputsModule = 58;
// The controller-input module's outputs: 0 "Pitch Bend", 1 "Pressure", 2 "Mod Wheel", 3 "Expression", 4 "Ribbon".
constexpr int32_t kRibbonOutput = 4;
constexpr int32_t kControllerRowCount = 4;
constexpr int16_t kPerformancePartWidth = 218;
constexpr int16_t kPerformancePartHeight = 177;

// The part's grey background and its "Performance" title.
void AddPerformanceBackground(CDialog* ioPart);
// An output row of module 58 with its amount controls, in output mode, in the program's soft colour.
CConnectionDialogElement* AddPerformanceRow(CConnectionDialog* ioPart, int32_t inPort, int16_t inX, int16_t inY);
// The rows of pitch bend, mod wheel, expression and aftertouch at (86, inTop + 16r), their labels at
// (9, inTop - 1 + 16r); added after whatever rows the part has already.
void AddControllerRows(CConnectionDialog* ioPart, int16_t inTop);
// Entries inFirst + 3r + c: control c (connection list, amount knob, amount value) of controller row r,
// the part's row inFirstRow + r; up from row 0 leads to inAbove[c] (-1 for none).
void SetControllerRowNavigation(CConnectionDialog* ioPart, int32_t inFirst, int32_t inFirstRow, const int8_t inAbove[3]);

}  // namespace UC
