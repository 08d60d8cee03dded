// The panel LEDs: codes, states, blinking and the program-dependent LEDs.
#include "HighLevel/LedMgr.h"

#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/PageManager.h"
#include "HighLevel/SequencerMgr.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "LowLevel/ReportAssert.h"
#include "LowLevel/UIHeartBeatManager.h"

namespace UC {

namespace {

// Keeps three things for every panel LED: the wanted state, a blink period and what was last
// written to it. SetLed changes the wanted state and writes it out, while HeartBeat makes LEDs
// flash by rewriting only the lit state, so the wanted state survives the blinking. The Update
// methods read the current program or the mute settings and end in SetLed. Where several LEDs of
// one bank change together, only the last call asks for a send.
constexpr LedCode Code(uint8_t inSelect, int inBit)
{
    // The bank select sits in the low byte and a one-bit mask in the high byte: Code(0x04, 2) is
    // 0x0400 | 0x04 = 0x0404.
    return static_cast<LedCode>((1u << inBit) << 8 | inSelect);
}

// One row per LedId.
constexpr LedCode kLedCodes[LedMgr::kLedCount] = {
    Code(0x00, 0), Code(0x00, 1), Code(0x00, 2), Code(0x00, 3),  // 0-3 page groups
    Code(0x00, 4), Code(0x00, 5), Code(0x00, 6), Code(0x00, 7),  // 4-7 page groups
    Code(0x01, 7), Code(0x01, 6), Code(0x01, 5), Code(0x01, 4),  // 8-11 first DSP bar
    Code(0x01, 3), Code(0x01, 2), Code(0x01, 1), Code(0x01, 0),  // 12-15 second DSP bar
    Code(0x04, 2), Code(0x04, 1), Code(0x04, 0),                 // 16-18 sequencer tracks
    Code(0x04, 4), Code(0x04, 5), Code(0x04, 6), Code(0x04, 7),  // 19-22 sequences
    Code(0x08, 7),                                               // 23 encoder fine mode
    Code(0x08, 3), Code(0x08, 2), Code(0x08, 1), Code(0x08, 0),  // 24-27 slot output keys
    Code(0x08, 5), Code(0x08, 4), Code(0x08, 6),                 // 28-30 effects
    Code(0x20, 7), Code(0x20, 6), Code(0x20, 5), Code(0x20, 4),  // 31-34 steps 1-4
    Code(0x20, 3), Code(0x20, 2), Code(0x20, 1), Code(0x20, 0),  // 35-38 steps 5-8
    Code(0x10, 7), Code(0x10, 6), Code(0x10, 5), Code(0x10, 4),  // 39-42 steps 9-12
    Code(0x10, 3), Code(0x10, 2), Code(0x10, 1), Code(0x10, 0),  // 43-46 steps 13-16
    Code(0x40, 1),                                               // 47 undriven
    Code(0x40, 6),                                               // 48 sequencer play
    Code(0x40, 7),                                               // 49 hold
    Code(0x40, 4), Code(0x40, 3), Code(0x40, 5),                 // 50-52 step row
    Code(0x40, 2),                                               // 53 sequencer lock
    Code(0x80, 5),                                               // 54 demo song
    Code(0x80, 4), Code(0x80, 3), Code(0x80, 2),                 // 55-57 joystick modes
};
// Spot checks that catch a row added or dropped above one of these ids, since the position in the
// table is the LED id.
static_assert(kLedCodes[16] == 0x0404 && kLedCodes[49] == 0x8040 && kLedCodes[54] == 0x2080, "LED codes");

constexpr int32_t kFirstFxLed = 28;
constexpr int32_t kFirstJoystickLed = 55;
constexpr int32_t kSlotBlinkPeriod = 8;
constexpr int32_t kJoystickModule = 66;
constexpr int32_t kJoystickModeWord = 7;

}  // namespace

LedMgr* LedMgr::GetInstance()
{
    // Built on the first call and never deleted, so the pointer stays valid for the rest of the
    // run.
    static LedMgr* sInstance = new LedMgr();
    return sInstance;
}

LedMgr::LedMgr()
{
    for (int32_t i = 0; i < kLedCount; ++i) {
        mLeds[i] = new CLed(kLedCodes[i]);
        mBlinkPeriods[i].store(kSteady, std::memory_order_relaxed);
        mLedStates[i].store(0, std::memory_order_relaxed);
    }
}

bool LedMgr::IsLed(int32_t inLedId)
{
    // The assertion gives back its condition, so a bad id is both reported and refused. GetLed,
    // IsLit and GetBlinkPeriod test the range themselves and answer a default without a report.
    return UC_ASSERT_TEXT((inLedId >= 0) && (inLedId < kLedCount), "(inLedId >= 0) && (inLedId < 58)");
}

LedCode LedMgr::GetLedCode(int32_t inLedId)
{
    return IsLed(inLedId) ? kLedCodes[inLedId] : 0;
}

void LedMgr::Start()
{
    // LEDs 8 to 15 all belong to bank 0x01, so the whole bank goes out once, with the last LED.
    for (int32_t led = kFirstDspBarLed; led <= kLastDspBarLed; ++led)
        SetLed(led, false, led == kLastDspBarLed, false);
    // The tick is cleared before the listener is added, so the first beat counts as tick 1.
    mTick = 0;
    UIHeartBeatManager::GetInstance()->AddListener(this);
}

void LedMgr::SetLed(int32_t inLedId, bool inOn, bool inSend, bool inFromIOThread)
{
    if (!IsLed(inLedId))
        return;
    // The blink period is left alone: a blinking LED shows the new state at once, and the next
    // multiple of its period takes over if it is on.
    mLedStates[inLedId].store(inOn ? 1 : 0, std::memory_order_relaxed);
    mLeds[inLedId]->mLit = inOn ? 1 : 0;
    CLed::Set(kLedCodes[inLedId], inOn, inSend, inFromIOThread);
}

bool LedMgr::GetLed(int32_t inLedId) const
{
    return inLedId >= 0 && inLedId < kLedCount && mLedStates[inLedId].load(std::memory_order_relaxed) != 0;
}

bool LedMgr::IsLit(int32_t inLedId) const
{
    return inLedId >= 0 && inLedId < kLedCount && mLeds[inLedId]->mLit != 0;
}

void LedMgr::SetBlink(int32_t inLedId, int32_t inPeriod)
{
    // The lower limit of 1 keeps the period from being zero, which HeartBeat divides by, and from
    // matching kSteady, which would turn blinking off.
    if (IsLed(inLedId))
        mBlinkPeriods[inLedId].store(inPeriod < 1 ? 1 : inPeriod, std::memory_order_relaxed);
}

int32_t LedMgr::GetBlinkPeriod(int32_t inLedId) const
{
    return (inLedId >= 0 && inLedId < kLedCount) ? mBlinkPeriods[inLedId].load(std::memory_order_relaxed) : kSteady;
}

void LedMgr::StopBlink(int32_t inLedId, bool inSend, bool inFromIOThread)
{
    if (!IsLed(inLedId))
        return;
    mBlinkPeriods[inLedId].store(kSteady, std::memory_order_relaxed);
    // The last beat may have left the LED in its dark phase, so the wanted state is written again.
    const bool on = mLedStates[inLedId].load(std::memory_order_relaxed) != 0;
    mLeds[inLedId]->mLit = on ? 1 : 0;
    CLed::Set(kLedCodes[inLedId], on, inSend, inFromIOThread);
}

void LedMgr::HeartBeat()
{
    ++mTick;
    for (int32_t led = 0; led < kLedCount; ++led) {
        const int32_t period = mBlinkPeriods[led].load(std::memory_order_relaxed);
        // An LED whose wanted state is off is skipped and stays dark even with a blink period set.
        if (period == kSteady || mLedStates[led].load(std::memory_order_relaxed) == 0)
            continue;
        const uint32_t p = static_cast<uint32_t>(period);
        // All phases come from the one shared tick, so LEDs with equal periods flash in step
        // whenever their blinking began.
        if (mTick % p != 0)
            continue;
        // Odd multiples of the period light the LED and even ones darken it. With period 8, tick 8
        // gives 8 % 16 = 8, on; tick 16 gives 0, off; tick 24 gives 8, on again.
        const bool on = mTick % (2 * p) != 0;
        mLeds[led]->mLit = on ? 1 : 0;
        CLed::Set(kLedCodes[led], on, true, false);
    }
}

void LedMgr::UpdateAllLeds()
{
    UpdateFxLeds();
    UpdateJoystickLeds();
    UpdateHoldLed();
    UpdateSlotLeds();
    // There may be no current sequencer; its LEDs then keep their state.
    if (SequencerMgr* sequencer = SequencerMgr::GetCurrentInstance())
        sequencer->RefreshLeds();
    PageManager::GetInstance()->UpdateGroupLeds(false);
}

void LedMgr::UpdateFxLeds()
{
    CProgramPreset* program = CPresetManager::GetProgram(CPresetManager::GetCurrentSlot());
    for (int32_t effect = 0; effect < 3; ++effect) {
        // The LED shows an active effect, so it is lit when the bypass is 0. With no program all
        // three go dark.
        const bool on = program != nullptr && program->GetEffectBypass(effect) == 0;
        SetLed(kFirstFxLed + effect, on, effect == 2, false);
    }
}

void LedMgr::UpdateJoystickLeds()
{
    CProgramPreset* program = CPresetManager::GetProgram(CPresetManager::GetCurrentSlot());
    const int16_t* joystick = program != nullptr ? program->GetModule(kJoystickModule) : nullptr;
    if (joystick == nullptr)
        return;
    const int16_t mode = joystick[kJoystickModeWord];
    // A missing joystick module or a mode outside 0 to 2 leaves the three LEDs as they are, unlike
    // the effect LEDs, which go dark without a program.
    if (mode < 0 || mode > 2)
        return;
    for (int32_t i = 0; i < 3; ++i)
        SetLed(kFirstJoystickLed + i, i == mode, i == 2, false);
}

void LedMgr::UpdateHoldLed()
{
    CProgramPreset* program = CPresetManager::GetProgram(CPresetManager::GetCurrentSlot());
    SetLed(kHoldLed, program != nullptr && program->GetHoldFlag() != 0, true, false);
}

void LedMgr::UpdateSlotLed(int32_t inSlot, bool inSend)
{
    const int32_t led = kFirstSlotLed + inSlot;
    UIParameterManager* parameters = UIParameterManager::GetInstance();
    bool on = false;
    if (CPresetManager::IsMultiMode()) {
        // inSlot counts from 0 and the current slot from 1: current slot 2 matches inSlot 1. In
        // multi mode the current slot blinks, and the others are made steady without a send
        // because SetLed below writes the same LED again.
        if (inSlot == CPresetManager::GetCurrentSlot() - 1)
            SetBlink(led, kSlotBlinkPeriod);
        else
            StopBlink(led, false, false);
        // Lit means the mute is enabled for the slot but not engaged. A muted current slot
        // therefore stays dark, as HeartBeat passes over LEDs that are off.
        on = parameters->IsLayerMuteEnabled(inSlot) && !parameters->IsLayerMuted(inSlot);
    } else {
        on = parameters->IsVcaMuteEnabled(0, inSlot) && !parameters->IsVcaMuted(0, inSlot);
    }
    SetLed(led, on, inSend, false);
}

void LedMgr::UpdateSlotLeds()
{
    for (int32_t slot = 0; slot < 4; ++slot)
        UpdateSlotLed(slot, slot == 3);
}

}  // namespace UC
