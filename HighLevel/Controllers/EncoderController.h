// Endless encoders 64 to 126: a relative step of the bound parameter, fine or coarse.
#pragma once

#include "HighLevel/Controllers/HardController.h"

namespace UC {

constexpr int kEncControlIdMin = 64;
constexpr int kEncControlIdMax = 127;

class EncoderController : public HardController
{
public:
    static constexpr int16_t kCoarseMultiplier = 330;
    static constexpr int16_t kFineMultiplier = 20;

    explicit EncoderController(ControlId inControlId);

    void IOThreadProcessValue(int16_t inValue) override;
    void UIThreadProcessValue(int16_t inValue) override;
    virtual void SetFineMode(bool inOn) { mFineMode.store(inOn ? 1 : 0, std::memory_order_relaxed); }

    std::atomic<uint8_t> mFineMode{0};
};

}  // namespace UC
