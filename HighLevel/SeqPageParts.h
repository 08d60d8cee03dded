// What the sequencer pages share besides their right-hand menu: the parameters of the current slot,
// the placing of a part on a page, and the two menu-bar places that step the current bank.
#pragma once

#include <cstdint>

namespace UC {

class CDialog;
class CGraphic;
class SimpleGraphicControl;
class UIParameter;
class UIParameterListener;

// The right-hand menu's place on every sequencer page.
constexpr int16_t kSeqRightMenuX = 228;
constexpr int16_t kSeqRightMenuY = 5;
// The sequencer's fixed colours (the skin colours come on top).
constexpr uint16_t kSeqPageBlack = 0x0000;
constexpr uint16_t kSeqPageWhite = 0x7FFF;

// Parameter (current slot, module, index); null where it does not exist.
UIParameter* SeqSlotParameter(int32_t inModule, int32_t inIndex);
// SeqSlotParameter of the indices inFirstIndex .. inFirstIndex + inCount - 1, looked up in one pass.
void SeqSlotParameterRun(int32_t inModule, int32_t inFirstIndex, int32_t inCount, UIParameter** outParameters);
// Binds the control to (current slot, module, index) and returns that parameter.
UIParameter* BindToCurrentSlot(SimpleGraphicControl* ioControl, int32_t inModule, int32_t inIndex);
// Adds a part to a page at (inX, inY), owned by the page and opening when it takes the focus.
void PlaceSeqPagePart(CDialog* ioPage, CDialog* inPart, int16_t inX, int16_t inY);

// Moves inListener from the parameter held in *ioHeld to inParameter (either may be null; the same
// one keeps a single registration) and holds inParameter.
void ListenInstead(UIParameter** ioHeld, UIParameter* inParameter, UIParameterListener* inListener);
// Drops the held parameter when it is the one being destroyed.
void ForgetParameter(UIParameter** ioHeld, const UIParameter* inDestroyed);
// A part whose listeners outlive its page draws only while it is shown and active.
void DrawSeqPartIfShown(CGraphic* inGraphic);

// Menu-bar places 6 "BANK-" and 7 "BANK+" of the sequencer pages.
constexpr int32_t kSeqBankDownPlace = 6;
constexpr int32_t kSeqBankUpPlace = 7;
bool IsSeqBankPlace(int32_t inPlace);
// "BANK-", "BANK+", or null for another place.
const char* GetSeqBankPlaceText(int32_t inPlace);
// Steps the current slot's bank by -1 or +1 with wrap and refreshes it, which loads the pattern;
// nothing when the slot has no bank parameter or for another place.
void StepSeqBank(int32_t inPlace);

}  // namespace UC
