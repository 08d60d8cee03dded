// The panel LEDs by name: the state and blink period of each of the 58 LEDs, their hardware codes,
// the blinking on the UI heart beat and the LEDs that follow the loaded program.
#pragma once

#include <atomic>
#include <cstdint>

#include "HighLevel/CLed.h"
#include "LowLevel/HeartBeatListener.h"

namespace UC {

class LedMgr : public UIHeartBeatListener
{
public:
    static constexpr int32_t kLedCount = 58;
    static constexpr int32_t kDemoLed = 54;
    // The two DSP level bars: 11 down to 8 and 15 down to 12, each lit from its last LED.
    static constexpr int32_t kFirstDspBarLed = 8;
    static constexpr int32_t kLastDspBarLed = 15;
    static constexpr int32_t kDspBarSteps = 4;
    // The output keys of slots 1 to 4.
    static constexpr int32_t kFirstSlotLed = 24;
    static constexpr int32_t kHoldLed = 49;
    static constexpr int32_t kSteady = -1;

    static LedMgr* GetInstance();

    // The DSP bar LEDs off and the blinking clock started; once, at start-up.
    void Start();
    // An id outside 0..57 is reported and ignored. Callers changing several LEDs of one bank send
    // only with the last.
    void SetLed(int32_t inLedId, bool inOn, bool inSend, bool inFromIOThread);
    bool GetLed(int32_t inLedId) const;
    // A period below 1 tick becomes 1; the change shows at the next multiple of the period.
    void SetBlink(int32_t inLedId, int32_t inPeriod);
    void StopBlink(int32_t inLedId, bool inSend, bool inFromIOThread);
    int32_t GetBlinkPeriod(int32_t inLedId) const;
    static LedCode GetLedCode(int32_t inLedId);
    // The lit state last written, blinking included.
    bool IsLit(int32_t inLedId) const;

    void HeartBeat();
    void OnUIHeartBeat() override { HeartBeat(); }

    void UpdateAllLeds();
    void UpdateFxLeds();
    void UpdateJoystickLeds();
    void UpdateHoldLed();
    void UpdateSlotLed(int32_t inSlot, bool inSend);
    void UpdateSlotLeds();

    uint32_t GetTick() const { return mTick; }

private:
    LedMgr();
    static bool IsLed(int32_t inLedId);

    CLed* mLeds[kLedCount];
    std::atomic<int32_t> mBlinkPeriods[kLedCount];
    std::atomic<uint8_t> mLedStates[kLedCount];
    uint32_t mTick = 0;
};

}  // namespace UC
