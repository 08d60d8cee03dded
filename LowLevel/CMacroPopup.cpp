// The macro pages' list of targets: a check mark on each target the macro drives, select adds or removes one.
#include "LowLevel/CMacroPopup.h"

#include <algorithm>

#include "LowLevel/CDrawState.h"
#include "LowLevel/PanelControls.h"

namespace UC {

CMacroPopup::CMacroPopup(int32_t inMenuId, int32_t inCapacity, Colour inTextColour, Colour inBackgroundColour,
                         Colour inSelectionColour, uint32_t inFontId, int32_t inMaxRows, int32_t inWidth)
    : CItemMenu(inMenuId, inCapacity, inTextColour, inBackgroundColour, inSelectionColour, inFontId, inMaxRows, inWidth)
{
    UpdateSize();
}

// The size is updated last, because the box takes its width from mWidth and its height from the
// item count.
int32_t CMacroPopup::Append(const char* inText, bool inCopy, int8_t inFirst, int8_t inSecond, uint8_t inThird)
{
    MacroPopupItem& item = AppendItem(inText, inCopy);
    item.first = inFirst;
    item.second = inSecond;
    item.third = inThird;
    UpdateWidth(inText, false);
    UpdateSize();
    return 0;
}

int32_t CMacroPopup::AddMacroItem(const char* inText, int8_t inFirst, int8_t inSecond, uint8_t inThird)
{
    return Append(inText, true, inFirst, inSecond, inThird);
}

int32_t CMacroPopup::AddItem(const char* inText)
{
    // Zero for both numbers differs from -1, so rows added this way can be checked.
    return Append(inText, false, 0, 0, 0);
}

int32_t CMacroPopup::AddItemCopy(const char* inText)
{
    return Append(inText, true, 0, 0, 0);
}

// A bad index leaves the selection as it was and gives -1. A good one is stored without scrolling
// or drawing.
int32_t CMacroPopup::SetSelectedIndex(int32_t inIndex)
{
    if (!IsValidIndex(inIndex)) {
        return -1;
    }
    mSelectedIndex = inIndex;
    return 0;
}

void CMacroPopup::UpdateSize()
{
    // The box shrinks to a short list: with room for 8 rows and 3 items it is 3 rows high.
    SetBoxSize(std::min(mVisibleRows, mItemCount));
}

void CMacroPopup::SelectNext()
{
    // Stops at the last row, and also when nothing is selected, so StepDown starts from a row that
    // has another below it.
    if (mSelectedIndex >= mItemCount - 1 || mSelectedIndex < 0) {
        return;
    }
    StepDown(false);
}

// The listener gets the index being left, unlike StepAndNotify, which reports the index after the
// step.
void CMacroPopup::Move(MenuEvent inEvent)
{
    // The listener hears the arrow before the selection moves.
    Notify(inEvent, mSelectedIndex);
    MoveSelection(inEvent);
    Draw();
}

bool CMacroPopup::HandleEvent(int32_t inControlId, int32_t inValue)
{
    // A value of zero is taken as handled but does nothing.
    if (inValue == 0) {
        return true;
    }
    switch (inControlId) {
    case PanelControl::kUp: Move(kMenuMovedUp); break;
    case PanelControl::kDown: Move(kMenuMovedDown); break;
    // One row per event, whatever the amount: a value of 3 moves one row here, where TurnEncoder
    // would move three.
    case PanelControl::kMainEncoder: Move(inValue > 0 ? kMenuMovedDown : kMenuMovedUp); break;
    case PanelControl::kLeft: Notify(kMenuPageUp, mSelectedIndex); break;
    case PanelControl::kRight: Notify(kMenuPageDown, mSelectedIndex); break;
    case PanelControl::kExit:
        ClosePage();
        Notify(kMenuClosed, mSelectedIndex);
        break;
    case PanelControl::kEnter:
    case PanelControl::kEncoderPush:
        // An empty list, or a selection past it, has no row to toggle or report.
        if (!IsValidIndex(mSelectedIndex)) {
            break;
        }
        // A row with -1 in either number keeps its check state, but the listener still hears that
        // it was chosen. The toggle comes before the notice, so the listener finds the new state,
        // and the drawing follows both.
        if (mItems[mSelectedIndex].first != -1 && mItems[mSelectedIndex].second != -1) {
            ToggleItemCheck(mSelectedIndex);
        }
        Notify(kMenuChosen, mSelectedIndex);
        Draw();
        break;
    default:
        break;
    }
    return true;
}

void CMacroPopup::DrawContent()
{
    CDrawState saved;
    DrawBox();
    // Limited to the last item, so a list shorter than the box isn't read past its end; an empty
    // list draws only the box.
    const int32_t lastVisible = std::min(BottomRow(), mItemCount - 1);
    for (int32_t i = mFirstVisible; i <= lastVisible; ++i) {
        const MacroPopupItem& item = mItems[i];
        const int16_t rowTop = static_cast<int16_t>(mBounds.y + (i - mFirstVisible) * mItemHeight);
        // The bar is filled before the check mark and the text, which it would otherwise cover.
        if (i == mSelectedIndex) {
            DrawSelectionBar(Rect{mBounds.x, static_cast<int16_t>(rowTop + 1), static_cast<int16_t>(mWidth + 2),
                                  static_cast<int16_t>(mItemHeight)});
        }
        if (item.checked) {
            DrawCheckMark(static_cast<int16_t>(mBounds.x + 2), rowTop);
        }
        CDisplay::SetForegroundColour(item.enabled ? mTextColour : kDisabledColour);
        CDisplay::DrawText(Point{static_cast<int16_t>(mBounds.x + 12), static_cast<int16_t>(rowTop + 2)}, item.text, 0);
    }
}

}  // namespace UC
