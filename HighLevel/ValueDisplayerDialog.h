// The one-line popup over the preset bar that shows a changed value or a short message. It saves
// the pixels under it and puts them back when it goes, without the plane stack.
#pragma once

#include <cstdint>

#include "LowLevel/CDialog.h"
#include "LowLevel/CKnob1.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/HeartBeatListener.h"

namespace UC {

class UIParameter;

class ValueDisplayerDialog : public CDialog, public UIHeartBeatListener
{
public:
    static constexpr int32_t kSavedPixels = 10982;  // the saved rectangle of 323 x 34
    static constexpr uint8_t kMessageTicks = 48;
    static constexpr uint8_t kParameterTicks = 16;
    static constexpr int32_t kValueTextLength = 15;

    static ValueDisplayerDialog* GetInstance();

    // Nothing is shown before the first page is displayed.
    void ShowMessage(const char* inText);
    void ShowParameter(UIParameter* inParameter);
    void Dismiss();
    void SetColour(Colour inColour);
    void SetLayout(int32_t inLayout);

    virtual void HeartBeat();
    virtual void Open();
    virtual void RestoreBackground();
    virtual void Close();
    virtual void UpdateCaption();
    void UpdateValue();
    bool IsConnectionAmount() const;
    bool IsConnectionPolarity() const;

    void DrawContent() override;
    void OnUIHeartBeat() override { HeartBeat(); }

    bool IsShown() const { return mShown; }
    int32_t GetLayout() const { return mLayout; }
    uint8_t GetCountdown() const { return mCountdown; }
    const char* GetCaptionText() const { return mCaptionLabel->GetText(); }
    const char* GetValueText() const { return mValueLabel->GetText(); }
    bool IsValueTextShown() const { return mValueLabel->IsVisible(); }
    CKnob1* GetKnob() const { return mKnob; }
    Rect GetSavedRect() const { return mSavedRect; }

private:
    ValueDisplayerDialog();
    UIParameter* FindShownParameter() const;
    void Unregister();
    void Register();
    void HideAndClose();

    CRoundedRectangle* mBox;
    CLabel* mCaptionLabel;
    CKnob1* mKnob;
    int16_t mLastValue = 0;
    uint8_t mCountdown = 0;
    int8_t mTarget = -1;
    int8_t mModuleId = -1;
    int32_t mParameterIndex = 0;
    Rect mSavedRect = {0, 0, 0, 0};
    CLabel* mValueLabel;
    int32_t mLayout = -1;
    bool mShown = false;
    static Colour sSavedPixels[kSavedPixels];
};

}  // namespace UC
