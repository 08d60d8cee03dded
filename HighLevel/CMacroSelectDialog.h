// The hardware-surface popup: what a section of the panel now edits (its macro or one module), shown
// after its selector turned and closed 20 UI heart beats after the last new text.
#pragma once

#include <cstdint>

#include "LowLevel/CDialog.h"
#include "LowLevel/HeartBeatListener.h"

namespace UC {

class CLabel;
class CRectangle;

class CMacroSelectDialog : public CDialog, public UIHeartBeatListener
{
public:
    static constexpr int32_t kDisplayTicks = 20;
    static constexpr int16_t kWidth = 175;
    static constexpr int16_t kHeight = 60;

    CMacroSelectDialog();

    // A popup that leaves the menu bar as it is.
    void Open();
    // The target's name; the countdown starts again and the popup joins the UI heart beat.
    void SetText(const char* inText);
    void RedrawText();
    // Leaves the heart beat and the screen; the page under it gets page event 5.
    void Close();
    void OnUIHeartBeat() override;

    const char* GetText() const;
    int32_t GetCountdown() const { return mCountdown; }
    CLabel* GetTargetLabel() const { return mTargetLabel; }

private:
    int32_t mCountdown = 0;
    CRectangle* mBox;
    CRectangle* mFrame;
    CLabel* mCaption;
    CLabel* mTargetLabel;
    CLabel* mHint;
};

}  // namespace UC
