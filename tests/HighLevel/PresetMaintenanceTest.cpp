// Preset maintenance on a fixture library: new UIDs with the multis following, designers from a
// list, factory programs and sequence patterns renumbered from lists, and hostile list lines.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/MaintenanceList.h"
#include "HighLevel/PresetFiles.h"
#include "HighLevel/PresetHeaderRecords.h"
#include "HighLevel/SequenceManager.h"
#include "Platform/Paths.h"
#include "SettingsBoard.h"
#include "SharedSources/ByteOrder.h"

namespace UC {
namespace {

constexpr int kPrograms = 20;
constexpr int kMultis = 4;
// A bank file holds 16 patterns of this size, 5088 bytes in total.
constexpr int kPatternBytes = 318;

// Builds a small library twice over: as files on the test board and as header records in memory.
// Maintenance has to keep the two in step, so many checks compare a file's header with its table
// record.
class PresetMaintenanceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char cwd[4096];
        // The lists are written to the board's root and found through the working directory. The
        // old directory is kept so TearDown can leave the board's folder before mBoard is
        // destroyed.
        mOldCwd = getcwd(cwd, sizeof cwd) ? cwd : "/";
        ASSERT_EQ(chdir(mBoard.Root().c_str()), 0);
        for (const char* folder : {"/mnt/DataFiles/Programs", "/mnt/DataFiles/Multis", "/mnt/DataFiles/Seq"})
            std::filesystem::create_directories(mBoard.HostFile(folder));
        // The header tables outlive a test, so the whole range is marked empty first and not just
        // the records filled below. Maintenance then meets nothing but this fixture's presets.
        for (int number = 0; number < CPresetManager::kProgramHeaderRecords; ++number)
            SetEmptyUIDCounter(ProgramHeaderRecord(number) + kProgramInfoUID);
        for (int multi = 0; multi < CPresetManager::kMultiHeaderRecords; ++multi) {
            std::memset(MultiHeaderRecord(multi), 0, kMultiInfoSize);
            SetEmptyUIDCounter(MultiHeaderRecord(multi) + kMultiInfoUID);
            for (int slot = 0; slot < 4; ++slot)
                CPresetManager::SetMultiSlotProgram(MultiHeaderRecord(multi), slot, -1);
        }
        // Programs come before multis, because MakeMulti copies the UIDs out of the program
        // records.
        for (int number = 0; number < kPrograms; ++number)
            MakeProgram(number);
        // Multi 0 uses programs 12 and 3, multi 1 program 12 twice, multi 2 program 5.
        MakeMulti(0, {12, 3, -1, -1});
        MakeMulti(1, {12, -1, 12, -1});
        MakeMulti(2, {5, -1, -1, -1});
        MakeMulti(3, {-1, -1, -1, -1});
        for (int bank = 0; bank < 16; ++bank)
            MakeBank(bank);
    }

    void TearDown() override { ASSERT_EQ(chdir(mOldCwd.c_str()), 0); }

    void MakeProgram(int inNumber)
    {
        // The record is filled first and then written to the file behind the magic, so table and
        // file start out equal. The UID is "ABCD" followed by 500 plus the number, 512 for program
        // 12, which no regenerated UID can resemble. The body text names the program, so a moved
        // file can be recognised.
        uint8_t* info = ProgramHeaderRecord(inNumber);
        std::memset(info, 0, kProgramInfoSize);
        info[0] = 'P';
        std::snprintf(reinterpret_cast<char*>(info + kProgramInfoName), kProgramInfoNameSize, "Prog %d", inNumber);
        // Programs 7 and 8 use pattern B3; the others none.
        if (inNumber == 7 || inNumber == 8) {
            // Bank and pattern are stored from 0: bank 1 is B and pattern 2 is the third one,
            // hence B3.
            info[kProgramInfoBank] = 1;
            info[kProgramInfoPattern] = 2;
        }
        std::memcpy(info + kProgramInfoUID, "ABCD", 4);
        SetLE32(info + kProgramInfoUID + 4, 500 + inNumber);
        std::string file(kProgramMagic, kProgramMagic + CPresetManager::kProgramMagicSize);
        file.append(reinterpret_cast<const char*>(info), kProgramInfoSize);
        file += "body of " + std::to_string(inNumber);
        mBoard.WriteFile(ProgramFilePath(inNumber), file);
    }

