// One panel LED and the eight bank registers that the panel micro-controller holds for all of them.
#pragma once

#include <cstdint>
#include <mutex>

namespace UC {

// High byte: the LED's single bit in its bank; low byte: the bank select byte.
using LedCode = uint16_t;

// The two bytes on the panel link: a bank's eight LED bits, then its bank select byte.
struct LedBankMessage
{
    uint8_t bits;
    uint8_t select;
};
static_assert(sizeof(LedBankMessage) == 2, "an LED bank message is two bytes on the panel link");

class CLed
{
public:
    static constexpr int32_t kBankCount = 8;

    explicit CLed(LedCode inCode);

    // Sets or clears the code's bit in its bank register; with inSend the whole bank goes out,
    // from the IO thread into this cycle's output, from the UI thread through the hand-off ring.
    static void Set(LedCode inCode, bool inOn, bool inSend, bool inFromIOThread);
    // 0x00 and 0x01 name banks 0 and 1, any other select byte the bank of its highest bit.
    static int32_t GetBankIndex(uint8_t inSelect);
    static uint8_t GetBankValue(int32_t inBank);

    uint8_t mLit = 0;
    LedCode mCode;

private:
    static std::mutex sBankMutex;
    static uint8_t sBankValues[kBankCount];
    static bool sBanksInitialised;
};

}  // namespace UC
