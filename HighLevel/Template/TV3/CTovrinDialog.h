// The rack panel of the TV3 template: the picture of the instrument's front panel, eighteen mini
// panels of which the thirteen sections take the focus and open their zoom pages.
#pragma once

#include "LowLevel/CDialog.h"

namespace UC {

class CKeyboardDialog;
class CLabel;
class CRectangle;
class CTovrinMiniPanel;
class SynthModuleDialog;

class CTovrinDialog : public CDialog
{
public:
    static constexpr int32_t kFirstPageEntry = 69;
    static constexpr int32_t kPageCount = 13;
    static constexpr int32_t kPanelCount = 18;

    CTovrinDialog();

    // Opens the zoom page of the section at the navigation index as a popup at its place; never
    // enters edit mode. Other indexes and a missing page open nothing.
    void SelectGraphic(int8_t inIndex) override;
    // At the end of a load shown on the panel: the panel binds the new program's parameters and
    // draws again.
    void OnPageEvent(int32_t inCode, int32_t inA, int32_t inB) override;

    // The thirteen zoom pages, copied from the module-dialog registry at construction.
    SynthModuleDialog* GetPage(int32_t inIndex) const
    {
        return inIndex >= 0 && inIndex < kPageCount ? mPages[inIndex] : nullptr;
    }
    // The mini panels in build order.
    CTovrinMiniPanel* GetPanel(int32_t inIndex) const
    {
        return inIndex >= 0 && inIndex < kPanelCount ? mPanels[inIndex] : nullptr;
    }

private:
    CRectangle* mBackground;
    CLabel* mTitle;
    CTovrinMiniPanel* mPanels[kPanelCount] = {};
    CKeyboardDialog* mKeyboard = nullptr;
    SynthModuleDialog* mPages[kPageCount] = {};
};

}  // namespace UC
