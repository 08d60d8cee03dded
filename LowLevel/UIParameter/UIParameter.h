// The parameter object that controls, pages and controllers read and set, and its listener interface.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "HighLevel/Action/KernelAction.h"
#include "HighLevel/UIParameter/ParameterValue.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/SoftSingle.h"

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

// What every addressable value answers; the templates' parameter descriptions answer it too.
class UIParameterInterface
{
public:
    virtual ~UIParameterInterface() = default;
    virtual int8_t GetTarget() const = 0;
    virtual int8_t GetModuleId() const = 0;
    virtual int32_t GetParameterId() const = 0;
    virtual bool HasCustomRange() const = 0;
    virtual int16_t GetMin() const = 0;
    virtual int16_t GetMax() const = 0;
    virtual const char* GetValueText(bool inWithUnit) = 0;
};

// The system's no-value marker: the encoder colour of a parameter that no assignable encoder drives.
constexpr uint16_t kNoEncoderColour = 0x0443;

// Display modes of the value text.
enum : uint8_t {
    kDisplayValueTexts = 0,
    kDisplayInteger = 1,
    kDisplayPhysical = 2,
};

// The text of a unit code; the empty text outside 0..20.
const char* GetUnitText(int32_t inUnit);
// The tempo text of a physical value below 2.0 ("Tempo", 0x1F and the divisor).
const char* GetTempoText(float inValue);

// The value lives in the program or the settings: the main kernel action stores, sends and reads it.
class UIParameter : public UIParameterInterface
{
public:
    UIParameter(int8_t inTarget, int8_t inModuleId, int32_t inParameterId, bool inHasCustomRange = false,
                int16_t inMin = 0, int16_t inMax = MAX_PARAMETER_VALUE);
    ~UIParameter() override;
    UIParameter(const UIParameter&) = delete;
    UIParameter& operator=(const UIParameter&) = delete;

    int8_t GetTarget() const override { return mTarget; }
    int8_t GetModuleId() const override { return mModuleId; }
    int32_t GetParameterId() const override { return mParameterId; }
    bool HasCustomRange() const override { return mHasCustomRange; }
    int16_t GetMin() const override { return mMin.load(std::memory_order_relaxed); }
    int16_t GetMax() const override { return mMax.load(std::memory_order_relaxed); }
    // In one text buffer shared by all parameters, valid until the next call.
    const char* GetValueText(bool inWithUnit) override;

    virtual KernelAction* GetMainKernelAction() const { return mMainKernelAction; }
    virtual const std::vector<KernelAction*>& GetKernelActions() const { return mKernelActions; }
    virtual void AddListener(UIParameterListener* inListener);
    // AddListener for each listener of the list, in order; a list that listens already, in the same
    // order, is found with one search, and one in rising address order with none of its listeners
    // held yet joins in one pass.
    void AddListenerList(UIParameterListener* const* inListeners, int32_t inCount);
    virtual void RemoveListener(UIParameterListener* inListener);
    virtual void RemoveAllListeners();
    virtual void NotifyListeners();
    virtual void NotifyListener(UIParameterListener* inListener);
    // NotifyListener for each listener of the list, in order, for listeners that change neither the
    // value nor the encoders' assignment when they hear it: a parameter may read its value once.
    virtual void NotifyListenerList(UIParameterListener* const* inListeners, int32_t inCount);
    // UI thread.
    virtual void SetValue(int16_t inValue, int16_t inRelative, int16_t inMultiplier, bool inWrap);
    // IO thread.
    virtual void SetValueFromIO(int16_t inValue, int16_t inRelative, int16_t inMultiplier, bool inWrap,
                                bool inNoStore = false);
    virtual void Refresh(bool inIndexed, int16_t inIndex);
    virtual void SetHasCustomRange(bool inHasCustomRange) { mHasCustomRange = inHasCustomRange; }
    virtual int16_t GetValue();
    virtual SoftSingle GetPhysicalValue();
    virtual uint8_t GetUnit();
    virtual void InvalidateConversion();
    virtual bool IsMacroParameter() const { return false; }
    virtual void SetBipolar(bool inBipolar) { mBipolar = inBipolar; }
    virtual void SetStepCount(bool inUseStepCount, int16_t inStepCount);
    virtual void SetValueInternal(bool inFromIO, int16_t inValue, int16_t inRelative, int16_t inMultiplier,
                                  bool inWrap, bool inNoStore);
    virtual int16_t ComputeNewValue(int16_t inValue, int16_t inRelative, int16_t inMultiplier, bool inWrap);
    // Looks up the range, transcoding array and value texts; a parameter without tables has none to look up.
    virtual void InitRange() {}
    // A relative result moved on past the values that read back where inCurrent is.
    int32_t PastReadBack(int32_t inCurrent, int32_t inResult, int16_t inDirection, int16_t inMin, int16_t inMax) const;

