// The column at the right edge of the program pages: the voice settings of the current slot's program
// header (play mode, legato or polyphony, portamento, voice detune, pitch wheel, bend range, QRX).
#pragma once

#include <cstdint>

#include "HighLevel/ProgramPageParts.h"
#include "LowLevel/CDialog.h"
#include "LowLevel/UIParameter/UIParameter.h"

namespace UC {

class CKnob1;
class CLabel;
class CLabelController;

class CProgramRightMenuDialog : public CDialog, public UIParameterListener
{
public:
    static constexpr int16_t kWidth = 91;
    static constexpr int16_t kHeight = 177;
    static constexpr int32_t kHeaderModule = 57;
    static constexpr int32_t kPlayMode = 4;
    static constexpr int32_t kPitchWheel = 6;
    static constexpr int32_t kBendRange = 7;
    static constexpr int32_t kLegato = 9;
    static constexpr int32_t kPortamento = 11;
    static constexpr int32_t kPortamentoTime = 12;
    static constexpr int32_t kVoiceDetune = 15;
    static constexpr int32_t kQrxAmount = 17;
    static constexpr int32_t kPolyphony = 18;
    static constexpr int32_t kCaptionCount = 7;
    // Navigation graphics.
    enum : int8_t
    {
        kNavMode,
        kNavSecondRow,
        kNavPortamento,
        kNavPortamentoTime,
        kNavVoiceDetune,
        kNavPitchWheel,
        kNavBendRange,
        kNavQrx,
        kNavCount
    };

    CProgramRightMenuDialog(SubPageExitCallback inCallback, void* inOwner);

    // Rebinds every control to the current slot and applies the play-mode rule.
    void Update() override;
    // The play mode changed: Update, then Draw.
    void ParameterChanged(UIParameter* inParameter, int16_t inValue) override;

    CLabel* GetCaption(int32_t inIndex) const { return mCaptions[inIndex]; }
    CLabelController* GetModeValue() const { return mModeValue; }
    CLabelController* GetSecondRowValue() const { return mSecondRowValue; }
    CKnob1* GetVoiceDetuneKnob() const { return mVoiceDetuneKnob; }

private:
    // Whether the second row is bound to (slot, 57, inIndex).
    bool SecondRowShows(int32_t inSlot, int32_t inIndex) const;
    void ShowPolyphony(int32_t inSlot);
    void ShowLegato(int32_t inSlot);

    CLabel* mCaptions[kCaptionCount] = {};
    CLabelController* mModeValue;
    CLabelController* mSecondRowValue;
    CLabelController* mPortamentoValue;
    CLabelController* mPitchWheelValue;
    CLabelController* mBendRangeValue;
    CKnob1* mPortamentoTimeKnob;
    CKnob1* mVoiceDetuneKnob;
    CKnob1* mQrxKnob;
    void* mOwner;
    SubPageExitCallback mCallback;
};

}  // namespace UC
