// The parameter object that controls, pages and controllers read and set.
#include "LowLevel/UIParameter/UIParameter.h"
#include "HighLevel/UIParameter/ParameterValue.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>

#include "HighLevel/CPresetManager.h"
#include "LowLevel/ReportAssert.h"

namespace UC {
namespace {

// Turns control movements into parameter values and values into text. The value itself lives in
// the main kernel action, which must be set before values are read or set: setting computes a
// limited or scaled value and passes it to the main action and then to the additional ones, while
// reading asks the main action alone. The setters here call no listener directly; Refresh and the
// notify methods do. Formatted texts share static buffers, so a returned pointer holds its text
// only until the next call, and two threads must not format at once.
constexpr int32_t kTextSize = 64;

// One buffer for every parameter's text, overwritten by the next call.
char sValueText[kTextSize];
const char kEmptyText[] = "";

// Indexed by unit number, so the order is fixed; an empty entry is a unit printed without a
// suffix.
constexpr const char* kUnitTexts[] = {
    " dB", " Hz", " BPM", " BPM", "", " ms", " semit.", " octave", "", "", "", " %",
    " \xE2\x88\x9E", "", "", " Hz", "", " / 8", "", "", " cents",
};

// The positive tempo ladder: the divisor of the first bound the value does not exceed.
struct TempoStep
{
    double mBound;
    const char* mDivisor;
};
// Must stay in rising order, as the first match wins. The bounds lie a little above the exact
// fractions to absorb rounding: 0.25 exceeds 0.17 and stops at 0.26, giving "4".
constexpr TempoStep kTempoSteps[] = {
    {0.0313, "32"}, {0.0626, "16"}, {0.084, "12"}, {0.126, "8"}, {0.17, "6"},  {0.26, "4"},
    {0.4, "3"},     {0.51, "2"},    {0.7, "3/2"},  {0.76, "4/3"}, {1.1, "1"}, {1.4, "3/4"},
};

int32_t DecimalsOf(float inValue)
{
    // Keeps about four significant digits: 9.5 prints as 9.500, 12.5 as 12.50, 250 as 250.0 and
    // 1500 as 1500.
    if (inValue >= 1000.0f) {
        return 0;
    }
    if (inValue >= 100.0f) {
        return 1;
    }
    return inValue >= 10.0f ? 2 : 3;
}

const char* PrintNumber(float inValue, int32_t inDecimals, const char* inUnit)
{
    if (inUnit != nullptr) {
        snprintf(sValueText, sizeof sValueText, "%.*f%s", static_cast<int>(inDecimals), static_cast<double>(inValue),
                 inUnit);
    } else {
        snprintf(sValueText, sizeof sValueText, "%.*f", static_cast<int>(inDecimals), static_cast<double>(inValue));
    }
    return sValueText;
}

const char* PhysicalText(int32_t inUnit, SoftSingle inValue, bool inWithUnit)
{
    const float f = inValue.ToHostFloat();
    const char* unitText = inWithUnit ? GetUnitText(inUnit) : nullptr;
    switch (inUnit) {
    case 17:
    case 6:
        return PrintNumber(f, 0, unitText);
    case 20:
    case 11:
        // These units are stored as fractions: 0.5 in unit 11 prints as "50 %".
        return PrintNumber(f * 100.0f, 0, unitText);
    case 3:
        // Values below 2, zero and negatives included, take the tempo text; from 2 up the value is
        // cut to a whole divisor, so 4.7 gives "Tempo/4". Neither form depends on inWithUnit.
        if (f < 2.0f) {
            return GetTempoText(f);
        }
        snprintf(sValueText, sizeof sValueText, "Tempo/%i", static_cast<int>(f));
        return sValueText;
    case 5:
        // Long times change to seconds: 12500 prints as "12.50 s" and 250000 as "250.0 s". Outside
        // these bounds the value stays in milliseconds.
        if (f >= 10000.0f && f < 1000000.0f) {
            const float seconds =
                SoftSingle::Float32Div(inValue, SoftSingle::FromInt(1000)).ToHostFloat();
            return PrintNumber(seconds, f < 100000.0f ? 2 : 1, inWithUnit ? " s" : nullptr);
        }
        break;
    default:
        break;
    }
    return PrintNumber(f, f < 0.0f ? 3 : DecimalsOf(f), unitText);
}

}  // namespace

const char* GetUnitText(int32_t inUnit)
{
    constexpr int32_t count = static_cast<int32_t>(sizeof kUnitTexts / sizeof kUnitTexts[0]);
    return (inUnit >= 0 && inUnit < count) ? kUnitTexts[inUnit] : kEmptyText;
}

const char* GetTempoText(float inValue)
{
    // Separate from sValueText, so a tempo text survives a later number text, but not the next
    // tempo text.
    static char sTempo[16];
    int divisor = 0;
    const char* text = nullptr;
    if (inValue == 0.0f) {
        divisor = 0;
    } else if (inValue < -15.5f) {
        divisor = 16;
    } else if (inValue < -1.5f) {
        // -N - 0.5 <= f < -N + 0.5 gives N, for N = 2 .. 15.
        divisor = static_cast<int>(std::ceil(-inValue - 0.5f));
    } else {
        // The result when the value exceeds the last bound, 1.4.
        text = "2/3";
        for (const TempoStep& step : kTempoSteps) {
            if (static_cast<double>(inValue) <= step.mBound) {
                text = step.mDivisor;
                break;
            }
        }
    }
    if (text != nullptr) {
        snprintf(sTempo, sizeof sTempo, "Tempo\x1F%s", text);
    } else {
        snprintf(sTempo, sizeof sTempo, "Tempo\x1F%d", divisor);
    }
    return sTempo;
}

// Without a custom range inMin and inMax are ignored, and the stored limits are 0 and
// MAX_PARAMETER_VALUE.
UIParameter::UIParameter(int8_t inTarget, int8_t inModuleId, int32_t inParameterId, bool inHasCustomRange,
                         int16_t inMin, int16_t inMax)
    : mTarget(inTarget), mModuleId(inModuleId), mParameterId(inParameterId), mHasCustomRange(inHasCustomRange),
      mMin(inHasCustomRange ? inMin : 0), mMax(inHasCustomRange ? inMax : MAX_PARAMETER_VALUE)
{
}

UIParameter::~UIParameter()
{
    // The actions go first, so a listener told of the destruction can no longer read the
    // parameter's value.
    DeleteKernelActions();
    // A listener may unregister itself while it is told.
    const std::vector<UIParameterListener*> listeners = mListeners;
    for (UIParameterListener* listener : listeners) {
        listener->ParameterDestroyed(this);
    }
    mListeners.clear();
}

void UIParameter::SetMainKernelAction(KernelAction* inAction)
{
    // The parameter owns its main action. An earlier one trips the assertion and is deleted, so
    // inAction must not be the action already held.
    UC_ASSERT_TEXT(mMainKernelAction == nullptr, "mMainKernelAction == NULL");
    delete mMainKernelAction;
    mMainKernelAction = inAction;
}

void UIParameter::AddKernelAction(KernelAction* inAction, bool inBorrowed)
{
    if (inAction != nullptr) {
        // The two vectors are parallel: entry i of mBorrowedActions says whether action i belongs
        // to someone else, so both must grow and shrink together.
        mKernelActions.push_back(inAction);
        mBorrowedActions.push_back(inBorrowed);
    }
}

void UIParameter::ClearKernelActions()
{
    for (size_t i = 0; i < mKernelActions.size(); ++i) {
        // Borrowed actions are only forgotten; their owner deletes them. The main action is
        // untouched here.
        if (!mBorrowedActions[i]) {
            delete mKernelActions[i];
        }
    }
    mKernelActions.clear();
    mBorrowedActions.clear();
}

void UIParameter::DeleteKernelActions()
{
    ClearKernelActions();
    delete mMainKernelAction;
    mMainKernelAction = nullptr;
}

void UIParameter::SetTranscodingArray(const int16_t* inElements, int16_t inSize)
{
    if (UC_ASSERT_TEXT(mMainKernelAction != nullptr, "mMainKernelAction")) {
        mMainKernelAction->SetTranscodingArray(inElements, inSize);
    }
}

bool UIParameter::IsAssignable() const
{
    return CPresetManager::IsParameterEnabled(mTarget, mModuleId, mParameterId);
}

void UIParameter::SetValueNames(const char* const* inTexts, int32_t inCount)
{
    // Only the pointer is kept, so the array and its texts must outlive their use here. A null
    // array still switches the display mode, and the text is then empty.
    mValueTexts = inTexts;
    mValueTextCount = inTexts != nullptr ? inCount : 0;
    mDisplayMode = kDisplayValueTexts;
}

void UIParameter::AddListener(UIParameterListener* inListener)
{
    // Each listener is held at most once, which is why RemoveListener can stop at the first match.
    if (inListener != nullptr && std::find(mListeners.begin(), mListeners.end(), inListener) == mListeners.end()) {
        mListeners.push_back(inListener);
    }
}

void UIParameter::AddListenerList(UIParameterListener* const* inListeners, int32_t inCount)
{
    if (inCount <= 0) {
        return;
    }
    // Quick exit for a list added before: if it is already held as one unbroken run in the same
    // order, nothing changes.
    const auto run = std::find(mListeners.begin(), mListeners.end(), inListeners[0]);
    if (mListeners.end() - run >= inCount && std::equal(inListeners, inListeners + inCount, run)) {
        return;
    }
    // A listener held already lies between the lowest and the highest address of the list.
    const std::less<UIParameterListener*> below;
    const auto range = std::minmax_element(inListeners, inListeners + inCount, below);
    UIParameterListener* const lowest = *range.first;
    UIParameterListener* const highest = *range.second;
    // A cautious test: a held listener whose address merely falls between the bounds also makes it
    // false, which costs only the slower path below.
    const bool noneHeld = run == mListeners.end() &&
                          std::none_of(mListeners.begin(), mListeners.end(), [&](UIParameterListener* inHeld) {
                              return !below(inHeld, lowest) && !below(highest, inHeld);
                          });
    // Room for the whole list at once, growing as the vector grows.
    const size_t needed = mListeners.size() + static_cast<size_t>(inCount);
    // Reserving only what is needed could reallocate on every call. With 8 held at capacity 8 and
    // 3 to add, this reserves 16 rather than 11.
    if (mListeners.capacity() < needed) {
        mListeners.reserve(std::max(needed, 2 * mListeners.capacity()));
    }
    // A list in rising address order holds each listener once: with none held, all of it joins but a
    // null one.
    const auto end = inListeners + inCount;
    const auto notRising = [&](UIParameterListener* inA, UIParameterListener* inB) { return !below(inA, inB); };
    // Equal neighbours count as not rising, so reaching the end proves that the list has no
    // duplicates.
    if (noneHeld && std::adjacent_find(inListeners, end, notRising) == end) {
        std::copy_if(inListeners, end, std::back_inserter(mListeners),
                     [](UIParameterListener* inListener) { return inListener != nullptr; });
        return;
    }
    // The general case: AddListener checks each entry for null and for duplicates, against those
    // just added as well.
    for (int32_t i = 0; i < inCount; ++i) {
        AddListener(inListeners[i]);
    }
}

void UIParameter::RemoveListener(UIParameterListener* inListener)
{
    auto it = std::find(mListeners.begin(), mListeners.end(), inListener);
    if (it != mListeners.end()) {
        mListeners.erase(it);
    }
}

void UIParameter::RemoveAllListeners()
{
    mListeners.clear();
}

void UIParameter::NotifyListeners()
{
    // The copy lets a listener register or unregister during the round. One removed by another is
    // still called from the copy, so it must stay alive until the round ends.
    const std::vector<UIParameterListener*> listeners = mListeners;
    for (UIParameterListener* listener : listeners) {
        NotifyListener(listener);
    }
}

void UIParameter::NotifyListener(UIParameterListener* inListener)
{
    // The value is read anew for each listener, so if one changes it, those after it are told the
    // new value.
    TellListener(inListener, GetValue());
}

void UIParameter::NotifyListenerList(UIParameterListener* const* inListeners, int32_t inCount)
{
    for (int32_t i = 0; i < inCount; ++i) {
        NotifyListener(inListeners[i]);
    }
}

void UIParameter::TellListener(UIParameterListener* inListener, int16_t inValue)
{
    if (mIndexedNotification) {
        inListener->ParameterChangedIndexed(this, mNotifyIndex, inValue);
    } else {
        inListener->ParameterChanged(this, inValue);
    }
}

void UIParameter::SetValue(int16_t inValue, int16_t inRelative, int16_t inMultiplier, bool inWrap)
{
    SetValueInternal(false, inValue, inRelative, inMultiplier, inWrap, false);
}

void UIParameter::SetValueFromIO(int16_t inValue, int16_t inRelative, int16_t inMultiplier, bool inWrap,
                                 bool inNoStore)
{
    SetValueInternal(true, inValue, inRelative, inMultiplier, inWrap, inNoStore);
}

void UIParameter::SetValueInternal(bool inFromIO, int16_t inValue, int16_t inRelative, int16_t inMultiplier,
                                   bool inWrap, bool inNoStore)
{
    // Marked before the new value is known, so a turn that is stopped by the end of the range
    // counts too.
    if (inRelative != 0) {
        mMovedRelatively.store(true, std::memory_order_relaxed);
    }
    const int16_t value = ComputeNewValue(inValue, inRelative, inMultiplier, inWrap);
    RunKernelActions(inFromIO, value, inNoStore);
}

void UIParameter::RunKernelActions(bool inFromIO, int16_t inValue, bool inNoStore)
{
    // Without a main action the additional ones are not run either.
    if (!UC_ASSERT_TEXT(mMainKernelAction != nullptr, "mMainKernelAction")) {
        return;
    }
    mMainKernelAction->SetValue(inFromIO, inValue, inNoStore);
    for (KernelAction* action : mKernelActions) {
        action->SetValue(inFromIO, inValue, inNoStore);
    }
}

int16_t UIParameter::ComputeNewValue(int16_t inValue, int16_t inRelative, int16_t inMultiplier, bool inWrap)
{
    const int16_t min = GetMin();
    const int16_t max = GetMax();
    // An absolute value. Without a custom range, the full scale is mapped onto narrower limits:
    // with limits 10 and 20, half scale gives about 15. Otherwise the value passes through and is
    // not limited here.
    if (inRelative == 0) {
        if (!mHasCustomRange && (min != 0 || max != MAX_PARAMETER_VALUE)) {
            return static_cast<int16_t>(min + (static_cast<int32_t>(max) - min) * inValue / MAX_PARAMETER_VALUE);
        }
        return inValue;
    }
    const int32_t current = GetValue();
    int32_t result;
    if (mHasCustomRange) {
        // Only the direction counts: a turn of +5 still moves by one.
        result = current + (inValue > 0 ? 1 : (inValue < 0 ? -1 : 0));
    } else if (mUseStepCount && mStepCount != 0) {
        // One detent is a fraction of the full scale: with 4 steps it moves by a quarter.
        // Multiplying before dividing keeps the remainders of a larger turn.
        result = current + inValue * MAX_PARAMETER_VALUE / mStepCount;
    } else {
        // A bipolar parameter has its grid centred on the middle value, so turning can land
        // exactly there.
        const int32_t base = mBipolar ? CENTER_PARAMETER_VALUE : 0;
        const int32_t offset = current - base;
        // On the grid the turn moves whole steps: from 40 with multiplier 10, +2 gives 60. A zero
        // multiplier trips the assertion and leaves the value where it is; testing it first also
        // avoids a division by zero.
        if (inMultiplier == 0 || offset % inMultiplier == 0) {
            UC_ASSERT_TEXT(inMultiplier != 0, "inContinuousMultiplier != 0");
            result = current + inMultiplier * inValue;
        } else {
            // The grid point at or below the value, on either side of the base: a turn down from
            // between two points lands on the lower one, never above where it started.
            const int32_t below = offset < 0 ? 1 : 0;
            // With base 0 and multiplier 10, 47 has grid point 40: +1 gives 50, -1 gives 40 and -2
            // gives 30. Division truncates toward zero, so a negative offset needs one more: -47
            // gives -4 - 1 = -5, the point -50.
            const int32_t grid = base + (offset / inMultiplier - below) * inMultiplier;
            result = grid + inMultiplier * (inValue > 0 ? inValue : inValue + 1);
        }
    }
    result = PastReadBack(current, result, inValue, min, max);
    // Compared as signed 16-bit, as the stored value is.
    const int16_t limited = static_cast<int16_t>(result);
    // Wrapping jumps to the opposite limit and drops the excess: with limits 0 and 10, +3 from 9
    // gives 0, not 1.
    if (limited > max) {
        return inWrap ? min : max;
    }
    if (limited < min) {
        return inWrap ? max : min;
    }
    return limited;
}

int32_t UIParameter::PastReadBack(int32_t inCurrent, int32_t inResult, int16_t inDirection, int16_t inMin,
                                  int16_t inMax) const
{
    if (mMainKernelAction == nullptr || inDirection == 0 || inResult == inCurrent)
        return inResult;
    // Where the stored value reads back through a lossy mapping, the detent goes on until what is
    // read back has moved in the turn's direction (or the range ends).
    const int32_t step = inDirection > 0 ? 1 : -1;
    int32_t result = inResult;
    // If the value reads back as 50 and both 50 and 51 read back as 50, a turn up tries 51, sees
    // no movement and goes on to 52. Each pass moves by one inside the limits, so the loop ends at
    // a limit at the latest.
    while (result > inMin && result < inMax &&
           (mMainKernelAction->ReadBackOf(static_cast<int16_t>(result)) - inCurrent) * step <= 0)
        result += step;
    return result;
}

void UIParameter::SetStepCount(bool inUseStepCount, int16_t inStepCount)
{
    // A step count of 0 is allowed: ComputeNewValue then uses the multiplier instead of dividing
    // by it.
    mUseStepCount = inUseStepCount;
    mStepCount = inStepCount;
}

void UIParameter::Refresh(bool inIndexed, int16_t inIndex)
{
    // Must come before NotifyListeners, since TellListener reads this setting to choose between
    // the two callbacks.
    SetNotification(inIndexed, inIndex);
    if (UC_ASSERT_TEXT(mMainKernelAction != nullptr, "mMainKernelAction")) {
        // Side effects run before the listeners are told, so what they read already reflects them.
        mMainKernelAction->ApplySideEffects();
        for (KernelAction* action : mKernelActions) {
            action->ApplySideEffects();
        }
    }
    NotifyListeners();
}

int16_t UIParameter::GetValue()
{
    // With no main action the result is 0, which cannot be told from a real 0.
    return UC_ASSERT_TEXT(mMainKernelAction != nullptr, "mMainKernelAction") ? mMainKernelAction->GetValue() : 0;
}

SoftSingle UIParameter::GetPhysicalValue()
{
    return UC_ASSERT_TEXT(mMainKernelAction != nullptr, "mMainKernelAction") ? mMainKernelAction->GetPhysicalValue()
                                                                            : SoftSingle();
}

uint8_t UIParameter::GetUnit()
{
    return UC_ASSERT_TEXT(mMainKernelAction != nullptr, "mMainKernelAction")
               ? static_cast<uint8_t>(mMainKernelAction->GetUnit())
               : 0;
}

void UIParameter::InvalidateConversion()
{
    if (mMainKernelAction != nullptr) {
        mMainKernelAction->InvalidateConversion();
    }
}

const char* UIParameter::GetValueText(bool inWithUnit)
{
    // Unlike the getters above, a missing main action is accepted here without an assertion.
    if (mMainKernelAction == nullptr) {
        return kEmptyText;
    }
    const int16_t raw = mMainKernelAction->GetRawValue();
    switch (mDisplayMode) {
    case kDisplayValueTexts: {
        if (mValueTexts == nullptr) {
            return kEmptyText;
        }
        // Texts are counted from the action's minimum: with minimum 5, raw value 7 picks the third
        // text. A value outside the list gives an empty text.
        const int32_t index = static_cast<int32_t>(raw) - mMainKernelAction->GetMin();
        return (index >= 0 && index < mValueTextCount && mValueTexts[index] != nullptr) ? mValueTexts[index]
                                                                                          : kEmptyText;
    }
    case kDisplayInteger:
        if (inWithUnit) {
            snprintf(sValueText, sizeof sValueText, "%i%s", raw, GetUnitText(mMainKernelAction->GetUnit()));
        } else {
            snprintf(sValueText, sizeof sValueText, "%i", raw);
        }
        return sValueText;
    case kDisplayPhysical: {
        const int32_t unit = mMainKernelAction->GetUnit();
        return PhysicalText(unit, mMainKernelAction->GetPhysicalValue(), inWithUnit);
    }
    default:
        return kEmptyText;
    }
}

}  // namespace UC
