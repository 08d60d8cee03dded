// The pattern library's files of any bytes: a bank file, and the clipboard a paste reads. Every
// pattern of the library is its bank file's record over the default pattern; a bank saved and read
// again gives the same patterns; a paste takes a clipboard of a whole record into the bank file
// and the library, and refuses a shorter one leaving both as they were.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "HighLevel/SeqPattern.h"
#include "HighLevel/SeqPatternRecord.h"
#include "HighLevel/SequenceManager.h"
#include "Platform/Paths.h"
#include "tests/Fuzz/FuzzCheck.h"
#include "tests/Fuzz/FuzzInput.h"
#include "tests/Fuzz/FuzzRoot.h"

using namespace UC;

namespace {

constexpr int kRecord = SeqPatternRecord::kBytes;

// What a pattern should be: the default with the empty word and the sequences of the record's
// bytes, as far as the file holds them.
std::vector<uint8_t> Expected(const std::string& inFile, int inPattern)
{
    std::vector<uint8_t> pattern(SeqPattern::Default().Bytes(), SeqPattern::Default().Bytes() + SeqPattern::kBytes);
    const size_t start = static_cast<size_t>(inPattern) * kRecord;
    const size_t have = inFile.size() > start ? inFile.size() - start : 0;
    const size_t count = have < size_t(kRecord) ? have : size_t(kRecord);
    const uint8_t* record = reinterpret_cast<const uint8_t*>(inFile.data()) + start;
    if (count >= size_t(SeqPatternRecord::kEmptyOffset + SeqPatternRecord::kEmptyBytes))
        std::memcpy(&pattern[2 * SeqPattern::kEmptyWord], record + SeqPatternRecord::kEmptyOffset,
                    SeqPatternRecord::kEmptyBytes);
    if (count > size_t(SeqPatternRecord::kSequencesOffset))
        std::memcpy(&pattern[SeqPattern::kSequencesOffset], record + SeqPatternRecord::kSequencesOffset,
                    count - SeqPatternRecord::kSequencesOffset);
    return pattern;
}

std::vector<uint8_t> Pattern(int inBank, int inPattern)
{
    const uint8_t* bytes = SequenceManager::GetInstance()->GetPattern(inBank, inPattern)->Bytes();
    return std::vector<uint8_t>(bytes, bytes + SeqPattern::kBytes);
}

std::vector<std::vector<uint8_t>> Bank(int inBank)
{
    std::vector<std::vector<uint8_t>> patterns;
    for (int p = 0; p < SequenceManager::kPatternsPerBank; ++p)
        patterns.push_back(Pattern(inBank, p));
    return patterns;
}

void Reread()
{
    SequenceManager::DeleteInstance();
    SequenceManager::GetInstance();
}

void CheckPaste(int inBank, int inPattern, const std::vector<uint8_t>& inClipboard)
{
    const char* clipboard = SequenceManager::GetClipboardPath();
    Fuzz::WriteRootFile(clipboard, inClipboard.data(), inClipboard.size());
    const std::string path = SequenceManager::GetBankFilePath(inBank);
    const std::string fileBefore = Fuzz::ReadRootFile(path.c_str());
    const std::vector<uint8_t> patternBefore = Pattern(inBank, inPattern);
    const bool whole = inClipboard.size() >= size_t(kRecord);
    FUZZ_CHECK(SequenceManager::GetInstance()->PastePatternFromTemp(inBank, inPattern) == (whole ? 1 : 0));
    const std::string fileAfter = Fuzz::ReadRootFile(path.c_str());
    if (!whole) {
        FUZZ_CHECK(fileAfter == fileBefore);
        FUZZ_CHECK(Pattern(inBank, inPattern) == patternBefore);
        return;
    }
    const size_t start = static_cast<size_t>(inPattern) * kRecord;
    FUZZ_CHECK(fileAfter.size() == std::max(fileBefore.size(), start + kRecord));
    FUZZ_CHECK(std::memcmp(fileAfter.data() + start, inClipboard.data(), kRecord) == 0);
    FUZZ_CHECK(std::memcmp(fileAfter.data(), fileBefore.data(), std::min(start, fileBefore.size())) == 0);
    uint8_t record[kRecord];
    FUZZ_CHECK(SequenceManager::GetInstance()->ReadPatternRecord(inBank, inPattern, record));
    FUZZ_CHECK(std::memcmp(record, inClipboard.data(), kRecord) == 0);
    FUZZ_CHECK(Pattern(inBank, inPattern) == Expected(fileAfter, inPattern));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* inData, size_t inSize)
{
    static const bool sFolders = [] {
        std::error_code error;
        std::filesystem::create_directories(Fuzz::FuzzRoot() + "/mnt/DataFiles/Seq", error);
        return true;
    }();
    (void)sFolders;
    Fuzz::FuzzInput input(inData, inSize);
    const int bank = input.Byte() % SequenceManager::kBankCount;
    const int pattern = input.Byte() % SequenceManager::kPatternsPerBank;
    const size_t clipboardSize = input.Le16() % (2 * kRecord);
    const std::vector<uint8_t> clipboard = input.Bytes(clipboardSize);
    const std::vector<uint8_t> file = input.Rest();
    for (int b = 0; b < SequenceManager::kBankCount; ++b)
        std::remove(Platform::HostPath(SequenceManager::GetBankFilePath(b)).c_str());
    const std::string path = SequenceManager::GetBankFilePath(bank);
    Fuzz::WriteRootFile(path.c_str(), file.data(), file.size());
    const std::string written(file.begin(), file.end());

    Reread();
    for (int b = 0; b < SequenceManager::kBankCount; ++b)
        for (int p = 0; p < SequenceManager::kPatternsPerBank; ++p)
            FUZZ_CHECK(Pattern(b, p) == Expected(b == bank ? written : std::string(), p));

    // A save changes only the empty words and the sequences, and reads back the same patterns.
    const std::vector<std::vector<uint8_t>> before = Bank(bank);
    SequenceManager::GetInstance()->SaveBank(bank);
    const std::string saved = Fuzz::ReadRootFile(path.c_str());
    FUZZ_CHECK(saved.size() == std::max(file.size(), size_t(SequenceManager::kBankFileBytes)));
    Reread();
    FUZZ_CHECK(Bank(bank) == before);

    CheckPaste(bank, pattern, clipboard);
    SequenceManager::DeleteInstance();
    return 0;
}
