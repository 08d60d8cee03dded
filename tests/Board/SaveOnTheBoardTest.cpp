// The program save popup on the simulated board, through the runner: SAVE twice writes the program
// file and its header record, and Save As of a factory program writes and loads the first free user
// program.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "HighLevel/PresetHeaderRecords.h"
#include "HighLevel/ProgramInfo.h"
#include "tests/Board/RunnerSessionFixture.h"

namespace {

#ifdef RZ_RZBOARD

class SaveOnTheBoardTest : public RunnerSessionFixture
{
protected:
    // Boots the instrument, closes the owner-name popup of the first display, loads a program at
    // 1500 ms; then the script.
    std::string Boot(const std::string& inScript, int inProgram)
    {
        return Run(BootScript() + "at 1500 preset " +
                   std::to_string(inProgram) + "\n" + inScript);
    }
    void WriteProgram(int inNumber)
    {
        std::filesystem::create_directories(Programs());
        std::filesystem::copy_file(std::string(RZ_SOURCE_DIR) + "/tests/HighLevel/programs/default.kvx",
                                   Programs() + "/P" + std::to_string(inNumber));
    }
    std::string Programs() const { return mRoot + "/mnt/DataFiles/Programs"; }
    std::vector<uint8_t> File(const std::string& inPath) const
    {
        std::ifstream file(mRoot + inPath, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    // The record of a program in the header file.
    std::vector<uint8_t> HeaderRecord(int inNumber) const
    {
        const std::vector<uint8_t> all = File("/mnt/DataFiles/ProgramsHeaders.kvx");
        const size_t at = static_cast<size_t>(inNumber) * UC::kProgramInfoSize;
        if (all.size() < at + UC::kProgramInfoSize)
            return {};
        return std::vector<uint8_t>(all.begin() + at, all.begin() + at + UC::kProgramInfoSize);
    }
    static bool HasUID(const std::vector<uint8_t>& inRecord)
    {
        return inRecord.size() == UC::kProgramInfoSize && !UC::IsEmptyUID(inRecord.data() + UC::kProgramInfoUID);
    }
};

TEST_F(SaveOnTheBoardTest, SaveTwiceOnAUserProgramRewritesItsFileAndHeaderRecord)
{
    WriteProgram(400);
    const std::vector<uint8_t> before = File("/mnt/DataFiles/Programs/P400");
    // Pot 18 changes word 20 of module 59 before the save.
    const std::string out = Boot(At(2300, "panel 18 2 0") + Press(2500, 188) + Press(2700, 188) + At(3500, "end"), 400);
    EXPECT_EQ(1u, Lines(out, "preset manager: current preset 400").size()) << out;
    const std::vector<uint8_t> after = File("/mnt/DataFiles/Programs/P400");
    ASSERT_FALSE(after.empty());
    ASSERT_EQ(before.size(), after.size());
    EXPECT_NE(before, after) << "the program file is written anew with the pot's value";
    EXPECT_TRUE(HasUID(HeaderRecord(400))) << "its header record is stored";
    EXPECT_FALSE(std::filesystem::exists(Programs() + "/P401")) << "no other program is written";
    for (const auto& entry : std::filesystem::directory_iterator(Programs()))
        EXPECT_EQ(std::string::npos, entry.path().filename().string().find("tmp")) << "no temporary file is left";
}

TEST_F(SaveOnTheBoardTest, SaveAsOfAFactoryProgramWritesAndLoadsTheFirstFreeUserProgram)
{
    WriteProgram(5);
    const std::vector<uint8_t> factory = File("/mnt/DataFiles/Programs/P5");
    const std::string out = Boot(Press(2500, 188) + Press(2700, 188) + At(3500, "dsp log") + At(3600, "end"), 5);
    ASSERT_TRUE(std::filesystem::exists(Programs() + "/P400")) << out;
    const std::vector<uint8_t> header = HeaderRecord(400);
    EXPECT_TRUE(HasUID(header));
    EXPECT_EQ(1u, Lines(out, "preset manager: current preset 400").size()) << "the new program is loaded: " << out;
    EXPECT_EQ(factory, File("/mnt/DataFiles/Programs/P5")) << "the factory program stays as it was";
    EXPECT_NE(0, std::memcmp(header.data() + UC::kProgramInfoUID, HeaderRecord(5).data() + UC::kProgramInfoUID,
                             UC::kPresetUIDBytes)) << "the new program has a UID of its own";
}

#endif

}  // namespace
