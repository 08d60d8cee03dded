// The main program's MIDI manager: MIDI on the IO and UI threads, the deferred program change, the
// merge rules of the UI thread's batch, and the file-transfer and DSP-update commands of the host.
#include "RackZantrel_specific/RackZantrelMidiManager.h"

#include <cstddef>
#include <cstdio>

#include "HighLevel/CDebug2Dialog.h"
#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CPresetBar.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/PageManager.h"
#include "HighLevel/DspUpdater.h"
#include "HighLevel/HWTest.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/LedMgr.h"
#include "HighLevel/DspUpdater.h"
#include "HighLevel/LinkSend.h"
#include "HighLevel/MidiMapping.h"
#include "HighLevel/PresetHeaderRecords.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "LowLevel/IODriverBuffers.h"
#include "LowLevel/MidiListener.h"
#include "LowLevel/ReportAssert.h"
#include "LowLevel/ThreadOwnership.h"
#include "LowLevel/UIHeartBeatManager.h"
#include "LowLevel/UIParameter/UIParameter.h"
#include "SharedSources/PresetManagerDef.h"

namespace UC {

namespace {

// Incoming MIDI passes through two stages. On the IO thread a batch takes one snapshot of the
// routing, each channel message gets its slot mask written into its own word, and a flag per event
// says whether the word goes on to the UI thread. There it reaches the listeners and then the bank
// select, the hold flags or the delayed preset load. The threads share the activity counters,
// which the IO thread sets and the UI heart beat counts down. The same heart beat runs the load
// delay, so the manager has to be registered with it before a program change can load.
constexpr uint32_t kControlChangeType = 0xB;
constexpr uint32_t kProgramChangeType = 0xC;
// Data entry (6 and 38) acts on the parameter number that 98 to 101 selected before it, so merging
// across these could give a value to the wrong parameter; 127 is a channel mode message.
constexpr uint8_t kUnmergeableControllers[] = {6, 38, 98, 99, 100, 101, 127};
constexpr uint8_t kBankSelectController = 0;
constexpr uint8_t kHoldController = 64;
// A pedal value of 63 counts as released, 64 as held.
constexpr uint8_t kHoldOnAbove = 63;
// Programs 100 to 127 are cut to this number, so a program change cannot reach into the next bank
// of 100.
constexpr int32_t kMaxProgramChange = 99;
constexpr int32_t kPresetsPerBank = 100;
constexpr int kSlotCount = 4;
constexpr int kMidiSettings = 1;
constexpr int kMappedCCIndex = 3;
constexpr int kGlobalChannelIndex = 2;
constexpr int kProgramChangeIndex = 5;
// As instance, kind or level, this byte marks a mapping entry that ApplyMappedControlChange passes
// over.
constexpr uint8_t kUnsetByte = 0xFF;
constexpr uint8_t kNotMappedLevel = 2;

// Reads received and routed words alike: routing replaces the channel nibble of the status but
// leaves the type nibble in place.
uint32_t MessageType(uint32_t inEvent)
{
    return inEvent >> 28;
}

uint8_t Controller(uint32_t inEvent)
{
    return static_cast<uint8_t>(inEvent >> 16);
}

int16_t MidiSetting(int inIndex)
{
    return CGlobalSettings::GetSystemParameter(kMidiSettings, inIndex);
}

bool MidiTraceOn()
{
    return CDebug2Dialog::IsMidiTraceOn();
}

}  // namespace

// The route is a member of this object, while the pointer to it is kept by the parameters' class;
// it is cleared here so that no parameter echoes through a destroyed manager.
RackZantrelMidiManager::~RackZantrelMidiManager()
{
    KalvexUIParameter::SetMidiEchoRoute(nullptr);
}

// Without the heart beat the activity marks would stay lit, as nothing else counts them down.
void RackZantrelMidiManager::RegisterHostCallbacks()
{
    MidiManager::RegisterHostCallbacks();
    UIHeartBeatManager::GetInstance()->AddListener(this);
    KalvexUIParameter::SetMidiEchoRoute(&mEchoRoute);
}

int32_t RackZantrelMidiManager::EchoRoute::FindCCOfParameter(int32_t inSlot, int32_t inModuleId, int32_t inParameterId)
{
    // The slot comes in counted from 0 and programs are counted from 1, so slot 0 asks for program
    // 1. The UC:: prefix is needed because this method's own name hides the free function.
    CProgramPreset* program = CPresetManager::GetProgram(inSlot + 1);
    return program ? UC::FindCCOfParameter(program->GetMidiMapping(), inModuleId, static_cast<uint32_t>(inParameterId)) : -1;
}

int32_t RackZantrelMidiManager::EchoRoute::GetSliceCtrlMidiChan(int32_t inSlot)
{
    return CPresetManager::GetSliceCtrlMidiChan(inSlot);
}

// Runs on the IO thread, as the manager's SendControlChange asserts. The numbers are cut to bytes,
// so the -1 of FindCCOfParameter would go out as 255 and has to be sorted out by the caller.
void RackZantrelMidiManager::EchoRoute::SendControlChange(int32_t inChannel, int32_t inController, int32_t inValue)
{
    mManager.SendControlChange(static_cast<uint8_t>(inChannel), static_cast<uint8_t>(inController),
                               static_cast<uint8_t>(inValue));
}

void RackZantrelMidiManager::ProcessDspUpdateCommand(const uint8_t* inPayload, int inLength)
{
    // The updater is optional in the constructor; without one the command is dropped silently.
    if (mDspUpdater)
        mDspUpdater->ProcessHostSysex(inPayload, inLength);
}

void RackZantrelMidiManager::ProcessHardwareTestRequest(const uint8_t* inPayload, int inLength)
{
    if (mHWTest)
        mHWTest->ProcessTestRequest(inPayload, inLength);
}

void RackZantrelMidiManager::ProcessFileTransferCommand(const uint8_t* inPayload, int inLength, uint8_t inCommand)
{
    mChunkMerger.ProcessFileTransferCommand(inPayload, inLength, inCommand);
}

void RackZantrelMidiManager::ProcessGetFactoryInfo(const uint8_t* inPayload, int inLength)
{
    // SetFactoryInfo gets no length, so the size has to be checked before the pointer is handed
    // on.
    if (inLength == kFactoryInfoSize)
        CGlobalSettings::SetFactoryInfo(inPayload);
}

bool RackZantrelMidiManager::CanCoalesceMidiEvent(uint32_t inEvent)
{
    if (MessageType(inEvent) != kControlChangeType)
        return true;
    for (uint8_t controller : kUnmergeableControllers)
        if (Controller(inEvent) == controller)
            return false;
    return true;
}

bool RackZantrelMidiManager::IsSameMidiEventTarget(uint32_t inEventA, uint32_t inEventB)
{
    if (MessageType(inEventA) != MessageType(inEventB))
        return false;
    return MessageType(inEventA) != kControlChangeType || Controller(inEventA) == Controller(inEventB);
}

// Null is tested before the free place, and a listener beyond the second is refused. Duplicates
// are not looked for: one added twice takes both places and hears each event twice.
void RackZantrelMidiManager::AddMidiListener(MidiListener* inMidiListener)
{
    if (!UC_ASSERT(inMidiListener != NULL) || !UC_ASSERT(mMidiListenerCount < kMaxMidiListeners)) {
        return;
    }
    mMidiListeners[mMidiListenerCount++] = inMidiListener;
}

void RackZantrelMidiManager::RemoveMidiListener(MidiListener* inMidiListener)
{
    if (!UC_ASSERT(inMidiListener != NULL)) {
        return;
    }
    for (int32_t i = 0; i < mMidiListenerCount; ++i) {
        if (mMidiListeners[i] == inMidiListener) {
            // The later listeners move down one place, which keeps the registration order and
            // leaves no gap below the count: removing A from A, B leaves B at index 0 and null at
            // index 1. Only the first match goes; an unknown listener changes nothing.
            for (int32_t j = i + 1; j < mMidiListenerCount; ++j) {
                mMidiListeners[j - 1] = mMidiListeners[j];
            }
            mMidiListeners[--mMidiListenerCount] = nullptr;
            return;
        }
    }
}

// Inline: the batch stays in registers.
inline RackZantrelMidiManager::RouteBatch RackZantrelMidiManager::BeginRouteBatch(int inSource) const
{
    // The last flag makes the routing post each channel message while a listener is registered,
    // whether or not a slot takes it.
    return {CPresetManager::GetMidiSlotRouting(), inSource == kMidiSourceUsb, mMidiListenerCount > 0};
}

bool RackZantrelMidiManager::IOThreadProcessMIDIEvent(uint32_t* ioEvent, int inSource)
{
    bool post = false;
    // The count returned can be ignored, since a batch of one is always used up, even when it ends
    // at a control change.
    IOThreadProcessMIDIEvents(ioEvent, &post, 1, inSource);
    return post;
}

// Returns how many events were handled, which can be fewer than inCount: with a control change at
// index 2 of five events it returns 3, and the caller has to come back with the rest. Entries of
// outPost beyond that number are not written.
int RackZantrelMidiManager::IOThreadProcessMIDIEvents(uint32_t* ioEvents, bool* outPost, int inCount, int inSource)
{
    // Under external control the words stay as received, nothing is posted and no activity is
    // marked.
    if (CPresetManager::IsExternalControl()) {
        for (int i = 0; i < inCount; ++i)
            outPost[i] = false;
        return inCount;
    }
    const RouteBatch batch = BeginRouteBatch(inSource);
    if (MidiTraceOn())
        return RouteTracedMidiEvents(ioEvents, outPost, inCount, batch);
    // The mode is chosen once here, so each version of the loop has it fixed at compile time.
    return batch.routing.mMultiMode ? RouteMidiEvents<true>(ioEvents, outPost, inCount, batch)
                                    : RouteMidiEvents<false>(ioEvents, outPost, inCount, batch);
}

// The batch's loop calls nothing until it ends (in a multi, nothing but the zones' routing); a
// control change ends it.
template <bool kMultiMode>
inline int RackZantrelMidiManager::RouteMidiEvents(uint32_t* ioEvents, bool* outPost, int inCount, const RouteBatch& inBatch)
{
    uint32_t marks = 0;
    for (int i = 0; i < inCount; ++i) {
        const uint32_t route = RouteMidiEvent<kMultiMode>(&ioEvents[i], inBatch, marks);
        // The control change itself counts as handled, hence i + 1. The marks gathered so far must
        // be stored on this exit too, or the events before it would light nothing.
        if (route & kRouteControlChange) {
            outPost[i] = FinishRoute(ioEvents[i], route);
            MarkActivity(marks);
            return i + 1;
        }
        outPost[i] = (route & kRoutePost) != 0;
    }
    MarkActivity(marks);
    return inCount;
}

// IOThreadProcessMIDIEvents with the MIDI trace on.
[[gnu::cold]] [[gnu::noinline]] int RackZantrelMidiManager::RouteTracedMidiEvents(uint32_t* ioEvents, bool* outPost,
                                                                                int inCount, RouteBatch inBatch)
{
    uint32_t marks = 0;
    int i = 0;
    while (i < inCount) {
        // RouteTracedMidiEvent gives back only the post flag, so the type is tested here to end
        // the batch at the same event as RouteMidiEvents does.
        const bool controlChange = ioEvents[i] >> 28 == kControlChangeType;
        outPost[i] = RouteTracedMidiEvent(&ioEvents[i], inBatch, marks);
        ++i;
        if (controlChange)
            break;
    }
    MarkActivity(marks);
    return i;
}

// The activity marks of a batch (bit 0: any event; bit k: slot k), spelled out.
void RackZantrelMidiManager::MarkActivity(uint32_t inMarks)
{
    // The five tests below are written by hand, so a change to kActivityMarks has to stop the
    // build until they are adapted.
    static_assert(kActivityMarks == 5, "one mark for all events, one a slot");
    // A message for slots 1 and 3 has the mask 0101, which gives the marks 1011: counters 0, 1 and
    // 3 restart at 4. Relaxed order is enough, as no other data is published through the counters.
    if (inMarks & 1u)
        mActivityTicks[0].store(kActivityTicks, std::memory_order_relaxed);
    if (inMarks & 2u)
        mActivityTicks[1].store(kActivityTicks, std::memory_order_relaxed);
    if (inMarks & 4u)
        mActivityTicks[2].store(kActivityTicks, std::memory_order_relaxed);
    if (inMarks & 8u)
        mActivityTicks[3].store(kActivityTicks, std::memory_order_relaxed);
    if (inMarks & 16u)
        mActivityTicks[4].store(kActivityTicks, std::memory_order_relaxed);
}

// One event: the word rewritten and its activity marks gathered in ioMarks; kRoutePost when the UI
// thread must see it, kRouteControlChange for a control change (the mapped parameters are left to
// FinishRoute).
template <bool kMultiMode>
[[gnu::always_inline]] inline uint32_t RackZantrelMidiManager::RouteMidiEvent(uint32_t* ioEvent, const RouteBatch& inBatch,
                                                                              uint32_t& ioMarks)
{
    const uint32_t word = *ioEvent;
    // Set before the status test, so system messages light the common mark as well.
    ioMarks |= 1u;
    const uint8_t status = static_cast<uint8_t>(word >> 24);
    // Words that are not channel messages leave unchanged and unposted, even with listeners
    // registered.
    if (status < 0x80 || status >= 0xF0)
        return 0;
    const uint8_t type = status >> 4;
    const uint8_t channel = status & 0x0F;
    const uint8_t data1 = static_cast<uint8_t>(word >> 16);
    const bool fromUsb = inBatch.fromUsb;
    // Cut to four bits because the mask has to fit the nibble below the type. For example
    // 0xB3407F00, hold on channel nibble 3, taken by slots 1 and 3, becomes 0xB5407F03.
    const uint32_t mask = inBatch.routing.SlotsInMode<kMultiMode>(channel, status & 0xF0, data1, !fromUsb) & 0x0F;
    ioMarks |= mask << 1;
    // Only a message some slot takes can need the UI thread beyond its listeners.
    bool uiMustSee = inBatch.listeners;
    // Program change and bank select need the UI thread only when they come over USB, the hold
    // pedal from either source. Other controllers are left to FinishRoute.
    if (mask != 0) {
        if (type == kProgramChangeType)
            uiMustSee = uiMustSee || fromUsb;
        else if (type == kControlChangeType)
            uiMustSee = uiMustSee || (data1 == kBankSelectController && fromUsb) || data1 == kHoldController;
    }
    // type | slot mask | data 1 | data 2 | channel: the status's channel moves to the low byte.
    *ioEvent = (word & 0xF0FFFF00u) | mask << 24 | channel;
    // Both flags can be set together: the hold pedal is posted and still ends the batch.
    return (uiMustSee ? kRoutePost : 0u) | (type == kControlChangeType ? kRouteControlChange : 0u);
}

// Whether the UI thread must see a routed event; a control change it need not see goes to the
// mapped parameters of its slots, and is posted when one took it.
inline bool RackZantrelMidiManager::FinishRoute(uint32_t inRouted, uint32_t inRoute)
{
    // A control change already due for the UI thread returns before the mapping, so mapped
    // parameters are not set from here while a listener is registered.
    if (inRoute & kRoutePost)
        return true;
    if (!(inRoute & kRouteControlChange))
        return false;
    return ApplyMappedControlChange(static_cast<uint8_t>(inRouted >> 16), static_cast<uint8_t>(inRouted >> 8),
                                    (inRouted >> 24) & 0x0F);
}

// The event with the MIDI trace on: the word received, then what the routing made of a channel message.
[[gnu::cold]] [[gnu::noinline]] bool RackZantrelMidiManager::RouteTracedMidiEvent(uint32_t* ioEvent, const RouteBatch& inBatch,
                                                                                uint32_t& ioMarks)
{
    // Kept and printed first, because the routing overwrites the word in place.
    const uint32_t word = *ioEvent;
    std::printf("MIDI Event = %08X\n", word);
    const uint8_t status = static_cast<uint8_t>(word >> 24);
    const bool channelMessage = status >= 0x80 && status < 0xF0;
    const uint32_t route = inBatch.routing.mMultiMode ? RouteMidiEvent<true>(ioEvent, inBatch, ioMarks)
                                                      : RouteMidiEvent<false>(ioEvent, inBatch, ioMarks);
    const bool result = FinishRoute(*ioEvent, route);
    const uint32_t routed = *ioEvent;
    if (channelMessage && MidiTraceOn())
        std::printf("  >IOThreadProcessMIDIEvent() - chnl midi msg rcvd\n  >  midi_channel = %u\n  >  data1 = %u\n"
                    "  >  data2 = %u\n  >>>calculated prog mask is 0x%02X\n  >Reformatted MIDI event with mask = 0x%08X\n\n",
                    routed & 0x0F, (routed >> 16) & 0xFF, (routed >> 8) & 0xFF, (routed >> 24) & 0x0F, routed);
    return result;
}

// Sets the parameter mapped to the controller in each slot of the mask and returns true when at
// least one was set, which makes FinishRoute post the event. A slot that fails one of the tests is
// skipped without holding up the others.
bool RackZantrelMidiManager::ApplyMappedControlChange(uint8_t inController, uint8_t inValue, uint32_t inSlotMask)
{
    if (MidiSetting(kMappedCCIndex) == 0 || !IsAssignableCC(inController))
        return false;
    bool taken = false;
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        CProgramPreset* program = CPresetManager::GetProgram(slot);
        // Slots count from 1 and mask bits from 0, so slot 3 is bit 2.
        if (!(inSlotMask & (1u << (slot - 1))) || !program)
            continue;
        const MidiCCEntry entry = program->GetMidiMapping().mEntries[inController];
        if (entry.GetInstance() == kUnsetByte || entry.GetKind() == kUnsetByte || entry.GetLevel() == kUnsetByte ||
            entry.GetLevel() == kNotMappedLevel)
            continue;
        const int32_t module = CPresetManager::GetModuleId(entry.GetLevel(), static_cast<ModuleKind>(entry.GetKind()),
                                                           entry.GetInstance());
        // The kind stored with the mapping must equal the kind of the module now in the slot;
        // otherwise the entry could set a parameter of a different module.
        if (entry.GetResolvedKind() != static_cast<uint8_t>(CPresetManager::GetModuleKind(slot, module, true)))
            continue;
        UIParameterManager* parameters = UIParameterManager::GetInstance();
        UIParameter* parameter =
            parameters ? parameters->GetUIParameter(slot, module, static_cast<int32_t>(entry.GetParameterWord())) : nullptr;
        if (!parameter)
            continue;
        const int32_t min = parameter->GetMin();
        // Spreads 0 to 127 over the range, both ends included, and rounds down: for 0 to 100, a
        // value of 64 gives 101 * 64 / 128 = 50 and 127 gives 100.
        const int32_t value = (parameter->GetMax() - min + 1) * inValue / 128 + min;
        parameter->SetValueFromIO(static_cast<int16_t>(value), 0, 0, false, true);
        taken = true;
    }
    return taken;
}

