// The two sub-oscillator parameters of module 78: the shape, stored in LFO 1's shape word, and the
// depth, which sets the two fixed sub-oscillator connections with the sign the shape asks for.
#pragma once

#include <atomic>
#include <cstdint>

#include "HighLevel/Template/WatchedParameter.h"
#include "HighLevel/UIParameter/KalvexUIParameter.h"

namespace UC {

class UIParameterForZR46Template : public KalvexUIParameter, public UIParameterListener
{
public:
    static constexpr int32_t kShapeIndex = 9;
    static constexpr int32_t kDepthIndex = 10;

    using KalvexUIParameter::KalvexUIParameter;
    ~UIParameterForZR46Template() override { mFollowed.Unwatch(this); }

    void SetValueInternal(bool inFromIO, int16_t inValue, int16_t inRelative, int16_t inMultiplier, bool inWrap,
                          bool inNoStore) override;
    // Records the shape that the shape parameter notified.
    virtual void OnLinkedParameterChanged(UIParameter* inParameter, int16_t inValue);

    // The depth follows the shape's notifications.
    void Follow(UIParameter* inParameter) { mFollowed.Watch(this, inParameter); }
    void ParameterChanged(UIParameter* inParameter, int16_t inValue) override;
    void ParameterDestroyed(UIParameter* inParameter) override { mFollowed.Forget(inParameter); }
    int16_t GetLinkedValue() const { return mLinkedValue.load(std::memory_order_relaxed); }

private:
    bool CheckModule() const;

    // Written on the UI thread, read by an IO-thread change of the depth.
    std::atomic<int16_t> mLinkedValue{0};
    WatchedParameter mFollowed;
};

}  // namespace UC
