// The pattern library. Saves replace a bank file whole (a temporary file renamed over it) and
// change only the empty words and sequences of its records; a bank file is never created.
#include "HighLevel/SequenceManager.h"

#include <cstdio>
#include <cstring>

#include "HighLevel/PresetFiles.h"
#include "HighLevel/SettingsFileWriter.h"
#include "LowLevel/ReportAssert.h"
#include "Platform/Paths.h"
#include "SharedSources/PresetManagerDef.h"

namespace UC {

namespace {

// Holds every pattern in a table in memory and mirrors it to one file per bank. The constructor
// fills the table with defaults and overlays what the files contain. Saving reads a whole bank
// file, patches the changed bytes into that image and writes it back. StorePattern and
// ResetPattern undo the change in memory when the save fails, while the bulk resets keep it. Copy
// and paste go through a clipboard file, and paste updates the bank file before the table.
const char* const kSourcePath = "../../HighLevel/SequenceManager.cpp";
const char* const kDataFilesPath = "/mnt/DataFiles/";
const char* const kClipboardPath = "/mnt/Temp/pattern_tmp";
constexpr int kLineOpenForRead = 32;
constexpr int kLineSaveBank = 79;
constexpr int kLineSavePattern = 101;
constexpr int kLinePaste = 195;
constexpr int kLineReadRecord = 226;

SequenceManager* sInstance = nullptr;

// The value of UC_ASSERT is the answer, so a caller can test the range and leave in one
// expression.
bool IsBank(int32_t inBank)
{
    return UC_ASSERT((inBank >= 0) && (inBank < SequenceManager::kBankCount));
}

// The bank is tested first, and a bad bank ends the check before the pattern number is looked at.
bool IsPlace(int32_t inBank, int32_t inPattern)
{
    return IsBank(inBank) && UC_ASSERT((inPattern >= 0) && (inPattern < SequenceManager::kPatternsPerBank));
}

// Records lie back to back from byte 0 of the file: pattern 3 starts at 954 and pattern 15 at
// 4770.
long RecordOffset(int32_t inPattern)
{
    return static_cast<long>(inPattern) * SeqPatternRecord::kBytes;
}

// Up to inCount bytes at inOffset of an open file; the count read.
size_t ReadAt(FILE* inFile, long inOffset, uint8_t* outBytes, size_t inCount)
{
    // A failed seek counts as nothing read, so callers handle it like the end of the file.
    if (std::fseek(inFile, inOffset, SEEK_SET) != 0)
        return 0;
    // With an element size of 1 the result is a byte count, which lets the constructor use part of
    // a record.
    return std::fread(outBytes, 1, inCount, inFile);
}

// A region of a record's bytes patched into the image of a bank file, which grows to hold it.
void Patch(std::string* ioFile, long inOffset, const uint8_t* inBytes, size_t inCount)
{
    // For the sequences of pattern 15 the end is 4770 + 48 + 270 = 5088, the full size of a bank
    // file. A shorter image grows with zero bytes; a longer one keeps its tail.
    const size_t end = static_cast<size_t>(inOffset) + inCount;
    if (ioFile->size() < end)
        ioFile->resize(end, '\0');
    std::memcpy(&(*ioFile)[static_cast<size_t>(inOffset)], inBytes, inCount);
}

}  // namespace

// Creation takes no lock and relies on the library being used from one thread.
SequenceManager* SequenceManager::GetInstance()
{
    if (!sInstance)
        sInstance = new SequenceManager();
    return sInstance;
}

// Pointers handed out by GetInstance and GetPattern dangle after this call. Clearing sInstance is
// what makes the next GetInstance build a new library.
void SequenceManager::DeleteInstance()
{
    delete sInstance;
    sInstance = nullptr;
}

// The bank is not checked here; callers pass 0 to 15, which gives the letters A to P.
std::string SequenceManager::GetBankFilePath(int32_t inBank)
{
    char path[64];
    std::snprintf(path, sizeof(path), "%sSeq/Seq%c.kvx", kDataFilesPath, static_cast<char>('A' + inBank));
    return path;
}

const char* SequenceManager::GetClipboardPath()
{
    return kClipboardPath;
}

// Every pattern starts as the default pattern; a bank file supplies the empty words and the
// sequences of the records it holds, so a short or missing file leaves defaults.
SequenceManager::SequenceManager()
{
    for (int32_t bank = 0; bank < kBankCount; ++bank) {
        // Defaults go in before the file is opened, so that skipping a missing file leaves a
        // complete bank.
        for (SeqPattern& pattern : mPatterns[bank])
            pattern.SetDefault();
        FILE* file = Platform::OpenFile(GetBankFilePath(bank).c_str(), "rb");
        if (!file) {
            ReportAssert("fin", kSourcePath, kLineOpenForRead);
            continue;
        }
        for (int32_t p = 0; p < kPatternsPerBank; ++p) {
            uint8_t record[SeqPatternRecord::kBytes];
            const size_t count = ReadAt(file, RecordOffset(p), record, sizeof(record));
            SeqPattern& pattern = mPatterns[bank][p];
            const size_t emptyEnd = SeqPatternRecord::kEmptyOffset + SeqPatternRecord::kEmptyBytes;
            // The empty word is taken only when both its bytes were read, that is from 44 bytes
            // on.
            if (count >= emptyEnd)
                std::memcpy(pattern.Bytes() + 2 * SeqPattern::kEmptyWord, record + SeqPatternRecord::kEmptyOffset,
                            SeqPatternRecord::kEmptyBytes);
            // A cut-off record still supplies what it has: 148 bytes read give 100 bytes of
            // sequences, and the remaining 170 keep their defaults.
            if (count > static_cast<size_t>(SeqPatternRecord::kSequencesOffset))
                std::memcpy(pattern.Bytes() + SeqPattern::kSequencesOffset, record + SeqPatternRecord::kSequencesOffset,
                            count - SeqPatternRecord::kSequencesOffset);
        }
        std::fclose(file);
    }
}

// The pointer leads into the table itself, so writing through it changes the library without
// saving it.
SeqPattern* SequenceManager::GetPattern(int32_t inBank, int32_t inPattern)
{
    return IsPlace(inBank, inPattern) ? &mPatterns[inBank][inPattern] : nullptr;
}

// Reads, patches and rewrites the bank file from the table in memory, so new content must be in
// mPatterns before the call. The callers check the bank and range. Record headers and settings
// words keep what the file had.
bool SequenceManager::SaveRecords(int32_t inBank, int32_t inFirst, int32_t inEnd)
{
    const std::string path = GetBankFilePath(inBank);
    std::string file;
    if (!ReadWholeFile(path, &file))
        return false;
    for (int32_t p = inFirst; p < inEnd; ++p) {
        const uint8_t* pattern = mPatterns[inBank][p].Bytes();
        Patch(&file, RecordOffset(p) + SeqPatternRecord::kEmptyOffset, pattern + 2 * SeqPattern::kEmptyWord,
              SeqPatternRecord::kEmptyBytes);
        Patch(&file, RecordOffset(p) + SeqPatternRecord::kSequencesOffset, pattern + SeqPattern::kSequencesOffset,
              SeqPattern::kSequencesBytes);
    }
    return WriteWholeFile(path.c_str(), file.data(), file.size());
}

// A failed save is reported but not returned, and the bank in memory stays as it is.
void SequenceManager::SaveBank(int32_t inBank)
{
    if (IsBank(inBank) && !SaveRecords(inBank, 0, kPatternsPerBank))
        ReportAssert("fout", kSourcePath, kLineSaveBank);
}

bool SequenceManager::SavePattern(int32_t inBank, int32_t inPattern)
{
    if (!IsPlace(inBank, inPattern))
        return false;
    // The end is exclusive, so this range covers one pattern.
    if (SaveRecords(inBank, inPattern, inPattern + 1))
        return true;
    ReportAssert("fout", kSourcePath, kLineSavePattern);
    return false;
}

// A place outside the library answers false, the same as a pattern with content.
bool SequenceManager::IsPatternEmpty(int32_t inBank, int32_t inPattern)
{
    return IsPlace(inBank, inPattern) && mPatterns[inBank][inPattern].IsEmpty();
}

bool SequenceManager::IsBankEmpty(int32_t inBank)
{
    if (!IsBank(inBank))
        return false;
    for (const SeqPattern& pattern : mPatterns[inBank])
        if (!pattern.IsEmpty())
            return false;
    return true;
}

// Searches bank by bank and returns the lowest free place. Both outputs are written in either
// case.
bool SequenceManager::FindFirstEmptyPattern(uint8_t* outBank, uint8_t* outPattern)
{
    for (int32_t bank = PresetManagerDef::GetUserSeqBankStart(); bank < kBankCount; ++bank)
        for (int32_t p = 0; p < kPatternsPerBank; ++p)
            if (mPatterns[bank][p].IsEmpty()) {
                *outBank = static_cast<uint8_t>(bank);
                *outPattern = static_cast<uint8_t>(p);
                return true;
            }
    *outBank = 255;
    *outPattern = 255;
    return false;
}

// The boundary comes from PresetManagerDef instead of kUserBankFirst, so it moves when the user
// range is widened.
bool SequenceManager::IsFactoryBank(int32_t inBank)
{
    return IsBank(inBank) && inBank < PresetManagerDef::GetUserSeqBankStart();
}

// Going through StorePattern gives the reset the same undo on a failed save.
bool SequenceManager::ResetPattern(int32_t inBank, int32_t inPattern)
{
    if (!IsPlace(inBank, inPattern))
        return false;
    SeqPattern pattern;
    pattern.SetDefault();
    return StorePattern(pattern.Bytes(), inBank, inPattern);
}

// The library in memory takes the pattern only once its bank file holds it.
bool SequenceManager::StorePattern(const uint8_t* inBytes, int32_t inBank, int32_t inPattern)
{
    if (!UC_ASSERT(inBytes != nullptr) || !IsPlace(inBank, inPattern))
        return false;
    SeqPattern& stored = mPatterns[inBank][inPattern];
    // SaveRecords reads from the table, so the new bytes have to be placed there before saving.
    // This copy restores the old pattern if the file cannot be written.
    const SeqPattern kept = stored;
    std::memcpy(stored.Bytes(), inBytes, SeqPattern::kBytes);
    if (SavePattern(inBank, inPattern))
        return true;
    stored = kept;
    return false;
}

// The eight user banks of the product, also when full access widens the user range.
void SequenceManager::ResetEmptyUserPatterns()
{
    for (int32_t bank = kUserBankFirst; bank < kBankCount; ++bank) {
        for (SeqPattern& pattern : mPatterns[bank])
            if (pattern.GetWord(SeqPattern::kEmptyWord) != 0)
                pattern.SetDefault();
        SaveBank(bank);
    }
}

// Covers the factory banks too. A bank whose save fails is reported and stays reset in memory.
void SequenceManager::ResetAllBanks()
{
    for (int32_t bank = 0; bank < kBankCount; ++bank) {
        for (SeqPattern& pattern : mPatterns[bank])
            pattern.SetDefault();
        SaveBank(bank);
    }
}

int SequenceManager::CopyPatternToTemp(int32_t inBank, int32_t inPattern)
{
    if (!IsPlace(inBank, inPattern))
        return 0;
    // The old clipboard goes first, so a failed write cannot leave an earlier pattern to be
    // pasted.
    std::remove(Platform::HostPath(kClipboardPath).c_str());
    const SeqPatternRecord record = SeqPatternRecord::Build(mPatterns[inBank][inPattern]);
    return WriteWholeFile(kClipboardPath, record.mBytes, sizeof(record.mBytes)) ? 1 : 0;
}

// The clipboard is removed and the pattern taken over only once the bank file holds the record,
// so a paste that cannot be written loses nothing and answers 0.
int SequenceManager::PastePatternFromTemp(int32_t inBank, int32_t inPattern)
{
    if (!IsPlace(inBank, inPattern))
        return 0;
    std::string clipboard;
    if (!ReadWholeFile(kClipboardPath, &clipboard))
        return 0;
    // A longer clipboard is accepted, and its first 318 bytes are used.
    if (!UC_ASSERT_TEXT(clipboard.size() >= static_cast<size_t>(SeqPatternRecord::kBytes), "clipboard size"))
        return 0;
    SeqPatternRecord record;
    std::memcpy(record.mBytes, clipboard.data(), sizeof(record.mBytes));
    const std::string path = GetBankFilePath(inBank);
    std::string file;
    if (!ReadWholeFile(path, &file)) {
        ReportAssert("fout", kSourcePath, kLinePaste);
        return 0;
    }
    // The whole record is replaced, header and settings words included, whereas SaveRecords
    // patches two regions of it.
    Patch(&file, RecordOffset(inPattern), record.mBytes, sizeof(record.mBytes));
    if (!WriteWholeFile(path.c_str(), file.data(), file.size())) {
        ReportAssert("fout", kSourcePath, kLinePaste);
        return 0;
    }
    std::remove(Platform::HostPath(kClipboardPath).c_str());
    record.CopyToPattern(mPatterns[inBank][inPattern]);
    return 1;
}

// Answers from the file and not from the table, so changes in memory that were not saved do not
// show.
bool SequenceManager::ReadPatternRecord(int32_t inBank, int32_t inPattern, uint8_t* outRecord)
{
    if (!IsPlace(inBank, inPattern) || !UC_ASSERT(outRecord != nullptr))
        return false;
    const std::string path = GetBankFilePath(inBank);
    uint8_t record[SeqPatternRecord::kBytes];
    FILE* file = Platform::OpenFile(path.c_str(), "rb");
    // A file that does not open gives a count of 0 and takes the same failure path as a short
    // record. Unlike the constructor, this method accepts no partial record.
    const size_t count = file ? ReadAt(file, RecordOffset(inPattern), record, sizeof(record)) : 0;
    if (file)
        std::fclose(file);
    if (count != sizeof(record)) {
        std::printf("Failed to open file\n Filename:%s\n inBank:%u\n inPattern:%u\n", path.c_str(),
                    static_cast<unsigned>(inBank), static_cast<unsigned>(inPattern));
        ReportAssert("fin", kSourcePath, kLineReadRecord);
        return false;
    }
    std::memcpy(outRecord, record, sizeof(record));
    return true;
}

}  // namespace UC