void RackZantrelMidiManager::UIThreadProcessMIDIEvent(uint32_t inEvent)
{
    // Listeners come before the type test and get the routed word, with the slot mask in the
    // second nibble and the channel in the low byte.
    for (int32_t i = 0; i < mMidiListenerCount; ++i) {
        mMidiListeners[i]->OnMidiEvent(inEvent);
    }
    const uint32_t type = MessageType(inEvent);
    if (type < 0x8 || type > 0xE)
        return;
    // The hold pedal goes by this slot mask, bank select and program change by the channel.
    const uint32_t mask = (inEvent >> 24) & 0x0F;
    const uint8_t channel = static_cast<uint8_t>(inEvent & 0x0F);
    const uint8_t data1 = static_cast<uint8_t>(inEvent >> 16);
    const uint8_t data2 = static_cast<uint8_t>(inEvent >> 8);
    if (type == kControlChangeType && data1 == kBankSelectController) {
        // The setting counts channels from 1 and the word from 0, so channel 0 matches a setting
        // of 1. The bank is only remembered; the next program change on this channel uses it up.
        if (MidiSetting(kProgramChangeIndex) != 0 && channel + 1 == MidiSetting(kGlobalChannelIndex))
            mBankSelect = data2;
    } else if (type == kControlChangeType && data1 == kHoldController) {
        ProcessHold(mask, data2);
    } else if (type == kProgramChangeType) {
        ProcessProgramChange(channel, data1);
    }
}

