// The header tables and their files: whole-file and one-record reads and writes, the rebuild from
// the preset files, the two queries over the tables, and the reset and erasing of presets.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset_DefaultImage.h"
#include "HighLevel/PresetFiles.h"
#include "HighLevel/PresetHeaderRecords.h"
#include "HighLevel/SequenceManager.h"
#include "HighLevel/SettingsFileWriter.h"
#include "LowLevel/CSynthException.h"
#include "LowLevel/ReportAssert.h"
#include "Platform/Paths.h"
#include "SharedSources/PresetManagerDef.h"

namespace UC {
namespace {

// Keeps a table of header records for the programs and one for the multis in step with two header
// files and with the heads of the preset files. Loading checks and cleans each stored record and
// puts a free one wherever the check fails. The preset file is the authority: the update and
// reconcile methods copy its record into the table first and write the header file afterwards.
// Resets go the same way, from a default preset file to the table to the header file. The
// one-record saves, the whole-table saves and the loads all rely on record i lying at i times the
// record size.
constexpr const char* kProgramsHeadersFile = "ProgramsHeaders.kvx";
constexpr const char* kMultiHeadersFile = "MultiHeaders.kvx";
constexpr const char* kSeqHeadersFile = "SeqHeaders.kvx";
constexpr uint8_t kSeqHeaderEmptyBit = 1;
constexpr const char* kSeqIndexText =
    "bank_nmr*PresetManagerDef::GetSeqPerBankNumber()+pattern_nmr < TOTAL_ACCESSIBLE_SEQ_NUMBER";
constexpr int32_t kProgramsHeadersBytes = CPresetManager::kProgramHeaderFileRecords * kProgramInfoSize;
constexpr int32_t kMultiHeadersBytes = CPresetManager::kMultiHeaderRecords * kMultiInfoSize;

using RecordAt = uint8_t* (*)(int32_t);
using Sanitizer = void (*)(uint8_t*);

// How one table's records are checked on reading: the files have no magic or version, so a record
// counts when its format byte is one the firmware writes (or 0, a record never filled) and its
// texts end within their fields.
struct TableRecords
{
    // The number of records a complete file holds; a shorter file makes LoadTable answer false,
    // while bytes beyond this count are ignored.
    int32_t mCount;
    int32_t mSize;
    // Gives the table's own storage for an index, so what LoadTable writes through it is at once
    // what the queries see.
    RecordAt mRecord;
    // Runs on the copy in the table after the check has passed. The preset file readers apply the
    // same cleaning, so a reconcile compares like with like.
    Sanitizer mSanitize;
    bool (*mIsSound)(const uint8_t*);
    // Must fill the whole record, since LoadTable calls it instead of copying and whatever the
    // record held before would otherwise remain.
    void (*mMakeFree)(uint8_t*);
};

// Both table loads add to this count, so a value taken after the two covers programs and multis
// together; taking it sets it back to zero.
int32_t sResetRecords = 0;

// True when a zero byte comes before any control character within the field. An empty text passes;
// a 4-byte field holding A, B, C, D fails for want of an end, and one holding A, 9 fails at the 9.
// Bytes from 128 up pass, because the comparison is unsigned.
bool IsTextField(const uint8_t* inField, int32_t inSize)
{
    for (int32_t i = 0; i < inSize; ++i) {
        // The scan stops at the first zero, so leftover bytes behind the end of a text don't make
        // the record fail.
        if (inField[i] == 0)
            return true;
        if (inField[i] < ' ')
            return false;
    }
    return false;
}

constexpr uint8_t kProgramFormatByte = 2;
constexpr uint8_t kMultiFormatByte = 1;

// Accepts one format byte more than the multi check does, the blank one, which IsMidiMappingUsed
// later uses to pass over a record. The test of byte 0 comes first, so a foreign format is refused
// before its texts are looked at.
bool IsSoundProgramRecord(const uint8_t* inRecord)
{
    return (inRecord[0] == 0 || inRecord[0] == kProgramFormatByte || inRecord[0] == kBlankFormatByte) &&
           IsTextField(inRecord + kProgramInfoName, kProgramInfoNameSize) &&
           IsTextField(inRecord + kProgramInfoDesigner, kProgramInfoDesignerSize) &&
           IsTextField(inRecord + kProgramInfoProject, kProgramInfoProjectSize);
}

bool IsSoundMultiRecord(const uint8_t* inRecord)
{
    return (inRecord[0] == 0 || inRecord[0] == kMultiFormatByte) && IsTextField(inRecord + kMultiInfoName, kMultiInfoNameSize) &&
           IsTextField(inRecord + kMultiInfoDesigner, kMultiInfoDesignerSize) &&
           IsTextField(inRecord + kMultiInfoProject, kMultiInfoProjectSize);
}

// The free records, as the reset of a preset leaves them.
void MakeFreeProgramRecord(uint8_t* outRecord)
{
    // The image is only scratch space: the default program is built in full for the sake of its
    // header, and the rest is dropped on return.
    uint8_t image[MAX_PROGRAM_SIZE];
    ProgramInfo header;
    MakeDefaultProgramImage(image, MAX_PROGRAM_SIZE, &header, true);
    std::memcpy(outRecord, header.mBytes, kProgramInfoSize);
}

void MakeFreeMultiRecord(uint8_t* outRecord)
{
    uint8_t image[MAX_MULTI_SIZE];
    // The header goes straight into the table's record, without the intermediate copy the program
    // version makes.
    CPresetManager::MakeDefaultMultiImage(image, sizeof image, outRecord);
}

// The count is that of the file, 1000, and not the 1005 records of the table, so a load leaves the
// five behind them untouched.
constexpr TableRecords kProgramRecords = {CPresetManager::kProgramHeaderFileRecords, kProgramInfoSize, ProgramHeaderRecord,
                                          SanitizeProgramInfo, IsSoundProgramRecord, MakeFreeProgramRecord};
constexpr TableRecords kMultiRecords = {CPresetManager::kMultiHeaderRecords, kMultiInfoSize, MultiHeaderRecord,
                                        SanitizeMultiInfo, IsSoundMultiRecord, MakeFreeMultiRecord};

// Reads whole records into the table; a record the file lacks or that fails its check becomes
// the free one (counted). false when fewer than the table's count were there.
bool LoadTable(const char* inFile, const TableRecords& inTable)
{
    std::string bytes;
    const bool read = ReadWholeFile(DataFilePath(inFile), &bytes);
    // The division drops an incomplete record at the end: with 100-byte records, a file of 250
    // bytes counts as 2, and the third record becomes a free one. A file that can't be read counts
    // as 0 records, which makes the whole table free.
    const int32_t records = read ? static_cast<int32_t>(bytes.size()) / inTable.mSize : 0;
    int32_t reset = 0;
    for (int32_t i = 0; i < inTable.mCount; ++i) {
        uint8_t* record = inTable.mRecord(i);
        const uint8_t* stored = reinterpret_cast<const uint8_t*>(bytes.data()) + static_cast<size_t>(i) * inTable.mSize;
        // The index test has to stay in front, because the stored pointer is only readable for
        // whole records that the file really holds.
        if (i < records && inTable.mIsSound(stored)) {
            std::memcpy(record, stored, static_cast<size_t>(inTable.mSize));
            inTable.mSanitize(record);
            continue;
        }
        inTable.mMakeFree(record);
        ++reset;
    }
    // A missing or empty file prints nothing here, but its records are still counted below and the
    // caller learns of it from the false result.
    if (records > 0 && reset > 0)
        std::printf("CPresetManager: %d records of %s are reset to free ones\n", static_cast<int>(reset), inFile);
    sResetRecords += reset;
    // Records that merely failed their check don't make the load fail; only a file too short for
    // the table does. In both cases the table has been filled to its end by now.
    return records >= inTable.mCount;
}

// Records are joined in index order with nothing between them, which puts record i at i times the
// record size, the place SaveRecord computes and LoadTable reads.
std::string TableImage(int32_t inCount, int32_t inRecordSize, RecordAt inRecord)
{
    std::string bytes;
    for (int32_t i = 0; i < inCount; ++i)
        bytes.append(reinterpret_cast<const char*>(inRecord(i)), static_cast<size_t>(inRecordSize));
    return bytes;
}

bool SaveTable(const char* inFile, int32_t inCount, int32_t inRecordSize, RecordAt inRecord)
{
    const std::string bytes = TableImage(inCount, inRecordSize, inRecord);
    return WriteWholeFile(DataFilePath(inFile).c_str(), bytes.data(), bytes.size());
}

// One record of an existing header file, the file replaced whole so a failed write leaves it as it was.
bool SaveRecord(const char* inFile, int32_t inOffset, const uint8_t* inRecord, int32_t inRecordSize)
{
    // The whole file is read, patched in memory and written back. Without a readable file the
    // answer is false and none is created, since a single record could not stand for the table.
    std::string bytes;
    if (!ReadWholeFile(DataFilePath(inFile), &bytes))
        return false;
    // A file too short for the record is padded with zeros. With 100-byte records, saving record 3
    // needs 400 bytes, so a file of 250 grows to 400 and the gap up to byte 300 is zero. A record
    // of zeros alone passes the check on the next load, having format 0 and empty texts.
    if (bytes.size() < static_cast<size_t>(inOffset + inRecordSize))
        bytes.resize(static_cast<size_t>(inOffset + inRecordSize), '\0');
    bytes.replace(static_cast<size_t>(inOffset), static_cast<size_t>(inRecordSize), reinterpret_cast<const char*>(inRecord),
                  static_cast<size_t>(inRecordSize));
    return WriteWholeFile(DataFilePath(inFile).c_str(), bytes.data(), bytes.size());
}

// The first inMax bytes of a preset file behind its magic: false when the file is missing, short
// or foreign.
bool ReadPresetHeader(const std::string& inPath, const char* inMagic, int32_t inMagicSize, int32_t inRecordSize,
                      uint8_t* outRecord)
{
    // Only the magic and the record are read: the start-up check reads every preset file this way.
    FILE* file = Platform::OpenFile(inPath.c_str(), "rb");
    if (file == nullptr)
        return false;
    static_assert(kProgramMagicSize + kProgramInfoSize <= CPresetManager::kMultiMagicSize + kMultiInfoSize,
                  "the larger head is a multi's");
    uint8_t head[CPresetManager::kMultiMagicSize + kMultiInfoSize];
    // Magic and record are read in one go and must both be complete. A request larger than the
    // buffer is refused before reading instead of running past it.
    const size_t wanted = static_cast<size_t>(inMagicSize + inRecordSize);
    const bool read = wanted <= sizeof head && std::fread(head, 1, wanted, file) == wanted;
    // Closed before the result is judged, so that each way out below leaves no open file behind.
    std::fclose(file);
    if (!read || std::memcmp(head, inMagic, static_cast<size_t>(inMagicSize)) != 0)
        return false;
    // The output is written only after length and magic have matched; on false the caller's buffer
    // is as it was.
    std::memcpy(outRecord, head + inMagicSize, static_cast<size_t>(inRecordSize));
    return true;
}

}  // namespace

// Gives the record exactly as the file holds it. The two readers below clean it as well, so their
// result can differ from this one and is the one to compare with a table record.
bool ReadPresetFileRecord(const std::string& inPath, bool inIsMulti, uint8_t* outRecord)
{
    return inIsMulti ? ReadPresetHeader(inPath, kMultiMagic, CPresetManager::kMultiMagicSize, kMultiInfoSize, outRecord)
                     : ReadPresetHeader(inPath, kProgramMagic, kProgramMagicSize, kProgramInfoSize, outRecord);
}

namespace {

// The record of a program file as its header table holds it.
bool ReadProgramRecord(int32_t inProgramNumber, uint8_t* outRecord)
{
    if (!ReadPresetHeader(ProgramFilePath(inProgramNumber), kProgramMagic, kProgramMagicSize, kProgramInfoSize, outRecord))
        return false;
    SanitizeProgramInfo(outRecord);
    // Bank and pattern are taken as signed bytes, and a negative one becomes 0: a stored 255 reads
    // as -1 and enters the table as 0.
    if (static_cast<int8_t>(outRecord[kProgramInfoBank]) < 0)
        outRecord[kProgramInfoBank] = 0;
    if (static_cast<int8_t>(outRecord[kProgramInfoPattern]) < 0)
        outRecord[kProgramInfoPattern] = 0;
    return true;
}

// Takes the index from 0, not the preset number: multi 1003 is index 3 here, in its file path and
// in the table.
bool ReadMultiRecord(int32_t inMultiIndex, uint8_t* outRecord)
{
    if (!ReadPresetHeader(MultiFilePath(inMultiIndex), kMultiMagic, CPresetManager::kMultiMagicSize, kMultiInfoSize, outRecord))
        return false;
    SanitizeMultiInfo(outRecord);
    return true;
}

// The numbers of the files "<letter><number>" in a preset folder, as its listing gives them.
std::vector<int32_t> ListedNumbers(const std::string& inFolder, char inLetter)
{
    std::vector<int32_t> numbers;
    std::error_code error;
    // Uses the error-code forms, so a missing folder gives an empty list and an error midway ends
    // the listing with the numbers found so far, without an exception.
    for (std::filesystem::directory_iterator entry(Platform::HostPath(inFolder.c_str()), error), end;
         !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        // Lets through the letter followed by one to four digits. With the letter X, X7 gives 7
        // and X0012 gives 12, while X, X12345 and X12.bak are passed over. The limit keeps the
        // number within 9999, but it may still lie outside the table.
        if (name.size() < 2 || name.size() > 5 || name[0] != inLetter ||
            name.find_first_not_of("0123456789", 1) != std::string::npos)
            continue;
        numbers.push_back(std::atoi(name.c_str() + 1));
    }
    return numbers;
}

// The files of one folder against their header records: a record that differs from its file's (a
// cut between the file and its header) takes the file's. Answers whether any did.
bool ReconcileFolder(const std::string& inFolder, char inLetter, int32_t inRecordSize, RecordAt inRecord,
                     bool (*inRead)(int32_t, uint8_t*))
{
    bool changed = false;
    for (int32_t number : ListedNumbers(inFolder, inLetter)) {
        uint8_t* record = inRecord(number);
        static_assert(kProgramInfoSize <= kMultiInfoSize, "a multi's record is the larger");
        uint8_t read[kMultiInfoSize];
        // The order matters: a listed number without a record is dropped first, then a file that
        // can't be read, which leaves the table's record alone. Only then is the buffer filled and
        // fit to compare, and only over inRecordSize bytes, as a program's record may be shorter
        // than the buffer.
        if (record == nullptr || !inRead(number, read) || std::memcmp(record, read, static_cast<size_t>(inRecordSize)) == 0)
            continue;
        std::printf("CPresetManager: the header of %c%d is taken from its file\n", inLetter, static_cast<int>(number));
        std::memcpy(record, read, static_cast<size_t>(inRecordSize));
        changed = true;
    }
    return changed;
}

// The program left out of the two queries: the current one, or the current slot's in multi mode.
int32_t LeftOutProgram(bool inLeaveOutCurrent)
{
    // The -1 matches no program, because both queries count from 0; an empty slot of the multi
    // gives the same value below.
    if (!inLeaveOutCurrent)
        return -1;
    if (!CPresetManager::IsMultiMode())
        return CPresetManager::sCurrentPresetNumber.load(std::memory_order_relaxed);
    // The current slot counts from 1 and the slots of a multi header from 0, so slot 1 is looked
    // up as 0.
    return CPresetManager::GetMultiSlotProgram(CPresetManager::GetCurrentMulti().mMultiInfo,
                                               CPresetManager::GetCurrentSlot() - 1);
}

// Fixed numbers: full access does not widen the ranges a reset of the user presets covers.
constexpr int32_t kFirstUserProgram = 400;
// The last number is included in the loop, unlike the record counts, which are exclusive ends.
constexpr int32_t kLastProgram = 999;
// An index into the multi table, so the reset starts at multi number 1100.
constexpr int32_t kFirstUserMultiIndex = 100;

constexpr const char* kMultiRangeText =
    "(inMultiNumber >= PresetManagerDef::GetFactoryMultiStart()) && (inMultiNumber <= PresetManagerDef::GetUserMultiEnd())";

}  // namespace

void CPresetManager::LoadProgramsHeaders()
{
    // The error is raised only after the table has been filled, so a caller that catches it has
    // free records in place of the absent ones.
    if (!LoadTable(kProgramsHeadersFile, kProgramRecords))
        UC_THROW("Preset Manager:: unable to Load Programs Headers");
}

void CPresetManager::LoadMultiHeaders()
{
    if (!LoadTable(kMultiHeadersFile, kMultiRecords))
        UC_THROW("Preset Manager:: unable to Load Multi Headers");
}

int32_t CPresetManager::TakeResetHeaderRecords()
{
    const int32_t reset = sResetRecords;
    sResetRecords = 0;
    return reset;
}

void CPresetManager::SaveProgramsHeaders()
{
    std::printf("CPresetManager::SaveProgramsHeaders start\n");
    // Writes the first 1000 records; those of programs 1000 to 1004 stay in memory only.
    if (!SaveTable(kProgramsHeadersFile, kProgramHeaderFileRecords, kProgramInfoSize, ProgramHeaderRecord))
        UC_THROW("Preset Manager:: unable to Save Programs Headers");
}

void CPresetManager::SaveMultiHeaders()
{
    std::printf("CPresetManager::SaveMultiHeaders start\n");
    if (!SaveTable(kMultiHeadersFile, kMultiHeaderRecords, kMultiInfoSize, MultiHeaderRecord))
        UC_THROW("Preset Manager:: unable to Save Multi Headers");
}

void CPresetManager::SaveProgramHeader(int32_t inProgramNumber)
{
    const uint8_t* record = GetProgramInfo(inProgramNumber);
    // GetProgramInfo gives null outside 0 to 999, which also keeps the offset within the 1000
    // records of the file.
    if (record == nullptr || !SaveRecord(kProgramsHeadersFile, inProgramNumber * kProgramInfoSize, record, kProgramInfoSize))
        UC_THROW("Preset Manager:: unable to Save the Program Header");
}

void CPresetManager::SaveMultiHeader(int32_t inMultiNumber)
{
    if (!UC_ASSERT_TEXT(IsMultiNumber(inMultiNumber), kMultiRangeText))
        return;
    // The file counts multis from 0, so the first factory number is taken off before the offset is
    // computed: 1003 is written at 3 times the record size.
    const int32_t index = inMultiNumber - PresetManagerDef::GetFactoryMultiStart();
    if (!SaveRecord(kMultiHeadersFile, index * kMultiInfoSize, MultiHeaderRecord(index), kMultiInfoSize))
        UC_THROW("Preset Manager:: unable to Save the Program Header");
}

int32_t CPresetManager::SaveSeqHeaders()
{
    uint8_t marks[TOTAL_ACCESSIBLE_SEQ_NUMBER] = {};
    SequenceManager* library = SequenceManager::GetInstance();
    const int32_t perBank = PresetManagerDef::GetSeqPerBankNumber();
    for (int32_t bank = 0; bank < PresetManagerDef::GetSeqBankNumber(); ++bank) {
        for (int32_t pattern = 0; pattern < perBank; ++pattern) {
            const int32_t index = bank * perBank + pattern;
            // The check keeps the write inside the array should the bank and pattern counts ever
            // multiply to more than its size. With 16 patterns a bank, bank 2 and pattern 5 give
            // index 37. Entries that the loops don't reach keep 0, the mark of a pattern in use.
            if (UC_ASSERT_TEXT(index < TOTAL_ACCESSIBLE_SEQ_NUMBER, kSeqIndexText))
                marks[index] = library->IsPatternEmpty(bank, pattern) ? kSeqHeaderEmptyBit : 0;
        }
    }
    if (!WriteWholeFile(DataFilePath(kSeqHeadersFile).c_str(), marks, sizeof(marks)))
        UC_THROW("Preset Manager:: unable to Write the Sequence Header");
    return 1;
}

int32_t CPresetManager::UpdateProgramHeaderFromProgramFile(int32_t inProgramNumber)
{
    std::printf("CPresetManager::UpdateProgramHeaderFromProgramFile %d start\n", static_cast<int>(inProgramNumber));
    uint8_t* record = GetProgramInfo(inProgramNumber);
    // Read into a local buffer first, so a missing or foreign file answers -1 and the table keeps
    // its record. Only the table changes here; writing the header file is left to the caller.
    uint8_t read[kProgramInfoSize];
    if (record == nullptr || !ReadProgramRecord(inProgramNumber, read))
        return -1;
    std::memcpy(record, read, sizeof read);
    return 0;
}

int32_t CPresetManager::UpdateMultiInfoFromMultiFile(int32_t inMultiNumber)
{
    std::printf("CPresetManager::UpdateMultiInfoFromMultiFile %d start\n", static_cast<int>(inMultiNumber));
    uint8_t* record = GetMultiInfo(inMultiNumber);
    uint8_t read[kMultiInfoSize];
    if (record == nullptr || !ReadMultiRecord(inMultiNumber - PresetManagerDef::GetFactoryMultiStart(), read))
        return -1;
    std::memcpy(record, read, sizeof read);
    return 0;
}

void CPresetManager::ReconcileHeadersWithFiles()
{
    // Has to run before the records are reconciled: it finds the home of a preset left under the
    // temporary name by looking for its UID in the old records, and the reconcile could overwrite
    // the very record that still holds it.
    FinishInterruptedSwap();
    if (ReconcileFolder(ProgramsFolder(), kProgramFileLetter, kProgramInfoSize, &ProgramHeaderRecord, &ReadProgramRecord))
        SaveProgramsHeaders();
    if (ReconcileFolder(MultisFolder(), kMultiFileLetter, kMultiInfoSize, &MultiHeaderRecord, &ReadMultiRecord))
        SaveMultiHeaders();
}

void CPresetManager::UpdateAndSaveAllProgramsHeaders(bool inUserOnly)
{
    std::printf("CPresetManager::UpdateAndSaveAllProgramsHeaders start\n");
    const int32_t first = inUserOnly ? PresetManagerDef::GetUserProgramStart() : PresetManagerDef::GetFactoryProgramStart();
    // The -1 of a number without a readable file is ignored, so its record stays as it is and is
    // saved with the others. Saving once after the loop avoids rewriting the whole file for each
    // program.
    for (int32_t number = first; number <= PresetManagerDef::GetUserProgramEnd(); ++number)
        UpdateProgramHeaderFromProgramFile(number);
    SaveProgramsHeaders();
}

void CPresetManager::UpdateAndSaveAllMultiHeaders(bool inUserOnly)
{
    std::printf("CPresetManager::UpdateAndSaveAllMultiHeaders start\n");
    const int32_t first = inUserOnly ? PresetManagerDef::GetUserMultiStart() : PresetManagerDef::GetFactoryMultiStart();
    for (int32_t number = first; number <= PresetManagerDef::GetUserMultiEnd(); ++number)
        UpdateMultiInfoFromMultiFile(number);
    SaveMultiHeaders();
}

bool CPresetManager::IsSequenceUsed(int32_t inBank, int32_t inPattern, bool inLeaveOutCurrent)
{
    // Leaving out the current program affects only the first loop. A multi that names the pattern
    // in one of its slots counts as a use even when it is the current one.
    const int32_t leftOut = LeftOutProgram(inLeaveOutCurrent);
    for (int32_t number = 0; number < kProgramHeaderFileRecords; ++number) {
        const uint8_t* record = GetProgramInfo(number);
        if (number != leftOut && static_cast<int8_t>(record[kProgramInfoBank]) == inBank &&
            static_cast<int8_t>(record[kProgramInfoPattern]) == inPattern)
            return true;
    }
    for (int32_t index = 0; index < kMultiHeaderRecords; ++index) {
        const uint8_t* record = MultiHeaderRecord(index);
        for (int32_t slot = 0; slot < TOTAL_SLICE_NUMBER; ++slot)
            if (record[kMultiInfoBanks + slot] == inBank && record[kMultiInfoPatterns + slot] == inPattern)
                return true;
    }
    return false;
}

bool CPresetManager::IsMidiMappingUsed(int32_t inMapping, bool inLeaveOutCurrent)
{
    const int32_t leftOut = LeftOutProgram(inLeaveOutCurrent);
    for (int32_t number = 0; number < kProgramHeaderFileRecords; ++number) {
        const uint8_t* record = GetProgramInfo(number);
        // A blank record's mapping byte doesn't count as a use. Only programs are searched, as no
        // mapping is looked up in the multi headers here.
        if (number != leftOut && record[0] != kBlankFormatByte && record[kProgramInfoMidiMapping] == inMapping)
            return true;
    }
    return false;
}

// The default file of a program; its header record becomes the empty one only once the file is written.
static bool WriteDefaultProgram(int32_t inProgramNumber)
{
    // Asks the table directly because InitAllPresets also passes 1000 to 1004, which
    // GetProgramInfo refuses.
    uint8_t* record = ProgramHeaderRecord(inProgramNumber);
    if (record == nullptr)
        return false;
    ProgramInfo header;
    // The file writer works on a copy of the record, which goes back into the table only on
    // success; after a failure table and old file still agree.
    std::memcpy(header.mBytes, record, sizeof header.mBytes);
    if (WriteDefaultProgramFile(inProgramNumber, &header) != 0) {
        std::printf("CPresetManager: unable to write the default program %d\n", static_cast<int>(inProgramNumber));
        return false;
    }
    std::memcpy(record, header.mBytes, sizeof header.mBytes);
    return true;
}

void CPresetManager::ResetProgramFile(int32_t inProgramNumber)
{
    // The result isn't needed: after a failed write the record is unchanged, and the save below
    // just stores it again.
    WriteDefaultProgram(inProgramNumber);
    SaveProgramsHeaders();
}

void CPresetManager::ResetMultiFile(int32_t inMultiNumber)
{
    if (!UC_ASSERT_TEXT(IsMultiNumber(inMultiNumber), kMultiRangeText))
        return;
    WriteDefaultMultiFile(inMultiNumber - PresetManagerDef::GetFactoryMultiStart());
    SaveMultiHeaders();
}

// Deleting puts a default preset in the place of the old one, so the number stays in use and its
// file exists afterwards. Only user numbers are accepted, and a factory number ends in the
// assertion. The reload has to come after the reset, or it would bring back the old content.
void CPresetManager::DeletePreset(int32_t inNumber)
{
    const bool userProgram =
        inNumber >= PresetManagerDef::GetUserProgramStart() && inNumber <= PresetManagerDef::GetUserProgramEnd();
    const bool userMulti = inNumber >= PresetManagerDef::GetUserMultiStart() && inNumber <= PresetManagerDef::GetUserMultiEnd();
    if (userProgram)
        ResetProgramFile(inNumber);
    else if (userMulti)
        ResetMultiFile(inNumber);
    else
        UC_ASSERT_TEXT(false, "right_preset_id");
    // The current preset is reloaded once, whichever branch ran.
    if (inNumber == sCurrentPresetNumber.load(std::memory_order_relaxed))
        LoadPreset(inNumber);
}

void CPresetManager::InitUserPresets(bool inOnlyEmpty)
{
    // With inOnlyEmpty set, only programs whose record has an empty UID are rewritten; otherwise
    // 400 to 999 all are. The range lies within 0 to 999, so GetProgramInfo doesn't give null
    // here.
    for (int32_t number = kFirstUserProgram; number <= kLastProgram; ++number)
        if (!inOnlyEmpty || IsEmptyUID(GetProgramInfo(number) + kProgramInfoUID))
            WriteDefaultProgram(number);
    SaveProgramsHeaders();
    for (int32_t index = kFirstUserMultiIndex; index < kMultiHeaderRecords; ++index)
        if (!inOnlyEmpty || IsEmptyUID(MultiHeaderRecord(index) + kMultiInfoUID))
            WriteDefaultMultiFile(index);
    SaveMultiHeaders();
    SequenceManager::GetInstance()->ResetEmptyUserPatterns();
}

void CPresetManager::InitAllPresets()
{
    // Runs over all 1005 numbers, five more than the header file takes, so the last five have
    // their record in the table only.
    for (int32_t number = 0; number < kProgramHeaderRecords; ++number)
        WriteDefaultProgram(number);
    SaveProgramsHeaders();
    for (int32_t index = 0; index < kMultiHeaderRecords; ++index)
        WriteDefaultMultiFile(index);
    SaveMultiHeaders();
    SequenceManager::GetInstance()->ResetAllBanks();
}

}  // namespace UC
