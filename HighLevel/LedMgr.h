// The panel LEDs by name: the state of each of the 58 LEDs and its hardware code; a change sent
// goes to the panel micro-controller as the whole content of the LED's bank.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

namespace UC {

class LedMgr
{
public:
    static constexpr int32_t kLedCount = 58;
    static constexpr int32_t kDemoLed = 54;
    static constexpr int32_t kSteady = -1;

    static LedMgr* GetInstance();

    // With inSend the LED's bank goes out, from the IO thread into this cycle's output, from the UI
    // thread through the hand-off ring. An id outside 0..57 is reported and ignored.
    void SetLed(int32_t inLedId, bool inOn, bool inSend, bool inFromIOThread);
    bool GetLed(int32_t inLedId) const;
    // The blink period of an LED in heart beats (below 1 becomes 1); stopping leaves it steady in
    // its last state, sent with inSend.
    void SetBlink(int32_t inLedId, int32_t inPeriod);
    void StopBlink(int32_t inLedId, bool inSend, bool inFromIOThread);
    int32_t GetBlinkPeriod(int32_t inLedId) const;
    // High byte: the LED's bit in its bank; low byte: the bank select byte.
    static uint16_t GetLedCode(int32_t inLedId);

private:
    LedMgr() = default;

    std::atomic<uint8_t> mLedStates[kLedCount] = {};
    std::atomic<int32_t> mBlinkPeriods[kLedCount] = {};
    std::mutex mBankMutex;
    uint8_t mBankValues[8] = {};
};

}  // namespace UC
