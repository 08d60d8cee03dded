// The pattern library: what construction and the saves read and write of the bank files, the
// clipboard copy and paste, the searches, the resets and the refused places.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/SequenceManager.h"
#include "Platform/Paths.h"
#include "SharedSources/ByteOrder.h"

using namespace UC;

namespace {

using Bytes = std::vector<uint8_t>;

// The tests address a record by byte offset: 42 and 43 hold the empty word, and 48 up to the end
// holds the sequences. Those are the 270 bytes a pattern keeps at 16 to 285, so a sequence byte
// sits 32 places further on in the record than in the pattern, and a record is 48 + 270 = 318
// bytes.
constexpr int kRecord = SeqPatternRecord::kBytes;

// A temporary data partition with the bank folder and the temporary folder.
class SequenceManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X in place, so the template has to be a writable array and
        // not a pointer to a literal.
        char root[] = "/tmp/rz-seqlib-XXXXXX";
        ASSERT_NE(mkdtemp(root), nullptr);
        mRoot = root;
        mPreviousRoot = Platform::Root();
        Platform::SetRoot(mRoot);
        std::filesystem::create_directories(mRoot + "/mnt/DataFiles/Seq");
        std::filesystem::create_directories(mRoot + "/mnt/Temp");
        // The library is a singleton that loads the bank files as it is constructed. With the old
        // one gone, the first Library() call of a test builds it from this root, so a test has to
        // write its bank files before that call.
        SequenceManager::DeleteInstance();
    }
    void TearDown() override
    {
        SequenceManager::DeleteInstance();
        // Full access is a global that some tests switch on; left at 1 it would change which banks
        // the next test sees as factory banks.
        gFullAccess = 0;
        Platform::SetRoot(mPreviousRoot);
        std::filesystem::remove_all(mRoot);
    }

    std::string BankFile(int inBank) const { return Platform::HostPath(SequenceManager::GetBankFilePath(inBank)); }
    Bytes Read(const std::string& inHostPath) const
    {
        // A file that is missing gives an empty vector and no error, so absence is tested with
        // exists() and not through this.
        std::ifstream file(inHostPath, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    void Write(const std::string& inHostPath, const Bytes& inBytes) const
    {
        // Truncation matters where a test replaces a file with a shorter one, such as the
        // clipboard cut to one byte less than a record.
        std::ofstream file(inHostPath, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(inBytes.data()), static_cast<std::streamsize>(inBytes.size()));
    }
    // A bank file of inSize bytes, every byte its own value from the bank and the offset; the empty
    // word of each record is 0 (content).
    Bytes NoiseBank(int inBank, size_t inSize = SequenceManager::kBankFileBytes) const
    {
        Bytes bytes(inSize);
        // The values run from 0 to 250; bank 1 starts 14, 21, 28. The same offset one record later
        // differs by 318 * 7 % 251 = 218, and banks differ by multiples of 13, so bytes taken from
        // a wrong record or bank do not match by accident.
        for (size_t i = 0; i < inSize; ++i)
            bytes[i] = static_cast<uint8_t>((i * 7 + inBank * 13 + 1) % 251);
        // The bound asks for both bytes of the word to fit, which keeps a shortened bank in range.
        // With 418 bytes, records 0 and 1 get the word (361 < 418) and record 2 does not (679).
        for (size_t r = 0; r * kRecord + 43 < inSize; ++r)
            SetLE16(&bytes[r * kRecord + 42], 0);
        return bytes;
    }
    void WriteAllBanks(const std::vector<int>& inMissing = {})
    {
        for (int b = 0; b < SequenceManager::kBankCount; ++b)
            if (std::find(inMissing.begin(), inMissing.end(), b) == inMissing.end())
                Write(BankFile(b), NoiseBank(b));
    }
    static SequenceManager& Library() { return *SequenceManager::GetInstance(); }
    static std::string Console(const std::function<void()>& inAction)
    {
        // The library's reports go to standard output. Google Test allows one capture at a time,
        // so an action must not call Console itself.
        testing::internal::CaptureStdout();
        inAction();
        return testing::internal::GetCapturedStdout();
    }
    // A pattern with content: every step of every sequence a value of its own.
    static SeqPattern Stored(uint16_t inSeed)
    {
        SeqPattern pattern = SeqPattern::Default();
        // Default() is marked empty; 0 in this word is what makes the pattern count as content.
        pattern.SetWord(SeqPattern::kEmptyWord, 0);
        for (int w = SeqPattern::kFirstSequenceWord; w < SeqPattern::kWords; ++w)
            pattern.SetWord(w, static_cast<uint16_t>(inSeed + w));
        return pattern;
    }
    // The file's bytes outside the empty word and the sequences of every record.
    static Bytes OutsidePatternBytes(const Bytes& inFile)
    {
        Bytes outside;
        for (size_t i = 0; i < inFile.size(); ++i) {
            const size_t inRecord = i % kRecord;
            // Keeps record offsets 0 to 41 and 44 to 47, 46 bytes of each record. Comparing them
            // before and after a save shows whether the save touched bytes that are not its own.
            if (inRecord != 42 && inRecord != 43 && inRecord < 48)
                outside.push_back(inFile[i]);
        }
        return outside;
    }

    std::string mRoot;
    std::string mPreviousRoot;
};

TEST_F(SequenceManagerTest, ConstructionReadsOnlyTheEmptyWordAndTheSequences)
{
    WriteAllBanks({2});
    // Bank B is cut to 418 bytes: one whole record and the first 100 bytes of the second.
    Write(BankFile(1), NoiseBank(1, kRecord + 100));
    // The first Library() call constructs the library, so the report on missing bank C is printed
    // inside this capture.
    const std::string console = Console([] { Library(); });
    EXPECT_NE(console.find("ASSERT: fin"), std::string::npos);
    EXPECT_NE(console.find(" 32 "), std::string::npos);

    const Bytes bankA = Read(BankFile(0));
    for (int p = 0; p < SequenceManager::kPatternsPerBank; ++p) {
        const SeqPattern& pattern = *Library().GetPattern(0, p);
        // The first 14 bytes of a pattern, its words before the empty word, keep their defaults
        // although the file holds noise in the record's header. Loading must not take them from
        // there.
        EXPECT_EQ(Bytes(pattern.Bytes(), pattern.Bytes() + 14), Bytes(SeqPattern::Default().Bytes(), SeqPattern::Default().Bytes() + 14));
        EXPECT_EQ(pattern.GetWord(SeqPattern::kEmptyWord), 0);
        EXPECT_EQ(Bytes(pattern.Bytes() + 16, pattern.Bytes() + 286),
                  Bytes(bankA.begin() + p * kRecord + 48, bankA.begin() + (p + 1) * kRecord));
    }
    // The short bank: its first record whole, the bytes of the second it holds, then defaults.
    const Bytes bankB = Read(BankFile(1));
    const SeqPattern& first = *Library().GetPattern(1, 0);
    EXPECT_EQ(Bytes(first.Bytes() + 16, first.Bytes() + 286), Bytes(bankB.begin() + 48, bankB.begin() + kRecord));
    const SeqPattern& partial = *Library().GetPattern(1, 1);
    EXPECT_FALSE(partial.IsEmpty());
    // Of the 100 bytes present in the second record, 48 are header and 52 are sequence data. They
    // fill pattern bytes 16 to 67, and from 68 on the default values must have survived the short
    // read.
    EXPECT_EQ(Bytes(partial.Bytes() + 16, partial.Bytes() + 68), Bytes(bankB.begin() + kRecord + 48, bankB.end()));
    EXPECT_EQ(Bytes(partial.Bytes() + 68, partial.Bytes() + 286),
              Bytes(SeqPattern::Default().Bytes() + 68, SeqPattern::Default().Bytes() + 286));
    for (int p = 2; p < SequenceManager::kPatternsPerBank; ++p)
        EXPECT_TRUE(Library().IsPatternEmpty(1, p));
    // The missing bank holds default patterns and the banks after it load.
    EXPECT_TRUE(Library().IsBankEmpty(2));
    EXPECT_FALSE(Library().IsPatternEmpty(3, 0));
}

TEST_F(SequenceManagerTest, SavesWriteOnlyTheEmptyWordAndTheSequencesAndCreateNoFile)
{
    WriteAllBanks({5});
    const Bytes before = Read(BankFile(9));
    const SeqPattern stored = Stored(100);
    // This call also constructs the library, so the capture takes in the report on missing bank F.
    Console([&] { Library().StorePattern(stored.Bytes(), 9, 4); });
    Bytes after = Read(BankFile(9));
    EXPECT_EQ(OutsidePatternBytes(after), OutsidePatternBytes(before));
    EXPECT_EQ(Bytes(after.begin() + 4 * kRecord + 42, after.begin() + 4 * kRecord + 44), Bytes({0, 0}));
    EXPECT_EQ(Bytes(after.begin() + 4 * kRecord + 48, after.begin() + 5 * kRecord),
              Bytes(stored.Bytes() + 16, stored.Bytes() + 286));
    // The records on both sides of the stored one must match byte for byte, which fails if the
    // write starts at a wrong offset or runs past its record.
    for (int p : {3, 5})
        EXPECT_EQ(Bytes(after.begin() + p * kRecord, after.begin() + (p + 1) * kRecord),
                  Bytes(before.begin() + p * kRecord, before.begin() + (p + 1) * kRecord));

    // GetPattern hands out the library's own pattern, so this edit changes memory and leaves the
    // file alone until SaveBank writes the bank.
    Library().GetPattern(9, 0)->SetWord(SeqPattern::kEmptyWord, 1);
    Library().SaveBank(9);
    after = Read(BankFile(9));
    EXPECT_EQ(OutsidePatternBytes(after), OutsidePatternBytes(before));
    EXPECT_EQ(GetLE16(&after[42]), 1);

    // A missing bank file is reported and not created; the library in memory stays as it was.
    std::string console = Console([&] { Library().StorePattern(stored.Bytes(), 5, 0); });
    EXPECT_NE(console.find("ASSERT: fout"), std::string::npos);
    EXPECT_NE(console.find(" 101 "), std::string::npos);
    console = Console([&] { Library().SaveBank(5); });
    EXPECT_NE(console.find(" 79 "), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(BankFile(5)));
    // The refused pattern had content, so an empty place here means that StorePattern did not
    // change memory when the file would not open.
    EXPECT_TRUE(Library().IsPatternEmpty(5, 0));
}

TEST_F(SequenceManagerTest, CopyThenPasteGivesTheSequencesTheEmptyFlagAndDefaultSettings)
{
    WriteAllBanks();
    const SeqPattern stored = Stored(300);
    Library().StorePattern(stored.Bytes(), 8, 3);
    ASSERT_EQ(Library().CopyPatternToTemp(8, 3), 1);
    const std::string clipboard = Platform::HostPath(SequenceManager::GetClipboardPath());
    const Bytes record = Read(clipboard);
    ASSERT_EQ(record.size(), static_cast<size_t>(kRecord));
    // The 48 bytes ahead of the sequences are fixed settings and not the noise that bank I's file
    // holds for this record, which starts with 6 where this starts with 1. Bytes 42 and 43 are 0
    // because the copied pattern has content.
    const Bytes settings = {1, 5, 0, 41, 159, 0, 0xFF, 0xFF, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 7, 0, 120, 0,
                            9, 0, 0, 0, 16, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(Bytes(record.begin(), record.begin() + 48), settings);

    const Bytes before = Read(BankFile(10));
    EXPECT_EQ(Library().PastePatternFromTemp(10, 7), 1);
    const Bytes after = Read(BankFile(10));
    // A paste replaces the whole record, header included, whereas StorePattern leaves the header
    // bytes of the file as they are.
    EXPECT_EQ(Bytes(after.begin() + 7 * kRecord, after.begin() + 8 * kRecord), record);
    EXPECT_EQ(Bytes(after.begin(), after.begin() + 7 * kRecord), Bytes(before.begin(), before.begin() + 7 * kRecord));
    const SeqPattern& pasted = *Library().GetPattern(10, 7);
    EXPECT_FALSE(pasted.IsEmpty());
    EXPECT_EQ(Bytes(pasted.Bytes() + 16, pasted.Bytes() + 286), Bytes(stored.Bytes() + 16, stored.Bytes() + 286));
    EXPECT_FALSE(std::filesystem::exists(clipboard));
    // A successful paste removes the clipboard file, so one copy serves one paste and a second
    // attempt answers 0.
    EXPECT_EQ(Library().PastePatternFromTemp(10, 8), 0);
}

TEST_F(SequenceManagerTest, AFailedPasteAnswersZeroAndLosesNothing)
{
    WriteAllBanks({12});
    const std::string clipboard = Platform::HostPath(SequenceManager::GetClipboardPath());
    ASSERT_EQ(Library().CopyPatternToTemp(0, 0), 1);
    const std::string console = Console([&] { EXPECT_EQ(Library().PastePatternFromTemp(12, 0), 0); });
    EXPECT_NE(console.find(" 195 "), std::string::npos);
    // The clipboard outlives a paste that fails, so the user can paste the same copy somewhere
    // else.
    EXPECT_TRUE(std::filesystem::exists(clipboard));
    EXPECT_FALSE(std::filesystem::exists(BankFile(12)));
    EXPECT_TRUE(Library().IsPatternEmpty(12, 0));

    // A clipboard shorter than one record is refused.
    Write(clipboard, Bytes(kRecord - 1, 0));
    // The bank holds noise and the short clipboard holds zeros, so even a partly written record
    // would show in the comparison.
    const Bytes before = Read(BankFile(13));
    Console([&] { EXPECT_EQ(Library().PastePatternFromTemp(13, 0), 0); });
    EXPECT_EQ(Read(BankFile(13)), before);
    EXPECT_FALSE(Library().IsPatternEmpty(13, 0));
}

TEST_F(SequenceManagerTest, FindFirstEmptyPatternAndFactoryBanksFollowFullAccess)
{
    WriteAllBanks();
    uint8_t bank = 0;
    uint8_t pattern = 0;
    // NoiseBank marks each pattern as content, so nothing is free; the search then sets both
    // outputs to 255, which is no valid place.
    EXPECT_FALSE(Library().FindFirstEmptyPattern(&bank, &pattern));
    EXPECT_EQ(bank, 255);
    EXPECT_EQ(pattern, 255);

    Library().ResetPattern(11, 6);
    // ResetPattern works in a factory bank without full access too. This free place comes before
    // bank 11, yet the first search has to pass over it because banks 0 to 7 are factory banks.
    Library().ResetPattern(2, 1);
    EXPECT_TRUE(Library().FindFirstEmptyPattern(&bank, &pattern));
    EXPECT_EQ(bank, 11);
    EXPECT_EQ(pattern, 6);
    EXPECT_TRUE(Library().IsFactoryBank(7));
    EXPECT_FALSE(Library().IsFactoryBank(8));

    gFullAccess = 1;
    // With full access no bank counts as a factory bank, so the same search now stops at the
    // earlier place, bank 2.
    EXPECT_TRUE(Library().FindFirstEmptyPattern(&bank, &pattern));
    EXPECT_EQ(bank, 2);
    EXPECT_EQ(pattern, 1);
    for (int b = 0; b < SequenceManager::kBankCount; ++b)
        EXPECT_FALSE(Library().IsFactoryBank(b));
}

TEST_F(SequenceManagerTest, ResetEmptyUserPatternsRewritesBanksIToPOnly)
{
    WriteAllBanks();
    // Changes in memory that are not saved: a factory bank's file must not pick them up.
    Library().GetPattern(0, 0)->SetWord(SeqPattern::kEmptyWord, 1);
    // Setting the flag alone leaves the noise in the steps, so default content found here later
    // proves that the pattern was rewritten.
    Library().GetPattern(9, 2)->SetWord(SeqPattern::kEmptyWord, 1);
    // A copy, since the pointer leads to the live pattern that the reset could change.
    const SeqPattern kept = *Library().GetPattern(9, 3);
    const Bytes factory = Read(BankFile(0));
    // Full access would make bank A a user bank for IsFactoryBank, but the reset must still leave
    // its file alone: its range is fixed at banks 8 to 15.
    gFullAccess = 1;
    Library().ResetEmptyUserPatterns();
    EXPECT_EQ(Read(BankFile(0)), factory);
    // memcmp answers 0 for equal bytes, so EXPECT_FALSE asks for equality.
    EXPECT_FALSE(std::memcmp(Library().GetPattern(9, 2)->Bytes(), SeqPattern::Default().Bytes(), SeqPattern::kBytes));
    EXPECT_FALSE(std::memcmp(Library().GetPattern(9, 3)->Bytes(), kept.Bytes(), SeqPattern::kBytes));
    const Bytes bankJ = Read(BankFile(9));
    EXPECT_EQ(GetLE16(&bankJ[2 * kRecord + 48 + 2 * SeqPattern::kFirstStep]), 0x2000);
    EXPECT_EQ(GetLE16(&bankJ[2 * kRecord + 42]), 1);
}

TEST_F(SequenceManagerTest, ResetAllBanksLeavesEveryPatternEmptyWithTheDefaultContent)
{
    WriteAllBanks();
    Library().ResetAllBanks();
    // Without the old instance the next Library() call reads the files again, so the checks see
    // what was saved and not what was left in memory.
    SequenceManager::DeleteInstance();
    for (int b = 0; b < SequenceManager::kBankCount; ++b) {
        EXPECT_TRUE(Library().IsBankEmpty(b));
        for (int p = 0; p < SequenceManager::kPatternsPerBank; ++p) {
            const SeqPattern& pattern = *Library().GetPattern(b, p);
            // The last step of the last sequence, so a reset that stops early is noticed; 8192 is
            // the default step value 0x2000.
            EXPECT_EQ(pattern.GetWord(SeqPattern::SequenceWordIndex(2, SeqPattern::kFirstStep + 31)), 8192);
            EXPECT_EQ(pattern.GetWord(SeqPattern::SequenceWordIndex(0, SeqPattern::kAccentDecay)), 7000);
        }
    }
}

TEST_F(SequenceManagerTest, ReadPatternRecordReadsWholeRecordsAndLeavesTheBufferOnFailure)
{
    WriteAllBanks({4});
    uint8_t record[kRecord];
    ASSERT_TRUE(Library().ReadPatternRecord(3, 15, record));
    const Bytes bank = Read(BankFile(3));
    // The comparison takes in the record's header, which the loaded patterns do not keep, so the
    // bytes have to come from the file. Record 15 is the bank's last and ends exactly at the end
    // of the file.
    EXPECT_EQ(Bytes(record, record + kRecord), Bytes(bank.begin() + 15 * kRecord, bank.end()));
    // A filler value makes a write to the buffer visible when the read fails.
    std::memset(record, 0xAB, sizeof(record));
    const std::string console = Console([&] { EXPECT_FALSE(Library().ReadPatternRecord(4, 1, record)); });
    // The message names the path as the device sees it, without the temporary root in front.
    EXPECT_NE(console.find("Failed to open file\n Filename:/mnt/DataFiles/Seq/SeqE.kvx\n inBank:4\n inPattern:1\n"),
              std::string::npos);
    EXPECT_NE(console.find(" 226 "), std::string::npos);
    EXPECT_EQ(Bytes(record, record + kRecord), Bytes(kRecord, 0xAB));
}

TEST_F(SequenceManagerTest, PlacesOutsideTheBanksAreReportedAndRefused)
{
    WriteAllBanks();
    const Bytes before = Read(BankFile(0));
    const SeqPattern stored = Stored(1);
    uint8_t record[kRecord] = {};
    const std::string console = Console([&] {
        // Each place has one index just outside 0 to 15 and the other valid, so both indexes are
        // tested at both ends.
        for (const auto& place : std::vector<std::pair<int, int>>{{-1, 0}, {16, 0}, {0, -1}, {0, 16}}) {
            EXPECT_EQ(Library().GetPattern(place.first, place.second), nullptr);
            // A refused place answers "not empty", so a caller looking for a free place does not
            // take it for one.
            EXPECT_FALSE(Library().IsPatternEmpty(place.first, place.second));
            EXPECT_EQ(Library().CopyPatternToTemp(place.first, place.second), 0);
            EXPECT_EQ(Library().PastePatternFromTemp(place.first, place.second), 0);
            EXPECT_FALSE(Library().ReadPatternRecord(place.first, place.second, record));
            Library().StorePattern(stored.Bytes(), place.first, place.second);
            Library().ResetPattern(place.first, place.second);
            Library().SavePattern(place.first, place.second);
        }
        EXPECT_FALSE(Library().IsBankEmpty(16));
        EXPECT_FALSE(Library().IsFactoryBank(-1));
        Library().SaveBank(16);
    });
    EXPECT_NE(console.find("ASSERT:"), std::string::npos);
    EXPECT_EQ(Read(BankFile(0)), before);
    EXPECT_FALSE(std::filesystem::exists(Platform::HostPath(SequenceManager::GetClipboardPath())));
}

}  // namespace