    // Reports "mMainKernelAction == NULL" when one is set already, and replaces it.
    void SetMainKernelAction(KernelAction* inAction);
    // A borrowed action belongs to another parameter (its main action): emptying the list or
    // destroying this parameter leaves it alone.
    void AddKernelAction(KernelAction* inAction, bool inBorrowed = false);
    // The further actions leave the list (the owned ones are deleted); the main one stays.
    void ClearKernelActions();
    // The main and every further owned action go.
    void DeleteKernelActions();
    void SetTranscodingArray(const int16_t* inElements, int16_t inSize);
    bool IsAssignable() const;

    // The value text of a value becomes entry (stored value - smallest stored value) of the table.
    void SetValueNames(const char* const* inTexts, int32_t inCount);
    void SetDisplayMode(uint8_t inMode) { mDisplayMode = inMode; }
    uint8_t GetDisplayMode() const { return mDisplayMode; }
    // The range may change on the UI thread while the IO thread scales a value into it.
    void SetMin(int16_t inMin) { mMin.store(inMin, std::memory_order_relaxed); }
    void SetMax(int16_t inMax) { mMax.store(inMax, std::memory_order_relaxed); }
    bool IsBipolar() const { return mBipolar; }
    // Set by every relative change; the potentiometer controllers read and clear it.
    bool WasMovedRelatively() const { return mMovedRelatively.load(std::memory_order_relaxed); }
    void ClearMovedRelatively() { mMovedRelatively.store(false, std::memory_order_relaxed); }
    size_t GetListenerCount() const { return mListeners.size(); }

    // The colour of the assignable encoder that drives the parameter, or kNoEncoderColour.
    uint16_t mEncoderColour = kNoEncoderColour;

protected:
    // The listener hears inValue, indexed when the last refresh asked for it.
    void TellListener(UIParameterListener* inListener, int16_t inValue);
    // Calls the kernel actions, the main one first.
    void RunKernelActions(bool inFromIO, int16_t inValue, bool inNoStore);
    bool IsIndexedNotification() const { return mIndexedNotification; }
    int16_t GetNotifyIndex() const { return mNotifyIndex; }
    void SetNotification(bool inIndexed, int16_t inIndex)
    {
        mIndexedNotification = inIndexed;
        mNotifyIndex = inIndex;
    }
    const std::vector<UIParameterListener*>& Listeners() const { return mListeners; }

private:
    std::vector<UIParameterListener*> mListeners;
    std::vector<KernelAction*> mKernelActions;
    std::vector<bool> mBorrowedActions;
    KernelAction* mMainKernelAction = nullptr;
    int8_t mTarget;
    int8_t mModuleId;
    int32_t mParameterId;
    bool mHasCustomRange;
    std::atomic<int16_t> mMin;
    std::atomic<int16_t> mMax;
    bool mBipolar = false;
    bool mUseStepCount = false;
    int16_t mStepCount = 0;
    uint8_t mDisplayMode = kDisplayPhysical;
    const char* const* mValueTexts = nullptr;
    int32_t mValueTextCount = 0;
    std::atomic<bool> mMovedRelatively{false};
    bool mIndexedNotification = false;
    int16_t mNotifyIndex = 0;
};

}  // namespace UC
