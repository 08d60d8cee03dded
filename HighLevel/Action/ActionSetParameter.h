// The kernel action of every module and settings value: stores one 16-bit word and sends it to the DSPs.
#pragma once

#include <atomic>
#include <cstdint>

#include "HighLevel/Action/KernelAction.h"

namespace UC {

// A stored word read and written by the IO and the UI thread: every access is a relaxed atomic one,
// so the other thread sees the old or the new 16-bit value.
int16_t LoadStoredWord(const int16_t* inWord);
void StoreStoredWord(int16_t* inWord, int16_t inValue);

class ActionSetParameter : public KernelAction
{
public:
    ActionSetParameter() = default;

    // Binds the address and finds its stored word; "mParamPtr" is reported when there is none, and
    // the action then neither stores nor sends. Nor does it for a voice module the program lacks.
    void Init(int32_t inTarget, int32_t inModuleId, int32_t inParameterId);
    void SetMinMaxMapping(int16_t inStoredMin, int16_t inStoredMax, int16_t inUIMin, int16_t inUIMax);
    void SetTranscodingArray(const int16_t* inElements, int16_t inSize) override;
    // The value as a bit field of the stored word.
    void SetBitField(int16_t inMask, int16_t inShift);
    // An off/on switch: on stores 1, and any stored value but 0 reads as on.
    void SetTwoState() { mTwoState = true; }
    // Whether and where the value goes to the DSPs.
    bool GetDspAddress(int32_t& ioTarget, int32_t& ioModuleId, int32_t& ioParameterId) const;

    void SetValue(bool inFromIO, int16_t inValue, bool inNoStore) override;
    void ApplySideEffects() override;
    int16_t GetValue() override;
    int16_t ReadBackOf(int16_t inValue) override;
    int16_t GetMin() override;
    int16_t GetRawValue() override;
    SoftSingle GetPhysicalValue() override;
    int32_t GetUnit() override;
    void InvalidateConversion() override { mUnit.store(-1, std::memory_order_relaxed); }

    int16_t* GetParamPtr() const { return mParamPtr; }
    int32_t GetTarget() const { return mTarget; }
    int32_t GetModuleId() const { return mModuleId; }
    int32_t GetParameterId() const { return mParameterId; }

private:
    // Whether the stored word exists: bound, and in a module the program has.
    bool HasStorage() const;
    int16_t StoredValueOf(int16_t inValue) const;
    // The parameter value of a stored word.
    int16_t ValueOfStored(int16_t inRaw) const;
    void ComputeConversion();
    void SendToDsp(bool inFromIO, int16_t inStored);

    int32_t mTarget = -1;
    int32_t mModuleId = -1;
    int32_t mParameterId = -1;
    int16_t* mParamPtr = nullptr;
    // The cache is written by whichever thread sends and read by the UI thread.
    std::atomic<uint32_t> mPhysicalValue{0};
    std::atomic<int32_t> mUnit{-1};
    bool mTwoState = false;
    bool mUseBitField = false;
    int16_t mBitMask = -1;
    int16_t mBitShift = 0;
    const int16_t* mTranscodingArray = nullptr;
    int16_t mTranscodingArraySize = 0;
    bool mUseMinMaxMapping = false;
    int16_t mStoredMin = 0;
    int16_t mStoredMax = 0;
    int16_t mUIMin = 0;
    int16_t mUIMax = 0;
};

}  // namespace UC
