// The panel LEDs by name as the sequencer uses them: the state and blink period of each of the 58
// LEDs. Sending them to the panel comes with the screen frame's LED work.
#pragma once

#include <atomic>
#include <cstdint>

namespace UC {

class LedMgr
{
public:
    static constexpr int32_t kLedCount = 58;
    static constexpr int32_t kSteady = -1;

    static LedMgr* GetInstance();

    // An id outside 0..57 is reported and ignored.
    void SetLed(int32_t inLedId, bool inOn, bool inSend, bool inFromIOThread);
    bool GetLed(int32_t inLedId) const;
    void SetBlink(int32_t inLedId, int32_t inPeriod);
    void StopBlink(int32_t inLedId, bool inSend, bool inFromIOThread);
    int32_t GetBlinkPeriod(int32_t inLedId) const;

private:
    LedMgr();
    static bool IsLed(int32_t inLedId);

    std::atomic<int32_t> mBlinkPeriods[kLedCount];
    std::atomic<uint8_t> mLedStates[kLedCount];
};

}  // namespace UC
