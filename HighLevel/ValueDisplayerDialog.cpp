// The value popup: caption and value of the parameter a control changed, or a short message.
#include "HighLevel/ValueDisplayerDialog.h"

#include <cstdio>
#include <cstring>

#include "HighLevel/PageManager.h"
#include "HighLevel/PresetDisplayNames.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "LowLevel/CDisplay.h"
#include "LowLevel/SkinColours.h"
#include "LowLevel/UIHeartBeatManager.h"
#include "LowLevel/UIParameter/UIParameter.h"

namespace UC {

namespace {

// Shows a single popup that saves the pixels under it when it opens and puts them back when it
// closes. A call either names a parameter, kept as target, module and index and looked up again
// when needed, or gives plain text, marked by module -1. Both paths choose a layout, fill the
// labels, open or redraw the popup and register it for heartbeats. The heartbeat then counts down
// to closing and starts again whenever the parameter's value changes.
constexpr Colour kBlack = 0x0000;
constexpr Colour kWhite = 0x7FFF;
constexpr int8_t kSequencerModule = 99;
constexpr int16_t kWidth = 315;
constexpr int16_t kHeight = 26;
constexpr int8_t kConnectionModule = 63;
constexpr int8_t kSystemTarget = 17;
constexpr uint8_t kBalanceUnit = 16;

// Layout 0 a parameter without custom range, 1 with custom range, 2 a message.
struct LayoutRow
{
    // With the caption starting at x 3 and 190 wide, its right edge is 193, where the knob of
    // layout 0 or the value of layout 1 begins. Both value columns end at 312 (214 + 98 and 193 +
    // 119), 3 pixels inside the 315 wide box. A message has neither, so its caption takes 307.
    bool knobShown;
    bool valueShown;
    int16_t valueX;
    int16_t valueWidth;
    int16_t captionWidth;
};
constexpr LayoutRow kLayouts[3] = {
    {true, true, 214, 98, 190},
    {false, true, 193, 119, 190},
    {false, false, 214, 101, kWidth - 8},
};

}  // namespace

// Static storage for the background, so one popup at a time can own it; the single instance keeps
// to that.
Colour ValueDisplayerDialog::sSavedPixels[kSavedPixels];

ValueDisplayerDialog* ValueDisplayerDialog::GetInstance()
{
    static ValueDisplayerDialog* sInstance = new ValueDisplayerDialog();
    return sInstance;
}

ValueDisplayerDialog::ValueDisplayerDialog()
{
    mBounds = Rect{0, 0, kWidth, kHeight};
    AddGraphicAt(0, 0, new CShadedRectangle(Rect{0, 0, kWidth, kHeight}));
    mBox = new CRoundedRectangle(Rect{0, 0, kWidth, kHeight}, gHomeColorSoft);
    AddGraphicAt(0, 0, mBox);
    mCaptionLabel = new CLabel("", 190, 12, kBlack, kBlack, 2, 0x42, 3);
    AddGraphicAt(3, 7, mCaptionLabel);
    mKnob = new CKnob1(9, kBlack, kWhite, kWhite);
    AddGraphicAt(193, 4, mKnob);
    mValueLabel = new CLabel("", 101, 12, kBlack, kBlack, 2, 0x42, 1);
    mValueLabel->Hide();
    AddGraphicAt(214, 7, mValueLabel);
    SetActive(true);
    // Must come after the widgets are created, since SetColour writes through all four pointers.
    SetColour(gHomeColorSoft);
}

void ValueDisplayerDialog::Unregister()
{
    UIHeartBeatManager::GetInstance()->RemoveListener(this);
}

void ValueDisplayerDialog::Register()
{
    UIHeartBeatManager::GetInstance()->AddListener(this);
}

// Stops the heartbeat before the popup goes away. Close does nothing when the popup is not open,
// so a repeated call is harmless to the screen.
void ValueDisplayerDialog::HideAndClose()
{
    Unregister();
    Hide();
    Close();
}

// The labels and the knob carry their own background colour, so they have to follow the box or
// they would stand out as patches on it. Nothing is redrawn here.
void ValueDisplayerDialog::SetColour(Colour inColour)
{
    mBox->mColour = inColour;
    mCaptionLabel->mBackgroundColour = inColour;
    mValueLabel->mBackgroundColour = inColour;
    mKnob->mBackgroundColour = inColour;
}

void ValueDisplayerDialog::SetLayout(int32_t inLayout)
{
    // An unchanged layout needs no work, and an index outside 0 to 2 would read past kLayouts.
    if (inLayout == mLayout || inLayout < 0 || inLayout > 2)
        return;
    mLayout = inLayout;
    const LayoutRow& row = kLayouts[inLayout];
    if (row.knobShown)
        mKnob->Show();
    else
        mKnob->Hide();
    if (row.valueShown) {
        mValueLabel->Show();
        // SetBounds gets a screen position, hence the popup's own x is added; y stays as it was
        // placed.
        mValueLabel->SetBounds(Rect{static_cast<int16_t>(mBounds.x + row.valueX), mValueLabel->GetBounds().y,
                                    row.valueWidth, 12});
    } else {
        mValueLabel->Hide();
    }
    mCaptionLabel->SetWidth(row.captionWidth);
}

void ValueDisplayerDialog::Open()
{
    if (mShown)
        return;
    // The saved area is larger than the popup: 3 pixels more at the left and top, 5 at the right
    // and bottom, so 323 by 34 for the 315 by 26 box.
    mSavedRect = Rect{static_cast<int16_t>(mBounds.x - 3), static_cast<int16_t>(mBounds.y - 3),
                      static_cast<int16_t>(mBounds.w + 8), static_cast<int16_t>(mBounds.h + 8)};
    // The copy has to be taken before anything is drawn, otherwise the popup itself would be saved
    // as the background. mShown is set next because RestoreBackground ignores the buffer until
    // then.
    CDisplay::CopyRectToBuffer(mSavedRect, sSavedPixels, kSavedPixels);
    mShown = true;
    Show();
    Draw();
}

void ValueDisplayerDialog::RestoreBackground()
{
    if (!mShown)
        return;
    Rect area = mSavedRect;
    CDisplay::CopyBufferToRect(area, sSavedPixels, kSavedPixels);
}

void ValueDisplayerDialog::Close()
{
    if (!mShown)
        return;
    // The knob lets go of its parameter first, and mShown is cleared last because
    // RestoreBackground returns early without it.
    mKnob->UnbindParameter();
    RestoreBackground();
    mShown = false;
}

void ValueDisplayerDialog::Dismiss()
{
    if (IsVisible())
        HideAndClose();
}

void ValueDisplayerDialog::DrawContent()
{
    // Each full redraw starts from the saved background, so nothing of the previous drawing
    // remains in the margin around the box.
    RestoreBackground();
    CDialog::DrawContent();
}

void ValueDisplayerDialog::ShowMessage(const char* inText)
{
    // Messages that come before the first page display are dropped, not kept for later.
    if (!PageManager::GetInstance()->IsFirstDisplayDone())
        return;
    Unregister();
    // Module -1 makes FindShownParameter return null, so the heartbeat just counts the message
    // down and no value change can prolong it.
    mModuleId = -1;
    mTarget = -1;
    mParameterIndex = 0;
    SetLayout(2);
    mCaptionLabel->SetText(inText);
    mCountdown = kMessageTicks;
    if (!mShown) {
        Open();
    } else {
        mBox->Draw();
        mCaptionLabel->Draw();
    }
    Register();
}

void ValueDisplayerDialog::ShowParameter(UIParameter* inParameter)
{
    if (inParameter == nullptr || !PageManager::GetInstance()->IsFirstDisplayDone())
        return;
    // Of the system target only module 0, parameter 13 gets a popup. UpdateCaption relies on this
    // when it gives that target a fixed caption.
    if (inParameter->GetTarget() == kSystemTarget &&
        !(inParameter->GetModuleId() == 0 && inParameter->GetParameterId() == 13))
        return;
    // While the same parameter is still shown, just the value text is renewed. The countdown is
    // left to HeartBeat, which restarts it when it sees a changed value.
    if (mShown && inParameter->GetTarget() == mTarget && inParameter->GetModuleId() == mModuleId &&
        inParameter->GetParameterId() == mParameterIndex) {
        UpdateValue();
        mValueLabel->Draw();
        return;
    }
    mTarget = inParameter->GetTarget();
    mModuleId = inParameter->GetModuleId();
    mParameterIndex = inParameter->GetParameterId();
    // Unregistering here and registering at the end leaves one registration, even if the popup was
    // already open for something else.
    Unregister();
    mCountdown = kParameterTicks;
    SetLayout(inParameter->HasCustomRange() ? 1 : 0);
    // Runs after the three identifiers and the layout are set, as the caption and value are both
    // derived from them. It fills the value label too.
    UpdateCaption();
    if (!mShown) {
        Open();
    } else {
        mBox->Draw();
        mCaptionLabel->Draw();
        mValueLabel->Draw();
        mKnob->Draw();
    }
    if (inParameter->GetModuleId() != kSequencerModule)
        mKnob->SetUIParameter(inParameter);
    Register();
}

UIParameter* ValueDisplayerDialog::FindShownParameter() const
{
    if (mModuleId == -1)
        return nullptr;
    // The parameter is looked up on each use and no pointer to it is kept, so callers must handle
    // null.
    return UIParameterManager::GetInstance()->GetUIParameter(mTarget, mModuleId, mParameterIndex);
}

void ValueDisplayerDialog::HeartBeat()
{
    if (UIParameter* parameter = FindShownParameter()) {
        const int16_t value = parameter->GetValue();
        // A changed value restarts the full time and skips this tick's decrement. The popup
        // therefore closes kParameterTicks beats after the last change seen.
        if (value != mLastValue) {
            mCountdown = kParameterTicks;
            mLastValue = value;
            return;
        }
    }
    if (mCountdown > 0)
        --mCountdown;
    // Tested after the decrement, so a countdown of 1 closes the popup on this same beat.
    if (mCountdown == 0)
        HideAndClose();
}

bool ValueDisplayerDialog::IsConnectionAmount() const
{
    // The top four bits of the index tell the kinds apart: index 5 gives 0, an amount, while
    // 0x10000005 gives 1, a polarity. The unsigned cast keeps the shift from spreading a sign bit.
    return mModuleId == kConnectionModule && (static_cast<uint32_t>(mParameterIndex) >> 28) == 0;
}

bool ValueDisplayerDialog::IsConnectionPolarity() const
{
    return mModuleId == kConnectionModule && (static_cast<uint32_t>(mParameterIndex) >> 28) == 1;
}

void ValueDisplayerDialog::UpdateCaption()
{
    char caption[128];
    // The order matters: the special cases come before the general "module - parameter:" form,
    // which would otherwise take them as well.
    if (IsConnectionAmount()) {
        snprintf(caption, sizeof caption, "Modulation Amount:");
    } else if (IsConnectionPolarity()) {
        snprintf(caption, sizeof caption, "Modulation Polarity:");
    } else if (mTarget == kSystemTarget) {
        snprintf(caption, sizeof caption, "Startup Tempo:");
    } else if (mTarget == 0 && mModuleId == 93 && mParameterIndex == 4) {
        snprintf(caption, sizeof caption, "Global Tempo:");
    } else if (mModuleId == 72 || mModuleId == 73 || mModuleId == 81 || mModuleId == 82) {
        snprintf(caption, sizeof caption, "%s", PresetDisplayNames::GetParameterName(mTarget, mModuleId, mParameterIndex));
    } else if (mModuleId == 55) {
        snprintf(caption, sizeof caption, "Seq - %s", PresetDisplayNames::GetParameterName(mTarget, mModuleId, mParameterIndex));
    } else if (mModuleId == -1) {
        caption[0] = '\0';
    } else {
        const char* module = PresetDisplayNames::GetModuleShortName(mTarget, mModuleId);
        snprintf(caption, sizeof caption, "%s - %s:", module != nullptr ? module : "",
                 PresetDisplayNames::GetParameterName(mTarget, mModuleId, mParameterIndex));
    }
    mCaptionLabel->SetText(caption);
    // The value goes with the caption, so a change of parameter never leaves the old value beside
    // the new name.
    UpdateValue();
}

void ValueDisplayerDialog::UpdateValue()
{
    UIParameter* parameter = FindShownParameter();
    if (parameter == nullptr) {
        // A parameter that can no longer be found closes the popup, as there is nothing left to
        // show.
        HideAndClose();
        return;
    }
    static const char* const kPolarities[3] = {"Unipolar", "Bipolar", "Inverted"};
    char text[64];
    if (IsConnectionAmount()) {
        const float value = parameter->GetPhysicalValue().ToHostFloat();
        const float magnitude = value < 0 ? -value : value;
        const int whole = static_cast<int>(magnitude);
        // The sign is taken off first and printed separately, so -0.25 gives "-0.250" rather than
        // losing its minus with the whole part 0. Further digits are cut, not rounded: 1.2345
        // gives " 1.234". The space keeps positive numbers aligned with negative ones.
        const int thousandths = static_cast<int>(magnitude * 1000) % 1000;
        snprintf(text, sizeof text, "%s%i.%03i", value < 0 ? "-" : " ", whole, thousandths);
    } else if (IsConnectionPolarity()) {
        const int16_t value = parameter->GetValue();
        snprintf(text, sizeof text, "%s", (value >= 0 && value < 3) ? kPolarities[value] : "");
    } else if (parameter->HasCustomRange()) {
        const char* valueText = parameter->GetValueText(true);
        // The text is cut to kValueTextLength characters, and "?" stands for a missing text.
        snprintf(text, kValueTextLength + 1, "%s", valueText != nullptr ? valueText : "?");
    } else if (parameter->GetUnit() == kBalanceUnit) {
        const float value = parameter->GetPhysicalValue().ToHostFloat();
        // The value is an offset from the centre, shown as two shares that add up to 1: 0 gives
        // "L: 0.5 R: 0.5" and 0.2 gives "L: 0.3 R: 0.7".
        snprintf(text, sizeof text, "%s%.1f%s%.1f", "L: ", 0.5 - value, " R: ", value + 0.5);
    } else {
        // A parameter without text keeps the previous one.
        const char* valueText = parameter->GetValueText(true);
        if (valueText == nullptr)
            return;
        snprintf(text, sizeof text, "%s", valueText);
    }
    mValueLabel->SetText(text);
}

}  // namespace UC
