// The step editor of a SEQ page: the 32 steps of one sequence as a large view (the half the step
// controls edit) and a small one, the five sound knobs, "Connect" with its connection popup of the
// sequence's outputs, and the quantise setting.
#pragma once

#include <cstdint>

#include "LowLevel/CDialog.h"
#include "LowLevel/CNaviguableMenu.h"

namespace UC {

class CKalvexConnectionDialog;
class CKnob1;
class CLabel;
class CLabelController;
class CRectangle;
class CSeq16Steps;
class CTriangle;

class CSeqEditLeftDialog : public CDialog, public CNaviguableMenuListener
{
public:
    static constexpr int16_t kWidth = 219;
    static constexpr int16_t kHeight = 175;
    static constexpr int32_t kKnobCount = 5;
    static constexpr int8_t kConnectItem = 5;
    static constexpr int8_t kQuantizeItem = 6;
    static constexpr int16_t kPopupX = 50;
    static constexpr int16_t kPopupY = 50;
    static constexpr int8_t kPopupFocus = 2;

    explicit CSeqEditLeftDialog(int32_t inSequence);
    ~CSeqEditLeftDialog() override;

    // Binds the knobs and the quantise label to the current slot, refreshes both views and lays
    // them out for the half the slot's controller edits.
    void Update() override;
    void Initialize() override;
    // "Connect" opens or closes the popup and enters no edit mode.
    void SelectGraphic(int8_t inIndex) override;
    void OnMenuEvent(int32_t inMenuId, MenuEvent inEvent, int32_t inItemIndex) override;

    // 0: steps 1-16 large, 1: steps 17-32 large; nothing when that half is already shown.
    void SetShownHalf(int32_t inHalf);
    void ToggleConnectionPopup();

    int32_t GetShownHalf() const { return mShownHalf; }
    CSeq16Steps* GetSteps(int32_t inHalf) const { return inHalf == 0 ? mFirstSteps : mSecondSteps; }
    CKnob1* GetKnob(int32_t inIndex) const { return mKnobs[inIndex]; }
    CLabelController* GetQuantizeValue() const { return mQuantizeValue; }
    CKalvexConnectionDialog* GetConnectionPopup() const { return mPopup; }
    // Half 0: the lower legend, frame and arrow; half 1: the upper ones.
    CLabel* GetLegend(int32_t inHalf, int32_t inLine) const { return mLegends[inHalf][inLine]; }
    CRectangle* GetFrame(int32_t inHalf) const { return mFrames[inHalf]; }
    CTriangle* GetArrow(int32_t inHalf) const { return mArrows[inHalf]; }

private:
    void ShowLegend(int32_t inHalf, bool inShow);

    CSeq16Steps* mFirstSteps;
    CSeq16Steps* mSecondSteps;
    // [1] the upper set, [0] the lower set: the set beside the small view of that half.
    CLabel* mLegends[2][2] = {};
    CRectangle* mFrames[2] = {};
    CTriangle* mArrows[2] = {};
    uint8_t mSequence;
    CKnob1* mKnobs[kKnobCount] = {};
    CLabel* mConnect;
    CKalvexConnectionDialog* mPopup;
    CLabelController* mQuantizeValue;
    uint8_t mShownHalf = 0;
};

}  // namespace UC
