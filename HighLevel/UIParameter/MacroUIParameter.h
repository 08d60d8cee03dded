// A macro knob of a front-panel section: drives up to 16 target parameters, absolutely or around
// their own values.
#pragma once

#include "HighLevel/UIParameter/KalvexUIParameter.h"
#include "HighLevel/UIParameter/ParameterValue.h"

namespace UC {

// Keeps the knob's own value apart from its targets' values and lets two threads share both
// without a lock. Each place pairs a target pointer with a base, and GetValue answers from the
// stored knob value, not from a target. The listener side serves to drop targets that are
// destroyed. The fields are separate atomics, so a set that runs during a recompute can see some
// new and some old values.
class MacroUIParameter : public KalvexUIParameter, public UIParameterListener
{
public:
    static constexpr int32_t kMaxTargets = 16;
    enum : uint8_t {
        kModeAbsolute = 0,
        kModeRelative = 1,
    };

    MacroUIParameter(int8_t inTarget, int8_t inModuleId, int32_t inParameterId, bool inCustomRange = false,
                     int16_t inMin = 0, int16_t inMax = MAX_PARAMETER_VALUE);
    ~MacroUIParameter() override;

    const char* GetValueText(bool inWithUnit) override;
    void Refresh(bool inIndexed, int16_t inIndex) override;
    int16_t GetValue() override { return mMacroValue.load(std::memory_order_relaxed); }
    SoftSingle GetPhysicalValue() override;
    uint8_t GetUnit() override { return 14; }
    bool IsMacroParameter() const override { return true; }
    void SetValueInternal(bool inFromIO, int16_t inValue, int16_t inRelative, int16_t inMultiplier, bool inWrap,
                          bool inNoStore) override;
    virtual void NotifyMacroListeners();
    // Has to run after the targets or the mode change, or relative sets would use stale bases and
    // range.
    virtual void RecomputeMacro();

    // A target that goes away leaves the macro.
    void ParameterChanged(UIParameter* inParameter, int16_t inValue) override;
    void ParameterDestroyed(UIParameter* inParameter) override;

    void AddTarget(UIParameter* inParameter);
    void RemoveTarget(UIParameter* inParameter);
    void Reset();
    void SetMode(uint8_t inMode);
    uint8_t GetMode() const { return mMode.load(std::memory_order_relaxed); }
    int16_t GetMacroRange() const { return mMacroRange.load(std::memory_order_relaxed); }
    int16_t GetBase(int32_t inPlace) const { return mBases[inPlace].load(std::memory_order_relaxed); }
    // The acquire pairs with the release store in AddTarget, so a thread that sees the pointer
    // also sees what was written before it was stored.
    UIParameter* GetTargetAt(int32_t inPlace) const { return mTargets[inPlace].load(std::memory_order_acquire); }
    int32_t CountTargets() const;
    void SetMacroExtra(int16_t inExtra) { mMacroExtra = inExtra; }
    int16_t GetMacroExtra() const { return mMacroExtra; }

private:
    // Empties the place but doesn't recompute; that is left to the caller.
    void Release(int32_t inPlace);
    bool Holds(const UIParameter* inParameter) const;

    // The UI thread changes the targets and bases while a section pot sets the macro on the IO thread.
    std::atomic<UIParameter*> mTargets[kMaxTargets] = {};
    int16_t mMacroExtra = 0;
    // In relative mode the target's distance above the lowest target, taken at the last recompute;
    // 0 in absolute mode and for an empty place.
    std::atomic<int16_t> mBases[kMaxTargets] = {};
    std::atomic<int16_t> mMacroValue{CENTER_PARAMETER_VALUE};
    std::atomic<uint8_t> mMode{kModeAbsolute};
    // How far the targets travel over the knob's full turn: 16256 in absolute mode, less the
    // targets' spread in relative mode.
    std::atomic<int16_t> mMacroRange{MAX_PARAMETER_VALUE};
};

}  // namespace UC
