// The focus frame: a dark line with a soft shadow around the focused graphic, saving what it covers.
#pragma once

#include <cstdint>

#include "LowLevel/CDisplay.h"

namespace UC {

struct HiliteBackgroundSlot;

class CHilitePopup
{
public:
    static constexpr int32_t kSlotCount = 7;

    explicit CHilitePopup(const char* inText = "");
    ~CHilitePopup();
    CHilitePopup(const CHilitePopup&) = delete;
    CHilitePopup& operator=(const CHilitePopup&) = delete;

    void SetBounds(Rect inBounds);
    // Copies the bands around the bounds into a free background slot.
    void SaveBackground(Rect inBounds);
    void RestoreBackground();
    void SetEditing(bool inEditing) { mEditing = inEditing ? 1 : 0; }
    // Saves the background first; self draws the red frame with the close mark of a focused popup.
    void Draw(bool inSelf);

    void SetTint(Colour inColour) { mTinted = 1; mTintColour = inColour; }
    void ClearTint() { mTinted = 0; }
    bool IsTinted() const { return mTinted != 0; }
    Colour GetTintColour() const { return mTintColour; }
    bool IsSaved() const { return mBackgroundSaved != 0; }
    bool IsEditing() const { return mEditing != 0; }
    Rect GetBounds() const { return mBounds; }
    static int32_t GetFreeSlotCount();

private:
    void CopyBands(bool inSave);
    void DrawPieces(bool inEditLook, bool inTint, Colour inColour);

    Rect mBounds = {0, 0, 0, 0};
    uint8_t mEditing = 0;
    const char* mText;
    uint8_t mBackgroundSaved = 0;
    HiliteBackgroundSlot* mCurrentHiliteBackground = nullptr;
    uint8_t mTinted = 0;
    Colour mTintColour = 0;
};

}  // namespace UC
