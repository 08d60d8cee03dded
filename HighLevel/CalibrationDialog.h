// The wheels and ribbon calibration popup of the keyboard model: twelve stages that measure the raw
// travel of the pitch wheel, the modulation wheel and the ribbon through the keyboard card, check
// each measurement, store the calibration, send it to the card and show the calibrated live values.
#pragma once

#include <cstdint>

#include "HighLevel/PopupCloseCallback.h"
#include "LowLevel/CDialog.h"
#include "LowLevel/HeartBeatListener.h"
#include "LowLevel/MidiListener.h"

namespace UC {

class CCircle;
class CLabel;
class CRawImageAlpha;

constexpr int kCalib_NUMBER_OF_STAGES = 12;

class CalibrationDialog : public CDialog, public MidiListener, public UIHeartBeatListener
{
public:
    // The eight measurements, in the order the acquired values show them.
    enum Measure
    {
        kPitchCenter = 0,
        kPitchMax,
        kPitchMin,
        kModMax,
        kModMin,
        kRibbonMin,
        kRibbonCenter,
        kRibbonMax,
        kMeasureCount,
    };
    static constexpr uint8_t kBlinkReload = 10;

    CalibrationDialog(PopupCloseCallback inCallback, void* inContext);

    void Activate() override;
    void Deactivate() override;
    void Update() override;
    bool HandleEvent(int32_t inControlId, int32_t inValue) override;
    void OnMidiEvent(uint32_t inMessage) override;
    void OnUIHeartBeat() override;

    int32_t GetStage() const { return mCurStage; }
    bool IsRequestPending() const { return mRequestPending; }
    uint16_t GetMeasure(Measure inMeasure) const { return mMeasures[inMeasure]; }
    bool IsRibbonPressed() const { return mRibbonPressed; }
    const char* GetLineText(int32_t inLine) const;
    const char* GetDebugCodeText() const;
    const char* GetLiveValueText(int32_t inController) const;
    const char* GetAcquiredText(Measure inMeasure) const;
    bool IsRibbonHintShown() const;
    bool IsEnterShown() const;
    Colour GetDotColour(int32_t inStage) const;

private:
    void Reset(bool inWithDefaults);
    void Close();
    void EnterStep();
    void NextStage();
    void TakeAnswer(const uint16_t inRaw[3]);
    void StoreAndSend();
    void ShowRibbonHint(bool inShow, bool inDraw);
    void ShowEnterButton(bool inFocus);
    void ShowTestLabels(bool inShow);
    void UpdateLiveHalf(int32_t inController, bool inHigh, uint8_t inValue);
    void WriteLiveValue(int32_t inController, uint32_t inValue);
    void Blink();

    PopupCloseCallback mCallback;
    void* mContext;
    int32_t mCurStage = 0;
    bool mRequestPending = false;
    uint16_t mMeasures[kMeasureCount] = {};
    bool mRibbonPressed = false;
    uint8_t mBlinkCounter = 0;
    bool mBlinkPhase = false;
    // The 14-bit controllers of the test stage: 0 the modulation wheel, 1 the ribbon.
    uint8_t mHalves[2][2] = {};
    bool mHalfReceived[2][2] = {};

    CCircle* mDots[kCalib_NUMBER_OF_STAGES];
    CLabel* mLines[3];
    CLabel* mDebugCode;
    CLabel* mControllerNames[3];
    CLabel* mLiveValues[3];
    CLabel* mAcquired[kMeasureCount];
    CLabel* mEnterButton;
    CRawImageAlpha* mRibbonImage;
    CLabel* mRibbonTexts[2];
};

}  // namespace UC
