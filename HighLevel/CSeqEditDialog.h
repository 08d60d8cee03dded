// Pages 19 to 21, SEQ1 to SEQ3: one sequence's step editor beside the sequencer's right-hand menu;
// menu-bar place 7 "STEPS" switches the edited half.
#pragma once

#include <cstdint>

#include "LowLevel/CDialog.h"

namespace UC {

class CSeqEditLeftDialog;
class CSeqRightMenu;

class CSeqEditDialog : public CDialog
{
public:
    static constexpr int16_t kWidth = 320;
    static constexpr int16_t kHeight = 234;
    static constexpr int32_t kStepsPlace = 7;

    explicit CSeqEditDialog(int32_t inSequence);

    // Unlocked, showing the page makes its sequence the edited one; then the menu and the editor.
    void Update() override;
    void OnPageEvent(int32_t inCode, int32_t inA, int32_t inB) override;
    bool HasCustomMenuBarItem(int32_t inPlace) override;
    const char* GetMenuBarItemText(int32_t inPlace) override;
    bool IsMenuBarItemEnabled(int32_t inPlace) override;
    void OnMenuBarItemPressed(int32_t inPlace) override;
    void Initialize() override;
    void ToggleConnectionPopup();

    int32_t GetSequence() const { return mSequence; }
    CSeqRightMenu* GetRightMenu() const { return mRightMenu; }
    CSeqEditLeftDialog* GetStepEditor() const { return mStepEditor; }

private:
    CSeqRightMenu* mRightMenu;
    CSeqEditLeftDialog* mStepEditor;
    uint32_t mSequence;
};

}  // namespace UC
