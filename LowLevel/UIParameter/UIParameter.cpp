// The parameter object that controls, pages and controllers read and set.
#include "LowLevel/UIParameter/UIParameter.h"

#include <algorithm>
#include <cstdio>

namespace UC {

UIParameter::UIParameter(int8_t inTarget, int8_t inModuleId, int32_t inParameterId, bool inHasCustomRange,
                         int16_t inMin, int16_t inMax)
    : mTarget(inTarget), mModuleId(inModuleId), mParameterId(inParameterId), mHasCustomRange(inHasCustomRange),
      mMin(inHasCustomRange ? inMin : 0), mMax(inHasCustomRange ? inMax : 16256)
{
}

UIParameter::~UIParameter()
{
    // A listener may unregister itself while it is told.
    std::vector<UIParameterListener*> listeners = mListeners;
    for (UIParameterListener* listener : listeners) {
        listener->ParameterDestroyed(this);
    }
}

const char* UIParameter::GetValueText(bool inWithUnit)
{
    (void)inWithUnit;
    static char sText[32];
    snprintf(sText, sizeof(sText), "%i", mValue);
    return sText;
}

void UIParameter::AddListener(UIParameterListener* inListener)
{
    if (std::find(mListeners.begin(), mListeners.end(), inListener) == mListeners.end()) {
        mListeners.push_back(inListener);
    }
}

void UIParameter::RemoveListener(UIParameterListener* inListener)
{
    auto it = std::find(mListeners.begin(), mListeners.end(), inListener);
    if (it != mListeners.end()) {
        mListeners.erase(it);
    }
}

void UIParameter::NotifyListeners()
{
    std::vector<UIParameterListener*> listeners = mListeners;
    for (UIParameterListener* listener : listeners) {
        NotifyListener(listener);
    }
}

void UIParameter::NotifyListener(UIParameterListener* inListener)
{
    if (mIndexedNotification) {
        inListener->ParameterChangedIndexed(this, mNotifyIndex, mValue);
    } else {
        inListener->ParameterChanged(this, mValue);
    }
}

void UIParameter::SetValue(int16_t inValue, int16_t inRelative, int16_t inMultiplier, bool inWrap)
{
    (void)inRelative; (void)inMultiplier; (void)inWrap;
    mValue = std::min(std::max(inValue, mMin), mMax);
}

void UIParameter::Refresh(bool inIndexed, int16_t inIndex)
{
    mIndexedNotification = inIndexed;
    mNotifyIndex = inIndex;
    NotifyListeners();
}

}  // namespace UC
