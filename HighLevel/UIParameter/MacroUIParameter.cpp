// A macro knob of a front-panel section.
#include "HighLevel/UIParameter/MacroUIParameter.h"
#include "HighLevel/UIParameter/ParameterValue.h"

#include <algorithm>

#include "LowLevel/ReportAssert.h"

namespace UC {
namespace {


}  // namespace

MacroUIParameter::MacroUIParameter(int8_t inTarget, int8_t inModuleId, int32_t inParameterId, bool inCustomRange,
                                   int16_t inMin, int16_t inMax)
    : KalvexUIParameter(inTarget, inModuleId, inParameterId, inCustomRange, inMin, inMax)
{
    Reset();
}

MacroUIParameter::~MacroUIParameter()
{
    for (int32_t place = 0; place < kMaxTargets; ++place) {
        Release(place);
    }
}

void MacroUIParameter::Release(int32_t inPlace)
{
    if (mTargets[inPlace] != nullptr) {
        UIParameter* target = mTargets[inPlace];
        mTargets[inPlace] = nullptr;
        if (std::find(std::begin(mTargets), std::end(mTargets), target) == std::end(mTargets)) {
            target->RemoveListener(this);
        }
    }
}

int32_t MacroUIParameter::CountTargets() const
{
    return static_cast<int32_t>(std::count_if(std::begin(mTargets), std::end(mTargets),
                                              [](const UIParameter* inTarget) { return inTarget != nullptr; }));
}

void MacroUIParameter::AddTarget(UIParameter* inParameter)
{
    if (inParameter == nullptr) {
        return;
    }
    for (UIParameter*& place : mTargets) {
        if (place == nullptr) {
            place = inParameter;
            inParameter->AddListener(this);
            RecomputeMacro();
            return;
        }
    }
    UC_ASSERT_TEXT(false, "0");
}

void MacroUIParameter::RemoveTarget(UIParameter* inParameter)
{
    for (int32_t place = 0; place < kMaxTargets; ++place) {
        if (mTargets[place] == inParameter && inParameter != nullptr) {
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
        mBases[place] = 0;
    }
    RecomputeMacro();
    mMacroValue.store(0, std::memory_order_relaxed);
    mMacroRange = MAX_PARAMETER_VALUE;
}

void MacroUIParameter::SetMode(uint8_t inMode)
{
    mMode = inMode;
    RecomputeMacro();
}

void MacroUIParameter::RecomputeMacro()
{
    if (mMode == kModeAbsolute) {
        mMacroRange = MAX_PARAMETER_VALUE;
        std::fill(std::begin(mBases), std::end(mBases), 0);
        return;
    }
    if (mMode != kModeRelative) {
        return;
    }
    int32_t lo = 0;
    int32_t hi = 0;
    bool any = false;
    for (UIParameter* target : mTargets) {
        if (target != nullptr) {
            const int32_t value = target->GetValue();
            lo = any ? std::min(lo, value) : value;
            hi = any ? std::max(hi, value) : value;
            any = true;
        }
    }
    if (!any) {
        mMacroRange = 0;
        mMacroValue.store(0, std::memory_order_relaxed);
        return;
    }
    mMacroRange = static_cast<int16_t>(MAX_PARAMETER_VALUE - (hi - lo));
    mMacroValue.store(static_cast<int16_t>(mMacroRange == 0 ? 0 : lo * MAX_PARAMETER_VALUE / mMacroRange),
                      std::memory_order_relaxed);
    for (int32_t place = 0; place < kMaxTargets; ++place) {
        mBases[place] = mTargets[place] != nullptr ? static_cast<int16_t>(mTargets[place]->GetValue() - lo) : 0;
    }
}

void MacroUIParameter::SetValueInternal(bool inFromIO, int16_t inValue, int16_t inRelative, int16_t inMultiplier,
                                        bool inWrap, bool inNoStore)
{
    (void)inWrap;
    const int32_t current = mMacroValue.load(std::memory_order_relaxed);
    int32_t value = inValue;
    if (inRelative != 0) {
        if (HasCustomRange()) {
            value = current + (inValue > 0 ? 1 : (inValue < 0 ? -1 : 0));
        } else {
            UC_ASSERT_TEXT(inMultiplier != 0, "inContinuousMultiplier != 0");
            value = current + inMultiplier * inValue;
        }
    }
    value = std::min<int32_t>(std::max<int32_t>(value, 0), MAX_PARAMETER_VALUE);
    for (int32_t place = 0; place < kMaxTargets; ++place) {
        UIParameter* target = mTargets[place];
        if (target == nullptr) {
            continue;
        }
        if (mMode == kModeAbsolute) {
            target->SetValueInternal(inFromIO, static_cast<int16_t>(value), 0, 0, false, inNoStore);
        } else if (mMode == kModeRelative) {
            KalvexUIParameter* kalvex = dynamic_cast<KalvexUIParameter*>(target);
            if (kalvex != nullptr) {
                kalvex->SetMidiEcho(false);
            }
            target->SetValueInternal(inFromIO, static_cast<int16_t>(mBases[place] + value * mMacroRange / MAX_PARAMETER_VALUE),
                                     0, 0, false, inNoStore);
            if (kalvex != nullptr) {
                kalvex->SetMidiEcho(true);
            }
        }
    }
    if (!inNoStore) {
        mMacroValue.store(static_cast<int16_t>(value), std::memory_order_relaxed);
        if (inFromIO) {
            SendMidiCC();
        }
    }
}

void MacroUIParameter::Refresh(bool inIndexed, int16_t inIndex)
{
    SetNotification(inIndexed, inIndex);
    for (UIParameter* target : mTargets) {
        if (target != nullptr) {
            target->Refresh(false, 0);
        }
    }
    NotifyMacroListeners();
}

void MacroUIParameter::NotifyMacroListeners()
{
    const int16_t value = mMacroValue.load(std::memory_order_relaxed);
    const std::vector<UIParameterListener*> listeners = Listeners();
    for (UIParameterListener* listener : listeners) {
        if (IsIndexedNotification() && mMode != kModeAbsolute) {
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
    for (UIParameter* target : mTargets) {
        if (target != nullptr) {
            return target->GetValueText(inWithUnit);
        }
    }
    return "";
}

void MacroUIParameter::ParameterChanged(UIParameter* inParameter, int16_t inValue)
{
    (void)inParameter;
    (void)inValue;
}

void MacroUIParameter::ParameterDestroyed(UIParameter* inParameter)
{
    bool held = false;
    for (UIParameter*& place : mTargets) {
        if (place == inParameter) {
            place = nullptr;
            held = true;
        }
    }
    if (held) {
        RecomputeMacro();
    }
}

}  // namespace UC
