// The save popups on the simulated board, through the runner: SAVE twice writes the program file and
// its header record, Save As of a factory program writes and loads the first free user program, and
// the multi popup's chain over two checked slots stops where a slot's popup is cancelled.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "HighLevel/CPresetManager.h"
#include "HighLevel/PresetHeaderRecords.h"
#include "HighLevel/ProgramInfo.h"
#include "SharedSources/ByteOrder.h"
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
    // Multi 1100 (file M100) with inSecond on slot 2 and inFourth on slot 4, slots 1 and 3 empty.
    void WriteMulti(int inSecond, int inFourth) { RunnerSessionFixture::WriteMulti("M100", {-1, inSecond, -1, inFourth}); }
    // The multi file's record of the multi, after its magic.
    std::vector<uint8_t> MultiInfo() const
    {
        const std::vector<uint8_t> all = File(kMulti);
        if (all.size() < static_cast<size_t>(UC::CPresetManager::kMultiMagicSize + UC::kMultiInfoSize))
            return {};
        return std::vector<uint8_t>(all.begin() + UC::CPresetManager::kMultiMagicSize,
                                    all.begin() + UC::CPresetManager::kMultiMagicSize + UC::kMultiInfoSize);
    }
    static constexpr const char* kMulti = "/mnt/DataFiles/Multis/M100";
    // From the multi popup's number (in edit mode, as the multi is empty): EXIT leaves the edit, then
    // down to slot 2's box (slot 1's is disabled), Enter, down to slot 4's, Enter.
    static std::string CheckSlotsTwoAndFour(int inMs) { return Presses(inMs, {189, 205, 205, 190, 205, 190}); }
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

// Slots 2 and 4 checked in the multi popup: SAVE runs slot 2's program popup, then slot 4's, then
// writes the multi file.
TEST_F(SaveOnTheBoardTest, CancellingTheSecondCheckedSlotKeepsTheFirstWrittenAndTheMultiAsItWas)
{
    WriteProgram(400);
    WriteProgram(401);
    WriteMulti(400, 401);
    const std::vector<uint8_t> multi = File(kMulti);
    const auto written400 = std::filesystem::last_write_time(Programs() + "/P400");
    const auto written401 = std::filesystem::last_write_time(Programs() + "/P401");
    const std::string out = Boot(Press(2500, 188) + CheckSlotsTwoAndFour(2700) + Shot(3350, "checked") +
                                 Press(3400, 188) + Shot(3550, "second") + Press(3600, 188) + Shot(3750, "fourth") +
                                 Press(3800, 189) + Shot(3950, "cancelled") + Press(4000, 188) +
                                 Shot(4150, "again") + At(4400, "end"),
                                 1100);
    EXPECT_EQ(1u, Lines(out, "preset manager: current preset 1100").size()) << out;
    EXPECT_NE(written400, std::filesystem::last_write_time(Programs() + "/P400")) << "slot 2's program is written";
    EXPECT_EQ(written401, std::filesystem::last_write_time(Programs() + "/P401")) << "slot 4's is not";
    EXPECT_EQ(multi, File(kMulti)) << "nor the multi";
    const std::vector<std::string> shots = {"checked", "second", "fourth", "cancelled"};
    for (size_t i = 0; i + 1 < shots.size(); ++i)
        EXPECT_FALSE(ReadShot(shots[i]) == ReadShot(shots[i + 1])) << shots[i] << " and " << shots[i + 1];
    EXPECT_TRUE(ReadShot("cancelled") == ReadShot("checked")) << "the multi popup stays open with its boxes";
    // Slot 2's popup now shows the header its save stored, so it is told from slot 4's by its title.
    EXPECT_FALSE(ReadShot("again") == ReadShot("cancelled")) << "SAVE opens a program popup again";
    EXPECT_FALSE(ReadShot("again") == ReadShot("fourth")) << "slot 2's, not slot 4's";
}

#endif

}  // namespace