void RackZantrelMidiManager::ProcessHold(uint32_t inSlotMask, uint8_t inValue)
{
    const uint16_t flag = inValue > kHoldOnAbove ? 1 : 0;
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        CProgramPreset* program = CPresetManager::GetProgram(slot);
        if ((inSlotMask & (1u << (slot - 1))) && program)
            program->SetHoldFlag(flag);
    }
    // The LED is refreshed after the loop, when the flags are set, and only if the current slot
    // was among those addressed.
    if (inSlotMask & (1u << (CPresetManager::GetCurrentSlot() - 1)))
        LedMgr::GetInstance()->UpdateHoldLed();
}

void RackZantrelMidiManager::ProcessProgramChange(uint8_t inChannel, uint8_t inProgram)
{
    if (MidiSetting(kProgramChangeIndex) == 0 || inChannel + 1 != MidiSetting(kGlobalChannelIndex))
        return;
    const int32_t program = inProgram > kMaxProgramChange ? kMaxProgramChange : inProgram;
    int32_t preset = 0;
    // -1 means that no bank is waiting, since 0 is a real bank. Bank 3 with program 120 gives 99 +
    // 300 = 399. Without a bank select the hundred of the loaded preset stays: at preset 256,
    // program 7 gives 207.
    if (mBankSelect != -1) {
        preset = program + kPresetsPerBank * mBankSelect;
        mBankSelect = -1;
    } else {
        preset = program + kPresetsPerBank * (CPresetManager::sCurrentPresetNumber.load() / kPresetsPerBank);
    }
    const int32_t preset_to_load = preset;
    if (!UC_ASSERT(preset_to_load >= 0))
        return;
    SetProgramChangeTarget(preset_to_load);
}

