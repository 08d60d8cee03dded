// Program files: saving and loading round trips over a fixture set, the header fields, chunks that
// name no module and repeated chunks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Generated/KALVEX/ModulesConf.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/CProgramPreset_Tables.h"
#include "ProgramModelFixture.h"

using namespace UC;

namespace {

using Bytes = std::vector<uint8_t>;

std::string FixturePath(const std::string& inName)
{
    return std::string(RZ_SOURCE_DIR) + "/tests/HighLevel/programs/" + inName;
}

Bytes ReadFixture(const std::string& inName)
{
    // A missing fixture yields an empty vector rather than an error, so callers that depend on the
    // content have to check for that.
    std::ifstream file(FixturePath(inName), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The members are public because the round-trip test takes pointers to them as
// &ProgramFileTest::BuildVoiceProgram, which the derived class that TEST_F makes could not do with
// protected members.
class ProgramFileTest : public ProgramModelFixture
{
public:
    // Loads a file of the fixture set through the program folder.
    int32_t LoadFixture(CProgramPreset& ioProgram, const std::string& inName, int32_t inNumber)
    {
        // The file is written under the number it is loaded as, so a later Save() of the program
        // overwrites this copy and Stored(inNumber) returns the new bytes. The fixture in the
        // source tree is not touched.
        WriteHostFile("/mnt/DataFiles/Programs/P" + std::to_string(inNumber), ReadFixture(inName));
        return ioProgram.LoadProgramFile(("/mnt/DataFiles//Programs/P" + std::to_string(inNumber)).c_str(), inNumber,
                                         true, false);
    }
    Bytes Stored(int32_t inNumber) const { return ReadHostFile("/mnt/DataFiles/Programs/P" + std::to_string(inNumber)); }

    // The canonical fixtures, built with the editing operations (RZ_UPDATE_FIXTURES=1 rewrites them).
    void BuildVoiceProgram(CProgramPreset& ioProgram)
    {
        // A load without a path supplies the starting program. The values set from here on are the
        // ones the voice fixture test reads back, so a change here needs new fixture files and new
        // expectations there.
        ioProgram.LoadProgramFile(nullptr, -1, true, false);
        ioProgram.AddModule(1, 0, 0, 1);
        ioProgram.AddModule(2, 3, 1, 1);
        ioProgram.AddModule(10, 0, 0, 2);
        ioProgram.AddModule(14, 0, 1, 0);
        ioProgram.AddModule(27, 0, 2, 0);
        GUIConnectionManager& connections = ioProgram.GetConnections();
        // The first two connections run from outputs 0 and 1 of module 27 into the same input of
        // module 10, so they can only be told apart after a reload if saving keeps both entries
        // distinct.
        connections.CreateConnection(27, 0, 0, 10, 1, 8128, 0, 1);
        connections.CreateConnection(27, 0, 1, 10, 1, 4064, 0, 0);
        connections.CreateConnection(2, 1, 7, 1, 3, 16256, 0, 0);
        ioProgram.SetModuleWord(1, 12, 1);
        // Word 7 of module 55 is read back through the header as GetSequencerOnOff() after the
        // fixture is loaded.
        ioProgram.SetModuleWord(55, 7, 1);
        ioProgram.GetProgramInfo().SetPatternBank(3);
        ioProgram.GetProgramInfo().SetPatternId(9);
    }
    void BuildTemplateProgram(CProgramPreset& ioProgram)
    {
        ioProgram.LoadProgramFile(nullptr, -1, true, false);
        ioProgram.GetProgramInfo().SetSynthType(1);
        ioProgram.InitModuleDefaults(74);
        int16_t* record = ioProgram.GetModule(75);
        // The header words are packed low byte first: 1 | 1 << 8 is level 1 and version 1, 77 << 8
        // is instance 0 and kind 77, and the size is 20 words. In the file this gives the bytes 1,
        // 1, 0, 77, 20, 0 that the template test searches for.
        record[0] = 1 | 1 << 8;
        record[1] = 77 << 8;
        record[2] = 20;
        record[3] = 0;
        // Each word tells its own index, so a shifted copy shows at once: word 10 must read 1000.
        for (int32_t w = 4; w < 20; ++w)
            record[w] = static_cast<int16_t>(100 * w);
    }
    void MaybeUpdate(const std::string& inName, int32_t inNumber)
    {
        // Without the variable the fixtures stay as they are; with it, the file just saved under
        // inNumber replaces the one in the source tree.
        if (std::getenv("RZ_UPDATE_FIXTURES") == nullptr)
            return;
        const Bytes bytes = Stored(inNumber);
        std::ofstream file(FixturePath(inName), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
};

TEST_F(ProgramFileTest, SaveLoadAndSaveAgainIsByteIdenticalForTheFixtureSet)
{
    struct Fixture
    {
        const char* mName;
        void (ProgramFileTest::*mBuild)(CProgramPreset&);
    };
    // A null builder stands for the plain program that a load without a path gives.
    const Fixture fixtures[] = {{"voice.kvx", &ProgramFileTest::BuildVoiceProgram},
                                {"template.kvx", &ProgramFileTest::BuildTemplateProgram},
                                {"default.kvx", nullptr}};
    for (const Fixture& fixture : fixtures) {
        SCOPED_TRACE(fixture.mName);
        CProgramPreset& program = Program(2);
        if (std::getenv("RZ_UPDATE_FIXTURES") != nullptr) {
            if (fixture.mBuild != nullptr)
                (this->*fixture.mBuild)(program);
            else
                program.LoadProgramFile(nullptr, -1, true, false);
            // In update mode the program is saved under number 500 first, because MaybeUpdate
            // copies the saved file and not the program in memory.
            ASSERT_EQ(program.SaveAs(500, "Fixture", 3, "Tests"), 0);
            MaybeUpdate(fixture.mName, 500);
        }
        // This read has to follow the update, so that a rewritten fixture goes through the same
        // round trip in the same run.
        const Bytes stored = ReadFixture(fixture.mName);
        ASSERT_FALSE(stored.empty());
        ASSERT_EQ(LoadFixture(program, fixture.mName, 600), 0);
        EXPECT_FALSE(program.DiffersFromFile());
        // Save() writes over P600, so the comparison after it sees what the program serialized and
        // not the copy LoadFixture put there.
        ASSERT_EQ(program.Save(), 0);
        EXPECT_EQ(Stored(600), stored);
        // The second round uses another slot and another number. Equal bytes then show that
        // neither the slot nor the program number finds its way into the file.
        ASSERT_EQ(Program(3).LoadProgramFile("/mnt/DataFiles//Programs/P600", 601, true, false), 0);
        ASSERT_EQ(Program(3).SaveProgramFile(false, 601, nullptr, 0, nullptr), 0);
        EXPECT_EQ(Stored(601), stored);
    }
}

TEST_F(ProgramFileTest, TheVoiceFixtureLoadsItsModulesConnectionsAndHeader)
{
    CProgramPreset& program = Program(1);
    ASSERT_EQ(LoadFixture(program, "voice.kvx", 12), 0);
    EXPECT_EQ(program.GetProgramNumber(), 12);
    EXPECT_EQ(program.GetVoiceModuleCount(), 7);
    EXPECT_EQ(program.GetModuleType(2), 3);
    EXPECT_EQ(*program.GetModuleWordPtr(1, 12), 1);
    EXPECT_EQ(program.GetProgramInfo().GetPatternBank(), 3);
    EXPECT_EQ(program.GetProgramInfo().GetPatternId(), 9);
    EXPECT_EQ(program.GetProgramInfo().GetSequencerOnOff(), 1);
    EXPECT_STREQ(program.GetProgramInfo().GetName(), "Fixture");
    const GUIConnectionManager& connections = program.GetConnections();
    // The two LFO connections into one filter input keep distinct tags; tag 7 is kept.
    const int32_t first = connections.GetConnectionIndex(27, 0, 0, 10, 1);
    // Both lookups name the same destination and differ only in the source output, 0 against 1, so
    // finding each with its own amount proves that neither replaced the other.
    const int32_t second = connections.GetConnectionIndex(27, 0, 1, 10, 1);
    ASSERT_NE(first, -1);
    ASSERT_NE(second, -1);
    EXPECT_EQ(connections.GetAmountMirror(first), 8128);
    EXPECT_EQ(connections.GetPolarityMirror(first), 1);
    EXPECT_EQ(connections.GetAmountMirror(second), 4064);
    EXPECT_NE(connections.GetConnectionIndex(2, 1, 7, 1, 3), -1);
    // The comparison is strict, so it checks that the keys are sorted and also that no key occurs
    // twice.
    for (int32_t i = 0; i + 1 < connections.GetConnectionsNumber(); ++i)
        EXPECT_LT(connections.GetConnection(i).Key(), connections.GetConnection(i + 1).Key());
    // The cost byte is recomputed from the voice chunks: 8 + 13 + 8 + 1 + 2 + 2.
    EXPECT_EQ(program.GetProgramInfo().GetCost(), 34);
}

TEST_F(ProgramFileTest, ALoadWithoutDspMessagesSendsNothingAndALoadWithThemSendsTheChunksScheduled)
{
    CProgramPreset& program = Program(4);
    WriteHostFile("/mnt/DataFiles/Programs/P30", ReadFixture("voice.kvx"));
    // The recorder is emptied so that messages sent before this point do not count against the
    // silent load.
    mLink.mSent.clear();
    ASSERT_EQ(program.LoadProgramFile("/mnt/DataFiles//Programs/P30", 30, false, false), 0);
    EXPECT_TRUE(mLink.mSent.empty());
    EXPECT_EQ(program.GetVoiceModuleCount(), 7);
    // The same file is loaded again into the same slot with only the third argument changed, so
    // the messages recorded now come from that flag.
    ASSERT_EQ(program.LoadProgramFile("/mnt/DataFiles//Programs/P30", 30, true, false), 0);
    ASSERT_FALSE(mLink.mSent.empty());
    for (const DspMessageRecorder::Sent& sent : mLink.mSent)
        EXPECT_TRUE(sent.scheduled);
    // The connections chunk, then the slot's pattern added as module 72.
    size_t last = mLink.mSent.size() - 1;
    // The walk goes back over the trailing run of 0xC8 messages and stops at the one before it.
    // With ten messages of which the last two are 0xC8, it goes from index 9 to 7, and 7 < 9 shows
    // that the run was not empty. The test for last > 0 keeps the unsigned index from wrapping.
    while (last > 0 && mLink.mSent[last].bytes[0] == 0xC8)
        --last;
    EXPECT_LT(last, mLink.mSent.size() - 1);
    EXPECT_EQ(mLink.mSent[last].bytes[0], 0xC7);
}

// The cost byte a program's voice modules give, as the table prices them.
uint8_t CostOfPresentVoiceModules(const CProgramPreset& inProgram)
{
    // The sum is kept in eight bits and wraps at 256, so it can be compared directly with the
    // one-byte cost in the header. Ids 0 to 51 are the voice modules.
    uint8_t sum = 0;
    for (int32_t id = 0; id < 52; ++id)
        if (inProgram.IsModulePresent(id))
            sum = static_cast<uint8_t>(sum + GetModuleCost(ModulesConf::GetModuleKind(id), inProgram.GetModuleType(id)));
    return sum;
}

// Loaded, saved, loaded and saved again: the cost byte is the sum over the voice modules the slot
// holds after every load, the same each time and in the files. The Dravik program holds fewer of its
// voice modules than its synth type gives it, and its file a stale cost byte.
TEST_F(ProgramFileTest, TheCostByteIsTheSumOverThePresentVoiceModulesAfterEveryLoadAndSave)
{
    CProgramPreset& builder = Program(2);
    builder.LoadProgramFile(nullptr, -1, true, false);
    // Only these modules are added by hand, and the synth type is set after them, so the type and
    // the modules present need not agree when the program is saved.
    builder.AddModule(22, 0, -1, -1);
    builder.AddModule(1, 3, -1, -1);
    builder.AddModule(10, 3, -1, -1);
    builder.AddModule(14, 0, -1, -1);
    builder.GetProgramInfo().SetSynthType(3);
    // The value 11 is arbitrary as far as the modules go; the load below must replace it with the
    // sum over what the slot then holds.
    builder.GetProgramInfo().SetCost(11);
    ASSERT_EQ(builder.SaveAs(701, "Dravik", 3, "Tests"), 0);
    WriteHostFile("/mnt/DataFiles/Programs/P700", ReadFixture("voice.kvx"));
    for (int32_t number : {700, 701}) {
        SCOPED_TRACE(number);
        const std::string path = "/mnt/DataFiles//Programs/P" + std::to_string(number);
        CProgramPreset& program = Program(1);
        ASSERT_EQ(program.LoadProgramFile(path.c_str(), number, true, false), 0);
        const uint8_t first = program.GetProgramInfo().GetCost();
        EXPECT_EQ(first, CostOfPresentVoiceModules(program));
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            ASSERT_EQ(program.Save(), 0);
            // The cost is byte 52 of the program info, which begins after the 11 bytes of magic,
            // so it is byte 63 of the file. Reading it from the file shows that the save stored
            // the recomputed value.
            EXPECT_EQ(Stored(number).at(11 + 52), first);
            ASSERT_EQ(program.LoadProgramFile(path.c_str(), number, true, false), 0);
            EXPECT_EQ(program.GetProgramInfo().GetCost(), first);
            EXPECT_EQ(program.GetProgramInfo().GetCost(), CostOfPresentVoiceModules(program));
        }
    }
}

TEST_F(ProgramFileTest, TheTemplateRecordIsWrittenOnceForEachOfItsFiveIds)
{
    CProgramPreset& program = Program(1);
    ASSERT_EQ(LoadFixture(program, "template.kvx", 7), 0);
    EXPECT_EQ(program.GetProgramInfo().GetSynthType(), 1u);
    // The builder filled only the record of module 75, yet module 78 has the same content after
    // the load.
    EXPECT_EQ(program.GetModule(78)[10], 1000);
    const Bytes stored = ReadFixture("template.kvx");
    const Bytes chunk = {1, 1, 0, 77, 20, 0};
    int copies = 0;
    // The header bytes are compared at every byte offset, without following the chunk sizes.
    // Adding the pattern size on the left of the condition avoids an unsigned underflow for a file
    // shorter than six bytes.
    for (size_t at = 0; at + chunk.size() <= stored.size(); ++at)
        copies += std::equal(chunk.begin(), chunk.end(), stored.begin() + static_cast<std::ptrdiff_t>(at)) ? 1 : 0;
    EXPECT_EQ(copies, 5);
}

TEST_F(ProgramFileTest, AnEmptyProgramSavesItsProgramModulesAndAnEmptyConnectionsChunk)
{
    CProgramPreset& program = Program(1);
    program.ResetProgram(false);
    program.GetConnections().Reset();
    uint8_t buffer[4000];
    const int32_t size = program.SerializeProgram(buffer, sizeof buffer);
    // Without a load, the program modules written are the header (57), the FX mixer (59, its type
    // set to 1) and the three effect slots; then the 6-byte connections chunk in the place of 63.
    EXPECT_EQ(size, 75 + 2 * (24 + 29 + 3 * 40) + 6);
    // The size word is 3, just the chunk's own header, which is how a connections chunk without
    // entries looks.
    const Bytes connections = {1, 3, 0, 50, 3, 0};
    EXPECT_EQ(Bytes(buffer + size - 6, buffer + size), connections);
    // A type of -1 would mark the FX mixer as absent, but serializing puts type 1 back into the
    // record itself, so the size stays at 427 bytes and the program is changed by being saved.
    program.SetModuleWord(59, 3, -1);
    EXPECT_EQ(program.SerializeProgram(buffer, sizeof buffer), size);
    EXPECT_EQ(program.GetModuleType(59), 1);
}

TEST_F(ProgramFileTest, WrongMagicOrMissingFileLeavesTheDefaultProgramUnsent)
{
    CProgramPreset& program = Program(2);
    // Only the last letter of the magic differs, so a comparison that stopped early would accept
    // this file.
    WriteHostFile("/mnt/DataFiles/Programs/P3", Bytes{'P', 'G', 'M', ' ', 'K', 'A', 'L', 'V', 'E', 'Y', 0, 2});
    mLink.mSent.clear();
    const int32_t number = program.GetProgramNumber();
    EXPECT_EQ(program.LoadProgramFile("/mnt/DataFiles//Programs/P3", 3, true, false), -1);
    EXPECT_TRUE(mLink.mSent.empty());
    // The number has to differ beforehand, or the next check would pass even if the failed load
    // had left it alone.
    ASSERT_NE(number, 3);
    EXPECT_EQ(program.GetProgramNumber(), 3) << "the slot holds number 3's empty program";
    EXPECT_STREQ(program.GetProgramInfo().GetName(), "- EMPTY -");
    EXPECT_FALSE(program.IsModulePresent(0)) << "the base of a load with a path has no voice modules";
    EXPECT_EQ(program.LoadProgramFile("/mnt/DataFiles//Programs/P4", 4, true, false), -1);
    // Both numbers are refused before any file is involved in the expectations: 1000 above the
    // range and -1 below it.
    EXPECT_EQ(program.SaveProgramFile(false, 1000, nullptr, 0, nullptr), -1);
    EXPECT_EQ(program.SaveProgramFile(false, -1, nullptr, 0, nullptr), -1);
}

TEST_F(ProgramFileTest, ASaveThatCannotWriteLeavesTheHeaderAlone)
{
    static int sHeaderSaves = 0;
    // The static is initialized only once per process, so it is set to zero again for a repeated
    // run. Being static, it can be counted up by a lambda that captures nothing.
    sHeaderSaves = 0;
    CProgramPreset::SetProgramHeaderSaver([](int32_t, const ProgramInfo&) { ++sHeaderSaves; });
    CProgramPreset& program = Program(1);
    ASSERT_EQ(program.SaveAs(20, "Saved", 2, "Proj"), 0);
    EXPECT_EQ(sHeaderSaves, 1);
    // Without the program folder the next save cannot create its file. The count must then stay at
    // 1, as the header may only be passed on after a successful write.
    std::filesystem::remove_all(HostPath("/mnt/DataFiles/Programs"));
    EXPECT_EQ(program.SaveAs(21, "Lost", 2, "Proj"), -1);
    EXPECT_EQ(sHeaderSaves, 1);
    // The saver is registered for the class and not for one program, so it is removed here to keep
    // later tests from calling it.
    CProgramPreset::SetProgramHeaderSaver(nullptr);
}

}  // namespace
