// The hardware-controller manager as the delegate of the panel's global controls: the DSP messages
// of the IO thread (pedals, hold, panic, effect bypass) and the buttons of the UI thread.
#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/DspLinkSender.h"
#include "HighLevel/LedMgr.h"
#include "HighLevel/PageManager.h"
#include "HighLevel/Controllers/HardControllerManager.h"
#include "HighLevel/MidiManager.h"
#include "HighLevel/PresetHeaderRecords.h"
#include "HighLevel/Template/Template.h"
#include "HighLevel/Template/TemplateManager.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "LowLevel/CEditableLabel.h"
#include "LowLevel/ReportAssert.h"
#include "LowLevel/ThreadOwnership.h"
#include "LowLevel/UIParameter/UIParameter.h"
#include "SharedSources/CommandCode.h"

namespace UC {

namespace {

constexpr int kExpressionPedal = 23;
constexpr int kSustainPedal = 128;
constexpr int kHoldSwitch = 132;
constexpr int kPanicSwitch = 135;
constexpr int kFineModeSwitch = 191;
constexpr int kJoystickModeSwitch = 130;
constexpr int kJoystickPageSwitch = 133;
constexpr int kDemoSwitch = 134;
constexpr int32_t kDemoPage = 1;
constexpr int32_t kJoystickPage = 32;
// Asks the demo page to start or stop its selected song.
constexpr int32_t kDemoToggleEvent = 1;
constexpr int kMidiKind = 1;
constexpr int kKeyboardModeIndex = 1;
constexpr int kGlobalChannelIndex = 2;
constexpr int kControlChange = 0xB0;
// Effects 0, 1 and 2 are modules 60, 61 and 62, and word 7 of each is its bypass parameter.
constexpr int kEffectModule = 60;
constexpr int kBypassWord = 7;
constexpr int kNoEffectKind = 22;
constexpr int kFirstSlotButton = 192;  // slot buttons 192, 194, 196, 198; mute buttons 193 to 199
constexpr int kLastSlotButton = 199;
constexpr int kFirstVcaModule = 22;
constexpr PageGroup kRackGroup = 3;
constexpr int kFirstSectionButton = 208;

// The bypass switches of effects 0, 1 and 2; -1 for another control.
int BypassEffect(int inControlId)
{
    switch (inControlId) {
    case 202: return 0;
    case 200: return 1;
    case 222: return 2;
    default: return -1;
    }
}

// The page buttons of effects 0, 1 and 2; -1 for another control.
int FxPageEffect(int inControlId)
{
    switch (inControlId) {
    case 203: return 0;
    case 201: return 1;
    case 221: return 2;
    default: return -1;
    }
}

constexpr int kFirstFxLed = 28;
constexpr int kFirstFxPage = 24;
constexpr int kFxSummaryEvent = 3;
constexpr int kFxMenuEvent = 4;

// Channels count from 1 in the settings and the zone records. EchoPedal checks them here before it
// subtracts 1, which keeps the result in 0 to 15.
bool IsMidiChannel(int inChannel)
{
    return inChannel >= 1 && inChannel <= 16;
}

// The slots that a pedal's control change reaches. The keyboard model routes it as a local event,
// under its "Keyboard Mode " setting; the desktop model, whose setting is hidden and 0, sends it to
// the slots that the global MIDI channel plays, whose hold state the sustain pedal drives.
uint32_t PedalSlots(int inController)
{
    const int channel = CGlobalSettings::GetSystemParameter(kMidiKind, kGlobalChannelIndex) - 1;
    return CPresetManager::GetSlotsForMidiEvent(channel, kControlChange, inController, CGlobalSettings::IsKeyboardModel());
}

}  // namespace

std::mutex& HardControllerManager::EffectRecordLock()
{
    static std::mutex sLock;
    return sLock;
}

// The message is four bytes long, with unused arguments sent as 0. It is dropped, and the caller
// is not told, when the call runs off the IO thread or there is no sender.
void HardControllerManager::SendDsp(uint8_t inCommand, uint8_t inArg1, uint8_t inArg2, uint8_t inArg3)
{
    DspLinkSender* sender = GetDspLinkSender();
    if (!UC_ASSERT_IO_THREAD() || !sender)
        return;
    const uint8_t message[4] = {inCommand, inArg1, inArg2, inArg3};
    sender->IO_PrepareMessage(message, sizeof message);
}

// Sends the pedal's value out over MIDI. With keyboard mode 0 it is one control change on the
// global channel; otherwise the zones of the current multi decide, and inZoneEnable names the zone
// word that turns this pedal on.
void HardControllerManager::EchoPedal(uint8_t inController, int inZoneEnable, uint8_t inValue)
{
    MidiManager* midi = MidiManager::GetInstance();
    if (!midi)
        return;
    if (CGlobalSettings::GetSystemParameter(kMidiKind, kKeyboardModeIndex) == 0) {
        const int channel = CGlobalSettings::GetSystemParameter(kMidiKind, kGlobalChannelIndex);
        if (UC_ASSERT_TEXT(IsMidiChannel(channel), "(channel >= 1) && (channel <= 16)"))
            midi->SendControlChange(static_cast<uint8_t>(channel - 1), inController, inValue);
        return;
    }
    const CurrentMultiRecord& multi = CPresetManager::GetCurrentMulti();
    // Zones may share a channel, which then gets the pedal once. With two enabled zones on channel
    // 5, the first sets sent[4] and the second is passed over.
    bool sent[16] = {};
    for (int zone = 0; zone < kZoneCount; ++zone) {
        if (multi.mZonesChunk[ZoneWord(zone, kZoneActive)] == 0 || multi.mZonesChunk[ZoneWord(zone, inZoneEnable)] == 0)
            continue;
        const int channel = multi.mZonesChunk[ZoneWord(zone, kZoneMidiChannel)];
        // The range test has to stand first: it keeps the index into sent within its 16 entries.
        if (!UC_ASSERT_TEXT(IsMidiChannel(channel), "(channel >= 1) && (channel <= 16)") || sent[channel - 1])
            continue;
        sent[channel - 1] = true;
        midi->SendControlChange(static_cast<uint8_t>(channel - 1), inController, inValue);
    }
}

// Treats the pedal as a switch, with any value but 0 as down. After the DSP message and the MIDI
// echo it sets the hold flag of the programs whose zone listens to the pedal; programs in other
// zones keep theirs.
void HardControllerManager::ProcessSustain(int16_t inValue)
{
    const uint8_t value = inValue ? 127 : 0;
    const uint32_t slots = PedalSlots(64);
    // The low four bits of the status byte carry the slot mask, where a MIDI message would have
    // its channel. A mask of binary 0011 gives 0xB3, 64 and 127 on a press.
    SendDsp(CommandCode_MIDI_EVENT, static_cast<uint8_t>(kControlChange | (slots & 0x0F)), 64, value);
    EchoPedal(64, kZoneEnFootswitch, value);
    const CurrentMultiRecord& multi = CPresetManager::GetCurrentMulti();
    for (int zone = 0; zone < kZoneCount; ++zone) {
        if (multi.mZonesChunk[ZoneWord(zone, kZoneActive)] == 0 || multi.mZonesChunk[ZoneWord(zone, kZoneEnFootswitch)] == 0)
            continue;
        for (int slot = 1; slot <= TOTAL_SLICE_NUMBER; ++slot) {
            CProgramPreset* program = CPresetManager::GetProgram(slot);
            // The multi stores a slot's zone counting from 1, while zone counts from 0 here, so a
            // stored 1 matches zone 0.
            if (program && multi.mZonesChunk[kSlotZoneWord + slot - 1] == zone + 1)
                program->SetHoldFlag(inValue ? 1 : 0);
        }
    }
}

void HardControllerManager::ToggleSlotHold()
{
    const int slot = CPresetManager::GetCurrentSlot();
    CProgramPreset* program = CPresetManager::GetProgram(slot);
    if (!program)
        return;
    // Any flag other than 0 counts as held. The same new state goes into the program and to the
    // DSP, so the two agree.
    const uint16_t state = program->GetHoldFlag() == 0 ? 1 : 0;
    program->SetHoldFlag(state);
    SendDsp(CommandCode_TOGGLE_SLOT_HOLD, static_cast<uint8_t>(slot), static_cast<uint8_t>(state), 0);
}

// Both threads call this for the bypass switch, and the work is split. The IO thread computes and
// sets the new value; the UI thread shows the state it finds. If both toggled, the second would
// undo the first.
void HardControllerManager::ToggleFxBypass(int inEffect, bool inFromIO)
{
    const int slot = CPresetManager::GetCurrentSlot();
    CProgramPreset* program = CPresetManager::GetProgram(slot);
    if (!program)
        return;
    // The effect pages rewrite the record and rebuild the slot's parameters under the same lock.
    std::unique_lock<std::mutex> record(EffectRecordLock());
    const int16_t bypass = program->GetEffectBypass(inEffect);
    const int32_t kind = program->GetEffectKind(inEffect);
    if (!inFromIO) {
        // The values are copied, so the lock can go before the LED and page calls. A page that
        // takes the same lock while handling the event would otherwise deadlock, as std::mutex is
        // not recursive.
        record.unlock();
        LedMgr::GetInstance()->SetLed(kFirstFxLed + inEffect, bypass == 0 && kind != kNoEffectKind, true, false);
        if (PageManager* pages = PageManager::GetInstance())
            pages->SendEventToCurrentPage(kFxSummaryEvent, 0, 0);
        return;
    }
    // With an effect loaded, bypass 1 turns to 0 and bypass 0 turns to 1. With kind 22 the result
    // is 1 whatever the old value was.
    const int16_t next = (bypass != 1 || kind == kNoEffectKind) ? 1 : 0;
    // Taken while the record lock is still held. Code that needs both must keep this order, record
    // lock and then binding lock, or two threads can block each other.
    std::lock_guard<std::mutex> lock(HardController::BindingLock());
    UIParameterManager* parameters = UIParameterManager::GetInstance();
    UIParameter* parameter =
        parameters->IsInitialised() ? parameters->GetUIParameter(slot, kEffectModule + inEffect, kBypassWord) : nullptr;
    if (parameter)
        parameter->SetValueFromIO(next, false, 0, false, false);
}

// The first press opens the effect's page. A press while that page is showing goes to it as a menu
// event instead.
void HardControllerManager::PressFxPageButton(int inEffect)
{
    PageManager* pages = PageManager::GetInstance();
    if (pages->GetPageId() == kFirstFxPage + inEffect)
        pages->SendEventToCurrentPage(kFxMenuEvent, 0, 0);
    else
        pages->SetPage(kFirstFxPage + inEffect);
}

void HardControllerManager::IOThreadProcessControl(uint8_t inControlId, int16_t inValue)
{
    if (inControlId == kExpressionPedal) {
        const uint32_t slots = PedalSlots(4);
        // Dropping seven bits turns a 14-bit value into a 7-bit MIDI value: 8192 becomes 64 and
        // 16383 becomes 127.
        const uint8_t value = static_cast<uint8_t>(inValue >> 7);
        SendDsp(CommandCode_MIDI_EVENT, static_cast<uint8_t>(kControlChange | (slots & 0x0F)), 4, value);
        EchoPedal(4, kZoneEnExpression, value);
    } else if (inControlId == kSustainPedal) {
        ProcessSustain(inValue);
    } else if (inControlId == kHoldSwitch) {
        ToggleSlotHold();
    } else if (inControlId == kPanicSwitch) {
        SendDsp(CommandCode_PANIC, 0, 0, 0);
    } else if (BypassEffect(inControlId) >= 0) {
        ToggleFxBypass(BypassEffect(inControlId), true);
    }
}

void HardControllerManager::UIThreadProcessControl(uint8_t inControlId, int16_t inValue)
{
    // The selectors come before the test for 0 because inValue is their direction: a negative
    // value steps back, any other steps forward.
    if (inControlId >= 65 && inControlId <= 68) {
        SelectSectionModule(inControlId, inValue, true);
        return;
    }
    // The IO thread has changed the hold state already; the LED follows on press and release.
    if (inControlId == kSustainPedal || inControlId == kHoldSwitch) {
        LedMgr::GetInstance()->UpdateHoldLed();
        return;
    }
    if (inValue == 0)
        return;
    if (IsNumericKey(inControlId)) {
        // The preset chooser is taken on first use: the page manager that holds it may not exist
        // yet when the controllers are built.
        if (!mListenerResolved)
            ResetNumericalPadListener();
        if (mNumericalPadListener)
            mNumericalPadListener->OnKeypadKey(inControlId, inValue);
    } else if (inControlId == kFineModeSwitch) {
        SetEncoderFineMode(!IsEncoderFineMode(), true);
    } else if (inControlId == kJoystickModeSwitch) {
        NextJoystickMode();
        PageManager::GetInstance()->SetPage(kJoystickPage);
    } else if (inControlId == kJoystickPageSwitch) {
        PageManager::GetInstance()->SetPage(kJoystickPage);
    } else if (inControlId == kDemoSwitch) {
        // The page is set first because the event goes to whichever page is current.
        PageManager::GetInstance()->SetPage(kDemoPage);
        PageManager::GetInstance()->SendEventToCurrentPage(kDemoToggleEvent, 0, 0);
    } else if (BypassEffect(inControlId) >= 0) {
        ToggleFxBypass(BypassEffect(inControlId), false);
    } else if (FxPageEffect(inControlId) >= 0) {
        PressFxPageButton(FxPageEffect(inControlId));
    } else if (inControlId >= kFirstSectionButton && inControlId < kFirstSectionButton + 4) {
        OnSectionButton(inControlId - kFirstSectionButton);
    } else if (inControlId >= kFirstSlotButton && inControlId <= kLastSlotButton) {
        // Even offsets are slot buttons and odd ones mute buttons, two to an index: 194 has offset
        // 2 and gives slot index 1, 195 has offset 3 and gives mute index 1.
        if ((inControlId - kFirstSlotButton) % 2 == 0)
            PressSlotButton((inControlId - kFirstSlotButton) / 2);
        else
            PressMuteButton((inControlId - kFirstSlotButton) / 2);
    }
}

// In multi mode the button selects a slot, unless its program is -1, which marks it empty. In
// program mode it opens the rack page and then acts as the module button of a VCA, provided the
// program has that VCA.
void HardControllerManager::PressSlotButton(int inSlotIndex)
{
    if (CPresetManager::IsMultiMode()) {
        if (CPresetManager::GetMultiSlotProgram(CPresetManager::GetCurrentMulti().mMultiInfo, inSlotIndex) != -1)
            CPresetManager::SetCurrentSlot(inSlotIndex + 1, true);
        return;
    }
    // In program mode the slot buttons are the module keys of the four VCAs.
    PageManager::GetInstance()->ShowGroupPage(kRackGroup);
    const int slot = CPresetManager::GetCurrentSlot();
    const CProgramPreset* program = CPresetManager::GetProgram(slot);
    Template* slotTemplate = TemplateManager::GetInstance().GetSlotTemplate(slot);
    const int module = kFirstVcaModule + inSlotIndex;
    if (program && slotTemplate && program->IsModulePresent(module))
        slotTemplate->OnModuleButton(module, program->GetModuleType(module));
}

// Toggles the mute of a slot in multi mode or of a VCA in program mode. Where the index has no
// program or VCA, the mute is disabled instead. The VCA calls count slots from 0, hence slot - 1.
void HardControllerManager::PressMuteButton(int inIndex)
{
    UIParameterManager* parameters = UIParameterManager::GetInstance();
    if (CPresetManager::IsMultiMode()) {
        if (CPresetManager::GetMultiSlotProgram(CPresetManager::GetCurrentMulti().mMultiInfo, inIndex) != -1)
            parameters->SetLayerMuted(inIndex, !parameters->IsLayerMuted(inIndex));
        else
            parameters->SetLayerMuteEnabled(inIndex, false);
    } else {
        const int slot = CPresetManager::GetCurrentSlot();
        const CProgramPreset* program = CPresetManager::GetProgram(slot);
        if (program && program->IsModulePresent(kFirstVcaModule + inIndex))
            parameters->SetVcaMuted(slot - 1, inIndex, !parameters->IsVcaMuted(slot - 1, inIndex), true);
        else
            parameters->SetVcaMuteEnabled(slot - 1, inIndex, false);
    }
    LedMgr::GetInstance()->UpdateSlotLed(inIndex, true);
}

}  // namespace UC
