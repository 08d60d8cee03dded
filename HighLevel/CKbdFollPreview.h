// The small picture of one keyboard-follow curve of the keyboard module across five octaves,
// computed column by column in single precision and copied to the screen as a pixel block.
#pragma once

#include <cstdint>

#include "LowLevel/CGraphic.h"
#include "LowLevel/UIParameter/UIParameter.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/SoftSingle.h"

namespace UC {

class CKbdFollPreview : public CGraphic, public UIParameterListener
{
public:
    static constexpr int16_t kWidth = 115;
    static constexpr int16_t kHeight = 31;
    static constexpr int32_t kParameterCount = 7;
    static constexpr Colour kMiddleLineColour = 0x631A;

    explicit CKbdFollPreview(Point inPosition);
    ~CKbdFollPreview() override;

    void Update() override {}
    void DrawContent() override;
    void ParameterChanged(UIParameter* inParameter, int16_t inValue) override;
    void ParameterDestroyed(UIParameter* inParameter) override;

    // Leaves the lists of the parameters it listened to, joins those given (null entries are
    // skipped) and has each notify it once.
    void Listen(UIParameter* const (&inParameters)[kParameterCount]);
    void StopListening();

    // The curve into a block of kWidth x kHeight pixels, row by row.
    void Render(Colour* outPixels) const;
    // The row column inX's point lands on; outside 0 to kHeight - 1 the column draws nothing.
    int32_t RowOfColumn(int32_t inX) const;

    int32_t mMode = 0;
    int32_t mBend = 0;
    SoftSingle mSlope1;
    SoftSingle mSlope2;
    SoftSingle mLow;
    SoftSingle mHigh;
    SoftSingle mAxis;

private:
    SoftSingle CurveValue(SoftSingle inNote, SoftSingle inK1, SoftSingle inK2) const;

    UIParameter* mListened[kParameterCount] = {};
};

}  // namespace UC
