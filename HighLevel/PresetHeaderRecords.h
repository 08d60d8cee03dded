// The byte layout of the preset header records (a program's 64-byte header, a multi's 102-byte
// header) and of the multi's two chunks, as the header tables, the preset files and the MIDI routing
// read them.
#pragma once

#include <cstdint>

#include "SharedSources/ByteOrder.h"

namespace UC {

constexpr int32_t kPresetUIDBytes = 8;
constexpr int32_t kPresetUIDCounterOffset = 4;  // bytes 4..7 all 0xFF: an empty UID

// The program header record.
constexpr int32_t kProgramInfoSize = 64;
constexpr int32_t kProgramInfoName = 1;
constexpr int32_t kProgramInfoNameSize = 14;
constexpr int32_t kProgramInfoDesigner = 19;
constexpr int32_t kProgramInfoDesignerSize = 12;
constexpr int32_t kProgramInfoType = 31;
constexpr int32_t kProgramInfoSynthType = 32;
constexpr int32_t kProgramInfoProject = 36;
constexpr int32_t kProgramInfoProjectSize = 12;
constexpr int32_t kProgramInfoMidiMapping = 48;
constexpr int32_t kProgramInfoCost = 52;
constexpr int32_t kProgramInfoSequencerOn = 53;
constexpr int32_t kProgramInfoPattern = 54;
constexpr int32_t kProgramInfoBank = 55;
constexpr int32_t kProgramInfoUID = 56;
constexpr uint8_t kBlankFormatByte = 0x20;

// The multi header record.
constexpr int32_t kMultiInfoSize = 102;
constexpr int32_t kMultiInfoPrograms = 4;  // 16 bits per slot, -1 none
constexpr int32_t kMultiInfoValue12 = 12;
constexpr int32_t kMultiInfoByte14 = 14;
constexpr int32_t kMultiInfoByte15 = 15;
constexpr int32_t kMultiInfoName = 16;
constexpr int32_t kMultiInfoNameSize = 14;
constexpr int32_t kMultiInfoDesigner = 30;
constexpr int32_t kMultiInfoDesignerSize = 12;
constexpr int32_t kMultiInfoProject = 42;
constexpr int32_t kMultiInfoProjectSize = 12;
constexpr int32_t kMultiInfoBanks = 54;
constexpr int32_t kMultiInfoPatterns = 58;
constexpr int32_t kMultiInfoUID = 62;
constexpr int32_t kMultiInfoSlotUIDs = 70;

// The multi chunk's words (word n at bytes 2n), slice s = 0..3.
constexpr int32_t kMultiChunkWords = 40;
constexpr int32_t kMultiChunkValid = 3;
constexpr int32_t MultiSliceWord(int32_t inSlice, int32_t inField) { return 4 + 9 * inSlice + inField; }
enum MultiSliceField : int32_t
{
    kSliceValid = 0,
    kSliceProcessOrder = 1,
    kSlicePriority = 2,
    kSlicePolyphony = 3,
    kSliceMixLevel = 4,
    kSliceTranspose = 5,
    kSliceMuted = 6,
    kSlicePattern = 7,
    kSliceCtrlMidiChan = 8,
};

// The zones chunk's words, zone z = 0..3, and the slot-zone entries from word 51.
constexpr int32_t kZonesChunkWords = 67;
constexpr int32_t ZoneWord(int32_t inZone, int32_t inField) { return 3 + 12 * inZone + inField; }
enum ZoneField : int32_t
{
    kZoneMidiChannel = 0,
    kZoneActive = 1,
    kZoneLoNote = 2,
    kZoneHiNote = 3,
    kZoneTranspose = 4,
    kZoneEnAftertouch = 5,
    kZoneEnPitchbend = 6,
    kZoneEnModwheel = 7,
    kZoneEnExpression = 8,
    kZoneEnFootswitch = 9,
    kZoneEnRibbon = 10,
    kZoneLocal = 11,
};
constexpr int32_t kZoneCount = 4;
constexpr int32_t kSlotZoneWord = 51;
constexpr int32_t kSlotZoneEntries = 16;

// Chunk headers: level, version, instance, kind, size in words.
constexpr int32_t kChunkHeaderBytes = 6;
constexpr uint8_t kMultiChunkLevel = 2;
constexpr uint8_t kMultiChunkVersion = 3;
constexpr uint8_t kMultiChunkKind = 46;
constexpr uint8_t kZonesChunkLevel = 2;
constexpr uint8_t kZonesChunkVersion = 1;
constexpr uint8_t kZonesChunkKind = 10;

inline bool IsEmptyUID(const uint8_t* inUID)
{
    return GetLE32(inUID + kPresetUIDCounterOffset) == 0xFFFFFFFFu;
}

inline bool SameUID(const uint8_t* inA, const uint8_t* inB)
{
    return GetLE32(inA) == GetLE32(inB) && GetLE32(inA + 4) == GetLE32(inB + 4);
}

inline void SetEmptyUIDCounter(uint8_t* ioUID)
{
    SetLE32(ioUID + kPresetUIDCounterOffset, 0xFFFFFFFFu);
}

}  // namespace UC
