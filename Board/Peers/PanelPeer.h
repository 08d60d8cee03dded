// The front-panel micro-controller on the instrument's second serial line: sends 0xA5-framed
// control words from a script (or a test) and records the LED bank messages it receives.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "Board/Peers/SerialLinePeer.h"
#include "Platform/Clock.h"

namespace UC {
namespace Board {

class CPanelPeer : public CSerialLinePeer
{
public:
    static constexpr uint8_t kFrameByte = 0xA5;
    static constexpr int kBankCount = 8;

    struct LedBankMessage
    {
        Platform::Nanoseconds at = 0;
        uint8_t value = 0;   // the bank's new content, bit n = LED n lit
        uint8_t select = 0;  // the bank select byte
        int bank = 0;
    };

    void OnByteFromInstrument(uint8_t inByte) override;

    // A5, id, b2, b3 on the line.
    void SendControlWord(uint8_t inId, uint8_t inB2, uint8_t inB3);
    // The word 0xA5 << 24 | id << 16 | b2 << 8 | b3 (its top byte is always sent as 0xA5).
    void SendControlWord(uint32_t inWord);

    // 0 gives bank 0, 1 bank 1, any other value the position of its highest set bit.
    static int BankOfSelect(uint8_t inSelect);

    std::vector<LedBankMessage> LedMessages() const;
    std::vector<LedBankMessage> TakeLedMessages();
    uint8_t BankValue(int inBank) const;

private:
    mutable std::mutex mMutex;
    std::vector<LedBankMessage> mLedMessages;
    std::array<uint8_t, kBankCount> mBanks{};
    bool mHaveValue = false;
    uint8_t mValue = 0;
};

}  // namespace Board
}  // namespace UC
