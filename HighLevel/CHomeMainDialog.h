// Page 0 "MAIN": a picture of the instrument, the current program's or multi's information, the
// calibration warning of the keyboard model and the "PREVIEW" button; the main encoder steps presets.
#pragma once

#include <cstdint>

#include "LowLevel/CDialog.h"
#include "LowLevel/HeartBeatListener.h"

namespace UC {

class CLabel;
class CRawImageAlpha;
class CRectangle;

class CHomeMainDialog : public CDialog, public UIHeartBeatListener
{
public:
    static constexpr int kInfoRows = 6;
    static constexpr uint8_t kEncoderDelayBeats = 10;

    CHomeMainDialog();

    void Initialize() override;
    void OnUIHeartBeat() override;
    void Update() override;
    bool HandleEvent(int32_t inControlId, int32_t inValue) override;
    void OnPageEvent(int32_t inCode, int32_t inA, int32_t inB) override;

    CRawImageAlpha* mDesktopPicture;
    CRawImageAlpha* mKeyboardPicture;
    CRawImageAlpha* mDravikPicture;
    CLabel* mCalibrationLabel;
    CLabel* mPreviewLabel;
    CRectangle* mInfoPanel;
    CLabel* mTitleLabel;
    CLabel* mCaptions[kInfoRows];
    CLabel* mValues[kInfoRows];
    uint8_t mShowsMulti = 0;
    uint8_t mEncoderDelay = kEncoderDelayBeats;

private:
    void ShowPictures(uint32_t inSynthType);
    void ShowProgramInfo();
    void ShowMultiInfo();
};

}  // namespace UC
