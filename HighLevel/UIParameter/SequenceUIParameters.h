// The sequence selection of a program slot (module 99: pattern, bank, change signal) and the step
// parameters of its sequence data (module 72).
#pragma once

#include "HighLevel/UIParameter/KalvexUIParameter.h"

namespace UC {

// A byte of the slot's program header: the pattern or the bank, 0..15.
class SeqSelectionUIParameter : public KalvexUIParameter
{
public:
    static constexpr int32_t kModuleId = 99;

    const char* GetValueText(bool inWithUnit) override = 0;
    void NotifyListeners() override;
    void NotifyListener(UIParameterListener* inListener) override;
    // Each listener as NotifyListener tells it.
    void NotifyListenerList(UIParameterListener* const* inListeners, int32_t inCount) override
    {
        UIParameter::NotifyListenerList(inListeners, inCount);
    }
    void Refresh(bool inIndexed, int16_t inIndex) override;
    int16_t GetValue() override;
    void SetValueInternal(bool inFromIO, int16_t inValue, int16_t inRelative, int16_t inMultiplier, bool inWrap,
                          bool inNoStore) override;

    // The program header's byte; until one is bound the parameter keeps its own.
    void BindValuePtr(int8_t* inValuePtr) { mValuePtr = inValuePtr != nullptr ? inValuePtr : &mOwnByte; }

protected:
    SeqSelectionUIParameter(int32_t inTarget, int32_t inParameterId);

private:
    int8_t mOwnByte = 0;
    int8_t* mValuePtr = &mOwnByte;
};

class SeqBankUIParameter : public SeqSelectionUIParameter
{
public:
    explicit SeqBankUIParameter(int32_t inTarget) : SeqSelectionUIParameter(inTarget, 1) {}
    // The bank letter, A for 0 to P for 15.
    const char* GetValueText(bool inWithUnit) override;
};

class SeqPatternUIParameter : public SeqSelectionUIParameter
{
public:
    explicit SeqPatternUIParameter(int32_t inTarget) : SeqSelectionUIParameter(inTarget, 0) {}
    // "%d" of the pattern + 1.
    const char* GetValueText(bool inWithUnit) override;
};

// Carries no value: a refresh only tells its listeners that the pattern changed.
class SignalUIParameter : public KalvexUIParameter
{
public:
    SignalUIParameter(int32_t inTarget, int32_t inModuleId, int32_t inParameterId);
    const char* GetValueText(bool inWithUnit) override;
    void NotifyListeners() override;
    void NotifyListener(UIParameterListener* inListener) override;
    // Each listener as NotifyListener tells it.
    void NotifyListenerList(UIParameterListener* const* inListeners, int32_t inCount) override
    {
        UIParameter::NotifyListenerList(inListeners, inCount);
    }
    void Refresh(bool inIndexed, int16_t inIndex) override;
    int16_t GetValue() override { return 0; }
    void SetValueInternal(bool inFromIO, int16_t inValue, int16_t inRelative, int16_t inMultiplier, bool inWrap,
                          bool inNoStore) override;
};

// The text of a quantised step (semitones / 48): its semitone count, "-24" .. "+24", whatever the
// sequence's range, kept inside the texts.
const char* QuantizedStepText(SoftSingle inQuantizedStep);

// One step of a sequence, shown as a step value of -1..+1.
class SeqStepUIParameter : public KalvexUIParameter
{
public:
    using KalvexUIParameter::KalvexUIParameter;
    const char* GetValueText(bool inWithUnit) override;
};

}  // namespace UC
