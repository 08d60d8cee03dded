// The preset chooser.
#include "HighLevel/PresetChooserComponent.h"

#include <cstdio>

#include "HighLevel/MidiManager.h"
#include "LowLevel/CDisplay.h"
#include "LowLevel/CDrawState.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/PanelControls.h"
#include "LowLevel/Plan/PlanManager.h"
#include "LowLevel/SkinColours.h"
#include "LowLevel/UIHeartBeatManager.h"

namespace UC {

namespace {

// Turns numeric key presses into a preset number of up to four digits and tells the listener the
// result. The first digit starts an entry, and heart beats then drive both the blinking and the
// time-out. The fourth digit, a confirming control or a pause ends it in the same order: stop the
// heart beats, EndEntry, Report. StopEditing drops an entry without reporting. In popup style the
// field opens itself on a digit key and closes when the entry ends.
constexpr int kFirstDigitKey = 176;
constexpr int kLastDigitKey = 185;
constexpr int kPreviousKey = 186;
constexpr int kNextKey = 187;
constexpr uint32_t kFontLarge = 2;
constexpr int16_t kDigitPitch = 10;
constexpr Colour kFieldColour = Palette::kWhite;
// Place values in the order of mDigits and mLabels, units first.
constexpr int kPowers[PresetChooserComponent::kDigitCount] = {1, 10, 100, 1000};

}  // namespace

Colour PresetChooserComponent::EntryColour()
{
    return Palette::kRed;
}

Colour PresetChooserComponent::NormalColour()
{
    // Read on every call, so a changed skin colour shows the next time the digits are coloured.
    return gPresetColor;
}

PresetChooserComponent::PresetChooserComponent(PresetChooserListener* inListener, bool inPopupStyle)
    : mDigitColour(NormalColour()), mListener(inListener), mPopupStyle(inPopupStyle ? 1 : 0)
{
    SetWidth(kWidth);
    SetHeight(kHeight);
    for (int place = 0; place < kDigitCount; ++place) {
        mLabels[place] = new CLabel("0", kDigitPitch, kHeight, NormalColour(), gDefaultTextColour, kFontLarge, 0, 0);
        // Places count from the right: the units go to x = 30 and the thousands to x = 0.
        AddGraphicAt(static_cast<int16_t>((kDigitCount - 1 - place) * kDigitPitch), 0, mLabels[place]);
    }
}

int PresetChooserComponent::GetNumber() const
{
    // Digits {2, 4, 0, 0} give 2 + 40 = 42.
    int number = 0;
    for (int place = 0; place < kDigitCount; ++place)
        number += mDigits[place] * kPowers[place];
    return number;
}

void PresetChooserComponent::ShowDigit(int inIndex, Colour inColour)
{
    // Four bytes hold any uint8_t value with its terminator.
    char text[4];
    std::snprintf(text, sizeof text, "%i", mDigits[inIndex]);
    mLabels[inIndex]->SetText(text);
    mLabels[inIndex]->mTextColour = inColour;
}

void PresetChooserComponent::SetNumber(int inNumber, Colour inColour)
{
    for (int place = 0; place < kDigitCount; ++place) {
        // For 1234 the tens are (1234 % 100) / 10 = 3. Digits beyond the fourth are cut off, so
        // 12345 shows as 2345; the number must not be negative.
        mDigits[place] = static_cast<uint8_t>((inNumber % (kPowers[place] * 10)) / kPowers[place]);
        ShowDigit(place, inColour);
    }
}

void PresetChooserComponent::OnKeypadKey(int32_t inControlId, int32_t inValue)
{
    (void)inValue;
    if (inControlId >= kFirstDigitKey && inControlId <= kLastDigitKey) {
        // Keys 176 to 185 stand for the digits 0 to 9, so 179 types a 3.
        TypeDigit(inControlId - kFirstDigitKey);
    } else if (inControlId == kPreviousKey || inControlId == kNextKey) {
        if (MidiManager* midi = MidiManager::GetInstance())
            midi->SelectNextPreset(inControlId == kNextKey ? 1 : -1, true, false, false);
    }
    Draw();
}

void PresetChooserComponent::TypeDigit(int inDigit)
{
    // Called before any digit changes, so the listener can still read the number held so far.
    if (mListener)
        mListener->OnPresetEntryKey();
    // The stack check keeps the second and later digits from opening the page again.
    if (mPopupStyle && !PlanManager::GetInstance()->IsInPlanStack(this))
        OpenPage(kPlanSaveScreen | kPlanMargin);
    // Keeps the shift below inside mDigits, whose last index is 3.
    if (mDigitCount >= kDigitCount)
        return;
    // Each digit restarts the count, so the time-out measures the pause since the last key.
    mBlinkTicks = 0;
    if (!mEditing) {
        mEditing = 1;
    } else {
        // Shifts from the highest place down so that no digit is overwritten before it is copied:
        // after 1 and 2, typing 3 turns {2, 1} into {3, 2, 1}. The first digit of an entry shifts
        // nothing and replaces only the units.
        for (int place = mDigitCount; place > 0; --place)
            mDigits[place] = mDigits[place - 1];
    }
    mDigits[0] = static_cast<uint8_t>(inDigit);
    ++mDigitCount;
    if (mDigitCount < kDigitCount) {
        for (int place = 0; place < mDigitCount; ++place)
            ShowDigit(place, EntryColour());
        Draw();
        UIHeartBeatManager::GetInstance()->AddListener(this);
        return;
    }
    UIHeartBeatManager::GetInstance()->RemoveListener(this);
    for (int place = 0; place < kDigitCount; ++place)
        ShowDigit(place, NormalColour());
    // The entry is closed before the report, so the listener finds the chooser idle. EndEntry
    // leaves mDigits alone, which is what Report reads.
    EndEntry();
    Report();
}

void PresetChooserComponent::EndEntry()
{
    for (int place = 0; place < kDigitCount; ++place)
        mLabels[place]->mTextColour = NormalColour();
    mDigitColour = NormalColour();
    // Without an entry only the colours are restored; there is nothing to redraw or close.
    if (!mEditing)
        return;
    mDigitCount = 0;
    mEditing = 0;
    Draw();
    if (mPopupStyle && PlanManager::GetInstance()->IsInPlanStack(this))
        ClosePage();
}

void PresetChooserComponent::Report()
{
    if (mListener)
        mListener->OnPresetChosen(GetNumber());
}

// Claims every event by returning true, even those it does nothing with. A confirming control
// reports the number also when no entry is under way.
bool PresetChooserComponent::HandleEvent(int32_t inControlId, int32_t inValue)
{
    if (inValue != 0 && (inControlId == PanelControl::kEnter || inControlId == PanelControl::kEncoderPush)) {
        UIHeartBeatManager::GetInstance()->RemoveListener(this);
        EndEntry();
        Report();
    }
    return true;
}

void PresetChooserComponent::DrawContent()
{
    {
        // The inner scope ends the saved draw state before the digits are drawn on top of the
        // field.
        CDrawState saved;
        CDisplay::SetForegroundColour(kFieldColour);
        CDisplay::SetBackgroundColour(kFieldColour);
        CDisplay::DrawRectangle(mBounds, mPopupStyle ? (kDrawFill | kDrawRounded) : kDrawFill);
    }
    CDialog::DrawContent();
}

void PresetChooserComponent::OnUIHeartBeat()
{
    if (!mEditing)
        return;
    // Tested before the blink step and with the count starting at 0, so the entry ends on the 25th
    // beat after the last digit, when the count has reached 24.
    if (mBlinkTicks > kTimeoutTicks) {
        UIHeartBeatManager::GetInstance()->RemoveListener(this);
        EndEntry();
        Report();
        return;
    }
    // Steps fall on counts 0, 6, 12 and 18. The colour changes to white unless it is white
    // already, then back to the entry colour, for the typed places only.
    if (mBlinkTicks % kBlinkTicks == 0) {
        mDigitColour = mDigitColour == Palette::kWhite ? EntryColour() : Palette::kWhite;
        for (int place = 0; place < mDigitCount; ++place)
            mLabels[place]->mTextColour = mDigitColour;
        Draw();
    }
    ++mBlinkTicks;
}

// Abandons the entry: the listener is not told, and mDigits keeps what was typed.
void PresetChooserComponent::StopEditing()
{
    UIHeartBeatManager::GetInstance()->RemoveListener(this);
    if (mPopupStyle && PlanManager::GetInstance()->IsInPlanStack(this))
        ClosePage();
    mEditing = 0;
    mDigitCount = 0;
}

}  // namespace UC
