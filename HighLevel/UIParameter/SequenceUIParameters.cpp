// The sequence selection, change signal and step parameters.
#include "HighLevel/UIParameter/SequenceUIParameters.h"
#include "HighLevel/UIParameter/ParameterValue.h"
#include "HighLevel/SequencerMgr.h"

#include <cmath>
#include <cstdio>

namespace UC {
namespace {

// Gives a slot's pattern, bank, change signal and steps their values, texts and notifications. The
// pattern and bank parameters read and write one bound byte; setting it loads nothing, and it is
// Refresh that makes the slot's sequencer load the selected pattern and then tells the listeners.
// The signal keeps no value and passes on refreshes. Texts are formatted into static buffers
// shared by the parameters, so a returned pointer shows the new text after the next call that uses
// the same buffer.
char sSelectionText[8];
char sStepText[16];

// Counts -24 to +24 with 0, which is why the limit below is (49 - 1) / 2 = 24.
constexpr int32_t kStepTextCount = 49;
// The sequencer's quantised step counts in 48ths: one semitone each.
constexpr int32_t kSemitonesPerUnit = 48;

}  // namespace

const char* QuantizedStepText(SoftSingle inQuantizedStep)
{
    // Rounding to nearest matters because a fraction such as 7/48 isn't exact in binary, and
    // truncation could turn 7 into 6. A step of 1.0 gives 48, which is then limited to 24 and
    // shown as "+24".
    const int32_t semitones =
        static_cast<int32_t>(std::lround(inQuantizedStep.ToHostFloat() * static_cast<float>(kSemitonesPerUnit)));
    constexpr int32_t kMost = (kStepTextCount - 1) / 2;
    const int32_t step = semitones < -kMost ? -kMost : (semitones > kMost ? kMost : semitones);
    snprintf(sStepText, sizeof sStepText, step > 0 ? "+%d" : "%d", static_cast<int>(step));
    return sStepText;
}

SeqSelectionUIParameter::SeqSelectionUIParameter(int32_t inTarget, int32_t inParameterId)
    : KalvexUIParameter(static_cast<int8_t>(inTarget), kModuleId, inParameterId, true, 0, 15)
{
}

int16_t SeqSelectionUIParameter::GetValue()
{
    // The bound byte can be a plain int8_t in the program header, so the atomic builtins are used
    // on it in place of std::atomic.
    return __atomic_load_n(mValuePtr, __ATOMIC_RELAXED);
}

void SeqSelectionUIParameter::SetValueInternal(bool inFromIO, int16_t inValue, int16_t inRelative,
                                               int16_t inMultiplier, bool inWrap, bool inNoStore)
{
    (void)inFromIO;
    (void)inMultiplier;
    (void)inNoStore;
    // A relative change adds inValue as it is; the multiplier plays no part.
    int8_t value = static_cast<int8_t>(inRelative != 0 ? GetValue() + inValue : inValue);
    if (value > GetMax()) {
        // Wrapping goes to the opposite end and drops the excess: from 14, a change of +3 gives 17
        // and then 0, not 1. Without wrap it stays at 15.
        value = static_cast<int8_t>(inWrap ? GetMin() : GetMax());
    } else if (value < GetMin()) {
        value = static_cast<int8_t>(inWrap ? GetMax() : GetMin());
    }
    __atomic_store_n(mValuePtr, value, __ATOMIC_RELAXED);
}

void SeqSelectionUIParameter::Refresh(bool inIndexed, int16_t inIndex)
{
    SetNotification(inIndexed, inIndex);
    // The slot's sequencer loads the pattern that the two parameters now name.
    const int32_t slot = GetTarget() - 1;
    // Targets count from 1, so target 1 is slot 0. A target outside the slots loads nothing, but
    // its listeners are still told.
    if (slot >= 0 && slot < SequencerMgr::kSlotCount) {
        SequencerMgr* sequencer = SequencerMgr::GetSlotInstance(slot);
        sequencer->LoadPattern(sequencer->GetCurrentBank(), sequencer->GetCurrentPattern(), false);
    }
    // Comes after the load, so listeners that query the sequencer do so once LoadPattern has
    // returned.
    NotifyListeners();
}

void SeqSelectionUIParameter::NotifyListeners()
{
    const std::vector<UIParameterListener*> listeners = Listeners();
    for (UIParameterListener* listener : listeners) {
        NotifyListener(listener);
    }
}

void SeqSelectionUIParameter::NotifyListener(UIParameterListener* inListener)
{
    inListener->ParameterChanged(this, GetValue());
}

const char* SeqBankUIParameter::GetValueText(bool)
{
    snprintf(sSelectionText, sizeof sSelectionText, "%c", 'A' + GetValue());
    return sSelectionText;
}

const char* SeqPatternUIParameter::GetValueText(bool)
{
    snprintf(sSelectionText, sizeof sSelectionText, "%d", GetValue() + 1);
    return sSelectionText;
}

SignalUIParameter::SignalUIParameter(int32_t inTarget, int32_t inModuleId, int32_t inParameterId)
    : KalvexUIParameter(static_cast<int8_t>(inTarget), static_cast<int8_t>(inModuleId), inParameterId, true, 0, 1)
{
}

const char* SignalUIParameter::GetValueText(bool)
{
    return "";
}

// Sets are ignored; listeners hear from this parameter through Refresh.
void SignalUIParameter::SetValueInternal(bool, int16_t, int16_t, int16_t, bool, bool)
{
}

void SignalUIParameter::Refresh(bool inIndexed, int16_t inIndex)
{
    SetNotification(inIndexed, inIndex);
    NotifyListeners();
}

void SignalUIParameter::NotifyListeners()
{
    const std::vector<UIParameterListener*> listeners = Listeners();
    for (UIParameterListener* listener : listeners) {
        NotifyListener(listener);
    }
}

void SignalUIParameter::NotifyListener(UIParameterListener* inListener)
{
    inListener->ParameterChanged(this, 0);
}

const char* SeqStepUIParameter::GetValueText(bool)
{
    // Maps 0..16256 to -1..+1: 0 gives -1, 8128 gives about 0 and 16256 about +1. SoftSingle does
    // the arithmetic, and the host float comes in just for the text.
    const SoftSingle step = SoftSingle::Float32Sub(
        SoftSingle::Float32Mul(SoftSingle::Float32Mul(SoftSingle::FromInt(GetValue()),
                                                      SoftSingle::Float32Div(SoftSingle::FromInt(1),
                                                                             SoftSingle::FromInt(MAX_PARAMETER_VALUE))),
                               SoftSingle::FromInt(2)),
        SoftSingle::FromInt(1));
    const int slot = GetTarget() - 1;
    const SequencerMgr* sequencer =
        slot >= 0 && slot < SequencerMgr::kSlotCount ? SequencerMgr::GetSlotInstance(slot) : nullptr;
    // Without a valid slot or a quantised sequence the step is shown as a number with two
    // decimals, such as "0.50".
    if (sequencer == nullptr || !sequencer->IsCurrentSequenceQuantized()) {
        snprintf(sStepText, sizeof sStepText, "%.2f", static_cast<double>(step.ToHostFloat()));
        return sStepText;
    }
    const float quantized = sequencer->QuantizeStepValue(sequencer->GetCurrentSequence(), step.ToHostFloat());
    // A quantised step of 0.25 becomes 0.25 * 48 = 12 and reads "+12".
    return QuantizedStepText(SoftSingle::FromHostFloat(quantized));
}

}  // namespace UC
