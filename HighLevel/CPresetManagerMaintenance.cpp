// Maintenance of the preset library: fresh UIDs with the multis following, designer names from a
// list, factory programs and sequence patterns renumbered from lists. Files are copied and patched
// directly (no shell); every number and letter from a list is checked before it is used.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/MaintenanceList.h"
#include "HighLevel/PresetFiles.h"
#include "HighLevel/PresetHeaderRecords.h"
#include "HighLevel/SequenceManager.h"
#include "HighLevel/SettingsFileWriter.h"
#include "LowLevel/ReportAssert.h"
#include "Platform/Paths.h"

#include <sys/stat.h>

namespace UC {
namespace {

constexpr const char* kDesignerList = "Designer.csv";
constexpr const char* kPresetList = "PresetList.csv";
constexpr const char* kSeqList = "SeqList.csv";
constexpr int32_t kProgramInfoInFile = CPresetManager::kProgramMagicSize;
constexpr int32_t kMultiInfoInFile = CPresetManager::kMultiMagicSize;
constexpr int32_t kSlots = 4;
constexpr int32_t kFactoryPrograms = 400;
constexpr int32_t kDesignerTextMax = 20;
constexpr int32_t kFactoryBanks = 8;
constexpr int32_t kBanks = 16;
constexpr int32_t kPatterns = 16;
constexpr int32_t kPatternRecordBytes = 318;
constexpr int32_t kProgramInfoByte53 = 53;
constexpr int32_t kResavedPrograms = 1000;
constexpr const char* kProject = "Zantrel";

std::string BackupProgramPath(int32_t inNumber)
{
    return std::string(kDataFilesRoot) + "/Programs/old/P" + std::to_string(inNumber);
}

std::string BankPath(int32_t inBank, bool inOld)
{
    return std::string(kDataFilesRoot) + (inOld ? "Seq/old/Seq" : "Seq/Seq") + static_cast<char>('A' + inBank) + ".kvx";
}

void MakeFolderFor(const std::string& inPath)
{
    const std::string host = Platform::HostPath(inPath);
    ::mkdir(host.substr(0, host.rfind('/')).c_str(), 0755);
}

// Writes inCount bytes at inOffset of an existing file, the file replaced whole; false when it
// cannot be read or is too short.
bool PatchFile(const std::string& inPath, int32_t inOffset, const uint8_t* inBytes, int32_t inCount)
{
    std::string bytes;
    if (!ReadWholeFile(inPath, &bytes) || bytes.size() < static_cast<size_t>(inOffset + inCount))
        return false;
    std::memcpy(&bytes[static_cast<size_t>(inOffset)], inBytes, static_cast<size_t>(inCount));
    return WriteWholeFile(inPath.c_str(), bytes.data(), bytes.size());
}

bool CopyFile(const std::string& inFrom, const std::string& inTo)
{
    std::string bytes;
    if (!ReadWholeFile(inFrom, &bytes))
        return false;
    MakeFolderFor(inTo);
    return WriteWholeFile(inTo.c_str(), bytes.data(), bytes.size());
}

// A patch that fails ends the operation with the assertion "file".
bool PatchProgramInfo(int32_t inNumber)
{
    const bool file = PatchFile(ProgramFilePath(inNumber), kProgramInfoInFile, ProgramHeaderRecord(inNumber), kProgramInfoSize);
    return UC_ASSERT(file);
}

bool PatchMultiInfo(int32_t inIndex)
{
    const bool file = PatchFile(MultiFilePath(inIndex), kMultiInfoInFile, MultiHeaderRecord(inIndex), kMultiInfoSize);
    return UC_ASSERT(file);
}

void NewUID(bool inZeroPrefix, uint8_t* outUID)
{
    CGlobalSettings::GenerateUID(outUID);
    if (inZeroPrefix)
        std::memset(outUID, 0, 4);
}

uint8_t* SlotUID(uint8_t* ioMultiInfo, int32_t inSlot)
{
    return ioMultiInfo + kMultiInfoSlotUIDs + kPresetUIDBytes * inSlot;
}

// The multis whose slots use a program take its new UID; false when a multi file failed.
bool FollowProgramUID(int32_t inProgram, const uint8_t* inOldUID, const uint8_t* inNewUID, bool inResetCounter)
{
    for (int32_t multi = 0; multi < CPresetManager::kMultiHeaderRecords; ++multi) {
        uint8_t* info = MultiHeaderRecord(multi);
        bool changed = false;
        for (int32_t slot = 0; slot < kSlots; ++slot) {
            if (CPresetManager::GetMultiSlotProgram(info, slot) != inProgram)
                continue;
            uint8_t* uid = SlotUID(info, slot);
            if (inResetCounter || std::memcmp(uid, inOldUID, kPresetUIDBytes) == 0) {
                std::memcpy(uid, inNewUID, kPresetUIDBytes);
                changed = true;
            }
        }
        if (changed && !PatchMultiInfo(multi))
            return false;
    }
    return true;
}

// "A3" -> bank 0, pattern 2; false for a letter outside A..P or a pattern outside 1..16.
bool ParsePattern(const std::string& inField, int32_t* outBank, int32_t* outPattern)
{
    int32_t pattern = 0;
    if (inField.size() < 2 || inField[0] < 'A' || inField[0] >= 'A' + kBanks ||
        !MaintenanceList::ParseNumber(inField.substr(1), &pattern) || pattern < 1 || pattern > kPatterns)
        return false;
    *outBank = inField[0] - 'A';
    *outPattern = pattern - 1;
    return true;
}

// Moves one pattern record from the old folder's bank file into the live bank file.
bool MovePatternRecord(int32_t inOldBank, int32_t inOldPattern, int32_t inNewBank, int32_t inNewPattern)
{
    std::string old;
    if (!ReadWholeFile(BankPath(inOldBank, true), &old) ||
        old.size() < static_cast<size_t>((inOldPattern + 1) * kPatternRecordBytes))
        return false;
    const uint8_t* record = reinterpret_cast<const uint8_t*>(old.data()) + inOldPattern * kPatternRecordBytes;
    return PatchFile(BankPath(inNewBank, false), inNewPattern * kPatternRecordBytes, record, kPatternRecordBytes);
}

// A file that starts with the program magic.
bool IsProgramFile(int32_t inNumber)
{
    std::string bytes;
    return ReadWholeFile(ProgramFilePath(inNumber), &bytes) &&
           bytes.compare(0, kProgramInfoInFile, kProgramMagic, kProgramInfoInFile) == 0;
}

}  // namespace

void CPresetManager::RegenerateUIDs(bool inZeroPrefix, bool inResetCounter)
{
    // A renumbering from 0 gives the UIDs the tables hold anew, in order.
    if (inResetCounter) {
        CGlobalSettings::ResetUIDCounter();
        WatchTableUIDs(false);
    }
    for (int32_t program = 0; program < kProgramHeaderRecords; ++program) {
        uint8_t* uid = ProgramHeaderRecord(program) + kProgramInfoUID;
        if (IsEmptyUID(uid))
            continue;
        uint8_t oldUID[kPresetUIDBytes];
        std::memcpy(oldUID, uid, sizeof oldUID);
        NewUID(inZeroPrefix, uid);
        if (!PatchProgramInfo(program) || !FollowProgramUID(program, oldUID, uid, inResetCounter)) {
            WatchTableUIDs(true);
            return;
        }
    }
    // The multi files keep their own old UID; the header table takes the new one.
    for (int32_t multi = 0; multi < kMultiHeaderRecords; ++multi) {
        uint8_t* uid = MultiHeaderRecord(multi) + kMultiInfoUID;
        if (!IsEmptyUID(uid))
            NewUID(inZeroPrefix, uid);
    }
    WatchTableUIDs(true);
    SaveProgramsHeaders();
    SaveMultiHeaders();
}

void CPresetManager::FixDesigners()
{
    MaintenanceList list;
    if (!list.Read(kDesignerList))
        return;
    for (const MaintenanceList::Line& line : list.Lines()) {
        int32_t multi = -1;
        if (!MaintenanceList::ParseNumber(line[0], &multi) || multi >= kMultiHeaderRecords || line.size() < 2) {
            UC_ASSERT_TEXT(false, "multi_index < 256");
            continue;
        }
        std::string designer = line[1];
        if (!UC_ASSERT_TEXT(designer.size() <= static_cast<size_t>(kDesignerTextMax), "designer_index < 20"))
            designer.resize(kDesignerTextMax);
        uint8_t* info = MultiHeaderRecord(multi);
        std::memset(info + kMultiInfoDesigner, 0, kMultiInfoDesignerSize);
        std::strncpy(reinterpret_cast<char*>(info + kMultiInfoDesigner), designer.c_str(), kMultiInfoDesignerSize - 1);
        std::memset(info + kMultiInfoProject, 0, std::strlen(kProject) + 1);
        std::memcpy(info + kMultiInfoProject, kProject, std::strlen(kProject) + 1);
        if (!PatchMultiInfo(multi))
            return;
    }
}

void CPresetManager::RenumberPresetsFromList()
{
    MaintenanceList list;
    if (!list.Read(kPresetList))
        return;
    for (int32_t number = 0; number < kFactoryPrograms; ++number)
        CopyFile(ProgramFilePath(number), BackupProgramPath(number));
    std::vector<uint8_t> before(kMultiHeaderRecords * kMultiInfoSize);
    for (int32_t multi = 0; multi < kMultiHeaderRecords; ++multi)
        std::memcpy(&before[multi * kMultiInfoSize], MultiHeaderRecord(multi), kMultiInfoSize);
    for (const MaintenanceList::Line& line : list.Lines()) {
        int32_t oldNumber = -1;
        int32_t preset_new_number = -1;
        if (line.size() < 2 || !MaintenanceList::ParseNumber(line[0], &oldNumber) || oldNumber >= kFactoryPrograms ||
            !MaintenanceList::ParseNumber(line[1], &preset_new_number) || !UC_ASSERT(preset_new_number < 400))
            continue;
        CopyFile(BackupProgramPath(oldNumber), ProgramFilePath(preset_new_number));
        for (int32_t multi = 0; multi < kMultiHeaderRecords; ++multi) {
            bool changed = false;
            for (int32_t slot = 0; slot < kSlots; ++slot) {
                if (GetMultiSlotProgram(&before[multi * kMultiInfoSize], slot) != oldNumber)
                    continue;
                SetMultiSlotProgram(MultiHeaderRecord(multi), slot, preset_new_number);
                changed = true;
            }
            if (changed && !PatchMultiInfo(multi))
                return;
        }
    }
}

void CPresetManager::RenumberSequencesFromList()
{
    MaintenanceList list;
    if (!list.Read(kSeqList))
        return;
    for (int32_t bank = 0; bank < kFactoryBanks; ++bank)
        CopyFile(BankPath(bank, false), BankPath(bank, true));
    std::vector<uint8_t> before(kProgramHeaderRecords * kProgramInfoSize);
    for (int32_t program = 0; program < kProgramHeaderRecords; ++program)
        std::memcpy(&before[program * kProgramInfoSize], ProgramHeaderRecord(program), kProgramInfoSize);
    for (const MaintenanceList::Line& line : list.Lines()) {
        int32_t oldBank, oldPattern, newBank, newPattern;
        if (line.size() < 2 || !ParsePattern(line[0], &oldBank, &oldPattern) ||
            !ParsePattern(line[1], &newBank, &newPattern))
            continue;
        if (!MovePatternRecord(oldBank, oldPattern, newBank, newPattern))
            return;
        for (int32_t program = 0; program < kProgramHeaderRecords; ++program) {
            const uint8_t* old = &before[program * kProgramInfoSize];
            const bool unused = old[kProgramInfoBank] == 0 && old[kProgramInfoPattern] == 0 && old[kProgramInfoByte53] == 0;
            if (unused || old[kProgramInfoBank] != oldBank || old[kProgramInfoPattern] != oldPattern)
                continue;
            uint8_t* record = ProgramHeaderRecord(program);
            record[kProgramInfoBank] = static_cast<uint8_t>(newBank);
            record[kProgramInfoPattern] = static_cast<uint8_t>(newPattern);
            if (!PatchProgramInfo(program))
                return;
        }
    }
}

void CPresetManager::AutoFixSequences()
{
    if (SequenceManager* library = SequenceManager::GetInstance())
        library->FixPatterns();
}

// Every program loaded and saved again, which writes it in the current file format. The loop does
// not wait for the DSPs: a load deferred behind the previous one saves the current program again.
// A number without a program file is passed over: its failed load would leave the default program
// in the slot under the previous number, and the save would write it over that program.
void CPresetManager::ResaveAllPrograms()
{
    for (int32_t number = 0; number < kResavedPrograms; ++number) {
        if (!IsProgramFile(number))
            continue;
        LoadProgram(number);
        SaveCurrentProgram();
    }
}

}  // namespace UC
