// A macro knob of a front-panel section.
#include "HighLevel/UIParameter/MacroUIParameter.h"
#include "HighLevel/UIParameter/ParameterValue.h"

#include <algorithm>

#include "LowLevel/ReportAssert.h"

namespace UC {

// Spreads one knob value in 0..16256 over the parameters held in its places. RecomputeMacro
// derives the knob's value, range and per-place bases from the targets, and SetValueInternal
// applies them when the knob moves, so a change of targets or mode has to be followed by a
// recompute. In absolute mode the targets get the knob's value itself, in relative mode their base
// plus a scaled share of it. The macro also listens to its targets, which is how a destroyed one
// leaves its place.
MacroUIParameter::MacroUIParameter(int8_t inTarget, int8_t inModuleId, int32_t inParameterId, bool inCustomRange,
                                   int16_t inMin, int16_t inMax)
    : KalvexUIParameter(inTarget, inModuleId, inParameterId, inCustomRange, inMin, inMax)
{
    // The virtual RecomputeMacro called from here runs in this class's version even for a derived
    // macro. The knob starts at 0, not at the member's centre value.
    Reset();
}

MacroUIParameter::~MacroUIParameter()
{
    for (int32_t place = 0; place < kMaxTargets; ++place) {
        Release(place);
    }
}

bool MacroUIParameter::Holds(const UIParameter* inParameter) const
{
    for (const std::atomic<UIParameter*>& place : mTargets) {
        if (place.load(std::memory_order_relaxed) == inParameter) {
            return true;
        }
    }
    return false;
}

void MacroUIParameter::Release(int32_t inPlace)
{
    // The place is emptied before Holds looks, so Holds sees just the other places. A parameter
    // held in two places keeps the macro as its listener until the second is released.
    UIParameter* target = mTargets[inPlace].exchange(nullptr, std::memory_order_acq_rel);
    if (target != nullptr && !Holds(target)) {
        target->RemoveListener(this);
    }
}

int32_t MacroUIParameter::CountTargets() const
{
    int32_t count = 0;
    for (int32_t place = 0; place < kMaxTargets; ++place) {
        count += GetTargetAt(place) != nullptr ? 1 : 0;
    }
    return count;
}

void MacroUIParameter::AddTarget(UIParameter* inParameter)
{
    if (inParameter == nullptr) {
        return;
    }
    for (std::atomic<UIParameter*>& place : mTargets) {
        if (place.load(std::memory_order_relaxed) == nullptr) {
            // Listening comes before the store, so a target visible in its place can already
            // report its destruction.
            inParameter->AddListener(this);
            place.store(inParameter, std::memory_order_release);
            RecomputeMacro();
            return;
        }
    }
    // With 16 places taken the parameter is not added and the macro keeps its state.
    UC_ASSERT_TEXT(false, "0");
}

void MacroUIParameter::RemoveTarget(UIParameter* inParameter)
{
    for (int32_t place = 0; place < kMaxTargets; ++place) {
        // One call frees one place, the first that matches. Without the null check a null
        // parameter would match an empty place.
        if (inParameter != nullptr && GetTargetAt(place) == inParameter) {
            Release(place);
            RecomputeMacro();
            return;
        }
    }
}

void MacroUIParameter::Reset()
{
    for (int32_t place = 0; place < kMaxTargets; ++place) {
        Release(place);
        mBases[place].store(0, std::memory_order_relaxed);
    }
    // In relative mode a recompute without targets leaves a range of 0, so the full range has to
    // be stored after this call. The mode itself is kept.
    RecomputeMacro();
    mMacroValue.store(0, std::memory_order_relaxed);
    mMacroRange.store(MAX_PARAMETER_VALUE, std::memory_order_relaxed);
}

void MacroUIParameter::SetMode(uint8_t inMode)
{
    mMode.store(inMode, std::memory_order_relaxed);
    RecomputeMacro();
}

void MacroUIParameter::RecomputeMacro()
{
    const uint8_t mode = GetMode();
    // The knob's value stays as it is here, and the targets don't move until the next set.
    if (mode == kModeAbsolute) {
        mMacroRange.store(MAX_PARAMETER_VALUE, std::memory_order_relaxed);
        for (std::atomic<int16_t>& base : mBases) {
            base.store(0, std::memory_order_relaxed);
        }
        return;
    }
    if (mode != kModeRelative) {
        return;
    }
    int32_t lo = 0;
    int32_t hi = 0;
    bool any = false;
    int16_t values[kMaxTargets] = {};
    for (int32_t place = 0; place < kMaxTargets; ++place) {
        if (UIParameter* target = GetTargetAt(place)) {
            const int32_t value = target->GetValue();
            values[place] = static_cast<int16_t>(value);
            lo = any ? std::min(lo, value) : value;
            hi = any ? std::max(hi, value) : value;
            any = true;
        }
    }
    if (!any) {
        mMacroRange.store(0, std::memory_order_relaxed);
        mMacroValue.store(0, std::memory_order_relaxed);
        return;
    }
    // The range is the travel left when the targets keep their distances. Targets at 6096 and
    // 10160 give 16256 - 4064 = 12192, a knob value of 6096 * 16256 / 12192 = 8128 and bases 0 and
    // 4064.
    const int16_t range = static_cast<int16_t>(MAX_PARAMETER_VALUE - (hi - lo));
    mMacroRange.store(range, std::memory_order_relaxed);
    // Targets at both ends of the scale leave a range of 0, which must not become the divisor.
    mMacroValue.store(static_cast<int16_t>(range == 0 ? 0 : lo * MAX_PARAMETER_VALUE / range), std::memory_order_relaxed);
    for (int32_t place = 0; place < kMaxTargets; ++place) {
        const bool held = GetTargetAt(place) != nullptr;
        mBases[place].store(held ? static_cast<int16_t>(values[place] - lo) : 0, std::memory_order_relaxed);
    }
}

void MacroUIParameter::SetValueInternal(bool inFromIO, int16_t inValue, int16_t inRelative, int16_t inMultiplier,
                                        bool inWrap, bool inNoStore)
{
    (void)inWrap;
    const int32_t current = mMacroValue.load(std::memory_order_relaxed);
    int32_t value = inValue;
    if (inRelative != 0) {
        // A custom-range macro moves by one per call, whatever the size of inValue.
        if (HasCustomRange()) {
            value = current + (inValue > 0 ? 1 : (inValue < 0 ? -1 : 0));
        } else {
            UC_ASSERT_TEXT(inMultiplier != 0, "inContinuousMultiplier != 0");
            value = current + inMultiplier * inValue;
        }
    }
    // The knob stops at 0 and 16256 instead of wrapping, with a custom range too.
    value = std::min<int32_t>(std::max<int32_t>(value, 0), MAX_PARAMETER_VALUE);
    const uint8_t mode = GetMode();
    const int32_t range = GetMacroRange();
    for (int32_t place = 0; place < kMaxTargets; ++place) {
        UIParameter* target = GetTargetAt(place);
        if (target == nullptr) {
            continue;
        }
        if (mode == kModeAbsolute) {
            target->SetValueInternal(inFromIO, static_cast<int16_t>(value), 0, 0, false, inNoStore);
        } else if (mode == kModeRelative) {
            KalvexUIParameter* kalvex = dynamic_cast<KalvexUIParameter*>(target);
            // The echo flag is off during the macro's own write and on after it. Targets of
            // another class have no such flag.
            if (kalvex != nullptr) {
                kalvex->SetMidiEcho(false);
            }
            // With bases 0 and 4064 and a range of 12192, a knob at 16256 takes the targets to
            // 12192 and 16256.
            target->SetValueInternal(inFromIO, static_cast<int16_t>(GetBase(place) + value * range / MAX_PARAMETER_VALUE),
                                     0, 0, false, inNoStore);
            if (kalvex != nullptr) {
                kalvex->SetMidiEcho(true);
            }
        }
    }
    // With inNoStore the targets have still been called, with the same flag, but the knob keeps
    // its old value and sends no MIDI.
    if (!inNoStore) {
        mMacroValue.store(static_cast<int16_t>(value), std::memory_order_relaxed);
        if (inFromIO) {
            SendMidiCC();
        }
    }
}

void MacroUIParameter::Refresh(bool inIndexed, int16_t inIndex)
{
    // NotifyMacroListeners reads this state, so it is set first.
    SetNotification(inIndexed, inIndex);
    for (int32_t place = 0; place < kMaxTargets; ++place) {
        if (UIParameter* target = GetTargetAt(place)) {
            target->Refresh(false, 0);
        }
    }
    NotifyMacroListeners();
}

void MacroUIParameter::NotifyMacroListeners()
{
    const int16_t value = mMacroValue.load(std::memory_order_relaxed);
    // The loop runs over a copy, so a listener that adds or removes itself during the call doesn't
    // upset it.
    const std::vector<UIParameterListener*> listeners = Listeners();
    for (UIParameterListener* listener : listeners) {
        if (IsIndexedNotification() && GetMode() != kModeAbsolute) {
            listener->ParameterChangedIndexed(this, GetNotifyIndex(), value);
        } else {
            listener->ParameterChanged(this, value);
        }
    }
}

SoftSingle MacroUIParameter::GetPhysicalValue()
{
    return SoftSingle::FromHostFloat(static_cast<float>(mMacroValue.load(std::memory_order_relaxed)) / 16256.0f);
}

const char* MacroUIParameter::GetValueText(bool inWithUnit)
{
    for (int32_t place = 0; place < kMaxTargets; ++place) {
        if (UIParameter* target = GetTargetAt(place)) {
            return target->GetValueText(inWithUnit);
        }
    }
    return "";
}

// A target's own change leaves the knob's value, range and bases alone. In relative mode the next
// knob move therefore starts from the old base.
void MacroUIParameter::ParameterChanged(UIParameter* inParameter, int16_t inValue)
{
    (void)inParameter;
    (void)inValue;
}

void MacroUIParameter::ParameterDestroyed(UIParameter* inParameter)
{
    bool held = false;
    for (std::atomic<UIParameter*>& place : mTargets) {
        // A failed exchange overwrites expected, so it is set anew for each place. The exchange
        // stands left of the || so that it still runs for later places after one has matched.
        UIParameter* expected = inParameter;
        held = place.compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel) || held;
    }
    if (held) {
        RecomputeMacro();
    }
}

}  // namespace UC
