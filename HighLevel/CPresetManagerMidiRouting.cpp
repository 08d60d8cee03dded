// Which program slots take a MIDI event: the global channel in program mode; in multi mode each
// slot's keyboard zone (range, enables, channel, local) and its slice's control channel.
#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/PresetHeaderRecords.h"

namespace UC {
namespace {

constexpr uint32_t kAllSlots = 0x0F;

enum : int32_t
{
    kNoteOff = 0x80,
    kNoteOn = 0x90,
    kPolyAftertouch = 0xA0,
    kControlChange = 0xB0,
    kProgramChange = 0xC0,
    kChannelAftertouch = 0xD0,
    kPitchBend = 0xE0,
};

struct RoutingEvent
{
    int32_t mChannelNumber;  // 1..16
    int32_t mStatusType;
    int32_t mFirstData;
    bool mLocal;
};

// What decides one slot: its zone's words and its slice's control channel.
struct SlotView
{
    const int16_t* mZone;
    int16_t mCtrlChannel;

    bool Zone(int32_t inField) const { return mZone[inField] != 0; }
    bool ZoneChannel(const RoutingEvent& inEvent) const
    {
        return inEvent.mLocal || inEvent.mChannelNumber == mZone[kZoneMidiChannel];
    }
    bool Enabled(int32_t inEnable, const RoutingEvent& inEvent) const
    {
        return Zone(kZoneActive) && Zone(inEnable) && ZoneChannel(inEvent);
    }
};

// The controller enables; 0 for a controller that goes by the slice's control channel.
int32_t ControllerEnable(int32_t inController)
{
    switch (inController) {
    case 1:
    case 33: return kZoneEnModwheel;
    case 4: return kZoneEnExpression;
    case 16:
    case 48:
    case 49: return kZoneEnRibbon;
    case 64: return kZoneEnFootswitch;
    default: return 0;
    }
}

bool SlotTakesControl(const SlotView& inSlot, const RoutingEvent& inEvent)
{
    const int32_t enable = ControllerEnable(inEvent.mFirstData);
    if (enable != 0)
        return inSlot.Enabled(enable, inEvent);
    return inEvent.mLocal || inEvent.mChannelNumber == inSlot.mCtrlChannel;
}

bool SlotTakes(const SlotView& inSlot, const RoutingEvent& inEvent)
{
    switch (inEvent.mStatusType) {
    case kNoteOn:
    case kNoteOff: {
        // A local note's channel field holds the keyboard's octave shift; the IO driver zones the
        // key as received, before that shift, and so does this choice of slots.
        const int32_t note = inEvent.mFirstData;
        return inSlot.Zone(kZoneActive) && inSlot.mZone[kZoneLoNote] <= note && note <= inSlot.mZone[kZoneHiNote] &&
               inSlot.ZoneChannel(inEvent);
    }
    case kPolyAftertouch:
    case kChannelAftertouch: return inSlot.Enabled(kZoneEnAftertouch, inEvent);
    case kPitchBend: return inSlot.Enabled(kZoneEnPitchbend, inEvent);
    case kControlChange: return SlotTakesControl(inSlot, inEvent);
    case kProgramChange: return inEvent.mChannelNumber == inSlot.mCtrlChannel;
    default: return inSlot.ZoneChannel(inEvent);
    }
}

bool IsBankOrProgram(const RoutingEvent& inEvent)
{
    return inEvent.mStatusType == kProgramChange ||
           (inEvent.mStatusType == kControlChange && (inEvent.mFirstData == 0 || inEvent.mFirstData == 32));
}

// The zone record a slot's SLOT_ZONE entry names; null for none or a value beyond the four zones.
const int16_t* SlotZone(const CurrentMultiRecord& inMulti, int32_t inSlot)
{
    const int32_t zone = inMulti.mZonesChunk[kSlotZoneWord + inSlot];
    return (zone >= 1 && zone <= kZoneCount) ? inMulti.mZonesChunk + ZoneWord(zone - 1, 0) : nullptr;
}

// The slots of a multi an event reaches.
uint32_t MultiSlotsFor(const CurrentMultiRecord& inMulti, const RoutingEvent& inEvent, int32_t inGlobalChannel)
{
    uint32_t mask = 0;
    for (int32_t slot = 0; slot < TOTAL_SLICE_NUMBER; ++slot) {
        const int16_t* zone = SlotZone(inMulti, slot);
        if (CPresetManager::GetMultiSlotProgram(inMulti.mMultiInfo, slot) == -1 || zone == nullptr)
            continue;
        const SlotView view{zone, inMulti.mMultiChunk[MultiSliceWord(slot, kSliceCtrlMidiChan)]};
        if (inEvent.mLocal && !view.Zone(kZoneLocal))
            continue;
        // Bank select and program change on the global channel reach every slot.
        if (IsBankOrProgram(inEvent) && inEvent.mChannelNumber == inGlobalChannel)
            return kAllSlots;
        if (SlotTakes(view, inEvent))
            mask |= 1u << slot;
    }
    return mask;
}

}  // namespace

uint32_t CPresetManager::GetSlotsOfMulti(int32_t inChannel, int32_t inStatusType, int32_t inFirstData, bool inLocal,
                                         int32_t inGlobalChannel)
{
    return MultiSlotsFor(GetCurrentMulti(), RoutingEvent{inChannel + 1, inStatusType, inFirstData, inLocal}, inGlobalChannel);
}

uint32_t CPresetManager::GetSlotsOfZone(int32_t inZone)
{
    const CurrentMultiRecord& multi = GetCurrentMulti();
    uint32_t mask = 0;
    for (int32_t slot = 0; slot < TOTAL_SLICE_NUMBER; ++slot)
        if (GetMultiSlotProgram(multi.mMultiInfo, slot) != -1 && multi.mZonesChunk[kSlotZoneWord + slot] == inZone + 1)
            mask |= 1u << slot;
    return mask;
}

}  // namespace UC