    void MakeMulti(int inIndex, std::initializer_list<int> inPrograms)
    {
        uint8_t* info = MultiHeaderRecord(inIndex);
        int slot = 0;
        // An empty slot is given as -1 and gets no UID. For {12, -1, 12, -1} the UID of program 12
        // is written at offsets 0 and 16 of the slot UIDs.
        for (int program : inPrograms) {
            CPresetManager::SetMultiSlotProgram(info, slot, program);
            if (program >= 0)
                std::memcpy(info + kMultiInfoSlotUIDs + 8 * slot, ProgramHeaderRecord(program) + kProgramInfoUID, 8);
            ++slot;
        }
        std::memcpy(info + kMultiInfoUID, "WXYZ", 4);
        SetLE32(info + kMultiInfoUID + 4, 900 + inIndex);
        std::string file(kMultiMagic, kMultiMagic + CPresetManager::kMultiMagicSize);
        file.append(reinterpret_cast<const char*>(info), kMultiInfoSize);
        // Zeros bring the file up to its full size after the magic and the info block.
        file.append(CPresetManager::kMultiFileSize - file.size(), '\0');
        mBoard.WriteFile(MultiFilePath(inIndex), file);
    }

    void MakeBank(int inBank)
    {
        std::string file;
        // Each pattern is filled with one value, bank * 16 + pattern, which differs for all 256
        // patterns. B3 is 1 * 16 + 2 = 18, so its bytes tell where it came from after a move.
        for (int pattern = 0; pattern < 16; ++pattern)
            file.append(kPatternBytes, static_cast<char>(inBank * 16 + pattern));
        mBoard.WriteFile(BankFile(inBank), file);
    }

    static std::string BankFile(int inBank) { return std::string("/mnt/DataFiles/Seq/Seq") + char('A' + inBank) + ".kvx"; }

