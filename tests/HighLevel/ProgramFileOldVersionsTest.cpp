// A program file of older chunk layouts loads into the current records.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HighLevel/CProgramPreset.h"
#include "HighLevel/MidiMapping.h"
#include "HighLevel/ProgramInfo.h"
#include "HighLevel/SeqPatternRecord.h"
#include "HighLevel/SequenceManager.h"
#include "SharedSources/ByteOrder.h"
#include "ProgramModelFixture.h"

using namespace UC;

namespace {

using Words = std::vector<int16_t>;

std::vector<uint8_t> ReadFixture(const std::string& inName)
{
    std::ifstream file(std::string(RZ_SOURCE_DIR) + "/tests/HighLevel/programs/" + inName, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class ProgramFileOldVersionsTest : public ProgramModelFixture
{
protected:
    void SetUp() override
    {
        ProgramModelFixture::SetUp();
        // Mapping 1 exists, so the old format's Dravik program keeps the mapping it is given.
        MidiCCMapping mapping{};
        ClearMidiMapping(mapping);
        ASSERT_TRUE(SaveMidiMapping(mapping, 1, "Dravik"));
        WriteHostFile("/mnt/DataFiles/Programs/P40", ReadFixture("old_versions.kvx"));
        ASSERT_EQ(Program(1).LoadProgramFile("/mnt/DataFiles//Programs/P40", 40, true, false), 0);
    }
    Words Record(int32_t inModuleId, int32_t inFirst, int32_t inLast) const
    {
        const int16_t* record = Program(1).GetModule(inModuleId);
        return Words(record + inFirst, record + inLast + 1);
    }
    int32_t Version(int32_t inModuleId) const { return CProgramPreset::GetChunkVersion(Program(1).GetModule(inModuleId)); }
    int32_t Size(int32_t inModuleId) const { return CProgramPreset::GetRecordSize(Program(1).GetModule(inModuleId)); }
};

TEST_F(ProgramFileOldVersionsTest, HeaderOfTheOldFormat)
{
    const ProgramInfo& info = Program(1).GetProgramInfo();
    EXPECT_EQ(info.GetFormat(), 2);
    EXPECT_EQ(info.GetMidiMapping(), 1);
    EXPECT_EQ(Program(1).GetMidiMapping().mNumber, 1);
    EXPECT_EQ(info.GetVersion(), 7u);  // the sequencer settings were rebuilt
    // Costs of the voice modules the slot holds: envelope 1, oscillator 1 8, ring modulator type 1 2,
    // joystick mixer 2, CV modulator 1, tone wheels 8, and what the Dravik type made present with
    // type 3 where no chunk was taken: oscillators 2 (its chunk is of a newer version) and 3, 13 + 13,
    // and filter 10, 14.
    EXPECT_EQ(info.GetCost(), 62);
}

TEST_F(ProgramFileOldVersionsTest, VoiceModuleRecords)
{
    // Envelope version 1: word 16 and word 19 take old word 12, words 17 and 18 are 0.
    EXPECT_EQ(Version(14), 4);
    EXPECT_EQ(Size(14), 20);
    EXPECT_EQ(Record(14, 12, 19), Words({777, 0, 0, 0, 777, 0, 0, 777}));
    // Oscillator version 2.
    EXPECT_EQ(Version(1), 3);
    EXPECT_EQ(Size(1), 23);
    EXPECT_EQ(Record(1, 10, 10), Words({9000}));
    EXPECT_EQ(Record(1, 13, 22), Words({11, 11, 11, 0, 0, 0, 0, 0, 8128, 8128}));
    // A newer oscillator chunk than known: the default record, with the Dravik type.
    EXPECT_EQ(Version(2), 3);
    EXPECT_EQ(Record(2, 3, 3), Words({3}));
    EXPECT_EQ(Record(2, 8, 10), Words({8000, 8128, 8128}));
    // Keyboard follow version 3: four groups of four regrouped by seven.
    EXPECT_EQ(Version(0), 4);
    EXPECT_EQ(Record(0, 4, 14), Words({4, 5, 6, 7, 108, 109, 110, 111, 1, 60, 0}));
    EXPECT_EQ(Record(0, 29, 35), Words({120, 121, 122, 123, 1, 60, 0}));
    // Ring modulator, joystick mixer, CV modulator, tone wheels.
    EXPECT_EQ(Size(34), 9);
    EXPECT_EQ(Record(34, 3, 8), Words({1, 0, 0, 0, 70, 130}));
    EXPECT_EQ(Size(36), 27);
    EXPECT_EQ(Record(36, 9, 13), Words({90, 1100, 1101, 1103, 1104}));
    EXPECT_EQ(Record(36, 20, 26), Words({1102, 1105, 1108, 1111, 1114, 2600, 2700}));
    EXPECT_EQ(Size(44), 10);
    EXPECT_EQ(Record(44, 7, 9), Words({70, 80, 8128}));
    EXPECT_EQ(Version(42), 3);
    EXPECT_EQ(Size(42), 26);
    EXPECT_EQ(Record(42, 24, 25), Words({2424, 12000}));
}

TEST_F(ProgramFileOldVersionsTest, ProgramModuleRecords)
{
    // FX mixer version 1: the default record whatever the old content.
    EXPECT_EQ(Record(59, 0, 2), Words({1 | 2 << 8, 48 << 8, 29}));
    EXPECT_EQ(Record(59, 3, 11), Words({1, 0, 0, 0, 12192, 16256, 16256, 16256, 12192}));
    EXPECT_EQ(Record(59, 23, 28), Words({1, 1, 8192, 8192, 8192, 12192}));
    // Program header version 1: old word 19 dropped.
    EXPECT_EQ(Record(57, 17, 23), Words({217, 218, 220, 221, 222, 223, 224}));
    // Program inputs version 1.
    EXPECT_EQ(Record(58, 3, 11), Words({303, 304, 0, 64, 60, 24, 0, 0, 0}));
    // Macro version 1: words 30..33 keep 10, the rest moves up by four.
    EXPECT_EQ(Record(65, 28, 35), Words({528, 529, 10, 10, 10, 10, 630, 631}));
    EXPECT_EQ(Record(65, 44, 44), Words({640}));
    // Screen encoders version 1: eight groups of eleven words become groups of twelve.
    EXPECT_EQ(Size(64), 100);
    EXPECT_EQ(Record(64, 14, 17), Words({10, 0, 1000, 1001}));
    EXPECT_EQ(Record(64, 88, 99), Words({7000, 7001, 7002, 7003, 7004, 7005, 7006, 7007, 7008, 7009, 7010, 0}));
    // Env2D version 1 with every pair centred: the spread pairs.
    EXPECT_EQ(Record(71, 9, 19), Words({99, 4064, 4064, 4064, 12192, 12192, 12192, 12192, 4064, 8128, 8128}));
    // The sequencer settings of a version-5 program: rebuilt with the stored "On Off".
    EXPECT_EQ(Record(55, 0, 7), Words({1 | 7 << 8, 41 << 8, 22, 0, 0, 1, 0, 1}));
}

// A version-5 program with a stored "On Off": its sequencer settings are the first 44 bytes of the
// pattern record it names, read from that pattern's bank file, with "On Off" from byte 53.
TEST_F(ProgramFileOldVersionsTest, AVersionFiveProgramTakesItsSequencerSettingsFromItsStoredPattern)
{
    constexpr int kBank = 9;
    constexpr int kPattern = 3;
    std::vector<uint8_t> bank;
    for (int p = 0; p < SequenceManager::kPatternsPerBank; ++p) {
        SeqPatternRecord record = SeqPatternRecord::Build(SeqPattern::Default());
        if (p == kPattern)
            for (int word = 3; word <= 20; ++word)
                SetLE16(record.mBytes + 2 * word, static_cast<uint16_t>(100 + word));
        bank.insert(bank.end(), record.mBytes, record.mBytes + sizeof record.mBytes);
    }
    std::filesystem::create_directories(HostPath("/mnt/DataFiles/Seq"));
    WriteHostFile(SequenceManager::GetBankFilePath(kBank), bank);
    std::vector<uint8_t> file = ReadFixture("old_versions.kvx");
    ASSERT_EQ(5, file[kProgramMagicSize + ProgramInfo::kVersion]);
    file[kProgramMagicSize + ProgramInfo::kSequencerOnOff] = 1;
    file[kProgramMagicSize + ProgramInfo::kPatternBank] = kBank;
    file[kProgramMagicSize + ProgramInfo::kPatternId] = kPattern;
    WriteHostFile("/mnt/DataFiles/Programs/P41", file);
    ASSERT_EQ(Program(2).LoadProgramFile("/mnt/DataFiles//Programs/P41", 41, true, false), 0);
    const int16_t* record = Program(2).GetModule(55);
    Words expected;
    for (int word = 3; word <= 20; ++word)
        expected.push_back(static_cast<int16_t>(100 + word));
    expected[0] = 0;      // word 3, the record's type
    expected[7 - 3] = 1;  // "On Off", byte 53
    EXPECT_EQ(expected, Words(record + 3, record + 21));
    EXPECT_EQ((Words{1 | 7 << 8, 22}), (Words{record[0], record[2]}));
    EXPECT_EQ(0, record[21]);
}

TEST_F(ProgramFileOldVersionsTest, ConnectionsOfVersionOne)
{
    const GUIConnectionManager& connections = Program(1).GetConnections();
    ASSERT_EQ(connections.GetConnectionsNumber(), 2);
    const int32_t cv = connections.GetConnectionIndex(26, 0, 0, 44, 0);
    ASSERT_NE(cv, -1);
    EXPECT_EQ(connections.GetConnection(cv).GetPolarity(), 1);
    EXPECT_EQ(connections.GetConnection(cv).GetAmount(), 16256);
    const int32_t output = connections.GetConnectionIndex(14, 0, 0, 22, 1);
    ASSERT_NE(output, -1);
    EXPECT_EQ(connections.GetAmountMirror(output), 12000);
    EXPECT_EQ(connections.GetPolarityMirror(output), 1);
}

}  // namespace
