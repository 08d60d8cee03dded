// One panel LED and the eight bank registers shared by every LED.
#include "HighLevel/CLed.h"

#include "LowLevel/IODriverBuffers.h"
#include "LowLevel/LowLevelIOMgr.h"
#include "LowLevel/ThreadOwnership.h"

namespace UC {

std::mutex CLed::sBankMutex;
uint8_t CLed::sBankValues[kBankCount] = {};
bool CLed::sBanksInitialised = false;

CLed::CLed(LedCode inCode) : mCode(inCode)
{
    std::lock_guard<std::mutex> lock(sBankMutex);
    if (!sBanksInitialised) {
        for (uint8_t& bank : sBankValues)
            bank = 0;
        sBanksInitialised = true;
    }
}

int32_t CLed::GetBankIndex(uint8_t inSelect)
{
    if (inSelect <= 1)
        return inSelect;
    int32_t bank = 7;
    while ((inSelect & (1u << bank)) == 0)
        --bank;
    return bank;
}

uint8_t CLed::GetBankValue(int32_t inBank)
{
    std::lock_guard<std::mutex> lock(sBankMutex);
    return (inBank >= 0 && inBank < kBankCount) ? sBankValues[inBank] : 0;
}

void CLed::Set(LedCode inCode, bool inOn, bool inSend, bool inFromIOThread)
{
    const uint8_t select = static_cast<uint8_t>(inCode & 0xFF);
    const uint8_t bit = static_cast<uint8_t>(inCode >> 8);
    uint8_t message[2];
    {
        // Both threads change banks: the change and the copy that is sent happen under one lock.
        std::lock_guard<std::mutex> lock(sBankMutex);
        uint8_t& bank = sBankValues[GetBankIndex(select)];
        bank = static_cast<uint8_t>(inOn ? (bank | bit) : (bank & ~bit));
        message[0] = bank;
        message[1] = select;
    }
    if (!inSend || gLowLevelIOMgr == nullptr)
        return;
    // A wrong flag is reported and the message still takes the path the flag names.
    if (inFromIOThread) {
        UC_ASSERT_IO_THREAD();
        gLowLevelIOMgr->IO_PrepareMessage(IODRIVER_UIHW_LINK, message, sizeof message);
    } else {
        UC_ASSERT_UI_THREAD();
        gLowLevelIOMgr->UI_PostMessageToIO(IODRIVER_UIHW_LINK, 0, message, sizeof message);
    }
}

}  // namespace UC