void RackZantrelMidiManager::SetProgramChangeTarget(int32_t inPreset)
{
    // A number out of range is ignored and leaves an earlier pending change armed; bank 127, for
    // instance, would lead to 12700 or more.
    if (inPreset < PresetManagerDef::GetFactoryProgramStart() || inPreset > PresetManagerDef::GetUserMultiEnd())
        return;
    mProgramChangePreset = inPreset;
    if (CPresetBar* bar = PageManager::GetInstance()->GetPresetBar())
        bar->ShowPendingPreset(inPreset);
    // Each new target restarts the count, so of several quick changes only the last one loads.
    mProgramChangeTicks = kProgramChangeDelayTicks;
    UIHeartBeatManager* heartBeat = UIHeartBeatManager::GetInstance();
    if (!heartBeat->IsRegistered(this))
        heartBeat->AddListener(this);
}

void RackZantrelMidiManager::CancelProgramChange()
{
    // Both fields go together: 0 stops the countdown, and -1 makes SelectNextPreset start from the
    // loaded preset again.
    mProgramChangeTicks = 0;
    mProgramChangePreset = -1;
}

void RackZantrelMidiManager::OnUIHeartBeat()
{
    CPresetBar* bar = PageManager::GetInstance()->GetPresetBar();
    for (int index = 0; index < kActivityMarks; ++index) {
        std::atomic<uint8_t>& ticks = mActivityTicks[index];
        const uint8_t count = ticks.load(std::memory_order_relaxed);
        if (count == 0)
            continue;
        ticks.store(static_cast<uint8_t>(count - 1), std::memory_order_relaxed);
        // The counter falls 3, 2, 1, 0 after an event, and the mark is switched off at 0. Counting
        // goes on without a bar, so no stale mark appears later.
        if (bar != nullptr)
            bar->SetMidiActivity(index, count - 1 != 0);
    }
    // Zero means nothing is armed and must be tested before the decrement, which would otherwise
    // run below zero. Armed at 4, the load comes on the fourth tick.
    if (mProgramChangeTicks == 0 || --mProgramChangeTicks != 0)
        return;
    if (!UC_ASSERT(mProgramChangePreset != -1))
        return;
    const int32_t preset = mProgramChangePreset;
    // Cleared before the load, so that during it no change counts as pending any more.
    mProgramChangePreset = -1;
    CPresetManager::LoadPreset(preset, 1);
}

