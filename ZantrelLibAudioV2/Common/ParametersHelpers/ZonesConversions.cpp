// The keyboard zones' block: the program slots' zones and note ranges, each zone's slot mask, control word and
// MIDI channel.
#include "ZantrelLibAudioV2/Common/ParametersHelpers/MultiZonesConversions.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParameterFields.h"

namespace UC {
namespace ParametersHelpers {
namespace {

using namespace ParameterFields;

constexpr int32_t kZoneCount = 4;
constexpr int32_t kSlotCount = 4;
constexpr int32_t kFirstZoneParameter = 3;
constexpr int32_t kZoneParameterStride = 12;
constexpr int32_t kFirstZoneWord = 10;  // the zone's first two words are not written
constexpr int32_t kZoneWordStride = 4;
constexpr int32_t kZoneControlWord = 2;  // from the zone's first word
constexpr int32_t kActiveOffset = 1;
constexpr int32_t kFirstSlotZoneParameter = 51;  // SLOT_ZONE 1; only 1..4 have a place in the block
constexpr int32_t kFirstSlotWord = 2;
constexpr int32_t kFirstMaskWord = 6;

constexpr int32_t kUnitChannel = 13;
constexpr int32_t kUnitSwitch = 9;
constexpr int32_t kUnitNote = 8;

uint32_t ChannelWord(int16_t inValue)
{
    return static_cast<uint32_t>(static_cast<int32_t>(inValue) - 1);
}

// In the order the whole block packs them.
constexpr ParameterRow kZoneRows[] = {
    BitField(kActiveOffset, kZoneControlWord, 0, 1, &StoredValueDisplay, kUnitSwitch),  // Active
    BitField(5, kZoneControlWord, 24, 1, &StoredValueDisplay, kUnitSwitch),             // EnAftertouch
    BitField(8, kZoneControlWord, 27, 1, &StoredValueDisplay, kUnitSwitch),             // EnExpression
    BitField(6, kZoneControlWord, 25, 1, &StoredValueDisplay, kUnitSwitch),             // EnPitchbend
    BitField(7, kZoneControlWord, 26, 1, &StoredValueDisplay, kUnitSwitch),             // EnModwheel
    BitField(10, kZoneControlWord, 28, 1, &StoredValueDisplay, kUnitSwitch),            // EnRibbon
    BitField(9, kZoneControlWord, 29, 1, &StoredValueDisplay, kUnitSwitch),             // EnFootswitch
    BitField(11, kZoneControlWord, 30, 2, &StoredValueDisplay, kUnitSwitch),            // Local
    BitField(4, kZoneControlWord, 1, 7, &StoredValueDisplay, kUnitNote),                // Transpose
    BitField(2, kZoneControlWord, 8, 8, &StoredValueDisplay, kUnitNote),                // LoNote
    BitField(3, kZoneControlWord, 16, 8, &StoredValueDisplay, kUnitNote),               // HiNote
    {0, 3, &ChannelWord, &StoredValueDisplay, kUnitChannel},                            // MidiChannel
};

GroupBase ZoneBase(int32_t inZone)
{
    return {kFirstZoneParameter + kZoneParameterStride * inZone, kFirstZoneWord + kZoneWordStride * inZone};
}

// Each zone's mask of the slots that play in it, and those slots' note bytes from the zone's range. A slot in no
// zone keeps its note bytes.
void RefreshSlots(ModuleDspBlock ioBlock)
{
    for (int32_t zone = 0; zone < kZoneCount; ++zone) {
        const int32_t maskWord = kFirstMaskWord + zone;
        const int32_t zoneControlByte = 4 * (ZoneBase(zone).mWord + kZoneControlWord);
        ioBlock.SetWord(maskWord, 0);
        for (int32_t slot = 0; slot < kSlotCount; ++slot) {
            const int32_t slotByte = 4 * (kFirstSlotWord + slot);
            if (ioBlock.Byte(slotByte) != zone + 1)
                continue;
            ioBlock.SetBits(maskWord, slot, 1, 1);
            ioBlock.SetByte(slotByte + 1, ioBlock.Byte(zoneControlByte + 1));
            ioBlock.SetByte(slotByte + 2, ioBlock.Byte(zoneControlByte + 2));
        }
    }
}

void ConvertSlotZone(int16_t inValue, int32_t inSlot, ParameterToDspResult& ioResult, ModuleDspBlock ioBlock)
{
    const int32_t slotWord = kFirstSlotWord + inSlot;
    ioBlock.SetByte(4 * slotWord, static_cast<uint8_t>(inValue));
    RefreshSlots(ioBlock);
    // The DSP gets the stored value; the note bytes and masks go with the next whole block.
    ioResult.Report(slotWord, IntegerWord(inValue));
    ioResult.SetDisplay(SoftSingle::FromInt(inValue), kUnitNote);
}

}  // namespace

void ZonePack(ModuleDspBlock inZoneBlock, const ConversionRecord& inRecord, int32_t inFirstParameter, int32_t)
{
    const GroupBase base{inFirstParameter, 0};
    WriteParameterRows(kZoneRows, inRecord, inZoneBlock, base);
}

void ZonesModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock, const ModuleToDspConversionTable&)
{
    for (int32_t zone = 0; zone < kZoneCount; ++zone)
        ZonePack(ioBlock.FromWord(ZoneBase(zone).mWord), inRecord, ZoneBase(zone).mParameter, zone);
    for (int32_t slot = 0; slot < kSlotCount; ++slot)
        ioBlock.SetByte(4 * (kFirstSlotWord + slot),
                        static_cast<uint8_t>(inRecord.Word(kFirstSlotZoneParameter + slot)));
    RefreshSlots(ioBlock);
}

void ZonesParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                         ModuleDspBlock ioBlock)
{
    int32_t zone = 0;
    int32_t offset = 0;
    if (inParameterIndex >= kFirstSlotZoneParameter && inParameterIndex < kFirstSlotZoneParameter + kSlotCount) {
        ConvertSlotZone(inValue, inParameterIndex - kFirstSlotZoneParameter, ioResult, ioBlock);
    } else if (SplitGroups(inParameterIndex, kFirstZoneParameter, kZoneParameterStride, kZoneCount, zone, offset)) {
        const GroupBase base = ZoneBase(zone);
        ConvertParameterRow(kZoneRows, inValue, inParameterIndex, ioResult, ioBlock, base);
        // Only a change of Active moves the slots; a note range waits for the next whole block.
        if (offset == kActiveOffset)
            RefreshSlots(ioBlock);
    }
}

}  // namespace ParametersHelpers
}  // namespace UC
