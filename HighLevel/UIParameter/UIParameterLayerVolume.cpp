// A volume that can be muted.
#include "HighLevel/UIParameter/UIParameterLayerVolume.h"

#include "HighLevel/CPresetManager.h"
#include "HighLevel/DspParameterMessages.h"
#include "LowLevel/ThreadOwnership.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParametersHelpers.h"

namespace UC {

// A change of the flag also clears mActive, so a newly enabled volume starts unmuted and a
// disabled one can't stay active. Repeating the current setting leaves a running mute alone.
void UIParameterLayerVolume::SetEnabled(bool inEnabled)
{
    if (inEnabled != mEnabled) {
        mActive = false;
        mEnabled = inEnabled;
    }
}

void UIParameterLayerVolume::SetActive(bool inMuted)
{
    if (!mEnabled || inMuted == mActive) {
        return;
    }
    if (inMuted) {
        // Read through the base class before the 0 goes out: this is the value that unmuting puts
        // back.
        mKeptValue = UIParameter::GetValue();
        UC_ASSERT_UI_THREAD();
        UI_SendParameterToDsp(GetTarget(), GetModuleId(), GetParameterId(), 0, false);
        const uint8_t* block = CPresetManager::GetModuleDescriptor(GetTarget(), GetModuleId());
        if (block != nullptr) {
            const ModuleDspBlock view(const_cast<uint8_t*>(block),
                                      CPresetManager::GetModuleDescriptorSize(GetTarget(), GetModuleId()));
            ParametersHelpers::ParameterToDspResult keep;
            // The display value and the unit are worked out here from the kept value, for
            // GetPhysicalValue and GetUnit to return during the mute.
            const ParametersHelpers::ParameterToDspResult result = ParametersHelpers::ParameterToDspOnCopy(
                CPresetManager::GetModuleKind(GetTarget(), GetModuleId(), false), mKeptValue, GetParameterId(), view,
                keep);
            mKeptPhysicalValue = result.mDisplayValue;
            mKeptUnit = static_cast<uint8_t>(result.mUnit);
        }
        mActive = true;
    } else {
        // Cleared before the store, so that getters called during it already answer for the
        // unmuted volume.
        mActive = false;
        KalvexUIParameter::SetValueInternal(false, mKeptValue, 0, 0, false, false);
    }
}

void UIParameterLayerVolume::SetValueInternal(bool inFromIO, int16_t inValue, int16_t inRelative,
                                              int16_t inMultiplier, bool inWrap, bool inNoStore)
{
    // While muted, nothing goes on to the base class: a change moves the kept value and is applied
    // at unmuting. With inNoStore it leaves no trace.
    if (IsMuted()) {
        if (!inNoStore) {
            mKeptValue = ComputeNewValue(inValue, inRelative, inMultiplier, inWrap);
        }
        return;
    }
    KalvexUIParameter::SetValueInternal(inFromIO, inValue, inRelative, inMultiplier, inWrap, inNoStore);
}

int16_t UIParameterLayerVolume::GetValue()
{
    return IsMuted() ? mKeptValue : UIParameter::GetValue();
}

SoftSingle UIParameterLayerVolume::GetPhysicalValue()
{
    return IsMuted() ? mKeptPhysicalValue : UIParameter::GetPhysicalValue();
}

uint8_t UIParameterLayerVolume::GetUnit()
{
    return IsMuted() ? mKeptUnit : UIParameter::GetUnit();
}

}  // namespace UC