// Programs and multis keep their UID at different offsets, so the number decides both the table
// and the offset. A preset without info counts as empty.
bool RackZantrelMidiManager::IsEmptyPreset(int32_t inNumber) const
{
    const bool multi = inNumber >= PresetManagerDef::GetFactoryMultiStart();
    const uint8_t* info = multi ? CPresetManager::GetMultiInfo(inNumber) : CPresetManager::GetProgramInfo(inNumber);
    return !info || IsEmptyUID(info + (multi ? kMultiInfoUID : kProgramInfoUID));
}

void RackZantrelMidiManager::SelectNextPreset(int32_t inStep, bool inIncludeMultis, bool inSkipEmpty, bool inWrap)
{
    const int32_t low = PresetManagerDef::GetFactoryProgramStart();
    const int32_t high = inIncludeMultis ? PresetManagerDef::GetUserMultiEnd() : PresetManagerDef::GetUserProgramEnd();
    // Passing an end jumps to the opposite end instead of carrying the rest over: with 1255 as the
    // upper end, 1250 + 10 gives the lowest number with wrap and 1255 without.
    const auto bound = [&](int32_t inNumber) {
        if (inStep > 0 && inNumber > high)
            return inWrap ? low : high;
        if (inStep < 0 && inNumber < low)
            return inWrap ? high : low;
        return inNumber;
    };
    // Starting from a pending choice lets quick steps add up: three steps of +1 from preset 10
    // reach 13 before anything loads.
    const int32_t base = mProgramChangePreset != -1 ? mProgramChangePreset : CPresetManager::sCurrentPresetNumber.load();
    int32_t number = bound(base + inStep);
    if (!inSkipEmpty) {
        SetProgramChangeTarget(number);
        return;
    }
    // The full step is taken once; from there the search for a filled preset goes one by one in
    // the same direction. A step of +10 from 20 tries 30, then 31, 32 and so on.
    const int32_t direction = inStep < 0 ? -1 : 1;
    // Limited to the size of the range, so the search ends even when all presets are empty; then
    // no new target is set.
    for (int32_t visited = 0; visited <= high - low; ++visited) {
        if (!IsEmptyPreset(number)) {
            SetProgramChangeTarget(number);
            return;
        }
        const int32_t next = bound(number + direction);
        if (next == number)
            return;  // the bound without wrap
        number = next;
    }
}

void RackZantrelMidiManager::SendControlChange(uint8_t inChannel, uint8_t inController, uint8_t inValue)
{
    UC_ASSERT_IO_THREAD();
    // The channel counts from 0, so channel 2 gives the status 0xB2. Controller and value are sent
    // as they come and have to be 127 or less.
    const uint8_t message[3] = {static_cast<uint8_t>(0xB0 | (inChannel & 0x0F)), inController, inValue};
    SendOnLink(IODRIVER_USB_LINK, message, sizeof(message), true);
}

}  // namespace UC
