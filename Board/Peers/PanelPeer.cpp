// The front-panel micro-controller on the instrument's second serial line.
#include "Board/Peers/PanelPeer.h"

#include "Platform/Host/VirtualClock.h"

namespace UC {
namespace Board {

// Sends control words to the line as four-byte frames and reads what comes back in pairs, holding
// the first byte of each pair until the second names the bank and completes a record. The bank
// contents and the message list change together under one mutex. Taking the messages empties the
// list but leaves the bank contents as they are.
void CPanelPeer::SendControlWord(uint8_t inId, uint8_t inB2, uint8_t inB3)
{
    const uint8_t frame[4] = {kFrameByte, inId, inB2, inB3};
    SendToInstrument(frame, sizeof(frame));
}

void CPanelPeer::SendControlWord(uint32_t inWord)
{
    SendControlWord(uint8_t(inWord >> 16), uint8_t(inWord >> 8), uint8_t(inWord));
}

int CPanelPeer::BankOfSelect(uint8_t inSelect)
{
    if (inSelect <= 1)
        return inSelect;
    // inSelect is at least 2 here, so the loop must meet a set bit: 0x06 fails on bits 7 to 3 and
    // gives bank 2.
    int bank = 7;
    while (!(inSelect & (1u << bank)))
        --bank;
    return bank;
}

// The LED bank messages come raw, two bytes each: the bank's content, then its select byte.
void CPanelPeer::OnByteFromInstrument(uint8_t inByte)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (!mHaveValue) {
        mValue = inByte;
        mHaveValue = true;
        return;
    }
    mHaveValue = false;
    const int bank = BankOfSelect(inByte);
    mBanks[size_t(bank)] = mValue;
    mLedMessages.push_back(LedBankMessage{Platform::Host::Now(), mValue, inByte, bank});
}

std::vector<CPanelPeer::LedBankMessage> CPanelPeer::LedMessages() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mLedMessages;
}

std::vector<CPanelPeer::LedBankMessage> CPanelPeer::TakeLedMessages()
{
    std::lock_guard<std::mutex> lock(mMutex);
    std::vector<LedBankMessage> taken;
    taken.swap(mLedMessages);
    return taken;
}

uint8_t CPanelPeer::BankValue(int inBank) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return inBank >= 0 && inBank < kBankCount ? mBanks[size_t(inBank)] : 0;
}

}  // namespace Board
}  // namespace UC
