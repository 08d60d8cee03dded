// MIDI CC mappings: the files, the list of their headers and the entries of a program's mapping.
#include "HighLevel/MidiMapping.h"

#include <cstdio>
#include <cstring>
#include <mutex>

#include "Generated/KALVEX/ModulesConf.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset_ByteSink.h"
#include "HighLevel/PageManager.h"
#include "HighLevel/SettingsFileWriter.h"
#include "LowLevel/ReportAssert.h"
#include "Platform/Paths.h"

namespace UC {
namespace {

// Loads, saves and edits the table that binds MIDI control changes to program parameters. A load
// reads a whole file into local buffers and then writes the entries into the caller's mapping; a
// save goes the other way and afterwards rebuilds the header list from the files. The list in
// memory answers name and slot questions without opening a mapping file, so InitMidiMappings has
// to run before those are asked. Entries are shared with the IO thread, and edits and lookups take
// one short lock.
constexpr int32_t kHeaderBytes = static_cast<int32_t>(sizeof(MidiMappingHeader));
constexpr int32_t kBackupMapping = 16;
constexpr const char* kListPath = "/mnt/DataFiles/MidiMappings/MidiMappingList";
constexpr const char* kBackupPath = "/mnt/DataFiles/MidiMappingBackupFile";

// Headers by mapping number, all zero (unused, empty names) until the list is loaded or rebuilt.
MidiMappingHeader sMappingList[kMidiMappingCount];

struct CCName
{
    int32_t mCC;
    const char* mName;
};

constexpr CCName kCCNames[] = {
    {0, "Bank Select (x 100 + PC => Sound Select)"},
    {1, "Mod Wheel => Available as a Mod source"},
    {33, "Mod Wheel => Available as a Mod source"},
    {4, "Expr. Pedal => Available as a Mod source"},
    {36, "Expr. Pedal => Available as a Mod source"},
    {6, "<Reserved> DataEntry Coarse"},
    {16, "<Reserved> Ribbon Coarse (KBD)"},
    {38, "<Reserved> DataEntry Fine"},
    {48, "<Reserved> Ribbon Fine (KBD)"},
    {49, "<Reserved> Ribbon Gate (KBD)"},
    {64, "Damper Pedal => Works like \"Hold\" switch"},
    {98, "<Reserved> NRPN LSB"},
    {99, "<Reserved> NRPN MSB"},
    {100, "<Reserved> RPN LSB"},
    {101, "<Reserved> RPN MSB"},
    {120, "All Sound Off"},
    {123, "All Notes Off"},
    {121, "<Reserved>"},
    {122, "<Reserved>"},
    {124, "<Reserved>"},
    {125, "<Reserved>"},
    {126, "<Reserved>"},
    {127, "<Reserved>"},
};

// These are the numbers below 120 that have a row in kCCNames; IsAssignableCC covers 120 to 127 by
// range.
constexpr int32_t kNotAssignable[] = {0, 1, 4, 6, 16, 33, 36, 38, 48, 49, 64, 98, 99, 100, 101};

bool IsMappingNumber(int32_t inNumber)
{
    return inNumber >= 0 && inNumber < kMidiMappingCount;
}

void MappingPath(int32_t inNumber, char* outPath, size_t inSize)
{
    std::snprintf(outPath, inSize, "%sMidiMappings/MidiMapping%d.kmm", "/mnt/DataFiles/", static_cast<int>(inNumber));
}

// The low four bytes are FF and the parameter word is 0, so IsAssigned, which looks at the low
// half only, answers false.
constexpr MidiCCEntry kUnassigned = {0xFFFFFFFFu};

// The entries of a mapping file or backup: 1024 bytes as they are, fewer as the older 4-byte layout
// (entries the bytes do not reach stay unassigned).
void ReadEntries(const uint8_t* inBytes, int32_t inCount, MidiCCEntry (&outEntries)[kMidiCCCount])
{
    // The size alone tells the layouts apart: exactly 1024 bytes is 128 entries of 8, and any
    // other count is taken as 4-byte entries.
    if (inCount == kMidiMappingEntryBytes) {
        for (int32_t cc = 0; cc < kMidiCCCount; ++cc)
            outEntries[cc] = MidiCCEntry::FromBytes(inBytes + 8 * cc);
        return;
    }
    // The conversion reads 512 bytes whatever the count is, so the buffer must be at least that
    // long; entries made from bytes past the count are dropped below.
    MidiCCMapping converted{};
    ConvertOldMidiMapping(inBytes, converted);
    // An old entry counts only when all four of its bytes were read: with 510 bytes, CC 126 ends
    // at 508 and is kept, CC 127 would end at 512 and stays unassigned.
    for (int32_t cc = 0; cc < kMidiCCCount; ++cc)
        outEntries[cc] = 4 * cc + 4 <= inCount ? converted.mEntries[cc] : kUnassigned;
}

// A header read from disk: its name cut to its field, so that it is always a text.
void CutName(MidiMappingHeader& ioHeader)
{
    ioHeader.mName[kMidiMappingNameSize - 1] = '\0';
}

// Reads a mapping file: its header and entries. False when missing or unused (then nothing is kept).
bool ReadMappingFile(int32_t inNumber, MidiMappingHeader& outHeader, MidiCCEntry (&outEntries)[kMidiCCCount])
{
    char path[96];
    MappingPath(inNumber, path, sizeof path);
    uint8_t bytes[kMidiMappingFileBytes];
    const int32_t count = ReadFileBytes(path, bytes, kMidiMappingFileBytes);
    // A failed read and a file too short for its header both end here, before outHeader is
    // touched.
    if (count < kHeaderBytes)
        return false;
    std::memcpy(&outHeader, bytes, kHeaderBytes);
    CutName(outHeader);
    if (!outHeader.IsUsed())
        return false;
    ReadEntries(bytes + kHeaderBytes, count - kHeaderBytes, outEntries);
    return true;
}

void SetName(MidiMappingHeader& ioHeader, const char* inName)
{
    // Zeroing the whole field first ends the name and keeps stale bytes out of the file; at most
    // 15 characters are copied, and a null name gives an empty one.
    std::memset(ioHeader.mName, 0, sizeof ioHeader.mName);
    if (inName != nullptr)
        std::memcpy(ioHeader.mName, inName, strnlen(inName, sizeof ioHeader.mName - 1));
}

// The IO thread reads entries while the UI thread writes them. A 64-bit atomic is not whole on the
// ARM core (its runtime reads the two halves apart), and a reader spinning on a sequence count could
// starve the writer it preempted on the board's one CPU: a short lock keeps each entry whole.
std::mutex sEntryLock;

// Takes no lock itself: the caller must hold sEntryLock, which lets WriteAllEntries store 128
// entries under one taking.
void StoreEntry(MidiCCEntry& outEntry, const MidiCCEntry& inValue)
{
    __atomic_store_n(&outEntry.mPacked, inValue.mPacked, __ATOMIC_RELAXED);
}

void WriteEntry(MidiCCEntry& outEntry, const MidiCCEntry& inValue)
{
    std::lock_guard<std::mutex> lock(sEntryLock);
    StoreEntry(outEntry, inValue);
}

// Every entry of the mapping under one taking of the lock (a load writes whole mappings, and on the
// ARM core each taking costs a few hundred cycles); null: every entry unassigned.
void WriteAllEntries(MidiCCMapping& ioMapping, const MidiCCEntry* inValues)
{
    std::lock_guard<std::mutex> lock(sEntryLock);
    for (int32_t cc = 0; cc < kMidiCCCount; ++cc)
        StoreEntry(ioMapping.mEntries[cc], inValues != nullptr ? inValues[cc] : kUnassigned);
}

// Builds the eight bytes a binding is stored as. Both kinds are asked for the current slot, so the
// same module id can give another entry after the slot changes; AssignCC and FindCCOfParameter
// share this so that their entries compare equal.
MidiCCEntry EntryOf(int32_t inModuleId, uint32_t inParameterWord)
{
    const int32_t slot = CPresetManager::GetCurrentSlot();
    uint8_t bytes[8];
    bytes[0] = static_cast<uint8_t>(CPresetManager::GetModuleKind(slot, inModuleId, false));
    bytes[1] = static_cast<uint8_t>(CPresetManager::GetModuleInstance(inModuleId));
    bytes[2] = static_cast<uint8_t>(CPresetManager::GetModuleLevel(inModuleId));
    bytes[3] = static_cast<uint8_t>(CPresetManager::GetModuleKind(slot, inModuleId, true));
    SetLE32(bytes + 4, inParameterWord);
    return MidiCCEntry::FromBytes(bytes);
}

}  // namespace

// A number without a row is not necessarily blocked: CC 7 gets the fallback text here, yet
// IsAssignableCC accepts it.
const char* GetCCName(int32_t inCC)
{
    for (const CCName& row : kCCNames)
        if (row.mCC == inCC)
            return row.mName;
    return "<reserved>";
}

bool IsAssignableCC(int32_t inCC)
{
    if (inCC >= 120 && inCC <= 127)
        return false;
    for (int32_t cc : kNotAssignable)
        if (cc == inCC)
            return false;
    return true;
}

bool IsFactoryMidiMapping(int16_t inNumber)
{
    // Numbers 0 to 15 are the factory mappings, just below kFirstUserMidiMapping; a negative
    // number also answers true.
    return inNumber <= 15;
}

const char* GetMidiMappingName(int32_t inNumber)
{
    // The pointer leads into the list itself, so its text changes when the list is loaded, rebuilt
    // or saved to.
    return IsMappingNumber(inNumber) ? sMappingList[inNumber].mName : nullptr;
}

bool IsMidiMappingSlotUsed(int32_t inNumber)
{
    return IsMappingNumber(inNumber) && sMappingList[inNumber].IsUsed();
}

// Searches the user range 16 to 63 only, so a factory mapping is never offered. When no slot there
// is free the answer is 16, the same as when 16 is free; IsMidiMappingSlotUsed tells the two
// apart.
int32_t FindFreeMidiMappingSlot()
{
    for (int32_t n = kFirstUserMidiMapping; n < kMidiMappingCount; ++n)
        if (GetLE16(sMappingList[n].mUsed) == 0)
            return n;
    return kFirstUserMidiMapping;
}

void InitMidiMappings()
{
    LoadMidiMappingList();
}

void LoadMidiMappingList()
{
    // Zeroed up front because a short read fills only the start: 180 bytes give ten headers of 18,
    // and the other 54 stay unused.
    uint8_t bytes[kMidiMappingListBytes] = {};
    const int32_t count = ReadFileBytes(kListPath, bytes, kMidiMappingListBytes);
    // Only a failed read causes a rebuild from the mapping files; an empty list file is accepted
    // as 64 unused headers.
    if (count < 0) {
        RebuildMidiMappingList();
        return;
    }
    // A short list keeps empty headers for the mappings it does not reach.
    std::memcpy(sMappingList, bytes, kMidiMappingListBytes);
    for (MidiMappingHeader& header : sMappingList)
        CutName(header);
}

void RebuildMidiMappingList()
{
    for (int32_t n = 0; n < kMidiMappingCount; ++n) {
        char path[96];
        MappingPath(n, path, sizeof path);
        uint8_t header[kHeaderBytes] = {};
        // A partial header is thrown away whole, so a missing or truncated file becomes an unused
        // slot with an empty name.
        if (ReadFileBytes(path, header, kHeaderBytes) != kHeaderBytes)
            std::memset(header, 0, sizeof header);
        std::memcpy(&sMappingList[n], header, kHeaderBytes);
        CutName(sMappingList[n]);
    }
    WriteWholeFile(kListPath, sMappingList, sizeof sMappingList);
}

// Only the number and header are reset; the entries stay, and ClearMidiMapping is the call that
// empties them.
void ResetMidiMappingNumber(MidiCCMapping& ioMapping)
{
    ioMapping.mNumber = 0;
    ioMapping.mHeader.SetUsed(0);
    ioMapping.mHeader.mName[0] = '\0';
}

void ClearMidiMapping(MidiCCMapping& ioMapping)
{
    WriteAllEntries(ioMapping, nullptr);
}

void ConvertOldMidiMapping(const uint8_t* inOld, MidiCCMapping& outMapping)
{
    MidiCCEntry entries[kMidiCCCount];
    for (int32_t cc = 0; cc < kMidiCCCount; ++cc) {
        const uint8_t* old = inOld + 4 * cc;
        // The old layout has one kind byte, used here for both kinds, and a one-byte parameter: 05
        // 01 02 07 becomes 05 01 02 05 07 00 00 00, parameter word 7. An old FF FF FF FF still
        // counts as unassigned, since its first four bytes stay FF.
        const uint8_t bytes[8] = {old[0], old[1], old[2], old[0], old[3], 0, 0, 0};
        entries[cc] = MidiCCEntry::FromBytes(bytes);
    }
    WriteAllEntries(outMapping, entries);
}

bool LoadMidiMapping(MidiCCMapping& ioMapping, int32_t inNumber, uint8_t* ioProgramMappingByte)
{
    // A refused number clears the entries but leaves the mapping's number, its header and the
    // program's byte as they were.
    if (!IsMappingNumber(inNumber)) {
        ClearMidiMapping(ioMapping);
        return false;
    }
    // From here the program and the mapping take the number even if the file turns out missing or
    // unused, so a later ReloadMidiMapping tries the same number again.
    if (ioProgramMappingByte != nullptr)
        *ioProgramMappingByte = static_cast<uint8_t>(inNumber);
    ioMapping.mNumber = static_cast<int16_t>(inNumber);
    MidiCCEntry entries[kMidiCCCount];
    MidiMappingHeader header{};
    const bool used = ReadMappingFile(inNumber, header, entries);
    std::memcpy(&ioMapping.mHeader, &header, sizeof header);
    // The local entries are filled only for a used mapping, so this check must come before they
    // are copied.
    if (!used) {
        ClearMidiMapping(ioMapping);
        return false;
    }
    WriteAllEntries(ioMapping, entries);
    return true;
}

bool ReloadMidiMapping(MidiCCMapping& ioMapping)
{
    return LoadMidiMapping(ioMapping, ioMapping.mNumber);
}

bool SaveMidiMapping(MidiCCMapping& ioMapping, int32_t inNumber, const char* inName, uint8_t* ioProgramMappingByte)
{
    if (!IsMappingNumber(inNumber))
        return false;
    // The new header stays local until the file is written, so a failed write leaves the mapping,
    // the list and the program's byte unchanged.
    MidiMappingHeader header{};
    header.SetUsed(1);
    SetName(header, inName);
    uint8_t bytes[kMidiMappingFileBytes];
    std::memcpy(bytes, &header, kHeaderBytes);
    // Each entry is fetched whole under the lock and placed at 18 + 8 * cc, so CC 7 starts at byte
    // 74 of the 1042.
    for (int32_t cc = 0; cc < kMidiCCCount; ++cc)
        ReadCCEntry(ioMapping, cc).ToBytes(bytes + kHeaderBytes + 8 * cc);
    char path[96];
    MappingPath(inNumber, path, sizeof path);
    if (!WriteWholeFile(path, bytes, sizeof bytes))
        return false;
    ioMapping.mHeader = header;
    sMappingList[inNumber] = header;
    // Must follow the write, because the rebuild reads every header back from its file, this one
    // included.
    RebuildMidiMappingList();
    ioMapping.mNumber = static_cast<int16_t>(inNumber);
    if (ioProgramMappingByte != nullptr)
        *ioProgramMappingByte = static_cast<uint8_t>(inNumber);
    PageManager::GetInstance()->ShowPage();
    return true;
}

bool SaveMidiMappingInPlace(MidiCCMapping& ioMapping)
{
    // One byte longer than the name field and zeroed, so the copy ends in a zero even if all 16
    // bytes are in use.
    char name[kMidiMappingNameSize + 1] = {};
    std::memcpy(name, ioMapping.mHeader.mName, kMidiMappingNameSize);
    return SaveMidiMapping(ioMapping, ioMapping.mNumber, name);
}

MidiCCEntry ReadCCEntry(const MidiCCMapping& inMapping, int32_t inCC)
{
    // CC 0 can be read although CCEntry, ClearCCEntry and AssignCC refuse it.
    if (inCC < 0 || inCC >= kMidiCCCount)
        return kUnassigned;
    std::lock_guard<std::mutex> lock(sEntryLock);
    return {__atomic_load_n(&inMapping.mEntries[inCC].mPacked, __ATOMIC_RELAXED)};
}

MidiCCEntry* CCEntry(MidiCCMapping& ioMapping, int32_t inCC)
{
    if (!UC_ASSERT_TEXT((inCC > 0) && (inCC < 128), "(inNumCC > 0) && (inNumCC < 128)"))
        return nullptr;
    // Gives direct access without the lock; ReadCCEntry is the way to read an entry the other
    // thread may be using.
    return &ioMapping.mEntries[inCC];
}

void ClearCCEntry(MidiCCMapping& ioMapping, int32_t inCC)
{
    if (!UC_ASSERT_TEXT(inCC > 0, "inNumCC > 0") || inCC >= kMidiCCCount)
        return;
    WriteEntry(ioMapping.mEntries[inCC], kUnassigned);
}

void AssignCC(MidiCCMapping& ioMapping, int32_t inCC, int32_t inModuleId, uint32_t inParameterWord)
{
    // Zero and negative numbers are reported through the assertion, while 128 and above are
    // ignored silently.
    if (!UC_ASSERT_TEXT(inCC > 0, "inNumCC > 0") || inCC >= kMidiCCCount)
        return;
    WriteEntry(ioMapping.mEntries[inCC], EntryOf(inModuleId, inParameterWord));
}

int32_t FindCCOfParameter(const MidiCCMapping& inMapping, int32_t inModuleId, uint32_t inParameterWord)
{
    // All eight bytes have to match, and the lowest matching CC wins if a parameter is bound
    // twice.
    const MidiCCEntry wanted = EntryOf(inModuleId, inParameterWord);
    for (int32_t cc = 0; cc < kMidiCCCount; ++cc)
        if (ReadCCEntry(inMapping, cc).mPacked == wanted.mPacked)
            return cc;
    return -1;
}

bool MidiMappingDiffersFromFile(const MidiCCMapping& inMapping, bool inDetailed)
{
    MidiCCEntry stored[kMidiCCCount];
    MidiMappingHeader header{};
    // Without a usable file the comparison is against an empty mapping: in the plain mode an
    // assigned entry in memory then counts as a difference, while in detail nothing is compared
    // and the answer is false.
    if (!IsMappingNumber(inMapping.mNumber) || !ReadMappingFile(inMapping.mNumber, header, stored))
        for (MidiCCEntry& entry : stored)
            entry = kUnassigned;
    for (int32_t cc = 0; cc < kMidiCCCount; ++cc) {
        const MidiCCEntry& entry = stored[cc];
        // In detail only the entries the file assigns count: none of their first four bytes is 0xFF.
        const bool compared = !inDetailed || (entry.Byte(0) != 0xFF && entry.Byte(1) != 0xFF &&
                                              entry.Byte(2) != 0xFF && entry.Byte(3) != 0xFF);
        if (compared && entry.mPacked != ReadCCEntry(inMapping, cc).mPacked)
            return true;
    }
    return false;
}

void ImportMidiMappingBackup(MidiCCMapping& ioMapping)
{
    uint8_t bytes[kMidiMappingEntryBytes];
    FILE* file = Platform::OpenFile(kBackupPath, "rb");
    if (file == nullptr)
        return;
    // An occupied slot 16 is never overwritten; the backup file then stays on disk and can be
    // imported once the slot is free.
    if (IsMidiMappingSlotUsed(kBackupMapping)) {
        std::fclose(file);
        return;
    }
    const int32_t count = static_cast<int32_t>(std::fread(bytes, 1, sizeof bytes, file));
    std::fclose(file);
    ReadEntries(bytes, count, ioMapping.mEntries);
    SaveMidiMapping(ioMapping, kBackupMapping, "Mapping Backup");
    // Removed directly: the path never goes through a shell.
    std::remove(Platform::HostPath(kBackupPath).c_str());
}

}  // namespace UC
