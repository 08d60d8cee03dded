// What the program pages built of parts share: the routine a page hands to its parts (a part reports
// that the user left it, and the page leaves its edit mode) and the placing of a left part beside the
// right-hand menu.
#pragma once

#include <cstdint>

namespace UC {

class CDialog;

// The page area every program page covers.
constexpr int16_t kProgramPageWidth = 320;
constexpr int16_t kProgramPageHeight = 186;

using SubPageExitCallback = void (*)(uint8_t inCode, uint8_t inDetail, void* inContext);

// Code 0 makes the page (the context, a CDialog) leave edit mode; any other code does nothing.
void LeaveEditModeOnSubPageExit(uint8_t inCode, uint8_t inDetail, void* inContext);

// Two-part page: navigation for two graphics with wrap-around, the left part at (3, 4) as graphic 0
// and the right menu at (225, 4) as graphic 1, each owned by the page and opening on focus; right
// from the left part reaches the menu, left from the menu the left part.
void PlaceProgramPageParts(CDialog* ioPage, CDialog* inLeft, CDialog* inRight);

}  // namespace UC
