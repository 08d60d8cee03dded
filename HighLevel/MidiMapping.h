// MIDI CC mappings: which program parameter each control-change number sets, the 64 mapping files
// and the list file of their headers.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "SharedSources/ByteOrder.h"

namespace UC {

constexpr int32_t kMidiCCCount = 128;
constexpr int32_t kMidiMappingCount = 64;
constexpr int32_t kFirstUserMidiMapping = 16;
constexpr int32_t kMidiMappingNameSize = 16;
constexpr int32_t kMidiMappingEntryBytes = kMidiCCCount * 8;
constexpr int32_t kOldMidiMappingEntryBytes = kMidiCCCount * 4;

// One CC: the bound module's kind (as its id gives it), instance, level, kind resolved for the slot,
// then the parameter word as a little-endian u32. FF FF FF FF 00 00 00 00 is unassigned. The eight
// bytes are held as one 64-bit word (byte n in bits 8n..8n+7), written and read as one unit.
struct MidiCCEntry
{
    uint64_t mPacked;

    static MidiCCEntry FromBytes(const uint8_t* inBytes)
    {
        return {static_cast<uint64_t>(GetLE32(inBytes)) | static_cast<uint64_t>(GetLE32(inBytes + 4)) << 32};
    }
    void ToBytes(uint8_t* outBytes) const
    {
        SetLE32(outBytes, static_cast<uint32_t>(mPacked));
        SetLE32(outBytes + 4, static_cast<uint32_t>(mPacked >> 32));
    }
    uint8_t Byte(int32_t inIndex) const { return static_cast<uint8_t>(mPacked >> (8 * inIndex)); }
    uint8_t GetKind() const { return Byte(0); }
    uint8_t GetInstance() const { return Byte(1); }
    uint8_t GetLevel() const { return Byte(2); }
    uint8_t GetResolvedKind() const { return Byte(3); }
    uint32_t GetParameterWord() const { return static_cast<uint32_t>(mPacked >> 32); }
    bool IsAssigned() const { return (mPacked & 0xFFFFFFFFu) != 0xFFFFFFFFu; }
};
static_assert(sizeof(MidiCCEntry) == 8, "a CC entry is 8 bytes");

// The header of a mapping file and of each entry of the list file.
struct MidiMappingHeader
{
    uint8_t mUsed[2];
    char mName[kMidiMappingNameSize];

    bool IsUsed() const { return GetLE16(mUsed) == 1; }
    void SetUsed(uint16_t inUsed) { SetLE16(mUsed, inUsed); }
};
static_assert(sizeof(MidiMappingHeader) == 18, "a mapping header is 18 bytes");

// The mapping of a program in memory: the entries, the number, the header. The IO thread reads
// entries (ReadCCEntry) while the UI thread rewrites them: each entry is read and written whole.
struct MidiCCMapping
{
    MidiCCEntry mEntries[kMidiCCCount];
    int16_t mNumber;
    MidiMappingHeader mHeader;
};
static_assert(offsetof(MidiCCMapping, mNumber) == 1024 && offsetof(MidiCCMapping, mHeader) == 1026,
              "a mapping in memory: 1024 entry bytes, the number, the 18-byte header");

constexpr int32_t kMidiMappingFileBytes = static_cast<int32_t>(sizeof(MidiMappingHeader)) + kMidiMappingEntryBytes;
constexpr int32_t kMidiMappingListBytes = kMidiMappingCount * static_cast<int32_t>(sizeof(MidiMappingHeader));
static_assert(kMidiMappingFileBytes == 1042 && kMidiMappingListBytes == 1152, "mapping file sizes");

const char* GetCCName(int32_t inCC);
bool IsAssignableCC(int32_t inCC);

bool IsFactoryMidiMapping(int16_t inNumber);
// Null for a number outside 0..63.
const char* GetMidiMappingName(int32_t inNumber);
bool IsMidiMappingSlotUsed(int32_t inNumber);
int32_t FindFreeMidiMappingSlot();

void InitMidiMappings();
void LoadMidiMappingList();
void RebuildMidiMappingList();

void ResetMidiMappingNumber(MidiCCMapping& ioMapping);
void ClearMidiMapping(MidiCCMapping& ioMapping);
void ConvertOldMidiMapping(const uint8_t* inOld, MidiCCMapping& outMapping);

// Reads mapping n; true when a used mapping was read. A number outside 0..63 is refused (false,
// the mapping cleared). inProgramMappingByte, when given, receives n (the program's ProgramInfo byte 48).
bool LoadMidiMapping(MidiCCMapping& ioMapping, int32_t inNumber, uint8_t* ioProgramMappingByte = nullptr);
bool ReloadMidiMapping(MidiCCMapping& ioMapping);
// False when the number is outside 0..63 or the file cannot be written.
// With the owning program's header byte given, it takes the new number as well, so the program
// saved next names the mapping it now uses.
bool SaveMidiMapping(MidiCCMapping& ioMapping, int32_t inNumber, const char* inName,
                     uint8_t* ioProgramMappingByte = nullptr);
bool SaveMidiMappingInPlace(MidiCCMapping& ioMapping);

// The entry of a CC as one unit, for the IO thread; unassigned for a number outside 0..127.
MidiCCEntry ReadCCEntry(const MidiCCMapping& inMapping, int32_t inCC);
// The entry of CC 1..127; null (reported) for another number.
MidiCCEntry* CCEntry(MidiCCMapping& ioMapping, int32_t inCC);
void ClearCCEntry(MidiCCMapping& ioMapping, int32_t inCC);
void AssignCC(MidiCCMapping& ioMapping, int32_t inCC, int32_t inModuleId, uint32_t inParameterWord);
int32_t FindCCOfParameter(const MidiCCMapping& inMapping, int32_t inModuleId, uint32_t inParameterWord);

// The stored file is read into a work copy; the mapping in memory, its header included, is left as it is.
bool MidiMappingDiffersFromFile(const MidiCCMapping& inMapping, bool inDetailed);
void ImportMidiMappingBackup(MidiCCMapping& ioMapping);

}  // namespace UC
