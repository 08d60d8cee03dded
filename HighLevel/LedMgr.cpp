// The panel LEDs' states and their bank messages.
#include "HighLevel/LedMgr.h"

#include "LowLevel/IODriverBuffers.h"
#include "LowLevel/LowLevelIOMgr.h"
#include "LowLevel/ReportAssert.h"

namespace UC {

namespace {

constexpr uint16_t Code(uint8_t inSelect, int inBit)
{
    return static_cast<uint16_t>((1u << inBit) << 8 | inSelect);
}

constexpr uint16_t kLedCodes[LedMgr::kLedCount] = {
    Code(0x00, 0), Code(0x00, 1), Code(0x00, 2), Code(0x00, 3), Code(0x00, 4), Code(0x00, 5), Code(0x00, 6), Code(0x00, 7),
    Code(0x01, 7), Code(0x01, 6), Code(0x01, 5), Code(0x01, 4), Code(0x01, 3), Code(0x01, 2), Code(0x01, 1), Code(0x01, 0),
    Code(0x04, 2), Code(0x04, 1), Code(0x04, 0), Code(0x04, 4), Code(0x04, 5), Code(0x04, 6), Code(0x04, 7),
    Code(0x08, 7), Code(0x08, 3), Code(0x08, 2), Code(0x08, 1), Code(0x08, 0), Code(0x08, 5), Code(0x08, 4), Code(0x08, 6),
    Code(0x20, 7), Code(0x20, 6), Code(0x20, 5), Code(0x20, 4), Code(0x20, 3), Code(0x20, 2), Code(0x20, 1), Code(0x20, 0),
    Code(0x10, 7), Code(0x10, 6), Code(0x10, 5), Code(0x10, 4), Code(0x10, 3), Code(0x10, 2), Code(0x10, 1), Code(0x10, 0),
    Code(0x40, 1), Code(0x40, 6), Code(0x40, 7), Code(0x40, 4), Code(0x40, 3), Code(0x40, 5), Code(0x40, 2),
    Code(0x80, 5), Code(0x80, 4), Code(0x80, 3), Code(0x80, 2),
};
static_assert(kLedCodes[16] == 0x0404 && kLedCodes[49] == 0x8040 && kLedCodes[54] == 0x2080, "LED codes");

// Bank 0 and 1 by their select bytes, the others by the highest bit set.
int BankOf(uint8_t inSelect)
{
    if (inSelect <= 1)
        return inSelect;
    int bank = 7;
    while ((inSelect & (1u << bank)) == 0)
        --bank;
    return bank;
}

bool IsLed(int32_t inLedId)
{
    return inLedId >= 0 && inLedId < LedMgr::kLedCount;
}

}  // namespace

LedMgr* LedMgr::GetInstance()
{
    static LedMgr* sInstance = new LedMgr();
    return sInstance;
}

uint16_t LedMgr::GetLedCode(int32_t inLedId)
{
    return IsLed(inLedId) ? kLedCodes[inLedId] : 0;
}

bool LedMgr::GetLed(int32_t inLedId) const
{
    return IsLed(inLedId) && mLedStates[inLedId].load(std::memory_order_relaxed) != 0;
}

// The periods hold period + 1, so that the zeroed array reads steady.
void LedMgr::SetBlink(int32_t inLedId, int32_t inPeriod)
{
    if (UC_ASSERT_TEXT(IsLed(inLedId), "(inLedId >= 0) && (inLedId < 58)"))
        mBlinkPeriods[inLedId].store((inPeriod < 1 ? 1 : inPeriod) + 1, std::memory_order_relaxed);
}

void LedMgr::StopBlink(int32_t inLedId, bool inSend, bool inFromIOThread)
{
    if (!UC_ASSERT_TEXT(IsLed(inLedId), "(inLedId >= 0) && (inLedId < 58)"))
        return;
    mBlinkPeriods[inLedId].store(0, std::memory_order_relaxed);
    SetLed(inLedId, GetLed(inLedId), inSend, inFromIOThread);
}

int32_t LedMgr::GetBlinkPeriod(int32_t inLedId) const
{
    if (!IsLed(inLedId))
        return kSteady;
    return mBlinkPeriods[inLedId].load(std::memory_order_relaxed) - 1;
}

void LedMgr::SetLed(int32_t inLedId, bool inOn, bool inSend, bool inFromIOThread)
{
    if (!UC_ASSERT_TEXT(IsLed(inLedId), "(inLedId >= 0) && (inLedId < 58)"))
        return;
    mLedStates[inLedId].store(inOn ? 1 : 0, std::memory_order_relaxed);
    const uint16_t code = kLedCodes[inLedId];
    const uint8_t select = static_cast<uint8_t>(code);
    uint8_t message[2];
    {
        std::lock_guard<std::mutex> lock(mBankMutex);
        uint8_t& bank = mBankValues[BankOf(select)];
        bank = static_cast<uint8_t>(inOn ? (bank | (code >> 8)) : (bank & ~(code >> 8)));
        message[0] = bank;
        message[1] = select;
    }
    if (!inSend || gLowLevelIOMgr == nullptr)
        return;
    if (inFromIOThread)
        gLowLevelIOMgr->IO_PrepareMessage(IODRIVER_UIHW_LINK, message, sizeof message);
    else
        gLowLevelIOMgr->UI_PostMessageToIO(IODRIVER_UIHW_LINK, 0, message, sizeof message);
}

}  // namespace UC
