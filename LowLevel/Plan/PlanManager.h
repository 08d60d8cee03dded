// The plane stack: the current page at the bottom, popups and focused sub-dialogs above it.
#pragma once

#include <cstdint>

#include "HighLevel/Controllers/HardControllerDelegate.h"
#include "LowLevel/CDisplay.h"

namespace UC {

class CGraphic;
class NaviguableGraphic;

// Plan flags.
constexpr uint32_t kPlanSaveScreen = 1;  // save and restore the area, switch off covered graphics
constexpr uint32_t kPlanActivate = 2;    // the dialog is active while open
constexpr uint32_t kPlanMargin = 4;      // the area takes in the focus frame; the shadowed frame is drawn
constexpr uint32_t kPlanNoDraw = 8;      // no Update and Draw on open, no UnbindParameters on close

class PlanManager : public HardControllerDelegate
{
public:
    static constexpr int32_t MAX_NUMBER_OF_PLAN = 10;
    static constexpr int32_t MAX_NUMBER_OF_GRAPHICS_HIDDEN_BY_PLAN = 80;

    static PlanManager* GetInstance();

    void PushPlan(NaviguableGraphic* inDialog, uint32_t inFlags);
    void PopPlan(bool inKeep);
    void ClosePlan(NaviguableGraphic* inDialog);
    void PopAllPlans(bool inKeep);
    void CloseTopPopup(bool inKeep);
    void ClosePopupsAbove(NaviguableGraphic* inDialog);
    bool IsInPlanStack(NaviguableGraphic* inDialog);
    bool IsCurrentPlan(NaviguableGraphic* inDialog);
    NaviguableGraphic* GetCurrentDialog();
    bool HasPopupPlan();

    void IOThreadProcessControl(uint8_t inControlId, int16_t inValue) override;
    void UIThreadProcessControl(uint8_t inControlId, int16_t inValue) override;

    int32_t GetPlanCount() const { return mCurrentPlanNmr + 1; }
    int32_t GetHiddenCount(int32_t inPlan) const;
    // The dialog of plan inPlan (0 the bottom), null beyond the stack.
    NaviguableGraphic* GetPlanDialog(int32_t inPlan) const;

private:
    struct Plan
    {
        uint8_t used;
        uint32_t flags;
        NaviguableGraphic* dialog;
        CGraphic* hiddenGraphics[MAX_NUMBER_OF_GRAPHICS_HIDDEN_BY_PLAN];
        int32_t hiddenCount;
        Rect area;
        // The screen under the area is on the screen-save stack (a full stack refuses the save).
        uint8_t screenSaved;
    };

    static constexpr int16_t kValuePopupFirstLine = 200;
    static constexpr int16_t kValuePopupLastLine = 233;

    static bool IsPopupPlan(const Plan& inPlan);
    static void DismissValuePopupOver(const Rect& inArea);
    int32_t FindPlan(const NaviguableGraphic* inDialog) const;
    int32_t CollectCovered(const Rect& inArea, CGraphic** outTable) const;

    Plan mPlans[MAX_NUMBER_OF_PLAN] = {};
    int32_t mCurrentPlanNmr = -1;
};

}  // namespace UC
