// The panel router of the IO thread: encoder acceleration, the words to their hardware
// controllers, and the hidden switch combinations (exit, full access, service page).
#include <cstdint>

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/Controllers/HardControllerManager.h"
#include "HighLevel/PageManager.h"
#include "LowLevel/IOManager.h"
#include "LowLevel/ReportAssert.h"
#include "Platform/Shell.h"
#include "RackZantrel_specific/RackZantrelIOManager.h"

namespace UC {

namespace {

// Panel words carry the control id in bits 16 to 23 and either a 12-bit value or, in bits 8 to 11,
// a nibble with the encoder step or switch state. AccelerateEncoder rewrites that nibble in place,
// so its result can go through DispatchPanelWord like an unscaled word. Dispatch sorts by id range
// and hands the number to the hardware controller. Switches first update the held flags of the
// combinations, which stay in the manager between words.
constexpr int kLastPot = 24;
constexpr int kFirstEncoder = 64;
constexpr int kLastEncoder = 127;
constexpr int kFirstSwitch = 128;
constexpr int kPedalSwitch = 128;
constexpr int kInvertSwitchPedal = 15;

constexpr uint8_t kExitCombo[] = {150, 133, 177, 161};
constexpr uint8_t kFullAccessCombo[] = {176, 139, 155};
constexpr uint8_t kServiceCombo[] = {148, 137, 160, 185};

int WordControlId(uint32_t inWord) { return static_cast<int>(inWord >> 16 & 0xFF); }
int Value12(uint32_t inWord) { return static_cast<int>(inWord & 0xFFF); }
int Nibble(uint32_t inWord) { return static_cast<int>(inWord >> 8 & 0x0F); }
// Two's complement in four bits: 0 to 7 stay as they are, 15 becomes -1 and 8 becomes -8.
int SignedNibble(uint32_t inWord) { return Nibble(inWord) >= 8 ? Nibble(inWord) - 16 : Nibble(inWord); }

uint32_t WithNibble(uint32_t inWord, int inValue)
{
    return (inWord & ~0xF00u) | (static_cast<uint32_t>(inValue) & 0x0F) << 8;
}

// The held flags of one combination follow the switch; true when all its switches are held.
template <size_t N>
bool FollowCombination(const uint8_t (&inIds)[N], uint8_t (&ioHeld)[N], int inId, bool inPressed)
{
    bool all = true;
    for (size_t i = 0; i < N; ++i) {
        // Only the flag of the reported switch changes, but the loop goes on to test the others.
        // While a combination stays held, a word from any switch therefore gives true again.
        if (inIds[i] == inId)
            ioHeld[i] = inPressed ? 1 : 0;
        all = all && ioHeld[i] != 0;
    }
    return all;
}

HardController* Controller(int inId)
{
    return HardControllerManager::GetInstance()->GetHardController(inId);
}

}  // namespace

uint32_t RackZantrelIOManager::AccelerateEncoder(uint32_t inWord)
{
    const int id = WordControlId(inWord);
    if (id < kFirstEncoder || id > kLastEncoder)
        return inWord;
    const int delta = SignedNibble(inWord);
    // A run goes on only for the same encoder in the same direction; otherwise the step passes
    // unscaled and starts a new run.
    const bool continued = mHaveEncoderWord && WordControlId(mEncoderWord) == id &&
                           ((SignedNibble(mEncoderWord) >= 0) == (delta >= 0));
    const uint32_t cycle = gIOCycle;
    if (!continued) {
        mEncoderWord = inWord;
        mEncoderCycle = cycle;
        mHaveEncoderWord = true;
        return inWord;
    }
    // Unsigned subtraction keeps the distance right when the cycle counter wraps.
    const uint32_t elapsed = cycle - mEncoderCycle;
    mEncoderCycle = cycle;
    int scaled = delta;
    // One cycle apart, +1 becomes 4 and -1 becomes -8; two cycles apart they become 2 and -4. The
    // limits 7 and -8 are what the nibble can hold: +2 times 4 would be 8 and read back as -8.
    if (delta > 0) {
        scaled = elapsed == 1 ? delta * 4 : (elapsed == 2 ? delta * 2 : delta);
        scaled = scaled > 7 ? 7 : scaled;
    } else {
        scaled = elapsed == 1 ? delta * 8 : (elapsed == 2 ? delta * 4 : delta);
        scaled = scaled < -8 ? -8 : scaled;
    }
    return WithNibble(inWord, scaled);
}

bool RackZantrelIOManager::DispatchPanelWord(uint32_t inWord)
{
    const int id = WordControlId(inWord);
    HardControllerManager* const controllers = HardControllerManager::GetInstance();
    // Until the panel is ready, only ids 0 to 2 get through; false tells the caller that the word
    // was not dispatched.
    if (!controllers->IsPanelReady() && id > 2)
        return false;
    if (id <= kLastPot) {
        DispatchPotValue(controllers->GetHardController(id), inWord);
        return true;
    }
    if (id >= kFirstEncoder && id <= kLastEncoder) {
        DispatchEncoderDelta(controllers->GetHardController(id), inWord);
        return true;
    }
    if (id >= kFirstSwitch)
        return WatchSwitchCombinations(id, inWord);
    return true;
}

void RackZantrelIOManager::DispatchPotValue(HardController* inController, uint32_t inWord)
{
    // Scales 0 to 4095 up to 0 to 16380, which still fits 16 bits.
    if (inController)
        inController->IOThreadProcessValue(static_cast<int16_t>(Value12(inWord) * 4));
}

void RackZantrelIOManager::DispatchEncoderDelta(HardController* inController, uint32_t inWord)
{
    if (inController)
        inController->IOThreadProcessValue(static_cast<int16_t>(SignedNibble(inWord)));
}

bool RackZantrelIOManager::WatchSwitchCombinations(int inId, uint32_t inWord)
{
    const bool pressed = Nibble(inWord) != 0;
    // The combinations come before the return for released switches, or their flags would stay
    // held after a release.
    if (FollowCombination(kExitCombo, mExitComboHeld, inId, pressed))
        Platform::ExitProgram(0);
    if (FollowCombination(kFullAccessCombo, mFullAccessComboHeld, inId, pressed)) {
        // Pages belong to the UI thread: it takes the request on its next cycle.
        PageManager::PostRequest(PageManager::kRequestHiddenPages);
        gFullAccess = 1;
    }
    // The flags are followed before the model is tested, so they stay current on each model.
    if (FollowCombination(kServiceCombo, mServiceComboHeld, inId, pressed) && CGlobalSettings::IsKeyboardModel())
        PageManager::PostRequest(PageManager::kRequestCalibrationDialog);
    int value = Nibble(inWord);
    // The pedal passes on press and release, swapped between 0 and 1 if the setting asks for it;
    // other switches report presses only.
    if (inId == kPedalSwitch) {
        if (CGlobalSettings::GetSystemParameter(0, kInvertSwitchPedal) != 0)
            value = (value + 1) % 2;
    } else if (!pressed) {
        return true;
    }
    HardController* controller = Controller(inId);
    if (UC_ASSERT_TEXT(controller != nullptr, "hard_controller != NULL"))
        controller->IOThreadProcessValue(static_cast<int16_t>(value));
    return true;
}

}  // namespace UC
