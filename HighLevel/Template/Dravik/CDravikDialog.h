// The rack panel of the Dravik template: nine mini panels and the keyboard picture; a push on the
// focused panel opens its zoom page, and the module keys open and close them.
#pragma once

#include <cstdint>

#include "LowLevel/CDialog.h"

namespace UC {

class CDravikMiniPanel;
class CKeyboardDialog;
class SynthModuleDialog;

class CDravikDialog : public CDialog
{
public:
    static constexpr int32_t kFirstPageEntry = 0;
    static constexpr int32_t kPageCount = 8;
    static constexpr int8_t kMatrixPanel = 0;
    static constexpr int8_t kLfoPanel = 1;
    static constexpr int8_t kOscillatorPanel = 3;
    static constexpr int8_t kFilterPanel = 5;
    static constexpr int8_t kOutputPanel = 6;

    CDravikDialog();

    void Update() override;
    // Moves the focus, then draws the red-buttons overlay on top of the panels it touched.
    void SetFocus(int8_t inIndex, bool inNoDraw) override;
    // Opens the zoom page of panel 0 to 7 at its place; any other index is ignored.
    void SelectGraphic(int8_t inIndex) override;
    // A module key: opens the zoom page of the section that shows the module, or closes it when it
    // is open already.
    void SelectPanelOfModule(int32_t inModuleId);

    // The eight zoom pages, copied from the module-dialog registry at construction.
    SynthModuleDialog* GetPage(int32_t inIndex) const { return inIndex >= 0 && inIndex < kPageCount ? mZoomPages[inIndex] : nullptr; }
    SynthModuleDialog* GetOpenZoomPage() const { return mOpenZoomPage; }
    CDravikMiniPanel* GetPanel(int32_t inIndex) const { return inIndex >= 0 && inIndex < kPageCount ? mPanels[inIndex] : nullptr; }
    CDravikMiniPanel* GetRedButtons() const { return mRedButtons; }

private:
    void AddDecoration();
    void AddPanels();

    CDravikMiniPanel* mPanels[kPageCount] = {};
    CDravikMiniPanel* mRedButtons = nullptr;
    CKeyboardDialog* mKeyboard = nullptr;
    SynthModuleDialog* mZoomPages[kPageCount] = {};
    SynthModuleDialog* mOpenZoomPage = nullptr;
};

}  // namespace UC
