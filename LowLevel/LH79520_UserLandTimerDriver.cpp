// The user-land timer driver.
#include "LowLevel/LH79520_UserLandTimerDriver.h"

#include <cstdio>

#include "LowLevel/ReportAssert.h"

namespace UC {

namespace {

// Drives two hardware timers by reading and writing their registers through one mapped page. Init
// comes first: it maps the page when that is still needed, stops and clears the timer and marks it
// open, and Control refuses a timer that is not open. Both timers go through sTimerPage and are
// told apart by the register offset in their sTimers entry, while sOpen remembers which of them
// Init has set up.
constexpr uint32_t kTimerPage = 0xFFFC5000;
constexpr uint32_t kTimerPageBytes = 64;
constexpr uint32_t kTimer3Offset = 32;
constexpr uint32_t kRcpcPage = 0xFFFE2000;
constexpr uint32_t kRcpcBytes = 140;
constexpr uint32_t kPageMask = 0xFFF;
// Timer registers.
constexpr uint32_t kLoadWord = 0;
constexpr uint32_t kValueWord = 4;
constexpr uint32_t kControlWord = 8;
constexpr uint32_t kClearWord = 12;
constexpr uint32_t kEnableBit = 1u << 7;
constexpr uint32_t kModeBit = 1u << 6;
// Not kBit4: inside the driver's members that name is the operation's.
constexpr uint32_t kControlBit4 = 1u << 4;
constexpr uint32_t kClockSelectShift = 2;
constexpr uint32_t kClockSelectMask = 3u << kClockSelectShift;

Platform::RegisterWindow sTimerPage(kTimerPage, kTimerPageBytes);
Platform::RegisterWindow sRcpc(kRcpcPage, kRcpcBytes);
// The index is the timer number minus 2, for sTimers and sOpen alike: Init counts on this order to
// find the entry, and Control uses the entry's position to find its open flag.
LH79520_UserLandTimer sTimers[2] = {{2, 0}, {3, kTimer3Offset}};
bool sOpen[2] = {false, false};

uint32_t Read(const LH79520_UserLandTimer* inTimer, uint32_t inRegister)
{
    return sTimerPage.Read32(inTimer->registerOffset + inRegister);
}

void Write(const LH79520_UserLandTimer* inTimer, uint32_t inRegister, uint32_t inValue)
{
    sTimerPage.Write32(inTimer->registerOffset + inRegister, inValue);
}

// Reads the control word and writes it back with one bit changed, so the enable, mode and clock
// select settings beside that bit survive.
void SetControlBit(const LH79520_UserLandTimer* inTimer, uint32_t inBit, bool inSet)
{
    const uint32_t control = Read(inTimer, kControlWord);
    Write(inTimer, kControlWord, inSet ? control | inBit : control & ~inBit);
}

}  // namespace

// A failed mapping is only asserted and the unmapped window is still returned, so the caller has
// to test IsMapped. inLength counts from the start of the page, not from inPhysicalAddress.
Platform::RegisterWindow LowLevelIO_MapToUser(uint32_t inPhysicalAddress, uint32_t inLength)
{
    Platform::RegisterWindow window(inPhysicalAddress & ~kPageMask, inLength);
    const bool mapped = window.Map();
    UC_ASSERT_TEXT(mapped, "map_base != (void *) -1");
    return window;
}

LH79520_UserLandTimer* LH79520_UserLandTimerDriver::Init(int inTimerNumber)
{
    if (inTimerNumber != 2 && inTimerNumber != 3)
        return nullptr;
    const int index = inTimerNumber - 2;
    LH79520_UserLandTimer* timer = &sTimers[index];
    // A second Init of an open timer leaves its registers alone, so a running count is not
    // disturbed.
    if (sOpen[index])
        return timer;
    // One mapping serves both timers; the clock set-up is done with the first.
    if (!sTimerPage.IsMapped()) {
        sTimerPage = LowLevelIO_MapToUser(kTimerPage, kTimerPageBytes);
        if (!sTimerPage.IsMapped())
            return nullptr;
        sRcpc = LowLevelIO_MapToUser(kRcpcPage, kRcpcBytes);
        if (!UC_ASSERT_TEXT(sRcpc.IsMapped(), "mRCPCMappedBaseAddress != NULL"))
            return nullptr;
        // Word 0 holds 0x200 while bit 5 of the word at offset 48 is cleared, and goes back to 0
        // afterwards; keep the three steps in this order.
        sRcpc.Write32(0, 0x200);
        sRcpc.ClearBits(48, 1u << 5);
        sRcpc.Write32(0, 0);
    }
    Write(timer, kControlWord, 0);
    Write(timer, kClearWord, 0);
    sOpen[index] = true;
    return timer;
}

int32_t LH79520_UserLandTimerDriver::Control(LH79520_UserLandTimer* inTimer, int inOperation, uint32_t inArgument)
{
    // The pointer is compared with both entries before the subtraction, which is defined only for
    // pointers into sTimers.
    if (!inTimer || (inTimer != &sTimers[0] && inTimer != &sTimers[1]) || !sOpen[inTimer - sTimers])
        return -1;
    switch (inOperation) {
    case kEnable:
        std::printf("ENABLING TIMER%d (@0x%08x)\n", inTimer->number, sTimerPage.Base() + inTimer->registerOffset);
        SetControlBit(inTimer, kEnableBit, true);
        return 0;
    case kDisable:
        SetControlBit(inTimer, kEnableBit, false);
        return 0;
    case kMode:
        if (inArgument <= 1)
            SetControlBit(inTimer, kModeBit, inArgument == 1);
        return 0;
    case kLoad:
        Write(inTimer, kLoadWord, inArgument);
        return 0;
    case kClockSelect:
        if (inArgument > 2)
            return -1;
        // Only the two select bits are replaced. With control 0x80 and argument 2, the mask leaves
        // 0x80 and 2 << 2 adds 8, giving 0x88: still enabled.
        Write(inTimer, kControlWord, (Read(inTimer, kControlWord) & ~kClockSelectMask) | inArgument << kClockSelectShift);
        return 0;
    case kBit4:
        if (inArgument > 1)
            return -1;
        SetControlBit(inTimer, kControlBit4, inArgument == 1);
        return 0;
    case kClear:
        Write(inTimer, kClearWord, 0);
        return 0;
    case kRead:
        switch (inArgument) {
        case 0: return (Read(inTimer, kControlWord) & kEnableBit) != 0;
        case 1: return (Read(inTimer, kControlWord) & kModeBit) != 0;
        // The register word is returned as a signed number, so a value from 0x80000000 up comes
        // out negative.
        case 3: return static_cast<int32_t>(Read(inTimer, kLoadWord));
        case 4: return static_cast<int32_t>(Read(inTimer, kValueWord));
        default: return -1;
        }
    default:
        return -1;
    }
}

}  // namespace UC
