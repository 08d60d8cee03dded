// The rack panel of the Wexa template: the front panel as 15 mini panels that the arrows walk; Enter
// opens the ring modulator's editor or the work-in-progress page.
#pragma once

#include <cstdint>
#include <memory>

#include "LowLevel/CDialog.h"

namespace UC {

class CWexaMiniPanel;
class CWexaWorkInProgress;
class SynthModuleDialog;

class CWexaDialog : public CDialog
{
public:
    static constexpr int32_t kRingModEntry = 16;
    static constexpr int32_t kPanelCount = 15;
    static constexpr Colour kPanelColour = 0x0972;
    // The focused mini panel's frame.
    static constexpr Colour kHighlightColour = 0x7C00;
    static constexpr int8_t kPre = 0;
    static constexpr int8_t kEnvFol = 1;
    static constexpr int8_t kRingMod = 2;

    CWexaDialog();
    ~CWexaDialog() override;

    // Enter on the focused mini panel: 0 nothing, 1 the page opened last, 2 the ring modulator's
    // editor, any other the work-in-progress page.
    void SelectGraphic(int8_t inIndex) override;

    // The ring modulator page, copied from the module-dialog registry at construction.
    SynthModuleDialog* GetRingModPage() const { return mRingModPage; }
    CWexaWorkInProgress* GetWorkInProgressPage() const { return mWorkInProgressPage.get(); }
    SynthModuleDialog* GetOpenedPage() const { return mOpenedPage; }
    CWexaMiniPanel* GetPanel(int32_t inIndex) const;

private:
    void AddDecoration();
    void AddPanels();
    void AddLines();

    CWexaMiniPanel* mPanels[kPanelCount] = {};
    SynthModuleDialog* mRingModPage = nullptr;
    // Owned by the panel, not one of its children.
    std::unique_ptr<CWexaWorkInProgress> mWorkInProgressPage;
    SynthModuleDialog* mOpenedPage = nullptr;
};

}  // namespace UC
