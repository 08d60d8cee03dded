// What the program pages built of parts share: the routine a page hands to its parts (a part reports
// that the user left it, and the page leaves its edit mode) and the placing of a left part beside the
// right-hand menu.
#pragma once

#include <cstdint>

#include "LowLevel/DisplayTypes.h"

namespace UC {

class CDialog;

// The fixed colours of the program pages (the skin colours come on top).
constexpr Colour kProgramPageGrey = 0x6315;
constexpr Colour kProgramPageDarkGrey = 0x318C;
constexpr Colour kProgramPageWhite = 0x7FFF;
constexpr Colour kProgramPageBlack = 0x0000;
constexpr Colour kProgramPageRed = 0x7C00;
constexpr Colour kProgramPageBlue = 0x001F;

// The FX mixer module and its routing word (0 serial, 1 parallel).
constexpr int32_t kFxMixerModule = 59;
constexpr int32_t kFxModeWord = 23;

// The page area every program page covers.
constexpr int16_t kProgramPageWidth = 320;
constexpr int16_t kProgramPageHeight = 186;

using SubPageExitCallback = void (*)(uint8_t inCode, uint8_t inDetail, void* inContext);

// Code 0 makes the page (the context, a CDialog) leave edit mode; any other code does nothing.
void LeaveEditModeOnSubPageExit(uint8_t inCode, uint8_t inDetail, void* inContext);

// Word inWord of module inModule of slot inSlot's program; null where the slot, the module or the
// word does not exist.
int16_t* GetProgramWord(int32_t inSlot, int32_t inModule, int32_t inWord);

// Two-part page: navigation for two graphics with wrap-around, the left part at (3, 4) as graphic 0
// and the right menu at (225, 4) as graphic 1, each owned by the page and opening on focus; right
// from the left part reaches the menu, left from the menu the left part.
void PlaceProgramPageParts(CDialog* ioPage, CDialog* inLeft, CDialog* inRight);

// Draws a shown page or part again over the page colour: rounded corners blend into what lies under
// them, so drawn over themselves they would darken with each redraw.
void RedrawOnPageColour(CDialog* ioDialog);

}  // namespace UC