    std::string Read(const std::string& inFirmwarePath) const
    {
        // A missing file reads as an empty string. The two header helpers below need the file to
        // exist, since substr throws when it starts beyond the end.
        std::ifstream in(mBoard.HostFile(inFirmwarePath), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // The 64 bytes of a program file's ProgramInfo, the 102 of a multi file's MultiInfo.
    std::string ProgramInfoInFile(int inNumber) const { return Read(ProgramFilePath(inNumber)).substr(11, 64); }
    std::string MultiInfoInFile(int inIndex) const { return Read(MultiFilePath(inIndex)).substr(13, 102); }
    // Takes a fixed count and keeps zero bytes, so whole binary records can be compared as
    // strings.
    static std::string Bytes(const uint8_t* inBytes, int inCount) { return std::string(reinterpret_cast<const char*>(inBytes), inCount); }

    // The stream is a temporary and closes at the end of the statement, so the list is complete on
    // disk when the method returns.
    void WriteList(const char* inName, const std::string& inText) const { std::ofstream(mBoard.Root() + "/" + inName) << inText; }

    TestSupport::SettingsBoard mBoard{false};
    std::string mOldCwd;
};

TEST_F(PresetMaintenanceTest, RegeneratedUIDsCountFromZeroAndTheMultisFollow)
{
    testing::internal::CaptureStdout();
    CPresetManager::RegenerateUIDs(true, true);
    testing::internal::GetCapturedStdout();
    for (int number = 0; number < kPrograms; ++number) {
        const uint8_t* uid = ProgramHeaderRecord(number) + kProgramInfoUID;
        // A new UID is two 32-bit words, low byte first: the first is 0, the second counts up.
        // With programs 0 to 19 numbered in order, the second word equals the program number.
        EXPECT_EQ(GetLE32(uid), 0u) << number;
        EXPECT_EQ(GetLE32(uid + 4), static_cast<uint32_t>(number)) << number;
        EXPECT_EQ(ProgramInfoInFile(number), Bytes(ProgramHeaderRecord(number), 64)) << number;
    }
    // Record 20 holds no program and must stay empty instead of using up a UID.
    EXPECT_TRUE(IsEmptyUID(ProgramHeaderRecord(kPrograms) + kProgramInfoUID));
    const uint8_t* multi0 = MultiHeaderRecord(0);
    EXPECT_EQ(Bytes(multi0 + kMultiInfoSlotUIDs, 8), Bytes(ProgramHeaderRecord(12) + kProgramInfoUID, 8));
    EXPECT_EQ(Bytes(multi0 + kMultiInfoSlotUIDs + 8, 8), Bytes(ProgramHeaderRecord(3) + kProgramInfoUID, 8));
    EXPECT_EQ(Bytes(MultiHeaderRecord(1) + kMultiInfoSlotUIDs + 16, 8), Bytes(ProgramHeaderRecord(12) + kProgramInfoUID, 8));
    // The multi files carry the new slot UIDs but keep their own old UID; the table has a new one.
    const std::string inFile = MultiInfoInFile(0);
    EXPECT_EQ(inFile.substr(kMultiInfoSlotUIDs, 8), Bytes(ProgramHeaderRecord(12) + kProgramInfoUID, 8));
    EXPECT_EQ(GetLE32(reinterpret_cast<const uint8_t*>(inFile.data()) + kMultiInfoUID + 4), 900u);
    EXPECT_EQ(GetLE32(multi0 + kMultiInfoUID), 0u);
    // Multis continue the count after the programs: 0 to 19 are taken, so multi 0 gets 20.
    EXPECT_EQ(GetLE32(multi0 + kMultiInfoUID + 4), static_cast<uint32_t>(kPrograms));
    EXPECT_TRUE(mBoard.FileExists("/mnt/DataFiles/ProgramsHeaders.kvx"));
    EXPECT_TRUE(mBoard.FileExists("/mnt/DataFiles/MultiHeaders.kvx"));
}

TEST_F(PresetMaintenanceTest, AMissingProgramFileEndsTheRegenerationWithoutSavingTheHeaders)
{
    // A gap in the middle of the library: programs 0 to 3 come before it, the rest after it.
    std::remove(mBoard.HostFile(ProgramFilePath(4)).c_str());
    testing::internal::CaptureStdout();
    CPresetManager::RegenerateUIDs(false, false);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("ASSERT: file"), std::string::npos);
    // Program 3, just before the gap, still has the same header in its file and in the table.
    EXPECT_EQ(ProgramInfoInFile(3), Bytes(ProgramHeaderRecord(3), 64));
    EXPECT_FALSE(mBoard.FileExists("/mnt/DataFiles/ProgramsHeaders.kvx"));
}

TEST_F(PresetMaintenanceTest, RenumberedFactoryProgramsMoveAndTheMultisFollow)
{
    // Both are read before the list is applied, as the references for the moved program and for a
    // multi that uses none of the listed programs.
    const std::string program12 = Read(ProgramFilePath(12));
    const std::string multi3 = MultiInfoInFile(3);
    // The first line moves 12 to 350; the others are refused and change nothing.
    WriteList("PresetList.csv", "12;350\r\n400;5\n5;400\nx1;2\n-1;3\n3\n19;999999999\n");
    testing::internal::CaptureStdout();
    CPresetManager::RenumberPresetsFromList();
    EXPECT_NE(testing::internal::GetCapturedStdout().find("preset_new_number < 400"), std::string::npos);
    EXPECT_EQ(Read(ProgramFilePath(350)), program12);
    // The original file is also found in the old folder under its former number, so a renumbering
    // can be traced back.
    EXPECT_EQ(Read("/mnt/DataFiles/Programs/old/P12"), program12);
    // Each slot that used program 12 now points to 350, including both slots of multi 1. Slots
    // with programs 3 and 5 are unchanged.
    EXPECT_EQ(CPresetManager::GetMultiSlotProgram(MultiHeaderRecord(0), 0), 350);
    EXPECT_EQ(CPresetManager::GetMultiSlotProgram(MultiHeaderRecord(0), 1), 3);
    EXPECT_EQ(CPresetManager::GetMultiSlotProgram(MultiHeaderRecord(1), 2), 350);
    EXPECT_EQ(CPresetManager::GetMultiSlotProgram(MultiHeaderRecord(2), 0), 5);
    EXPECT_EQ(MultiInfoInFile(1), Bytes(MultiHeaderRecord(1), 102));
    EXPECT_EQ(MultiInfoInFile(3), multi3);
    EXPECT_FALSE(mBoard.FileExists(ProgramFilePath(400)));
}

TEST_F(PresetMaintenanceTest, RenumberedPatternsMoveAndTheProgramsFollow)
{
    // Only B3;J1 is valid. Z is beyond the 16 banks A to P, 17 is beyond the 16 patterns, patterns
    // count from 1 so B0 does not exist, B lacks a pattern number, and C1 lacks a target.
    WriteList("SeqList.csv", "B3;J1\nZ3;A1\nB17;A1\nB0;A2\nB;A1\nC1\n");
    CPresetManager::RenumberSequencesFromList();
    const std::string bankJ = Read(BankFile(9));
    ASSERT_EQ(bankJ.size(), 16u * kPatternBytes);
    // J1 now holds the bytes of B3, value 18, while the next pattern in the bank keeps its own 9 *
    // 16 + 1 = 145. The move replaced exactly one pattern.
    EXPECT_EQ(bankJ.substr(0, kPatternBytes), std::string(kPatternBytes, static_cast<char>(1 * 16 + 2)));
    EXPECT_EQ(bankJ[kPatternBytes], static_cast<char>(9 * 16 + 1));
    EXPECT_EQ(Read(BankFile(0)), Read("/mnt/DataFiles/Seq/old/SeqA.kvx"));
    EXPECT_EQ(Read(BankFile(0))[kPatternBytes], static_cast<char>(1)) << "A2 untouched";
    for (int number : {7, 8}) {
        // Programs 7 and 8 pointed to bank 1, pattern 2 and follow to bank 9, pattern 0, which is
        // J1 counted from 0. Table and file both have to change.
        EXPECT_EQ(ProgramHeaderRecord(number)[kProgramInfoBank], 9) << number;
        EXPECT_EQ(ProgramHeaderRecord(number)[kProgramInfoPattern], 0) << number;
        EXPECT_EQ(ProgramInfoInFile(number), Bytes(ProgramHeaderRecord(number), 64)) << number;
    }
    EXPECT_EQ(ProgramHeaderRecord(6)[kProgramInfoBank], 0);
}

TEST_F(PresetMaintenanceTest, DesignersComeFromTheListIntoTheMultis)
{
    // The first field is the multi, the second the designer; further fields are ignored. Names are
    // cut to 11 characters: "Alice Longname" becomes "Alice Longn", and 30 times D becomes 11. The
    // index 300 is reported and skipped, as the line for multi 1 after it still takes effect.
    WriteList("Designer.csv", "2;Alice Longname;ignored\n300;Mallory\n1;" + std::string(30, 'D') + "\n;3;Eve\n0;Eve\n");
    testing::internal::CaptureStdout();
    CPresetManager::FixDesigners();
    EXPECT_NE(testing::internal::GetCapturedStdout().find("designer_index < 20"), std::string::npos);
    const uint8_t* info = MultiHeaderRecord(2);
    EXPECT_STREQ(reinterpret_cast<const char*>(info + kMultiInfoDesigner), "Alice Longn");
    // The project is filled in as well, although the list gives none.
    EXPECT_STREQ(reinterpret_cast<const char*>(info + kMultiInfoProject), "Zantrel");
    EXPECT_EQ(MultiInfoInFile(2), Bytes(info, 102));
    EXPECT_STREQ(reinterpret_cast<const char*>(MultiHeaderRecord(1) + kMultiInfoDesigner), "DDDDDDDDDDD");
    // The line with an empty first field ends the list: multi 0 keeps its designer.
    EXPECT_EQ(MultiHeaderRecord(0)[kMultiInfoDesigner], 0);
}

// Without lists nothing moves; the sequence auto-fix reads the library and rewrites none of it.
TEST_F(PresetMaintenanceTest, MissingListsAndTheSequenceAutoFixChangeNothing)
{
    const std::string before = Read(MultiFilePath(0));
    const std::string bank = Read(BankFile(1));
    CPresetManager::FixDesigners();
    CPresetManager::RenumberPresetsFromList();
    CPresetManager::RenumberSequencesFromList();
    // The manager is dropped first so that the auto-fix creates a new one, which reads this test's
    // banks and not patterns left from earlier.
    SequenceManager::DeleteInstance();
    CPresetManager::AutoFixSequences();
    EXPECT_EQ(Read(MultiFilePath(0)), before);
    EXPECT_EQ(Read(BankFile(1)), bank);
    EXPECT_FALSE(mBoard.FileExists("/mnt/DataFiles/Programs/old/P0"));
    ASSERT_NE(SequenceManager::GetInstance(), nullptr);
    // Pattern B3 is known by its fill value 18, so a single byte from its middle shows that the
    // right bank and pattern were loaded.
    EXPECT_EQ(SequenceManager::GetInstance()->GetPattern(1, 2)->Bytes()[100], 1 * 16 + 2) << "the library was read";
    SequenceManager::DeleteInstance();
}

TEST(MaintenanceListTest, LinesFieldsAndTheirLimits)
{
    MaintenanceList list;
    // A carriage return with a newline, either one alone, and the end of the text all close a
    // line. Empty fields in the middle are kept, but an empty first field ends the list, so "f" is
    // never reached and three lines remain.
    list.Parse("a;b\r\nc\rd;;e\n;stop\nf");
    ASSERT_EQ(list.Lines().size(), 3u);
    EXPECT_EQ(list.Lines()[0], (MaintenanceList::Line{"a", "b"}));
    EXPECT_EQ(list.Lines()[1], (MaintenanceList::Line{"c"}));
    EXPECT_EQ(list.Lines()[2], (MaintenanceList::Line{"d", "", "e"}));
    std::string many;
    for (int i = 0; i < 500; ++i)
        many += "1;2\n";
    // More lines than the list accepts: the surplus is dropped and the size stops at kMaxLines.
    list.Parse(many);
    EXPECT_EQ(list.Lines().size(), MaintenanceList::kMaxLines);
    int32_t value = 0;
    EXPECT_TRUE(MaintenanceList::ParseNumber("350", &value));
    EXPECT_EQ(value, 350);
    // ParseNumber takes plain digits only. It refuses an empty field, a sign, a trailing letter,
    // seven digits and a leading space, which is how bad list lines are caught before a number is
    // used as an index.
    for (const char* bad : {"", "-1", "1a", "1234567", " 1"})
        EXPECT_FALSE(MaintenanceList::ParseNumber(bad, &value)) << bad;
}

}  // namespace
}  // namespace UC
