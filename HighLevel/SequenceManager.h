// The pattern library: 16 banks of 16 patterns in memory, each bank kept in its bank file
// "/mnt/DataFiles/Seq/SeqA.kvx" ... "SeqP.kvx" (16 records of 318 bytes), and the clipboard file
// "/mnt/Temp/pattern_tmp" of the host's pattern copy and paste. UI thread only.
#pragma once

#include <cstdint>
#include <string>

#include "HighLevel/SeqPattern.h"
#include "HighLevel/SeqPatternRecord.h"

namespace UC {

class SequenceManager
{
public:
    static constexpr int kBankCount = 16;
    static constexpr int kPatternsPerBank = 16;
    static constexpr int kUserBankFirst = 8;
    static constexpr int kBankFileBytes = kPatternsPerBank * SeqPatternRecord::kBytes;

    // The single library, read from the bank files on the first call.
    static SequenceManager* GetInstance();
    // Drops the single library, so that the next GetInstance reads the bank files again.
    static void DeleteInstance();

    void SaveBank(int32_t inBank);
    // false (reported) when the bank file could not be written.
    bool SavePattern(int32_t inBank, int32_t inPattern);
    bool IsPatternEmpty(int32_t inBank, int32_t inPattern);
    bool IsBankEmpty(int32_t inBank);
    // From the first user bank on; false with 255/255 when every pattern there has content.
    bool FindFirstEmptyPattern(uint8_t* outBank, uint8_t* outPattern);
    bool IsFactoryBank(int32_t inBank);
    // Both false when the bank file could not be written; the pattern in memory then stays.
    bool ResetPattern(int32_t inBank, int32_t inPattern);
    bool StorePattern(const uint8_t* inBytes, int32_t inBank, int32_t inPattern);
    void ResetEmptyUserPatterns();
    void ResetAllBanks();
    int CopyPatternToTemp(int32_t inBank, int32_t inPattern);
    int PastePatternFromTemp(int32_t inBank, int32_t inPattern);
    // The whole record from the bank file; false (the buffer untouched) when it cannot be read.
    bool ReadPatternRecord(int32_t inBank, int32_t inPattern, uint8_t* outRecord);
    void FixPatterns() {}

    // The pattern in the library; null (reported) outside the banks and patterns.
    SeqPattern* GetPattern(int32_t inBank, int32_t inPattern);

    // "/mnt/DataFiles/Seq/SeqA.kvx" for bank 0.
    static std::string GetBankFilePath(int32_t inBank);
    static const char* GetClipboardPath();

private:
    SequenceManager();

    // Writes the empty words and sequences of patterns [inFirst, inEnd) of a bank into its file.
    bool SaveRecords(int32_t inBank, int32_t inFirst, int32_t inEnd);

    SeqPattern mPatterns[kBankCount][kPatternsPerBank];
};
static_assert(sizeof(SeqPattern[SequenceManager::kBankCount][SequenceManager::kPatternsPerBank]) == 73216,
              "the library holds 256 patterns");

}  // namespace UC
