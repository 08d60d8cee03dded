// The parameter object that controls, pages and controllers read and set, and its listener interface.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace UC {

class UIParameter;

// Told of every change of a parameter, on the UI thread.
class UIParameterListener
{
public:
    virtual ~UIParameterListener() = default;
    virtual void ParameterChanged(UIParameter* inParameter, int16_t inValue) = 0;
    virtual void ParameterChangedIndexed(UIParameter* inParameter, int16_t inIndex, int16_t inValue)
    {
        (void)inParameter; (void)inIndex; (void)inValue;
    }
    virtual void ParameterDestroyed(UIParameter* inParameter) { (void)inParameter; }
};

// The encoder colour of a parameter that no assignable encoder drives.
constexpr uint16_t kNoEncoderColour = 0x0443;

// Holds its value itself until the kernel actions store it in the program.
class UIParameter
{
public:
    UIParameter(int8_t inTarget, int8_t inModuleId, int32_t inParameterId, bool inHasCustomRange = false,
                int16_t inMin = 0, int16_t inMax = 16256);
    virtual ~UIParameter();

    virtual int8_t GetTarget() const { return mTarget; }
    virtual int8_t GetModuleId() const { return mModuleId; }
    virtual int32_t GetParameterId() const { return mParameterId; }
    virtual bool HasCustomRange() const { return mHasCustomRange; }
    virtual int16_t GetMin() const { return mMin; }
    virtual int16_t GetMax() const { return mMax; }
    // "%i" of the value in a buffer shared by all parameters, valid until the next call.
    virtual const char* GetValueText(bool inWithUnit);

    virtual void AddListener(UIParameterListener* inListener);
    virtual void RemoveListener(UIParameterListener* inListener);
    virtual void NotifyListeners();
    virtual void NotifyListener(UIParameterListener* inListener);
    virtual void SetValue(int16_t inValue, int16_t inRelative, int16_t inMultiplier, bool inWrap);
    virtual void Refresh(bool inIndexed, int16_t inIndex);
    virtual int16_t GetValue() const { return mValue; }
    virtual void InvalidateConversion() {}

    size_t GetListenerCount() const { return mListeners.size(); }

    uint16_t mEncoderColour = kNoEncoderColour;

private:
    std::vector<UIParameterListener*> mListeners;
    int8_t mTarget;
    int8_t mModuleId;
    int32_t mParameterId;
    bool mHasCustomRange;
    int16_t mMin;
    int16_t mMax;
    int16_t mValue = 0;
    bool mIndexedNotification = false;
    int16_t mNotifyIndex = 0;
};

}  // namespace UC
