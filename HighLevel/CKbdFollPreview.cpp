// The keyboard-follow curve preview.
#include "HighLevel/CKbdFollPreview.h"

#include "LowLevel/CDisplay.h"
#include "LowLevel/SkinColours.h"

namespace UC {

namespace {

using S = SoftSingle;

// Draws a small graph of a keyboard-follow curve, computed in SoftSingle arithmetic. Listen
// attaches the preview to a set of parameters, and ParameterChanged stores each value in scaled
// form and redraws. DrawContent has Render fill a pixel buffer, with one curve row per column from
// RowOfColumn, which in turn asks CurveValue for the height at a note. The preview must leave its
// parameters before it goes.
S Int(int32_t inValue)
{
    return S::FromInt(inValue);
}

// a < b, read from the sign of the difference (the bit patterns of negatives do not order).
bool Less(S inA, S inB)
{
    // The second test rejects a negative zero, so equal values never count as less.
    const uint32_t bits = (inA - inB).Bits();
    return (bits & 0x80000000u) != 0 && (bits & 0x7FFFFFFFu) != 0;
}

bool LessOrEqual(S inA, S inB)
{
    return !Less(inB, inA);
}

// 1 / 16256 rounded to the nearest single, the slopes' scale.
S SlopeScale()
{
    // A raw 16256 becomes a slope of about 1 and 8128 about 0.5.
    return S::Float32DivNearest(Int(1), Int(16256));
}

// The low part: the line k x (n - L) up to L - 9, zero from L + 9, a parabolic bend between.
S LowPart(S inNote, S inBreak, S inK)
{
    const S nine = Int(9);
    if (LessOrEqual(inNote, inBreak - nine)) {
        return inK * (inNote - inBreak);
    }
    if (LessOrEqual(inBreak + nine, inNote)) {
        return S();
    }
    // e runs from -1 at L - 9 to 0 at L + 9, so the bend meets both neighbours: -9 k at the left
    // end, as on the line, and 0 at the right. At L itself e is -0.5 and the value -2.25 k.
    const S e = ((inNote - inBreak) - nine) / Int(18);
    return Int(-9) * inK * e * e;
}

// The high part: zero up to H - 9, the line k x (n - H) from H + 9, a parabolic bend between.
S HighPart(S inNote, S inBreak, S inK)
{
    const S nine = Int(9);
    if (LessOrEqual(inBreak + nine, inNote)) {
        return inK * (inNote - inBreak);
    }
    if (LessOrEqual(inNote, inBreak - nine)) {
        return S();
    }
    // The mirror image of the low bend: d runs from 0 at H - 9 to -1 at H + 9, where 9 k meets the
    // line.
    const S d = ((inBreak - nine) - inNote) / Int(18);
    return nine * inK * d * d;
}

}  // namespace

CKbdFollPreview::CKbdFollPreview(Point inPosition)
{
    mBounds = Rect{inPosition.x, inPosition.y, kWidth, kHeight};
}

CKbdFollPreview::~CKbdFollPreview()
{
    // A parameter that outlives the preview would otherwise keep a dangling listener.
    StopListening();
}

void CKbdFollPreview::StopListening()
{
    // The slots are taken by reference so that clearing them lasts, which makes a second call
    // harmless.
    for (UIParameter*& parameter : mListened) {
        if (parameter != nullptr) {
            parameter->RemoveListener(this);
            parameter = nullptr;
        }
    }
}

void CKbdFollPreview::Listen(UIParameter* const (&inParameters)[kParameterCount])
{
    StopListening();
    for (int32_t i = 0; i < kParameterCount; ++i) {
        mListened[i] = inParameters[i];
        if (mListened[i] != nullptr) {
            mListened[i]->AddListener(this);
        }
    }
    // All the slots are filled before the first notification, which asks for the current values so
    // that the graph need not wait for a change.
    for (UIParameter* parameter : mListened) {
        if (parameter != nullptr) {
            parameter->NotifyListener(this);
        }
    }
}

void CKbdFollPreview::ParameterDestroyed(UIParameter* inParameter)
{
    // The slot is only cleared, so StopListening will not touch the dead parameter later.
    for (UIParameter*& parameter : mListened) {
        if (parameter == inParameter) {
            parameter = nullptr;
        }
    }
}

void CKbdFollPreview::ParameterChanged(UIParameter* inParameter, int16_t inValue)
{
    // The remainder lets every block of kParameterCount consecutive ids share the same cases.
    switch (inParameter->GetParameterId() % kParameterCount) {
    case 0: mMode = inValue; break;
    case 1: mLow = Int(inValue); break;
    case 2: mHigh = Int(inValue); break;
    case 3: mAxis = Int(inValue); break;
    case 4: mSlope2 = Int(inValue) * SlopeScale(); break;
    case 5: mBend = inValue; return;  // stored, not drawn
    case 6: mSlope1 = Int(inValue) * SlopeScale(); break;
    default: break;
    }
    Draw();
}

S CKbdFollPreview::CurveValue(S inNote, S inK1, S inK2) const
{
    // In mode 0 the note is held between low and high: with low 40, high 80, axis 60 and slope 1,
    // note 90 is held at 80 and gives 20.
    if (mMode == 0) {
        S held = inNote;
        if (Less(mHigh, inNote)) {
            held = mHigh;
        } else if (Less(inNote, mLow)) {
            held = mLow;
        }
        return (held - mAxis) * mSlope2;
    }
    return LowPart(inNote, mLow, inK1) + HighPart(inNote, mHigh, inK2);
}

int32_t CKbdFollPreview::RowOfColumn(int32_t inX) const
{
    if (mMode != 0 && mMode != 1) {
        return -1;
    }
    const S one = Int(1);
    const S two = Int(2);
    // This maps a slope of 0 to 1 onto -1 to 1, so 0.5 is flat. Mode 0 ignores the result and uses
    // mSlope2 as stored.
    const S k1 = two * mSlope1 - one;
    const S k2 = two * mSlope2 - one;
    const S t = Int(inX) / Int(kWidth - 1);
    // The columns span notes 29 to 94, from the first to the last.
    const S note = Int(65) * t + Int(29);
    const S v = CurveValue(note, k1, k2);
    // The value 48 lands on the top row and 0 at half height; -48 gives kHeight, just below the
    // image, which Render skips.
    const S y = one - (v + Int(48)) / Int(96);
    return S::ToInt(y * Int(kHeight));
}

void CKbdFollPreview::Render(Colour* outPixels) const
{
    for (int32_t i = 0; i < kWidth * kHeight; ++i) {
        outPixels[i] = Palette::kWhite;
    }
    // The middle line comes before the curve, so the curve stays visible where they cross.
    for (int32_t x = 0; x < kWidth; ++x) {
        outPixels[15 * kWidth + x] = kMiddleLineColour;
    }
    for (int32_t x = 0; x < kWidth; ++x) {
        const int32_t row = RowOfColumn(x);
        if (row >= 0 && row < kHeight) {
            outPixels[row * kWidth + x] = Palette::kBlack;
        }
    }
}

void CKbdFollPreview::DrawContent()
{
    // Scratch of one drawing.
    Colour pixels[kWidth * kHeight];
    // Render paints every pixel white first, so the scratch array needs no initial values.
    Render(pixels);
    CDisplay::DrawRawImage(mBounds, pixels);
}

}  // namespace UC
